// The workshop tables by name: what the other ledgers use of them (the sales ledger
// marks a job invoiced when its invoice is posted).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace gw_jh {
inline constexpr db::IndexOrder by_job{"gw_jh", 4, "jh_jcode"};
inline constexpr std::string_view jh_jcode = "jh_jcode";
inline constexpr std::string_view jh_status = "jh_status";
}  // namespace gw_jh

}  // namespace acc::data

// The company register and its system tables by name: the index orders the code uses,
// each with its number and key as declared in tables_company.cpp (the tables test holds
// them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace sys_co {
inline constexpr db::IndexOrder by_company{"sys_co", 1, "co_company"};
}  // namespace sys_co

namespace sys_dd {
inline constexpr db::IndexOrder by_table{"sys_dd", 1, "dd_table"};
}  // namespace sys_dd

namespace sys_rg {
inline constexpr db::IndexOrder by_alpha3{"sys_rg", 2, "rg_3166_3"};
}  // namespace sys_rg

}  // namespace acc::data

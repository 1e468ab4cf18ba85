// The employee tables by name: the index orders the code uses, each with its number and
// key as declared in tables_em.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace em_ed {
inline constexpr db::IndexOrder by_ref{"em_ed", 1, "ed_ref"};
inline constexpr db::IndexOrder by_id{"em_ed", 2, "ed_id"};
}  // namespace em_ed

}  // namespace acc::data

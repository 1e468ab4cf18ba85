// The system tables by name: the index orders the code uses, each with its number and key
// as declared in tables_sys.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace sys_hp {
inline constexpr db::IndexOrder by_name{"sys_hp", 1, "hp_name"};
}  // namespace sys_hp

namespace sys_dl {
inline constexpr db::IndexOrder by_code{"sys_dl", 2, "dl_code"};
}  // namespace sys_dl

namespace sys_is {
inline constexpr db::IndexOrder by_alpha3{"sys_is", 2, "is_3c"};
}  // namespace sys_is

}  // namespace acc::data

// The company register and its system tables by name: the index orders the code uses,
// each with its number and key as declared in tables_company.cpp, and the settings fields
// the engines read (the tables test holds them to the declarations).
#pragma once

#include <string_view>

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

// The company settings' fields (the slots themselves are named in settings_slots.h).
// The company settings' fields the engines read (the slots are named in settings_slots.h).
namespace ac_st {
inline constexpr std::string_view st_str = "st_str";
inline constexpr std::string_view st_num = "st_num";
}  // namespace ac_st

}  // namespace acc::data

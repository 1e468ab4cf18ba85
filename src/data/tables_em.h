// The employee tables by name: the index orders the code uses, each with its number and
// key as declared in tables_em.cpp (the tables test holds them to it).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace em_ed {
inline constexpr db::IndexOrder by_ref{"em_ed", 1, "ed_ref"};
inline constexpr db::IndexOrder by_id{"em_ed", 2, "ed_id"};
inline constexpr std::string_view ed_comm = "ed_comm";    // sales commission: an amount or a percentage
inline constexpr std::string_view ed_ctype = "ed_ctype";  // 1 fixed amount, 2 percentage of the sale, 3 of the profit
inline constexpr std::string_view ed_edate = "ed_edate";  // the date the employee left; blank while employed
inline constexpr std::string_view ed_srep = "ed_srep";    // "Y": a sales representative
inline constexpr std::string_view ed_purch = "ed_purch";  // purchase authorisation limit in base currency; above 0: an authoriser
}  // namespace em_ed

}  // namespace acc::data

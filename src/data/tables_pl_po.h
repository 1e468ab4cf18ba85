// The purchase ledger's tables by name: the index orders the code uses, each with its
// number and key as declared in tables_pl_po.cpp (the tables test holds them to it).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace pl_ac {
inline constexpr db::IndexOrder by_number{"pl_ac", 1, "ac_accno"};
inline constexpr db::IndexOrder by_code{"pl_ac", 2, "ac_acode"};
inline constexpr std::string_view ac_acode = "ac_acode";
inline constexpr std::string_view ac_accno = "ac_accno";
inline constexpr std::string_view ac_name = "ac_name";
inline constexpr std::string_view ac_taxref = "ac_taxref";
}  // namespace pl_ac

namespace pl_th {
inline constexpr db::IndexOrder by_account_history{"pl_th", 1, "th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)"};
inline constexpr db::IndexOrder by_code{"pl_th", 2, "th_tcode"};
inline constexpr db::IndexOrder by_account_date{"pl_th", 5, "th_acode+DTOS(th_tdate)+th_tcode"};
inline constexpr std::string_view th_tcode = "th_tcode";
inline constexpr std::string_view th_acode = "th_acode";
inline constexpr std::string_view th_type = "th_type";
inline constexpr std::string_view th_ref = "th_ref";
inline constexpr std::string_view th_ostdg = "th_ostdg";
inline constexpr std::string_view th_advttr = "th_advttr";
inline constexpr std::string_view th_postvat = "th_postvat";
inline constexpr std::string_view th_altaddr = "th_altaddr";
inline constexpr std::string_view th_log = "th_log";
}  // namespace pl_th

namespace pl_ap {
inline constexpr db::IndexOrder by_tran_line{"pl_ap", 1, "ap_tcode+ap_line+ap_number"};
}  // namespace pl_ap

namespace pl_ra {
inline constexpr db::IndexOrder by_tran_date{"pl_ra", 2, "ra_tcode+DTOS(ra_rdate)"};
}  // namespace pl_ra

namespace pl_ta {
inline constexpr db::IndexOrder by_transaction{"pl_ta", 1, "ta_tcode+DTOS(ta_date)"};
inline constexpr db::IndexOrder by_allocated{"pl_ta", 2, "ta_atran+DTOS(ta_date)"};
}  // namespace pl_ta

namespace po_th {
inline constexpr db::IndexOrder by_code{"po_th", 2, "th_pcode"};
}  // namespace po_th

}  // namespace acc::data

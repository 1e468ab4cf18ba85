// The nominal ledger's tables by name: the index orders the code uses, each with its
// number and key as declared in tables_nl.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace nl_ac {
inline constexpr db::IndexOrder by_number{"nl_ac", 1, "ac_accno"};
inline constexpr db::IndexOrder by_code{"nl_ac", 2, "ac_ncode"};
inline constexpr db::IndexOrder by_cash_code{"nl_ac", 3, "ac_cash+ac_ncode"};
}  // namespace nl_ac

namespace nl_ap {
inline constexpr db::IndexOrder by_account_period{"nl_ap", 1, "ap_ncode+ap_year+ap_period"};
}  // namespace nl_ap

namespace nl_th {
inline constexpr db::IndexOrder by_account_period{"nl_th", 1, "th_ncode+th_year+th_period+DTOS(th_tdate)"};
inline constexpr db::IndexOrder by_leg{"nl_th", 2, "th_ntran"};
inline constexpr db::IndexOrder by_source{"nl_th", 3, "th_source+th_tcode+DTOS(th_tdate)"};
inline constexpr db::IndexOrder by_group{"nl_th", 4, "th_post"};
inline constexpr db::IndexOrder by_account_date{"nl_th", 5, "th_ncode+DTOS(th_tdate)"};
inline constexpr db::IndexOrder by_date_leg{"nl_th", 6, "DTOS(th_tdate)+th_ntran"};
}  // namespace nl_th

namespace nl_rh {
inline constexpr db::IndexOrder by_start_date{"nl_rh", 1, "DTOS(rh_sdate)"};
inline constexpr db::IndexOrder by_code{"nl_rh", 2, "rh_rcode"};
}  // namespace nl_rh

namespace nl_rd {
inline constexpr db::IndexOrder by_journal_line{"nl_rd", 1, "rd_rcode+rd_line"};
inline constexpr db::IndexOrder by_account_journal{"nl_rd", 2, "rd_ncode+rd_rcode"};
}  // namespace nl_rd

namespace nl_pd {
inline constexpr db::IndexOrder by_year_period{"nl_pd", 1, "pd_year+pd_period"};
}  // namespace nl_pd

namespace nl_ar {
inline constexpr db::IndexOrder by_dept_code{"nl_ar", 1, "ar_dept+ar_acode"};
inline constexpr db::IndexOrder by_code{"nl_ar", 2, "ar_acode"};
inline constexpr db::IndexOrder by_type_purchase_date{"nl_ar", 3, "ar_atype+DTOS(ar_pdate)"};
}  // namespace nl_ar

}  // namespace acc::data

// The purchase ledger's tables by name: the index orders the code uses, each with its
// number and key as declared in tables_pl_po.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace pl_ac {
inline constexpr db::IndexOrder by_number{"pl_ac", 1, "ac_accno"};
inline constexpr db::IndexOrder by_code{"pl_ac", 2, "ac_acode"};
}  // namespace pl_ac

namespace pl_th {
inline constexpr db::IndexOrder by_account_history{"pl_th", 1, "th_acode+th_hist+DTOS(th_tdate)+UPPER(th_ref)"};
inline constexpr db::IndexOrder by_code{"pl_th", 2, "th_tcode"};
inline constexpr db::IndexOrder by_account_date{"pl_th", 5, "th_acode+DTOS(th_tdate)+th_tcode"};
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

}  // namespace acc::data

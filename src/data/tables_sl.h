// The sales ledger's tables by name: the index orders the code uses, each with its number
// and key as declared in tables_sl.cpp (the tables test holds them to it).
#pragma once

#include "platform/db/layout.h"

namespace acc::data {

namespace sl_ac {
inline constexpr db::IndexOrder by_number{"sl_ac", 1, "ac_accno"};
inline constexpr db::IndexOrder by_code{"sl_ac", 2, "ac_acode"};
}  // namespace sl_ac

namespace sl_th {
inline constexpr db::IndexOrder by_account_history{"sl_th", 1, "th_acode+th_hist+DTOS(th_tdate)+th_tcode"};
inline constexpr db::IndexOrder by_code{"sl_th", 2, "th_tcode"};
inline constexpr db::IndexOrder by_date_type_ref{"sl_th", 3, "DTOS(th_tdate)+STR(th_type,2)+th_ref+th_tcode"};
inline constexpr db::IndexOrder by_account_date{"sl_th", 5, "th_acode+DTOS(th_tdate)+th_tcode"};
}  // namespace sl_th

namespace sl_ta {
inline constexpr db::IndexOrder by_transaction{"sl_ta", 1, "ta_tcode+DTOS(ta_date)"};
inline constexpr db::IndexOrder by_allocated{"sl_ta", 2, "ta_atran+DTOS(ta_date)"};
}  // namespace sl_ta

}  // namespace acc::data

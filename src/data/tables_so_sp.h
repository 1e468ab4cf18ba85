// The sales order and prospect tables by name: the index orders the code uses, each with
// its number and key as declared in tables_so_sp.cpp (the tables test holds them to it).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace so_th {
inline constexpr db::IndexOrder by_code{"so_th", 1, "th_ocode"};
inline constexpr db::IndexOrder by_account_date{"so_th", 3, "th_acode+DTOS(th_odate)+th_ocode"};
inline constexpr std::string_view th_inv = "th_inv";    // net amount invoiced, base currency
inline constexpr std::string_view th_cinv = "th_cinv";  // the same in the order's currency
inline constexpr std::string_view th_curr = "th_curr";
inline constexpr std::string_view th_ocode = "th_ocode";
inline constexpr std::string_view th_acode = "th_acode";    // the customer
inline constexpr std::string_view th_odate = "th_odate";
inline constexpr std::string_view th_status = "th_status";
inline constexpr std::string_view th_desc = "th_desc";
inline constexpr std::string_view th_value = "th_value";    // the order's value
}  // namespace so_th

namespace so_td {
inline constexpr db::IndexOrder by_order_line{"so_td", 1, "td_ocode+td_icode"};
inline constexpr std::string_view td_qty_inv = "td_qty_inv";  // quantity invoiced by posted sales documents
}  // namespace so_td

namespace so_tc {
inline constexpr db::IndexOrder by_line{"so_tc", 2, "tc_icode"};
inline constexpr db::IndexOrder by_order_line{"so_tc", 1, "tc_ocode+tc_icode"};
inline constexpr std::string_view tc_icode = "tc_icode";
inline constexpr std::string_view tc_qty_inv = "tc_qty_inv";  // quantity invoiced by posted sales documents
inline constexpr std::string_view tc_ocode = "tc_ocode";
inline constexpr std::string_view tc_pcode = "tc_pcode";      // the purchase order raised for it
inline constexpr std::string_view tc_rdate = "tc_rdate";      // the date the goods are due
inline constexpr std::string_view tc_status = "tc_status";    // 4 order raised
inline constexpr std::string_view tc_acode = "tc_acode";      // the supplier
inline constexpr std::string_view tc_qty_ord = "tc_qty_ord";  // quantity on purchase order
}  // namespace so_tc

namespace sp_pd {
inline constexpr db::IndexOrder by_code{"sp_pd", 2, "pd_pcode"};
}  // namespace sp_pd

}  // namespace acc::data

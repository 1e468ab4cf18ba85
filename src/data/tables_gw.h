// The workshop tables by name: what the other ledgers use of them (the sales ledger
// marks a job invoiced when its invoice is posted; a purchase order for a job writes its
// part lines).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace gw_pc {
inline constexpr db::IndexOrder by_user{"gw_pc", 1, "pc_type+pc_user+DTOS(pc_date)+pc_time"};
inline constexpr db::IndexOrder by_item{"gw_pc", 2, "pc_type+pc_scode+DTOS(pc_date)+pc_time"};
inline constexpr db::IndexOrder by_date{"gw_pc", 3, "pc_type+DTOS(pc_date)+pc_time"};
}  // namespace gw_pc

namespace gw_dt {
inline constexpr db::IndexOrder by_account{"gw_dt", 1, "dt_acode+dt_type+UPPER(dt_make+dt_model)+dt_reg_ns"};
}  // namespace gw_dt

namespace gw_jh {
inline constexpr db::IndexOrder by_customer{"gw_jh", 1, "jh_acode+DTOS(jh_bdate)"};
inline constexpr db::IndexOrder by_job{"gw_jh", 4, "jh_jcode"};
inline constexpr std::string_view jh_acode = "jh_acode";
inline constexpr std::string_view jh_bdate = "jh_bdate";
inline constexpr std::string_view jh_jcode = "jh_jcode";
inline constexpr std::string_view jh_status = "jh_status";
}  // namespace gw_jh

namespace gw_jc {
inline constexpr db::IndexOrder by_job_line{"gw_jc", 1, "jc_jcode+jc_jitem"};
inline constexpr std::string_view jc_jcode = "jc_jcode";
inline constexpr std::string_view jc_jitem = "jc_jitem";      // part line number, right-aligned in 3
inline constexpr std::string_view jc_qty_req = "jc_qty_req";  // quantity required
inline constexpr std::string_view jc_scode = "jc_scode";
inline constexpr std::string_view jc_desc = "jc_desc";
inline constexpr std::string_view jc_status = "jc_status";    // 4 ordered
inline constexpr std::string_view jc_pcode = "jc_pcode";      // the purchase order
inline constexpr std::string_view jc_each = "jc_each";        // selling price each
inline constexpr std::string_view jc_value = "jc_value";      // quantity required x selling price
inline constexpr std::string_view jc_cost = "jc_cost";
inline constexpr std::string_view jc_cdate = "jc_cdate";
inline constexpr std::string_view jc_ctime = "jc_ctime";
inline constexpr std::string_view jc_cwho = "jc_cwho";
inline constexpr std::string_view jc_qty_bko = "jc_qty_bko";  // quantity booked out
inline constexpr std::string_view jc_panal = "jc_panal";      // purchase analysis (parts ordered)
inline constexpr std::string_view jc_taxcode = "jc_taxcode";
inline constexpr int booked_out = 7;                           // jc_status of a part booked out
}  // namespace gw_jc

}  // namespace acc::data

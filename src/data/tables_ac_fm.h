// The shared company tables (ac_) by name: the index orders the code uses, each with its
// number and key as declared in tables_ac_fm.cpp, and the fields of the general codes the
// engines use (the tables test holds them to the declarations).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace ac_ac {
inline constexpr db::IndexOrder by_contact{"ac_ac", 1, "ac_ledger+ac_acode+ac_ccode"};
inline constexpr std::string_view ac_ledger = "ac_ledger";
inline constexpr std::string_view ac_acode = "ac_acode";
inline constexpr std::string_view ac_ccode = "ac_ccode";
inline constexpr std::string_view ac_type = "ac_type";
inline constexpr std::string_view ac_data = "ac_data";
inline constexpr std::string_view ac_desc = "ac_desc";
}  // namespace ac_ac

// A batch of ledger transactions keyed together and posted later (both ledgers: bh_ledger
// "S" or "P"); amounts carry the sign of the transactions the lines become.
namespace ac_bh {
inline constexpr db::IndexOrder by_ledger_posted{"ac_bh", 1, "bh_ledger+DTOS(bh_pdate)+STR(bh_type,2)+bh_bcode"};
inline constexpr db::IndexOrder by_code{"ac_bh", 2, "bh_bcode"};
inline constexpr std::string_view bh_bcode = "bh_bcode";
inline constexpr std::string_view bh_ledger = "bh_ledger";
inline constexpr std::string_view bh_type = "bh_type";
inline constexpr std::string_view bh_pdate = "bh_pdate";
inline constexpr std::string_view bh_pwho = "bh_pwho";
inline constexpr std::string_view bh_cdate = "bh_cdate";
inline constexpr std::string_view bh_cwho = "bh_cwho";
inline constexpr std::string_view bh_value = "bh_value";
inline constexpr std::string_view bh_trans = "bh_trans";
inline constexpr std::string_view bh_alloc = "bh_alloc";
}  // namespace ac_bh

// A batch line is unposted while its batch header has no posting date.
namespace ac_bt {
inline constexpr db::IndexOrder by_batch{"ac_bt", 1, "bt_bcode"};
inline constexpr std::string_view bt_bcode = "bt_bcode";
inline constexpr std::string_view bt_accno = "bt_accno";
inline constexpr std::string_view bt_tdate = "bt_tdate";
inline constexpr std::string_view bt_value = "bt_value";
// Invoice and credit-note lines.
inline constexpr std::string_view bt_dept = "bt_dept";
inline constexpr std::string_view bt_desc = "bt_desc";
inline constexpr std::string_view bt_acode = "bt_acode";  // the sales analysis code
inline constexpr std::string_view bt_po_ref = "bt_po_ref";
inline constexpr std::string_view bt_taxcode = "bt_taxcode";
inline constexpr std::string_view bt_tax1 = "bt_tax1";
inline constexpr std::string_view bt_tax2 = "bt_tax2";
inline constexpr std::string_view bt_tax3 = "bt_tax3";
inline constexpr std::string_view bt_tax4 = "bt_tax4";
inline constexpr std::string_view bt_rate1 = "bt_rate1";
inline constexpr std::string_view bt_rate2 = "bt_rate2";
inline constexpr std::string_view bt_rate3 = "bt_rate3";
inline constexpr std::string_view bt_rate4 = "bt_rate4";
inline constexpr std::string_view bt_ncode1 = "bt_ncode1";
inline constexpr std::string_view bt_ncode2 = "bt_ncode2";
inline constexpr std::string_view bt_ncode3 = "bt_ncode3";
inline constexpr std::string_view bt_ncode4 = "bt_ncode4";
inline constexpr std::string_view bt_tdesc = "bt_tdesc";
// Payment lines.
inline constexpr std::string_view bt_pmeth = "bt_pmeth";
inline constexpr std::string_view bt_curr = "bt_curr";
inline constexpr std::string_view bt_ref = "bt_ref";
}  // namespace ac_bt

namespace ac_cd {
inline constexpr db::IndexOrder by_type_code{"ac_cd", 1, "cd_type+cd_code"};
inline constexpr std::string_view cd_type = "cd_type";
inline constexpr std::string_view cd_code = "cd_code";
inline constexpr std::string_view cd_desc = "cd_desc";
inline constexpr std::string_view cd_ncode1 = "cd_ncode1";
inline constexpr std::string_view cd_ncode2 = "cd_ncode2";
inline constexpr std::string_view cd_ncode3 = "cd_ncode3";
inline constexpr std::string_view cd_ncode4 = "cd_ncode4";
inline constexpr std::string_view cd_ncode5 = "cd_ncode5";
inline constexpr std::string_view cd_rate1 = "cd_rate1";
inline constexpr std::string_view cd_rate2 = "cd_rate2";
inline constexpr std::string_view cd_rate3 = "cd_rate3";
inline constexpr std::string_view cd_rate4 = "cd_rate4";
inline constexpr std::string_view cd_rate5 = "cd_rate5";
inline constexpr std::string_view cd_rate6 = "cd_rate6";
inline constexpr std::string_view cd_rate7 = "cd_rate7";
inline constexpr std::string_view cd_rate8 = "cd_rate8";
inline constexpr std::string_view cd_rate9 = "cd_rate9";
inline constexpr std::string_view cd_data = "cd_data";
inline constexpr std::string_view cd_date1 = "cd_date1";
inline constexpr std::string_view cd_date2 = "cd_date2";
inline constexpr std::string_view cd_extra1 = "cd_extra1";
inline constexpr std::string_view cd_text = "cd_text";
inline constexpr std::string_view cd_value = "cd_value";
inline constexpr std::string_view cd_amount = "cd_amount";
inline constexpr std::string_view cd_rate = "cd_rate";
}  // namespace ac_cd

// One sales ("S") or purchase ("P") transaction of a closed tax period: what it gave that
// period end's return (a reporting record, rf_mat its type), or the unallocated part of a
// payment carrying tax paid in advance (an advance record, rf_trntype 4, rf_mat 0).
// Amounts carry the sign of the transaction's th_value, except an advance record's
// rf_value, the unallocated amount with its sign reversed.
namespace ac_rf {
inline constexpr db::IndexOrder by_period{"ac_rf", 1, "rf_type+DTOS(rf_pdate)+DTOS(rf_tdate)+rf_tcode"};
inline constexpr db::IndexOrder by_return{"ac_rf", 2, "rf_type+STR(rf_return,8)+rf_acode+DTOS(rf_tdate)+rf_tcode"};
inline constexpr db::IndexOrder by_transaction{"ac_rf", 3, "rf_type+rf_tcode+DTOS(rf_pdate)"};
inline constexpr std::string_view rf_type = "rf_type";
inline constexpr std::string_view rf_trntype = "rf_trntype";
inline constexpr std::string_view rf_tcode = "rf_tcode";
inline constexpr std::string_view rf_acode = "rf_acode";
inline constexpr std::string_view rf_tdate = "rf_tdate";
inline constexpr std::string_view rf_pdate = "rf_pdate";
inline constexpr std::string_view rf_return = "rf_return";
inline constexpr std::string_view rf_value = "rf_value";
inline constexpr std::string_view rf_mat = "rf_mat";
inline constexpr std::string_view rf_amnt = "rf_amnt";
}  // namespace ac_rf

// One tax code's line of a transaction of a closed tax period: its goods and the tax of
// each level reported at that period end.
namespace ac_rx {
inline constexpr db::IndexOrder by_period_tran{"ac_rx", 1, "rx_type+DTOS(rx_pdate)+rx_tcode+rx_taxcode"};
inline constexpr std::string_view rx_type = "rx_type";
inline constexpr std::string_view rx_pdate = "rx_pdate";
inline constexpr std::string_view rx_tcode = "rx_tcode";
inline constexpr std::string_view rx_taxcode = "rx_taxcode";
inline constexpr std::string_view rx_goods = "rx_goods";
inline constexpr std::string_view rx_tax1 = "rx_tax1";
inline constexpr std::string_view rx_tax2 = "rx_tax2";
inline constexpr std::string_view rx_tax3 = "rx_tax3";
inline constexpr std::string_view rx_tax4 = "rx_tax4";
}  // namespace ac_rx

namespace ac_ex {
inline constexpr db::IndexOrder by_email{"ac_ex", 1, "ex_email"};
// Exactly one address whatever its case.
inline constexpr db::IndexOrder by_upper_email{"ac_ex", 2, "UPPER(ex_email)"};
inline constexpr std::string_view ex_email = "ex_email";
inline constexpr std::string_view ex_source = "ex_source";
inline constexpr std::string_view ex_cdate = "ex_cdate";
inline constexpr std::string_view ex_ctime = "ex_ctime";
inline constexpr std::string_view ex_cwho = "ex_cwho";
}  // namespace ac_ex

namespace ac_dl {
inline constexpr db::IndexOrder by_types_desc{"ac_dl", 1, "dl_type1+dl_type2+dl_type3+dl_desc"};
inline constexpr db::IndexOrder by_code{"ac_dl", 2, "dl_code"};
inline constexpr std::string_view dl_code = "dl_code";
inline constexpr std::string_view dl_type1 = "dl_type1";
inline constexpr std::string_view dl_type2 = "dl_type2";
inline constexpr std::string_view dl_type3 = "dl_type3";
inline constexpr std::string_view dl_desc = "dl_desc";
}  // namespace ac_dl

namespace ac_dr {
inline constexpr db::IndexOrder by_account_date{"ac_dr", 1, "dr_ledger+dr_acode+DTOS(dr_date)+dr_time"};
inline constexpr db::IndexOrder by_code{"ac_dr", 2, "dr_code"};
inline constexpr db::IndexOrder by_ledger_date{"ac_dr", 3, "dr_ledger+dr_record+DTOS(dr_date)+dr_time"};
inline constexpr db::IndexOrder by_ledger_reminder{"ac_dr", 4, "dr_ledger+dr_record+DTOS(dr_rdate)+dr_rtime"};
inline constexpr std::string_view dr_code = "dr_code";
inline constexpr std::string_view dr_ledger = "dr_ledger";
inline constexpr std::string_view dr_lgtype = "dr_lgtype";
inline constexpr std::string_view dr_record = "dr_record";
inline constexpr std::string_view dr_acode = "dr_acode";
inline constexpr std::string_view dr_date = "dr_date";
inline constexpr std::string_view dr_time = "dr_time";
inline constexpr std::string_view dr_type = "dr_type";
inline constexpr std::string_view dr_brief = "dr_brief";
inline constexpr std::string_view dr_notes = "dr_notes";
inline constexpr std::string_view dr_private = "dr_private";
inline constexpr std::string_view dr_dtype = "dr_dtype";
inline constexpr std::string_view dr_dcode = "dr_dcode";
inline constexpr std::string_view dr_ecode = "dr_ecode";
inline constexpr std::string_view dr_cdate = "dr_cdate";
inline constexpr std::string_view dr_ctime = "dr_ctime";
inline constexpr std::string_view dr_cwho = "dr_cwho";
inline constexpr std::string_view dr_udate = "dr_udate";
inline constexpr std::string_view dr_utime = "dr_utime";
inline constexpr std::string_view dr_uwho = "dr_uwho";
}  // namespace ac_dr

namespace ac_dh {
inline constexpr db::IndexOrder by_code{"ac_dh", 1, "dh_dcode"};
inline constexpr db::IndexOrder by_account_date{"ac_dh", 2, "dh_ledger+dh_acode+DTOS(dh_cdate)"};
inline constexpr std::string_view dh_dcode = "dh_dcode";
inline constexpr std::string_view dh_ledger = "dh_ledger";
inline constexpr std::string_view dh_acode = "dh_acode";
inline constexpr std::string_view dh_cwho = "dh_cwho";
inline constexpr std::string_view dh_cdate = "dh_cdate";
inline constexpr std::string_view dh_rwho = "dh_rwho";
inline constexpr std::string_view dh_rdate = "dh_rdate";
inline constexpr std::string_view dh_brief = "dh_brief";
inline constexpr std::string_view dh_details = "dh_details";
}  // namespace ac_dh

namespace ac_dt {
inline constexpr db::IndexOrder by_dispute{"ac_dt", 1, "dt_dcode+DTOS(dt_cdate)"};
inline constexpr db::IndexOrder by_transaction{"ac_dt", 2, "dt_ledger+dt_type+dt_tcode"};
inline constexpr std::string_view dt_dcode = "dt_dcode";
inline constexpr std::string_view dt_ledger = "dt_ledger";
inline constexpr std::string_view dt_type = "dt_type";
inline constexpr std::string_view dt_tcode = "dt_tcode";
inline constexpr std::string_view dt_cdate = "dt_cdate";
inline constexpr std::string_view dt_cwho = "dt_cwho";
}  // namespace ac_dt

namespace fm_vm {
inline constexpr db::IndexOrder by_driver_date{"fm_vm", 1, "vm_who+DTOS(vm_date)+vm_type"};
inline constexpr std::string_view vm_who = "vm_who";
inline constexpr std::string_view vm_date = "vm_date";
inline constexpr std::string_view vm_type = "vm_type";
inline constexpr std::string_view vm_reason = "vm_reason";
inline constexpr std::string_view vm_where = "vm_where";
inline constexpr std::string_view vm_dist = "vm_dist";
}  // namespace fm_vm
// The workstations' document printers: per kind the first printer (an output's display
// name) and its copies, the second printer ("Default" or empty: none of its own) and its copies.
namespace ac_wp {
inline constexpr db::IndexOrder by_workstation{"ac_wp", 1, "wp_workstn"};
inline constexpr std::string_view wp_workstn = "wp_workstn";
inline constexpr std::string_view wp_inv_dp1 = "wp_inv_dp1";
inline constexpr std::string_view wp_inv_cp1 = "wp_inv_cp1";
inline constexpr std::string_view wp_inv_dp2 = "wp_inv_dp2";
inline constexpr std::string_view wp_inv_cp2 = "wp_inv_cp2";
inline constexpr std::string_view wp_del_dp1 = "wp_del_dp1";
inline constexpr std::string_view wp_del_cp1 = "wp_del_cp1";
inline constexpr std::string_view wp_del_dp2 = "wp_del_dp2";
inline constexpr std::string_view wp_del_cp2 = "wp_del_cp2";
inline constexpr std::string_view wp_stm_dp1 = "wp_stm_dp1";
inline constexpr std::string_view wp_stm_cp1 = "wp_stm_cp1";
inline constexpr std::string_view wp_stm_dp2 = "wp_stm_dp2";
inline constexpr std::string_view wp_stm_cp2 = "wp_stm_cp2";
inline constexpr std::string_view wp_pro_dp1 = "wp_pro_dp1";
inline constexpr std::string_view wp_adv_dp1 = "wp_adv_dp1";
inline constexpr std::string_view wp_est_dp1 = "wp_est_dp1";
}  // namespace ac_wp

// What users typed into inputs before, offered again as they type (frame/procs/remembered.h).
namespace ac_au {
inline constexpr db::IndexOrder by_source_entry{"ac_au", 1, "UPPER(au_source+LEFT(au_data,70))"};
inline constexpr std::string_view au_source = "au_source";
inline constexpr std::string_view au_data = "au_data";
inline constexpr std::string_view au_count = "au_count";
inline constexpr std::string_view au_created = "au_created";
}  // namespace ac_au

namespace ac_im {
inline constexpr db::IndexOrder by_type_code_number{"ac_im", 1, "im_type+im_code+im_numb"};
}  // namespace ac_im

namespace ac_lf {
inline constexpr db::IndexOrder by_code{"ac_lf", 1, "lf_lcode"};
inline constexpr db::IndexOrder by_transaction{"ac_lf", 2, "lf_ledger+lf_acode+lf_tcode+DTOS(lf_cdate)"};
}  // namespace ac_lf

namespace ac_rm {
inline constexpr db::IndexOrder by_code{"ac_rm", 1, "rm_code"};
inline constexpr db::IndexOrder by_status_type_tran{
    "ac_rm", 3, "STR(rm_status,1)+STR(rm_type,1)+rm_tcode+DTOS(rm_date)+rm_time"};
}  // namespace ac_rm

namespace ac_rh {
inline constexpr db::IndexOrder by_name_date{"ac_rh", 1, "rh_name+DTOS(rh_date)+rh_time"};
}  // namespace ac_rh

namespace ac_rd {
inline constexpr db::IndexOrder by_run_line{"ac_rd", 1, "rd_code+rd_line"};
}  // namespace ac_rd

}  // namespace acc::data

// The nominal ledger's tables by name: the index orders the code uses, each with its
// number and key as declared in tables_nl.cpp, and every field (the tables test holds
// both to the declarations).
#pragma once

#include <string_view>

#include "platform/db/layout.h"

namespace acc::data {

namespace nl_ac {
// The number is the order's place, counted from 1, in index_keys of the nl_ac declaration.
// Inserting a key there shifts every later number, so both sides change together.
inline constexpr db::IndexOrder by_number{"nl_ac", 1, "ac_accno"};
// The account code counter also names order 2 of nl_ac and reads ac_ncode there, so this order
// cannot be renumbered without changing the counter.
inline constexpr db::IndexOrder by_code{"nl_ac", 2, "ac_ncode"};
// The one-character flag leads, so accounts with the same ac_cash stand together in code order. A
// code alone cannot be sought here; by_code does that.
inline constexpr db::IndexOrder by_cash_code{"nl_ac", 3, "ac_cash+ac_ncode"};
inline constexpr std::string_view ac_ncode = "ac_ncode";
inline constexpr std::string_view ac_accno = "ac_accno";
inline constexpr std::string_view ac_cash = "ac_cash";
// Leads the fourth declared order of nl_ac, ac_bcode+ac_accno, which has no constant in this
// namespace.
inline constexpr std::string_view ac_bcode = "ac_bcode";
inline constexpr std::string_view ac_desc = "ac_desc";
inline constexpr std::string_view ac_type = "ac_type";
inline constexpr std::string_view ac_rcode = "ac_rcode";
inline constexpr std::string_view ac_ccode = "ac_ccode";
inline constexpr std::string_view ac_direct = "ac_direct";
inline constexpr std::string_view ac_curr = "ac_curr";
inline constexpr std::string_view ac_cshbal = "ac_cshbal";
inline constexpr std::string_view ac_ccshbal = "ac_ccshbal";
inline constexpr std::string_view ac_status = "ac_status";
inline constexpr std::string_view ac_notes = "ac_notes";
inline constexpr std::string_view ac_cdate = "ac_cdate";
inline constexpr std::string_view ac_cwho = "ac_cwho";
inline constexpr std::string_view ac_udate = "ac_udate";
inline constexpr std::string_view ac_uwho = "ac_uwho";
inline constexpr std::string_view ac_pdate = "ac_pdate";
inline constexpr std::string_view ac_ptime = "ac_ptime";
inline constexpr std::string_view ac_tdate = "ac_tdate";
inline constexpr std::string_view ac_ddate = "ac_ddate";
inline constexpr std::string_view ac_dtime = "ac_dtime";
inline constexpr std::string_view ac_dwho = "ac_dwho";
inline constexpr std::string_view ac_rlock = "ac_rlock";
}  // namespace nl_ac

namespace nl_ap {
// Fixed widths make a key of 8 + 4 + 2 = 14 characters, so a shorter account code has to be padded
// to 8 before a year is added. Periods compare as text: " 2" sorts before "10", but "2 " sorts
// after it.
inline constexpr db::IndexOrder by_account_period{"nl_ap", 1, "ap_ncode+ap_year+ap_period"};
inline constexpr std::string_view ap_ncode = "ap_ncode";
inline constexpr std::string_view ap_year = "ap_year";
inline constexpr std::string_view ap_period = "ap_period";
inline constexpr std::string_view ap_trans = "ap_trans";
// One digit wider than a leg: N(16,2) leaves 13 integer digits against 12 in th_debit. Ten legs of
// 999,999,999,999.99 add up to 9,999,999,999,999.90, which still fits.
inline constexpr std::string_view ap_debit = "ap_debit";
inline constexpr std::string_view ap_credit = "ap_credit";
inline constexpr std::string_view ap_cdebit = "ap_cdebit";
inline constexpr std::string_view ap_ccredit = "ap_ccredit";
}  // namespace nl_ap

namespace nl_th {
// The first 14 characters match the key of nl_ap, so the legs of one account and period form one
// unbroken run, in date order, that can be compared with that period's totals.
inline constexpr db::IndexOrder by_account_period{"nl_th", 1, "th_ncode+th_year+th_period+DTOS(th_tdate)"};
inline constexpr db::IndexOrder by_leg{"nl_th", 2, "th_ntran"};
// The source takes 3 characters and the document code 8. Both need their full width in a search
// key, or the parts after them fall out of place.
inline constexpr db::IndexOrder by_source{"nl_th", 3, "th_source+th_tcode+DTOS(th_tdate)"};
// Keeps the legs of one posting group together. The group counter walks this order backwards past
// values above 90,000,000: with groups 1,234, 90,000,000 and 90,000,005 it skips the last and
// takes 90,000,000, because the bound itself counts.
inline constexpr db::IndexOrder by_group{"nl_th", 4, "th_post"};
// Leaves out th_year and th_period, so it suits date ranges that cross periods. To agree legs with
// nl_ap use by_account_period, since the stored period and not the date is what that key holds.
inline constexpr db::IndexOrder by_account_date{"nl_th", 5, "th_ncode+DTOS(th_tdate)"};
// DTOS writes a date as year, month, day, so text order is date order; the leg code then settles
// the order within one day.
inline constexpr db::IndexOrder by_date_leg{"nl_th", 6, "DTOS(th_tdate)+th_ntran"};
// The tax-marked legs still to be reported ("Y" + eight blanks) and those of one tax
// period end ("Y" + DTOS(period end)), each in date order.
inline constexpr db::IndexOrder by_tax_report{"nl_th", 7, "th_taxed+DTOS(th_taxrep)+DTOS(th_tdate)+th_post"};
// One department's legs in the order of by_account_period: the reports by department.
inline constexpr db::IndexOrder by_dept_account_period{"nl_th", 8, "th_dept+th_ncode+th_year+th_period+DTOS(th_tdate)"};
inline constexpr std::string_view th_ntran = "th_ntran";
inline constexpr std::string_view th_post = "th_post";
inline constexpr std::string_view th_ncode = "th_ncode";
inline constexpr std::string_view th_tdate = "th_tdate";
inline constexpr std::string_view th_year = "th_year";
inline constexpr std::string_view th_period = "th_period";
inline constexpr std::string_view th_desc = "th_desc";
// The width of 15 counts the point and any minus sign. A positive amount has 12 integer digits, a
// negative one only 11, hence the uneven range of a leg.
inline constexpr std::string_view th_debit = "th_debit";
inline constexpr std::string_view th_credit = "th_credit";
inline constexpr std::string_view th_curr = "th_curr";
inline constexpr std::string_view th_cdebit = "th_cdebit";
inline constexpr std::string_view th_ccredit = "th_ccredit";
inline constexpr std::string_view th_adebit = "th_adebit";
inline constexpr std::string_view th_acredit = "th_acredit";
inline constexpr std::string_view th_dept = "th_dept";
inline constexpr std::string_view th_source = "th_source";
inline constexpr std::string_view th_tcode = "th_tcode";
inline constexpr std::string_view th_notes = "th_notes";
inline constexpr std::string_view th_txtype = "th_txtype";
inline constexpr std::string_view th_taxed = "th_taxed";
inline constexpr std::string_view th_tx1code = "th_tx1code";
inline constexpr std::string_view th_tx2code = "th_tx2code";
// Part of the key of by_tax_report: while empty it gives eight blanks there, and filling it moves
// the leg from the unreported run to that of its period end.
inline constexpr std::string_view th_taxrep = "th_taxrep";
inline constexpr std::string_view th_pdate = "th_pdate";
inline constexpr std::string_view th_ptime = "th_ptime";
inline constexpr std::string_view th_cwho = "th_cwho";
inline constexpr std::string_view th_log = "th_log";
inline constexpr std::string_view th_dldate = "th_dldate";
// Holds HH:MM:SS in 8 characters, as th_etime does, while th_ptime has room for HH:MM only.
inline constexpr std::string_view th_dltime = "th_dltime";
inline constexpr std::string_view th_dlwho = "th_dlwho";
inline constexpr std::string_view th_ewho = "th_ewho";
inline constexpr std::string_view th_edate = "th_edate";
inline constexpr std::string_view th_etime = "th_etime";
inline constexpr std::string_view th_rwho = "th_rwho";
}  // namespace nl_th

namespace nl_rh {
inline constexpr db::IndexOrder by_start_date{"nl_rh", 1, "DTOS(rh_sdate)"};
// The recurring journal counter takes its last code from this order.
inline constexpr db::IndexOrder by_code{"nl_rh", 2, "rh_rcode"};
inline constexpr std::string_view rh_rcode = "rh_rcode";
inline constexpr std::string_view rh_desc = "rh_desc";
inline constexpr std::string_view rh_sdate = "rh_sdate";
inline constexpr std::string_view rh_edate = "rh_edate";
inline constexpr std::string_view rh_ndate = "rh_ndate";
inline constexpr std::string_view rh_tpost = "rh_tpost";
inline constexpr std::string_view rh_npost = "rh_npost";
inline constexpr std::string_view rh_period = "rh_period";
inline constexpr std::string_view rh_every = "rh_every";
inline constexpr std::string_view rh_value = "rh_value";
}  // namespace nl_rh

namespace nl_rd {
inline constexpr db::IndexOrder by_journal_line{"nl_rd", 1, "rd_rcode+rd_line"};
// Puts the account first, so the recurring journals that use an account can be found without
// reading every line.
inline constexpr db::IndexOrder by_account_journal{"nl_rd", 2, "rd_ncode+rd_rcode"};
inline constexpr std::string_view rd_rcode = "rd_rcode";
// Text of 3 characters, so lines sort by number only when aligned alike: " 10" follows "  2", but
// "10 " comes before "2  ".
inline constexpr std::string_view rd_line = "rd_line";
inline constexpr std::string_view rd_ncode = "rd_ncode";
inline constexpr std::string_view rd_dept = "rd_dept";
inline constexpr std::string_view rd_debit = "rd_debit";
inline constexpr std::string_view rd_credit = "rd_credit";
inline constexpr std::string_view rd_notes = "rd_notes";
inline constexpr std::string_view rd_tx1code = "rd_tx1code";
inline constexpr std::string_view rd_txtype = "rd_txtype";
}  // namespace nl_rd

namespace nl_bu {
inline constexpr db::IndexOrder by_year_dept_group{"nl_bu", 1, "bu_year+bu_dcode+bu_bcode"};
inline constexpr db::IndexOrder by_year_group_dept{"nl_bu", 2, "bu_year+bu_bcode+bu_dcode"};
// Has no year in its key, so it gathers a group's budgets across all years and departments; the
// other two orders need the year first.
inline constexpr db::IndexOrder by_group{"nl_bu", 3, "bu_bcode"};
inline constexpr std::string_view bu_year = "bu_year";
inline constexpr std::string_view bu_dcode = "bu_dcode";
inline constexpr std::string_view bu_bcode = "bu_bcode";
inline constexpr std::string_view bu_budget = "bu_budget";
}  // namespace nl_bu

namespace nl_pd {
inline constexpr db::IndexOrder by_year_period{"nl_pd", 1, "pd_year+pd_period"};
// The last start on or before a date gives the candidate period. The end date is not in the key,
// so pd_edate has to be compared separately.
inline constexpr db::IndexOrder by_start_date{"nl_pd", 2, "DTOS(pd_sdate)"};
inline constexpr std::string_view pd_year = "pd_year";
inline constexpr std::string_view pd_period = "pd_period";
inline constexpr std::string_view pd_sdate = "pd_sdate";
inline constexpr std::string_view pd_edate = "pd_edate";
inline constexpr std::string_view pd_desc = "pd_desc";
inline constexpr std::string_view pd_open = "pd_open";
}  // namespace nl_pd

namespace nl_ar {
inline constexpr db::IndexOrder by_dept_code{"nl_ar", 1, "ar_dept+ar_acode"};
// The asset code counter reads the last ar_acode of this order.
inline constexpr db::IndexOrder by_code{"nl_ar", 2, "ar_acode"};
inline constexpr db::IndexOrder by_type_purchase_date{"nl_ar", 3, "ar_atype+DTOS(ar_pdate)"};
inline constexpr std::string_view ar_acode = "ar_acode";
inline constexpr std::string_view ar_desc = "ar_desc";
inline constexpr std::string_view ar_dept = "ar_dept";
inline constexpr std::string_view ar_atype = "ar_atype";
inline constexpr std::string_view ar_dtype = "ar_dtype";
inline constexpr std::string_view ar_dep = "ar_dep";
// N(18,2) leaves 15 integer digits, three more than a posting leg: 1,000,000,000,000.00 fits here
// but not in th_debit or th_credit.
inline constexpr std::string_view ar_cost = "ar_cost";
inline constexpr std::string_view ar_scrap = "ar_scrap";
inline constexpr std::string_view ar_pdate = "ar_pdate";
inline constexpr std::string_view ar_pncode = "ar_pncode";
inline constexpr std::string_view ar_ptcode = "ar_ptcode";
inline constexpr std::string_view ar_pnote = "ar_pnote";
inline constexpr std::string_view ar_sold = "ar_sold";
inline constexpr std::string_view ar_sdate = "ar_sdate";
inline constexpr std::string_view ar_sncode = "ar_sncode";
inline constexpr std::string_view ar_stcode = "ar_stcode";
inline constexpr std::string_view ar_snote = "ar_snote";
inline constexpr std::string_view ar_ncode2 = "ar_ncode2";
inline constexpr std::string_view ar_ncode3 = "ar_ncode3";
inline constexpr std::string_view ar_dtpd = "ar_dtpd";
inline constexpr std::string_view ar_dytd = "ar_dytd";
inline constexpr std::string_view ar_dtot = "ar_dtot";
inline constexpr std::string_view ar_ldate = "ar_ldate";
inline constexpr std::string_view ar_notes = "ar_notes";
inline constexpr std::string_view ar_hist = "ar_hist";
inline constexpr std::string_view ar_cdate = "ar_cdate";
inline constexpr std::string_view ar_cwho = "ar_cwho";
inline constexpr std::string_view ar_udate = "ar_udate";
inline constexpr std::string_view ar_uwho = "ar_uwho";
}  // namespace nl_ar

namespace nl_te {
// The new group's code alone, as the first 8 characters, finds all its links; both codes together
// find one particular link.
inline constexpr db::IndexOrder by_new_group{"nl_te", 1, "te_lpost+te_opost"};
// Follows a link the other way, from an old group to the new one, which by_new_group cannot do
// because te_opost comes second in its key.
inline constexpr db::IndexOrder by_old_group{"nl_te", 2, "te_opost"};
inline constexpr std::string_view te_lpost = "te_lpost";
inline constexpr std::string_view te_opost = "te_opost";
}  // namespace nl_te

}  // namespace acc::data

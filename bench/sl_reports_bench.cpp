// The aged debtors over 10^4 customers and 10^6 transactions, today and a year back,
// beside plain SQLite ageing the same rows, and the printed summary: its first screen, the
// whole of it to a text file and its peak memory at two sizes (bench/aged_bench.h); the
// sales analyses beside plain SQLite's GROUP BY and ordered reads (bench/sl_analyses_bench.h);
// the activity, payment to terms, Intrastat despatches and deleted transactions with their
// postings beside plain SQLite's (bench/sl_misc_reports_bench.h); the customer details report
// driven through its list window beside plain SQLite's reads of the same rows
// (bench/details_bench.h).
//
//   build/bench/sl_reports_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "aged_bench.h"
#include "details_bench.h"
#include "ledger_reports_bench.h"
#include "sl_analyses_bench.h"
#include "sl_misc_reports_bench.h"
#include "sales/windows/aged_print.h"
#include "sales/windows/daybook_print.h"
#include "sales/windows/tax_analysis_print.h"
#include "sales/reports/daybook.h"
#include "sales/reports/sl_aged_debtors.h"
#include "sales/windows/customer_details_print.h"
#include "sales/windows/sl_windows.h"

const AgedBenchLedger& aged_ledger() {
    static const AgedBenchLedger l{"sl_ac", "sl_th", "sl_ta",
                                   [](const acc::frame::Book& b, const acc::sales::AgedAsk& a, acc::sales::AgedSink& s) {
                                       return acc::sales::aged_debtors(b, a, s);
                                   },
                                   "acc-sl-reports",
                                   [](acc::frame::Ctx c, acc::Date as_at) {
                                       if (as_at.blank())
                                           acc::sales::sl_aged_debt_summary(c, true, false, false, 1, false, false,
                                                                            acc::sales::aged_all_departments);
                                       else
                                           acc::sales::sl_prev_aged_debt_summary(c, as_at, true, false, false, 1, false);
                                   },
                                   true};
    return l;
}

const ReportsLedger& reports_ledger() {
    static const ReportsLedger l{"sl", "acc-sl-ledger-reports",
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     acc::sales::sl_daybook(c, from, to, "411111111111", "", "", "", true, true, true,
                                                            true, true, true, true, true, true, true);
                                 },
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     acc::sales::sl_sales_tax(c, from, to, "", 1);
                                 },
                                 {},
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     return ledger_reports::engine_rows(acc::sales::daybook, c, from, to);
                                 }};
    return l;
}

const DetailsBenchLedger& details_ledger() {
    static const DetailsBenchLedger l{
        "S", "sl_ac", "sl_th", "sl_ct",
        {"ac_st", "ac_cd", "em_ed", "sl_ac", "sl_to", "sl_th", "sl_td", "sl_da", "sl_ct", "ac_dr", "ac_lf", "ac_dh",
         "sc_mo", "gw_dt"},
        "sl_report_customers", "acc-sl-details", 1, 2, acc::sales::register_sales_windows,
        {{"opt_customer", 2}, {"opt_delivery", 3}, {"opt_contacts", 3}, {"opt_transactions", 2}, {"opt_diary", 3}},
        {{"opt_customer", 2}, {"opt_delivery", 2}, {"opt_contacts", 2}, {"opt_transactions", 1}, {"opt_diary", 2}},
        {"chk_proforma", "chk_advice", "chk_estimate", "chk_recurring", "chk_saved", "chk_internal", "chk_stock",
         "chk_letters", "chk_dispute", "chk_vehicles"},
        {"P", "A", "E", "R", "W", "I"},
        "Stock Purchased:", "CUSTOMER DETAILS",
        [](acc::frame::Ctx c) { return acc::sales::CustomerDetailsPage(c, 95).pg.m_end_line; },
        "ct_dcode",
        {{"CREATE INDEX p_da1 ON sl_da(da_acode, da_name)",
          "SELECT da_name, da_addr1, da_addr2, da_addr3, da_addr4, da_addr5, da_pcode, da_country, da_tel1, da_tel2,"
          " da_fax1, da_fax2, da_notes, da_cdate, da_cwho, da_udate, da_uwho FROM sl_da WHERE da_acode = ?1"
          " AND _del = 0 ORDER BY da_name"},
         {"CREATE INDEX p_dt1 ON gw_dt(dt_acode, dt_type, upper(dt_make || dt_model), dt_reg_ns)",
          "SELECT dt_ecode, dt_type, dt_make, dt_model, dt_reg_ns FROM gw_dt WHERE dt_acode = ?1 AND _del = 0"
          " ORDER BY dt_type, upper(dt_make || dt_model), dt_reg_ns"}},
        "Customer", "Normal", "Invoice", 32, 52};
    return l;
}

ACC_ANALYSES_BENCHMARKS();
ACC_DETAILS_BENCHMARKS();
ACC_MISC_REPORTS_BENCHMARKS();

ACC_BENCH_MAIN()

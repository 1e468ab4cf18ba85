// The aged creditors over 10^4 suppliers and 10^6 transactions, today and a year back,
// beside plain SQLite ageing the same rows, and the printed summary: its first screen, the
// whole of it to a text file and its peak memory at two sizes (bench/aged_bench.h); the
// supplier details report driven through its list window beside plain SQLite's reads of the
// same rows (bench/details_bench.h); the Intrastat arrivals and the deleted and edited
// transactions with their postings beside plain SQLite's (bench/sl_misc_reports_bench.h).
//
//   build/bench/pl_reports_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "aged_bench.h"
#include "details_bench.h"
#include "ledger_reports_bench.h"
#include "sl_misc_reports_bench.h"
#include "purchase/windows/pl_aged_credit_print.h"
#include "purchase/windows/pl_daybook_print.h"
#include "purchase/windows/pl_purchase_analysis_print.h"
#include "purchase/windows/pl_purchase_tax_print.h"
#include "purchase/reports/pl_daybook.h"
#include "purchase/reports/pl_aged_creditors.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/supplier_details_print.h"

// Describes the purchase ledger to the shared report benchmarks as three constant objects: one for
// aged creditors, one for the daybook, tax and analysis reports, and one for supplier details.
// Each object holds table names, labels and small callbacks that forward to the purchase reports,
// so the measuring code can stay free of purchase names. Each is a function-local static, built
// once on the first call of its accessor and shared by reference afterwards. The callbacks capture
// nothing; what they work on arrives as arguments at each call.
const AgedBenchLedger& aged_ledger() {
    static const AgedBenchLedger l{"pl_ac", "pl_th", "pl_ta",
                                   [](const acc::frame::Book& b, const acc::sales::AgedAsk& a, acc::sales::AgedSink& s) {
                                       // The ask and the sink are the sales ledger's types, which
                                       // the creditors' ageing shares; rows go out through the
                                       // sink, passed by reference.
                                       return acc::purchase::aged_creditors(b, a, s);
                                   },
                                   "acc-pl-reports",
                                   [](acc::frame::Ctx c, acc::Date as_at) {
                                       // A blank date picks the summary that takes no date, any
                                       // other date the back-dated one. Their argument lists
                                       // differ: only the first takes a department choice, here
                                       // all departments.
                                       if (as_at.blank())
                                           acc::purchase::pl_aged_credit_summary(c, true, false, false, 1, false, false,
                                                                                 acc::sales::aged_all_departments, -1);
                                       else
                                           acc::purchase::pl_prev_aged_credit_summary(c, as_at, true, false, false, 1,
                                                                                      false, -1);
                                   },
                                   false};
    // The reference stays valid until the program exits, so a caller may keep it.
    return l;
}

const ReportsLedger& reports_ledger() {
    // The three printing callbacks have the same signature and are told apart by position only:
    // swapping two would still compile, but run one report in another's place.
    static const ReportsLedger l{"pl", "acc-pl-ledger-reports",
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     // Only the dates vary between calls; the other choices are
                                     // fixed, so runs over the same range ask for the same report.
                                     acc::purchase::pl_daybook(c, from, to, "411111111111", "", true, true, 1);
                                 },
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     acc::purchase::pl_purchase_tax(c, from, to, "", 1);
                                 },
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     acc::purchase::pl_purchase_analysis(c, from, to, 1, "", 0);
                                 },
                                 [](acc::frame::Ctx c, acc::Date from, acc::Date to) {
                                     // Unlike the three before it, this callback returns a value,
                                     // and it hands the daybook over uncalled for engine_rows to
                                     // run.
                                     return ledger_reports::engine_rows(acc::purchase::daybook, c, from, to);
                                 }};
    return l;
}

const DetailsBenchLedger& details_ledger() {
    // Values are matched by position. Each index starts with the supplier code its query binds as
    // ?1 and continues with the ORDER BY columns, so SQLite can read one supplier's rows already
    // in order; change an index and its query together, or a sort is added to the plain side's
    // time. The page callback builds a temporary page and returns its end line by value, so
    // nothing refers to the page once it is gone.
    static const DetailsBenchLedger l{
        "P", "pl_ac", "pl_th", "pl_ct",
        {"ac_st", "ac_cd", "em_ed", "pl_ac", "pl_to", "pl_th", "pl_td", "pl_fa", "pl_ct", "pl_ra", "pl_rd", "po_th",
         "po_td", "ac_dr", "ac_lf", "ac_dh", "sc_mo"},
        "pl_report_suppliers", "acc-pl-details", 3, 4, acc::purchase::register_purchase_windows,
        {{"opt_supplier", 2}, {"opt_factors", 3}, {"opt_contacts", 3}, {"opt_transactions", 2}, {"opt_diary", 3}},
        {{"opt_supplier", 2}, {"opt_factors", 2}, {"opt_contacts", 2}, {"opt_transactions", 1}, {"opt_diary", 2}},
        {"chk_proforma", "chk_remittance", "chk_po", "chk_stock", "chk_letters", "chk_disputes"},
        {"P"},
        "Stock Supplied:", "SUPPLIER DETAILS",
        [](acc::frame::Ctx c) { return acc::purchase::SupplierDetailsPage(c, 95).pg.m_end_line; },
        "ct_fcode",
        {{"CREATE INDEX p_fa1 ON pl_fa(fa_acode, fa_fcode)",
          "SELECT fa_name, fa_addr1, fa_addr2, fa_addr3, fa_addr4, fa_addr5, fa_pcode, fa_country, fa_tel1, fa_tel2,"
          " fa_fax1, fa_fax2, fa_notes, fa_cdate, fa_cwho, fa_udate, fa_uwho FROM pl_fa WHERE fa_acode = ?1"
          " AND _del = 0 ORDER BY fa_fcode"},
         {"CREATE INDEX p_ra1 ON pl_ra(ra_acode, ra_rdate)",
          "SELECT ra_rcode, ra_rdate, ra_pdate, ra_cwho, ra_value FROM pl_ra WHERE ra_acode = ?1 AND _del = 0"
          " ORDER BY ra_rdate"},
         {"CREATE INDEX p_po1 ON po_th(th_acode, th_odate, th_pcode)",
          "SELECT th_pcode, th_odate, th_ddate, th_ldate, th_status, th_desc, th_value FROM po_th WHERE th_acode = ?1"
          " AND _del = 0 ORDER BY th_odate, th_pcode"}},
        "Supplier", "Account OK", "Invoice", 39, 59};
    return l;
}

ACC_DETAILS_BENCHMARKS();
ACC_PL_MISC_REPORTS_BENCHMARKS();

ACC_BENCH_MAIN()

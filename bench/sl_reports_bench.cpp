// The aged debtors over 10^4 customers and 10^6 transactions, today and a year back,
// beside plain SQLite ageing the same rows, and the printed summary: its first screen, the
// whole of it to a text file and its peak memory at two sizes (bench/aged_bench.h); the
// sales analyses beside plain SQLite's GROUP BY and ordered reads (bench/sl_analyses_bench.h);
// the activity, payment to terms, Intrastat despatches and deleted transactions with their
// postings beside plain SQLite's (bench/sl_misc_reports_bench.h).
//
//   build/bench/sl_reports_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "aged_bench.h"
#include "ledger_reports_bench.h"
#include "sl_analyses_bench.h"
#include "sl_misc_reports_bench.h"
#include "sales/windows/aged_print.h"
#include "sales/windows/daybook_print.h"
#include "sales/windows/tax_analysis_print.h"
#include "sales/reports/daybook.h"
#include "sales/reports/sl_aged_debtors.h"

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

ACC_ANALYSES_BENCHMARKS();
ACC_MISC_REPORTS_BENCHMARKS();

ACC_BENCH_MAIN()

// The aged debtors over 10^4 customers and 10^6 transactions, today and a year back,
// beside plain SQLite ageing the same rows (bench/aged_bench.h).
//
//   build/bench/sl_reports_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "aged_bench.h"
#include "sales/reports/sl_aged_debtors.h"

const AgedBenchLedger& aged_ledger() {
    static const AgedBenchLedger l{"sl_ac", "sl_th", "sl_ta",
                                   [](const acc::frame::Book& b, const acc::sales::AgedAsk& a, acc::sales::AgedSink& s) {
                                       return acc::sales::aged_debtors(b, a, s);
                                   },
                                   "acc-sl-reports"};
    return l;
}

ACC_BENCH_MAIN()

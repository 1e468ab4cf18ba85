// The aged creditors over 10^4 suppliers and 10^6 transactions, today and a year back,
// beside plain SQLite ageing the same rows (bench/aged_bench.h).
//
//   build/bench/pl_reports_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "aged_bench.h"
#include "purchase/reports/pl_aged_creditors.h"

const AgedBenchLedger& aged_ledger() {
    static const AgedBenchLedger l{"pl_ac", "pl_th", "pl_ta",
                                   [](const acc::frame::Book& b, const acc::sales::AgedAsk& a, acc::sales::AgedSink& s) {
                                       return acc::purchase::aged_creditors(b, a, s);
                                   },
                                   "acc-pl-reports"};
    return l;
}

ACC_BENCH_MAIN()

// The sales turnover rebuild over 10^4 customers and 10^6 transactions, side by side with
// plain SQLite rebuilding the same six years of turnover rows with one GROUP BY from tables
// of its own holding the same transactions (bench/ytd_bench.h).
//
//   build/bench/sl_ytd_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "sales/sl_turnover.h"
#include "ytd_bench.h"

const YtdLedger& ytd_ledger() {
    static const YtdLedger l{"sl_ac", "sl_th", "sl_to", acc::sales::sl_recalculate_ytd, "acc-sl-ytd"};
    return l;
}

ACC_BENCH_MAIN()

// The supplier turnover rebuild over 10^4 suppliers and 10^6 transactions, side by side
// with plain SQLite rebuilding the same six years of turnover rows with one GROUP BY from
// tables of its own holding the same transactions (bench/ytd_bench.h).
//
//   build/bench/pl_ytd_bench          (ACC_BENCH_TRANSACTIONS=100000 for a quick look)
#include "purchase/pl_turnover.h"
#include "ytd_bench.h"

const YtdLedger& ytd_ledger() {
    static const YtdLedger l{"pl_ac", "pl_th", "pl_to", acc::purchase::pl_recalculate_ytd, "acc-pl-ytd"};
    return l;
}

ACC_BENCH_MAIN()

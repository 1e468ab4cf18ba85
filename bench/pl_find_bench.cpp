// The supplier picker over 10^5 suppliers, as a user types a code into it one key at a
// time, against plain SQLite reading the same page (bench/account_picker_bench.h).
//
//   build/bench/pl_find_bench --benchmark_repetitions=3
//
// The goal: a keystroke within 2 times the plain query's time, and under 20 ms.
#include "account_picker_bench.h"
#include "purchase/windows/find_supplier.h"

namespace {

using namespace acc;

struct Suppliers : bench::AccountBooks<purchase::find_supplier> {
    Suppliers() : AccountBooks("acc-pl-find-bench", "pl_ac", "find_supplier", "the supplier picker's page") {}
};

Suppliers& suppliers() { return bench::books<Suppliers>(); }

void BM_FindSupplierKeystroke_Ours(benchmark::State& state) { bench::picker_keystrokes_ours(state, suppliers()); }
void BM_FindSupplierKeystroke_Plain(benchmark::State& state) { bench::picker_keystrokes_plain(state, suppliers()); }

ACC_BENCHMARK(BM_FindSupplierKeystroke_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FindSupplierKeystroke_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

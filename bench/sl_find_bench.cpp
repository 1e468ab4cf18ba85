// The customer picker over 10^5 customers, as a user types a code into it one key at a
// time, against plain SQLite reading the same page (bench/account_picker_bench.h).
//
//   build/bench/sl_find_bench --benchmark_repetitions=3
//
// The goal: a keystroke within 1.5 times the plain query's time, and under 20 ms.
#include "account_picker_bench.h"
#include "sales/windows/find_customer.h"

namespace {

using namespace acc;

struct Customers : bench::AccountBooks<sales::find_customer> {
    Customers() : AccountBooks("acc-sl-find-bench", "sl_ac", "find_customer", "the customer picker's page") {}
};

Customers& customers() { return bench::books<Customers>(); }

void BM_FindCustomerKeystroke_Ours(benchmark::State& state) { bench::picker_keystrokes_ours(state, customers()); }
void BM_FindCustomerKeystroke_Plain(benchmark::State& state) { bench::picker_keystrokes_plain(state, customers()); }

ACC_BENCHMARK(BM_FindCustomerKeystroke_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FindCustomerKeystroke_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

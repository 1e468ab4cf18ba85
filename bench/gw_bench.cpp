// The parts counter's totals over a full sale (100 lines on 100 tax codes, with a
// whole-sale discount, line and representative commission and early settlement) against
// plain SQLite summing the same lines by tax code in one grouped query, the discount
// taken per code: build/bench/gw_bench. Both sides hand over the goods per code.
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "counter/gw_proc.h"
#include "plain_sqlite.h"

namespace acc {
namespace {

constexpr int kLines = counter::sale_lines;

// Line n: tax code n - 1, quantity 1 + n % 3, price n + 0.33 (so each code's discount rounds).
Decimal price_of(int n) { return Decimal(n) + Decimal::parse("0.33"); }
int qty_of(int n) { return 1 + n % 3; }

counter::Sale full_sale() {
    counter::Sale s = counter::empty_sale();
    s.doc.disc_rate = Decimal(10);
    for (int n = 1; n <= kLines; ++n) {
        sales::DocLine& l = s.doc.line(n);
        l.qty = Decimal(qty_of(n));
        l.each = price_of(n);
        l.amount = counter::line_amount(l.qty, l.each, l.per);
        l.taxcode = std::to_string(n - 1);
        l.desc = "Part " + std::to_string(n);
        l.comm = Decimal(2);
        l.ctype = 2;
    }
    return s;
}

frame::TaxTables tables() {
    frame::TaxTables t;
    for (int code = 0; code < 100; ++code) t.app_tax_rate[static_cast<size_t>(code)].rate[0] = Decimal(code % 25);
    return t;
}

void BM_CounterTotals_Ours(benchmark::State& state) {
    counter::Sale s = full_sale();
    const frame::TaxTables t = tables();
    const counter::TotalsInput in{Decimal(5), Decimal(3), 2};
    for (auto _ : state) {
        counter::totals(t, true, s, in, 1);
        benchmark::DoNotOptimize(s.doc.value);
    }
    bench::Figures f;
    for (int code = 0; code < 100; ++code)
        f.row(code, (s.doc.tax_anal[static_cast<size_t>(code)].cgoods * Decimal(100)).to_int64());
    bench::ours(state, "goods per tax code", f);
}

void BM_CounterTotals_PlainGroupBy(benchmark::State& state) {
    sqlite3* db = bench::open_like_engine(":memory:");
    char* err = nullptr;
    sqlite3_exec(db, "CREATE TABLE lines(code INTEGER, cents INTEGER)", nullptr, nullptr, &err);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO lines VALUES(?, ?)", -1, &ins, nullptr);
    for (int n = 1; n <= kLines; ++n) {
        sqlite3_bind_int(ins, 1, n - 1);
        sqlite3_bind_int64(ins, 2, (counter::line_amount(Decimal(qty_of(n)), price_of(n), Decimal(1)) * Decimal(100)).to_int64());
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_stmt* s = nullptr;
    const char* sql = "SELECT code, sum(cents) - CAST(round(sum(cents) * 10 / 100.0) AS INTEGER) FROM lines GROUP BY code";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<std::pair<int, int64_t>> out;
    for (auto _ : state) {
        out.clear();
        while (sqlite3_step(s) == SQLITE_ROW) out.emplace_back(sqlite3_column_int(s, 0), sqlite3_column_int64(s, 1));
        sqlite3_reset(s);
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    bench::Figures f;
    for (const auto& [code, goods] : out) f.row(code, goods);
    bench::plain(state, "goods per tax code", f);
}

}  // namespace
}  // namespace acc

ACC_BENCHMARK(acc::BM_CounterTotals_Ours)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(acc::BM_CounterTotals_PlainGroupBy)->Unit(benchmark::kMicrosecond);

ACC_BENCH_MAIN()

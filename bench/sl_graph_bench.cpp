// The customer sales graph on a customer with 10^5 transactions over its 46 months
// (and as many of other customers beside them), as a user opens it: the window reads
// the customer's two ranges of sl_th order 1 (fully allocated, then outstanding) and
// draws the 46 months; against plain SQLite doing the same read of the same table in
// the same database file and summing the same months. The read alone, without the
// window, is measured too.
//
//   build/bench/sl_graph_bench --benchmark_repetitions=3
//
// The goal: the 46 months of such a customer drawn in under 0.3 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/sys/text.h"
#include "sales/windows/graph_months.h"
#include "sales/windows/graph_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kTransactions = 100'000;  // of the customer drawn, and as many of another
const Date kToday = Date::from_ymd(2025, 3, 14);

struct Ledger : bench::BenchCompany {
    const std::string customer = "       1", other = "       2";

    Ledger() : BenchCompany(bench::per_process("acc-sl-graph-bench")) {
        ui::graphs::register_graph_windows(registry);
        open_session();
        app->program.clock = [] { return DateTime(kToday, 36000); };
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own index over the columns of a customer's range.
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_account ON sl_th(th_acode, th_hist, th_tdate)", nullptr,
                     nullptr, nullptr);
    }

    void make() {
        create_tables({"sl_ac", "sl_th"});
        db::Cursor& ac = ds->open("sl_ac");
        ac.append({{"ac_acode", Value(customer)}, {"ac_accno", Value("BIG001")}, {"ac_name", Value("Big Customer")}});
        ac.append({{"ac_acode", Value(other)}, {"ac_accno", Value("OTH002")}, {"ac_name", Value("Other Customer")}});
        db::Cursor& th = ds->open("sl_th");
        db::Transaction tx(th.database());
        const Date first = ui::graphs::first_graph_month(kToday);
        for (int i = 0; i < 2 * kTransactions; ++i) {
            const int n = i / 2;
            const Date date = first.add_days(n % 1400);  // the 46 months
            const int type = 1 + n % 5;                  // invoices, notes, payments and the rest
            const bool paid = n % 3 != 0;
            const Decimal value = Decimal::from_scaled((type == 1 ? 1 : -1) * (1000 + n % 99991), 2);
            char tcode[16];
            std::snprintf(tcode, sizeof tcode, "%8d", i + 1);
            th.append({{"th_tcode", Value(tcode)},
                       {"th_acode", Value(i % 2 ? other : customer)},
                       {"th_hist", Value(paid ? "H" : "C")},
                       {"th_type", Value(Decimal(type))},
                       {"th_tdate", Value(date)},
                       {"th_ref", Value("INV" + std::to_string(n))},
                       {"th_desc", Value("Goods")},
                       {"th_value", Value(value)},
                       {"th_tax", Value(Decimal::divide(value, Decimal(6), 2))},
                       {"th_cost", Value(Decimal::divide(value, Decimal(2), 2))},
                       {"th_ostdg", Value(paid ? Decimal() : value)},
                       {"th_pdate", Value(date.add_days(30))},
                       {"th_ldate", Value(paid ? date.add_days(20) : Date())}});
        }
        tx.commit();
        ds.reset();  // the benchmarks open their own
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the customer sales graph opened on the customer (read and drawn), then closed.
void BM_CustomerSalesGraph_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    for (auto _ : state) {
        forms::Form* w = l.app->open("sl_graph_account_sales", {Value(l.customer)});
        if (!w) throw std::runtime_error("the graph window did not open");
        l.app->release(*w);
    }
    state.counters["transactions"] = kTransactions;
}

// Ours: the read of the 46 months alone, through the cursor of the window's table.
void BM_CustomerSalesMonths_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    db::DataSession ds(l.app->environment());
    db::Cursor& th = ds.open("sl_th");
    const Date first = ui::graphs::first_graph_month(kToday);
    Decimal sum;
    bench::Figures f;
    for (auto _ : state) {
        const auto months = ui::graphs::read_sales_months(th, first, l.customer);
        sum += months.sales[0];
        benchmark::DoNotOptimize(sum);
        f = {};
        for (int m = 0; m < ui::graphs::graph_months; ++m)
            f.row(m, months.sales[m].scaled_int64(2), months.profit[m].scaled_int64(2));
    }
    bench::ours(state, "the 46 months", f);
}

// Plain SQLite, the same read: the customer's two status ranges by date, summed into
// the 46 months.
void BM_CustomerSalesMonths_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* q = prepare(l.plain,
                              "SELECT th_tdate, th_type, th_value, th_tax, th_cost FROM sl_th WHERE th_acode=?1 AND "
                              "th_hist=?2 AND th_tdate BETWEEN ?3 AND ?4 AND _del=0");
    const Date first = ui::graphs::first_graph_month(kToday);
    const Date last = ui::graphs::last_graph_day(first);
    auto ymd = [](Date d) { return d.year() * 10000LL + d.month() * 100 + d.day(); };
    std::array<long long, ui::graphs::graph_months> sales{}, profit{};
    for (auto _ : state) {
        sales = {};
        profit = {};
        for (const char* status : {"H", "C"}) {
            sqlite3_bind_text(q, 1, l.customer.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(q, 2, status, -1, SQLITE_STATIC);
            sqlite3_bind_int64(q, 3, ymd(first));
            sqlite3_bind_int64(q, 4, ymd(last));
            while (sqlite3_step(q) == SQLITE_ROW) {
                const long long date = sqlite3_column_int64(q, 0);
                const long long type = sqlite3_column_int64(q, 1);
                if (type < 1 || type > 3) continue;
                const int m = static_cast<int>((date / 10000 * 12 + date / 100 % 100) -
                                               (first.year() * 12 + first.month()));
                const long long net = sqlite3_column_int64(q, 2) - sqlite3_column_int64(q, 3);
                sales[m] += net;
                profit[m] += net - sqlite3_column_int64(q, 4);
            }
            sqlite3_reset(q);
        }
        benchmark::DoNotOptimize(sales);
        benchmark::DoNotOptimize(profit);
    }
    sqlite3_finalize(q);
    bench::Figures f;
    for (int m = 0; m < ui::graphs::graph_months; ++m) f.row(m, sales[m], profit[m]);
    bench::plain(state, "the 46 months", f);
}

ACC_BENCHMARK(BM_CustomerSalesGraph_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CustomerSalesMonths_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CustomerSalesMonths_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

// The list a payment is allocated from: the allocation window opened for a payment of a
// customer with 10^4 open invoices, until its first screen of open items is shown;
// against plain SQLite reading the same rows through the same index of the same file
// (the customer's current items by date, as many as the window reads: one screen and the
// first item of the next, which tells whether there is more to scroll to).
//
//   build/bench/sl_pickup_bench --benchmark_repetitions=3
//
// The goal: under 100 ms, and within 1.5 times the plain read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "sales/windows/sl_tran_allocate.h"
#include "sales/windows/sl_windows.h"

namespace {

using namespace acc;

constexpr int kItems = 10'000;
constexpr int kRead = sales::sl_tran_allocate::page_rows + 1;  // the rows the window reads of them
const std::string kCustomer = "       1";
const std::string kPayment = "   99999";

std::string code8(int64_t n) { return Decimal(n).str(8, 0); }

struct Ledger : bench::BenchCompany {
    Ledger() : BenchCompany(bench::per_process("acc-sl-pickup-bench")) {
        sales::register_sales_windows(registry);
        open_session();
        create_tables({"sl_ac", "sl_th", "sl_ta"});
        ds->open("sl_ac").append({{"ac_acode", Value(kCustomer)}, {"ac_accno", Value("MANY")},
                                  {"ac_name", Value("Many Invoices Ltd")}, {"ac_status", Value(Decimal(1))}});
        db::Cursor& th = ds->open("sl_th");
        {
            db::Transaction tx(th.database());
            for (int i = 0; i < kItems; ++i)
                th.append({{"th_tcode", Value(code8(i + 1))}, {"th_acode", Value(kCustomer)}, {"th_type", Value(Decimal(1))},
                           {"th_hist", Value("C")},
                           {"th_tdate", Value(Date::from_ymd(2024, 1, 1).add_days(i % 700))},
                           {"th_ref", Value("INV" + std::to_string(i))}, {"th_desc", Value("Goods")},
                           {"th_value", Value(Decimal(100 + i % 50))}, {"th_ostdg", Value(Decimal(100 + i % 50))}});
            th.append({{"th_tcode", Value(kPayment)}, {"th_acode", Value(kCustomer)}, {"th_type", Value(Decimal(4))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(Date::from_ymd(2025, 3, 12))},
                       {"th_ref", Value("CHQ")}, {"th_value", Value(Decimal(-500))}, {"th_ostdg", Value(Decimal(-500))}});
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_current ON sl_th(th_acode, th_hist, th_tdate, th_tcode)",
                     nullptr, nullptr, nullptr);
    }
};

Ledger& ledger() { return bench::books<Ledger>(); }

// Ours: the window opened for the payment (its list filled) and closed again.
void BM_PickupList_Ours(benchmark::State& state) {
    Ledger& l = ledger();
    int rows = 0;
    for (auto _ : state) {
        auto* w = dynamic_cast<sales::sl_tran_allocate*>(l.app->open("sl_tran_allocate_1", {Value(kPayment)}));
        if (!w) throw std::runtime_error("the allocation window did not open");
        rows = w->items().row_count();
        l.app->click(w->close_button());
    }
    if (rows == 0) throw std::runtime_error("the window listed nothing");
    bench::ours(state, "the payment's first screen", bench::Figures{}.count(rows));
}

// Plain SQLite: the same rows through the customer's index of current items.
void BM_PickupList_Plain(benchmark::State& state) {
    Ledger& l = ledger();
    sqlite3_stmt* q = bench::prepare(
        l.plain,
        "SELECT th_tcode, th_tdate, th_type, th_ref, th_desc, th_ostdg FROM sl_th WHERE th_acode = ?1 AND "
        "th_hist = 'C' AND _del = 0 ORDER BY th_tdate, th_tcode LIMIT ?2");
    long rows = 0, listed = 0;
    for (auto _ : state) {
        listed = 0;
        sqlite3_bind_text(q, 1, kCustomer.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 2, kRead);
        while (sqlite3_step(q) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(q, 3));
            ++rows;
            ++listed;
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    if (rows == 0) throw std::runtime_error("the plain side read nothing");
    // (the row past the page only tells that more follow)
    bench::plain(state, "the payment's first screen",
                 bench::Figures{}.count(std::min<long>(listed, sales::sl_tran_allocate::page_rows)));
}

ACC_BENCHMARK(BM_PickupList_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PickupList_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

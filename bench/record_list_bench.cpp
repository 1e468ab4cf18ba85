// The stock popup's "Stock Items" list over 10^5 stock codes (one in ten archived or a
// superseded code, which the list passes over): the window opened from its name to its
// first page, against plain SQLite reading the same first page of live items in stock
// code order through an index of its own.
//
// The goal: the first page under 50 ms.
//
//   build/bench/record_list_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/window/busy_bar.h"
#include "frame/window/record_list.h"
#include "platform/sys/text.h"
#include "stock/windows/sc_windows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kItems = 100'000;

struct Items : bench::BenchCompany {
    Items() : BenchCompany(bench::per_process("acc-record-list-bench")) {
        frame::register_busy_windows(registry);
        stock::register_stock_windows(registry);
        company.app_year = "2025";
        company.user_profile = std::string(100, '0');
        open_session();
        create_tables({"ac_st", "sc_sf", "sc_st", "warning"});
        db::Cursor& sf = ds->open("sc_sf");
        db::Transaction tx(sf.database());
        for (int i = 1; i <= kItems; ++i) {
            // Codes in no stock code order; every tenth archived or superseded.
            const int n = (i * 7919) % kItems;
            const char* status = i % 10 == 0 ? "A" : i % 10 == 5 ? "S" : "";
            char sku[24];
            std::snprintf(sku, sizeof sku, "ITEM%06d", n);
            sf.append({{"sf_scode", Value(bench::code8(i))}, {"sf_sku", Value(std::string(sku))},
                       {"sf_desc", Value("Stock item number " + std::to_string(n))}, {"sf_status", Value(status)}});
        }
        tx.commit();
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_sf_sku ON sc_sf(sf_sku)", nullptr, nullptr, nullptr);
    }
};

Items& items() { return bench::books<Items>(); }

void BM_FirstPage_Ours(benchmark::State& state) {
    Items& b = items();
    std::vector<std::string> rows;
    for (auto _ : state) {
        forms::Form* w = b.app->open("sc_list_stock");
        if (!w) throw std::runtime_error("the list did not open");
        rows = static_cast<frame::RecordList*>(w)->lst_rows.rows();
        b.app->release(*w);
    }
    bench::Figures f;
    for (const std::string& r : rows) f.row(text::trim(r.substr(0, 20)), text::trim(r.substr(21, 45)));
    state.counters["rows"] = static_cast<double>(rows.size());
    bench::ours(state, "the first page", f);
}

void BM_FirstPage_Plain(benchmark::State& state) {
    Items& b = items();
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT sf_scode, sf_sku, sf_desc, sf_status FROM sc_sf WHERE _del = 0 AND "
                              "sf_status NOT IN ('A', 'S') ORDER BY sf_sku LIMIT ?1");
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto _ : state) {
        rows.clear();
        sqlite3_bind_int(s, 1, frame::RecordList::page_rows + 1);  // and whether a next page follows
        while (sqlite3_step(s) == SQLITE_ROW) {
            const auto txt = [&](int i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
            rows.emplace_back(txt(1), txt(2));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_finalize(s);
    bench::Figures f;
    for (size_t i = 0; i < rows.size() && i < static_cast<size_t>(frame::RecordList::page_rows); ++i)
        f.row(text::trim(rows[i].first), text::trim(rows[i].second));
    bench::plain(state, "the first page", f);
}

ACC_BENCHMARK(BM_FirstPage_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FirstPage_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()

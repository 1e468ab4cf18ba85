// The stock item picker and the stock search over 10^5 items, against plain SQLite doing
// the same work on the same tables in the same database file:
//
// - Picker: a stock code typed into the picker one key at a time ("K", "KB", "KB7",
//   "KB73"): each keystroke seeks and shows the page of items from the one reached, each
//   row with its item data; plain SQLite reads the page by `sf_sku >= ? ORDER BY sf_sku
//   LIMIT n` joined to the item data. items_per_second counts keystrokes. Goal: within
//   1.5 times the plain query's time, and under 20 ms a key.
// - Search: a text looked for in every item's code and description; plain SQLite runs a
//   `LIKE` scan over the same columns. Goal: within 2 times the plain scan.
//
//   build/bench/sc_find_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/sc_search.h"
#include "stock/windows/find_stock_item.h"
#include "stock/windows/sc_windows.h"

namespace {

using namespace acc;
using bench::plain_keystroke_pages;
using bench::prepare;

constexpr int kItems = 100'000;
const char* const kPrefixes[] = {"K", "KB", "KB7", "KB73"};
constexpr int kKeys = 4;

// Stock codes of two letters, four digits and a suffix, spread over the alphabet.
std::string sku_of(int i) {
    char c[24];
    std::snprintf(c, sizeof c, "%c%c%04d-%d", 'A' + i % 26, 'A' + (i / 26) % 26, i % 10000, i % 7);
    return c;
}

struct Items : bench::BenchCompany {
    Items() : BenchCompany(bench::per_process("acc-sc-find-bench")) {
        stock::register_stock_windows(registry);
        open_session();
        create_tables({"sc_sf", "sc_st", "sc_mc", "pl_ac"});
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        {
            db::Transaction tx(sf.database());
            for (int i = 0; i < kItems; ++i) {
                char scode[16];
                std::snprintf(scode, sizeof scode, "%8d", i + 1);
                sf.append({{"sf_scode", Value(scode)}, {"sf_sku", Value(sku_of(i))},
                           {"sf_desc", Value("Part number " + std::to_string(i) + " of the range")},
                           {"sf_status", Value(i % 10 ? "" : "A")}});
                st.append({{"st_scode", Value(scode)}, {"st_control", Value("Y")}, {"st_extra", Value("Extra " + std::to_string(i))},
                           {"st_qty_stk", Value(Decimal(i % 50))}, {"st_retail", Value(Decimal(i % 90))}});
            }
            tx.commit();
        }
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_sf_sku ON sc_sf(sf_sku);"
                     "CREATE INDEX IF NOT EXISTS plain_st_scode ON sc_st(st_scode);",
                     nullptr, nullptr, nullptr);
    }
};

Items& items() { return bench::books<Items>(); }

const char* const kPlainPage =
    "SELECT f.sf_sku, f.sf_desc, f.sf_status, s.st_qty_stk, s.st_qty_res, s.st_qty_pop, "
    "s.st_retail, s.st_retper, s.st_extra FROM sc_sf f LEFT JOIN sc_st s ON s.st_scode = "
    "f.sf_scode AND s._del=0 WHERE f.sf_sku >= ?1 AND f._del=0 AND trim(f.sf_status)<>'A' "
    "ORDER BY f.sf_sku LIMIT ?2";

// The rows of each prefix's page as the picker shows them (code, description, quantity,
// extra description) and as the plain query reads them must be the same, or the
// comparison measures nothing: the run stops.
void check_same_pages(Items& c, forms::Form& f, forms::TextBox& code) {
    sqlite3_stmt* q = prepare(c.plain, kPlainPage);
    auto& grid = f.get<forms::Grid>("grd_items");
    for (const char* p : kPrefixes) {
        c.app->type_as_user(code, Value(std::string(p)));
        std::string ours, plain;
        for (const auto& r : grid.rows())
            ours += text::trim(text_of(r[0])) + "|" + text::trim(text_of(r[1])) + "|" + text::trim(text_of(r[3])) +
                    "|" + text::trim(text_of(r[7])) + "\n";
        sqlite3_bind_text(q, 1, p, -1, SQLITE_STATIC);
        sqlite3_bind_int(q, 2, stock::find_stock_item::page_rows);
        auto col = [&](int i) { return text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, i))); };
        while (sqlite3_step(q) == SQLITE_ROW)
            plain += col(0) + "|" + col(1) + "|" +
                     std::to_string((sqlite3_column_int64(q, 3) - sqlite3_column_int64(q, 4)) / 100) + "|" + col(8) +
                     "\n";
        sqlite3_reset(q);
        if (ours != plain || ours.empty())
            throw std::runtime_error(std::string("the pages of \"") + p + "\" differ:\n" + ours + "--\n" + plain);
    }
    sqlite3_finalize(q);
}

void BM_FindStockItemKeystroke_Ours(benchmark::State& state) {
    Items& c = items();
    c.ui.on_modal("find_stock_item", [&](forms::Form& f) {
        auto& code = f.get<forms::TextBox>("txt_code");
        check_same_pages(c, f, code);
        for (auto _ : state)
            for (const char* p : kPrefixes) c.app->type_as_user(code, Value(std::string(p)));
        c.app->click(f.get<forms::Button>("cmd_cancel"));
    });
    c.app->call("find_stock_item");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_FindStockItemKeystroke_Plain(benchmark::State& state) {
    Items& c = items();
    plain_keystroke_pages(state, c.plain, kPlainPage, kPrefixes, stock::find_stock_item::page_rows);
}

void BM_StockSearchCodeAndDescription_Ours(benchmark::State& state) {
    Items& c = items();
    db::DataSession data(c.app->environment());
    const frame::Book b = c.app->book(data, "bench");
    size_t found = 0;
    for (auto _ : state) {
        stock::SearchFields f{.code = true, .desc = true, .extra = false, .bins = false, .notes = false};
        found = stock::sc_search_stock(b, "KB73", f, "", {}).rows.size();
    }
    if (found == 0) throw std::runtime_error("the search found nothing");
}

void BM_StockSearchCodeAndDescription_Plain(benchmark::State& state) {
    Items& c = items();
    sqlite3_stmt* q = prepare(c.plain,
                          "SELECT sf_sku, sf_desc, sf_status, sf_scode FROM sc_sf WHERE _del=0 AND "
                          "(upper(sf_sku) LIKE '%' || ?1 || '%' OR upper(sf_desc) LIKE '%' || ?1 || '%')");
    long rows = 0;
    for (auto _ : state) {
        sqlite3_bind_text(q, 1, "KB73", -1, SQLITE_STATIC);
        while (sqlite3_step(q) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(q, 0));
            ++rows;
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    if (rows == 0) throw std::runtime_error("the plain side found nothing");
}

BENCHMARK(BM_FindStockItemKeystroke_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindStockItemKeystroke_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockSearchCodeAndDescription_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockSearchCodeAndDescription_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

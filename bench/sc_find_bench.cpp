// The stock item picker and the stock search over 10^5 items, against plain SQLite doing
// the same work on the same tables in the same database file:
//
// - Picker: a stock code typed into the picker one key at a time ("K", "KB", "KB7",
//   "KB73"): each keystroke seeks and shows the page of items from the one reached, each
//   row with its item data; plain SQLite reads the page by `sf_sku >= ? ORDER BY sf_sku
//   LIMIT n` joined to the item data and makes the page's texts as the picker shows
//   them (the amounts grouped in thousands, right-aligned in their masks' widths).
//   Every shown field of the last page is compared. items_per_second counts
//   keystrokes. Goal: within 1.5 times the plain query's time, and under 20 ms a key.
// - Search: a text looked for in every item's code and description; plain SQLite runs a
//   `LIKE` scan over the same columns. Goal: within 2 times the plain scan.
//
//   build/bench/sc_find_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/sc_search.h"
#include "stock/windows/find_stock_item.h"
#include "stock/windows/sc_windows.h"

namespace {

using namespace acc;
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

// Every field of a shown page's rows, trimmed.
bench::Figures shown_rows(const forms::Grid& g) {
    bench::Figures f;
    for (const std::vector<Value>& row : g.rows()) {
        std::vector<std::string> fields;
        for (const Value& v : row) fields.push_back(text::trim(v.kind() == Value::Kind::Text ? v.text() : v.to_display()));
        if (!fields.empty() && !fields[0].empty()) f.row_of(fields);
    }
    return f;
}

// A stored amount (in hundredths) as a list shows it in a mask of `width` characters
// with `decimals` places: grouped in thousands, right-aligned.
std::string plain_amount(int64_t hundredths, int decimals, size_t width) {
    const bool negative = hundredths < 0;
    uint64_t a = static_cast<uint64_t>(negative ? -hundredths : hundredths);
    if (decimals == 0) a = (a + 50) / 100;
    char buf[40];
    char* p = buf + sizeof buf;  // filled from the right
    if (decimals > 0) {
        *--p = static_cast<char>('0' + a % 10);
        *--p = static_cast<char>('0' + a / 10 % 10);
        *--p = '.';
        a /= 100;
    }
    for (int n = 0; n == 0 || a > 0; ++n, a /= 10) {
        if (n > 0 && n % 3 == 0) *--p = ',';
        *--p = static_cast<char>('0' + a % 10);
    }
    if (negative) *--p = '-';
    const size_t len = static_cast<size_t>(buf + sizeof buf - p);
    std::string out(len < width ? width - len : 0, ' ');
    return out.append(p, len);
}

std::string rtrimmed(sqlite3_stmt* q, int col) {
    const unsigned char* t = sqlite3_column_text(q, col);
    return t ? text::rtrim(reinterpret_cast<const char*>(t)) : std::string();
}

void BM_FindStockItemKeystroke_Ours(benchmark::State& state) {
    Items& c = items();
    c.ui.on_modal("find_stock_item", [&](forms::Form& f) {
        auto& code = f.get<forms::TextBox>("txt_code");
        for (auto _ : state)
            for (const char* p : kPrefixes) c.app->type_as_user(code, Value(std::string(p)));
        bench::ours(state, "the stock item picker's page", shown_rows(f.get<ui::gridfind>("grd_items")));
        c.app->click(f.get<forms::Button>("cmd_cancel"));
    });
    c.app->call("find_stock_item");
    state.SetItemsProcessed(state.iterations() * kKeys);
}

void BM_FindStockItemKeystroke_Plain(benchmark::State& state) {
    Items& c = items();
    sqlite3_stmt* q = prepare(c.plain,
                              "SELECT f.sf_sku, f.sf_desc, f.sf_status, s.st_qty_stk - ifnull(s.st_qty_res, 0), "
                              "s.st_qty_pop, s.st_retail, s.st_retper, s.st_extra, s.st_scode FROM sc_sf f LEFT JOIN "
                              "sc_st s ON s.st_scode = f.sf_scode AND s._del=0 WHERE f.sf_sku >= ?1 AND f._del=0 AND "
                              "trim(f.sf_status)<>'A' ORDER BY f.sf_sku LIMIT ?2");
    std::vector<std::vector<std::string>> page;
    for (auto _ : state)
        for (const char* p : kPrefixes) {
            sqlite3_bind_text(q, 1, p, -1, SQLITE_STATIC);
            sqlite3_bind_int(q, 2, stock::find_stock_item::page_rows);
            page.clear();
            while (sqlite3_step(q) == SQLITE_ROW) {
                std::vector<std::string> row = {rtrimmed(q, 0), rtrimmed(q, 1), text::trim(rtrimmed(q, 2))};
                if (sqlite3_column_type(q, 8) == SQLITE_NULL) {
                    row.resize(8);  // an alias: no item data
                } else {
                    row.push_back(plain_amount(sqlite3_column_int64(q, 3), 0, 11));
                    row.push_back(plain_amount(sqlite3_column_int64(q, 4), 0, 11));
                    row.push_back(plain_amount(sqlite3_column_int64(q, 5), 2, 14));
                    row.push_back(plain_amount(sqlite3_column_int64(q, 6), 2, 14));
                    row.push_back(rtrimmed(q, 7));
                }
                page.push_back(std::move(row));
            }
            sqlite3_reset(q);
        }
    sqlite3_finalize(q);
    state.SetItemsProcessed(state.iterations() * kKeys);
    bench::Figures f;
    for (std::vector<std::string>& row : page) {
        for (std::string& field : row) field = text::trim(field);
        f.row_of(row);
    }
    bench::plain(state, "the stock item picker's page", f);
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
    bench::ours(state, "the stock search", bench::Figures{}.count(static_cast<long long>(found)));
}

void BM_StockSearchCodeAndDescription_Plain(benchmark::State& state) {
    Items& c = items();
    sqlite3_stmt* q = prepare(c.plain,
                          "SELECT sf_sku, sf_desc, sf_status, sf_scode FROM sc_sf WHERE _del=0 AND "
                          "(upper(sf_sku) LIKE '%' || ?1 || '%' OR upper(sf_desc) LIKE '%' || ?1 || '%')");
    long rows = 0, found = 0;
    for (auto _ : state) {
        found = 0;
        sqlite3_bind_text(q, 1, "KB73", -1, SQLITE_STATIC);
        while (sqlite3_step(q) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_text(q, 0));
            ++rows;
            ++found;
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    if (rows == 0) throw std::runtime_error("the plain side found nothing");
    bench::plain(state, "the stock search", bench::Figures{}.count(found));
}

ACC_BENCHMARK(BM_FindStockItemKeystroke_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FindStockItemKeystroke_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockSearchCodeAndDescription_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockSearchCodeAndDescription_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

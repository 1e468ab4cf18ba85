// The stock item window's "Movement" page of an item with 65,000 movements, every row
// built as the page's load builds it (newest first, date, quantity and movement text in a
// fixed-width row, the movement code beside it), against plain SQLite reading the same
// movements from a table of its own with the same index (item and date), newest first,
// and formatting the same texts:
//
// - Load: the list built once from the tables (sc_list_movements).
// - Reload: what the page does when the window gets the focus back: the list built again
//   and handed to the list box, keeping its place (the plain side puts its rows into a
//   vector of rows in the same way).
//
// Both sides' rows are checked equal before the ratio. The goals: within 1.5 times plain
// SQLite's time, and under 300 ms a load.
//
//   build/bench/sc_item_lists_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "stock/sc_item_lists.h"
#include "stock/windows/sc_stock_details_lists.h"

namespace {

using namespace acc;

constexpr int kMoves = 65'000;
const std::string kItem = "       7";

const char* const kTypes[] = {"", "Sold to customer", "Returned from customer", "Received from supplier",
                              "Sent back to supplier", "Adjustment", "Opening Balance", "Kit build", "Booked to job",
                              "Returned from job"};
Date date_of(int i) { return Date::from_ymd(2019, 1, 1).add_days(i / 25); }  // 25 a day
int type_of(int i) { return i % 9 + 1; }
long long cents_of(int i) { return (i % 2 ? 1 : -1) * (100LL * (i % 997) + 25); }
std::string mref_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i + 1);
    return c;
}
const char* job_of(int i) { return type_of(i) >= 8 ? "1234" : ""; }

struct Moves : bench::BenchCompany {
    bench::PlainDb p;
    Moves() : BenchCompany(bench::per_process("acc-sc-lists-bench")) {
        company.app_year = "2025";
        open_session();
        auto& db = app->environment().database(db::Folder::Data);
        for (const char* t : {"sc_mo", "sc_sf"}) db.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        ds = std::make_unique<db::DataSession>(app->environment());
        db::Cursor& mo = ds->open("sc_mo");
        p.open(dir + "/plain_moves.db");
        p.exec("CREATE TABLE mo (mref TEXT, scode TEXT, date INTEGER, type INTEGER, qty INTEGER, acode TEXT);"
               "CREATE INDEX mo2 ON mo(scode, date);");
        sqlite3_stmt* add = p.prep("INSERT INTO mo VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
        db::Transaction tx(mo.database());
        p.exec("BEGIN");
        for (int i = 0; i < kMoves; ++i) {
            mo.append({{"mo_mref", Value(mref_of(i))}, {"mo_scode", Value(kItem)}, {"mo_date", Value(date_of(i))},
                       {"mo_type", Value(Decimal(type_of(i)))}, {"mo_qty", Value(Decimal(cents_of(i)) / Decimal(100))},
                       {"mo_acode", Value(job_of(i))}});
            bench::PlainDb::text(add, 1, mref_of(i));
            bench::PlainDb::text(add, 2, kItem);
            sqlite3_bind_int(add, 3, date_of(i).serial());
            sqlite3_bind_int(add, 4, type_of(i));
            sqlite3_bind_int64(add, 5, cents_of(i));
            bench::PlainDb::text(add, 6, job_of(i));
            bench::PlainDb::step(add);
        }
        p.exec("COMMIT");
        tx.commit();
        sqlite3_finalize(add);
        ds.reset();
    }
    ~Moves() { sqlite3_close(p.db); }
};

Moves& moves() { return bench::books<Moves>(); }

// The quantity through "9,999,999.99", right-aligned in 12.
std::string quantity(long long cents) {
    const bool minus = cents < 0;
    unsigned long long v = static_cast<unsigned long long>(minus ? -cents : cents);
    char frac[4];
    std::snprintf(frac, sizeof frac, ".%02llu", v % 100);
    std::string whole = std::to_string(v / 100), grouped;
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    std::string t = (minus ? "-" : "") + grouped + frac;
    return std::string(t.size() < 12 ? 12 - t.size() : 0, ' ') + t;
}
std::string padded(std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
}

// Plain SQLite: the movements newest first (the last written first within a day), each
// row formatted as the page shows it.
struct PlainRows {
    std::vector<std::string> lines, refs;
};
PlainRows plain_rows(sqlite3_stmt* q) {
    PlainRows out;
    sqlite3_bind_text(q, 1, kItem.c_str(), -1, SQLITE_STATIC);
    while (sqlite3_step(q) == SQLITE_ROW) {
        const Date d = Date::from_serial(sqlite3_column_int(q, 1));
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", d.day(), d.month(), d.year() % 100);
        const int type = sqlite3_column_int(q, 2);
        std::string text = type >= 1 && type <= 9 ? kTypes[type] : "Unknown?";
        if (type >= 8) text += std::string(" ") + reinterpret_cast<const char*>(sqlite3_column_text(q, 4));
        out.lines.push_back(date + quantity(sqlite3_column_int64(q, 3)) + "  " + padded(text, 22));
        out.refs.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    }
    sqlite3_reset(q);
    return out;
}
sqlite3_stmt* plain_query(Moves& c) {
    return c.p.prep("SELECT mref, date, type, qty, acode FROM mo WHERE scode = ?1 ORDER BY date DESC, rowid DESC");
}

bench::Figures figures_of(const std::vector<std::string>& lines, const std::vector<std::string>& refs) {
    bench::Figures f;
    for (size_t i = 0; i < lines.size(); ++i) f.row_of({lines[i], refs[i]});
    return f;
}
bench::Figures figures_of(const stock::ItemList& l) {
    std::vector<std::string> lines, refs;
    for (const stock::ItemListRow& r : l.rows) lines.push_back(r.line), refs.push_back(r.ref);
    return figures_of(lines, refs);
}

void BM_MovementPageLoad_Ours(benchmark::State& state) {
    Moves& c = moves();
    db::DataSession data(c.app->environment());
    const frame::Book b = c.app->book(data, "bench");
    stock::ItemList l;
    for (auto _ : state) l = stock::sc_list_movements(b, kItem);
    state.counters["rows"] = static_cast<double>(l.rows.size());
    bench::ours(state, "the movement rows", figures_of(l));
}

void BM_MovementPageLoad_Plain(benchmark::State& state) {
    Moves& c = moves();
    sqlite3_stmt* q = plain_query(c);
    PlainRows r;
    for (auto _ : state) r = plain_rows(q);
    sqlite3_finalize(q);
    state.counters["rows"] = static_cast<double>(r.lines.size());
    bench::plain(state, "the movement rows", figures_of(r.lines, r.refs));
}

void BM_MovementPageReload_Ours(benchmark::State& state) {
    Moves& c = moves();
    db::DataSession data(c.app->environment());
    const frame::Book b = c.app->book(data, "bench");
    forms::ListBox list("lst_movements");
    forms::Label heading("lbl_heading"), cut("lbl_cut");
    stock::PageList page{&list, &heading, &cut, {}};
    page.show(stock::sc_list_movements(b, kItem));
    list.set_top_index(1000);
    list.set_list_index(1010);
    for (auto _ : state) page.show(stock::sc_list_movements(b, kItem));
    if (list.top_index() != 1000 || list.list_index() != 1010) throw std::runtime_error("the reload lost its place");
    bench::ours(state, "the reloaded rows", figures_of(list.rows(), page.refs));
}

void BM_MovementPageReload_Plain(benchmark::State& state) {
    Moves& c = moves();
    sqlite3_stmt* q = plain_query(c);
    std::vector<std::string> shown, refs;
    for (auto _ : state) {
        PlainRows r = plain_rows(q);
        shown = std::move(r.lines);
        refs = std::move(r.refs);
    }
    sqlite3_finalize(q);
    bench::plain(state, "the reloaded rows", figures_of(shown, refs));
}

ACC_BENCHMARK(BM_MovementPageLoad_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_MovementPageLoad_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_MovementPageReload_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_MovementPageReload_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

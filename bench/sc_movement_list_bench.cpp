// The stock movement list over 10^6 movements in four years (2021-2024; 200 items, 50
// customers and 50 suppliers), every row built as the window builds it (date, item, the
// account's visible code, type, quantity, value each and total in a fixed-width row, the
// movement's code beside it), against plain SQLite reading the same movements from a
// table of its own by an index on date and code, newest first, with the same account
// lookups (one indexed look-up per row), formatting the same texts:
//
// - FirstScreenMonth: the first screen (20 rows) of December 2024.
// - FirstScreenYearsAccount: the first screen of all four years for one customer.
// - PrintMonth: Print List's read of December 2024, every row in one pass.
//
// Each side keeps its rows in the timing and makes the check's figures from them after it;
// both sides' rows are checked equal before the ratio. The goals: within 1.5 times plain
// SQLite's time, and a first screen under 100 ms.
//
//   build/bench/sc_movement_list_bench --benchmark_repetitions=3
//   ACC_BENCH_MOVES=100000 build/bench/sc_movement_list_bench   (a smaller book)
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_pl_po.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "platform/db/database.h"
#include "stock/sc_movement_list.h"

namespace {

using namespace acc;

constexpr int kItems = 200, kAccounts = 50, kPage = 20;
const Date kFirst = Date::from_ymd(2021, 1, 1), kLast = Date::from_ymd(2024, 12, 31);
const Date kMonth = Date::from_ymd(2024, 12, 1);

const char* const kTypes[] = {"",           "Sold to custo", "Returned from", "Received from", "Sent back to ",
                              "Adjustment   ", "Opening Balan", "Kit build    ", "Booked out to", "Returned from"};

int moves_count() { return bench::size_asked("ACC_BENCH_MOVES", 1'000'000); }
std::string code8(int n) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", n);
    return c;
}
// Movement i: its day spread evenly over the four years, in code order within a day.
Date date_of(int i, int n) { return kFirst.add_days(static_cast<int>(static_cast<long long>(i) * (kLast.serial() - kFirst.serial() + 1) / n)); }
int type_of(int i) { return i % 9 + 1; }
bool sale_type(int t) { return t == 1 || t == 2 || t == 8 || t == 9; }
int item_of(int i) { return i * 7 % kItems + 1; }
// The other party: customers 1-50 for types 1 and 2, suppliers 101-150 for 3 and 4.
std::string acode_of(int i) {
    const int t = type_of(i);
    if (t <= 2) return code8(i / 9 % kAccounts + 1);
    if (t <= 4) return code8(100 + i / 9 % kAccounts + 1);
    return t == 5 ? "DAMAGE  " : "";
}
long long cents_of(int i) {
    const long long q = 100LL * (i % 37 + 1) + (i % 4) * 25;
    return type_of(i) == 1 || type_of(i) == 4 || type_of(i) == 8 ? -q : q;
}
// 1/10,000; a selling price has two places (mo_price), a cost four.
long long price_of(int i) { return 10'000LL * (i % 311 + 1) + (sale_type(type_of(i)) ? 1200 : 1234); }
long long per_of(int i) { return i % 5 == 0 ? 10 : 1; }
std::string sku_of(int item) { return "PART-" + std::to_string(item); }
std::string desc_of(int item) { return "Stock item number " + std::to_string(item) + " in the benchmark books"; }
std::string accno_of(int acode) { return (acode > 100 ? "SUP" : "CUS") + std::to_string(acode % 100); }

struct Moves : bench::BenchCompany {
    bench::PlainDb p;
    int n = moves_count();
    Moves() : BenchCompany(bench::per_process("acc-sc-movement-list-bench")) {
        company.app_year = "2024";
        open_session();
        create_tables({"sc_mo", "sl_ac", "pl_ac", "sc_mc", "ac_cd"});
        p.open(dir + "/plain_moves.db");
        // Every field a movement holds, as ours holds them (those the list does not read blank).
        p.exec("CREATE TABLE mo (mref TEXT, scode TEXT, acode TEXT, date INTEGER, type INTEGER, source INTEGER, sku TEXT,"
               " descr TEXT, qty INTEGER, price INTEGER, per INTEGER, cstprc INTEGER, cstper INTEGER,"
               " href TEXT DEFAULT '', name TEXT DEFAULT '', qtyfifo INTEGER DEFAULT 0, qtylifo INTEGER DEFAULT 0,"
               " cost INTEGER DEFAULT 0, cmeth TEXT DEFAULT '', tcode TEXT DEFAULT '', auth_by TEXT DEFAULT '',"
               " auth_on INTEGER DEFAULT 0, eddate INTEGER DEFAULT 0, edtime TEXT DEFAULT '', edwho TEXT DEFAULT '',"
               " edcode TEXT DEFAULT '', rlock TEXT DEFAULT '');"
               "CREATE TABLE ac (acode TEXT PRIMARY KEY, accno TEXT) WITHOUT ROWID;");
        db::Cursor& mo = ds->open("sc_mo");
        db::Cursor& customers = ds->open("sl_ac");
        db::Cursor& suppliers = ds->open("pl_ac");
        {
            db::Transaction tx(mo.database());
            p.exec("BEGIN");
            sqlite3_stmt* ac = p.prep("INSERT INTO ac VALUES (?1, ?2)");
            for (int a = 1; a <= kAccounts; ++a)
                for (int base : {0, 100}) {
                    const std::string code = code8(base + a), accno = accno_of(base + a);
                    (base ? suppliers : customers).append({{"ac_acode", Value(code)}, {"ac_accno", Value(accno)}});
                    bench::PlainDb::text(ac, 1, code);
                    bench::PlainDb::text(ac, 2, accno);
                    bench::PlainDb::step(ac);
                }
            sqlite3_finalize(ac);
            sqlite3_stmt* add = p.prep("INSERT INTO mo (mref, scode, acode, date, type, source, sku, descr, qty, price, per, cstprc, cstper)"
                                       " VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
            for (int i = 0; i < n; ++i) {
                const int item = item_of(i), type = type_of(i);
                const Decimal qty = Decimal::from_scaled(cents_of(i), 2), price = Decimal::from_scaled(price_of(i), 4);
                const bool sale = sale_type(type);
                mo.append({{"mo_mref", Value(code8(i + 1))}, {"mo_scode", Value(code8(item))},
                           {"mo_acode", Value(acode_of(i))}, {"mo_date", Value(date_of(i, n))},
                           {"mo_type", Value(Decimal(type))}, {"mo_sku", Value(sku_of(item))},
                           {"mo_desc", Value(desc_of(item))}, {"mo_qty", Value(qty)},
                           {"mo_price", Value(sale ? price : Decimal(0))}, {"mo_per", Value(Decimal(per_of(i)))},
                           {"mo_cstprc", Value(sale ? Decimal(0) : price)}, {"mo_cstper", Value(Decimal(per_of(i)))}});
                bench::PlainDb::text(add, 1, code8(i + 1));
                bench::PlainDb::text(add, 2, code8(item));
                bench::PlainDb::text(add, 3, acode_of(i));
                sqlite3_bind_int(add, 4, date_of(i, n).serial());
                sqlite3_bind_int(add, 5, type);
                bench::PlainDb::text(add, 6, sku_of(item));
                bench::PlainDb::text(add, 7, desc_of(item));
                sqlite3_bind_int64(add, 8, cents_of(i));
                sqlite3_bind_int64(add, 9, sale ? price_of(i) : 0);
                sqlite3_bind_int64(add, 10, per_of(i));
                sqlite3_bind_int64(add, 11, sale ? 0 : price_of(i));
                sqlite3_bind_int64(add, 12, per_of(i));
                bench::PlainDb::step(add);
            }
            sqlite3_finalize(add);
            // The plain side's indexes, the same as ours, built after the load (its best form).
            p.exec("CREATE INDEX mo_mref ON mo(mref); CREATE INDEX mo_item ON mo(scode, date);"
                   " CREATE INDEX mo_account ON mo(acode, date); CREATE INDEX mo_document ON mo(href, mref);"
                   " CREATE INDEX mo_date ON mo(date, mref); COMMIT; ANALYZE;");
            tx.commit();
        }
        ds.reset();
    }
};

Moves& moves() { return bench::books<Moves>(); }

// A number of `decimals` places from its scaled integer, with thousands separators,
// right-aligned in `width`.
std::string picture(long long scaled, int decimals, size_t width) {
    const bool minus = scaled < 0;
    unsigned long long v = static_cast<unsigned long long>(minus ? -scaled : scaled);
    unsigned long long unit = 1;
    for (int k = 0; k < decimals; ++k) unit *= 10;
    char frac[24];
    std::snprintf(frac, sizeof frac, ".%0*llu", decimals, v % unit);
    const std::string whole = std::to_string(v / unit);
    std::string t = minus ? "-" : "";
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) t += ',';
        t += whole[i];
    }
    t += frac;
    return std::string(t.size() < width ? width - t.size() : 0, ' ') + t;
}
std::string fixed(std::string t, size_t n) {
    t.resize(n, ' ');
    return t;
}

// The plain side: the range newest first by the date index, each row formatted as the
// window shows it, the account found by its own look-up.
struct Plain {
    sqlite3_stmt* range = nullptr;
    sqlite3_stmt* account = nullptr;
    explicit Plain(Moves& c, bool by_account) {
        range = c.p.prep(by_account ? "SELECT mref, scode, acode, date, type, sku, descr, qty, price, per, cstprc, cstper FROM mo "
                                      "INDEXED BY mo_date WHERE date BETWEEN ?1 AND ?2 AND acode = ?3 "
                                      "ORDER BY date DESC, mref DESC"
                                    : "SELECT mref, scode, acode, date, type, sku, descr, qty, price, per, cstprc, cstper FROM mo "
                                      "INDEXED BY mo_date WHERE date BETWEEN ?1 AND ?2 ORDER BY date DESC, mref DESC");
        account = c.p.prep("SELECT accno FROM ac WHERE acode = ?1");
    }
    ~Plain() {
        sqlite3_finalize(range);
        sqlite3_finalize(account);
    }
    // Up to `limit` rows (0: all) of from..to into `out`, each as its visible row and its
    // code (the check's figures are made from them after the timing, as ours are).
    void rows(Date from, Date to, const std::string& acode, size_t limit, std::vector<std::pair<std::string, std::string>>& out) {
        out.clear();
        sqlite3_bind_int(range, 1, from.serial());
        sqlite3_bind_int(range, 2, to.serial());
        if (!acode.empty()) bench::PlainDb::text(range, 3, acode);
        size_t n = 0;
        int last_day = 0;
        std::string day;
        while ((limit == 0 || n < limit) && sqlite3_step(range) == SQLITE_ROW) {
            const auto col = [&](int k) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(range, k))); };
            const int serial = sqlite3_column_int(range, 3);
            if (serial != last_day || day.empty()) {
                const Date d = Date::from_serial(serial);
                char c[16];
                std::snprintf(c, sizeof c, "%02d/%02d/%02d", d.day(), d.month(), d.year() % 100);
                day = c, last_day = serial;
            }
            const int type = sqlite3_column_int(range, 4);
            const std::string code = col(2);
            std::string accno(8, ' ');
            if (type >= 1 && type <= 4 && code.find_first_not_of(' ') != std::string::npos) {
                bench::PlainDb::text(account, 1, code);
                accno = sqlite3_step(account) == SQLITE_ROW
                            ? fixed(reinterpret_cast<const char*>(sqlite3_column_text(account, 0)), 8)
                            : "?       ";
                sqlite3_reset(account);
            }
            const bool sale = sale_type(type);
            const long long qty = sqlite3_column_int64(range, 7);
            const long long each = sqlite3_column_int64(range, sale ? 8 : 10);
            long long per = sqlite3_column_int64(range, sale ? 9 : 11);
            if (per == 0) per = 1;
            const long long x = each * (qty < 0 ? -qty : qty), div = per * 10'000;
            const long long total = (x + div / 2) / div;
            std::string row = day + " " + fixed(col(5), 20) + fixed(col(6), 35) + accno + kTypes[type] +
                              picture(qty, 2, 10) + picture(each, 4, 20) + picture(total, 2, 18) + "  " +
                              (sale ? "Sale" : "Cost");
            row.resize(acc::stock::movement_list::row_width, ' ');
            out.emplace_back(std::move(row), col(0));
            ++n;
        }
        sqlite3_reset(range);
    }
};

// A data session with the list window's tables open, as the window holds them.
void open_window_tables(db::DataSession& data) {
    for (const char* t : {"sc_mo", "sc_mc", "sl_ac", "pl_ac", "ac_cd"}) data.open(t);
}

bench::Figures figures_of(const std::vector<std::string>& rows) {
    bench::Figures f;
    for (const std::string& r : rows)
        f.row(r.substr(0, stock::movement_list::row_width), stock::movement_row_key(r).mref);
    return f;
}
bench::Figures figures_of(const std::vector<std::pair<std::string, std::string>>& rows) {
    bench::Figures f;
    for (const auto& [row, mref] : rows) f.row(row, mref);
    return f;
}

stock::MovementFilter month() { return {.from = kMonth, .to = kLast}; }
stock::MovementFilter years_of_one_customer() { return {.from = kFirst, .to = kLast, .acode = code8(7)}; }

void first_screen_ours(benchmark::State& state, const stock::MovementFilter& f, const char* what) {
    Moves& c = moves();
    db::DataSession data(c.app->environment());
    open_window_tables(data);
    const frame::Book b = c.app->book(data, "bench");
    stock::MovementPages pages(kPage);
    std::vector<std::string> rows;
    for (auto _ : state) {
        pages.reset(f);
        rows = pages.read(b, 0);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    bench::ours(state, what, figures_of(rows));
}

void first_screen_plain(benchmark::State& state, const stock::MovementFilter& f, const char* what) {
    Plain p(moves(), !f.acode.empty());
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto _ : state) p.rows(f.from, f.to, f.acode, kPage, rows);
    state.counters["rows"] = static_cast<double>(rows.size());
    bench::plain(state, what, figures_of(rows));
}

void BM_FirstScreenMonth_Ours(benchmark::State& state) { first_screen_ours(state, month(), "the month's first screen"); }
void BM_FirstScreenMonth_Plain(benchmark::State& state) { first_screen_plain(state, month(), "the month's first screen"); }
void BM_FirstScreenYearsAccount_Ours(benchmark::State& state) {
    first_screen_ours(state, years_of_one_customer(), "one customer's first screen over four years");
}
void BM_FirstScreenYearsAccount_Plain(benchmark::State& state) {
    first_screen_plain(state, years_of_one_customer(), "one customer's first screen over four years");
}

void BM_PrintMonth_Ours(benchmark::State& state) {
    Moves& c = moves();
    db::DataSession data(c.app->environment());
    open_window_tables(data);
    const frame::Book b = c.app->book(data, "bench");
    std::vector<std::string> lines;
    for (auto _ : state) {
        lines.clear();
        stock::sc_movement_walk(b, month(), [&](const stock::MovementLine& l) {
            lines.push_back(stock::movement_list_row(b, l));
            return true;
        });
    }
    state.counters["rows"] = static_cast<double>(lines.size());
    bench::ours(state, "the month's rows for printing", figures_of(lines));
}

void BM_PrintMonth_Plain(benchmark::State& state) {
    Plain p(moves(), false);
    std::vector<std::pair<std::string, std::string>> lines;
    for (auto _ : state) p.rows(kMonth, kLast, "", 0, lines);
    state.counters["rows"] = static_cast<double>(lines.size());
    bench::plain(state, "the month's rows for printing", figures_of(lines));
}

ACC_BENCHMARK(BM_FirstScreenMonth_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FirstScreenMonth_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FirstScreenYearsAccount_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FirstScreenYearsAccount_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PrintMonth_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PrintMonth_Plain)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

// Quotes and reservations over 10^5 records (half of each, 100 made a day over 1,000 days,
// on 500 items and 200 customers), against plain SQLite doing the same work on tables of
// its own with an index on date and time made:
//
// - QuoteList / ReservedList: each list's first screen for one month (the newest 20 rows of
//   the type, each with its item's stock code and description and its customer's account
//   code), as the list window reads it (sc_quote_list_page through stock::QuoteListPages,
//   the window's tables open).
//   Plain SQLite reads the same rows by its index and the same two look-ups.
// - Release: the reserved list's release of expired reservations when nothing is due (the
//   search for what is due that a load makes before its rows, through the order of the
//   live reservations by held-until time); plain SQLite searches the same by a partial
//   index over the live reservations.
// - SaveCancel: 10^4 reservations saved and cancelled, one per transaction, each under its
//   item's lock, the item's reserved quantity following; plain SQLite checks the item,
//   writes the same rows and updates in one transaction each, with indexes of its own
//   over what sc_rq's orders hold.
//
// Both sides' rows are checked equal before the ratio. The goals: within 1.5 times plain
// SQLite, and the first screen under 100 ms.
//
//   build/bench/sc_quotes_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/sc_quotes.h"

namespace {

using namespace acc;

constexpr int kRecords = 100'000;
constexpr int kPerDay = 100;
constexpr int kItems = 500;
constexpr int kCustomers = 200;
const int kSaves = bench::size_asked("ACC_BENCH_SAVES", 10'000);  // ACC_BENCH_SAVES=n: a small run
const Date kFirst = Date::from_ymd(2022, 6, 1);
const Date kLast = kFirst.add_days(kRecords / kPerDay - 1);
const DateTime kNow(kLast, 18 * 3600);

std::string code8(int n) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", n);
    return c;
}
std::string sku_of(int item) { return "SKU" + std::to_string(item); }
std::string accno_of(int cust) { return "AC" + std::to_string(cust); }
std::string hhmm(int minutes) {
    char c[8];
    std::snprintf(c, sizeof c, "%02d:%02d", minutes / 60 % 24, minutes % 60);
    return c;
}

struct Quotes : bench::BenchCompany {
    bench::PlainDb p;
    std::function<DateTime()> clock = [] { return kNow; };
    Quotes() : BenchCompany(bench::per_process("acc-sc-quotes-bench")) {
        company.app_year = "2025";
        open_session();
        app->program.clock = clock;
        create_tables({"sc_sf", "sc_st", "sc_rq", "sl_ac", "ac_st"});
        p.open(dir + "/plain_quotes.db");
        p.exec("CREATE TABLE rq (rdate TEXT, rtime TEXT, type INTEGER, scode TEXT, acode TEXT, cwho TEXT, udate TEXT,"
               " utime TEXT, price TEXT, qty TEXT, rlsd INTEGER, ref TEXT, rwho TEXT, ocode TEXT, icode TEXT,"
               " prcper TEXT, cdate TEXT, ctime TEXT);"
               "CREATE INDEX rq1 ON rq(scode, rdate, rtime);"
               "CREATE INDEX rq2 ON rq(acode, rdate, rtime);"
               "CREATE INDEX rq3 ON rq(rdate, rtime);"
               "CREATE INDEX rq4 ON rq(ocode, icode);"
               "CREATE INDEX rq_live ON rq(udate, utime) WHERE type = 2 AND cwho = '' AND rlsd = 0;"
               "CREATE TABLE sf (scode TEXT PRIMARY KEY, sku TEXT, descr TEXT, status TEXT);"
               "CREATE TABLE st (scode TEXT PRIMARY KEY, qty_res TEXT);"
               "CREATE TABLE ac (acode TEXT PRIMARY KEY, accno TEXT);");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& rq = ds->open("sc_rq");
        db::Transaction tx(rq.database());
        p.exec("BEGIN");
        sqlite3_stmt* add_sf = p.prep("INSERT INTO sf VALUES (?1, ?2, ?3, '')");
        sqlite3_stmt* add_st = p.prep("INSERT INTO st VALUES (?1, '0')");
        for (int i = 1; i <= kItems; ++i) {
            sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value(sku_of(i))}, {"sf_desc", Value("Item " + sku_of(i))}});
            st.append({{"st_scode", Value(code8(i))}});
            bench::PlainDb::text(add_sf, 1, code8(i));
            bench::PlainDb::text(add_sf, 2, sku_of(i));
            bench::PlainDb::text(add_sf, 3, "Item " + sku_of(i));
            bench::PlainDb::step(add_sf);
            bench::PlainDb::text(add_st, 1, code8(i));
            bench::PlainDb::step(add_st);
        }
        sqlite3_stmt* add_ac = p.prep("INSERT INTO ac VALUES (?1, ?2)");
        for (int i = 1; i <= kCustomers; ++i) {
            ac.append({{"ac_acode", Value(code8(i))}, {"ac_accno", Value(accno_of(i))}, {"ac_name", Value("Customer")}});
            bench::PlainDb::text(add_ac, 1, code8(i));
            bench::PlainDb::text(add_ac, 2, accno_of(i));
            bench::PlainDb::step(add_ac);
        }
        // Quotes and reservations alternate; every reservation is held until after the last
        // day (so nothing is due for release) and cancelled ones hold nothing.
        sqlite3_stmt* add_rq = p.prep(
            "INSERT INTO rq (rdate, rtime, type, scode, acode, cwho, udate, utime, price, qty, rlsd)"
            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, 0)");
        for (int i = 0; i < kRecords; ++i) {
            const Date made = kFirst.add_days(i / kPerDay);
            const std::string time = hhmm(8 * 60 + i % kPerDay * 5);
            const int type = i % 2 + 1;
            const std::string scode = code8(i % kItems + 1), acode = i % 7 ? code8(i % kCustomers + 1) : "";
            const std::string cwho = i % 11 == 0 ? "SUP" : "";
            const Date until = type == 2 ? kLast.add_days(30) : made.add_days(14);
            rq.append({{"rq_type", Value(Decimal(type))}, {"rq_scode", Value(scode)}, {"rq_acode", Value(acode)},
                       {"rq_rdate", Value(made)}, {"rq_rtime", Value(time)}, {"rq_cwho", Value(cwho)},
                       {"rq_udate", Value(until)}, {"rq_utime", Value("12:00")},
                       {"rq_price", Value(Decimal(i % 1000))}, {"rq_qty_res", Value(Decimal(type == 2 ? 1 : 0))}});
            bench::PlainDb::text(add_rq, 1, made.dtos());
            bench::PlainDb::text(add_rq, 2, time);
            sqlite3_bind_int(add_rq, 3, type);
            bench::PlainDb::text(add_rq, 4, scode);
            bench::PlainDb::text(add_rq, 5, acode);
            bench::PlainDb::text(add_rq, 6, cwho);
            bench::PlainDb::text(add_rq, 7, until.dtos());
            bench::PlainDb::text(add_rq, 8, "12:00");
            bench::PlainDb::text(add_rq, 9, std::to_string(i % 1000));
            bench::PlainDb::text(add_rq, 10, type == 2 ? "1" : "0");
            bench::PlainDb::step(add_rq);
        }
        // The items' reserved quantities as the live reservations make them.
        std::vector<int> held(kItems + 1, 0);
        for (int i = 1; i < kRecords; i += 2)
            if (i % 11 != 0) ++held[i % kItems + 1];
        st.set_order(data::sc_st::by_code);
        sqlite3_stmt* set_st = p.prep("UPDATE st SET qty_res = ?2 WHERE scode = ?1");
        for (int i = 1; i <= kItems; ++i) {
            if (!st.seek_exact(code8(i))) throw std::runtime_error("no item");
            st.replace("st_qty_res", Value(Decimal(held[i])));
            bench::PlainDb::text(set_st, 1, code8(i));
            bench::PlainDb::text(set_st, 2, std::to_string(held[i]));
            bench::PlainDb::step(set_st);
        }
        for (sqlite3_stmt* s : {add_sf, add_st, add_ac, add_rq, set_st}) sqlite3_finalize(s);
        p.exec("COMMIT");
        tx.commit();
        ds.reset();
    }
    ~Quotes() { sqlite3_close(p.db); }
    frame::Book book(db::DataSession& data) {
        frame::Book b = app->book(data, "bench");
        b.clock = &clock;
        return b;
    }
};

Quotes& quotes() { return bench::books<Quotes>(); }

// The first screen's fields that both sides give: record, date made, stock code,
// description, account, status and the price or quantity (its thousands separators left
// out), and whether a next page follows.
bench::Figures figures_of_lines(const std::vector<std::string>& lines, bool reserved) {
    bench::Figures f;
    const size_t w = static_cast<size_t>(stock::sc_quote_list_width(reserved));
    for (const std::string& l : lines) {
        const size_t desc = reserved ? 35 : 27, acc = reserved ? 64 : 57, status = reserved ? 72 : 65;
        std::string figure = text::trim(l.substr(status + (reserved ? 13 : 11), w - status - (reserved ? 13 : 11)));
        figure.erase(std::remove(figure.begin(), figure.end(), ','), figure.end());
        f.row(text::trim(l.substr(w + 8, 8)), l.substr(0, 8), text::trim(l.substr(9, 20)), text::trim(l.substr(29, desc)),
              text::trim(l.substr(acc, 8)), text::trim(l.substr(status, reserved ? 13 : 11)), figure);
    }
    return f;
}

void list_ours(benchmark::State& state, bool reserved) {
    Quotes& c = quotes();
    db::DataSession data(c.app->environment());
    // The list window's tables, open while it is (what its pages borrow).
    for (const char* t : {"sc_sf", "sc_rq", "sl_ac", "sc_st"}) data.open(t);
    const frame::Book b = c.book(data);
    stock::QuoteListPages pages(20);
    std::vector<std::string> lines;
    for (auto _ : state) {
        pages.reset(kLast.add_days(-30), kLast);
        lines = stock::sc_quote_list_page(b, pages, 0, reserved);
    }
    state.counters["rows"] = static_cast<double>(lines.size());
    bench::ours(state, reserved ? "the reserved list's first screen" : "the quotes list's first screen",
                figures_of_lines(lines, reserved).add("next page", pages.has_next() ? "yes" : "no"));
}

// The type is written into the statement, as a list of one type would have it: a bound
// one that a partial index's condition names (rq_live) makes SQLite prepare the statement
// again at every binding. The 21st row says whether a next page follows, as the window
// shows; the rows are kept as they are read and counted for the check after the run.
void list_plain(benchmark::State& state, bool reserved) {
    Quotes& c = quotes();
    const std::string sql =
        std::string("SELECT rq.rowid, rq.rdate, sf.sku, ac.accno, rq.cwho, rq.udate, rq.utime, sf.status, sf.descr,"
                    " rq.price, rq.qty FROM rq LEFT JOIN sf ON sf.scode = rq.scode LEFT JOIN ac ON ac.acode = rq.acode"
                    " WHERE rq.rdate BETWEEN ?1 AND ?2 AND rq.type = ") +
        (reserved ? "2" : "1") + " ORDER BY rq.rdate DESC, rq.rtime DESC, rq.rowid DESC LIMIT 21";
    sqlite3_stmt* q = c.p.prep(sql.c_str());
    using Row = std::array<std::string, 7>;
    std::vector<Row> rows;
    bool more = false;
    const std::string today = kNow.date().dtos(), now = stock::sc_rq_time(kNow);
    const size_t desc_width = reserved ? 35 : 27;
    auto date8 = [](const std::string& dtos) {
        char t[16];
        std::snprintf(t, sizeof t, "%.2s/%.2s/%.2s", dtos.c_str() + 6, dtos.c_str() + 4, dtos.c_str() + 2);
        return std::string(t);
    };
    for (auto _ : state) {
        rows.clear();
        more = false;
        bench::PlainDb::text(q, 1, kLast.add_days(-30).dtos());
        bench::PlainDb::text(q, 2, kLast.dtos());
        while (sqlite3_step(q) == SQLITE_ROW) {
            if (rows.size() == 20) {
                more = true;
                break;
            }
            auto col = [&](int i) {
                const unsigned char* t = sqlite3_column_text(q, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            const std::string cwho = col(4), udate = col(5), utime = col(6);
            std::string status;
            const bool active = udate > today || (udate == today && utime >= now);
            if (!cwho.empty()) status = "Cancelled";
            else if (!active) status = std::string(reserved ? "Exp " : "Ex ") + date8(udate);
            std::string accno = col(3);
            if (accno.empty()) accno = "?";
            std::string desc = col(8);
            if (col(7) == "A") desc = desc.substr(0, desc_width - 11) + " [ARCHIVED]";
            char figure[32];
            std::snprintf(figure, sizeof figure, "%.2f", std::atof(col(reserved ? 10 : 9).c_str()));
            rows.push_back({std::to_string(sqlite3_column_int64(q, 0)), date8(col(1)), col(2),
                            desc.substr(0, desc_width), std::move(accno), std::move(status), figure});
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::Figures f;
    for (const Row& r : rows) f.row(r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
    f.add("next page", more ? "yes" : "no");
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::plain(state, reserved ? "the reserved list's first screen" : "the quotes list's first screen", f);
}

void BM_QuoteList_Ours(benchmark::State& state) { list_ours(state, false); }
void BM_QuoteList_Plain(benchmark::State& state) { list_plain(state, false); }
void BM_ReservedList_Ours(benchmark::State& state) { list_ours(state, true); }
void BM_ReservedList_Plain(benchmark::State& state) { list_plain(state, true); }

void BM_Release_Ours(benchmark::State& state) {
    Quotes& c = quotes();
    db::DataSession data(c.app->environment());
    for (const char* t : {"sc_sf", "sc_rq", "sl_ac", "sc_st"}) data.open(t);
    const frame::Book b = c.book(data);
    int released = 0;
    for (auto _ : state) released += stock::sc_release_expired_reservations(b).value();
    bench::Figures f;
    f.add("released", released);
    bench::ours(state, "the reservations released", f);
}

// The same search for what is due through a partial index over the live reservations.
void BM_Release_Plain(benchmark::State& state) {
    Quotes& c = quotes();
    sqlite3_stmt* due = c.p.prep(
        "SELECT rowid, scode, udate, utime FROM rq WHERE type = 2 AND cwho = '' AND rlsd = 0"
        " AND udate > ' ' AND (udate < ?1 OR (udate = ?1 AND utime < ?2)) ORDER BY udate, utime");
    const std::string today = kNow.date().dtos(), now = stock::sc_rq_time(kNow);
    long long released = 0;
    for (auto _ : state) {
        c.p.exec("BEGIN");
        bench::PlainDb::text(due, 1, today);
        bench::PlainDb::text(due, 2, now);
        while (sqlite3_step(due) == SQLITE_ROW) ++released;
        sqlite3_reset(due);
        c.p.exec("COMMIT");
    }
    sqlite3_finalize(due);
    bench::Figures f;
    f.add("released", released);
    bench::plain(state, "the reservations released", f);
}

void BM_SaveCancel_Ours(benchmark::State& state) {
    Quotes& c = quotes();
    db::DataSession data(c.app->environment());
    const frame::Book b = c.book(data);
    data.open("sc_rq");
    data.open("sc_st");
    data.open("sc_sf");
    const int64_t before = data.get("sc_rq").count();
    for (auto _ : state) {
        for (int i = 0; i < kSaves; ++i) {
            stock::QuoteEntry e;
            e.scode = code8(i % kItems + 1);
            e.acode = code8(i % kCustomers + 1);
            e.ref = "Bench";
            e.rwho = "BENCH";
            e.qty = Decimal(2);
            e.udate = kLast.add_days(5);
            e.utime = "12:00";
            const int64_t r = stock::sc_save_reservation(b, e).value();
            stock::sc_cancel_quote(b, r).value();
        }
    }
    db::Cursor& st = data.get("sc_st");
    Decimal held;
    int64_t items = 0;
    st.scan_storage({"st_qty_res"}, [&](int64_t, const std::vector<Value>& v) {
        held += v[0].number();
        ++items;
        return true;
    });
    bench::Figures f;
    // The records this run made (a repetition runs on the tables the one before it left).
    f.row(data.get("sc_rq").count() - before, items, held.to_string(2));
    bench::ours(state, "the reserved quantities after the saves and cancellations", f);
}

long long record_count(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM rq", -1, &s, nullptr);
    sqlite3_step(s);
    const long long n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return n;
}

void BM_SaveCancel_Plain(benchmark::State& state) {
    Quotes& c = quotes();
    sqlite3_stmt* add = c.p.prep(
        "INSERT INTO rq (rdate, rtime, type, scode, acode, cwho, udate, utime, price, qty, rlsd, ref, rwho, ocode,"
        " icode, prcper, cdate, ctime) VALUES (?1, ?2, 2, ?3, ?4, '', ?5, '12:00', '0', '2', 0, 'Bench', 'BENCH',"
        " '', '', '1', '', '')");
    sqlite3_stmt* up = c.p.prep("UPDATE st SET qty_res = CAST(ROUND(CAST(qty_res AS REAL) + ?2, 2) AS TEXT) WHERE scode = ?1");
    sqlite3_stmt* cancel = c.p.prep("UPDATE rq SET cdate = ?2, ctime = ?3, cwho = 'BENCH' WHERE rowid = ?1");
    sqlite3_stmt* read = c.p.prep("SELECT qty, scode, cwho, rlsd FROM rq WHERE rowid = ?1");
    sqlite3_stmt* item = c.p.prep("SELECT 1 FROM sf WHERE scode = ?1");
    const std::string now = stock::sc_rq_time(kNow);
    const long long before = record_count(c.p.db);
    for (auto _ : state) {
        for (int i = 0; i < kSaves; ++i) {
            const std::string scode = code8(i % kItems + 1);
            c.p.exec("BEGIN IMMEDIATE");
            bench::PlainDb::text(item, 1, scode);
            if (sqlite3_step(item) != SQLITE_ROW) throw std::runtime_error("no item");
            sqlite3_reset(item);
            bench::PlainDb::text(add, 1, kNow.date().dtos());
            bench::PlainDb::text(add, 2, now);
            bench::PlainDb::text(add, 3, scode);
            bench::PlainDb::text(add, 4, code8(i % kCustomers + 1));
            bench::PlainDb::text(add, 5, kLast.add_days(5).dtos());
            bench::PlainDb::step(add);
            const int64_t r = sqlite3_last_insert_rowid(c.p.db);
            bench::PlainDb::text(up, 1, scode);
            sqlite3_bind_double(up, 2, 2.0);
            bench::PlainDb::step(up);
            c.p.exec("COMMIT");
            c.p.exec("BEGIN IMMEDIATE");
            sqlite3_bind_int64(read, 1, r);
            sqlite3_step(read);
            sqlite3_reset(read);
            sqlite3_bind_int64(cancel, 1, r);
            bench::PlainDb::text(cancel, 2, kNow.date().dtos());
            bench::PlainDb::text(cancel, 3, now);
            bench::PlainDb::step(cancel);
            bench::PlainDb::text(up, 1, scode);
            sqlite3_bind_double(up, 2, -2.0);
            bench::PlainDb::step(up);
            c.p.exec("COMMIT");
        }
    }
    for (sqlite3_stmt* s : {add, up, cancel, read, item}) sqlite3_finalize(s);
    sqlite3_stmt* total = c.p.prep("SELECT COUNT(*), printf('%.2f', SUM(CAST(qty_res AS REAL))) FROM st");
    sqlite3_step(total);
    bench::Figures f;
    f.row(record_count(c.p.db) - before, sqlite3_column_int64(total, 0),
          reinterpret_cast<const char*>(sqlite3_column_text(total, 1)));
    sqlite3_finalize(total);
    bench::plain(state, "the reserved quantities after the saves and cancellations", f);
}

ACC_BENCHMARK(BM_QuoteList_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_QuoteList_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ReservedList_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ReservedList_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Release_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Release_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_SaveCancel_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_SaveCancel_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

// The turnover rebuild of a ledger over 10^4 accounts and 10^6 transactions, side by side
// with plain SQLite rebuilding the same six years of turnover rows with one GROUP BY from
// tables of its own holding the same transactions: the body of sl_ytd_bench and
// pl_ytd_bench, each of which defines ytd_ledger() and ends with ACC_BENCH_MAIN().
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"

// The ledger a program measures: its tables, its rebuild and its scratch folder's name.
struct YtdLedger {
    // The names go to create_tables and open, and turnover is also spliced into the SELECT that
    // reads the rows back, so each must be a plain table name.
    const char *accounts, *headers, *turnover;
    std::function<acc::frame::Result<int64_t>(const acc::frame::Book&)> rebuild;
    const char* folder;
};
// The reference is used again on each timed pass, so the definition must return an object that
// outlives the benchmarks.
const YtdLedger& ytd_ledger();

namespace {

using namespace acc;

// Read once, at static initialisation. An unset, non-numeric, zero or negative setting falls back
// to one million, which also keeps the divisor in date_of above zero.
const int64_t kTransactions = [] {
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}();
constexpr int kCustomers = 10'000;

// Transaction i: its customer, a date spread over 2019 to 2025, a kind and status.
std::string acode_of(int64_t i) { return text::pad_left(std::to_string(1 + i % kCustomers), 8); }
// The product is taken in 64 bits before the division, so dates rise evenly with i. The offset
// runs from 0 to 2554 days: at the default size i = 500000 gives day 1277, which is 1 July 2022,
// and the last date is 29 December 2025.
Date date_of(int64_t i) { return Date::from_ymd(2019, 1, 1).add_days(static_cast<int>(i * 2555 / kTransactions)); }
// Because 10 divides kCustomers, a customer has one type throughout. Customer 9, for example, gets
// type 4 alone, which the plain query leaves out, so its turnover is zero.
int type_of(int64_t i) { return i % 10 == 9 ? 3 : i % 10 == 8 ? 4 : 1; }
// The test for 7 comes first: 21 gives "D" although 3 divides it as well. The results are string
// literals, which the SQLITE_STATIC binding below relies on.
const char* hist_of(int64_t i) { return i % 7 == 0 ? "D" : i % 3 == 0 ? "H" : "C"; }
// Amounts run from 1000 to 9999 pence, negative for types 3 and 4: i = 9 gives -1009.
int64_t pence_of(int64_t i) { return (type_of(i) == 1 ? 1 : -1) * (1000 + i % 9000); }

// Holds the same transactions twice, in the ledger's tables and in the p_ tables. Both loads draw
// on the functions above, so a change to the data reaches both sides.
struct Books : bench::BenchCompany {
    bench::PlainDb p;
    Books() : BenchCompany(bench::per_process(ytd_ledger().folder)) {
        // The plain query counts its six years back from a literal 2025, so this year and that one
        // must change together.
        company.app_year = "2025";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        open_session();
        const YtdLedger& l = ytd_ledger();
        create_tables({"ac_st", "nl_pd", l.accounts, l.headers, l.turnover});
        start_counters({});
        db::Cursor& ac = ds->open(l.accounts);
        db::Cursor& th = ds->open(l.headers);
        ds->open(l.turnover);
        db::Transaction t(th.database());
        for (int c = 1; c <= kCustomers; ++c)
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(c), 8))},
                       {"ac_accno", Value("C" + std::to_string(c))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            // Whole pence become a two-decimal amount, and tax is a sixth of it: 1000 pence is
            // stored as 10.00 with tax 1.67.
            const Decimal value = Decimal(pence_of(i)) / Decimal(100);
            th.append({{"th_tcode", Value(text::pad_left(std::to_string(i + 1), 8))},
                       {"th_acode", Value(acode_of(i))},
                       {"th_type", Value(Decimal(type_of(i)))},
                       {"th_hist", Value(hist_of(i))},
                       {"th_tdate", Value(date_of(i))},
                       {"th_value", Value(value)},
                       {"th_tax", Value((value / Decimal(6)).round(2))}});
        }
        t.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        p.db = plain;
        // The key on p_to is what lets INSERT OR REPLACE overwrite the rows of an earlier pass
        // instead of adding to them. The closing BEGIN puts both insert loops into one
        // transaction, ended by the COMMIT below.
        p.exec("CREATE TABLE p_ac (acode TEXT PRIMARY KEY);"
               "CREATE TABLE p_th (acode TEXT, type INTEGER, hist TEXT, dlwho TEXT, tdate INTEGER, value INTEGER,"
               " tax INTEGER);"
               "CREATE INDEX p_th1 ON p_th(acode, hist, tdate);"
               "CREATE TABLE p_to (acode TEXT, year TEXT, value INTEGER, PRIMARY KEY(acode, year));"
               "BEGIN");
        sqlite3_stmt* a = p.prep("INSERT INTO p_ac VALUES (?1)");
        for (int c = 1; c <= kCustomers; ++c) {
            bench::PlainDb::text(a, 1, text::pad_left(std::to_string(c), 8));
            bench::PlainDb::step(a);
        }
        sqlite3_stmt* s = p.prep("INSERT INTO p_th VALUES (?1, ?2, ?3, '', ?4, ?5, ?6)");
        for (int64_t i = 0; i < kTransactions; ++i) {
            bench::PlainDb::text(s, 1, acode_of(i));
            sqlite3_bind_int(s, 2, type_of(i));
            sqlite3_bind_text(s, 3, hist_of(i), -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 4, date_of(i).serial());
            sqlite3_bind_int64(s, 5, pence_of(i));
            // llround takes halves away from zero: 1005 pence gives 167.5 and stores 168.
            sqlite3_bind_int64(s, 6, std::llround(static_cast<double>(pence_of(i)) / 6));  // rounded, as ours
            bench::PlainDb::step(s);
        }
        sqlite3_finalize(a);
        sqlite3_finalize(s);
        p.exec("COMMIT");
    }
};

void ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    for (auto _ : state) {
        auto r = ytd_ledger().rebuild(b.ctx());
        if (!r) state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["transactions"] = static_cast<double>(kTransactions);
    // The rows are read after the loop, outside the timed passes. Zero rows are dropped here and
    // on the plain side, which does store them.
    bench::ours(state, "the turnover rows",
                b.rows_of(std::string("SELECT to_acode, to_year, to_value FROM ") + ytd_ledger().turnover +
                          " WHERE _del = 0 AND to_value <> 0"));
}

void plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    // The six years by date: 2025 back to 2020, the same ranges the rebuild uses without periods.
    std::string years = "VALUES ";
    // Builds rows such as (0, '2025', first day, last day), with the days as date serials like
    // those in p_th.tdate. Transactions of 2019 fall in none of the ranges.
    for (int k = 0; k < 6; ++k) {
        const int y = 2025 - k;
        years += (k ? ", (" : "(") + std::to_string(k) + ", '" + std::to_string(y) + "', " +
                 std::to_string(Date::from_ymd(y, 1, 1).serial()) + ", " +
                 std::to_string(Date::from_ymd(y, 12, 31).serial()) + ")";
    }
    // tot sums value less tax per customer and year. The cross join then yields a row for each
    // customer and year, 60,000 in all, and COALESCE turns a missing total into 0.
    const std::string sql =
        "WITH y(k, label, f, t) AS (" + years +
        "), tot AS (SELECT th.acode, y.k, SUM(th.value - th.tax) v FROM p_th th JOIN y ON th.tdate BETWEEN y.f AND y.t"
        " WHERE th.type BETWEEN 1 AND 3 AND th.hist IN ('C', 'H') AND th.dlwho = '' GROUP BY th.acode, y.k)"
        " INSERT OR REPLACE INTO p_to SELECT c.acode, y.label, COALESCE(tot.v, 0) FROM p_ac c CROSS JOIN y"
        " LEFT JOIN tot ON tot.acode = c.acode AND tot.k = y.k";
    for (auto _ : state) {
        // IMMEDIATE takes the write lock before the query runs, and the commit is part of the
        // measured time.
        b.p.exec("BEGIN IMMEDIATE");
        b.p.exec(sql.c_str());
        b.p.exec("COMMIT");
    }
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::plain(state, "the turnover rows", bench::rows_of(b.plain, "SELECT acode, year, value FROM p_to WHERE value <> 0"));
}

ACC_BENCHMARK(ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(plain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace


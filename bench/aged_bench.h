// The aged position of a ledger over 10^4 accounts and 10^6 posted transactions over
// three years, 30 % of them allocated (an invoice settled by a payment twenty days on),
// side by side with plain SQLite ageing the same rows from tables of its own: the whole
// position today (method 1, the open items), and as at a date a year back rebuilt from the
// allocations. Both sides' rows (each account's four columns) are checked equal before a
// ratio is printed. The body of sl_reports_bench and pl_reports_bench, each of which
// defines aged_ledger() and ends with ACC_BENCH_MAIN().
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/reports/aged_ledger.h"

// The ledger a program measures: its tables, its aged run and its scratch folder's name.
struct AgedBenchLedger {
    const char *accounts, *headers, *allocations;
    std::function<acc::frame::Result<acc::sales::AgedTotals>(const acc::frame::Book&, const acc::sales::AgedAsk&,
                                                             acc::sales::AgedSink&)>
        run;
    const char* folder;
};
const AgedBenchLedger& aged_ledger();

namespace {

using namespace acc;

const int64_t kTransactions = [] {
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}();
constexpr int kAccounts = 10'000;
const Date kToday = Date::from_ymd(2025, 12, 31);
const Date kYearBack = Date::from_ymd(2024, 12, 31);

// Transactions come in groups of ten of one account: items 0 to 6 invoices, 7 to 9
// payments that settle invoices 0 to 2 on their own date, twenty days after them.
int64_t group_of(int64_t i) { return i / 10; }
std::string acode_of(int64_t i) { return text::pad_left(std::to_string(1 + group_of(i) % kAccounts), 8); }
std::string accno_of(int c) {
    const std::string n = std::to_string(c);
    return "A" + std::string(6 - n.size(), '0') + n;
}
std::string tcode_of(int64_t i) { return text::pad_left(std::to_string(i + 1), 8); }
Date invoice_date(int64_t i) {
    const int64_t groups = std::max<int64_t>(1, kTransactions / 10);
    return Date::from_ymd(2023, 1, 1).add_days(static_cast<int>(group_of(i) * 1070 / groups + i % 10));
}
bool is_payment(int64_t i) { return i % 10 >= 7; }
Date date_of(int64_t i) { return is_payment(i) ? invoice_date(i - 7).add_days(20) : invoice_date(i); }
int64_t invoice_pence(int64_t i) { return 1000 + (i * 37) % 9000; }
int64_t pence_of(int64_t i) { return is_payment(i) ? -invoice_pence(i - 7) : invoice_pence(i); }
bool settled(int64_t i) { return i % 10 <= 2 || is_payment(i); }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    Books() : BenchCompany(bench::per_process(aged_ledger().folder)) {
        open_session();
        app->program.clock = [] { return DateTime(kToday, 9 * 3600); };
        const AgedBenchLedger& l = aged_ledger();
        create_tables({"ac_st", "nl_pd", l.accounts, l.headers, l.allocations});
        start_counters({});
        db::Cursor& ac = ds->open(l.accounts);
        db::Cursor& th = ds->open(l.headers);
        db::Cursor& ta = ds->open(l.allocations);
        std::vector<int64_t> balance(kAccounts + 1, 0);
        for (int64_t i = 0; i < kTransactions; ++i)
            if (!settled(i)) balance[static_cast<size_t>(1 + group_of(i) % kAccounts)] += pence_of(i);
        db::Transaction t(th.database());
        for (int c = 1; c <= kAccounts; ++c)
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(c), 8))},
                       {"ac_accno", Value(accno_of(c))},
                       {"ac_name", Value("Account " + std::to_string(c))},
                       {"ac_balance", Value(Decimal(balance[static_cast<size_t>(c)]) / Decimal(100))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            const Decimal v = Decimal(pence_of(i)) / Decimal(100);
            th.append({{"th_tcode", Value(tcode_of(i))},
                       {"th_acode", Value(acode_of(i))},
                       {"th_type", Value(Decimal(is_payment(i) ? 4 : 1))},
                       {"th_hist", Value(settled(i) ? "H" : "C")},
                       {"th_tdate", Value(date_of(i))},
                       {"th_pdate", Value(is_payment(i) ? Date() : date_of(i).add_days(30))},
                       {"th_ref", Value("R" + std::to_string(i % 1000))},
                       {"th_value", Value(v)},
                       {"th_ostdg", Value(settled(i) ? Decimal(0) : v)},
                       {"th_ldate", Value(settled(i) ? date_of(is_payment(i) ? i : i + 7) : Date())}});
            if (is_payment(i))
                ta.append({{"ta_tcode", Value(tcode_of(i))},
                           {"ta_atran", Value(tcode_of(i - 7))},
                           {"ta_tdate", Value(date_of(i))},
                           {"ta_date", Value(date_of(i))},
                           {"ta_value", Value(v)}});
        }
        t.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        p.db = plain;
        p.exec("CREATE TABLE p_ac (acode TEXT PRIMARY KEY, accno TEXT, balance INTEGER);"
               "CREATE INDEX p_ac1 ON p_ac(accno);"
               "CREATE TABLE p_th (tcode TEXT PRIMARY KEY, acode TEXT, hist TEXT, tdate INTEGER, value INTEGER,"
               " cisded INTEGER, ostdg INTEGER);"
               "CREATE INDEX p_th1 ON p_th(acode, hist, tdate);"
               "CREATE TABLE p_ta (tcode TEXT, atran TEXT, date INTEGER, value INTEGER);"
               "CREATE INDEX p_ta1 ON p_ta(tcode, date); CREATE INDEX p_ta2 ON p_ta(atran, date);"
               "BEGIN");
        sqlite3_stmt* a = p.prep("INSERT INTO p_ac VALUES (?1, ?2, ?3)");
        for (int c = 1; c <= kAccounts; ++c) {
            bench::PlainDb::text(a, 1, text::pad_left(std::to_string(c), 8));
            bench::PlainDb::text(a, 2, accno_of(c));
            sqlite3_bind_int64(a, 3, balance[static_cast<size_t>(c)]);
            bench::PlainDb::step(a);
        }
        sqlite3_stmt* s = p.prep("INSERT INTO p_th VALUES (?1, ?2, ?3, ?4, ?5, 0, ?6)");
        sqlite3_stmt* al = p.prep("INSERT INTO p_ta VALUES (?1, ?2, ?3, ?4)");
        for (int64_t i = 0; i < kTransactions; ++i) {
            bench::PlainDb::text(s, 1, tcode_of(i));
            bench::PlainDb::text(s, 2, acode_of(i));
            sqlite3_bind_text(s, 3, settled(i) ? "H" : "C", -1, SQLITE_STATIC);
            sqlite3_bind_int(s, 4, date_of(i).serial());
            sqlite3_bind_int64(s, 5, pence_of(i));
            sqlite3_bind_int64(s, 6, settled(i) ? 0 : pence_of(i));
            bench::PlainDb::step(s);
            if (is_payment(i)) {
                bench::PlainDb::text(al, 1, tcode_of(i));
                bench::PlainDb::text(al, 2, tcode_of(i - 7));
                sqlite3_bind_int(al, 3, date_of(i).serial());
                sqlite3_bind_int64(al, 4, pence_of(i));
                bench::PlainDb::step(al);
            }
        }
        sqlite3_finalize(a);
        sqlite3_finalize(s);
        sqlite3_finalize(al);
        p.exec("COMMIT");
    }
};

// Each account handed over, as its code and four columns in pence.
struct Rows : sales::AgedSink {
    bench::Figures f;
    void accounts(std::span<const sales::AgedAccount> page) override {
        for (const sales::AgedAccount& a : page)
            f.row(text::trim(a.accno), a.columns[0].scaled_int64(2), a.columns[1].scaled_int64(2),
                  a.columns[2].scaled_int64(2), a.columns[3].scaled_int64(2));
    }
};

void run_ours(benchmark::State& state, Date as_at, const char* what) {
    Books& b = bench::books<Books>();
    sales::AgedAsk ask;
    ask.as_at = as_at;
    Rows rows;
    for (auto _ : state) {
        rows = {};
        auto r = aged_ledger().run(b.ctx(), ask, rows);
        if (!r) state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::ours(state, what, rows.f);
}

// Method 1 at `at` over the amounts `amount` of the items `items` (a FROM clause with
// acode, tdate and the amount's columns).
void run_plain(benchmark::State& state, const std::string& with, const std::string& amount, Date at, const char* what) {
    Books& b = bench::books<Books>();
    const std::string t = std::to_string(at.serial());
    const std::string age = "(" + t + " - i.tdate)";
    const std::string sql = with +
                            " SELECT ac.accno,"
                            " SUM(CASE WHEN " + age + " < 30 THEN " + amount + " ELSE 0 END),"
                            " SUM(CASE WHEN " + age + " BETWEEN 30 AND 59 THEN " + amount + " ELSE 0 END),"
                            " SUM(CASE WHEN " + age + " BETWEEN 60 AND 89 THEN " + amount + " ELSE 0 END),"
                            " SUM(CASE WHEN " + age + " >= 90 THEN " + amount + " ELSE 0 END)"
                            " FROM p_ac ac JOIN items i ON i.acode = ac.acode GROUP BY ac.accno ORDER BY ac.accno";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        while (sqlite3_step(q) == SQLITE_ROW) {
            int64_t c[4];
            for (int k = 0; k < 4; ++k) c[k] = sqlite3_column_int64(q, k + 1);
            if (c[0] + c[1] + c[2] + c[3] == 0) continue;
            f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), c[0], c[1], c[2], c[3]);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::plain(state, what, f);
}

void today_ours(benchmark::State& state) { run_ours(state, Date(), "the position today"); }
void today_plain(benchmark::State& state) {
    run_plain(state,
              "WITH items AS (SELECT th.acode, th.tdate, th.ostdg FROM p_ac a JOIN p_th th ON th.acode = a.acode"
              " AND th.hist = 'C' WHERE a.balance <> 0)",
              "i.ostdg", kToday, "the position today");
}

void year_back_ours(benchmark::State& state) { run_ours(state, kYearBack, "the position a year back"); }
void year_back_plain(benchmark::State& state) {
    const std::string d = std::to_string(kYearBack.serial());
    run_plain(state,
              "WITH items AS (SELECT th.acode, th.tdate, th.value - th.cisded"
              " - COALESCE((SELECT SUM(m.value) FROM p_ta m WHERE m.tcode = th.tcode AND m.date <= " + d + "), 0)"
              " + COALESCE((SELECT SUM(r.value) FROM p_ta r WHERE r.atran = th.tcode AND r.date <= " + d + "), 0) AS ost"
              " FROM p_th th WHERE th.hist IN ('C', 'H') AND th.tdate <= " + d + ")",
              "i.ost", kYearBack, "the position a year back");
}

ACC_BENCHMARK(today_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(today_plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(year_back_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(year_back_plain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

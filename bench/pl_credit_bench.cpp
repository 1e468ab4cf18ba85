// Purchase credit control over 10^5 current items of 10^3 suppliers ("30 day" ageing at
// the working date, balances 300 days old or older left out), side by side with plain
// SQLite ageing the same rows from tables of its own (the engine's index orders as plain
// column indexes, WAL). Both sides' rows and totals are checked equal first; the ratio
// and the bound (within 2x, under 1 s) are read from the wall times.
//
//   build/bench/pl_credit_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_pl_po.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "purchase/pl_credit_control.h"

namespace {

using namespace acc;
namespace pl_th = data::pl_th;

// Derives every purchase item from its number alone, loads the items into the engine's tables and
// into plain ones, and times the aged credit report on each. The small helpers below are the one
// source of item values, so a change to one reaches both sides. Books does the loading in its
// constructor; the two benchmark functions fetch it through bench::books, run their timed loops
// and hand rows and totals in whole pence to bench::ours and bench::plain under the same title.
constexpr int kSuppliers = 1'000;
constexpr int kItems = 100;
constexpr int64_t kTransactions = int64_t{kSuppliers} * kItems;
constexpr int kOlder = 300;
const Date kToday = Date::from_ymd(2025, 6, 30);
const Date kFirst = Date::from_ymd(2024, 7, 1);

// Items go round the suppliers in turn: item 0 is supplier 1, item 999 is supplier 1000 and item
// 1000 is supplier 1 again.
std::string acode_of(int64_t i) { return text::pad_left(std::to_string(1 + i % kSuppliers), 8); }
std::string tcode_of(int64_t i) { return text::pad_left(std::to_string(i + 1), 8); }
// The offset is 0 to 364 and 1 July 2024 plus 364 days is 30 June 2025, so no item is dated after
// kToday. Item 1 lies 7919 % 365 = 254 days in.
Date date_of(int64_t i) { return kFirst.add_days(static_cast<int>((i * 7919) % 365)); }
// As 1,000 suppliers divide evenly by ten, a supplier's items are all of one type: supplier 10
// holds items 9, 1009, 2009 and so on, all type 4 and negative.
int type_of(int64_t i) { return i % 10 == 9 ? 4 : 1; }
int64_t pence_of(int64_t i) { return (type_of(i) == 1 ? 1 : -1) * (1000 + i % 9000); }
// An item aged exactly 30 days is in the second age column but not yet overdue: 31 May 2025 falls
// due on 30 June, and the test is strictly before today.
Date due_of(int64_t i) { return type_of(i) == 1 ? date_of(i).add_days(30) : Date(); }
bool disputed(int64_t i) { return i % 13 == 0; }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    Books() : BenchCompany(bench::per_process("acc-pl-credit")) {
        open_session();
        create_tables({"pl_ac", "pl_th"});
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& th = ds->open("pl_th");
        db::Transaction t(th.database());
        // The balance is 1 or 0 and not the sum of the items. Each fiftieth supplier has 0, and
        // the plain query leaves it out whatever items it holds. The plain load below must keep
        // the same rule.
        for (int c = 1; c <= kSuppliers; ++c)
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(c), 8))},
                       {"ac_accno", Value("S" + std::to_string(c))},
                       {"ac_name", Value("Supplier " + std::to_string(c))},
                       {"ac_balance", Value(Decimal(c % 50 == 0 ? 0 : 1))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            const Decimal v = Decimal(pence_of(i)) / Decimal(100);
            th.append({{pl_th::th_tcode, Value(tcode_of(i))},
                       {pl_th::th_acode, Value(acode_of(i))},
                       {pl_th::th_type, Value(Decimal(type_of(i)))},
                       {pl_th::th_hist, Value("C")},
                       {pl_th::th_tdate, Value(date_of(i))},
                       {pl_th::th_pdate, Value(due_of(i))},
                       {pl_th::th_ref, Value("R" + std::to_string(i % 1000))},
                       {pl_th::th_value, Value(v)},
                       {pl_th::th_ostdg, Value(v)},
                       {pl_th::th_dispute, Value(disputed(i) ? "Y" : "")}});
        }
        t.commit();
        // Opened after the commit: SQLite lets one connection write at a time, so an open engine
        // transaction on the same database would block the statements below.
        open_plain(SQLITE_OPEN_READWRITE);
        p.db = plain;
        // Money is in whole pence and dates are day serials, so SUM is exact and a subtraction
        // gives an age in days. The closing BEGIN puts the inserts below in one transaction,
        // sparing a commit per row.
        p.exec("CREATE TABLE p_ac (acode TEXT PRIMARY KEY, accno TEXT, name TEXT, balance INTEGER);"
               "CREATE INDEX p_ac1 ON p_ac(accno);"
               "CREATE TABLE p_th (tcode TEXT, acode TEXT, type INTEGER, hist TEXT, tdate INTEGER, pdate INTEGER,"
               " ref TEXT, ostdg INTEGER, dispute TEXT);"
               "CREATE INDEX p_th1 ON p_th(acode, hist, tdate, ref);"
               "BEGIN");
        sqlite3_stmt* a = p.prep("INSERT INTO p_ac VALUES (?1, ?2, ?3, ?4)");
        for (int c = 1; c <= kSuppliers; ++c) {
            bench::PlainDb::text(a, 1, text::pad_left(std::to_string(c), 8));
            bench::PlainDb::text(a, 2, "S" + std::to_string(c));
            bench::PlainDb::text(a, 3, "Supplier " + std::to_string(c));
            sqlite3_bind_int(a, 4, c % 50 == 0 ? 0 : 1);
            bench::PlainDb::step(a);
        }
        sqlite3_stmt* s = p.prep("INSERT INTO p_th VALUES (?1, ?2, ?3, 'C', ?4, ?5, ?6, ?7, ?8)");
        for (int64_t i = 0; i < kTransactions; ++i) {
            bench::PlainDb::text(s, 1, tcode_of(i));
            bench::PlainDb::text(s, 2, acode_of(i));
            sqlite3_bind_int(s, 3, type_of(i));
            sqlite3_bind_int(s, 4, date_of(i).serial());
            sqlite3_bind_int(s, 5, due_of(i).serial());
            bench::PlainDb::text(s, 6, "R" + std::to_string(i % 1000));
            sqlite3_bind_int64(s, 7, pence_of(i));
            sqlite3_bind_text(s, 8, disputed(i) ? "Y" : "", -1, SQLITE_STATIC);
            bench::PlainDb::step(s);
        }
        sqlite3_finalize(a);
        sqlite3_finalize(s);
        p.exec("COMMIT");
    }
    frame::Book book() { return ctx(); }
};

std::string cents(int64_t v) { return std::to_string(v); }

void credit_control_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    purchase::CreditControlOptions o;
    o.today = kToday;
    o.exclude_older = kOlder;
    purchase::CreditControl cc;
    for (auto _ : state) {
        cc = purchase::pl_aged_credit(b.book(), o);
        benchmark::DoNotOptimize(cc);
    }
    bench::Figures f;
    for (const auto& r : cc.rows) f.row(text::trim(r.acode), r.columns[0], r.columns[1], r.columns[2], r.columns[3], r.overdue);
    f.add("total", cents(cc.total)).add("overdue", cents(cc.overdue)).add("disputed", cents(cc.dispute_total));
    f.add("disputed overdue", cents(cc.dispute_overdue));
    bench::ours(state, "credit control", f);
}

// One statement makes the report. The join drops ages of 300 and over, so the last age column
// holds 90 to 299. Account numbers are unique here, so a group is one supplier, and they sort as
// text: S10 before S2.
void credit_control_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string t = std::to_string(kToday.serial());
    const std::string age = "(" + t + " - th.tdate)";
    const std::string sql =
        "SELECT ac.acode,"
        " SUM(CASE WHEN " + age + " < 30 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + age + " BETWEEN 30 AND 59 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + age + " BETWEEN 60 AND 89 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + age + " >= 90 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN th.pdate < " + t + " THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN th.dispute = 'Y' THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN th.dispute = 'Y' AND th.pdate < " + t + " THEN th.ostdg ELSE 0 END)"
        " FROM p_ac ac JOIN p_th th ON th.acode = ac.acode AND th.hist = 'C' AND " + age + " < " +
        std::to_string(kOlder) + " WHERE ac.balance <> 0 GROUP BY ac.accno ORDER BY ac.accno";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    int64_t total = 0, overdue = 0, disputed_sum = 0, disputed_overdue = 0;
    for (auto _ : state) {
        f = {};
        total = overdue = disputed_sum = disputed_overdue = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            int64_t c[5];
            // Result columns 1 to 4 are the ages and 5 is the overdue sum.
            for (int k = 0; k < 5; ++k) c[k] = sqlite3_column_int64(q, k + 1);
            disputed_sum += sqlite3_column_int64(q, 6);
            disputed_overdue += sqlite3_column_int64(q, 7);
            const int64_t sum = c[0] + c[1] + c[2] + c[3];
            // A supplier whose ages net to zero gets no row and adds nothing to overdue, but its
            // disputed sums are already counted above.
            if (sum == 0) continue;
            total += sum;
            overdue += c[4];
            f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), c[0], c[1], c[2], c[3], c[4]);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    f.add("total", cents(total)).add("overdue", cents(overdue)).add("disputed", cents(disputed_sum));
    f.add("disputed overdue", cents(disputed_overdue));
    bench::plain(state, "credit control", f);
}

ACC_BENCHMARK(credit_control_ours)->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(credit_control_plain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ACC_BENCH_MAIN()

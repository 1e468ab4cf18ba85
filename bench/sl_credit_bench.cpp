// Credit control over 10^4 customers with 10 open items each, the statement run's load of
// the same customers with their overdue and disputed sums, and the sales transaction list
// over the same 10^5 transactions (its first screen and the totals of the range),
// side by side with plain SQLite doing the same sums and the same first page from tables
// of its own holding the same rows. Both sides' figures are checked equal first.
//
//   build/bench/sl_credit_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sl.h"
#include "frame/procs/index_pages.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_credit_control.h"
#include "sales/sl_lists.h"
#include "sales/sl_statement_run.h"

namespace {

using namespace acc;
namespace sl_th = data::sl_th;

// A multiple of 10, which ties each customer to one kind of item, since type_of looks at the last
// digit of i. Customer 10 owns items 9, 10009, 20009 and so on, all credits, while customer 1 owns
// only invoices.
constexpr int kCustomers = 10'000;
constexpr int kItems = 10;
constexpr int64_t kTransactions = int64_t{kCustomers} * kItems;
const Date kToday = Date::from_ymd(2025, 6, 30);
// date_of adds 0 to 364 days to this, so the last possible date is 2025-06-30, which is kToday.
// Moving either constant alone would leave rows outside whole_range or dates after the working
// date.
const Date kFirst = Date::from_ymd(2024, 7, 1);

// Items 0, 10000, 20000 and so on share customer 1, which gives each customer exactly kItems
// items, spread through the table rather than side by side.
std::string acode_of(int64_t i) { return text::pad_left(std::to_string(1 + i % kCustomers), 8); }
std::string tcode_of(int64_t i) { return text::pad_left(std::to_string(i + 1), 8); }
// Spread over the year before the working date; the due date 30 days on, none for a credit.
Date date_of(int64_t i) { return kFirst.add_days(static_cast<int>((i * 7919) % 365)); }
int type_of(int64_t i) { return i % 10 == 9 ? 4 : 1; }
// Magnitudes run from 1000 to 9999 pence and credits are negative: item 0 is 1000, item 9 is
// -1009. No item is zero, and as a customer's items share one sign, no customer nets to zero.
int64_t pence_of(int64_t i) { return (type_of(i) == 1 ? 1 : -1) * (1000 + i % 9000); }
// An invoice dated 2024-07-01 falls due on 2024-07-31. Invoices from the last 30 days of the range
// are not yet overdue on kToday, so both outcomes occur.
Date due_of(int64_t i) { return type_of(i) == 1 ? date_of(i).add_days(30) : Date(); }
// Independent of the type, so credits can be disputed too: item 39 is both. It counts in credit
// control's disputed sum but not in the statement run's, which takes invoices only.
bool disputed(int64_t i) { return i % 13 == 0; }
// References repeat every 1000 items and dates every 365, so items 0 and 73000 agree in date, type
// and reference. Only the transaction code separates them in the list order.
std::string ref_of(int64_t i) { return "R" + std::to_string(i % 1000); }

// Holds the same rows twice, once in the engine's tables and once in p_ac and p_th. Both fills
// draw on the helper functions above, so a change to the data belongs in those helpers; the
// customer rows, written out in each loop, have to be changed in both.
struct Books : bench::BenchCompany {
    bench::PlainDb p;
    Books() : BenchCompany(bench::per_process("acc-sl-credit")) {
        open_session();
        create_tables({"sl_ac", "sl_th"});
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        // Opened before both loops, so the customers and the transactions are appended before the
        // single commit below.
        db::Transaction t(th.database());
        // Every 50th customer gets a zero balance, 200 in all, yet still owns ten items. The
        // reports therefore have to leave them out by balance, not by a lack of items.
        for (int c = 1; c <= kCustomers; ++c)
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(c), 8))},
                       {"ac_accno", Value("C" + std::to_string(c))},
                       {"ac_name", Value("Customer " + std::to_string(c))},
                       {"ac_balance", Value(Decimal(c % 50 == 0 ? 0 : 1))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            const Decimal v = Decimal(pence_of(i)) / Decimal(100);
            // The outstanding amount equals the value, so nothing counts as part paid. Cost is
            // half the value to two places: 10.01 gives 5.005, stored as 5.01.
            th.append({{sl_th::th_tcode, Value(tcode_of(i))},
                       {sl_th::th_acode, Value(acode_of(i))},
                       {sl_th::th_type, Value(Decimal(type_of(i)))},
                       {sl_th::th_hist, Value("C")},
                       {sl_th::th_tdate, Value(date_of(i))},
                       {sl_th::th_pdate, Value(due_of(i))},
                       {sl_th::th_ref, Value(ref_of(i))},
                       {sl_th::th_value, Value(v)},
                       {sl_th::th_ostdg, Value(v)},
                       {sl_th::th_cost, Value((v / Decimal(2)).round(2))},
                       {sl_th::th_dispute, Value(disputed(i) ? "Y" : "")}});
        }
        // Committed before the plain connection opens, so no append is still pending when that
        // connection starts writing.
        t.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        p.db = plain;
        // Money is kept as whole pence and dates as day serials, so sums are exact and ages are
        // plain subtraction. p_th1 serves the joins on customer and hist; p_th3 matches the list's
        // ORDER BY, so a first page can be read without sorting. The closing BEGIN is ended by the
        // COMMIT after both fills.
        p.exec("CREATE TABLE p_ac (acode TEXT PRIMARY KEY, accno TEXT, name TEXT, balance INTEGER);"
               "CREATE INDEX p_ac1 ON p_ac(accno);"
               "CREATE TABLE p_th (tcode TEXT, acode TEXT, type INTEGER, hist TEXT, tdate INTEGER, pdate INTEGER,"
               " ref TEXT, value INTEGER, ostdg INTEGER, cost INTEGER, dispute TEXT);"
               "CREATE INDEX p_th1 ON p_th(acode, hist, tdate, tcode);"
               "CREATE INDEX p_th3 ON p_th(tdate, type, ref, tcode);"
               "BEGIN");
        sqlite3_stmt* a = p.prep("INSERT INTO p_ac VALUES (?1, ?2, ?3, ?4)");
        for (int c = 1; c <= kCustomers; ++c) {
            bench::PlainDb::text(a, 1, text::pad_left(std::to_string(c), 8));
            bench::PlainDb::text(a, 2, "C" + std::to_string(c));
            bench::PlainDb::text(a, 3, "Customer " + std::to_string(c));
            sqlite3_bind_int(a, 4, c % 50 == 0 ? 0 : 1);
            bench::PlainDb::step(a);
        }
        // ?7 is used twice, for value and ostdg, so nine bindings fill eleven columns.
        sqlite3_stmt* s = p.prep("INSERT INTO p_th VALUES (?1, ?2, ?3, 'C', ?4, ?5, ?6, ?7, ?7, ?8, ?9)");
        for (int64_t i = 0; i < kTransactions; ++i) {
            bench::PlainDb::text(s, 1, tcode_of(i));
            bench::PlainDb::text(s, 2, acode_of(i));
            sqlite3_bind_int(s, 3, type_of(i));
            sqlite3_bind_int(s, 4, date_of(i).serial());
            sqlite3_bind_int(s, 5, due_of(i).serial());
            bench::PlainDb::text(s, 6, ref_of(i));
            sqlite3_bind_int64(s, 7, pence_of(i));
            // Half the value rounded half away from zero, as ours.
            const int64_t v = pence_of(i);
            // Integer division drops the fraction, so one is added to the magnitude first and the
            // sign put back afterwards: 1001 gives 501, -1009 gives -505, and 1000 stays at 500.
            sqlite3_bind_int64(s, 8, v >= 0 ? (v + 1) / 2 : -((-v + 1) / 2));
            sqlite3_bind_text(s, 9, disputed(i) ? "Y" : "", -1, SQLITE_STATIC);
            bench::PlainDb::step(s);
        }
        sqlite3_finalize(a);
        sqlite3_finalize(s);
        p.exec("COMMIT");
    }
    frame::Book book() { return ctx(); }
};

std::string cents(int64_t v) { return std::to_string(v); }
// Brings a Decimal to the same text as the plain side's integer pence: 10.01 becomes "1001".
// Without a common form equal sums would compare as different.
std::string cents(const Decimal& v) { return std::to_string(v.scaled_int64(2)); }

// ---- Credit control, "30 day".
void credit_control_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sales::CreditControlOptions o;
    o.today = kToday;
    sales::CreditControl cc;
    for (auto _ : state) {
        cc = sales::sl_aged_debt(b.book(), o);
        benchmark::DoNotOptimize(cc);
    }
    // Built after the loop from the last pass's result, so turning rows into figures is not timed
    // here. Order and text form have to match credit_control_plain.
    bench::Figures f;
    for (const auto& r : cc.rows) f.row(text::trim(r.acode), r.columns[0], r.columns[1], r.columns[2], r.columns[3], r.overdue);
    f.add("total", cents(cc.total)).add("overdue", cents(cc.overdue)).add("disputed", cents(cc.dispute_total));
    bench::ours(state, "credit control", f);
}

void credit_control_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const int today = kToday.serial();
    const std::string t = std::to_string(today);
    // Four age bands by transaction date, then two sums that overlap them. An item dated
    // 2025-05-31 is 30 days old and lands in the second band; if an invoice, it is due on
    // 2025-06-30 and is not overdue, as the test is strictly before today. The overdue sum does
    // not look at the type.
    const std::string sql =
        "SELECT ac.acode,"
        " SUM(CASE WHEN " + t + " - th.tdate < 30 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + t + " - th.tdate BETWEEN 30 AND 59 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + t + " - th.tdate BETWEEN 60 AND 89 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN " + t + " - th.tdate >= 90 THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN th.pdate < " + t + " THEN th.ostdg ELSE 0 END),"
        " SUM(CASE WHEN th.dispute = 'Y' THEN th.ostdg ELSE 0 END)"
        " FROM p_ac ac JOIN p_th th ON th.acode = ac.acode AND th.hist = 'C'"
        " WHERE ac.balance <> 0 GROUP BY ac.accno ORDER BY ac.accno";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    int64_t total = 0, overdue = 0, disputed_sum = 0;
    for (auto _ : state) {
        f = {};
        // Cleared on each pass along with f; otherwise the totals would grow with the number of
        // iterations.
        total = overdue = disputed_sum = 0;
        while (sqlite3_step(q) == SQLITE_ROW) {
            int64_t c[5];
            for (int k = 0; k < 5; ++k) c[k] = sqlite3_column_int64(q, k + 1);
            // Added before the zero-sum test, so a customer whose items cancel out still
            // contributes its disputed part, though it gets no row and adds nothing to total or
            // overdue.
            disputed_sum += sqlite3_column_int64(q, 6);
            const int64_t sum = c[0] + c[1] + c[2] + c[3];
            if (sum == 0) continue;
            total += sum;
            overdue += c[4];
            f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), c[0], c[1], c[2], c[3], c[4]);
        }
        // Rewinds the prepared statement so the next pass runs the query again without preparing
        // it anew.
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    f.add("total", cents(total)).add("overdue", cents(overdue)).add("disputed", cents(disputed_sum));
    bench::plain(state, "credit control", f);
}

// ---- The statement run's load: every customer with a balance, its overdue invoices and
// their disputed part.
void statement_load_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sales::StatementRunFilter filter;
    // The plain query has no condition on a customer's statement setting, so this side must not
    // filter on one either.
    filter.include_no_statements = true;
    filter.today = kToday;
    std::vector<sales::StatementRunRow> rows;
    for (auto _ : state) {
        rows = sales::sl_statement_run_load(b.book(), filter);
        benchmark::DoNotOptimize(rows);
    }
    bench::Figures f;
    for (const auto& r : rows) f.row(r.accno, cents(r.overdue), cents(r.disputed));
    bench::ours(state, "the statement run's load", f);
}

void statement_load_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string t = std::to_string(kToday.serial());
    // Only invoices with a due date strictly before today count, so credits never reduce the
    // overdue figure.
    const std::string due = "th.type = 1 AND th.pdate > 0 AND th.pdate < " + t;
    // The hist test sits in the join condition, so a customer without current items would still
    // get a row. COALESCE turns an empty sum into 0: C10 has only credits and comes out as 0 and
    // 0.
    const std::string sql = "SELECT ac.accno, COALESCE(SUM(CASE WHEN " + due + " THEN th.ostdg END), 0),"
                            " COALESCE(SUM(CASE WHEN " + due + " AND th.dispute = 'Y' THEN th.ostdg END), 0)"
                            " FROM p_ac ac LEFT JOIN p_th th ON th.acode = ac.acode AND th.hist = 'C'"
                            " WHERE ac.balance <> 0 GROUP BY ac.accno ORDER BY ac.accno";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        while (sqlite3_step(q) == SQLITE_ROW)
            f.row(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), cents(sqlite3_column_int64(q, 1)),
                  cents(sqlite3_column_int64(q, 2)));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, "the statement run's load", f);
}

// ---- The transaction list over the whole range: its first screen, and its totals.
sales::TransactionListFilter whole_range() {
    sales::TransactionListFilter f;
    // Together the two dates take in every generated transaction, so the totals cover all 100,000
    // rows.
    f.from = kFirst;
    f.to = kToday;
    return f;
}

void list_first_screen_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const sales::TransactionListFilter filter = whole_range();
    std::vector<std::string> rows;
    for (auto _ : state) {
        // Made anew on each pass, so no paging state carries over. The 15 rows match the LIMIT 15
        // of the plain query.
        frame::IndexPages pages(15);
        db::Cursor& th = b.ds->get("sl_th");
        // The date prefixes given to pages below are leading parts of this index's key, so the
        // order has to be chosen before the read.
        th.set_order(sl_th::by_date_type_ref);
        pages.reset(sales::sl_date_prefixes(filter.from, filter.to));
        const frame::Book book = b.book();
        // Reads from the first page. A record that fails the filter returns nullopt and yields no
        // row; a listed one is turned into its display text, from which the code is later taken
        // back for the figures.
        rows = pages.read(th, 0, [&](db::Cursor& r) -> std::optional<std::string> {
            if (!sales::sl_transaction_listed(filter, r)) return std::nullopt;
            return sales::sl_transaction_row(book, r);
        });
    }
    bench::Figures f;
    for (const std::string& r : rows) f.row(text::trim(sales::sl_row_tcode(r)));
    bench::ours(state, "the first screen", f);
}

void list_first_screen_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    // The customer columns are selected so that the join is part of the work, but only the
    // transaction code goes into the figures. Ending the sort with tcode makes the page definite
    // where date, type and reference tie.
    const std::string sql = "SELECT th.tcode, ac.accno, ac.name, th.value FROM p_th th LEFT JOIN p_ac ac ON ac.acode = th.acode"
                            " WHERE th.tdate BETWEEN " + std::to_string(kFirst.serial()) + " AND " +
                            std::to_string(kToday.serial()) +
                            " AND th.hist IN ('C', 'H') ORDER BY th.tdate, th.type, th.ref, th.tcode LIMIT 15";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        while (sqlite3_step(q) == SQLITE_ROW) f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, "the first screen", f);
}

void list_totals_ours(benchmark::State& state) {
    Books& b = bench::books<Books>();
    sales::TransactionListTotals t;
    for (auto _ : state) {
        t = sales::sl_transaction_totals(b.book(), whole_range());
        benchmark::DoNotOptimize(t);
    }
    bench::Figures f;
    f.add("count", t.count).add("value", cents(t.value)).add("ostdg", cents(t.ostdg)).add("cost", cents(t.cost));
    bench::ours(state, "the list totals", f);
}

void list_totals_plain(benchmark::State& state) {
    Books& b = bench::books<Books>();
    const std::string sql = "SELECT COUNT(*), SUM(value), SUM(ostdg), SUM(cost) FROM p_th WHERE tdate BETWEEN " +
                            std::to_string(kFirst.serial()) + " AND " + std::to_string(kToday.serial()) +
                            " AND hist IN ('C', 'H')";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        // An aggregate without GROUP BY returns exactly one row, even for an empty range, where
        // the NULL sums would read as 0.
        if (sqlite3_step(q) == SQLITE_ROW)
            f.add("count", sqlite3_column_int64(q, 0))
                .add("value", cents(sqlite3_column_int64(q, 1)))
                .add("ostdg", cents(sqlite3_column_int64(q, 2)))
                .add("cost", cents(sqlite3_column_int64(q, 3)));
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    bench::plain(state, "the list totals", f);
}

ACC_BENCHMARK(credit_control_ours)->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(credit_control_plain)->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(statement_load_ours)->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(statement_load_plain)->Unit(benchmark::kMillisecond)->Iterations(5);
// The iteration counts are fixed rather than chosen by the library, and each pair uses the same
// one; the first-screen pair gets 20 passes where the others get 5.
ACC_BENCHMARK(list_first_screen_ours)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(list_first_screen_plain)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(list_totals_ours)->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(list_totals_plain)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

ACC_BENCH_MAIN()

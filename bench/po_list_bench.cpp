// The purchase order list over 10^5 orders of 2,000 suppliers spread over five years:
// "All Orders" of all dates (every order's row as data with its supplier column, the
// count and the total) and of a one-year range, through the list's engine read, against
// plain SQLite reading the same rows joined to the supplier names in one query.
//
// The goals: all dates within 2 times plain SQLite's time and under 1 s; one year under
// 300 ms.
//
//   build/bench/po_list_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "purchase/po_list.h"
#include "purchase/po_rows.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kOrders = 100'000;
constexpr int kSuppliers = 2'000;
const Date kToday = Date::from_ymd(2025, 3, 14);
// With kToday as the other end and both days counted, the range covers 365 dates.
const Date kYearFrom = Date::from_ymd(2024, 3, 15);

// Pads with leading blanks to eight characters, so that ordering by the code as text gives the
// orders in number order.
std::string code8(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}

struct Orders : bench::BenchCompany {
    Orders() : BenchCompany(bench::per_process("acc-po-list-bench")) {
        company.app_year = "2025";
        open_session();
        app->program.date = kToday;
        create_tables({"pl_ac", "po_th", "ac_st"});
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& th = ds->open("po_th");
        {
            // The suppliers have a transaction of their own, and the block ends it before the one
            // for the orders begins.
            db::Transaction tx(ac.database());
            for (int s = 1; s <= kSuppliers; ++s)
                ac.append({{"ac_acode", Value(code8(s))}, {"ac_accno", Value("SUP" + std::to_string(s))},
                           {"ac_name", Value("Supplier number " + std::to_string(s))}, {"ac_status", Value(Decimal(1))}});
            tx.commit();
        }
        db::Transaction tx(th.database());
        for (int o = 1; o <= kOrders; ++o) {
            // Five years back from today, a few orders a day, codes in no date order.
            const Date date = kToday.add_days(-((o * 7919) % 1826));
            // Order 1 is dated 7919 % 1826 = 615 days back. As 7919 and 1826 share no factor,
            // every run of 1,826 orders uses each date once, which puts 54 or 55 orders on a date
            // and about 20,000 in the one-year range. Status runs from 1 to 6, so the plain
            // query's test for a status above 0 drops none, and each supplier code is one of those
            // added above.
            th.append(purchase::OrderHeader{.pcode = code8(o), .status = 1 + o % 6, .instat = 1 + o % 3, .type = 1,
                                            .stock = "Y", .acode = code8(1 + o % kSuppliers), .odate = date,
                                            .ddate = date.add_days(14), .desc = "Order " + std::to_string(o),
                                            .value = Decimal::from_scaled(1000 + o % 99991, 2), .curr = "GBP",
                                            .dept = "DEPT" + std::to_string(o % 7), .auth_by = "BOSS",
                                            .dispute = "N", .weight = Decimal::from_scaled(o % 5000, 4),
                                            .solvent = Decimal::from_scaled(o % 300, 2), .cwho = "CLERK"}
                          .row());
        }
        tx.commit();
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        // The code index gives the order of the all-dates query, the date and code index both the
        // range and the order of the one-year query, and the supplier index serves the join.
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_th_code ON po_th(th_pcode);"
                     "CREATE INDEX IF NOT EXISTS plain_th_date ON po_th(th_odate, th_pcode);"
                     "CREATE INDEX IF NOT EXISTS plain_ac_code ON pl_ac(ac_acode);",
                     nullptr, nullptr, nullptr);
    }
};

Orders& orders() { return bench::books<Orders>(); }

// One row's figures on either side: the order, the supplier's code and name, the value.
bench::Figures& row(bench::Figures& f, const std::string& pcode, const std::string& accno, const std::string& name,
                    long long cents) {
    // Texts are trimmed for both sides, so blank padding can't make equal rows look different.
    return f.row(text::trim(pcode), text::trim(accno), text::trim(name), cents);
}

void Ours(benchmark::State& state, bool all_dates) {
    Orders& o = orders();
    db::DataSession ds(o.app->environment());
    const frame::Book book = o.app->book(ds, "bench");
    // The dates are filled in for both cases; all_dates tells the two apart.
    const purchase::PoListQuery q{.type = 3, .all_dates = all_dates, .from = kYearFrom, .to = kToday};
    purchase::PoList list;
    for (auto _ : state) {
        list = purchase::po_list_rows(book, q);
        benchmark::DoNotOptimize(list.rows.data());
    }
    bench::Figures f;
    for (const purchase::PoListRow& r : list.rows) row(f, r.pcode, r.accno, r.supplier, r.value.scaled_int64(2));
    // The count and total are the list's own, not added up again here, so they are compared with
    // the plain side's separate count and sum.
    f.add("count", static_cast<long long>(list.found)).add("total", list.total.scaled_int64(2));
    state.counters["rows"] = static_cast<double>(list.rows.size());
    bench::ours(state, all_dates ? "all dates" : "one year", f);
}

void Plain(benchmark::State& state, bool all_dates) {
    Orders& o = orders();
    const std::string sql =
        "SELECT th_pcode, th_status, th_odate, th_ddate, th_desc, th_value, th_weight, th_solvent, th_instat, th_dept, "
        "th_cwho, th_auth_by, th_altaddr, ac_accno, ac_name, ac_status FROM po_th "
        "LEFT JOIN pl_ac ON ac_acode = th_acode AND pl_ac._del = 0 WHERE po_th._del = 0 AND th_status > 0" +
        std::string(all_dates ? " ORDER BY th_pcode" : " AND th_odate BETWEEN ?1 AND ?2 ORDER BY th_odate, th_pcode");
    sqlite3_stmt* s = prepare(o.plain, sql.c_str());
    // Turns a date into the whole number the query compares th_odate with: 15 March 2024 becomes
    // 20240315.
    const auto ymd = [](Date d) { return static_cast<long long>(d.year()) * 10000 + d.month() * 100 + d.day(); };
    struct Row {
        std::string pcode, accno, name;
        long long value;
    };
    std::vector<Row> rows;
    long long total = 0;
    for (auto _ : state) {
        rows.clear();
        // Cleared along with the rows on every pass; otherwise the total would grow with the
        // number of passes.
        total = 0;
        // Only the one-year query has the two parameters, so there is nothing to bind for all
        // dates.
        if (!all_dates) {
            sqlite3_bind_int64(s, 1, ymd(kYearFrom));
            sqlite3_bind_int64(s, 2, ymd(kToday));
        }
        while (sqlite3_step(s) == SQLITE_ROW) {
            // The LEFT JOIN gives null names for an order without a supplier record, and a
            // std::string can't be made from a null pointer, so null becomes empty text.
            const auto txt = [&](int i) {
                const unsigned char* t = sqlite3_column_text(s, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            // Columns are taken by position: 0 is the order code, 5 the value, 13 and 14 the
            // supplier's code and name. A change to the SELECT list must be carried through here
            // and to the two loops below.
            Row r{txt(0), txt(13), txt(14), sqlite3_column_int64(s, 5)};
            // The figures need four of the sixteen columns. The other twelve are read here and
            // below so that the plain side also pays for fetching the whole row.
            for (int i : {2, 3, 6, 7, 8, 1, 15}) benchmark::DoNotOptimize(sqlite3_column_int64(s, i));
            for (int i : {4, 9, 10, 11, 12}) benchmark::DoNotOptimize(sqlite3_column_text(s, i));
            total += r.value;
            rows.push_back(std::move(r));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_finalize(s);
    bench::Figures f;
    for (const Row& r : rows) row(f, r.pcode, r.accno, r.name, r.value);
    f.add("count", static_cast<long long>(rows.size())).add("total", total);
    bench::plain(state, all_dates ? "all dates" : "one year", f);
}

void BM_AllDates_Ours(benchmark::State& state) { Ours(state, true); }
void BM_AllDates_Plain(benchmark::State& state) { Plain(state, true); }
void BM_OneYear_Ours(benchmark::State& state) { Ours(state, false); }
void BM_OneYear_Plain(benchmark::State& state) { Plain(state, false); }

// No pass count is fixed: each pass reads the whole list afresh and the figures come from the last
// one, so they don't depend on how many passes were run.
ACC_BENCHMARK(BM_AllDates_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AllDates_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_OneYear_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_OneYear_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()

// The sales analyses over a book of 10^6 posted transactions over three years (nine in
// ten documents of five lines, with costs, one in ten payments), three sales persons, ten
// departments, twenty countries and 10^4 customers with turnover, beside plain SQLite
// doing the same work on a copy of the same stored records (in a file of its own, with
// indexes of its own). Each pair first checks both sides gave the same rows and figures.
// - month_*: one month of the sales analysis, the customers by sales type, the payments
//   by type and the sales by country summary (the engine's rows, all of them: for three of
//   them the report's first screen, as a month's groups fit on it; a month's pairs of
//   customers by sales type fill many pages), beside a plain GROUP BY giving the same rows.
//   Goals: within 1.5x and under 50 ms.
// - pairs_first_screen_*: the printed customers by sales type for the month, from the call
//   to page 1 on the screen ("View (text)", the viewer opening while the run goes on; the
//   run reads the whole month first, a code's pairs being ranked by their totals), beside
//   plain SQLite's GROUP BY in the printed order giving that page's rows (compared). The
//   time is the first screen's (manual time); its CPU time is the counter first_cpu_ms.
//   Goals: within 1.5x and under 50 ms.
// - ranking_*: customers by sales over the 10^4 customers, beside a plain read of the
//   turnover rows putting them in the same rank order (rows and order checked). Goals:
//   within 1.5x and under 50 ms.
// - profit_detail_*: the detail form of the profit analysis over the whole book, streamed,
//   beside a plain ordered SELECT joining each transaction's customer for its code and
//   name, as the lines show them. Goal: within 1.5x.
// ACC_BENCH_TRANSACTIONS sets the size; ACC_BENCH_KEEP=1 keeps the books (acc-sl-analyses-<size>
// in the temp folder) for the next run.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "first_screen.h"
#include "plain_sqlite.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/reports/sl_analyses.h"
#include "sales/windows/sl_analysis_print.h"

namespace analyses_bench {

using namespace acc;

inline int64_t transactions() {
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}
constexpr int kCustomers = 10'000, kLines = 5;
const Date kMonthFrom = Date::from_ymd(2024, 6, 1), kMonthTo = Date::from_ymd(2024, 6, 30);

inline std::string zero_padded(int v, size_t width) {
    const std::string t = std::to_string(v);
    return std::string(width > t.size() ? width - t.size() : 0, '0') + t;
}
inline std::string acode_of(int c) { return text::pad_left(std::to_string(c), 8); }
inline int customer_of(int64_t i) { return 1 + static_cast<int>((i * 7919) % kCustomers); }
inline Date date_of(int64_t i, int64_t n) {
    return Date::from_ymd(2023, 1, 1).add_days(static_cast<int>(i * 1095 / std::max<int64_t>(1, n)));
}
inline int type_of(int64_t i) { return i % 10 == 9 ? 4 + static_cast<int>((i / 10) % 3) : i % 10 == 8 ? 3 : 1; }
inline int64_t line_pence(int64_t i, int k) {
    const int64_t v = 1000 + (i * 31 + k * 17) % 5000;
    return type_of(i) == 3 ? -v : v;
}
inline std::string sanal_of(int64_t i, int k) {
    const int s = static_cast<int>((i + k) % 21);
    return s == 20 ? std::string() : "S" + zero_padded(s + 1, 2);
}
inline int disc_of(int64_t i) { return i % 5 == 0 ? 10 : 0; }
inline std::string dept_of(int64_t i) {
    const int d = static_cast<int>(i % 11);
    return d == 10 ? std::string() : "D" + zero_padded(d + 1, 2);
}
inline std::string srep_of(int64_t i) {
    const int d = static_cast<int>(i % 4);
    return d == 3 ? std::string() : "E" + std::to_string(d + 1);
}
inline std::string country_of(int c) {
    const int k = c % 21;
    return k == 20 ? std::string("ZZ") : "C" + zero_padded(k + 1, 2);
}
inline std::string ptype_of(int64_t i) { return "P" + std::to_string(1 + i % 3); }

// The plain side's indexes: the keys it looks rows up by, the order the detail lists the
// transactions in, and for the month's GROUP BYs one index holding every column they read of
// a transaction (so a month's transactions are read from it alone), as one of the lines.
constexpr const char* kPlainIndexes =
    "CREATE INDEX p_cd0 ON p_cd(cd_type, cd_code, _del);"
    "CREATE INDEX p_ac0 ON p_ac(ac_acode, _del, ac_accno, ac_name, ac_country);"
    "CREATE INDEX p_th0 ON p_th(th_tcode);"
    "CREATE INDEX p_th1 ON p_th(th_tdate, th_type, th_ref, th_tcode);"
    "CREATE INDEX p_th2 ON p_th(th_tdate, th_type, th_hist, _del, th_tcode, th_acode, th_disc, th_ptype, th_value,"
    " th_tax);"
    "CREATE INDEX p_td0 ON p_td(td_tcode, td_line, _del, td_sanal, td_value);"
    "CREATE INDEX p_to0 ON p_to(to_acode, to_year, _del, to_value);";

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    int64_t n = transactions();
    Books()
        : BenchCompany(bench::keep_asked() ? "acc-sl-analyses-" + std::to_string(transactions())
                                           : bench::per_process("acc-sl-analyses"),
                       bench::keep_asked()) {
        open_session();
        app->program.clock = [] { return DateTime(Date::from_ymd(2025, 12, 31), 9 * 3600); };
        if (made) {
            ds = std::make_unique<db::DataSession>(app->environment());
            plain = bench::open_like_engine(dir + "/plain.db");
            p.db = plain;
            return;
        }
        make();
        mark_made();
    }
    void make() {
        create_tables({"ac_st", "ac_cd", "em_ed", "sl_ac", "sl_th", "sl_td", "sl_to"});
        start_counters({});
        db::Cursor& cd = ds->open("ac_cd");
        db::Cursor& em = ds->open("em_ed");
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& to = ds->open("sl_to");
        db::Transaction t(th.database());
        const auto code = [&](const char* type, const std::string& c) {
            cd.append({{"cd_type", Value(type)}, {"cd_code", Value(c)}, {"cd_desc", Value("Code " + c)}});
        };
        for (int k = 1; k <= 20; ++k) {
            code("S", "S" + zero_padded(k, 2));
            code("U", "C" + zero_padded(k, 2));
        }
        for (int k = 1; k <= 10; ++k) code("D", "D" + zero_padded(k, 2));
        for (int k = 1; k <= 3; ++k) {
            code("P", "P" + std::to_string(k));
            em.append({{"ed_id", Value("E" + std::to_string(k))}, {"ed_ref", Value("REP" + std::to_string(k))}});
        }
        for (int c = 1; c <= kCustomers; ++c)
            ac.append({{"ac_acode", Value(acode_of(c))}, {"ac_accno", Value("A" + zero_padded(c, 6))},
                       {"ac_name", Value("Customer " + std::to_string(c))}, {"ac_country", Value(country_of(c))}});
        std::map<std::pair<int, int>, int64_t> turnover;  // customer, year: net pence
        for (int64_t i = 0; i < n; ++i) {
            const std::string tcode = text::pad_left(std::to_string(i + 1), 8);
            const int type = type_of(i), c = customer_of(i);
            const Date d = date_of(i, n);
            int64_t net = 0;
            if (type <= 3)
                for (int k = 0; k < kLines; ++k) {
                    const int64_t v = line_pence(i, k);
                    net += v;
                    td.append({{"td_tcode", Value(tcode)}, {"td_line", Value(text::pad_left(std::to_string(k + 1), 3))},
                               {"td_qty", Value(Decimal(1))}, {"td_sanal", Value(sanal_of(i, k))},
                               {"td_desc", Value("Line")}, {"td_value", Value(Decimal(v) / Decimal(100))}});
                }
            const int64_t tax = type <= 3 ? net / 5 : 0, cost = type <= 3 ? net * 3 / 5 : 0;
            const int64_t value = type <= 3 ? net + tax : -(2000 + i % 3000);
            if (type <= 3) turnover[{c, d.year()}] += net;
            th.append({{"th_tcode", Value(tcode)}, {"th_acode", Value(acode_of(c))}, {"th_hist", Value("H")},
                       {"th_type", Value(Decimal(type))}, {"th_tdate", Value(d)},
                       {"th_ref", Value("R" + std::to_string(i % 100000))},
                       {"th_value", Value(Decimal(value) / Decimal(100))}, {"th_tax", Value(Decimal(tax) / Decimal(100))},
                       {"th_cost", Value(Decimal(cost) / Decimal(100))}, {"th_dept", Value(dept_of(i))},
                       {"th_srep", Value(srep_of(i))}, {"th_ptype", Value(type >= 4 ? ptype_of(i) : std::string())},
                       {"th_disc", Value(Decimal(disc_of(i)))}});
        }
        for (const auto& [k, v] : turnover)
            to.append({{"to_acode", Value(acode_of(k.first))}, {"to_year", Value(std::to_string(k.second))},
                       {"to_value", Value(Decimal(v) / Decimal(100))}});
        t.commit();
        // The plain side's copy of the same stored records in a file of its own, set up as
        // the engine sets up its, with its own indexes over the columns its queries read.
        plain = bench::open_like_engine(dir + "/plain.db");
        p.db = plain;
        bench::copy_engine_tables(plain, dir + "/" + db::database_file_name,
                                  {{"ac_cd", "p_cd"}, {"sl_ac", "p_ac"}, {"sl_th", "p_th"}, {"sl_td", "p_td"},
                                   {"sl_to", "p_to"}});
        p.exec(kPlainIndexes);
    }
};

inline Books& books() {
    static Books b;
    return b;
}

inline int64_t pence(const Decimal& d) { return (d * Decimal(100)).round(0).to_int64(); }

// The groups a run hands over, as rows of their code (the catch-all's name) and figures.
struct Groups : sales::AnalysisSink {
    bench::Figures f;
    bool pairs = false;
    void group(const sales::AnalysisGroup& g) override {
        const std::string code = g.catch_all && g.code.empty() ? g.name : g.code;
        if (pairs) f.row_of({code, text::trim(g.account), std::to_string(pence(g.totals[0]))});
        else
            f.row_of({code, std::to_string(pence(g.totals[0])), std::to_string(pence(g.totals[1])),
                      std::to_string(pence(g.totals[2])), std::to_string(g.count)});
    }
};

inline bench::Figures plain_rows(sqlite3* db, const char* sql, int from, int to, int columns) {
    bench::Figures f;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_int(s, 1, from);
    sqlite3_bind_int(s, 2, to);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> v;
        for (int k = 0; k < columns; ++k) {
            const unsigned char* t = sqlite3_column_text(s, k);
            v.push_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        f.row_of(v);
    }
    sqlite3_finalize(s);
    return f;
}

// The plain queries read the engine's records as stored: dates as yyyymmdd, amounts in
// hundredths, discounts in ten-thousandths, key codes padded to their width (a line's
// sales code is held without its trailing blanks), deleted records marked in _del.
constexpr const char* kSalesSql =
    "SELECT CASE WHEN td.td_sanal = '' THEN 'No sales code given?' WHEN cd.cd_code IS NULL THEN 'No sales code found?'"
    " ELSE td.td_sanal END, CAST(SUM(ROUND(td.td_value * (1000000 - th.th_disc) / 1000000.0)) AS INTEGER) AS total,"
    " 0, 0, 0"
    " FROM p_th th JOIN p_td td ON td.td_tcode = th.th_tcode AND td._del = 0"
    " LEFT JOIN p_cd cd ON cd.cd_type = 'S' AND cd.cd_code = printf('%-8s', td.td_sanal) AND cd._del = 0"
    " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 1 AND 3 AND th.th_hist IN ('C', 'H') AND th._del = 0"
    " GROUP BY 1 HAVING total <> 0";
constexpr const char* kPairsSql =
    "SELECT td.td_sanal, RTRIM(ac.ac_accno),"
    " CAST(SUM(ROUND(td.td_value * (1000000 - th.th_disc) / 1000000.0)) AS INTEGER) AS total"
    " FROM p_th th JOIN p_td td ON td.td_tcode = th.th_tcode AND td._del = 0"
    " JOIN p_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
    " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 1 AND 3 AND th.th_hist IN ('C', 'H') AND th._del = 0"
    " GROUP BY td.td_sanal, th.th_acode HAVING total >= 0";
constexpr const char* kPaymentsSql =
    "SELECT th.th_ptype, SUM(CASE WHEN th.th_type = 4 THEN -th.th_value ELSE 0 END),"
    " SUM(CASE WHEN th.th_type = 6 THEN th.th_value ELSE 0 END), SUM(CASE WHEN th.th_type = 5 THEN th.th_value ELSE 0 END),"
    " COUNT(*) FROM p_th th"
    " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 4 AND 6 AND th.th_hist IN ('C', 'H') AND th._del = 0"
    " GROUP BY th.th_ptype";
constexpr const char* kCountrySql =
    "SELECT ac.ac_country, SUM(th.th_value - th.th_tax), SUM(th.th_tax), 0, 0"
    " FROM p_th th JOIN p_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
    " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 1 AND 3 AND th.th_hist IN ('C', 'H') AND th._del = 0"
    " GROUP BY ac.ac_country";

inline int stored_date(Date d) { return std::stoi(d.dtos()); }

// One month: `which` 0 sales analysis, 1 customers by sales type, 2 payments, 3 country summary.
inline void analyses_month(benchmark::State& state, int which, bool ours) {
    Books& b = books();
    const frame::Book book = b.ctx();
    static const char* names[] = {"sales analysis", "customers by sales type", "payments by type", "country summary"};
    bench::Figures f;
    for (auto _ : state) {
        if (ours) {
            Groups g;
            g.pairs = which == 1;
            bool ok = true;
            switch (which) {
                case 0: ok = static_cast<bool>(sales::sales_analysis(book, {kMonthFrom, kMonthTo, false, "", 0}, g)); break;
                case 1:
                    ok = static_cast<bool>(
                        sales::customer_sales_analysis(book, {kMonthFrom, kMonthTo, false, Decimal(0)}, g));
                    break;
                case 2: ok = static_cast<bool>(sales::payments_by_type(book, {kMonthFrom, kMonthTo, "", false}, g)); break;
                default:
                    ok = static_cast<bool>(sales::sales_by_country(
                        book, {kMonthFrom, kMonthTo, sales::CountryReport::summary, true, "", ""}, g));
            }
            if (!ok) state.SkipWithError("refused");
            f = g.f;
        } else {
            static const char* sql[] = {kSalesSql, kPairsSql, kPaymentsSql, kCountrySql};
            f = plain_rows(b.plain, sql[which], stored_date(kMonthFrom), stored_date(kMonthTo), which == 1 ? 3 : 5);
        }
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    ours ? bench::ours(state, names[which], f) : bench::plain(state, names[which], f);
}

// The printed customers by sales type for the month, page 1 on the screen ("View (text)",
// the viewer opening while the run goes on; the run reads the whole month first, as the
// pairs of a code are ranked by their totals): its pair rows as their code (as the code's
// first row shows it), customer's visible code and total in pence.
constexpr int kPairsPage1 = 54;  // the pair rows under page 1's five heading lines

inline void pairs_first_screen_ours(benchmark::State& state) {
    Books& b = books();
    b.output_to(frame::device::view_text);
    const auto lines = bench::first_screens(
        state, *b.app, [&] { sales::sl_customer_sales_analysis(b.ctx(), kMonthFrom, kMonthTo, 1, Decimal(0)); },
        bench::Repeat::warm_page_1);
    if (!lines) return;
    bench::Figures f;
    bench::printed_pairs(*lines, "S/A", f);
    bench::ours(state, "customers by sales type page 1", f);
}

// Plain SQLite's page 1: the month's pairs by one GROUP BY in the printed order, the first
// page's rows of it.
inline void pairs_first_screen_plain(benchmark::State& state) {
    Books& b = books();
    static const std::string sql = std::string(kPairsSql) + " ORDER BY td.td_sanal, total DESC, th.th_acode LIMIT " +
                                   std::to_string(kPairsPage1);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(b.plain, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(b.plain));
    const bench::Figures f = bench::plain_first_screens(state, [&] {
        sqlite3_bind_int(s, 1, stored_date(kMonthFrom));
        sqlite3_bind_int(s, 2, stored_date(kMonthTo));
        return bench::stepped_rows(s);
    });
    sqlite3_finalize(s);
    bench::plain(state, "customers by sales type page 1", f);
}

// Customers by sales for 2025, all four years: each customer with turnover in one of them,
// in rank order (the key of each figure rounded to whole units, right-aligned in 15, the
// first without its sign, then the customer's place among those ranked in record order, in
// 5, the keys descending). The rows' order counts in the check as well as the rows.
constexpr const char* kRankingSql =
    "WITH t AS (SELECT to_acode,"
    " SUM(CASE WHEN to_year = '2025' THEN to_value ELSE 0 END) AS y0, SUM(CASE WHEN to_year = '2024' THEN to_value ELSE 0 END) AS y1,"
    " SUM(CASE WHEN to_year = '2023' THEN to_value ELSE 0 END) AS y2, SUM(CASE WHEN to_year = '2022' THEN to_value ELSE 0 END) AS y3"
    " FROM p_to WHERE _del = 0 AND to_year IN ('2025', '2024', '2023', '2022') GROUP BY to_acode),"
    " r AS (SELECT RTRIM(ac.ac_accno) AS accno, y0, y1, y2, y3, ROW_NUMBER() OVER (ORDER BY ac._recno) AS n"
    " FROM p_ac ac JOIN t ON t.to_acode = ac.ac_acode WHERE ac._del = 0 AND (y0 <> 0 OR y1 <> 0 OR y2 <> 0 OR y3 <> 0))"
    " SELECT accno, y0, y1, y2, y3 FROM r ORDER BY printf('%15d%15d%15d%15d%5d',"
    " ABS((y0 + (CASE WHEN y0 < 0 THEN -50 ELSE 50 END)) / 100), (y1 + (CASE WHEN y1 < 0 THEN -50 ELSE 50 END)) / 100,"
    " (y2 + (CASE WHEN y2 < 0 THEN -50 ELSE 50 END)) / 100, (y3 + (CASE WHEN y3 < 0 THEN -50 ELSE 50 END)) / 100, n) DESC";

// The rows in the order given, and that order as a figure (each row's hash folded in turn).
struct OrderedRows {
    bench::Figures f;
    uint64_t order = 0;
    void row_of(const std::vector<std::string>& fields) {
        const uint64_t before = f.row_sum;
        f.row_of(fields);
        order = order * 1099511628211ULL + (f.row_sum - before);
    }
    bench::Figures done() { return f.add("row order", std::to_string(order)); }
};

inline void analyses_ranking(benchmark::State& state, bool ours) {
    Books& b = books();
    const frame::Book book = b.ctx();
    bench::Figures f;
    for (auto _ : state) {
        OrderedRows rows;
        if (ours) {
            auto r = sales::customers_ranked(book, {2025, 4, false});
            if (!r) state.SkipWithError(r.reason().c_str());
            else
                for (const sales::RankRow& row : r->rows)
                    rows.row_of({text::trim(row.accno), std::to_string(pence(row.figures[0])),
                                 std::to_string(pence(row.figures[1])), std::to_string(pence(row.figures[2])),
                                 std::to_string(pence(row.figures[3]))});
        } else {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(b.plain, kRankingSql, -1, &s, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(b.plain));
            while (sqlite3_step(s) == SQLITE_ROW) {
                std::vector<std::string> v;
                for (int k = 0; k < 5; ++k) v.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, k)));
                rows.row_of(v);
            }
            sqlite3_finalize(s);
        }
        f = rows.done();
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    ours ? bench::ours(state, "customers by sales", f) : bench::plain(state, "customers by sales", f);
}

// Every transaction listed, streamed; its date, reference, customer's code and name, net and profit.
struct Streamed : sales::AnalysisSink {
    bench::Figures f;
    void lines(std::span<const sales::AnalysisLine> page) override {
        for (const sales::AnalysisLine& l : page)
            f.row_of({l.tdate.dtos(), l.ref, text::trim(l.accno), l.name, std::to_string(pence(l.value)),
                      std::to_string(pence(l.profit))});
    }
};

inline void analyses_profit_detail(benchmark::State& state, bool ours) {
    Books& b = books();
    const frame::Book book = b.ctx();
    bench::Figures f;
    const Date from = Date::from_ymd(2023, 1, 1), to = Date::from_ymd(2025, 12, 31);
    for (auto _ : state) {
        if (ours) {
            Streamed s;
            if (!sales::profit_analysis(book, {from, to, true, frame::PeriodStep::month, "", false}, s))
                state.SkipWithError("refused");
            f = s.f;
        } else {
            f = plain_rows(b.plain,
                           "SELECT th.th_tdate, RTRIM(th.th_ref), RTRIM(ac.ac_accno), RTRIM(ac.ac_name),"
                           " th.th_value - th.th_tax, th.th_value - th.th_tax - th.th_cost"
                           " FROM p_th th LEFT JOIN p_ac ac ON ac.ac_acode = th.th_acode AND ac._del = 0"
                           " WHERE th.th_tdate BETWEEN ?1 AND ?2 AND th.th_type BETWEEN 1 AND 3"
                           " AND th.th_hist IN ('C', 'H') AND th._del = 0"
                           " ORDER BY th.th_tdate, th.th_type, th.th_ref, th.th_tcode",
                           stored_date(from), stored_date(to), 6);
        }
    }
    state.counters["rows"] = static_cast<double>(f.rows);
    ours ? bench::ours(state, "profit detail", f) : bench::plain(state, "profit detail", f);
}

}  // namespace analyses_bench

using analyses_bench::analyses_month;
using analyses_bench::analyses_profit_detail;
using analyses_bench::analyses_ranking;
using analyses_bench::pairs_first_screen_ours;
using analyses_bench::pairs_first_screen_plain;

#define ACC_ANALYSES_BENCHMARKS()                                                                        \
    ACC_BENCHMARK_CAPTURE(analyses_month, sales_analysis_plain, 0, false);                        \
    ACC_BENCHMARK_CAPTURE(analyses_month, sales_analysis_ours, 0, true);                          \
    ACC_BENCHMARK_CAPTURE(analyses_month, customers_by_sales_type_plain, 1, false);               \
    ACC_BENCHMARK_CAPTURE(analyses_month, customers_by_sales_type_ours, 1, true);                 \
    ACC_BENCHMARK_CAPTURE(analyses_month, payments_by_type_plain, 2, false);                      \
    ACC_BENCHMARK_CAPTURE(analyses_month, payments_by_type_ours, 2, true);                        \
    ACC_BENCHMARK_CAPTURE(analyses_month, country_summary_plain, 3, false);                       \
    ACC_BENCHMARK_CAPTURE(analyses_month, country_summary_ours, 3, true);                         \
    BENCHMARK(pairs_first_screen_plain)->MeasureProcessCPUTime()->UseManualTime()->Iterations(5);   \
    BENCHMARK(pairs_first_screen_ours)->MeasureProcessCPUTime()->UseManualTime()->Iterations(5);    \
    ACC_BENCHMARK_CAPTURE(analyses_ranking, customers_by_sales_plain, false);                     \
    ACC_BENCHMARK_CAPTURE(analyses_ranking, customers_by_sales_ours, true);                       \
    ACC_BENCHMARK_CAPTURE(analyses_profit_detail, profit_detail_plain, false)->Iterations(3);    \
    ACC_BENCHMARK_CAPTURE(analyses_profit_detail, profit_detail_ours, true)->Iterations(3)

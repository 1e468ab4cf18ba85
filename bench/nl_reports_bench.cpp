// The nominal reports' figures on 200 accounts with 10^6 legs over three years of 12
// monthly periods (two departments, the period totals stored), against plain SQLite
// computing the same figures in one query, in the same database file:
//
//   - the trial balance in each layout (2025 periods 1 to 3; the year to period 3) and one
//     query over nl_ap joined to nl_ac giving every account's span and year sums;
//   - the one-column profit and loss and statement of financial position, and the same
//     query restricted to the report groups' accounts (joined to ac_cd);
//   - the profit and loss of one department from the legs, and one GROUP BY over the
//     same legs.
//
//   build/bench/nl_reports_bench --benchmark_repetitions=3
//
// Making the books takes a minute; with ACC_BENCH_KEEP=1 they stay in the temp folder
// after the run and the next run with it set uses them again.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/procs/codes.h"
#include "frame/window/busy_bar.h"
#include "nominal/nl_proc.h"
#include "nominal/reports/nl_reports.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;

const int kLegs = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);  // ACC_BENCH_LEGS=n: a small run
constexpr int kAccounts = 200;

struct Books : bench::BenchCompany {
    Books() : BenchCompany("acc-nl-reports-bench", bench::keep_asked()) {
        frame::register_busy_windows(registry);
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = " 3";
        company.app_prd_sdate = Date::from_ymd(2025, 3, 1);
        company.app_prd_edate = Date::from_ymd(2025, 3, 31);
        open_session();
        if (!made) make();
        ds = std::make_unique<db::DataSession>(app->environment());
        open_plain(SQLITE_OPEN_READONLY);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "ac_dr", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning"});
        start_counters({101, 106, 107, 203});
        for (const char* t : {"nl_ac", "nl_th", "nl_ap", "nl_pd", "ac_cd"}) ds->open(t);
        const char* const groups[] = {"EXP", "INC", "AST", "LIA", "EQU"};
        for (int k = 0; k < 5; ++k)
            ds->get("ac_cd").append({{"cd_type", Value("N")},
                                     {"cd_code", Value(groups[k])},
                                     {"cd_desc", Value(std::string("Group ") + groups[k])},
                                     {"cd_ncode1", Value(text::pad_left(std::to_string(k + 1), 8))},
                                     {"cd_rate", Value(Decimal(k + 1))}});
        for (const char* dept : {"NORTH", "SOUTH"})
            ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value(dept)}, {"cd_desc", Value(dept)}});
        std::vector<std::string> accounts;
        for (int i = 0; i < kAccounts; ++i) {
            std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
            ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                     {"ac_accno", Value(std::to_string(1000 + i))},
                                     {"ac_desc", Value("Account " + std::to_string(i))},
                                     {"ac_type", Value(Decimal(1 + i % 5))},
                                     {"ac_rcode", Value(groups[i % 5])},
                                     {"ac_cash", Value("N")},
                                     {"ac_curr", Value("GBP")}});
            accounts.push_back(ncode);
        }
        for (int y = 2023; y <= 2025; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();

        // Balanced pairs over 36 months, the two legs of a pair in one department.
        db::Cursor& th = ds->get("nl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kLegs; ++i) {
            const int pair = i / 2;
            const int month = pair % 36;
            const int year = 2023 + month / 12;
            const Date date = Date::from_ymd(year, 1 + month % 12, 1 + pair % 28);
            const Decimal amount = Decimal::from_scaled(100 + pair % 99991, 2);
            const std::string& account = accounts[(pair * 7 + (i % 2) * 13) % kAccounts];
            char ntran[16], post[16];
            std::snprintf(ntran, sizeof ntran, "%8d", i + 1);
            std::snprintf(post, sizeof post, "%8d", pair + 1);
            th.append({{"th_ntran", Value(ntran)},
                       {"th_post", Value(post)},
                       {"th_ncode", Value(account)},
                       {"th_tdate", Value(date)},
                       {"th_year", Value(std::to_string(year))},
                       {"th_period", Value(text::pad_left(std::to_string(1 + month % 12), 2))},
                       {"th_desc", Value("Journal " + std::to_string(pair))},
                       {"th_dept", Value(pair % 2 ? "NORTH" : "SOUTH")},
                       {"th_debit", Value(i % 2 ? Decimal() : amount)},
                       {"th_credit", Value(i % 2 ? amount : Decimal())},
                       {"th_curr", Value("GBP")},
                       {"th_cdebit", Value(i % 2 ? Decimal() : amount)},
                       {"th_ccredit", Value(i % 2 ? amount : Decimal())},
                       {"th_source", Value("JN ")},
                       {"th_cwho", Value("BENCH")},
                       {"th_dlwho", Value(pair % 50 == 7 ? "BENCH" : "")}});
        }
        tx.commit();
        nominal::nl_recalculate_balances(ctx());  // the period totals nl_ap
        ds.reset();
        mark_made();
    }
};

Books& books() { return bench::books<Books>(); }

// ---- The engine's calls.

// The figures both sides hand over, in pence: an account's row and the report's totals.
long long pence(const Decimal& d) { return d.scaled_int64(2); }
// The span's debits and credits per account with any (the span layouts; the year to date
// layout: the year's), and their totals.
bench::Figures tb_figures(const nominal::TrialBalance& tb) {
    bench::Figures f;
    long long dr = 0, cr = 0;
    for (const nominal::TrialBalanceRow& r : tb.rows) {
        if (r.debit.is_zero() && r.credit.is_zero()) continue;
        f.row(r.ncode, pence(r.debit), pence(r.credit));
        dr += pence(r.debit);
        cr += pence(r.credit);
    }
    return f.add("debit", dr).add("credit", cr);
}

void tb(benchmark::State& state, nominal::TrialBalanceAsk::Layout layout) {
    Books& b = books();
    nominal::TrialBalanceAsk ask;
    ask.year = "2025";
    ask.period = "1";
    ask.span = layout == nominal::TrialBalanceAsk::Layout::year_to_date ? 1 : 3;
    if (layout == nominal::TrialBalanceAsk::Layout::year_to_date) ask.period = "3";
    ask.layout = layout;
    size_t rows = 0;
    std::optional<nominal::TrialBalance> last;
    for (auto _ : state) {
        frame::Result<nominal::TrialBalance> r = nominal::trial_balance(b.ctx(), ask);
        if (!r) return state.SkipWithError(r.reason().c_str());
        rows = r->rows.size();
        benchmark::DoNotOptimize(r->total_debit);
        last = std::move(*r);
    }
    state.counters["rows"] = static_cast<double>(rows);
    bench::ours(state,
                layout == nominal::TrialBalanceAsk::Layout::year_to_date ? "trial balance, year to date"
                                                                           : "trial balance, span",
                tb_figures(*last));
}
void BM_TrialBalance_Opening_Ours(benchmark::State& s) { tb(s, nominal::TrialBalanceAsk::Layout::opening); }
void BM_TrialBalance_Period_Ours(benchmark::State& s) { tb(s, nominal::TrialBalanceAsk::Layout::period); }
void BM_TrialBalance_YearToDate_Ours(benchmark::State& s) { tb(s, nominal::TrialBalanceAsk::Layout::year_to_date); }

// Runs one engine call per iteration and hands over the figures of its last answer as
// `what`; a refusal stops the run.
template <class Call, class Figures>
void engine(benchmark::State& state, const char* what, Call call, Figures figures) {
    Books& b = books();
    std::optional<std::decay_t<decltype(*call(b.ctx()))>> last;
    for (auto _ : state) {
        auto r = call(b.ctx());
        if (!r) return state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(&*r);
        last = std::move(*r);
    }
    bench::ours(state, what, figures(*last));
}

nominal::ProfitLossAsk profit_loss_ask(const std::string& dept) {
    nominal::ProfitLossAsk ask;
    ask.year = "2025";
    ask.period = "1";
    ask.span = 3;
    ask.dept = dept;
    ask.from_legs = !dept.empty();
    return ask;
}

// Per account printed: the span's movement and the year to date, signed by its type; and
// their totals.
bench::Figures pl_figures(const nominal::ProfitLoss& pl) {
    bench::Figures f;
    long long period = 0, ytd = 0;
    for (const nominal::ProfitLossGroup& g : pl.groups)
        for (const nominal::ProfitLossLine& l : g.accounts) {
            if (l.period.is_zero() && l.ytd.is_zero()) continue;
            f.row(l.ncode, pence(l.period), pence(l.ytd));
            period += pence(l.period);
            ytd += pence(l.ytd);
        }
    return f.add("period", period).add("ytd", ytd);
}

// Per account printed: the span's change and the closing balance, signed by its type.
bench::Figures bs_figures(const nominal::BalanceSheet& bs) {
    bench::Figures f;
    long long change = 0, closing = 0;
    for (const nominal::BalanceSheetGroup& g : bs.groups)
        for (const nominal::BalanceSheetLine& l : g.accounts) {
            if (l.f.change.is_zero() && l.f.closing.is_zero()) continue;
            f.row(l.ncode, pence(l.f.change), pence(l.f.closing));
            change += pence(l.f.change);
            closing += pence(l.f.closing);
        }
    return f.add("period", change).add("ytd", closing);
}

void BM_ProfitLoss_Ours(benchmark::State& state) {
    engine(state, "profit and loss", [](frame::Ctx c) { return nominal::profit_loss(c, profit_loss_ask("")); },
           pl_figures);
}

void BM_ProfitLossByDept_Ours(benchmark::State& state) {
    engine(state, "profit and loss of a department",
           [](frame::Ctx c) { return nominal::profit_loss(c, profit_loss_ask("NORTH")); }, pl_figures);
}

void BM_BalanceSheet_Ours(benchmark::State& state) {
    engine(state, "statement of financial position",
           [](frame::Ctx c) { return nominal::balance_sheet(c, {.year = "2025", .period = "1", .span = 3}); },
           bs_figures);
}

// ---- Plain SQLite: one query each, every row read out.

// A row of the plain queries: the account, its type and four sums in pence.
struct PlainRow {
    std::string ncode;
    int64_t a, b, c, d;
    int type;
};

// An account type's sign: debit less credit for 1 and 3, credit less debit otherwise.
int64_t signed_by(int type, int64_t debit, int64_t credit) { return type == 1 || type == 3 ? debit - credit : credit - debit; }

// The figures of the last run's rows, handed over as each comparison, made of each row by
// its shape.
using PlainShape = void (*)(const PlainRow&, bench::Figures&, long long&, long long&);

struct Handed {
    const char* what;
    PlainShape shape;
};

void plain(benchmark::State& state, const char* sql, std::initializer_list<Handed> handed, const char* first,
           const char* second) {
    Books& b = books();
    sqlite3_stmt* s = bench::prepare(b.plain, sql);
    size_t rows = 0;
    std::vector<PlainRow> out;
    for (auto _ : state) {
        out.clear();
        while (sqlite3_step(s) == SQLITE_ROW)
            out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), sqlite3_column_int64(s, 1),
                           sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3), sqlite3_column_int64(s, 4),
                           sqlite3_column_int(s, 5)});
        sqlite3_reset(s);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_finalize(s);
    state.counters["rows"] = static_cast<double>(rows);
    for (const Handed& h : handed) {
        bench::Figures f;
        long long x = 0, y = 0;
        for (const PlainRow& r : out) h.shape(r, f, x, y);
        f.add(first, x).add(second, y);
        if (!bench::plain(state, h.what, f)) return;
    }
}

// The span's sums of the accounts with any.
void span_sums(const PlainRow& r, bench::Figures& f, long long& dr, long long& cr) {
    if (r.a == 0 && r.b == 0) return;
    f.row(r.ncode, r.a, r.b);
    dr += r.a;
    cr += r.b;
}
// The year's sums of the accounts with any.
void year_sums(const PlainRow& r, bench::Figures& f, long long& dr, long long& cr) {
    if (r.c == 0 && r.d == 0) return;
    f.row(r.ncode, r.c, r.d);
    dr += r.c;
    cr += r.d;
}
// The span's movement and the year's (or every year's) balance, signed by type.
void signed_sums(const PlainRow& r, bench::Figures& f, long long& period, long long& ytd) {
    const int64_t p = signed_by(r.type, r.a, r.b), y = signed_by(r.type, r.c, r.d);
    if (p == 0 && y == 0) return;
    f.row(r.ncode, p, y);
    period += p;
    ytd += y;
}

// An account's report group (the group's code is stored with the blanks its order pads it
// with; the account's is not).
#define REPORT_GROUP "a.ac_rcode = rtrim(g.cd_code)"

#define SPAN_AND_YEAR                                                                                              \
    "SUM(CASE WHEN p.ap_year = '2025' AND p.ap_period BETWEEN ' 1' AND ' 3' THEN p.ap_debit ELSE 0 END), "          \
    "SUM(CASE WHEN p.ap_year = '2025' AND p.ap_period BETWEEN ' 1' AND ' 3' THEN p.ap_credit ELSE 0 END), "         \
    "SUM(CASE WHEN (a.ac_type <= 2 AND p.ap_year = '2025' AND p.ap_period <= ' 3') OR "                             \
    "(a.ac_type > 2 AND p.ap_year || p.ap_period <= '2025 3') THEN p.ap_debit ELSE 0 END), "                        \
    "SUM(CASE WHEN (a.ac_type <= 2 AND p.ap_year = '2025' AND p.ap_period <= ' 3') OR "                             \
    "(a.ac_type > 2 AND p.ap_year || p.ap_period <= '2025 3') THEN p.ap_credit ELSE 0 END), a.ac_type "

void BM_TrialBalance_Plain(benchmark::State& state) {
    plain(state, "SELECT a.ac_ncode, " SPAN_AND_YEAR
                 "FROM nl_ac a LEFT JOIN nl_ap p ON p.ap_ncode = a.ac_ncode AND p._del = 0 WHERE a._del = 0 "
                 "GROUP BY a.ac_type, a.ac_accno, a.ac_ncode ORDER BY a.ac_type, a.ac_accno",
          {{"trial balance, span", span_sums}, {"trial balance, year to date", year_sums}}, "debit", "credit");
}

void BM_ProfitLoss_Plain(benchmark::State& state) {
    plain(state, "SELECT a.ac_ncode, " SPAN_AND_YEAR
                 "FROM ac_cd g JOIN nl_ac a ON " REPORT_GROUP " AND a._del = 0 "
                 "LEFT JOIN nl_ap p ON p.ap_ncode = a.ac_ncode AND p._del = 0 "
                 "WHERE g._del = 0 AND g.cd_type = 'N' AND g.cd_rate IN (10000, 20000) "
                 "GROUP BY g.cd_ncode1, g.cd_code, a.ac_accno, a.ac_ncode ORDER BY g.cd_ncode1, g.cd_code, a.ac_accno",
          {{"profit and loss", signed_sums}}, "period", "ytd");
}

void BM_BalanceSheet_Plain(benchmark::State& state) {
    plain(state, "SELECT a.ac_ncode, " SPAN_AND_YEAR
                 "FROM ac_cd g JOIN nl_ac a ON " REPORT_GROUP " AND a._del = 0 "
                 "LEFT JOIN nl_ap p ON p.ap_ncode = a.ac_ncode AND p._del = 0 "
                 "WHERE g._del = 0 AND g.cd_type = 'N' AND g.cd_rate IN (30000, 40000, 50000) "
                 "GROUP BY g.cd_ncode1, g.cd_code, a.ac_accno, a.ac_ncode ORDER BY g.cd_ncode1, g.cd_code, a.ac_accno",
          {{"statement of financial position", signed_sums}}, "period", "ytd");
}

// The same department's legs of the year to period 3 on the profit and loss accounts,
// summed per account by one GROUP BY.
void BM_ProfitLossByDept_PlainGroupBy(benchmark::State& state) {
    plain(state, "SELECT t.th_ncode, "
                 "SUM(CASE WHEN t.th_period >= ' 1' THEN t.th_debit ELSE 0 END), "
                 "SUM(CASE WHEN t.th_period >= ' 1' THEN t.th_credit ELSE 0 END), SUM(t.th_debit), SUM(t.th_credit), "
                 "a.ac_type FROM nl_th t JOIN nl_ac a ON a.ac_ncode = t.th_ncode AND a._del = 0 "
                 "JOIN ac_cd g ON " REPORT_GROUP " AND g._del = 0 AND g.cd_type = 'N' AND g.cd_rate IN (10000, 20000) "
                 "WHERE t._del = 0 AND t.th_year = '2025' AND t.th_period <= ' 3' AND RTRIM(t.th_dept) = 'NORTH' "
                 "AND t.th_dlwho = '' GROUP BY t.th_ncode",
          {{"profit and loss of a department", signed_sums}}, "period", "ytd");
}

ACC_BENCHMARK(BM_TrialBalance_Opening_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TrialBalance_Period_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TrialBalance_YearToDate_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TrialBalance_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ProfitLoss_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ProfitLoss_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_BalanceSheet_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_BalanceSheet_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ProfitLossByDept_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ProfitLossByDept_PlainGroupBy)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

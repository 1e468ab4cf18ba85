// The account window opening on an account with 10^5 legs (two years of monthly
// periods), as a user opens it: the six yearly balances and the period list, read from
// the period totals, against plain SQLite doing the same reads of the same table in
// the same database file; and against plain SQLite summing the legs instead, which is
// what the window does not do. Then the first page of one period's postings, ours
// through the window against one plain indexed LIMIT query.
//
//   build/bench/nl_enquiry_bench --benchmark_repetitions=3
//
// The goal: the period list of such an account opens in well under 0.2 s.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/procs/codes.h"
#include "frame/window/busy_bar.h"
#include "nominal/nl_proc.h"
#include "nominal/windows/nl_account_enquiry.h"
#include "nominal/windows/nl_windows.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kLegs = 100'000;  // on the account shown, each against a second account

struct Books : bench::BenchCompany {
    std::string account;

    Books() : BenchCompany(bench::per_process("acc-nl-enquiry-bench")) {
        frame::register_busy_windows(registry);
        nominal::register_nominal_windows(registry);
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = "12";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.user_profile = std::string(100, '0');
        open_session();
        make();
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own index over the columns of the account's legs by period.
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_period ON nl_th(th_ncode, th_year, th_period, th_tdate)",
                     nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "ac_dr", "ac_lf", "nl_ac", "nl_th", "nl_ap", "nl_pd", "nl_rd", "warning"});
        start_counters({101, 106, 107, 203});
        for (const char* t : {"nl_ac", "nl_th", "nl_ap", "nl_pd"}) ds->open(t);
        std::string other;
        for (int i = 0; i < 2; ++i) {
            std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
            ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                     {"ac_accno", Value(std::to_string(4000 + i))},
                                     {"ac_desc", Value(i == 0 ? "Sales" : "Debtors")},
                                     {"ac_type", Value(Decimal(i == 0 ? 2 : 3))},
                                     {"ac_cash", Value("N")},
                                     {"ac_curr", Value("GBP")}});
            (i == 0 ? account : other) = ncode;
        }
        for (int y = 2024; y <= 2025; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        db::Cursor& th = ds->get("nl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < 2 * kLegs; ++i) {
            const int pair = i / 2;
            const int month = pair % 24;
            const Date date = Date::from_ymd(2024 + month / 12, 1 + month % 12, 1 + pair % 28);
            const Decimal amount = Decimal::from_scaled(100 + pair % 99991, 2);
            char ntran[16], post[16];
            std::snprintf(ntran, sizeof ntran, "%8d", i + 1);
            std::snprintf(post, sizeof post, "%8d", pair + 1);
            th.append({{"th_ntran", Value(ntran)},
                       {"th_post", Value(post)},
                       {"th_ncode", Value(i % 2 ? account : other)},
                       {"th_tdate", Value(date)},
                       {"th_year", Value(std::to_string(2024 + month / 12))},
                       {"th_period", Value(text::pad_left(std::to_string(1 + month % 12), 2))},
                       {"th_desc", Value("Invoice " + std::to_string(pair))},
                       {"th_debit", Value(i % 2 ? Decimal() : amount)},
                       {"th_credit", Value(i % 2 ? amount : Decimal())},
                       {"th_curr", Value("GBP")},
                       {"th_source", Value("JN ")},
                       {"th_cwho", Value("BENCH")}});
        }
        tx.commit();
        nominal::nl_recalculate_balances(ctx());  // the period totals start right
    }
};

Books& books() { return bench::books<Books>(); }

// Ours: the account window opened on the account (its details, six yearly balances and
// the current year's period list), then closed.
void BM_OpenPeriodList_Ours(benchmark::State& state) {
    Books& b = books();
    int rows = 0;
    for (auto _ : state) {
        forms::Form* w = b.app->open("nl_account_details_2", {Value(b.account)});
        if (!w) throw std::runtime_error("the account window did not open");
        rows = w->get<forms::ListBox>("pgf.transactions.list1").row_count();
        b.app->release(*w);
    }
    state.counters["legs"] = kLegs;
    state.counters["period_rows"] = rows;
    bench::ours(state, "the period list", bench::Figures{}.count(rows));
}

// Plain SQLite, the same reads: the year's periods, each period's totals row, and the
// totals rows of the six years.
void BM_OpenPeriodList_PlainTotals(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* pd = prepare(b.plain, "SELECT pd_period, pd_desc FROM nl_pd WHERE _del=0 AND pd_year=?1 ORDER BY pd_period");
    sqlite3_stmt* ap = prepare(b.plain,
                               "SELECT ap_debit, ap_credit FROM nl_ap WHERE _del=0 AND ap_ncode=?1 AND ap_year=?2 AND "
                               "ap_period=?3");
    sqlite3_stmt* years = prepare(b.plain,
                                  "SELECT sum(ap_debit), sum(ap_credit) FROM nl_ap WHERE _del=0 AND ap_ncode=?1 AND "
                                  "ap_year=?2");
    int64_t sum = 0, periods = 0;
    for (auto _ : state) {
        periods = 0;
        for (int y = 2025; y > 2019; --y) {
            const std::string year = std::to_string(y);
            sqlite3_bind_text(years, 1, b.account.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(years, 2, year.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(years) == SQLITE_ROW) sum += sqlite3_column_int64(years, 0);
            sqlite3_reset(years);
        }
        sqlite3_bind_text(pd, 1, "2025", -1, SQLITE_STATIC);
        while (sqlite3_step(pd) == SQLITE_ROW) {
            const std::string period(reinterpret_cast<const char*>(sqlite3_column_text(pd, 0)));
            ++periods;
            sqlite3_bind_text(ap, 1, b.account.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(ap, 2, "2025", -1, SQLITE_STATIC);
            sqlite3_bind_text(ap, 3, period.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(ap) == SQLITE_ROW) sum += sqlite3_column_int64(ap, 1);
            sqlite3_reset(ap);
        }
        sqlite3_reset(pd);
        benchmark::DoNotOptimize(sum);
    }
    for (sqlite3_stmt* s : {pd, ap, years}) sqlite3_finalize(s);
    bench::plain(state, "the period list", bench::Figures{}.count(periods));
}

// Plain SQLite summing the account's legs by period: what reading the legs would cost.
void BM_OpenPeriodList_PlainSumOfLegs(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT th_period, sum(th_debit), sum(th_credit) FROM nl_th WHERE _del=0 AND th_ncode=?1 "
                              "AND th_year=?2 AND th_dlwho='' GROUP BY th_period");
    int64_t sum = 0, periods = 0;
    for (auto _ : state) {
        periods = 0;
        sqlite3_bind_text(s, 1, b.account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, "2025", -1, SQLITE_STATIC);
        while (sqlite3_step(s) == SQLITE_ROW) sum += sqlite3_column_int64(s, 2), ++periods;
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(s);
    // (the periods with legs: here every one)
    bench::plain(state, "the period list", bench::Figures{}.count(periods));
}

// Ours: a click on a period of about 4,200 legs shows its first page of postings.
void BM_PeriodPostingsPage_Ours(benchmark::State& state) {
    Books& b = books();
    forms::Form* w = b.app->open("nl_account_details_2", {Value(b.account)});
    if (!w) throw std::runtime_error("the account window did not open");
    auto& periods = w->get<forms::ListBox>("pgf.transactions.list1");
    auto& postings = w->get<forms::ListBox>("pgf.transactions.list2");
    int rows = 0;
    for (auto _ : state) {
        b.app->select_row(periods, 6);
        rows = postings.row_count();
    }
    b.app->release(*w);
    state.counters["page_rows"] = rows;
    bench::ours(state, "a period's first page", bench::Figures{}.count(rows));
}

// Plain SQLite: the first page of live legs of the same period in date order (as many as
// the window shows), through a plain index of its own over the same columns.
void BM_PeriodPostingsPage_PlainLimit(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT th_tdate, th_source, th_desc, th_debit, th_credit, th_ntran FROM nl_th "
                              "WHERE _del=0 AND th_ncode=?1 AND th_year='2025' AND th_period=' 6' AND "
                              "th_dlwho='' ORDER BY th_tdate, rowid LIMIT ?2");
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        sqlite3_bind_text(s, 1, b.account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(s, 2, nominal::AccountEnquiry::posting_rows);
        while (sqlite3_step(s) == SQLITE_ROW) ++rows;
        sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    state.counters["page_rows"] = rows;
    bench::plain(state, "a period's first page", bench::Figures{}.count(rows));
}

ACC_BENCHMARK(BM_OpenPeriodList_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_OpenPeriodList_PlainTotals)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_OpenPeriodList_PlainSumOfLegs)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PeriodPostingsPage_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PeriodPostingsPage_PlainLimit)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

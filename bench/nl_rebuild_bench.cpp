// The balance rebuild over 10^6 legs on 200 accounts (20 of them cash accounts, two
// years of monthly periods, one leg in fifty deleted) against plain SQLite summing the
// same rows with one GROUP BY, in the same database file.
//
// Ours reads every leg once in storage order, finds the period of its date, sums the
// live legs per account, year and period and per cash account, and writes what differs
// (here nothing: the figures are right, so the run is all reading and comparing). The
// plain side only groups and sums, by the stored year and period. The peak resident
// size of the process is reported with each.
//
//   build/bench/nl_rebuild_bench --benchmark_repetitions=3
//
// Making the books takes a minute; with ACC_BENCH_KEEP=1 they stay in the temp folder
// after the run and the next run with it set uses them again.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/procs/codes.h"
#include "frame/window/busy_bar.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;

const int kLegs = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);  // ACC_BENCH_LEGS=n: a small run
constexpr int kAccounts = 200;
constexpr int kCash = 20;

double max_rss_mib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

struct Books : bench::BenchCompany {
    double rss_after_setup = 0;

    Books() : BenchCompany("acc-nl-rebuild-bench", bench::keep_asked()) {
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
        rss_after_setup = max_rss_mib();
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "ac_dr", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning"});
        start_counters({101, 106, 107, 203});
        for (const char* t : {"nl_ac", "nl_th", "nl_ap", "nl_pd"}) ds->open(t);
        std::vector<std::string> accounts;
        for (int i = 0; i < kAccounts; ++i) {
            std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
            ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                     {"ac_accno", Value(std::to_string(1000 + i))},
                                     {"ac_type", Value(Decimal(1 + i % 5))},
                                     {"ac_cash", Value(i < kCash ? "Y" : "N")},
                                     {"ac_curr", Value("GBP")}});
            accounts.push_back(ncode);
        }
        for (int y = 2024; y <= 2025; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();

        // The legs, in balanced pairs, written as the engine files them.
        db::Cursor& th = ds->get("nl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kLegs; ++i) {
            const int pair = i / 2;
            const int month = pair % 24;
            const Date date = Date::from_ymd(2024 + month / 12, 1 + month % 12, 1 + pair % 28);
            const Decimal amount = Decimal::from_scaled(100 + pair % 99991, 2);
            const std::string& account = accounts[(pair * 7 + (i % 2) * 13) % kAccounts];
            const bool cash = (pair * 7 + (i % 2) * 13) % kAccounts < kCash;
            char ntran[16], post[16];
            std::snprintf(ntran, sizeof ntran, "%8d", i + 1);
            std::snprintf(post, sizeof post, "%8d", pair + 1);
            th.append({{"th_ntran", Value(ntran)},
                       {"th_post", Value(post)},
                       {"th_ncode", Value(account)},
                       {"th_tdate", Value(date)},
                       {"th_year", Value(std::to_string(2024 + month / 12))},
                       {"th_period", Value(text::pad_left(std::to_string(1 + month % 12), 2))},
                       {"th_desc", Value("Journal " + std::to_string(pair))},
                       {"th_debit", Value(i % 2 ? Decimal() : amount)},
                       {"th_credit", Value(i % 2 ? amount : Decimal())},
                       {"th_curr", Value("GBP")},
                       {"th_cdebit", Value(i % 2 ? Decimal() : amount)},
                       {"th_ccredit", Value(i % 2 ? amount : Decimal())},
                       {"th_adebit", Value(cash && !(i % 2) ? amount : Decimal())},
                       {"th_acredit", Value(cash && (i % 2) ? amount : Decimal())},
                       {"th_source", Value("JN ")},
                       {"th_cwho", Value("BENCH")},
                       {"th_log", Value("26/12/2026 10:30:00 BENCH Posted\r\n")},
                       {"th_dlwho", Value(pair % 50 == 7 ? "BENCH" : "")}});
        }
        tx.commit();
        nominal::nl_recalculate_balances(ctx());  // the figures start right
        ds.reset();
        mark_made();
    }
};

Books& books() { return bench::books<Books>(); }

void report(benchmark::State& state) {
    state.counters["legs"] = kLegs;
    state.counters["rss_setup_MiB"] = books().rss_after_setup;
    state.counters["max_rss_MiB"] = max_rss_mib();
}

void BM_Rebuild_Ours(benchmark::State& state) {
    Books& b = books();
    for (auto _ : state) nominal::nl_recalculate_balances(b.ctx());
    report(state);
    bench::ours(state, "period totals",
                bench::rows_of(b.plain, "SELECT ap_ncode, ap_year, ap_period, ap_trans, ap_debit, ap_credit FROM nl_ap "
                                        "WHERE _del = 0 AND ap_trans <> 0"));
}

// The same sums by one GROUP BY over the same table: per account, year and period, the
// count and the four sums of the live legs.
void BM_Rebuild_PlainGroupBy(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* s = nullptr;
    const char* sql =
        "SELECT th_ncode, th_year, th_period, count(*), sum(th_debit), sum(th_credit), sum(th_adebit), "
        "sum(th_acredit) FROM nl_th WHERE _del=0 AND th_dlwho='' GROUP BY th_ncode, th_year, th_period";
    if (sqlite3_prepare_v2(b.plain, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(b.plain));
    int64_t rows = 0;
    struct Row {
        std::string ncode, year, period;
        int64_t n, debit, credit, adebit, acredit;
    };
    std::vector<Row> out;
    for (auto _ : state) {
        out.clear();
        while (sqlite3_step(s) == SQLITE_ROW)
            out.push_back({reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                           reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                           reinterpret_cast<const char*>(sqlite3_column_text(s, 2)), sqlite3_column_int64(s, 3),
                           sqlite3_column_int64(s, 4), sqlite3_column_int64(s, 5), sqlite3_column_int64(s, 6),
                           sqlite3_column_int64(s, 7)});
        sqlite3_reset(s);
        rows = static_cast<int64_t>(out.size());
        benchmark::DoNotOptimize(out.data());
    }
    sqlite3_finalize(s);
    state.counters["total_rows"] = static_cast<double>(rows);
    report(state);
    bench::Figures f;
    for (const Row& r : out) f.row(r.ncode, r.year, r.period, r.n, r.debit, r.credit);
    bench::plain(state, "period totals", f);
}

ACC_BENCHMARK(BM_Rebuild_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Rebuild_PlainGroupBy)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

// The audit trail and the account activity over 10^6 legs of 200 accounts, against plain
// SQLite doing the same reads of the same table in the same database file.
//
//   build/bench/nl_audit_bench                    (ACC_BENCH_KEEP=1 keeps the books for the next run)
//
// The trail streams its legs to a sink a page at a time: BM_AuditTrail_Ours/100000 and
// /1000000 within 1.5x of BM_AuditTrail_Plain, one SELECT ... ORDER BY th_tdate, th_ntran
// of the same columns; BM_AuditTrail_Memory the peak of the process's own (anonymous)
// resident memory the run added, sampled at every page (peak_anon_added_MiB), which must
// stay within 10 MiB between 10^5 and 10^6 legs. Its peak_rss_added_MiB counts besides
// the database file's pages that the connection maps (up to 256 MiB): those are the
// file's cache, shared with the system, and grow with the part of the file read.
// BM_Activity_Ours, the activity of all 200 accounts over a month, within 1.5x of
// BM_Activity_Plain, one ordered SELECT per account.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/procs/codes.h"
#include "frame/window/busy_bar.h"
#include "nominal/nl_proc.h"
#include "nominal/reports/nl_audit.h"
#include "data/tables_nl.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;
using bench::prepare;

const int kLegs = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);  // ACC_BENCH_LEGS=n: a small run
constexpr int kAccounts = 200;
constexpr int kDays = 730;  // the legs run evenly over two years from 1 January 2024
const Date kFirst = Date::from_ymd(2024, 1, 1);

// The journal date of leg i (0-based).
Date date_of_leg(int i) { return Date::from_serial(kFirst.serial() + static_cast<int>(int64_t{i} * kDays / kLegs)); }

// The process's resident memory now and at its peak since the last reset, in MiB.
double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(std::string(field).size())) / 1024.0;
    return 0;
}
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Books : bench::BenchCompany {
    Books() : BenchCompany("acc-nl-audit-bench", bench::keep_asked()) {
        frame::register_busy_windows(registry);
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = "12";
        open_session();
        if (!made) make();
        ds = std::make_unique<db::DataSession>(app->environment());
        // The next leg number: the activity's open upper bound.
        db::Cursor& st = ds->open("ac_st");
        st.go(data::counter::nl_posting);
        st.replace("st_num", Value(Decimal(kLegs + 1)));
        ds->close("ac_st");
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own indexes over the columns it orders by.
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_date ON nl_th(th_tdate, th_ntran)", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_account ON nl_th(th_ncode, th_tdate)", nullptr,
                     nullptr, nullptr);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "ac_dr", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_th", "sl_ac", "pl_th", "pl_ac",
                       "warning"});
        start_counters({101, 106, 107, 203});
        for (const char* t : {"nl_ac", "nl_th"}) ds->open(t);
        std::vector<std::string> accounts;
        for (int i = 0; i < kAccounts; ++i) {
            std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, data::nl_ac::by_code, "ac_ncode");
            ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                     {"ac_accno", Value(std::to_string(1000 + i))},
                                     {"ac_desc", Value("Account " + std::to_string(i))},
                                     {"ac_type", Value(Decimal(1 + i % 5))},
                                     {"ac_curr", Value("GBP")}});
            accounts.push_back(ncode);
        }
        db::Cursor& th = ds->get("nl_th");
        db::Transaction tx(th.database());
        for (int i = 0; i < kLegs; ++i) {
            const int pair = i / 2;
            const Decimal amount = Decimal::from_scaled(100 + pair % 99991, 2);
            char ntran[16], post[16];
            std::snprintf(ntran, sizeof ntran, "%8d", i + 1);
            std::snprintf(post, sizeof post, "%8d", pair + 1);
            const Date date = date_of_leg(pair * 2);
            th.append({{"th_ntran", Value(ntran)},
                       {"th_post", Value(post)},
                       {"th_ncode", Value(accounts[(pair * 7 + (i % 2) * 13) % kAccounts])},
                       {"th_tdate", Value(date)},
                       {"th_pdate", Value(date)},
                       {"th_desc", Value("Journal " + std::to_string(pair))},
                       {"th_debit", Value(i % 2 ? Decimal() : amount)},
                       {"th_credit", Value(i % 2 ? amount : Decimal())},
                       {"th_curr", Value("GBP")},
                       {"th_source", Value("JN ")},
                       {"th_cwho", Value("BENCH")}});
        }
        tx.commit();
        ds.reset();
        mark_made();
    }
};

Books& books() { return bench::books<Books>(); }

// What the printing does with a page, short of printing it: every leg is looked at.
struct CountingSink : nominal::AuditSink, nominal::ActivitySink {
    int64_t legs_seen = 0;
    int64_t cents = 0;
    int64_t debit = 0, credit = 0, ntran = 0;  // the legs' sums, for the check
    bench::Figures figures() const {
        return bench::Figures{}.count(legs_seen).add("debit", debit).add("credit", credit).add("leg numbers", ntran);
    }
    void legs(std::span<const nominal::AuditLeg> page) override {
        for (const nominal::AuditLeg& l : page) {
            ++legs_seen;
            cents += l.debit.scaled_int64(2) + static_cast<int64_t>(l.nl_desc.size());
            debit += l.debit.scaled_int64(2);
            credit += l.credit.scaled_int64(2);
            ntran += std::atoll(l.ntran.c_str());
        }
    }
    void account(const nominal::ActivityAccount&) override {}
};

// The last journal date that holds the first `legs` legs.
Date last_date_for(int64_t legs) { return date_of_leg(static_cast<int>(legs - 1)); }

nominal::AuditSelection first_legs(int64_t legs) {
    nominal::AuditSelection sel;
    sel.sdate = kFirst;
    sel.edate = last_date_for(legs);
    return sel;
}

void BM_AuditTrail_Ours(benchmark::State& state) {
    Books& b = books();
    const nominal::AuditSelection sel = first_legs(state.range(0));
    int64_t legs = 0;
    bench::Figures last;
    for (auto _ : state) {
        CountingSink sink;
        auto r = nominal::audit_trail(b.ctx(), sel, sink);
        if (!r) throw std::runtime_error(r.reason());
        legs = sink.legs_seen;
        benchmark::DoNotOptimize(sink.cents);
        last = sink.figures();
    }
    state.counters["legs"] = static_cast<double>(legs);
    bench::ours(state, "audit trail of " + std::to_string(state.range(0)), last);
}

// The counting sink that also samples the process's anonymous resident memory at every page.
struct SamplingSink : CountingSink {
    double peak_anon = 0;
    void legs(std::span<const nominal::AuditLeg> page) override {
        CountingSink::legs(page);
        peak_anon = std::max(peak_anon, status_mib("RssAnon:"));
    }
};

void BM_AuditTrail_Memory(benchmark::State& state) {
    Books& b = books();
    const nominal::AuditSelection sel = first_legs(state.range(0));
    double anon_added = 0, rss_added = 0;
    for (auto _ : state) {
        const double anon_before = status_mib("RssAnon:"), rss_before = status_mib("VmRSS:");
        reset_peak();
        SamplingSink sink;
        auto r = nominal::audit_trail(b.ctx(), sel, sink);
        if (!r) throw std::runtime_error(r.reason());
        anon_added = std::max(anon_added, sink.peak_anon - anon_before);
        rss_added = std::max(rss_added, status_mib("VmHWM:") - rss_before);
    }
    state.counters["legs"] = static_cast<double>(state.range(0));
    state.counters["peak_anon_added_MiB"] = anon_added;
    state.counters["peak_rss_added_MiB"] = rss_added;
}

void BM_AuditTrail_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT th_tdate, th_pdate, th_ntran, th_source, th_tcode, th_ncode, th_desc, th_debit, "
                              "th_credit, th_dept, th_rwho, th_dlwho FROM nl_th WHERE _del=0 AND th_tdate BETWEEN ?1 AND ?2 "
                              "ORDER BY th_tdate, th_ntran");
    auto ymd = [](Date d) { return d.year() * 10000LL + d.month() * 100 + d.day(); };
    int64_t legs = 0, cents = 0;
    int64_t debit = 0, credit = 0, ntran = 0;
    for (auto _ : state) {
        legs = debit = credit = ntran = 0;
        sqlite3_bind_int64(s, 1, ymd(kFirst));
        sqlite3_bind_int64(s, 2, ymd(last_date_for(state.range(0))));
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++legs;
            std::string text;
            for (int c : {2, 3, 4, 5, 6, 9, 10, 11}) text += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
            cents += sqlite3_column_int64(s, 7) + sqlite3_column_int64(s, 0) + static_cast<int64_t>(text.size());
            debit += sqlite3_column_int64(s, 7);
            credit += sqlite3_column_int64(s, 8);
            ntran += std::atoll(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(cents);
    }
    sqlite3_finalize(s);
    state.counters["legs"] = static_cast<double>(legs);
    bench::plain(state, "audit trail of " + std::to_string(state.range(0)),
                 bench::Figures{}.count(legs).add("debit", debit).add("credit", credit).add("leg numbers", ntran));
}

// The counting sink that notes when the first page of legs came, in wall and CPU time
// from its making.
struct FirstPageSink : CountingSink {
    static double cpu_ms() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    }
    const std::chrono::steady_clock::time_point wall0 = std::chrono::steady_clock::now();
    const double cpu0 = cpu_ms();
    double first_wall_ms = 0, first_cpu_ms = 0;
    void legs(std::span<const nominal::AuditLeg> page) override {
        if (legs_seen == 0) {
            first_wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
            first_cpu_ms = cpu_ms() - cpu0;
        }
        CountingSink::legs(page);
    }
};

// The activity of every account over March 2025 (about 41,000 legs).
void BM_Activity_Ours(benchmark::State& state) {
    Books& b = books();
    nominal::ActivitySelection sel;
    sel.sdate = Date::from_ymd(2025, 3, 1);
    sel.edate = Date::from_ymd(2025, 3, 31);
    int64_t legs = 0;
    bench::Figures last;
    double first_wall = 0, first_cpu = 0;
    for (auto _ : state) {
        FirstPageSink sink;
        auto r = nominal::account_activity(b.ctx(), sel, sink);
        if (!r) throw std::runtime_error(r.reason());
        legs = sink.legs_seen;
        first_wall = std::max(first_wall, sink.first_wall_ms);
        first_cpu = std::max(first_cpu, sink.first_cpu_ms);
        benchmark::DoNotOptimize(sink.cents);
        last = sink.figures();
    }
    state.counters["legs"] = static_cast<double>(legs);
    bench::ours(state, "account activity", last);
    // The first screen: the slowest run's time from the call to its first page of legs.
    state.counters["first_page_wall_ms"] = first_wall;
    state.counters["first_page_cpu_ms"] = first_cpu;
}

void BM_Activity_Plain(benchmark::State& state) {
    Books& b = books();
    sqlite3_stmt* accounts = prepare(b.plain, "SELECT ac_ncode, ac_accno, ac_desc FROM nl_ac WHERE _del=0 ORDER BY ac_accno");
    sqlite3_stmt* s = prepare(b.plain,
                              "SELECT th_tdate, th_pdate, th_ntran, th_source, th_tcode, th_desc, th_debit, th_credit, "
                              "th_dept, th_rwho, th_dlwho FROM nl_th WHERE _del=0 AND th_ncode=?1 AND th_tdate BETWEEN "
                              "20250301 AND 20250331 ORDER BY th_tdate");
    int64_t legs = 0, cents = 0;
    int64_t debit = 0, credit = 0, ntran = 0;
    for (auto _ : state) {
        legs = debit = credit = ntran = 0;
        std::vector<std::string> codes;
        while (sqlite3_step(accounts) == SQLITE_ROW) codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(accounts, 0)));
        sqlite3_reset(accounts);
        for (const std::string& code : codes) {
            sqlite3_bind_text(s, 1, code.c_str(), -1, SQLITE_STATIC);
            while (sqlite3_step(s) == SQLITE_ROW) {
                ++legs;
                std::string text;
                for (int c : {2, 3, 4, 5, 8, 9, 10}) text += reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                cents += sqlite3_column_int64(s, 6) + static_cast<int64_t>(text.size());
                debit += sqlite3_column_int64(s, 6);
                credit += sqlite3_column_int64(s, 7);
                ntran += std::atoll(reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
            }
            sqlite3_reset(s);
        }
        benchmark::DoNotOptimize(cents);
    }
    sqlite3_finalize(s);
    sqlite3_finalize(accounts);
    state.counters["legs"] = static_cast<double>(legs);
    bench::plain(state, "account activity",
                 bench::Figures{}.count(legs).add("debit", debit).add("credit", credit).add("leg numbers", ntran));
}

// The table layer's own ordered read of the same legs and columns, with nothing done
// with them: what the trail costs before it tests, links and pages a leg.
void BM_AuditTrail_TableLayer(benchmark::State& state) {
    Books& b = books();
    db::Cursor& th = b.ds->is_open("nl_th") ? b.ds->get("nl_th") : b.ds->open("nl_th");
    th.set_order(data::nl_th::by_date_leg);
    const std::vector<std::string_view> fields = {"th_tdate",  "th_pdate", "th_ntran", "th_source",
                                                  "th_tcode",  "th_ncode", "th_desc",  "th_debit",
                                                  "th_credit", "th_dept",  "th_rwho",  "th_dlwho"};
    int64_t legs = 0;
    for (auto _ : state) {
        legs = 0;
        th.scan_range_fields(kFirst.dtos(), last_date_for(state.range(0)).dtos(), fields,
                             [&](int64_t, const std::vector<Value>&) { return ++legs, true; });
    }
    state.counters["legs"] = static_cast<double>(legs);
}

ACC_BENCHMARK(BM_AuditTrail_Ours)->Arg(kLegs / 10)->Arg(kLegs)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AuditTrail_Plain)->Arg(kLegs / 10)->Arg(kLegs)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AuditTrail_TableLayer)->Arg(kLegs / 10)->Arg(kLegs)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_AuditTrail_Memory)->Arg(kLegs / 10)->Arg(kLegs)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Activity_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Activity_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

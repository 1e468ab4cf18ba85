// Posting at import scale, side by side with plain SQLite doing the same writes (the two
// posters of posting_books.h): 200 accounts, two-leg groups (a bank account and one of
// the others), 10^5 groups one transaction each, 10^5 groups in one batch, the trial
// balance of the 200 accounts from the period totals, and codes taken from one counter
// by 8 processes at once (no code given twice).
//
// The batch is a large load into a new company's leg table, whose orders the engine then
// builds once at commit; the plain side, given its best form for the same load, drops the
// leg indexes inside its transaction and builds them again before the commit (and, the
// only writer, takes the leg and group numbers from the counters without looking them up).
// Each side also reports the seconds of its phases: posting the groups (post_s), the
// commit with the orders built (commit_s), and on the plain side the index build alone
// (orders_s).
//
//   build/bench/nl_scale_bench                        (ACC_BENCH_GROUPS=20000 for a quick look)
//   ACC_BENCH_GROUPS=2000000 build/bench/nl_scale_bench --benchmark_filter=Batch
//                                                     (an import of 2x10^6 transactions; peak_rss_mb
//                                                      is each side's peak resident set)
//   ACC_BENCH_LEGS=200000 build/bench/nl_scale_bench --benchmark_filter=AtScale
//                                                     (the groups after 2x10^5 legs)
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "plain_sqlite.h"
#include "posting_books.h"

namespace {

using namespace acc;

const int kGroups = [] {
    const char* n = std::getenv("ACC_BENCH_GROUPS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100'000;
}();
const int kLegsBefore = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);
constexpr int kAtScale = 5000;  // groups one transaction each on the loaded table
constexpr int kAccounts = 200;
constexpr int kProcesses = 8;
constexpr int kCodesEach = 1000;

// The process's peak resident set since the last reset_peak_rss(), in MB (Linux: VmHWM,
// reset through clear_refs), so each side of a load reports its own peak.
void reset_peak_rss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peak_rss_mb() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

// Wall seconds of a load's phases, each from the mark before: where a large load's time
// goes (on the plain side, orders_s is SQLite building the leg indexes and nothing else).
struct Phases {
    std::chrono::steady_clock::time_point last;
    std::vector<std::pair<std::string, double>> seconds;
    void start() { last = std::chrono::steady_clock::now(); }
    void mark(const std::string& name) {
        const auto now = std::chrono::steady_clock::now();
        seconds.emplace_back(name, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    void report(benchmark::State& state) const {
        for (const auto& [name, s] : seconds) state.counters[name] = s;
    }
};

Date leg_date(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
Decimal amount(int64_t i) { return Decimal::from_scaled(10000 + i % 997, 2); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::vector<std::string> accounts;  // [0] the bank

    explicit Engine(const std::string& tag) : PostingBooks(bench::per_process("acc-nl-scale-ours-" + tag)) {
        for (int a = 0; a < kAccounts; ++a) accounts.push_back(account(std::to_string(1000 + a), a == 0 ? "Y" : "N", a == 0 ? 3 : 2));
        open_year();
    }
    void group(int64_t i) {
        const Date d = leg_date(i);
        nominal::PostingGroup g(ctx());
        g.post(accounts[0], "JN", d, "Cash sale", "", "", amount(i), 0);
        g.post(accounts[1 + i % (kAccounts - 1)], "JN", d, "Cash sale", "", "", 0, amount(i));
        if (const auto r = g.commit(); !r) throw std::runtime_error(r.reason());
    }
    // Year-to-date debit and credit of every account: their difference and the debits.
    std::pair<Decimal, Decimal> trial_balance() {
        Decimal sum, debit;
        for (const std::string& a : accounts) {
            const nominal::Totals t = nominal::nl_totals(ctx(), a, nominal::Span::year, "2025", "12");
            sum += t.debit - t.credit;
            debit += t.debit;
        }
        return {sum, debit};
    }
};

// ------------------------------------------------------------------ plain SQLite

std::vector<std::string> plain_accnos() {
    std::vector<std::string> v;
    for (int a = 0; a < kAccounts; ++a) v.push_back(std::to_string(1000 + a));
    return v;
}

struct Plain : bench::PlainPoster {
    static constexpr int account_slot = 106;  // the account counter, for the codes run
    sqlite3_stmt* totals;

    explicit Plain(const std::string& tag)
        : PlainPoster(bench::per_process("acc-nl-scale-plain-" + tag), plain_accnos(),
                      {leg_slot, account_slot, group_slot}) {
        totals = prep("SELECT debit, credit FROM ap WHERE ncode = ?1 AND year = ?2 AND period <= ?3 ORDER BY ncode, year, period");
    }
    ~Plain() { sqlite3_finalize(totals); }

    void group(int64_t i, bool own_transaction = true) {
        const Date d = leg_date(i);
        if (own_transaction) begin();
        const std::string g = next_group();
        leg(g, ncode(0), d, "Cash sale", "JN ", "", amount(i), 0);
        leg(g, ncode(1 + static_cast<int>(i % (kAccounts - 1))), d, "Cash sale", "JN ", "", 0, amount(i));
        if (!(amount(i) - amount(i)).is_zero()) throw std::logic_error("unbalanced");
        if (own_transaction) commit();
    }

    std::pair<Decimal, Decimal> trial_balance() {
        Decimal sum, debit;
        for (int a = 0; a < kAccounts; ++a) {
            text(totals, 1, ncode(a));
            text(totals, 2, "2025");
            text(totals, 3, "12");
            long long dr = 0, cr = 0;
            while (sqlite3_step(totals) == SQLITE_ROW) {
                dr += sqlite3_column_int64(totals, 0);
                cr += sqlite3_column_int64(totals, 1);
            }
            sqlite3_reset(totals);
            sum += Decimal::from_scaled(dr - cr, 2);
            debit += Decimal::from_scaled(dr, 2);
        }
        return {sum, debit};
    }
};

// ------------------------------------------------------------------ posting

void BM_Groups_Ours(benchmark::State& state) {
    Engine e("groups");
    int64_t i = 0;
    for (auto _ : state)
        for (int k = 0; k < kGroups; ++k) e.group(i++);
    state.SetItemsProcessed(i);
    bench::ours(state, "groups one by one", e.written());
}

void BM_Groups_Plain(benchmark::State& state) {
    Plain p("groups");
    int64_t i = 0;
    for (auto _ : state)
        for (int k = 0; k < kGroups; ++k) p.group(i++);
    state.SetItemsProcessed(i);
    bench::plain(state, "groups one by one", p.written());
}

void BM_Batch_Ours(benchmark::State& state) {
    reset_peak_rss();
    Engine e("batch");
    int64_t i = 0;
    Phases phases;
    for (auto _ : state) {
        nominal::PostingBatch batch(e.ctx(), nominal::PostingBatch::Legs::at_commit);
        phases.start();
        for (int k = 0; k < kGroups; ++k) e.group(i++);
        phases.mark("post_s");
        batch.commit();  // the leg table's orders built, the totals written, committed
        phases.mark("commit_s");
    }
    state.SetItemsProcessed(i);
    phases.report(state);
    state.counters["peak_rss_mb"] = peak_rss_mb();
    bench::ours(state, "a batch of groups", e.written());
}

void BM_Batch_Plain(benchmark::State& state) {
    reset_peak_rss();
    Plain p("batch");
    int64_t i = 0;
    // As large a load as the engine's, in plain SQLite's best form for it (the leg
    // indexes built after the load, as the engine builds its orders).
    const bool large = 2LL * kGroups >= nominal::PostingBatch::large_load_legs;
    Phases phases;
    for (auto _ : state) {
        p.begin();
        if (large) p.start_load();
        phases.start();
        for (int k = 0; k < kGroups; ++k) p.group(i++, false);
        phases.mark("post_s");
        if (large) p.end_load();
        phases.mark("orders_s");  // its leg indexes alone
        p.commit();
        phases.mark("commit_s");
    }
    state.SetItemsProcessed(i);
    phases.report(state);
    state.counters["peak_rss_mb"] = peak_rss_mb();
    bench::plain(state, "a batch of groups", p.written());
}

// One group per transaction once the table holds kLegsBefore legs, both sides loaded the
// same way first (outside the timing).
void BM_GroupsAtScale_Ours(benchmark::State& state) {
    Engine e("scale");
    int64_t i = 0;
    {
        nominal::PostingBatch batch(e.ctx(), nominal::PostingBatch::Legs::at_commit);
        for (; i < kLegsBefore / 2; ++i) e.group(i);
        batch.commit();
    }
    for (auto _ : state)
        for (int k = 0; k < kAtScale; ++k) e.group(i++);
    state.SetItemsProcessed(kAtScale);
    state.counters["legs_before"] = kLegsBefore;
    bench::ours(state, "groups on a large table", e.written());
}

void BM_GroupsAtScale_Plain(benchmark::State& state) {
    Plain p("scale");
    int64_t i = 0;
    p.begin();
    p.start_load();
    for (; i < kLegsBefore / 2; ++i) p.group(i, false);
    p.end_load();
    p.commit();
    for (auto _ : state)
        for (int k = 0; k < kAtScale; ++k) p.group(i++);
    state.SetItemsProcessed(kAtScale);
    state.counters["legs_before"] = kLegsBefore;
    bench::plain(state, "groups on a large table", p.written());
}

// ------------------------------------------------------------------ the trial balance

// Both sides' books after one batch of the groups, made once.
struct Posted {
    Engine ours{"tb"};
    Plain plain{"tb"};
    Posted() {
        nominal::PostingBatch batch(ours.ctx(), nominal::PostingBatch::Legs::at_commit);
        for (int64_t i = 0; i < kGroups; ++i) ours.group(i);
        batch.commit();
        plain.begin();
        for (int64_t i = 0; i < kGroups; ++i) plain.group(i, false);
        plain.commit();
    }
};

void BM_TrialBalance_Ours(benchmark::State& state) {
    Engine& e = bench::books<Posted>().ours;
    std::pair<Decimal, Decimal> tb;
    for (auto _ : state) {
        e.app->environment().advance_epoch();  // each run is a new user action
        tb = e.trial_balance();
        if (!tb.first.is_zero()) return state.SkipWithError("the trial balance does not balance");
    }
    bench::ours(state, "trial balance", bench::Figures{}.add("debit", tb.second.str(16, 2)));
}

void BM_TrialBalance_Plain(benchmark::State& state) {
    Plain& p = bench::books<Posted>().plain;
    std::pair<Decimal, Decimal> tb;
    for (auto _ : state) {
        tb = p.trial_balance();
        if (!tb.first.is_zero()) return state.SkipWithError("the trial balance does not balance");
    }
    bench::plain(state, "trial balance", bench::Figures{}.add("debit", tb.second.str(16, 2)));
}

// ------------------------------------------------------------------ codes from 8 processes

// Runs `take` in kProcesses children at once, each writing its codes to a file; returns
// the number of different codes given, or -1 when a code was given twice or a child failed.
template <class Take>
long long codes_from_processes(const std::string& dir, Take take) {
    std::vector<pid_t> kids;
    for (int k = 0; k < kProcesses; ++k) {
        pid_t pid = fork();
        if (pid == 0) {
            int rc = 1;
            try {
                std::ofstream out(dir + "/codes-" + std::to_string(k));
                take([&](const std::string& code) { out << code << '\n'; });
                rc = 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "child: %s\n", e.what());
            }
            _exit(rc);
        }
        kids.push_back(pid);
    }
    bool ok = true;
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::set<std::string> seen;
    size_t n = 0;
    for (int k = 0; k < kProcesses; ++k) {
        std::ifstream in(dir + "/codes-" + std::to_string(k));
        for (std::string line; std::getline(in, line); ++n) seen.insert(line);
    }
    return ok && n == static_cast<size_t>(kProcesses) * kCodesEach && seen.size() == n ? static_cast<long long>(n) : -1;
}

void BM_Codes8_Ours(benchmark::State& state) {
    Engine e("codes");
    long long codes = 0;
    for (auto _ : state) {
        codes = codes_from_processes(e.dir, [&](auto emit) {
            forms::ScriptedUi ui;
            forms::Registry reg;
            frame::Session s(ui, reg);
            s.program.system_path = e.dir;
            s.set_company_for_test(e.company);
            s.apply_folders();
            s.user.who = "BENCH";
            s.errors.warnings_shown = false;
            db::DataSession data(s.environment());
            frame::Ctx c{s, data, "bench"};
            data.open("nl_ac");
            data.open("ac_st");
            for (int i = 0; i < kCodesEach; ++i) emit(frame::get_new_code(c, data::counter::nl_account, data::nl_ac::by_code, "ac_ncode"));
        });
        if (codes < 0) return state.SkipWithError("a code was given twice or a child failed");
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kCodesEach);
    bench::ours(state, "codes from processes", bench::Figures{}.count(codes));
}

void BM_Codes8_Plain(benchmark::State& state) {
    Plain p("codes");
    long long codes = 0;
    for (auto _ : state) {
        codes = codes_from_processes(p.dir, [&](auto emit) {
            sqlite3* db = bench::open_like_engine(p.dir + "/plain.db");
            sqlite3_stmt *begin = nullptr, *counter = nullptr, *used = nullptr, *commit = nullptr;
            sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
            sqlite3_prepare_v2(db, ("UPDATE st SET num = num + 1 WHERE slot = " + std::to_string(Plain::account_slot) +
                                    " RETURNING num - 1").c_str(), -1, &counter, nullptr);
            sqlite3_prepare_v2(db, "SELECT 1 FROM ac WHERE ncode = ? LIMIT 1", -1, &used, nullptr);
            sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
            for (int i = 0; i < kCodesEach; ++i) {
                if (sqlite3_step(begin) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
                sqlite3_reset(begin);
                sqlite3_step(counter);
                const std::string code = Decimal(sqlite3_column_int64(counter, 0)).str(8, 0);
                sqlite3_reset(counter);
                Plain::text(used, 1, code);
                Plain::step(used);
                Plain::step(commit);
                emit(code);
            }
            for (sqlite3_stmt* s : {begin, counter, used, commit}) sqlite3_finalize(s);
            sqlite3_close(db);
        });
        if (codes < 0) return state.SkipWithError("a code was given twice or a child failed");
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kCodesEach);
    bench::plain(state, "codes from processes", bench::Figures{}.count(codes));
}

}  // namespace

// Each posting run starts from a fresh data set and does the same number of groups on both sides.
ACC_BENCHMARK(BM_Groups_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Groups_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Batch_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Batch_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_GroupsAtScale_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_GroupsAtScale_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TrialBalance_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TrialBalance_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Codes8_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Codes8_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN()

// Posting at import scale, side by side with plain SQLite doing the same writes on the
// same kind of file (WAL, the same memory map, the engine's orders as plain column
// indexes): 200 accounts, two-leg groups (a bank account and one of the others),
// 10^5 groups one transaction each, 10^5 groups in one batch, the trial balance of the
// 200 accounts from the period totals, and codes taken from one counter by 8 processes
// at once (no code given twice).
//
//   build/bench/nl_scale_bench                        (ACC_BENCH_GROUPS=20000 for a quick look)
//
// Per leg both sides read the account, find the period of the date, add to the cash
// balance (the bank), add to or start the period-totals row, take the leg number from
// its counter and append the leg; per group they take the group code from its counter
// and check the balance. The plain side looks each new number up in its table, as a
// counter that may lag needs.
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

#include "bench_company.h"
#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;

const int kGroups = [] {
    const char* n = std::getenv("ACC_BENCH_GROUPS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100'000;
}();
constexpr int kAccounts = 200;
constexpr int kProcesses = 8;
constexpr int kCodesEach = 1000;

Date leg_date(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
Decimal amount(int64_t i) { return Decimal::from_scaled(10000 + i % 997, 2); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::BenchCompany {
    std::vector<std::string> accounts;  // [0] the bank

    explicit Engine(const std::string& tag) : BenchCompany(bench::per_process("acc-nl-scale-ours-" + tag)) {
        company.app_currency = "GBP";
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning"});
        start_counters({data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group});
        for (const char* t : {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd"}) ds->open(t);
        for (int a = 0; a < kAccounts; ++a) {
            std::string ncode = frame::get_new_code(ctx(), data::counter::nl_account, "nl_ac", 2, "ac_ncode");
            ds->get("nl_ac").append({{"ac_ncode", Value(ncode)},
                                     {"ac_accno", Value(std::to_string(1000 + a))},
                                     {"ac_type", Value(Decimal(a == 0 ? 3 : 2))},
                                     {"ac_cash", Value(a == 0 ? "Y" : "N")},
                                     {"ac_curr", Value("GBP")}});
            accounts.push_back(ncode);
        }
        for (int y = 2024; y <= 2026; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1));
        company.app_year = "2025";
        company.app_period = " 3";
        company.app_prd_sdate = Date::from_ymd(2025, 3, 1);
        company.app_prd_edate = Date::from_ymd(2025, 3, 31);
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_prd_last = 12;
        app->set_company_for_test(company);
    }
    void group(int64_t i) {
        const Date d = leg_date(i);
        nominal::PostingGroup g(ctx());
        g.post(accounts[0], "JN", d, "Cash sale", "", "", amount(i), 0);
        g.post(accounts[1 + i % (kAccounts - 1)], "JN", d, "Cash sale", "", "", 0, amount(i));
        g.commit();
    }
    // Year-to-date debit and credit of every account.
    Decimal trial_balance() {
        Decimal sum;
        for (const std::string& a : accounts) {
            const nominal::Totals t = nominal::nl_totals(ctx(), a, nominal::Span::year, "2025", "12");
            sum += t.debit - t.credit;
        }
        return sum;
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain {
    std::string dir;
    sqlite3* db = nullptr;
    struct Stmts {
        sqlite3_stmt *begin, *commit, *counter, *post_used, *ntran_used, *account, *period, *cash, *ap_add, *ap_new,
            *leg, *totals;
    } q{};

    void exec(const char* sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) throw std::runtime_error(err ? err : sql);
    }
    sqlite3_stmt* prep(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return s;
    }
    static void step(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }
    static void text(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    }
    static std::string ncode(int a) { return Decimal(a + 1).str(8, 0); }

    explicit Plain(const std::string& tag) {
        dir = (std::filesystem::temp_directory_path() / bench::per_process("acc-nl-scale-plain-" + tag)).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        sqlite3_open((dir + "/plain.db").c_str(), &db);
        sqlite3_busy_timeout(db, 30000);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456;");
        exec("CREATE TABLE st (slot INTEGER PRIMARY KEY, num INTEGER NOT NULL);"
             "CREATE TABLE ac (ncode TEXT PRIMARY KEY, accno TEXT, cash TEXT, curr TEXT, cshbal INTEGER, ccshbal INTEGER,"
             " status TEXT, pdate INTEGER, ptime TEXT, tdate INTEGER);"
             "CREATE TABLE pd (year TEXT, period TEXT, sdate INTEGER, edate INTEGER);"
             "CREATE INDEX pd1 ON pd(year, period); CREATE INDEX pd2 ON pd(sdate);"
             "CREATE TABLE ap (ncode TEXT, year TEXT, period TEXT, trans INTEGER, debit INTEGER, credit INTEGER,"
             " cdebit INTEGER, ccredit INTEGER);"
             "CREATE UNIQUE INDEX ap1 ON ap(ncode, year, period);"
             "CREATE TABLE th (ntran TEXT, post TEXT, ncode TEXT, tdate INTEGER, year TEXT, period TEXT, descr TEXT,"
             " debit INTEGER, credit INTEGER, curr TEXT, cdebit INTEGER, ccredit INTEGER, adebit INTEGER,"
             " acredit INTEGER, dept TEXT, source TEXT, tcode TEXT, txtype TEXT, taxed TEXT, tx1code TEXT,"
             " taxrep INTEGER, pdate INTEGER, ptime TEXT, cwho TEXT, log TEXT, dlwho TEXT);"
             "CREATE INDEX th1 ON th(ncode, year, period, tdate); CREATE INDEX th2 ON th(ntran);"
             "CREATE INDEX th3 ON th(source, tcode, tdate); CREATE INDEX th4 ON th(post);"
             "CREATE INDEX th5 ON th(ncode, tdate); CREATE INDEX th6 ON th(tdate, ntran);"
             "CREATE INDEX th7 ON th(taxed, taxrep, tdate, post);");
        exec("INSERT INTO st VALUES (101, 1), (104, 1), (107, 1);");
        for (int a = 0; a < kAccounts; ++a)
            exec(("INSERT INTO ac VALUES ('" + ncode(a) + "', '" + std::to_string(1000 + a) + "', '" +
                  (a == 0 ? "Y" : "N") + "', 'GBP', 0, 0, ' ', 0, '', 0)")
                     .c_str());
        for (int y = 2024; y <= 2026; ++y)
            for (int m = 1; m <= 12; ++m) {
                const Date s = Date::from_ymd(y, m, 1), e = Date::from_ymd(y, m, Date::days_in_month(y, m));
                exec(("INSERT INTO pd VALUES ('" + std::to_string(y) + "', '" + text::pad_left(std::to_string(m), 2) +
                      "', " + s.dtos() + ", " + e.dtos() + ")")
                         .c_str());
            }
        q.begin = prep("BEGIN IMMEDIATE");
        q.commit = prep("COMMIT");
        q.counter = prep("UPDATE st SET num = num + 1 WHERE slot = ? RETURNING num - 1");
        q.post_used = prep("SELECT 1 FROM th WHERE post = ? LIMIT 1");
        q.ntran_used = prep("SELECT 1 FROM th WHERE ntran = ? LIMIT 1");
        q.account = prep("SELECT cash, curr, cshbal, ccshbal FROM ac WHERE ncode = ?");
        q.period = prep("SELECT year, period, sdate FROM pd WHERE edate >= ? ORDER BY year, period LIMIT 1");
        q.cash = prep("UPDATE ac SET cshbal = cshbal + ?1, ccshbal = ccshbal + ?1, status = ' ', pdate = ?2,"
                      " ptime = '10:30', tdate = ?3 WHERE ncode = ?4");
        q.ap_add = prep("UPDATE ap SET trans = trans + 1, debit = debit + ?1, credit = credit + ?2, cdebit = cdebit + ?3,"
                        " ccredit = ccredit + ?4 WHERE ncode = ?5 AND year = ?6 AND period = ?7");
        q.ap_new = prep("INSERT INTO ap VALUES (?5, ?6, ?7, 1, ?1, ?2, ?3, ?4)");
        q.leg = prep("INSERT INTO th VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'GBP', ?8, ?9, ?10, ?11, '', ?12, ?13,"
                     " '', '', '', 0, ?14, '10:30', 'BENCH', ?15, '')");
        q.totals = prep("SELECT debit, credit FROM ap WHERE ncode = ?1 AND year = ?2 AND period <= ?3 ORDER BY ncode, year, period");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {q.begin, q.commit, q.counter, q.post_used, q.ntran_used, q.account, q.period, q.cash,
                                q.ap_add, q.ap_new, q.leg, q.totals})
            sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }

    std::string next_code(int slot, sqlite3_stmt* used) {
        sqlite3_bind_int(q.counter, 1, slot);
        sqlite3_step(q.counter);
        const long long n = sqlite3_column_int64(q.counter, 0);
        sqlite3_reset(q.counter);
        std::string code = Decimal(n).str(8, 0);
        if (used) {
            text(used, 1, code);
            step(used);
        }
        return code;
    }

    void leg(const std::string& group, const std::string& ncode, Date d, Decimal debit, Decimal credit) {
        text(q.account, 1, ncode);
        sqlite3_step(q.account);
        const bool cash = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q.account, 0))) == "Y";
        sqlite3_reset(q.account);
        sqlite3_bind_int64(q.period, 1, std::stoll(d.dtos()));
        sqlite3_step(q.period);
        const std::string year(reinterpret_cast<const char*>(sqlite3_column_text(q.period, 0)));
        const std::string period(reinterpret_cast<const char*>(sqlite3_column_text(q.period, 1)));
        sqlite3_reset(q.period);
        const long long dr = debit.scaled_int64(2), cr = credit.scaled_int64(2);
        const long long today = 20250314, tdate = std::stoll(d.dtos());
        if (cash) {
            sqlite3_bind_int64(q.cash, 1, dr - cr);
            sqlite3_bind_int64(q.cash, 2, today);
            sqlite3_bind_int64(q.cash, 3, tdate);
            text(q.cash, 4, ncode);
            step(q.cash);
        }
        for (sqlite3_stmt* s : {q.ap_add, q.ap_new}) {
            sqlite3_bind_int64(s, 1, dr);
            sqlite3_bind_int64(s, 2, cr);
            sqlite3_bind_int64(s, 3, cash ? dr : 0);
            sqlite3_bind_int64(s, 4, cash ? cr : 0);
            text(s, 5, ncode);
            text(s, 6, year);
            text(s, 7, period);
        }
        step(q.ap_add);
        if (sqlite3_changes(db) == 0) step(q.ap_new);
        const std::string ntran = next_code(101, q.ntran_used);
        text(q.leg, 1, ntran);
        text(q.leg, 2, group);
        text(q.leg, 3, ncode);
        sqlite3_bind_int64(q.leg, 4, tdate);
        text(q.leg, 5, year);
        text(q.leg, 6, period);
        text(q.leg, 7, "Cash sale");
        sqlite3_bind_int64(q.leg, 8, dr);
        sqlite3_bind_int64(q.leg, 9, cr);
        sqlite3_bind_int64(q.leg, 10, cash ? dr : 0);
        sqlite3_bind_int64(q.leg, 11, cash ? cr : 0);
        text(q.leg, 12, "JN ");
        text(q.leg, 13, "");
        sqlite3_bind_int64(q.leg, 14, today);
        text(q.leg, 15, "14/03/2025 10:30 BENCH Posted\r\n");
        step(q.leg);
    }

    void group(int64_t i, bool own_transaction = true) {
        const Date d = leg_date(i);
        if (own_transaction) step(q.begin);
        const std::string g = next_code(107, q.post_used);
        leg(g, ncode(0), d, amount(i), 0);
        leg(g, ncode(1 + static_cast<int>(i % (kAccounts - 1))), d, 0, amount(i));
        if (!(amount(i) - amount(i)).is_zero()) throw std::logic_error("unbalanced");
        if (own_transaction) step(q.commit);
    }

    Decimal trial_balance() {
        Decimal sum;
        for (int a = 0; a < kAccounts; ++a) {
            text(q.totals, 1, ncode(a));
            text(q.totals, 2, "2025");
            text(q.totals, 3, "12");
            long long dr = 0, cr = 0;
            while (sqlite3_step(q.totals) == SQLITE_ROW) {
                dr += sqlite3_column_int64(q.totals, 0);
                cr += sqlite3_column_int64(q.totals, 1);
            }
            sqlite3_reset(q.totals);
            sum += Decimal::from_scaled(dr - cr, 2);
        }
        return sum;
    }
};

// ------------------------------------------------------------------ posting

void BM_Groups_Ours(benchmark::State& state) {
    Engine e("groups");
    int64_t i = 0;
    for (auto _ : state)
        for (int k = 0; k < kGroups; ++k) e.group(i++);
    state.SetItemsProcessed(i);
}

void BM_Groups_Plain(benchmark::State& state) {
    Plain p("groups");
    int64_t i = 0;
    for (auto _ : state)
        for (int k = 0; k < kGroups; ++k) p.group(i++);
    state.SetItemsProcessed(i);
}

void BM_Batch_Ours(benchmark::State& state) {
    Engine e("batch");
    int64_t i = 0;
    for (auto _ : state) {
        nominal::PostingBatch batch(e.ctx(), nominal::PostingBatch::Legs::at_commit);
        for (int k = 0; k < kGroups; ++k) e.group(i++);
        batch.commit();
    }
    state.SetItemsProcessed(i);
}

void BM_Batch_Plain(benchmark::State& state) {
    Plain p("batch");
    int64_t i = 0;
    for (auto _ : state) {
        Plain::step(p.q.begin);
        for (int k = 0; k < kGroups; ++k) p.group(i++, false);
        Plain::step(p.q.commit);
    }
    state.SetItemsProcessed(i);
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
        Plain::step(plain.q.begin);
        for (int64_t i = 0; i < kGroups; ++i) plain.group(i, false);
        Plain::step(plain.q.commit);
    }
};

void BM_TrialBalance_Ours(benchmark::State& state) {
    Engine& e = bench::books<Posted>().ours;
    for (auto _ : state) {
        e.app->environment().advance_epoch();  // each run is a new user action
        if (!e.trial_balance().is_zero()) state.SkipWithError("the trial balance does not balance");
    }
}

void BM_TrialBalance_Plain(benchmark::State& state) {
    Plain& p = bench::books<Posted>().plain;
    for (auto _ : state)
        if (!p.trial_balance().is_zero()) state.SkipWithError("the trial balance does not balance");
}

// ------------------------------------------------------------------ codes from 8 processes

// Runs `take` in kProcesses children at once, each writing its codes to a file; returns
// false when a code was given twice.
template <class Take>
bool codes_from_processes(const std::string& dir, Take take) {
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
    return ok && n == static_cast<size_t>(kProcesses) * kCodesEach && seen.size() == n;
}

void BM_Codes8_Ours(benchmark::State& state) {
    Engine e("codes");
    for (auto _ : state) {
        const bool unique = codes_from_processes(e.dir, [&](auto emit) {
            forms::ScriptedUi ui;
            forms::Registry reg;
            frame::Session s(ui, reg);
            s.app_system_path = e.dir;
            s.set_company_for_test(e.company);
            s.apply_folders();
            s.user_who = "BENCH";
            s.display_warning = false;
            db::DataSession data(s.environment());
            frame::Ctx c{s, data, "bench"};
            data.open("nl_ac");
            data.open("ac_st");
            for (int i = 0; i < kCodesEach; ++i) emit(frame::get_new_code(c, data::counter::nl_account, "nl_ac", 2, "ac_ncode"));
        });
        if (!unique) state.SkipWithError("a code was given twice or a child failed");
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kCodesEach);
}

void BM_Codes8_Plain(benchmark::State& state) {
    Plain p("codes");
    for (auto _ : state) {
        const bool unique = codes_from_processes(p.dir, [&](auto emit) {
            sqlite3* db = nullptr;
            sqlite3_open((p.dir + "/plain.db").c_str(), &db);
            sqlite3_busy_timeout(db, 30000);
            sqlite3_stmt *begin = nullptr, *counter = nullptr, *used = nullptr, *commit = nullptr;
            sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
            sqlite3_prepare_v2(db, "UPDATE st SET num = num + 1 WHERE slot = 104 RETURNING num - 1", -1, &counter, nullptr);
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
        if (!unique) state.SkipWithError("a code was given twice or a child failed");
    }
    state.SetItemsProcessed(state.iterations() * kProcesses * kCodesEach);
}

}  // namespace

// Each posting run starts from a fresh data set and does the same number of groups on both sides.
BENCHMARK(BM_Groups_Ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Groups_Plain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch_Ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Batch_Plain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TrialBalance_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrialBalance_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Codes8_Ours)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Codes8_Plain)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

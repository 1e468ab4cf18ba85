// The aged position of a ledger over 10^4 accounts and 10^6 posted transactions over
// three years, 30 % of them allocated (an invoice settled by a payment twenty days on),
// side by side with plain SQLite ageing the same rows from tables of its own: the whole
// position today (method 1, the open items), and as at a date a year back rebuilt from the
// allocations. Both sides' rows (each account's four columns) are checked equal before a
// ratio is printed. The body of sl_reports_bench and pl_reports_bench, each of which
// defines aged_ledger() and ends with ACC_BENCH_MAIN().
//
// The printed summary (method 1, pence, narrow) on top of it:
// - first_screen_*: from the call to page 1 on the screen ("View (text)", the viewer
//   opening while the run goes on), beside plain SQLite reading and ageing the accounts
//   in code order until it has that page's rows; the page's rows are compared. Goals:
//   within 1.5x and under 50 ms. The time is the first screen's (manual time); its CPU
//   time is the counter first_cpu_ms (the slowest) and mean_cpu_ms. Both sides repeat
//   page 1 warm, after one page 1 of their own untimed: our run is left once page 1 is
//   on the screen, so that it finds the caches as page 1 left them, not as the bounded
//   reads of a whole run do.
// - whole_*: the whole report to a text file, beside plain SQLite reading and ageing the
//   same rows (every row of the file compared). Goal: within 1.5x.
// - whole_memory: the whole report to a text file in a child process per size (10^5 and
//   10^6 transactions, or a tenth of ACC_BENCH_TRANSACTIONS and it), each on books a child
//   before it made: the child's peak resident memory from getrusage (maxrss_MiB_<n>), and
//   the part of it that is not the database file's mapped pages (own_MiB_<n>: the peak
//   less the file pages still mapped at the end), and the same of the engine alone on the
//   same books (engine_*). The run reads through a page cache of bounded size and not
//   through the memory map. Goal: the peak the same at both sizes.
// ACC_BENCH_KEEP=1 keeps the books for the next run of that size.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "first_screen.h"
#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "frame/report/report_engine.h"
#include "frame/report/saved_reports.h"
#include "platform/forms/runtime.h"
#include "sales/reports/aged_ledger.h"

// The ledger a program measures: its tables, its aged run and its scratch folder's name.
struct AgedBenchLedger {
    const char *accounts, *headers, *allocations;
    std::function<acc::frame::Result<acc::sales::AgedTotals>(const acc::frame::Book&, const acc::sales::AgedAsk&,
                                                             acc::sales::AgedSink&)>
        run;
    const char* folder;
    // The printed summary, method 1 with pence, narrow: now (a blank date) or as at a date.
    std::function<void(acc::frame::Ctx, acc::Date as_at)> print;
    bool sales = true;  // the debtors' heading has a blank row more before its captions
};
const AgedBenchLedger& aged_ledger();

namespace {

using namespace acc;
using bench::cpu_ms;
using bench::first_screens;
using bench::FirstScreen;

int64_t kTransactions = [] {  // a child of whole_memory sets its own
    const char* n = std::getenv("ACC_BENCH_TRANSACTIONS");
    return n && std::atoll(n) > 0 ? std::atoll(n) : 1'000'000LL;
}();
constexpr int kAccounts = 10'000;
const Date kToday = Date::from_ymd(2025, 12, 31);
const Date kYearBack = Date::from_ymd(2024, 12, 31);

// Transactions come in groups of ten of one account: items 0 to 6 invoices, 7 to 9
// payments that settle invoices 0 to 2 on their own date, twenty days after them.
int64_t group_of(int64_t i) { return i / 10; }
std::string acode_of(int64_t i) { return text::pad_left(std::to_string(1 + group_of(i) % kAccounts), 8); }
std::string accno_of(int c) {
    const std::string n = std::to_string(c);
    return "A" + std::string(6 - n.size(), '0') + n;
}
std::string tcode_of(int64_t i) { return text::pad_left(std::to_string(i + 1), 8); }
Date invoice_date(int64_t i) {
    const int64_t groups = std::max<int64_t>(1, kTransactions / 10);
    return Date::from_ymd(2023, 1, 1).add_days(static_cast<int>(group_of(i) * 1070 / groups + i % 10));
}
bool is_payment(int64_t i) { return i % 10 >= 7; }
Date date_of(int64_t i) { return is_payment(i) ? invoice_date(i - 7).add_days(20) : invoice_date(i); }
int64_t invoice_pence(int64_t i) { return 1000 + (i * 37) % 9000; }
int64_t pence_of(int64_t i) { return is_payment(i) ? -invoice_pence(i - 7) : invoice_pence(i); }
bool settled(int64_t i) { return i % 10 <= 2 || is_payment(i); }

struct Books : bench::BenchCompany {
    bench::PlainDb p;
    // ACC_BENCH_KEEP=1: the books stay in the temp folder for the next run of that size.
    Books()
        : Books(bench::keep_asked() ? aged_ledger().folder + ("-" + std::to_string(kTransactions))
                                    : bench::per_process(aged_ledger().folder),
                bench::keep_asked()) {}
    // The books in `folder`; kept there (and used again when made) with `keep`.
    Books(const std::string& folder, bool keep) : BenchCompany(folder, keep) {
        company.app_report_path = dir + "/reports";
        std::filesystem::create_directories(company.app_report_path);
        open_session();
        app->program.clock = [] { return DateTime(kToday, 9 * 3600); };
        app->program.reptemp_path = dir + "/temp";
        frame::register_saved_report_windows(registry);
        const AgedBenchLedger& l = aged_ledger();
        if (made) {
            ds = std::make_unique<db::DataSession>(app->environment());
            // Books kept by a run before the plain side had a file of its own get one now.
            if (std::filesystem::exists(dir + "/plain.db")) plain = bench::open_like_engine(dir + "/plain.db");
            else make_plain();
            p.db = plain;
            return;
        }
        create_tables({"ac_st", "nl_pd", l.accounts, l.headers, l.allocations});
        start_counters({});
        db::Cursor& ac = ds->open(l.accounts);
        db::Cursor& th = ds->open(l.headers);
        db::Cursor& ta = ds->open(l.allocations);
        std::vector<int64_t> balance(kAccounts + 1, 0);
        for (int64_t i = 0; i < kTransactions; ++i)
            if (!settled(i)) balance[static_cast<size_t>(1 + group_of(i) % kAccounts)] += pence_of(i);
        db::Transaction t(th.database());
        for (int c = 1; c <= kAccounts; ++c)
            ac.append({{"ac_acode", Value(text::pad_left(std::to_string(c), 8))},
                       {"ac_accno", Value(accno_of(c))},
                       {"ac_name", Value("Account " + std::to_string(c))},
                       {"ac_balance", Value(Decimal(balance[static_cast<size_t>(c)]) / Decimal(100))}});
        for (int64_t i = 0; i < kTransactions; ++i) {
            const Decimal v = Decimal(pence_of(i)) / Decimal(100);
            th.append({{"th_tcode", Value(tcode_of(i))},
                       {"th_acode", Value(acode_of(i))},
                       {"th_type", Value(Decimal(is_payment(i) ? 4 : 1))},
                       {"th_hist", Value(settled(i) ? "H" : "C")},
                       {"th_tdate", Value(date_of(i))},
                       {"th_pdate", Value(is_payment(i) ? Date() : date_of(i).add_days(30))},
                       {"th_ref", Value("R" + std::to_string(i % 1000))},
                       {"th_value", Value(v)},
                       {"th_ostdg", Value(settled(i) ? Decimal(0) : v)},
                       {"th_ldate", Value(settled(i) ? date_of(is_payment(i) ? i : i + 7) : Date())}});
            if (is_payment(i))
                ta.append({{"ta_tcode", Value(tcode_of(i))},
                           {"ta_atran", Value(tcode_of(i - 7))},
                           {"ta_tdate", Value(date_of(i))},
                           {"ta_date", Value(date_of(i))},
                           {"ta_value", Value(v)}});
        }
        t.commit();
        make_plain();
        frame::ensure_report_store(*app);
        frame::app_get_report_types(*app);
        if (kept) mark_made();
    }
    // The plain side's copies of the same records, and its indexes over the columns its
    // queries read: the accounts by code and in number order, the items by account, status
    // and date, the allocations by transaction and by the transaction allocated, each
    // holding the columns read so that a query reads the index alone.
    void make_plain() {
        const AgedBenchLedger& l = aged_ledger();
        plain = bench::open_like_engine(dir + "/plain.db");
        p.db = plain;
        bench::copy_engine_tables(plain, dir + "/" + db::database_file_name,
                                  {{l.accounts, "p_ac"}, {l.headers, "p_th"}, {l.allocations, "p_ta"}});
        p.exec("CREATE INDEX p_ac0 ON p_ac(ac_acode);"
               "CREATE INDEX p_ac1 ON p_ac(ac_accno, _del, ac_balance, ac_acode);"
               "CREATE INDEX p_th0 ON p_th(th_tcode);"
               "CREATE INDEX p_th1 ON p_th(th_acode, th_hist, th_tdate, _del, th_ostdg, th_value, th_cisded, th_tcode);"
               "CREATE INDEX p_ta1 ON p_ta(ta_tcode, ta_date, _del, ta_value);"
               "CREATE INDEX p_ta2 ON p_ta(ta_atran, ta_date, _del, ta_value);");
    }
};

// Each account handed over, as its code and four columns in pence.
struct Rows : sales::AgedSink {
    bench::Figures f;
    void accounts(std::span<const sales::AgedAccount> page) override {
        for (const sales::AgedAccount& a : page)
            f.row(text::trim(a.accno), a.columns[0].scaled_int64(2), a.columns[1].scaled_int64(2),
                  a.columns[2].scaled_int64(2), a.columns[3].scaled_int64(2));
    }
};

void run_ours(benchmark::State& state, Date as_at, const char* what) {
    Books& b = bench::books<Books>();
    sales::AgedAsk ask;
    ask.as_at = as_at;
    Rows rows;
    for (auto _ : state) {
        rows = {};
        auto r = aged_ledger().run(b.ctx(), ask, rows);
        if (!r) state.SkipWithError(r.reason().c_str());
        benchmark::DoNotOptimize(r);
    }
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::ours(state, what, rows.f);
}

// What was outstanding on the item th at `d`: its value less what its allocations to that
// day took off it, plus what it took off others.
std::string outstanding_at(Date d) {
    const std::string t = std::to_string(bench::stored_date(d));
    return "th.th_value - th.th_cisded"
           " - COALESCE((SELECT SUM(m.ta_value) FROM p_ta m WHERE m.ta_tcode = th.th_tcode AND m.ta_date <= " + t +
           " AND m._del = 0), 0)"
           " + COALESCE((SELECT SUM(r.ta_value) FROM p_ta r WHERE r.ta_atran = th.th_tcode AND r.ta_date <= " + t +
           " AND r._del = 0), 0)";
}

// The four columns of method 1 at `at`: the sums of `amount` over the items `i` (each with
// its stored date tdate) under 30 days old, 30 to 59, 60 to 89 and 90 or more, each age
// band a range of stored dates.
std::string aged_columns(Date at, const std::string& amount) {
    const auto day = [&](int age) { return std::to_string(bench::stored_date(at.add_days(-age))); };
    const auto sum = [&](const std::string& when) { return "SUM(CASE WHEN " + when + " THEN " + amount + " ELSE 0 END)"; };
    return sum("i.tdate > " + day(30)) + ", " + sum("i.tdate BETWEEN " + day(59) + " AND " + day(30)) + ", " +
           sum("i.tdate BETWEEN " + day(89) + " AND " + day(60)) + ", " + sum("i.tdate <= " + day(90));
}

// Method 1 at `at` over the amounts `amount` of the items `items` (a FROM clause with
// acode, tdate and the amount's columns).
void run_plain(benchmark::State& state, const std::string& with, const std::string& amount, Date at, const char* what) {
    Books& b = bench::books<Books>();
    const std::string sql = with + " SELECT ac.ac_accno, " + aged_columns(at, amount) +
                            " FROM p_ac ac JOIN items i ON i.acode = ac.ac_acode WHERE ac._del = 0"
                            " GROUP BY ac.ac_accno ORDER BY ac.ac_accno";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    for (auto _ : state) {
        f = {};
        while (sqlite3_step(q) == SQLITE_ROW) {
            int64_t c[4];
            for (int k = 0; k < 4; ++k) c[k] = sqlite3_column_int64(q, k + 1);
            if (c[0] + c[1] + c[2] + c[3] == 0) continue;
            f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))), c[0], c[1], c[2], c[3]);
        }
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::plain(state, what, f);
}

// Plain SQLite's whole position today, and a year back rebuilt from the allocations.
void plain_today(benchmark::State& state, const char* what) {
    run_plain(state,
              "WITH items AS (SELECT th.th_acode AS acode, th.th_tdate AS tdate, th.th_ostdg AS ostdg FROM p_ac a"
              " JOIN p_th th ON th.th_acode = a.ac_acode AND th.th_hist = 'C' AND th._del = 0"
              " WHERE a.ac_balance <> 0 AND a._del = 0)",
              "i.ostdg", kToday, what);
}
void plain_year_back(benchmark::State& state, const char* what) {
    const std::string d = std::to_string(bench::stored_date(kYearBack));
    run_plain(state,
              "WITH items AS (SELECT th.th_acode AS acode, th.th_tdate AS tdate, " + outstanding_at(kYearBack) +
                  " AS ost FROM p_th th WHERE th.th_hist IN ('C', 'H') AND th.th_tdate <= " + d + " AND th._del = 0)",
              "i.ost", kYearBack, what);
}

void today_ours(benchmark::State& state) { run_ours(state, Date(), "the position today"); }
void today_plain(benchmark::State& state) { plain_today(state, "the position today"); }
void year_back_ours(benchmark::State& state) { run_ours(state, kYearBack, "the position a year back"); }
void year_back_plain(benchmark::State& state) { plain_year_back(state, "the position a year back"); }

// ---- The printed summary.

// An amount as the summary prints it ("1,234.56", "-12.00", blank for zero) in pence.
int64_t printed_pence(const std::string& field) {
    std::string digits;
    for (char c : field)
        if ((c >= '0' && c <= '9') || c == '-') digits += c;
    return digits.empty() || digits == "-" ? 0 : std::stoll(digits);
}

// The account rows of printed pages (each page's lines after its "Code" caption row, up
// to the totals): the code and the four columns in pence.
void printed_rows(const std::vector<std::string>& lines, bench::Figures& f) {
    bool rows = false;
    for (const std::string& l : lines) {
        if (l.rfind("Code", 0) == 0) {
            rows = true;
            continue;
        }
        if (!rows || l.empty() || l[0] == ' ' || l[0] == '\f') {
            if (!l.empty() && l[0] == '\f') rows = false;
            continue;
        }
        if (l.rfind("Totals:", 0) == 0) break;
        f.row(text::trim(text::substr(l, 0, 8)), printed_pence(text::substr(l, 35, 12)),
              printed_pence(text::substr(l, 47, 12)), printed_pence(text::substr(l, 59, 12)),
              printed_pence(text::substr(l, 71, 12)));
    }
}

void first_screen_ours(benchmark::State& state, Date as_at, const char* what) {
    Books& b = bench::books<Books>();
    b.output_to(frame::device::view_text);
    const auto lines =
        first_screens(state, *b.app, [&] { aged_ledger().print(b.ctx(), as_at); }, bench::Repeat::warm_page_1);
    if (!lines) return;
    bench::Figures f;
    printed_rows(*lines, f);
    bench::ours(state, what, f);
}

// Plain SQLite's page 1: the accounts in code order (now: those with a balance), each
// aged by one statement over its items (`items`: ?1 the account, giving tdate and the
// amount), until the page's rows are there; repeated after one page 1 untimed, as ours is.
void first_screen_plain(benchmark::State& state, const std::string& accounts, const std::string& items, Date at,
                        const char* what) {
    Books& b = bench::books<Books>();
    const int page_rows = 58 - (aged_ledger().sales && at == kToday ? 5 : 4) + 1;
    sqlite3_stmt* a = bench::prepare(b.plain, accounts.c_str());
    const std::string sql = "SELECT " + aged_columns(at, "i.amount") + " FROM (" + items + ") i";
    sqlite3_stmt* q = bench::prepare(b.plain, sql.c_str());
    bench::Figures f;
    const auto page = [&] {
        f = {};
        int rows = 0;
        while (rows < page_rows && sqlite3_step(a) == SQLITE_ROW) {
            sqlite3_bind_text(q, 1, reinterpret_cast<const char*>(sqlite3_column_text(a, 0)), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(q) == SQLITE_ROW) {
                int64_t c[4];
                for (int k = 0; k < 4; ++k) c[k] = sqlite3_column_int64(q, k);
                if (c[0] + c[1] + c[2] + c[3] != 0) {
                    f.row(text::trim(reinterpret_cast<const char*>(sqlite3_column_text(a, 1))), c[0], c[1], c[2], c[3]);
                    ++rows;
                }
            }
            sqlite3_reset(q);
        }
        sqlite3_reset(a);
    };
    bench::plain_pages_timed(state, page);
    sqlite3_finalize(a);
    sqlite3_finalize(q);
    bench::plain(state, what, f);
}

const char* const open_items =
    "SELECT th_tdate AS tdate, th_ostdg AS amount FROM p_th WHERE th_acode = ?1 AND th_hist = 'C' AND _del = 0";
std::string items_at(Date d) {
    const std::string t = std::to_string(bench::stored_date(d));
    return "SELECT th.th_tdate AS tdate, " + outstanding_at(d) +
           " AS amount FROM p_th th WHERE th.th_acode = ?1 AND th.th_hist IN ('C', 'H') AND th.th_tdate <= " + t +
           " AND th._del = 0";
}

void first_today_ours(benchmark::State& state) { first_screen_ours(state, Date(), "page 1 today"); }
void first_today_plain(benchmark::State& state) {
    first_screen_plain(state, "SELECT ac_acode, ac_accno FROM p_ac WHERE ac_balance <> 0 AND _del = 0 ORDER BY ac_accno",
                       open_items, kToday,
                       "page 1 today");
}
void first_year_back_ours(benchmark::State& state) { first_screen_ours(state, kYearBack, "page 1 a year back"); }
void first_year_back_plain(benchmark::State& state) {
    first_screen_plain(state, "SELECT ac_acode, ac_accno FROM p_ac WHERE _del = 0 ORDER BY ac_accno", items_at(kYearBack),
                       kYearBack,
                       "page 1 a year back");
}

std::vector<std::string> file_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        out.push_back(l);
    }
    return out;
}

// The whole summary to a text file; its rows.
bench::Figures print_to_text(Books& b, Date as_at, const std::string& path) {
    b.output_to(frame::device::file_text);
    b.ui.answer_file(path);
    aged_ledger().print(b.ctx(), as_at);
    bench::Figures f;
    printed_rows(file_lines(path), f);
    return f;
}

void whole_ours(benchmark::State& state, Date as_at, const char* what) {
    Books& b = bench::books<Books>();
    const std::string path = b.dir + "/summary.txt";
    bench::Figures f;
    for (auto _ : state) {
        b.output_to(frame::device::file_text);
        b.ui.answer_file(path);
        aged_ledger().print(b.ctx(), as_at);
    }
    printed_rows(file_lines(path), f);
    state.counters["transactions"] = static_cast<double>(kTransactions);
    bench::ours(state, what, f);
}

void whole_today_ours(benchmark::State& state) { whole_ours(state, Date(), "the whole summary today"); }
void whole_today_plain(benchmark::State& state) { plain_today(state, "the whole summary today"); }
void whole_year_back_ours(benchmark::State& state) { whole_ours(state, kYearBack, "the whole summary a year back"); }
void whole_year_back_plain(benchmark::State& state) { plain_year_back(state, "the whole summary a year back"); }

// A field of /proc/self/status in MiB.
double status_mib(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string l; std::getline(in, l);)
        if (l.rfind(field, 0) == 0) return std::atof(l.c_str() + std::strlen(field) + 1) / 1024.0;
    return 0;
}

// Runs `work` in a child process of `transactions` transactions; its rusage, or an error.
bool in_child(int64_t transactions, const std::function<void()>& work, rusage& used) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            kTransactions = transactions;
            work();
            rc = 0;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
        }
        _exit(rc);
    }
    int status = 0;
    if (pid < 0 || wait4(pid, &status, 0, &used) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Each size's books made by one child, then the whole summary today printed to a text file
// by another; the printing child's peak memory.
void whole_memory(benchmark::State& state) {
    const int64_t sizes[] = {std::max<int64_t>(10, kTransactions / 10), kTransactions};
    for (auto _ : state) {
        for (const int64_t n : sizes) {
            const std::string folder = bench::per_process(std::string(aged_ledger().folder) + "-" + std::to_string(n));
            rusage used{};
            if (!in_child(n, [&] { Books(folder, true).mark_made(); }, used))
                return state.SkipWithError("the books could not be made");
            const std::string own = (std::filesystem::temp_directory_path() / (folder + "-own")).string();
            const bool printed = in_child(n, [&] {
                Books b(folder, true);
                const bench::Figures f = print_to_text(b, Date(), b.dir + "/summary.txt");
                if (f.rows == 0) throw std::runtime_error("nothing printed");
                std::ofstream(own) << status_mib("VmHWM:") - status_mib("RssFile:") << " " << f.rows << "\n";
            }, used);
            // The engine alone into a sink that keeps nothing, on the same books: what the
            // reads take without the printing.
            const std::string engine_own = own + "-engine";
            rusage engine_used{};
            const bool engine = in_child(n, [&] {
                Books b(folder, true);
                Rows rows;
                if (!aged_ledger().run(b.ctx(), sales::AgedAsk{}, rows)) throw std::runtime_error("refused");
                std::ofstream(engine_own) << status_mib("VmHWM:") - status_mib("RssFile:") << "\n";
            }, engine_used);
            std::filesystem::remove_all(std::filesystem::temp_directory_path() / folder);
            double engine_mib = 0;
            std::ifstream(engine_own) >> engine_mib;
            std::filesystem::remove(engine_own);
            if (!engine) return state.SkipWithError("the engine could not be run");
            state.counters["engine_maxrss_MiB_" + std::to_string(n)] = static_cast<double>(engine_used.ru_maxrss) / 1024.0;
            state.counters["engine_own_MiB_" + std::to_string(n)] = engine_mib;
            double own_mib = 0;
            long long rows = 0;
            std::ifstream(own) >> own_mib >> rows;
            std::filesystem::remove(own);
            if (!printed) return state.SkipWithError("the summary could not be printed");
            const std::string at = std::to_string(n);
            state.counters["maxrss_MiB_" + at] = static_cast<double>(used.ru_maxrss) / 1024.0;
            state.counters["own_MiB_" + at] = own_mib;
            state.counters["rows_" + at] = static_cast<double>(rows);
        }
    }
}

ACC_BENCHMARK(whole_memory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(first_today_ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(first_today_plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(first_year_back_ours)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(first_year_back_plain)->MeasureProcessCPUTime()->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
ACC_BENCHMARK(whole_today_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(whole_today_plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(whole_year_back_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(whole_year_back_plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(today_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(today_plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(year_back_ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(year_back_plain)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The nominal ledger's section of the integrity check (both boxes, "Check ALL years") over
// 10^6 legs of 200 accounts with their period totals, against plain SQLite computing the
// same findings with grouped sums and joins over the same rows of the same file.
//
//   build/bench/maint_bench                    (ACC_BENCH_LEGS=n: a small run; ACC_BENCH_KEEP=1 keeps the books)
//
// A few faults are planted (period totals changed, a leg's amount changed, a leg number
// given twice, a period record of no account): both sides must find the same number of
// each kind of problem before the ratio means anything. BM_CheckNl_Ours, check_nl into an
// IntegrityReport, within 2x of BM_CheckNl_Plain and under 20 s.
//
// BM_DeletedList_Ours, the sales page of the deleted-transactions window loading 5 x 10^4
// deleted transactions (of 10^5), within 1.5x of BM_DeletedList_Plain (the same rows in
// the same order, the customers joined) and under 1 s; BM_ClearDown_Ours, the clear-down
// of 10^4 deleted sales transactions with their lines and tax rows and 10^5 deleted legs
// (through the ledgers' deletes, in one transaction, with its diary event), against plain
// SQLite deleting the same rows and writing the same summary, within 1.5x and under 10 s.
// Each side's list, and the tables and summary each clear-down leaves, agree first.
//
// BM_Balances_Ours, the rebuild of 10^5 customers' balances and tax outstanding from 10^6
// current transactions (sales::sl_fix_balances: every customer locked, one transaction),
// against plain SQLite summing the same open items and updating the same accounts,
// within 1.5x and under 5 s; both sides' stored figures agree first.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_nl.h"
#include "frame/procs/codes.h"
#include "frame/window/busy_bar.h"
#include "maintenance/maintenance.h"
#include "maintenance/windows/maintenance_windows.h"
#include "maintenance/windows/setup_deleted_transactions.h"
#include "sales/sl_repair.h"
#include "platform/forms/form.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;

const int kLegs = bench::size_asked("ACC_BENCH_LEGS", 1'000'000);
constexpr int kAccounts = 200;
constexpr int kDays = 730;  // two years from 1 January 2024
const Date kFirst = Date::from_ymd(2024, 1, 1);

Date date_of_pair(int pair) { return Date::from_serial(kFirst.serial() + static_cast<int>(int64_t{pair} * 2 * kDays / kLegs)); }

struct Books : bench::BenchCompany {
    Books() : BenchCompany("acc-maint-bench", bench::keep_asked()) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = "12";
        open_session();
        if (!made) make();
        ds = std::make_unique<db::DataSession>(app->environment());
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own indexes over the columns it joins and groups by.
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS plain_ap_key ON nl_ap(ap_ncode, ap_year, ap_period)",
                                "CREATE INDEX IF NOT EXISTS plain_ac_code ON nl_ac(ac_ncode)",
                                "CREATE INDEX IF NOT EXISTS plain_th_group ON nl_th(th_post)",
                                "CREATE INDEX IF NOT EXISTS plain_th_key ON nl_th(th_ncode, th_year, th_period)",
                                "CREATE INDEX IF NOT EXISTS plain_th_number ON nl_th(th_ntran)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
    }

    void make() {
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_th", "pl_th", "warning"});
        start_counters({101, 106, 107});
        for (const char* t : {"nl_ac", "nl_th", "nl_ap"}) ds->open(t);
        std::vector<std::string> accounts;
        for (int i = 0; i < kAccounts; ++i) accounts.push_back(account(std::to_string(1000 + i), "N", 1 + i % 5));
        // The legs in pairs (one group each), filed under the month of their date; the
        // period totals summed as they go.
        std::map<std::tuple<std::string, std::string, std::string>, std::tuple<int, Decimal, Decimal>> totals;
        db::Cursor& th = ds->get("nl_th");
        db::Cursor& ap = ds->get("nl_ap");
        db::Transaction tx(th.database());
        for (int i = 0; i < kLegs; ++i) {
            const int pair = i / 2;
            Decimal amount = Decimal::from_scaled(100 + pair % 99991, 2);
            char ntran[16], post[16];
            std::snprintf(ntran, sizeof ntran, "%8d", i == 11 ? 10 : i + 1);  // leg 12 given the number of leg 10
            std::snprintf(post, sizeof post, "%8d", pair + 1);
            const Date date = date_of_pair(pair);
            const std::string ncode = accounts[(pair * 7 + (i % 2) * 13) % kAccounts];
            const std::string year = std::to_string(date.year()), period = text::pad_left(std::to_string(date.month()), 2);
            const Decimal debit = i % 2 ? Decimal() : amount, credit = i % 2 ? amount : Decimal();
            auto& t = totals[{ncode, year, period}];
            std::get<0>(t) += 1;
            std::get<1>(t) += debit;
            std::get<2>(t) += credit;
            // A few groups whose credit leg was changed after its totals were kept.
            const Decimal stored_credit = (i % 2 && pair % 100'003 == 5) ? credit + Decimal(1) : credit;
            th.append({{"th_ntran", Value(ntran)},
                       {"th_post", Value(post)},
                       {"th_ncode", Value(ncode)},
                       {"th_tdate", Value(date)},
                       {"th_year", Value(year)},
                       {"th_period", Value(period)},
                       {"th_desc", Value("Journal " + std::to_string(pair))},
                       {"th_debit", Value(debit)},
                       {"th_credit", Value(stored_credit)},
                       {"th_curr", Value("GBP")},
                       {"th_source", Value("JN ")},
                       {"th_cwho", Value("BENCH")}});
        }
        int k = 0;
        for (const auto& [key, t] : totals) {
            // Every 997th period record's debit off by a penny.
            const Decimal debit = ++k % 997 == 0 ? std::get<1>(t) + Decimal::from_scaled(1, 2) : std::get<1>(t);
            ap.append({{"ap_ncode", Value(std::get<0>(key))},
                       {"ap_year", Value(std::get<1>(key))},
                       {"ap_period", Value(std::get<2>(key))},
                       {"ap_trans", Value(Decimal(std::get<0>(t)))},
                       {"ap_debit", Value(debit.round(2))},
                       {"ap_credit", Value(std::get<2>(t).round(2))}});
        }
        ap.append({{"ap_ncode", Value("NOWHERE")}, {"ap_year", Value("2025")}, {"ap_period", Value(" 1")},
                   {"ap_debit", Value(Decimal(5))}});
        tx.commit();
        ds.reset();
        mark_made();
    }
};

Books& books() {
    static Books b;
    return b;
}

long long scalar(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = bench::prepare(db, sql);
    long long v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
}

int64_t count_of(const maintenance::IntegrityReport& r, const std::string& ending) {
    for (const std::string& l : r.lines)
        if (l.rfind("  Found ", 0) == 0 && l.size() > ending.size() && l.compare(l.size() - ending.size(), ending.size(), ending) == 0)
        {
            std::string digits;
            for (char c : l.substr(8, l.size() - 8 - ending.size()))
                if (c >= '0' && c <= '9') digits += c;
            return digits.empty() ? 0 : std::stoll(digits);
        }
    return 0;
}

void BM_CheckNl_Ours(benchmark::State& state) {
    Books& b = books();
    maintenance::IntegrityOptions o;
    o.sl.checks = o.pl.checks = {false, false, false, false};
    o.sc.checks = {false, false, false, false};
    maintenance::IntegrityReport r;
    for (auto _ : state) {
        r.clear();
        maintenance::check_nl(b.ctx(), o, r);
    }
    // The duplicate numbers have no count line of their own: the rest of the total.
    const int64_t invalid = count_of(r, " period records with invalid a/c code."),
                  periods = count_of(r, " account/period balance problems."),
                  groups = count_of(r, " posting groups that didn't balance.");
    state.counters["lines"] = static_cast<double>(r.lines.size());
    state.counters["problems"] = static_cast<double>(r.found);
    bench::ours(state, "nominal integrity check",
                bench::Figures{}
                    .add("invalid period records", invalid)
                    .add("period problems", periods)
                    .add("groups", groups)
                    .add("duplicate numbers", r.found - invalid - periods - groups));
}

void BM_CheckNl_Plain(benchmark::State& state) {
    Books& b = books();
    long long invalid = 0, periods = 0, groups = 0, duplicates = 0;
    for (auto _ : state) {
        invalid = scalar(b.plain,
                         "SELECT COUNT(*) FROM nl_ap WHERE _del=0 AND (trim(ap_ncode)='' OR ap_ncode NOT IN "
                         "(SELECT ac_ncode FROM nl_ac WHERE _del=0))");
        periods = scalar(b.plain,
                         "WITH l AS (SELECT th_ncode n, th_year y, th_period p, SUM(th_debit) d, SUM(th_credit) c FROM nl_th "
                         "WHERE _del=0 AND trim(th_dlwho)='' AND trim(th_year)<>'' GROUP BY 1, 2, 3) "
                         "SELECT TOTAL(CASE WHEN a.ap_ncode IS NULL THEN (l.d<>0 OR l.c<>0) "
                         "ELSE (a.ap_debit<>l.d) + (a.ap_credit<>l.c) END) FROM l LEFT JOIN nl_ap a "
                         "ON a._del=0 AND a.ap_ncode=l.n AND a.ap_year=l.y AND a.ap_period=l.p");
        groups = scalar(b.plain,
                        "SELECT COUNT(*) FROM (SELECT th_post FROM nl_th WHERE _del=0 AND trim(th_dlwho)='' "
                        "GROUP BY th_post HAVING SUM(th_credit - th_debit)<>0)");
        duplicates = scalar(b.plain, "SELECT COUNT(*) - COUNT(DISTINCT th_ntran) FROM nl_th WHERE _del=0");
    }
    state.counters["problems"] = static_cast<double>(invalid + periods + groups + duplicates);
    bench::plain(state, "nominal integrity check",
                 bench::Figures{}
                     .add("invalid period records", invalid)
                     .add("period problems", periods)
                     .add("groups", groups)
                     .add("duplicate numbers", duplicates));
}

// ---- The clear-down.

const int kDeleted = bench::size_asked("ACC_BENCH_DELETED", 10'000);  // deleted sales transactions cleared
const int kDeletedLegs = 10 * kDeleted;                                // deleted legs cleared
const Date kCutoff = Date::from_ymd(2024, 12, 31);

// Transaction i: deleted on or before the cut-off (i < kDeleted), deleted after it (a
// fifth as many more), or live (as many as the first).
struct SalesRow {
    std::string code, hist;
    Date date;
    Decimal value;
};
SalesRow sales_row(int i) {
    char code[16];
    std::snprintf(code, sizeof code, "%8d", i + 1);
    const bool before = i < kDeleted, live = i >= kDeleted + kDeleted / 5;
    const Date date = Date::from_serial((before ? kFirst : Date::from_ymd(2025, 1, 1)).serial() + i % 360);
    return {code, live ? "C" : "D", date, Decimal::from_scaled(100 + i % 9973, 2)};
}
int sales_rows() { return 2 * kDeleted + kDeleted / 5; }
// Leg i: deleted on or before the cut-off (i < kDeletedLegs), or live after it.
struct LegRow {
    std::string ntran;
    Date date;
    bool deleted;
    Decimal debit, credit;
};
LegRow leg_row(int i) {
    char ntran[16];
    std::snprintf(ntran, sizeof ntran, "%8d", i + 1);
    const bool deleted = i < kDeletedLegs;
    const Date date = Date::from_serial((deleted ? kFirst : Date::from_ymd(2025, 1, 1)).serial() + i % 360);
    const Decimal amount = Decimal::from_scaled(100 + i % 9973, 2);
    return {ntran, date, deleted, i % 2 ? Decimal() : amount, i % 2 ? amount : Decimal()};
}
int leg_rows() { return 2 * kDeletedLegs; }

long long ymd(Date d) { return d.year() * 10000LL + d.month() * 100 + d.day(); }

struct ClearBooks : bench::BenchCompany {
    ClearBooks() : BenchCompany("acc-maint-clear-bench") {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = "12";
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dr", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tc",
                       "sl_tx", "sl_ta", "sl_to", "pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_ap", "pl_to", "sc_st",
                       "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc", "sc_sf", "ac_im", "warning"});
        start_counters({101, 106, 107, 203});
        db::Cursor& th = ds->open("sl_th");
        db::Cursor& td = ds->open("sl_td");
        db::Cursor& tx = ds->open("sl_tx");
        db::Cursor& nl = ds->open("nl_th");
        db::Transaction t(th.database());
        ds->open("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("CUST")}, {"ac_name", Value("Customer")}});
        for (int i = 0; i < sales_rows(); ++i) {
            const SalesRow r = sales_row(i);
            std::vector<db::Assignment> v = {{"th_tcode", Value(r.code)}, {"th_acode", Value("       1")},
                                             {"th_type", Value(Decimal(1))}, {"th_hist", Value(r.hist)},
                                             {"th_tdate", Value(r.date)},  {"th_value", Value(r.value)}};
            if (r.hist == "D")
                for (auto& a : std::vector<db::Assignment>{{"th_dldate", Value(r.date)}, {"th_dlwho", Value("BENCH")}})
                    v.push_back(a);
            th.append(v);
            td.append({{"td_tcode", Value(r.code)}, {"td_line", Value("  1")}, {"td_value", Value(r.value)}});
            tx.append({{"tx_tcode", Value(r.code)}, {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(r.value)}});
        }
        for (int i = 0; i < leg_rows(); ++i) {
            const LegRow l = leg_row(i);
            std::vector<db::Assignment> v = {{"th_ntran", Value(l.ntran)}, {"th_post", Value(l.ntran)},
                                             {"th_tdate", Value(l.date)},  {"th_debit", Value(l.debit)},
                                             {"th_credit", Value(l.credit)}, {"th_source", Value("JN ")}};
            if (l.deleted)
                for (auto& a : std::vector<db::Assignment>{{"th_dldate", Value(l.date)}, {"th_dlwho", Value("BENCH")}})
                    v.push_back(a);
            nl.append(v);
        }
        t.commit();
    }
    // What is left after a clear-down, read back through SQLite.
    bench::Figures left() {
        if (!plain) open_plain(SQLITE_OPEN_READONLY);
        bench::Figures f;
        f.add("sl_th", bench::rows_of(plain, "SELECT th_tcode, th_hist FROM sl_th WHERE _del=0"));
        f.add("sl_td", bench::rows_of(plain, "SELECT td_tcode FROM sl_td WHERE _del=0"));
        f.add("sl_tx", bench::rows_of(plain, "SELECT tx_tcode FROM sl_tx WHERE _del=0"));
        f.add("nl_th", bench::rows_of(plain, "SELECT th_ntran FROM nl_th WHERE _del=0"));
        return f;
    }
};

// Plain SQLite's copy of the same rows (codes, statuses, dates as yyyymmdd, amounts in
// pence), with indexes over the columns its clear-down selects by.
struct PlainClearBooks {
    std::string dir = (std::filesystem::temp_directory_path() / "acc-maint-clear-plain").string();
    bench::PlainDb p;
    PlainClearBooks() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        p.open(dir + "/plain.db");
        p.exec("CREATE TABLE sl_th (tcode TEXT, hist TEXT, tdate INTEGER, value INTEGER);"
               "CREATE TABLE sl_td (tcode TEXT, line TEXT, value INTEGER);"
               "CREATE TABLE sl_tx (tcode TEXT, taxcode TEXT, goods INTEGER);"
               "CREATE TABLE nl_th (ntran TEXT, tdate INTEGER, dlwho TEXT, debit INTEGER, credit INTEGER);"
               "CREATE TABLE ac_dr (brief TEXT, notes TEXT);"
               "CREATE INDEX sl_th_hist ON sl_th(hist, tdate); CREATE INDEX sl_td_code ON sl_td(tcode);"
               "CREATE INDEX sl_tx_code ON sl_tx(tcode); CREATE INDEX nl_th_date ON nl_th(tdate);"
               "BEGIN");
        sqlite3_stmt* th = p.prep("INSERT INTO sl_th VALUES (?1, ?2, ?3, ?4)");
        sqlite3_stmt* td = p.prep("INSERT INTO sl_td VALUES (?1, '  1', ?2)");
        sqlite3_stmt* tx = p.prep("INSERT INTO sl_tx VALUES (?1, ' 1', ?2)");
        for (int i = 0; i < sales_rows(); ++i) {
            const SalesRow r = sales_row(i);
            const long long pence = r.value.scaled_int64(2);
            bench::PlainDb::text(th, 1, r.code);
            bench::PlainDb::text(th, 2, r.hist);
            sqlite3_bind_int64(th, 3, ymd(r.date));
            sqlite3_bind_int64(th, 4, pence);
            bench::PlainDb::step(th);
            for (sqlite3_stmt* s : {td, tx}) {
                bench::PlainDb::text(s, 1, r.code);
                sqlite3_bind_int64(s, 2, pence);
                bench::PlainDb::step(s);
            }
        }
        sqlite3_stmt* nl = p.prep("INSERT INTO nl_th VALUES (?1, ?2, ?3, ?4, ?5)");
        for (int i = 0; i < leg_rows(); ++i) {
            const LegRow l = leg_row(i);
            bench::PlainDb::text(nl, 1, l.ntran);
            sqlite3_bind_int64(nl, 2, ymd(l.date));
            bench::PlainDb::text(nl, 3, l.deleted ? "BENCH" : "");
            sqlite3_bind_int64(nl, 4, l.debit.scaled_int64(2));
            sqlite3_bind_int64(nl, 5, l.credit.scaled_int64(2));
            bench::PlainDb::step(nl);
        }
        for (sqlite3_stmt* s : {th, td, tx, nl}) sqlite3_finalize(s);
        p.exec("COMMIT");
    }
    ~PlainClearBooks() {
        sqlite3_close(p.db);
        std::filesystem::remove_all(dir);
    }
    bench::Figures left() {
        bench::Figures f;
        f.add("sl_th", bench::rows_of(p.db, "SELECT tcode, hist FROM sl_th"));
        f.add("sl_td", bench::rows_of(p.db, "SELECT tcode FROM sl_td"));
        f.add("sl_tx", bench::rows_of(p.db, "SELECT tcode FROM sl_tx"));
        f.add("nl_th", bench::rows_of(p.db, "SELECT ntran FROM nl_th"));
        return f;
    }
};

// An amount as the summary shows it: thousands separated, two decimals.
std::string money(long long pence) {
    const bool minus = pence < 0;
    const unsigned long long a = minus ? -static_cast<unsigned long long>(pence) : pence;
    std::string whole = std::to_string(a / 100);
    for (int k = static_cast<int>(whole.size()) - 3; k > 0; k -= 3) whole.insert(static_cast<size_t>(k), ",");
    char cents[4];
    std::snprintf(cents, sizeof cents, "%02llu", a % 100);
    return (minus ? "-" : "") + whole + "." + cents;
}

void BM_ClearDown_Ours(benchmark::State& state) {
    std::string notes;
    bench::Figures after;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<ClearBooks>();
        state.ResumeTiming();
        auto r = maintenance::clear_down(b->ctx(), kCutoff, {.sl = true, .pl = false, .nl = true});
        if (!r) throw std::runtime_error(r.reason());
        state.PauseTiming();
        notes = *r;
        after = b->left();
        b.reset();
        state.ResumeTiming();
    }
    // The summary as figures: the counts and totals of each ledger's line.
    after.add("summary", notes);
    bench::ours(state, "clear-down", after);
}

void BM_ClearDown_Plain(benchmark::State& state) {
    std::string notes;
    bench::Figures after;
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<PlainClearBooks>();
        state.ResumeTiming();
        bench::PlainDb& p = b->p;
        const long long cut = ymd(kCutoff);
        p.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* sums = p.prep("SELECT COUNT(*), SUM(value) FROM sl_th WHERE hist='D' AND tdate<=?1");
        sqlite3_bind_int64(sums, 1, cut);
        sqlite3_step(sums);
        const long long count = sqlite3_column_int64(sums, 0), value = sqlite3_column_int64(sums, 1);
        sqlite3_finalize(sums);
        const std::string doomed = "SELECT tcode FROM sl_th WHERE hist='D' AND tdate<=" + std::to_string(cut);
        p.exec(("DELETE FROM sl_tx WHERE tcode IN (" + doomed + ")").c_str());
        p.exec(("DELETE FROM sl_td WHERE tcode IN (" + doomed + ")").c_str());
        p.exec(("DELETE FROM sl_th WHERE hist='D' AND tdate<=" + std::to_string(cut)).c_str());
        sqlite3_stmt* legs = p.prep("SELECT COUNT(*), SUM(debit), SUM(credit) FROM nl_th WHERE dlwho<>'' AND tdate<=?1");
        sqlite3_bind_int64(legs, 1, cut);
        sqlite3_step(legs);
        const long long n = sqlite3_column_int64(legs, 0), debit = sqlite3_column_int64(legs, 1),
                        credit = sqlite3_column_int64(legs, 2);
        sqlite3_finalize(legs);
        p.exec(("DELETE FROM nl_th WHERE dlwho<>'' AND tdate<=" + std::to_string(cut)).c_str());
        notes = "Sales Ledger: " + std::to_string(count) + " transactions, total value " + money(value) + "\r" +
                "Nominal Ledger: " + std::to_string(n) + " transactions, total debit " + money(debit) + " credit " +
                money(credit) + "\r";
        sqlite3_stmt* diary = p.prep("INSERT INTO ac_dr VALUES ('Cleared down deleted transactions', ?1)");
        bench::PlainDb::text(diary, 1, notes);
        sqlite3_step(diary);
        sqlite3_finalize(diary);
        p.exec("COMMIT");
        state.PauseTiming();
        after = b->left();
        b.reset();
        state.ResumeTiming();
    }
    after.add("summary", notes);
    bench::plain(state, "clear-down", after);
}

// ---- The list of deleted transactions.

const int kListed = bench::size_asked("ACC_BENCH_LISTED", 50'000);  // deleted sales transactions listed
constexpr int kCustomers = 1'000;

struct ListBooks : bench::BenchCompany {
    ListBooks() : BenchCompany("acc-maint-list-bench") {
        frame::register_busy_windows(registry);
        maintenance::register_maintenance_windows(registry);
        registry.add("app_help", [] { return std::make_unique<forms::Form>("app_help"); });
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_period = "12";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.user_profile = std::string(100, '0');
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dr", "ac_lf", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "pl_ac",
                       "pl_th", "warning"});
        start_counters({101, 106, 107, 203});
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        db::Transaction t(th.database());
        for (int i = 0; i < kCustomers; ++i) {
            char code[16];
            std::snprintf(code, sizeof code, "%8d", i + 1);
            ac.append({{"ac_acode", Value(code)}, {"ac_accno", Value("C" + std::to_string(i))},
                       {"ac_name", Value("Customer " + std::to_string(i))}});
        }
        // As many live transactions as deleted ones, dated over two years.
        for (int i = 0; i < 2 * kListed; ++i) {
            char code[16], acode[16];
            std::snprintf(code, sizeof code, "%8d", i + 1);
            std::snprintf(acode, sizeof acode, "%8d", i % kCustomers + 1);
            const Date date = Date::from_serial(kFirst.serial() + i % 730);
            const bool deleted = i % 2 == 0;
            std::vector<db::Assignment> v = {{"th_tcode", Value(code)},
                                             {"th_acode", Value(acode)},
                                             {"th_type", Value(Decimal(1 + i % 8))},
                                             {"th_hist", Value(deleted ? "D" : "C")},
                                             {"th_tdate", Value(date)},
                                             {"th_ref", Value("R" + std::to_string(i))},
                                             {"th_desc", Value("Transaction " + std::to_string(i))},
                                             {"th_value", Value(Decimal::from_scaled(100 + i % 9973, 2))}};
            if (deleted)
                for (auto& a : std::vector<db::Assignment>{{"th_dldate", Value(date)}, {"th_dlwho", Value("BENCH")}})
                    v.push_back(a);
            th.append(v);
        }
        t.commit();
        ds.reset();
        ds = std::make_unique<db::DataSession>(app->environment());
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_hist ON sl_th(th_hist, th_tdate, th_tcode);"
                            "CREATE INDEX IF NOT EXISTS plain_ac_code ON sl_ac(ac_acode)",
                     nullptr, nullptr, nullptr);
    }
};

ListBooks& list_books() { return bench::books<ListBooks>(); }

// The codes in the order listed, as one figure.
struct InOrder {
    uint64_t hash = 0;
    void add(const std::string& code) { hash = hash * 1'000'003 + std::hash<std::string>{}(code); }
};

void BM_DeletedList_Ours(benchmark::State& state) {
    ListBooks& b = list_books();
    auto* w = dynamic_cast<maintenance::setup_deleted_transactions*>(b.app->open("setup_deleted_transactions"));
    if (!w) throw std::runtime_error("the deleted-transactions window did not open");
    auto& list = w->get<forms::ListBox>("pgf_ledgers.pg_sl.lst_sl");
    for (auto _ : state) w->load_list(maintenance::setup_deleted_transactions::sales);
    bench::Figures f;
    InOrder order;
    for (int n = 1; n <= list.row_count(); ++n) {
        const std::string code = list.hidden_text(n).substr(8, 8);
        f.row(code);
        order.add(code);
    }
    f.add("order", std::to_string(order.hash));
    b.app->release(*w);
    state.counters["rows"] = static_cast<double>(f.rows);
    bench::ours(state, "deleted-transactions list", f);
}

void BM_DeletedList_Plain(benchmark::State& state) {
    ListBooks& b = list_books();
    sqlite3_stmt* s = bench::prepare(b.plain,
                                     "SELECT th.th_tdate, th.th_acode, a.ac_accno, a.ac_name, th.th_ref, th.th_desc, "
                                     "th.th_type, th.th_value, th.th_dldate, th.th_dlwho, th.th_tcode FROM sl_th th "
                                     "LEFT JOIN sl_ac a ON a._del=0 AND a.ac_acode=th.th_acode "
                                     "WHERE th._del=0 AND th.th_hist='D' ORDER BY th.th_tdate DESC, th.th_tcode DESC");
    std::vector<std::string> codes;
    int64_t sum = 0;
    for (auto _ : state) {
        codes.clear();
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c : {1, 2, 3, 4, 5, 9})
                if (const unsigned char* t = sqlite3_column_text(s, c)) sum += t[0];
            sum += sqlite3_column_int64(s, 0) + sqlite3_column_int64(s, 6) + sqlite3_column_int64(s, 7) +
                   sqlite3_column_int64(s, 8);
            codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 10)));
        }
        sqlite3_reset(s);
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_finalize(s);
    bench::Figures f;
    InOrder order;
    for (const std::string& c : codes) {
        f.row(c);
        order.add(c);
    }
    f.add("order", std::to_string(order.hash));
    bench::plain(state, "deleted-transactions list", f);
}

// ---- The customers' balances rebuilt (the database fix window's "Correct 'Account
// Balance' on accounts").

const int kBalanceCustomers = bench::size_asked("ACC_BENCH_CUSTOMERS", 100'000);
const int kOpen = 10 * kBalanceCustomers;  // current transactions

// 10^5 customers whose stored balances are all wrong (0), with 10^6 current invoices,
// each wholly outstanding, so that each one's tax outstanding is its whole tax.
struct BalanceBooks : bench::BenchCompany {
    BalanceBooks() : BenchCompany("acc-maint-bench-bal") {
        company.app_currency = "GBP";
        company.app_year = "2025";
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dr", "sl_ac", "sl_th", "warning"});
        start_counters({203});
        db::Cursor& ac = ds->open("sl_ac");
        db::Cursor& th = ds->open("sl_th");
        db::Transaction tx(th.database());
        for (int i = 1; i <= kBalanceCustomers; ++i)
            ac.append({{"ac_acode", Value(bench::code8(i))}, {"ac_accno", Value("C" + std::to_string(i))}});
        for (int i = 1; i <= kOpen; ++i) {
            const Decimal value = Decimal::from_scaled(1200 + (i % 977) * 6, 2), tax = Decimal::from_scaled(200 + (i % 977), 2);
            th.append({{"th_tcode", Value(bench::code8(i))}, {"th_acode", Value(bench::code8(1 + i % kBalanceCustomers))},
                       {"th_hist", Value("C")}, {"th_type", Value(Decimal(1))},
                       {"th_tdate", Value(Date::from_serial(Date::from_ymd(2025, 1, 1).serial() + i % 300))},
                       {"th_value", Value(value)}, {"th_tax", Value(tax)}, {"th_ostdg", Value(value)}});
        }
        tx.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain, "CREATE INDEX IF NOT EXISTS plain_th_acode ON sl_th(th_acode)", nullptr, nullptr, nullptr);
    }
    // The stored balances put back to 0 (outside the timing).
    void wrong_again() {
        sqlite3_exec(plain, "UPDATE sl_ac SET ac_balance=0, ac_balvat=0", nullptr, nullptr, nullptr);
    }
    // Every customer's balance and tax outstanding as stored.
    bench::Figures stored() {
        bench::Figures f = rows_of("SELECT ac_acode, ac_balance, ac_balvat FROM sl_ac WHERE _del=0");
        f.add("balances", scalar(plain, "SELECT SUM(ac_balance) FROM sl_ac WHERE _del=0"));
        f.add("tax", scalar(plain, "SELECT SUM(ac_balvat) FROM sl_ac WHERE _del=0"));
        return f;
    }
};

BalanceBooks& balance_books() {
    static BalanceBooks b;
    return b;
}

void BM_Balances_Ours(benchmark::State& state) {
    BalanceBooks& b = balance_books();
    int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.wrong_again();
        state.ResumeTiming();
        auto r = sales::sl_fix_balances(b.ctx());
        if (!r) throw std::runtime_error(r.reason());
        changed = *r;
    }
    state.counters["changed"] = static_cast<double>(changed);
    bench::ours(state, "customers' balances", b.stored());
}

void BM_Balances_Plain(benchmark::State& state) {
    BalanceBooks& b = balance_books();
    for (auto _ : state) {
        state.PauseTiming();
        b.wrong_again();
        state.ResumeTiming();
        for (const char* sql :
             {"BEGIN IMMEDIATE",
              "CREATE TEMP TABLE open_items AS SELECT th_acode a, SUM(th_ostdg) bal, "
              "SUM(CASE WHEN th_value<>0 THEN th_tax*th_ostdg/th_value ELSE 0 END) vat FROM sl_th "
              "WHERE _del=0 AND th_hist='C' GROUP BY th_acode",
              "CREATE INDEX temp.open_items_a ON open_items(a)",
              "UPDATE sl_ac SET ac_balance=COALESCE((SELECT bal FROM open_items WHERE a=ac_acode), 0), "
              "ac_balvat=COALESCE((SELECT vat FROM open_items WHERE a=ac_acode), 0) WHERE _del=0",
              "DROP TABLE open_items", "COMMIT"})
            if (sqlite3_exec(b.plain, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(sqlite3_errmsg(b.plain));
    }
    bench::plain(state, "customers' balances", b.stored());
}

}  // namespace

ACC_BENCHMARK(BM_Balances_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Balances_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DeletedList_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DeletedList_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClearDown_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClearDown_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckNl_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckNl_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN();

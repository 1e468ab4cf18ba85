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
// of 10^4 deleted sales and 10^4 deleted purchase transactions with their lines and tax
// rows and 10^5 deleted legs
// (through the ledgers' clear-down calls, in one transaction, with its diary event), against plain
// SQLite marking the same rows deleted (as ours deletes a record: marked, packed later) and
// writing the same summary, within 1.5x and under 10 s; five rounds a side, each on books
// made afresh and put to disk untimed, so that a round's syncs are its own. Each side's list,
// and the rows each clear-down leaves and marks and its summary, agree first.
//
// BM_StockFix_Ours, the general stock repair of 10^5 items with 10^6 movements, 10^4
// reservations and 10^4 open purchase order lines (maintenance::run_fix "scytd": every
// record it changes locked, one transaction), against plain SQLite working out the same
// quantities, remaining receipt quantities, values, dates, last costs, reserved and
// on-order quantities and yearly and monthly figures and updating the same records,
// within 2x and under 30 s; both sides' stored figures agree first.
//
// BM_Balances_Ours, the rebuild of 10^5 customers' balances and tax outstanding from 10^6
// current transactions (sales::sl_fix_balances: every customer locked, one transaction),
// against plain SQLite summing the same open items and updating the same accounts,
// within 1.5x and under 5 s; both sides' stored figures agree first.
//
// BM_CheckSl_Ours and BM_CheckPl_Ours, the sales and purchase sections of the integrity
// check (every box, "Check ALL years") over 2 x 10^5 transactions a ledger with their
// lines, tax rows, cost lines, allocations and posting groups (ACC_BENCH_LEDGER_TRANS=n:
// a small run), and BM_CheckSc_Ours, the stock section over the stock repair's 10^5 items
// and 10^6 movements once rebuilt, each against plain SQLite working out the same
// problems with grouped sums and joins over the same rows; with the nominal section, the
// whole check within 2x and under 20 s. A few faults are planted in each; both sides'
// problem counts, check by check (stock: kind by kind), agree first.
//
// BM_TaxList_Ours, the rebuild of the list of closed tax periods ("nltax") over 10^6
// stamped legs, 4 x 10^5 stamped transactions and 10^5 closed rows of each kind, some
// repeated (ACC_BENCH_STAMPED_LEGS=n: a small run), against plain SQLite collecting the
// same dates, adding the same records and marking the same repeated rows deleted (as ours
// deletes a record) on its copies,
// within 1.5x and under 5 s; the lists and rows each side leaves agree first.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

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
#include "frame/procs/dates.h"
#include "frame/window/busy_bar.h"
#include "maintenance/maintenance.h"
#include "maintenance/windows/maintenance_windows.h"
#include "maintenance/windows/setup_deleted_transactions.h"
#include "sales/sl_repair.h"
#include "tax/tax_period_list.h"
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
// Purchase transaction i: as sales transaction i, of another value.
SalesRow purchase_row(int i) {
    SalesRow r = sales_row(i);
    r.value = Decimal::from_scaled(200 + i % 9967, 2);
    return r;
}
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

// Each table of a clear-down, its rows left and its rows marked deleted (under `mark`, the
// deleted column), read back through SQLite with the columns named as each side names them.
bench::Figures cleared_tables(sqlite3* db, const std::string& mark, const std::string& head, const std::string& line,
                              const std::string& tax, const std::string& leg) {
    bench::Figures f;
    const std::pair<const char*, std::string> tables[] = {{"sl_th", head}, {"sl_td", line}, {"sl_tx", tax},
                                                          {"nl_th", leg},  {"pl_th", head}, {"pl_td", line},
                                                          {"pl_tx", tax}};
    for (const auto& [table, columns] : tables)
        for (const char* marked : {"0", "1"})
            f.add(std::string(table) + (*marked == '1' ? " marked" : ""),
                  bench::rows_of(db, "SELECT " + columns + " FROM " + table + " WHERE " + mark + "=" + marked));
    return f;
}

struct ClearBooks : bench::BenchCompany {
    ClearBooks() : BenchCompany(bench::per_process("acc-maint-clear-bench")) {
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
        db::Cursor& pth = ds->open("pl_th");
        db::Cursor& ptd = ds->open("pl_td");
        db::Cursor& ptx = ds->open("pl_tx");
        db::Transaction t(th.database());
        ds->open("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("CUST")}, {"ac_name", Value("Customer")}});
        ds->open("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("SUPP")}, {"ac_name", Value("Supplier")}});
        // The sales transactions, then the purchase ones.
        for (bool bought : {false, true})
            for (int i = 0; i < sales_rows(); ++i) {
                const SalesRow r = bought ? purchase_row(i) : sales_row(i);
                std::vector<db::Assignment> v = {{"th_tcode", Value(r.code)}, {"th_acode", Value("       1")},
                                                 {"th_type", Value(Decimal(1))}, {"th_hist", Value(r.hist)},
                                                 {"th_tdate", Value(r.date)},  {"th_value", Value(r.value)}};
                if (r.hist == "D")
                    for (auto& d : std::vector<db::Assignment>{{"th_dldate", Value(r.date)}, {"th_dlwho", Value("BENCH")}})
                        v.push_back(d);
                (bought ? pth : th).append(v);
                (bought ? ptd : td).append({{"td_tcode", Value(r.code)}, {"td_line", Value("  1")}, {"td_value", Value(r.value)}});
                (bought ? ptx : tx).append({{"tx_tcode", Value(r.code)}, {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(r.value)}});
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
    // What is left after a clear-down and what it marked deleted, read back through SQLite.
    bench::Figures left() {
        if (!plain) open_plain(SQLITE_OPEN_READONLY);
        return cleared_tables(plain, "_del", "th_tcode, th_hist", "td_tcode", "tx_tcode", "th_ntran");
    }
};
// Plain SQLite's copy of the same books, page for page: each table the engine's clear-down
// writes with the engine's columns and the values its books were given (codes blank-padded,
// dates as yyyymmdd, amounts in pence, the deleted mark). Each table keeps an index for
// each order ours keeps, over the same key columns in the same order; as ours, no index
// covers the mark, so both sides' deletions leave the index entries alone.
struct PlainClearBooks {
    std::string dir = (std::filesystem::temp_directory_path() / bench::per_process("acc-maint-clear-plain")).string();
    bench::PlainDb p;
    PlainClearBooks() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        p.open(dir + "/plain.db");
        {
            ClearBooks made;
            bench::copy_engine_tables(p.db, made.dir + "/" + db::database_file_name,
                                      {{"sl_th", "sl_th"}, {"sl_td", "sl_td"}, {"sl_tx", "sl_tx"}, {"nl_th", "nl_th"},
                                       {"pl_th", "pl_th"}, {"pl_td", "pl_td"}, {"pl_tx", "pl_tx"}, {"pl_ap", "pl_ap"},
                                       {"ac_dr", "ac_dr"}});
        }
        p.exec("CREATE INDEX sl_th_1 ON sl_th(th_acode, th_hist, th_tdate, th_tcode);"
               "CREATE INDEX sl_th_2 ON sl_th(th_tcode);"
               "CREATE INDEX sl_th_3 ON sl_th(th_tdate, th_type, th_ref, th_tcode);"
               "CREATE INDEX sl_th_4 ON sl_th(th_hist, th_tdate, th_tcode);"
               "CREATE INDEX sl_th_5 ON sl_th(th_acode, th_tdate, th_tcode);"
               "CREATE INDEX sl_th_6 ON sl_th(th_href);"
               "CREATE INDEX sl_td_1 ON sl_td(td_tcode, td_line);"
               "CREATE INDEX sl_td_2 ON sl_td(td_tcode, td_ident);"
               "CREATE INDEX sl_tx_1 ON sl_tx(tx_tcode, tx_taxcode);"
               "CREATE INDEX sl_tx_2 ON sl_tx(tx_taxcode, tx_tdate);"
               "CREATE INDEX nl_th_1 ON nl_th(th_ncode, th_year, th_period, th_tdate);"
               "CREATE INDEX nl_th_2 ON nl_th(th_ntran);"
               "CREATE INDEX nl_th_3 ON nl_th(th_source, th_tcode, th_tdate);"
               "CREATE INDEX nl_th_4 ON nl_th(th_post);"
               "CREATE INDEX nl_th_5 ON nl_th(th_ncode, th_tdate);"
               "CREATE INDEX nl_th_6 ON nl_th(th_tdate, th_ntran);"
               "CREATE INDEX nl_th_7 ON nl_th(th_taxed, th_taxrep, th_tdate, th_post);"
               "CREATE INDEX nl_th_8 ON nl_th(th_dept, th_ncode, th_year, th_period, th_tdate);"
               "CREATE INDEX pl_th_1 ON pl_th(th_acode, th_hist, th_tdate, th_ref);"
               "CREATE INDEX pl_th_2 ON pl_th(th_tcode);"
               "CREATE INDEX pl_th_3 ON pl_th(th_tdate, th_type, th_ref);"
               "CREATE INDEX pl_th_4 ON pl_th(th_ldate);"
               "CREATE INDEX pl_th_5 ON pl_th(th_acode, th_tdate, th_tcode);"
               "CREATE INDEX pl_th_6 ON pl_th(th_href);"
               "CREATE INDEX pl_th_7 ON pl_th(th_hist, th_tdate, th_tcode);"
               "CREATE INDEX pl_td_1 ON pl_td(td_tcode, td_line);"
               "CREATE INDEX pl_td_2 ON pl_td(td_pcode, td_pline, td_tcode);"
               "CREATE INDEX pl_td_3 ON pl_td(td_sanal, td_tcode);"
               "CREATE INDEX pl_td_4 ON pl_td(td_ocode, td_tcode, td_line);"
               "CREATE INDEX pl_tx_1 ON pl_tx(tx_tcode, tx_taxcode);"
               "CREATE INDEX pl_tx_2 ON pl_tx(tx_taxcode, tx_tdate);"
               "CREATE INDEX pl_ap_1 ON pl_ap(ap_tcode, ap_line, ap_number);"
               "CREATE INDEX ac_dr_1 ON ac_dr(dr_ledger, dr_acode, dr_date, dr_time);"
               "CREATE INDEX ac_dr_2 ON ac_dr(dr_code);"
               "CREATE INDEX ac_dr_3 ON ac_dr(dr_ledger, dr_record, dr_date, dr_time);"
               "CREATE INDEX ac_dr_4 ON ac_dr(dr_ledger, dr_record, dr_rdate, dr_rtime);");
    }
    ~PlainClearBooks() {
        sqlite3_close(p.db);
        std::filesystem::remove_all(dir);
    }
    bench::Figures left() { return cleared_tables(p.db, "_del", "th_tcode, th_hist", "td_tcode", "tx_tcode", "th_ntran"); }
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

// Each round of a clear-down on books of its own, made afresh untimed: the books are made,
// then everything written so far (the books, the last round's files removed) is put to disk
// before the clock starts, so that the round's commit and its log copy sync only what the
// clear-down wrote and not what the making left in the page cache; the clear-down runs
// timed; what it left is read back untimed.
template <class Made, class Clear>
void clear_rounds(benchmark::State& state, std::string& notes, bench::Figures& after, Clear clear) {
    for (auto _ : state) {
        state.PauseTiming();
        auto b = std::make_unique<Made>();
        ::sync();
        state.ResumeTiming();
        notes = clear(*b);
        state.PauseTiming();
        after = b->left();
        b.reset();
        state.ResumeTiming();
    }
}

void BM_ClearDown_Ours(benchmark::State& state) {
    std::string notes;
    bench::Figures after;
    clear_rounds<ClearBooks>(state, notes, after, [](ClearBooks& b) {
        auto r = maintenance::clear_down(b.ctx(), kCutoff, {.sl = true, .pl = true, .nl = true});
        if (!r) throw std::runtime_error(r.reason());
        return *r;
    });
    // The summary as figures: the counts and totals of each ledger's line.
    after.add("summary", notes);
    bench::ours(state, "clear-down", after);
}

// Plain SQLite's clear-down of the same rows in one transaction; gives its summary.
std::string plain_clear_down(PlainClearBooks& b) {
    bench::PlainDb& p = b.p;
    const long long cut = ymd(kCutoff);
    p.exec("BEGIN IMMEDIATE");
    // A record is removed as ours removes it: marked deleted, its index entries left
    // until a pack.
    const std::string upto = " AND th_tdate<=" + std::to_string(cut);
    // A ledger's deleted transactions up to the cut-off counted and totalled, then
    // marked with their rows in `rows` (each table and its code column).
    const auto clear_ledger = [&](const std::string& th, std::initializer_list<std::pair<const char*, const char*>> rows) {
        sqlite3_stmt* sums =
            p.prep(("SELECT COUNT(*), SUM(th_value) FROM " + th + " WHERE _del=0 AND th_hist='D' AND th_tdate<=?1").c_str());
        sqlite3_bind_int64(sums, 1, cut);
        sqlite3_step(sums);
        const std::pair<long long, long long> figures{sqlite3_column_int64(sums, 0), sqlite3_column_int64(sums, 1)};
        sqlite3_finalize(sums);
        const std::string doomed = "SELECT th_tcode FROM " + th + " WHERE _del=0 AND th_hist='D'" + upto;
        for (const auto& [t, code] : rows)
            p.exec(("UPDATE " + std::string(t) + " SET _del=1 WHERE _del=0 AND " + code + " IN (" + doomed + ")").c_str());
        p.exec(("UPDATE " + th + " SET _del=1 WHERE _del=0 AND th_hist='D'" + upto).c_str());
        return figures;
    };
    const auto [count, value] = clear_ledger("sl_th", {{"sl_tx", "tx_tcode"}, {"sl_td", "td_tcode"}});
    const auto [pcount, pvalue] =
        clear_ledger("pl_th", {{"pl_tx", "tx_tcode"}, {"pl_td", "td_tcode"}, {"pl_ap", "ap_tcode"}});
    sqlite3_stmt* legs = p.prep(
        "SELECT COUNT(*), SUM(th_debit), SUM(th_credit) FROM nl_th WHERE _del=0 AND th_dlwho<>'' AND th_tdate<=?1");
    sqlite3_bind_int64(legs, 1, cut);
    sqlite3_step(legs);
    const long long n = sqlite3_column_int64(legs, 0), debit = sqlite3_column_int64(legs, 1),
                    credit = sqlite3_column_int64(legs, 2);
    sqlite3_finalize(legs);
    p.exec(("UPDATE nl_th SET _del=1 WHERE _del=0 AND th_dlwho<>''" + upto).c_str());
    const std::string notes =
        "Sales Ledger: " + std::to_string(count) + " transactions, total value " + money(value) + "\r" +
        "Purchase Ledger: " + std::to_string(pcount) + " transactions, total value " + money(pvalue) + "\r" +
        "Nominal Ledger: " + std::to_string(n) + " transactions, total debit " + money(debit) + " credit " +
        money(credit) + "\r";
    sqlite3_stmt* diary = p.prep(
        "INSERT INTO ac_dr (dr_brief, dr_notes, dr_code, dr_ledger, dr_acode)"
        " VALUES ('Cleared down deleted transactions', ?1, '       1', 'L', 'R       ')");
    bench::PlainDb::text(diary, 1, notes);
    sqlite3_step(diary);
    sqlite3_finalize(diary);
    p.exec("COMMIT");
    return notes;
}

void BM_ClearDown_Plain(benchmark::State& state) {
    std::string notes;
    bench::Figures after;
    clear_rounds<PlainClearBooks>(state, notes, after, plain_clear_down);
    after.add("summary", notes);
    bench::plain(state, "clear-down", after);
}

// ---- The list of deleted transactions.

const int kListed = bench::size_asked("ACC_BENCH_LISTED", 50'000);  // deleted sales transactions listed
constexpr int kCustomers = 1'000;

struct ListBooks : bench::BenchCompany {
    ListBooks() : BenchCompany(bench::per_process("acc-maint-list-bench")) {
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
    BalanceBooks() : BenchCompany(bench::per_process("acc-maint-bench-bal")) {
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

// The timed runs of a repair, its figures put wrong before each (outside the timing);
// the records it changed shown as a counter.
template <class Wrong, class Run>
void timed_repair(benchmark::State& state, const Wrong& wrong, const Run& run) {
    int64_t changed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        wrong();
        state.ResumeTiming();
        auto r = run();
        if (!r) throw std::runtime_error(r.reason());
        changed = *r;
    }
    state.counters["changed"] = static_cast<double>(changed);
}

void BM_Balances_Ours(benchmark::State& state) {
    BalanceBooks& b = balance_books();
    timed_repair(state, [&] { b.wrong_again(); }, [&] { return sales::sl_fix_balances(b.ctx()); });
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

// ---- The general stock data rebuilt (the database fix window's "Correct General Stock
// Data").

const int kItems = bench::size_asked("ACC_BENCH_ITEMS", 100'000);
constexpr int kMovesPerItem = 10;  // 10^6 movements by default

// 10^5 stock-controlled items valued FIFO, each with ten movements in 2025 (receipts of 4
// to 8 at 2.00 to 4.00 and sales of 1 to 3 at 25.00, turn about), a reservation of 2 for
// every tenth item and an open purchase order line (5 ordered, 1 received) for every
// tenth item from the fifth; the yearly and monthly records exist. What the rebuild
// works out is put wrong (0) before each run.
struct StockBooks : bench::BenchCompany {
    StockBooks() : BenchCompany(bench::per_process("acc-maint-bench-stock")) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_sc = "Stock Control";
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dr", "sc_sf", "sc_st", "sc_mo", "sc_md", "sc_mc", "sc_rq", "sc_sd", "sc_to",
                       "po_th", "po_td", "so_tc", "warning"});
        start_counters({});
        db::Cursor& st = ds->get("ac_st");
        st.go(155);
        st.replace("st_num", Value(Decimal(1)));  // FIFO
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& sti = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        db::Cursor& to = ds->open("sc_to");
        db::Cursor& sd = ds->open("sc_sd");
        db::Cursor& rq = ds->open("sc_rq");
        db::Cursor& poh = ds->open("po_th");
        db::Cursor& pod = ds->open("po_td");
        db::Transaction tx(mo.database());
        int mref = 0, orders = 0;
        for (int i = 1; i <= kItems; ++i) {
            const std::string code = bench::code8(i), sku = "ITEM" + std::to_string(i), desc = "Item " + std::to_string(i);
            sf.append({{"sf_scode", Value(code)}, {"sf_sku", Value(sku)}, {"sf_desc", Value(desc)}});
            sti.append({{"st_scode", Value(code)}, {"st_type", Value(Decimal(1))}, {"st_control", Value("Y")},
                        {"st_kit", Value("N")}, {"st_nsi", Value("N")}, {"st_isa", Value("Y")}, {"st_sell", Value("Y")},
                        {"st_uoi", Value(Decimal(1))}, {"st_retail", Value(Decimal(25))}, {"st_retper", Value(Decimal(1))},
                        {"st_cost", Value(Decimal(2))}, {"st_cstper", Value(Decimal(1))}, {"st_putype", Value(Decimal(1))},
                        {"st_ctype", Value(Decimal(1))}});
            for (int k = 0; k < kMovesPerItem; ++k) {
                const bool in = k % 2 == 0;
                const Decimal qty = in ? Decimal(4 + (i + k) % 5) : Decimal(-(1 + (i + k) % 3));
                const Decimal cstprc = in ? Decimal(2 + (i + k) % 3) : Decimal(2);
                mo.append({{"mo_mref", Value(bench::code8(++mref))}, {"mo_scode", Value(code)},
                           {"mo_date", Value(Date::from_serial(company.app_fys.serial() + k * 36 + i % 5))},
                           {"mo_type", Value(Decimal(in ? 3 : 1))}, {"mo_sku", Value(sku)}, {"mo_desc", Value(desc)},
                           {"mo_price", Value(Decimal(25))}, {"mo_per", Value(Decimal(1))}, {"mo_qty", Value(qty)},
                           {"mo_cstprc", Value(cstprc)}, {"mo_cstper", Value(Decimal(1))},
                           {"mo_cost", Value((qty * cstprc).abs())}});
            }
            to.append({{"to_scode", Value(code)}, {"to_year", Value("2025")}});
            sd.append({{"sd_scode", Value(code)}, {"sd_year", Value("2025")}});
            if (i % 10 == 0)
                rq.append({{"rq_scode", Value(code)}, {"rq_rdate", Value(company.app_fys)}, {"rq_rtime", Value("09:00")},
                           {"rq_type", Value(Decimal(2))}, {"rq_qty_res", Value(Decimal(2))}, {"rq_prcper", Value(Decimal(1))}});
            if (i % 10 == 5) {
                const std::string pcode = bench::code8(++orders);
                poh.append({{"th_pcode", Value(pcode)}, {"th_status", Value(Decimal(2))}});
                pod.append({{"td_pcode", Value(pcode)}, {"td_line", Value("  1")}, {"td_scode", Value(code)},
                            {"td_qty_ord", Value(Decimal(5))}, {"td_qty_rec", Value(Decimal(1))}});
            }
        }
        tx.commit();
        // The plain side's copy of the same rows, in a file of its own with indexes over
        // the columns it joins and groups by.
        open_plain(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        exec("ATTACH DATABASE '" + dir + "/plain.db' AS p");
        for (const char* t : {"sc_st", "sc_mo", "sc_rq", "sc_sd", "sc_to", "po_th", "po_td"})
            exec(std::string("CREATE TABLE p.") + t + " AS SELECT * FROM main." + t);
        for (const char* sql : {"CREATE INDEX p.plain_mo_item ON sc_mo(mo_scode, mo_date)",
                                "CREATE UNIQUE INDEX p.plain_mo_recno ON sc_mo(_recno)",
                                "CREATE INDEX p.plain_st_code ON sc_st(st_scode)",
                                "CREATE INDEX p.plain_to_key ON sc_to(to_scode, to_year)",
                                "CREATE INDEX p.plain_sd_key ON sc_sd(sd_scode, sd_year)",
                                "CREATE INDEX p.plain_rq_item ON sc_rq(rq_scode)",
                                "CREATE INDEX p.plain_po_code ON po_th(th_pcode)",
                                "CREATE INDEX p.plain_td_code ON po_td(td_pcode)"})
            exec(sql);
    }
    void exec(const std::string& sql) {
        if (sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(plain)) + " in " + sql.substr(0, 60));
    }
    // The figures the rebuild works out put back to 0 (outside the timing): the engine's
    // tables through the engine's own writes (their orders' keys are its functions), the
    // plain side's copies ("p") in SQL.
    void wrong_again(const std::string& at) {
        const std::vector<std::pair<std::string, std::vector<std::string>>> zeroed = {
            {"sc_st", {"st_qty_stk", "st_qty_res", "st_qty_sop", "st_qty_pop", "st_tot_val", "st_tot_cst", "st_sdate",
                       "st_pdate", "st_pcost"}},
            {"sc_mo", {"mo_qtyfifo", "mo_qtylifo"}},
            {"sc_to", {"to_sqty", "to_sval", "to_cval", "to_pqty", "to_pval"}},
            {"sc_sd", {"sd_jan", "sd_feb", "sd_mar", "sd_apr", "sd_may", "sd_jun", "sd_jul", "sd_aug", "sd_sep", "sd_oct",
                       "sd_nov", "sd_dec"}}};
        for (const auto& [table, fields] : zeroed) {
            if (at == "p") {
                std::string sql = "UPDATE p." + table + " SET ";
                for (const std::string& f : fields) sql += (&f == &fields.front() ? "" : ", ") + f + "=0";
                exec(sql);
                continue;
            }
            db::Cursor& c = ds->get(table);
            std::vector<int64_t> all;
            c.scan_storage({fields.front()}, [&](int64_t recno, const std::vector<Value>&) {
                all.push_back(recno);
                return true;
            });
            std::vector<db::Assignment> zero;
            for (const std::string& f : fields)
                zero.emplace_back(f, f == "st_sdate" || f == "st_pdate" ? Value(Date{}) : Value(Decimal(0)));
            db::Transaction tx(c.database());
            c.replace_each_at(all, zero);
            tx.commit();
        }
    }
    // The rebuilt figures as stored in either side's tables.
    bench::Figures stored(const std::string& at) {
        bench::Figures f;
        f.add("items", rows_of("SELECT st_scode, st_qty_stk, st_qty_res, st_qty_sop, st_qty_pop, st_tot_val, st_tot_cst, "
                               "st_sdate, st_pdate, st_pcost FROM " + at + ".sc_st WHERE _del=0"));
        f.add("layers", rows_of("SELECT SUM(mo_qtyfifo), SUM(mo_qtylifo), SUM(mo_qtyfifo*_recno), SUM(mo_qtylifo*_recno) "
                                "FROM " + at + ".sc_mo WHERE _del=0"));
        f.add("years", rows_of("SELECT to_scode, to_year, to_sqty, to_sval, to_cval, to_pqty, to_pval FROM " + at + ".sc_to WHERE _del=0"));
        f.add("months", rows_of("SELECT sd_scode, sd_year, sd_jan, sd_feb, sd_mar, sd_apr, sd_may, sd_jun, sd_jul, sd_aug, "
                                "sd_sep, sd_oct, sd_nov, sd_dec FROM " + at + ".sc_sd WHERE _del=0"));
        return f;
    }
};

StockBooks& stock_books() {
    static StockBooks b;
    return b;
}

void BM_StockFix_Ours(benchmark::State& state) {
    StockBooks& b = stock_books();
    timed_repair(state, [&] { b.wrong_again("main"); }, [&] { return maintenance::run_fix(b.ctx(), "scytd"); });
    bench::ours(state, "general stock data", b.stored("main"));
}

void BM_StockFix_Plain(benchmark::State& state) {
    StockBooks& b = stock_books();
    const std::string today = std::to_string(ymd(Date::today()));
    std::string month_sums, month_sets;
    const char* names[] = {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int m = 1; m <= 12; ++m) {
        month_sums += ", SUM(CASE WHEN mo_type IN (1,2,8,9) AND mo_date/100%100=" + std::to_string(m) +
                      " THEN -mo_qty ELSE 0 END) m" + std::to_string(m);
        month_sets += std::string(m == 1 ? "" : ", ") + "sd_" + names[m - 1] + "=f.m" + std::to_string(m);
    }
    for (auto _ : state) {
        state.PauseTiming();
        b.wrong_again("p");
        state.ResumeTiming();
        for (const std::string& sql : std::vector<std::string>{
                 "BEGIN IMMEDIATE",
                 // The remaining receipt quantities: what the later (FIFO) or earlier (LIFO)
                 // receipts of the item leave of its quantity in stock.
                 "CREATE TEMP TABLE lay AS SELECT r, s, cp, cper, "
                 "CASE WHEN q>0 AND total-later>0 THEN MIN(q, total-later) ELSE 0 END fifo, "
                 "CASE WHEN q>0 AND total-earlier>0 THEN MIN(q, total-earlier) ELSE 0 END lifo FROM ("
                 "SELECT m._recno r, mo_scode s, mo_qty q, mo_cstprc cp, mo_cstper cper, "
                 "SUM(mo_qty) OVER (PARTITION BY mo_scode) total, "
                 "COALESCE(SUM(CASE WHEN mo_qty>0 THEN mo_qty END) OVER (PARTITION BY mo_scode ORDER BY mo_date DESC, "
                 "m._recno DESC ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) later, "
                 "COALESCE(SUM(CASE WHEN mo_qty>0 THEN mo_qty END) OVER (PARTITION BY mo_scode ORDER BY mo_date, "
                 "m._recno ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING), 0) earlier "
                 "FROM p.sc_mo m JOIN p.sc_st t ON t.st_scode=m.mo_scode AND t._del=0 AND t.st_control='Y' WHERE m._del=0)",
                 "UPDATE p.sc_mo SET mo_qtyfifo=l.fifo, mo_qtylifo=l.lifo FROM lay l WHERE _recno=l.r",
                 // Each item's sums, dates, sales by month and last receipt cost.
                 "CREATE TEMP TABLE fig AS SELECT mo_scode s, SUM(mo_qty) qty, "
                 "MAX(CASE WHEN mo_type=1 THEN mo_date ELSE 0 END) sdate, MAX(CASE WHEN mo_type=3 THEN mo_date ELSE 0 END) pdate, "
                 "SUM(CASE WHEN mo_type IN (1,2,8,9) THEN -mo_qty ELSE 0 END) sqty, "
                 "SUM(CASE WHEN mo_type IN (1,2,8,9) THEN -mo_qty*mo_price/mo_per ELSE 0 END) sval, "
                 "SUM(CASE WHEN mo_type IN (1,8) THEN mo_cost WHEN mo_type IN (2,9) THEN -mo_cost ELSE 0 END) cval, "
                 "SUM(CASE WHEN mo_type IN (3,4) THEN mo_qty ELSE 0 END) pqty, "
                 "SUM(CASE WHEN mo_type IN (3,4) THEN (CASE WHEN mo_qty>0 THEN mo_cost ELSE -mo_cost END) ELSE 0 END) pval" +
                     month_sums + " FROM p.sc_mo WHERE _del=0 GROUP BY mo_scode",
                 "CREATE TEMP TABLE lastin AS SELECT s, cp FROM (SELECT mo_scode s, mo_cstprc cp, ROW_NUMBER() OVER "
                 "(PARTITION BY mo_scode ORDER BY mo_date DESC, mo_mref DESC) n FROM p.sc_mo WHERE _del=0 AND mo_type=3 "
                 "AND mo_qty>0 AND mo_cstprc>0) WHERE n=1",
                 "CREATE TEMP TABLE val AS SELECT s, SUM(fifo*cp/cper)/100 cst FROM lay GROUP BY s",
                 "CREATE TEMP TABLE res AS SELECT rq_scode s, SUM(rq_qty_res) q FROM p.sc_rq WHERE _del=0 AND rq_type=2 "
                 "AND trim(rq_cwho)='' AND rq_rlsd=0 AND (rq_udate=0 OR rq_udate>" + today + ") GROUP BY rq_scode",
                 "CREATE TEMP TABLE pop AS SELECT td_scode s, SUM(td_qty_ord-td_qty_rec) q FROM p.po_td d JOIN p.po_th h ON "
                 "h.th_pcode=d.td_pcode AND h._del=0 AND h.th_status IN (2,3) WHERE d._del=0 AND d.td_qty_ord>d.td_qty_rec "
                 "AND d.td_pcode<>'99999999' GROUP BY td_scode",
                 "CREATE TEMP TABLE item AS SELECT t.st_scode s, COALESCE(f.qty, 0) qty, COALESCE(v.cst, 0) cst, "
                 "COALESCE(f.qty, 0)*t.st_retail/t.st_retper val, COALESCE(f.sdate, t.st_sdate) sdate, "
                 "COALESCE(f.pdate, t.st_pdate) pdate, COALESCE(l.cp, 0) pcost, COALESCE(r.q, 0) res, COALESCE(o.q, 0) pop "
                 "FROM p.sc_st t LEFT JOIN fig f ON f.s=t.st_scode LEFT JOIN val v ON v.s=t.st_scode "
                 "LEFT JOIN lastin l ON l.s=t.st_scode LEFT JOIN res r ON r.s=t.st_scode LEFT JOIN pop o ON o.s=t.st_scode "
                 "WHERE t._del=0",
                 "UPDATE p.sc_st SET st_qty_stk=i.qty, st_tot_cst=i.cst, st_tot_val=i.val, st_sdate=i.sdate, st_pdate=i.pdate, "
                 "st_pcost=i.pcost, st_qty_res=i.res, st_qty_pop=i.pop, st_qty_sop=0 FROM item i WHERE st_scode=i.s AND _del=0",
                 "UPDATE p.sc_to SET to_sqty=f.sqty, to_sval=f.sval, to_cval=f.cval, to_pqty=f.pqty, to_pval=f.pval FROM fig f "
                 "WHERE to_scode=f.s AND to_year='2025' AND _del=0",
                 "UPDATE p.sc_sd SET " + month_sets + " FROM fig f WHERE sd_scode=f.s AND sd_year='2025' AND _del=0",
                 "DROP TABLE lay", "DROP TABLE fig", "DROP TABLE lastin", "DROP TABLE val", "DROP TABLE res", "DROP TABLE pop",
                 "DROP TABLE item", "COMMIT"})
            b.exec(sql);
    }
    bench::plain(state, "general stock data", b.stored("p"));
}


// ---- The sales and purchase ledgers' sections of the integrity check (every box,
// "Check ALL years").

const int kLedgerTrans = bench::size_asked("ACC_BENCH_LEDGER_TRANS", 200'000);  // a ledger's transactions

// Transaction i of a ledger: three invoices in four (one line, one tax row, a sales
// invoice's cost line every other time), the fourth a payment of the invoice before it
// (one allocation); each with its posting group of two legs. Dated over 2024 and 2025.
// A few faults planted at set intervals: a line's value, a tax row, a cost line, an
// allocation, a leg, a turnover figure and a code given twice.
struct LedgerRow {
    std::string code, acode, group;
    int type;
    Date date;
    Decimal value, tax;
};
LedgerRow ledger_row(int i, int accounts) {
    const bool payment = i % 4 == 3;
    const Decimal net = Decimal::from_scaled(1000 + (i % 4999) * 5, 2), tax = Decimal::from_scaled(200 + i % 997, 2);
    const int invoice = payment ? i - 1 : i;  // a payment pays the invoice before it
    const Decimal inv_value = Decimal::from_scaled(1000 + (invoice % 4999) * 5 + 200 + invoice % 997, 2);
    return {bench::code8(i == 7777 ? i : i + 1),  // transaction 7777 given the code of the one before
            bench::code8(1 + (payment ? invoice : i) % accounts), bench::code8(i + 1), payment ? 4 : 1,
            Date::from_serial(kFirst.serial() + static_cast<int>(int64_t{invoice} * kDays / kLedgerTrans)),
            payment ? Decimal(0) - inv_value : net + tax, payment ? Decimal(0) : tax};
}

struct LedgerBooks : bench::BenchCompany {
    int accounts = std::max(1, kLedgerTrans / 20);
    LedgerBooks() : BenchCompany(bench::per_process("acc-maint-ledger-bench")) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_istax = company.app_istax_pl = true;
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_ta",
                       "sl_to", "pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to", "warning"});
        start_counters({});
        db::Cursor& nl = ds->open("nl_th");
        db::Cursor* tc = &ds->open("sl_tc");
        db::Transaction tx(nl.database());
        int leg = 0;
        for (const bool purchases : {false, true}) {
            const std::string p = purchases ? "pl_" : "sl_";
            db::Cursor& ac = ds->open(p + "ac");
            db::Cursor& th = ds->open(p + "th");
            db::Cursor& td = ds->open(p + "td");
            db::Cursor& txr = ds->open(p + "tx");
            db::Cursor& ta = ds->open(p + "ta");
            db::Cursor& to = ds->open(p + "to");
            for (int a = 1; a <= accounts; ++a)
                ac.append({{"ac_acode", Value(bench::code8(a))}, {"ac_accno", Value("A" + std::to_string(a))}});
            std::map<std::string, Decimal> turnover;
            for (int i = 0; i < kLedgerTrans; ++i) {
                const LedgerRow r = ledger_row(i, accounts);
                const std::string group = (purchases ? "P" : "S") + r.group.substr(1);
                // The invoices no payment follows are wholly outstanding.
                const bool unpaid = i % 4 < 2;
                const bool costed = !purchases && r.type == 1 && i % 2 == 0;
                const Decimal cost = Decimal::from_scaled(500 + i % 1999, 2);
                std::vector<db::Assignment> head = {
                    {"th_tcode", Value(r.code)},      {"th_acode", Value(r.acode)},   {"th_hist", Value("C")},
                    {"th_type", Value(Decimal(r.type))}, {"th_ref", Value("R" + std::to_string(i))},
                    {"th_nlpost", Value(group)},      {"th_tdate", Value(r.date)},    {"th_value", Value(r.value)},
                    {"th_tax", Value(r.tax)},         {"th_ostdg", Value(unpaid ? r.value : Decimal(0))}};
                if (costed) head.emplace_back("th_cost", Value(i % 25013 == 4 ? cost + Decimal(1) : cost));
                th.append(head);
                const Decimal amount = r.value.abs() + (i % 49999 == 11 ? Decimal(1) : Decimal(0));
                nl.append({{"th_ntran", Value(bench::code8(++leg))}, {"th_post", Value(group)}, {"th_debit", Value(amount)},
                           {"th_source", Value(purchases ? "PI " : "SI ")}});
                nl.append({{"th_ntran", Value(bench::code8(++leg))}, {"th_post", Value(group)}, {"th_credit", Value(r.value.abs())},
                           {"th_source", Value(purchases ? "PI " : "SI ")}});
                if (r.type == 4) {
                    const Decimal paid = i % 30011 == 3 ? r.value + Decimal(1) : r.value;
                    ta.append({{"ta_tcode", Value(r.code)}, {"ta_atran", Value(bench::code8(i))}, {"ta_value", Value(paid)},
                               {"ta_date", Value(r.date)}});
                    continue;
                }
                const Decimal net = r.value - r.tax;
                if (r.date >= company.app_fys && r.date <= company.app_fye) turnover[r.acode] += net;
                td.append({{"td_tcode", Value(r.code)}, {"td_line", Value("  1")},
                           {"td_value", Value(i % 20011 == 1 ? net + Decimal(1) : net)}});
                txr.append({{"tx_tcode", Value(r.code)}, {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(net)},
                            {"tx_tax1", Value(i % 40009 == 2 ? r.tax - Decimal(1) : r.tax)}});
                if (costed) tc->append({{"tc_tcode", Value(r.code)}, {"tc_ident", Value(Decimal(1))}, {"tc_value", Value(cost)}});
            }
            int k = 0;
            for (const auto& [acode, sum] : turnover)
                to.append({{"to_acode", Value(acode)}, {"to_year", Value("2025")},
                           {"to_value", Value(++k % 997 == 0 ? sum + Decimal(1) : sum)}});
        }
        tx.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        // The plain side's own indexes over the columns it joins and groups by.
        for (const char* p : {"sl", "pl"})
            for (const std::string& sql :
                 {std::string("CREATE INDEX IF NOT EXISTS plain_") + p + "_td ON " + p + "_td(td_tcode)",
                  std::string("CREATE INDEX IF NOT EXISTS plain_") + p + "_tx ON " + p + "_tx(tx_tcode)",
                  std::string("CREATE INDEX IF NOT EXISTS plain_") + p + "_ta ON " + p + "_ta(ta_atran)",
                  std::string("CREATE INDEX IF NOT EXISTS plain_") + p + "_th ON " + p + "_th(th_tcode)",
                  std::string("CREATE INDEX IF NOT EXISTS plain_") + p + "_to ON " + p + "_to(to_acode)"})
                sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, nullptr);
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS plain_sl_tc ON sl_tc(tc_tcode)",
                                "CREATE INDEX IF NOT EXISTS plain_nl_post ON nl_th(th_post)"})
            sqlite3_exec(plain, sql, nullptr, nullptr, nullptr);
    }
};

LedgerBooks& ledger_books() {
    static LedgerBooks b;
    return b;
}

// The problems of each check of a section, in the order of its "Checking" lines (a check
// that found none has no "Found" line).
std::vector<int64_t> counts_by_check(const maintenance::IntegrityReport& r) {
    std::vector<int64_t> out;
    for (const std::string& l : r.lines) {
        if (l.rfind("  Checking ", 0) == 0) out.push_back(0);
        if (l.rfind("  Found ", 0) == 0 && !out.empty()) {
            std::string digits;
            for (char c : l.substr(8))
                if (c >= '0' && c <= '9') digits += c;
                else if (c == ' ') break;
            out.back() = digits.empty() ? 0 : std::stoll(digits);
        }
    }
    return out;
}

bench::Figures check_figures(const std::vector<long long>& counts) {
    static const char* names[] = {"account balances", "invoice & credit transactions", "allocations", "postings"};
    bench::Figures f;
    for (size_t k = 0; k < counts.size() && k < 4; ++k) f.add(names[k], counts[k]);
    return f;
}

void ledger_check_ours(benchmark::State& state, bool purchases) {
    LedgerBooks& b = ledger_books();
    maintenance::IntegrityOptions o;
    maintenance::IntegrityReport r;
    for (auto _ : state) {
        r.clear();
        purchases ? maintenance::check_pl(b.ctx(), o, r) : maintenance::check_sl(b.ctx(), o, r);
    }
    const std::vector<int64_t> counts = counts_by_check(r);
    state.counters["lines"] = static_cast<double>(r.lines.size());
    state.counters["problems"] = static_cast<double>(r.found);
    bench::ours(state, purchases ? "purchase integrity check" : "sales integrity check",
                check_figures(std::vector<long long>(counts.begin(), counts.end())));
}

void ledger_check_plain(benchmark::State& state, bool purchases) {
    LedgerBooks& b = ledger_books();
    const std::string p = purchases ? "pl_" : "sl_";
    const std::string fys = std::to_string(ymd(b.company.app_fys)), fye = std::to_string(ymd(b.company.app_fye));
    const std::string live = " WHERE h._del=0 AND h.th_hist IN ('C','H')";
    const std::string balances =
        "SELECT COUNT(*) FROM " + p + "ac a LEFT JOIN (SELECT th_acode k, SUM(th_value-th_tax) s FROM " + p +
        "th WHERE _del=0 AND th_hist IN ('C','H') AND th_type BETWEEN 1 AND 3 AND th_tdate BETWEEN " + fys + " AND " + fye +
        " GROUP BY th_acode) y ON y.k=a.ac_acode LEFT JOIN " + p +
        "to t ON t._del=0 AND t.to_acode=a.ac_acode AND trim(t.to_year)='2025' WHERE a._del=0 AND "
        "CASE WHEN t.to_acode IS NOT NULL THEN t.to_value<>COALESCE(y.s, 0) ELSE COALESCE(y.s, 0)<>0 END";
    const std::string duplicates = "SELECT COUNT(*)-COUNT(DISTINCT th_tcode) FROM " + p + "th WHERE _del=0";
    const std::string costs = purchases ? "0" : "(k.s IS NOT NULL AND k.s<>h.th_cost)";
    const std::string documents =
        "SELECT TOTAL((COALESCE(l.s, 0)<>h.th_value-h.th_tax+h.th_adisc) + " + costs +
        " + (COALESCE(x.g, 0)<>h.th_value-h.th_tax OR COALESCE(x.t, 0)<>h.th_tax)) FROM " + p +
        "th h LEFT JOIN (SELECT td_tcode c, SUM(td_value) s FROM " + p +
        "td WHERE _del=0 GROUP BY td_tcode) l ON l.c=h.th_tcode " +
        (purchases ? std::string()
                   : "LEFT JOIN (SELECT tc_tcode c, SUM(tc_value) s FROM sl_tc WHERE _del=0 GROUP BY tc_tcode) k ON "
                     "k.c=h.th_tcode ") +
        "LEFT JOIN (SELECT tx_tcode c, SUM(tx_goods) g, SUM(tx_tax1+tx_tax2+tx_tax3+tx_tax4) t FROM " + p +
        "tx WHERE _del=0 GROUP BY tx_tcode) x ON x.c=h.th_tcode" + live + " AND h.th_type BETWEEN 1 AND 3";
    const std::string allocations =
        "WITH r AS (SELECT ta_tcode c, ta_value v FROM " + p + "ta WHERE _del=0 AND ta_tcode<>ta_atran AND ta_atran IN "
        "(SELECT th_tcode FROM " + p + "th WHERE _del=0) UNION ALL SELECT ta_atran, -ta_value FROM " + p +
        "ta WHERE _del=0 AND ta_tcode<>ta_atran), s AS (SELECT c, SUM(v) v FROM r GROUP BY c) "
        "SELECT COUNT(*) FROM " + p + "th h LEFT JOIN s ON s.c=h.th_tcode" + live +
        " AND COALESCE(s.v, 0)<>h.th_value-h.th_ostdg-h.th_cisded";
    const std::string against_value = purchases ? "WHEN abs(COALESCE(g.d, 0))<>abs(h.th_value) THEN 1 " : "";
    const std::string postings =
        "SELECT TOTAL(CASE WHEN COALESCE(g.d, 0)<>COALESCE(g.c, 0) THEN 1 " + against_value + "ELSE 0 END) FROM " + p +
        "th h LEFT JOIN (SELECT th_post k, SUM(th_debit) d, SUM(th_credit) c FROM nl_th WHERE _del=0 GROUP BY th_post) g "
        "ON g.k=h.th_nlpost" + live + " AND h.th_tdate<=" + fye;
    std::vector<long long> counts;
    for (auto _ : state) {
        counts = {scalar(b.plain, balances.c_str()),
                  scalar(b.plain, duplicates.c_str()) + scalar(b.plain, documents.c_str()),
                  scalar(b.plain, allocations.c_str()), scalar(b.plain, postings.c_str())};
    }
    bench::plain(state, purchases ? "purchase integrity check" : "sales integrity check", check_figures(counts));
}

void BM_CheckSl_Ours(benchmark::State& state) { ledger_check_ours(state, false); }
void BM_CheckSl_Plain(benchmark::State& state) { ledger_check_plain(state, false); }
void BM_CheckPl_Ours(benchmark::State& state) { ledger_check_ours(state, true); }
void BM_CheckPl_Plain(benchmark::State& state) { ledger_check_plain(state, true); }

// ---- The stock section of the integrity check (both boxes, "Check ALL years"), on the
// stock repair's books: 10^5 items with 10^6 movements, their figures first rebuilt and
// then a few planted wrong (a last purchase date, a quantity in stock, a year's sales).

StockBooks& stock_check_books() {
    static StockBooks& b = [] () -> StockBooks& {
        StockBooks& s = stock_books();
        if (auto r = maintenance::run_fix(s.ctx(), "scytd"); !r) throw std::runtime_error(r.reason());
        auto plant = [&](const char* table, int every, const std::vector<db::Assignment>& wrong) {
            db::Cursor& c = s.ds->get(table);
            std::vector<int64_t> some;
            c.scan_storage({wrong.front().first}, [&](int64_t recno, const std::vector<Value>&) {
                if (recno % every == 0) some.push_back(recno);
                return true;
            });
            db::Transaction tx(c.database());
            c.replace_each_at(some, wrong);
            tx.commit();
        };
        plant("sc_st", 997, {{"st_pdate", Value(Date{})}});
        plant("sc_st", 1009, {{"st_qty_stk", Value(Decimal(12345))}});
        plant("sc_to", 1013, {{"to_sqty", Value(Decimal(1))}});
        for (const char* sql : {"CREATE INDEX IF NOT EXISTS main.plain_check_mo ON sc_mo(mo_scode, mo_date)",
                                "CREATE INDEX IF NOT EXISTS main.plain_check_st ON sc_st(st_scode)",
                                "CREATE INDEX IF NOT EXISTS main.plain_check_to ON sc_to(to_scode, to_year)"})
            s.exec(sql);
        return s;
    }();
    return b;
}

// The kinds of problem the stock section reports, by the end of their first line.
const std::vector<std::string> kStockProblems = {"data record not found, yet movements exist?",
                                                 " date of last sale is wrong.",
                                                 " date of last purchase is wrong.",
                                                 " last cost is wrong.",
                                                 " quantity in stock does not balance.",
                                                 " 'remaining' does not balance.",
                                                 "does not balance."};

void BM_CheckSc_Ours(benchmark::State& state) {
    StockBooks& b = stock_check_books();
    maintenance::IntegrityOptions o;
    o.sl.checks = o.pl.checks = {false, false, false, false};
    o.nl.checks = {false, false, false, false};
    maintenance::IntegrityReport r;
    for (auto _ : state) {
        r.clear();
        maintenance::check_sc(b.ctx(), o, r);
    }
    // Each problem's first line counted under the first kind it names ("does not balance."
    // last: the yearly sales).
    bench::Figures f;
    std::vector<long long> kinds(kStockProblems.size());
    for (const std::string& l : r.lines)
        for (size_t k = 0; k < kStockProblems.size(); ++k) {
            if (l.rfind("  Stock item ", 0) == 0 && l.find(kStockProblems[k]) != std::string::npos) {
                ++kinds[k];
                break;
            }
        }
    for (size_t k = 0; k < kinds.size(); ++k) f.add(kStockProblems[k], kinds[k]);
    f.add("problems", r.found);
    state.counters["problems"] = static_cast<double>(r.found);
    bench::ours(state, "stock integrity check", f);
}

void BM_CheckSc_Plain(benchmark::State& state) {
    StockBooks& b = stock_check_books();
    const int year = std::stoi(b.company.app_year);
    std::string sums, joins, years;
    for (int k = 0; k < 6; ++k) {
        const std::string y = std::to_string(year - k), n = std::to_string(k);
        const std::string in = " mo_type IN (1,2,8,9) AND mo_date BETWEEN " + y + "0101 AND " + y + "1231";
        sums += ", SUM(CASE WHEN" + in + " THEN -mo_qty ELSE 0 END) q" + n + ", SUM(CASE WHEN" + in +
                " THEN -mo_qty*mo_price/(CASE WHEN mo_per=0 THEN 100 ELSE mo_per END) ELSE 0 END) v" + n;
        joins += " LEFT JOIN sc_to y" + n + " ON y" + n + "._del=0 AND y" + n + ".to_scode=m.s AND trim(y" + n +
                 ".to_year)='" + y + "'";
        years += " + CASE WHEN y" + n + ".to_scode IS NOT NULL THEN (y" + n + ".to_sqty<>m.q" + n + ") + (y" + n +
                 ".to_sval<>m.v" + n + ") ELSE (m.q" + n + "<>0) + (m.v" + n + "<>0) END";
    }
    // Quantities and values in hundredths, costs in ten-thousandths, as stored.
    const std::string qty_wrong = "(t.st_control='Y' AND t.st_qty_stk<>m.q)";
    const std::string sql =
        "WITH m AS (SELECT mo_scode s, SUM(mo_qty) q, SUM(mo_qtyfifo) f, "
        "MAX(CASE WHEN mo_type IN (1,8) THEN mo_date ELSE 0 END) sd, MAX(CASE WHEN mo_type=3 THEN mo_date ELSE 0 END) pd" +
        sums + " FROM sc_mo WHERE _del=0 GROUP BY mo_scode), "
        "lc AS (SELECT s, cp, cper FROM (SELECT mo_scode s, mo_cstprc cp, mo_cstper cper, ROW_NUMBER() OVER "
        "(PARTITION BY mo_scode ORDER BY mo_date DESC, _recno DESC) n FROM sc_mo WHERE _del=0 AND mo_type=3) WHERE n=1), "
        "c AS (SELECT t.st_scode IS NULL missing, t.st_sdate<>m.sd sale, t.st_pdate<>m.pd purchase, "
        "t.st_pcost<>CASE WHEN COALESCE(lc.cper, 100)=t.st_cstper THEN COALESCE(lc.cp, 0) ELSE "
        "CAST(round(COALESCE(lc.cp, 0)*1.0/(CASE WHEN COALESCE(lc.cper, 100)=0 THEN 100 ELSE COALESCE(lc.cper, 100) END)"
        "*t.st_cstper) AS INTEGER) END cost, " + qty_wrong + " qty, (NOT " + qty_wrong +
        " AND t.st_control='Y' AND t.st_qty_stk>=0 AND t.st_qty_stk<>m.f) remaining, 0" + years +
        " yearly FROM m LEFT JOIN sc_st t ON t._del=0 AND t.st_scode=m.s LEFT JOIN lc ON lc.s=m.s" + joins + ") "
        "SELECT TOTAL(missing), TOTAL(CASE WHEN missing THEN 0 ELSE sale END), TOTAL(CASE WHEN missing THEN 0 ELSE purchase END), "
        "TOTAL(CASE WHEN missing THEN 0 ELSE cost END), TOTAL(CASE WHEN missing THEN 0 ELSE qty END), "
        "TOTAL(CASE WHEN missing THEN 0 ELSE remaining END), TOTAL(CASE WHEN missing THEN 0 ELSE yearly END) FROM c";
    std::vector<long long> kinds(kStockProblems.size());
    for (auto _ : state) {
        sqlite3_stmt* s = bench::prepare(b.plain, sql.c_str());
        if (sqlite3_step(s) == SQLITE_ROW)
            for (size_t k = 0; k < kinds.size(); ++k) kinds[k] = sqlite3_column_int64(s, static_cast<int>(k));
        sqlite3_finalize(s);
    }
    bench::Figures f;
    long long total = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        f.add(kStockProblems[k], kinds[k]);
        total += kinds[k];
    }
    f.add("problems", total);
    bench::plain(state, "stock integrity check", f);
}

// ---- The list of closed tax periods rebuilt (the database fix window's "nltax").

const int kStampedLegs = bench::size_asked("ACC_BENCH_STAMPED_LEGS", 1'000'000);
const int kStampedTrans = kStampedLegs * 2 / 5;  // the sales and purchase transactions, half each
const int kClosedRows = kStampedLegs / 10;       // ac_rf rows, and as many ac_rx rows

// The quarter end a record dated `i` of `n` over ten years was closed in (one in ten
// records not yet on a return: blank).
Date stamp_of(int i, int n) {
    if (i % 10 == 9) return Date{};
    const int quarter = static_cast<int>(int64_t{i} * 40 / n);  // 2016 to 2025
    return frame::sub_month(Date::from_ymd(2016 + quarter / 4, 3 * (quarter % 4) + 1, 1), -3).add_days(-1);
}

// 10^6 stamped legs, 2 x 10^5 sales and 2 x 10^5 purchase transactions, 10^5 closed rows
// of each kind (one in 101 repeating the key of the one before, and a quarter end of
// 2015 named only there), and the period-end records of the first six years listed
// already. The plain side works on its copies of the tables the rebuild writes ("p").
struct TaxListBooks : bench::BenchCompany {
    TaxListBooks() : BenchCompany(bench::per_process("acc-maint-taxlist-bench")) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_tax_short = "VAT";
        open_session();
        create_tables({"ac_st", "ac_cd", "ac_dr", "sl_th", "pl_th", "nl_th", "ac_rf", "ac_rx", "warning"});
        start_counters({});
        db::Cursor& nl = ds->open("nl_th");
        db::Cursor& sl = ds->open("sl_th");
        db::Cursor& pl = ds->open("pl_th");
        db::Cursor& rf = ds->open("ac_rf");
        db::Cursor& rx = ds->open("ac_rx");
        db::Cursor& cd = ds->open("ac_cd");
        db::Transaction tx(nl.database());
        for (int i = 0; i < kStampedLegs; ++i)
            nl.append({{"th_ntran", Value(bench::code8(i + 1))}, {"th_post", Value(bench::code8(i / 2 + 1))},
                       {"th_taxrep", Value(stamp_of(i, kStampedLegs))}});
        for (int i = 0; i < kStampedTrans; ++i)
            (i % 2 ? pl : sl).append({{"th_tcode", Value(bench::code8(i / 2 + 1))}, {"th_hist", Value("H")},
                                      {"th_taxrep", Value(stamp_of(i, kStampedTrans))}});
        for (int i = 0; i < kClosedRows; ++i) {
            const int at = i % 101 == 100 ? i - 1 : i;  // the key of the row before
            const Date pdate = i == 5 ? Date::from_ymd(2015, 12, 31) : stamp_of(at - at % 10, kClosedRows);
            const Date tdate = pdate.blank() ? Date::from_ymd(2016, 1, 1) : pdate.add_days(-(at % 60));
            rf.append({{"rf_type", Value(at % 2 ? "P" : "S")}, {"rf_pdate", Value(pdate)}, {"rf_tdate", Value(tdate)},
                       {"rf_tcode", Value(bench::code8(at + 1))}, {"rf_value", Value(Decimal(at % 97))}});
            rx.append({{"rx_type", Value(at % 2 ? "P" : "S")}, {"rx_pdate", Value(pdate)},
                       {"rx_tcode", Value(bench::code8(at + 1))}, {"rx_taxcode", Value(" 1")},
                       {"rx_goods", Value(Decimal(at % 89))}});
        }
        for (int q = 0; q < 24; ++q) {
            const Date end = frame::sub_month(Date::from_ymd(2016 + q / 4, 3 * (q % 4) + 1, 1), -3).add_days(-1);
            cd.append({{"cd_type", Value("V")}, {"cd_code", Value(end.dtos())}, {"cd_desc", Value(std::to_string(end.year()))}});
        }
        tx.commit();
        open_plain(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        exec("ATTACH DATABASE '" + dir + "/plain.db' AS p");
        for (const char* t : {"ac_cd", "ac_rf", "ac_rx", "ac_dr"})
            exec(std::string("CREATE TABLE p.") + t + " AS SELECT * FROM main." + t);
        for (const char* sql : {"CREATE INDEX p.plain_cd_key ON ac_cd(cd_type, cd_code)",
                                "CREATE INDEX p.plain_rf_key ON ac_rf(rf_type, rf_pdate, rf_tdate, rf_tcode)",
                                "CREATE INDEX p.plain_rx_key ON ac_rx(rx_type, rx_pdate, rx_tcode, rx_taxcode)"})
            exec(sql);
    }
    void exec(const std::string& sql) {
        if (sqlite3_exec(plain, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(plain)) + " in " + sql.substr(0, 60));
    }
    // The list and the closed rows as either side left them.
    bench::Figures stored(const std::string& at) {
        bench::Figures f;
        f.add("periods", rows_of("SELECT trim(cd_code), trim(cd_extra1), cd_rate1, cd_rate2 FROM " + at +
                                 ".ac_cd WHERE _del=0 AND cd_type='V'"));
        for (const char* t : {"ac_rf", "ac_rx"})
            for (const char* marked : {"0", "1"})
                f.add(std::string(t) + (*marked == '1' ? " marked" : ""),
                      rows_of("SELECT _recno FROM " + at + "." + t + " WHERE _del=" + marked));
        f.add("diary", rows_of("SELECT COUNT(*) FROM " + at + ".ac_dr WHERE _del=0"));
        return f;
    }
};

TaxListBooks& tax_list_books() {
    static TaxListBooks b;
    return b;
}

void BM_TaxList_Ours(benchmark::State& state) {
    TaxListBooks& b = tax_list_books();
    int64_t changed = 0;
    for (auto _ : state) {
        auto r = maintenance::run_fix(b.ctx(), "nltax");
        if (!r) throw std::runtime_error(r.reason());
        changed = *r;
    }
    state.counters["changed"] = static_cast<double>(changed);
    bench::ours(state, "tax period list", b.stored("main"));
}

void BM_TaxList_Plain(benchmark::State& state) {
    TaxListBooks& b = tax_list_books();
    const std::string ends =
        "SELECT th_taxrep d FROM sl_th WHERE _del=0 AND th_taxrep>0 UNION SELECT th_taxrep FROM pl_th WHERE _del=0 AND "
        "th_taxrep>0 UNION SELECT th_taxrep FROM nl_th WHERE _del=0 AND th_taxrep>0 UNION SELECT rf_pdate FROM p.ac_rf "
        "WHERE _del=0 AND rf_pdate>0 UNION SELECT rx_pdate FROM p.ac_rx WHERE _del=0 AND rx_pdate>0";
    for (auto _ : state) {
        for (const std::string& sql : std::vector<std::string>{
                 "BEGIN IMMEDIATE",
                 "INSERT INTO p.ac_dr (_del) VALUES (0)",
                 "INSERT INTO p.ac_cd (_del, cd_type, cd_code, cd_extra1, cd_rate1, cd_rate2) SELECT 0, 'V', CAST(d AS TEXT), "
                 "'" + std::string(tax::period_list_created) + "', 0, 0 FROM (" + ends +
                     ") WHERE CAST(d AS TEXT) NOT IN (SELECT trim(cd_code) FROM p.ac_cd WHERE _del=0 AND cd_type='V')",
                 // A repeated row marked deleted, as ours deletes a record (packed later).
                 "UPDATE p.ac_rf SET _del=1 WHERE _del=0 AND _recno NOT IN (SELECT MIN(_recno) FROM p.ac_rf WHERE "
                 "_del=0 GROUP BY rf_type, rf_pdate, rf_tdate, rf_tcode)",
                 "UPDATE p.ac_rx SET _del=1 WHERE _del=0 AND _recno NOT IN (SELECT MIN(_recno) FROM p.ac_rx WHERE "
                 "_del=0 GROUP BY rx_type, rx_pdate, rx_tcode, rx_taxcode)",
                 "COMMIT"})
            b.exec(sql);
    }
    bench::plain(state, "tax period list", b.stored("p"));
}

}  // namespace

ACC_BENCHMARK(BM_StockFix_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_StockFix_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckSc_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckSc_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Balances_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Balances_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TaxList_Ours)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_TaxList_Plain)->Iterations(1)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DeletedList_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_DeletedList_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClearDown_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_ClearDown_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckNl_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckNl_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckSl_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckSl_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckPl_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_CheckPl_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);

ACC_BENCH_MAIN();

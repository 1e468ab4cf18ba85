// The two posters the posting benchmarks compare, on the same kind of books: the engine's
// (PostingBooks: a test company with accounts, the account periods of 2024-2026 in
// calendar months and the year 2025, period 3 current) and plain SQLite's (PlainPoster:
// the same writes on the same kind of file: WAL, the same memory map and page cache, the
// engine's orders of nl_th as plain column indexes).
//
// Per leg both read the account, find the period of the date, add to the cash balance
// (cash accounts), add to or start the period-totals row, take the leg number from its
// counter and append the leg; per group they take the group code from its counter. The
// plain side looks each new number up in its table, as a counter that may lag needs.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench_company.h"
#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"

namespace acc::bench {

// The page cache both sides run with (the engine's connections use the same).
inline constexpr const char* plain_page_cache = "PRAGMA cache_size=-65536;";

struct PostingBooks : BenchCompany {
    explicit PostingBooks(const std::string& folder) : BenchCompany(folder) {
        company.app_currency = "GBP";
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning"});
        start_counters({data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group});
        for (const char* t : {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd"}) ds->open(t);
    }

    // The periods of 2024-2026 and the current year and period; after the accounts.
    void open_year() {
        for (int y = 2024; y <= 2026; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        company.app_year = "2025";
        company.app_period = " 3";
        company.app_prd_sdate = Date::from_ymd(2025, 3, 1);
        company.app_prd_edate = Date::from_ymd(2025, 3, 31);
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_prd_last = 12;
        app->set_company_for_test(company);
    }

    // What the engine wrote, for the check (as PlainPoster::written()).
    Figures written() {
        return rows_of("SELECT th_ntran, th_post, th_ncode, th_tdate, th_year, th_period, th_debit, th_credit,"
                       " th_adebit, th_acredit, rtrim(th_source), rtrim(th_tcode) FROM nl_th WHERE _del = 0")
            .add("period totals",
                 rows_of("SELECT ap_ncode, ap_year, ap_period, ap_trans, ap_debit, ap_credit FROM nl_ap WHERE _del = 0"))
            .add("cash balances", rows_of("SELECT ac_ncode, coalesce(ac_cshbal, 0) FROM nl_ac WHERE _del = 0"));
    }
};

struct PlainPoster : PlainDb {
    std::string dir;
    // Whether the legs' numbers are taken without looking them up: a large load inside one
    // transaction, which holds the only writer's lock and builds the indexes at its end.
    bool loading = false;
    // The engine's orders of nl_th as plain indexes.
    static constexpr const char* leg_indexes =
        "CREATE INDEX th1 ON th(ncode, year, period, tdate); CREATE INDEX th2 ON th(ntran);"
        "CREATE INDEX th3 ON th(source, tcode, tdate); CREATE INDEX th4 ON th(post);"
        "CREATE INDEX th5 ON th(ncode, tdate); CREATE INDEX th6 ON th(tdate, ntran);"
        "CREATE INDEX th7 ON th(taxed, taxrep, tdate, post); CREATE INDEX th8 ON th(dept, ncode, year, period, tdate);";
    struct Stmts {
        sqlite3_stmt *begin, *commit, *counter, *post_used, *ntran_used, *account, *period, *cash, *ap_add, *ap_new,
            *leg;
    } q{};
    sqlite3_stmt* setting_read = nullptr;  // made by make_settings

    // The code of the n-th account made (from 0), as the engine's counter gives it.
    static std::string ncode(int n) { return Decimal(n + 1).str(8, 0); }

    // A fresh data set in `folder` under the temp folder with the accounts `accnos`, of
    // which the first is the cash account (unless `first_is_cash` is false: none is), and
    // the counter slots `slots` at 1.
    PlainPoster(const std::string& folder, const std::vector<std::string>& accnos, const std::vector<int>& slots,
                bool first_is_cash = true) {
        dir = (std::filesystem::temp_directory_path() / folder).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        open(dir + "/plain.db");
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
             " taxrep INTEGER, pdate INTEGER, ptime TEXT, cwho TEXT, log TEXT, dlwho TEXT);");
        exec(leg_indexes);
        for (int slot : slots) exec(("INSERT INTO st VALUES (" + std::to_string(slot) + ", 1)").c_str());
        for (size_t a = 0; a < accnos.size(); ++a)
            exec(("INSERT INTO ac VALUES ('" + ncode(static_cast<int>(a)) + "', '" + accnos[a] + "', '" +
                  (a == 0 && first_is_cash ? "Y" : "N") + "', 'GBP', 0, 0, ' ', 0, '', 0)")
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
                     " ?14, ?15, ?16, 0, ?17, '10:30', 'BENCH', ?18, '')");
    }
    PlainPoster(const PlainPoster&) = delete;
    PlainPoster& operator=(const PlainPoster&) = delete;
    ~PlainPoster() {
        for (sqlite3_stmt* s : {q.begin, q.commit, q.counter, q.post_used, q.ntran_used, q.account, q.period, q.cash,
                                q.ap_add, q.ap_new, q.leg, setting_read})
            sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }

    void begin() { step(q.begin); }
    void commit() { step(q.commit); }

    // The company's settings the engine reads as it posts: a table of slots made with
    // `rows` ("(slot, 'text', number), ..."), and a slot's text and number read back.
    void make_settings(const std::string& rows) {
        exec(("CREATE TABLE ast (slot INTEGER PRIMARY KEY, str TEXT, num INTEGER); INSERT INTO ast VALUES " + rows)
                 .c_str());
        setting_read = prep("SELECT str, num FROM ast WHERE slot = ?");
    }
    std::pair<std::string, long long> setting(int slot) {
        sqlite3_bind_int(setting_read, 1, slot);
        if (sqlite3_step(setting_read) != SQLITE_ROW) throw std::runtime_error("no setting " + std::to_string(slot));
        std::pair<std::string, long long> v{reinterpret_cast<const char*>(sqlite3_column_text(setting_read, 0)),
                                            sqlite3_column_int64(setting_read, 1)};
        sqlite3_reset(setting_read);
        return v;
    }

    // A large load in the best form plain SQLite has (as the engine loads): inside the open
    // transaction the leg table's indexes are dropped, and end_load() builds them again.
    void start_load() {
        exec("DROP INDEX th1; DROP INDEX th2; DROP INDEX th3; DROP INDEX th4; DROP INDEX th5; DROP INDEX th6;"
             " DROP INDEX th7; DROP INDEX th8;");
        loading = true;
    }
    void end_load() {
        exec(leg_indexes);
        loading = false;
    }

    // What the poster wrote, for the check: the legs (its rows), the period totals and the
    // cash balances, in the same columns as PostingBooks::written() reads.
    Figures written() {
        return rows_of(db, "SELECT ntran, post, ncode, tdate, year, period, debit, credit, adebit, acredit, rtrim(source), rtrim(tcode) FROM th")
            .add("period totals", rows_of(db, "SELECT ncode, year, period, trans, debit, credit FROM ap"))
            .add("cash balances", rows_of(db, "SELECT ncode, coalesce(cshbal, 0) FROM ac"));
    }

    // The next number of counter `slot`, looked up in the table by `used`.
    std::string next_code(int slot, sqlite3_stmt* used) {
        sqlite3_bind_int(q.counter, 1, slot);
        sqlite3_step(q.counter);
        const long long n = sqlite3_column_int64(q.counter, 0);
        sqlite3_reset(q.counter);
        std::string code = Decimal(n).str(8, 0);
        if (!loading) {
            text(used, 1, code);
            step(used);
        }
        return code;
    }
    // The counter slots of the leg and group numbers, as in the engine's settings.
    static constexpr int leg_slot = 101, group_slot = 107;
    std::string next_group() { return next_code(group_slot, q.post_used); }

    void leg(const std::string& group, const std::string& ncode, Date d, const char* desc, const char* source,
             const char* tcode, Decimal debit, Decimal credit, const char* txtype = "") {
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
        const std::string ntran = next_code(leg_slot, q.ntran_used);
        text(q.leg, 1, ntran);
        text(q.leg, 2, group);
        text(q.leg, 3, ncode);
        sqlite3_bind_int64(q.leg, 4, tdate);
        text(q.leg, 5, year);
        text(q.leg, 6, period);
        text(q.leg, 7, desc);
        sqlite3_bind_int64(q.leg, 8, dr);
        sqlite3_bind_int64(q.leg, 9, cr);
        sqlite3_bind_int64(q.leg, 10, cash ? dr : 0);
        sqlite3_bind_int64(q.leg, 11, cash ? cr : 0);
        text(q.leg, 12, source);
        text(q.leg, 13, tcode);
        text(q.leg, 14, txtype);
        text(q.leg, 15, *txtype ? "Y" : "");
        text(q.leg, 16, *txtype ? " 1" : "");
        sqlite3_bind_int64(q.leg, 17, today);
        text(q.leg, 18, "14/03/2025 10:30 BENCH Posted\r\n");
        step(q.leg);
    }
};

}  // namespace acc::bench

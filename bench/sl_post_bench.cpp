// Posting sales documents, side by side with plain SQLite doing the same reads and
// writes on the same kind of file, through a connection set up as the engine's
// (open_like_engine), with each of the engine's orders as a plain column index:
// 10^4 five-line invoices of 20 customers, each posted in its own transaction.
//
//   build/bench/sl_post_bench                 (ACC_BENCH_INVOICES=2000 for a quick look)
//
// Per invoice both sides read the header, the customer and the tax analysis, take a
// posting group, post the debtors and tax legs and one sales leg per line (reading the
// line and its analysis code), add to the customer's balance and the year's turnover
// and write the posting fields back to the header. Per leg they read the account, find
// the period, add to or start the period-totals row, take the leg number and append the
// leg. The documents are written before the timing starts; the engine's caller has the
// document's tables open, as the document form has, and the engine takes the record
// locks of the customer and its turnover (the plain side takes none).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "frame/procs/codes.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_proc.h"

namespace {

using namespace acc;

// Anything atoi cannot turn into a number above zero, an unset variable included, leaves the full
// 10,000; "2000" posts 2,000.
const int kInvoices = [] {
    const char* n = std::getenv("ACC_BENCH_INVOICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kCustomers = 20;
constexpr int kLines = 5;

// Months run through all twelve and days stop at 28, so the date exists in February too: i = 13
// gives 14 February and i = 30 gives 3 July. The dates all lie in 2025, so the postings spread
// over twelve periods of one year.
Date tdate(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
// From 1000 to 10972 pence, so no line is worth zero. Invoice 0 has lines of 10.00, 10.13, 10.26,
// 10.39 and 10.52.
Decimal line_value(int64_t i, int l) { return Decimal::from_scaled(1000 + (i * 7 + l * 13) % 9973, 2); }
Decimal net(int64_t i) {
    Decimal n;
    for (int l = 0; l < kLines; ++l) n += line_value(i, l);
    return n;
}
// Worked out on the invoice's net and rounded to pence once, not line by line: invoice 0 has a net
// of 51.30 and tax of 10.26, so a gross of 61.56. Both sides store the results of these functions,
// so their documents start equal.
Decimal tax(int64_t i) { return (net(i) * Decimal::parse("0.2")).round(2); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string acode(int64_t i) { return code8(1 + i % kCustomers); }
const char* analysis(int l) { return l % 2 ? "SERVICE" : "GOODS"; }

// ------------------------------------------------------------------ the engine

struct Engine : bench::BenchCompany {
    std::string debtors, tax_account, sales, services;

    // The set-up goes in order: tables and counters, then the accounts, then the settings and
    // analysis codes that hold account codes, then the periods and the company's figures, and last
    // the documents. The accounts, codes, periods, customers and documents have their twins in
    // Plain's constructor, so a change to one side needs the same change on the other.
    Engine() : BenchCompany(bench::per_process("acc-sl-post-ours")) {
        company.app_currency = "GBP";
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning", "sl_ac", "sl_th", "sl_td",
                       "sl_tc", "sl_tx", "sl_to"});
        start_counters({data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group,
                        data::counter::sl_transaction});
        // Open as the document form has them when it posts (the turnover the engine opens).
        for (const char* t : {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tx", "sl_tc"})
            ds->open(t);
        // The commas run these left to right, so the accounts are made as debtors, tax, sales,
        // services. Plain writes the same four as codes 1 to 4 in its rows and in post(), and the
        // check compares account codes, so another order here would make the two sides differ.
        debtors = account("1100", "N", 3), tax_account = account("2200", "N", 4), sales = account("4000", "N", 2),
        services = account("4100", "N", 2);
        db::Cursor& st = ds->get("ac_st");
        for (auto [slot, value] : {std::pair{data::ac_st::sl_debtors_control, debtors},
                                   std::pair{data::ac_st::nl_default_sales_analysis, sales}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        st.go(data::ac_st::sl_minimum_postings);
        st.replace("st_str", Value("N"));
        // The analysis code leads from a line to its sales account. Its rate1 sorts the amounts in
        // Plain::post(): 1 counts as goods, and the 3 of SERVICE falls to services.
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_ncode1", Value(sales)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Goods")}});
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("SERVICE")},
                                 {"cd_ncode1", Value(services)}, {"cd_rate1", Value(Decimal(3))},
                                 {"cd_desc", Value("Services")}});
        for (int y = 2024; y <= 2026; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        company.app_year = "2025";
        company.app_period = " 3";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_prd_last = 12;
        // Matches the 0.2 in tax(), so the tax stored on the documents fits the company's own
        // rate; index 1 is the tax code the lines and tax rows carry.
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        app->set_company_for_test(company);
        for (int c = 0; c < kCustomers; ++c)
            ds->get("sl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("C" + std::to_string(c))},
                                     {"ac_name", Value("Customer " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))}});
        db::Cursor& th = ds->get("sl_th");
        db::Cursor& td = ds->get("sl_td");
        db::Cursor& tx = ds->get("sl_tx");
        // One transaction for all the documents: 10,000 invoices are 50,000 lines, 10,000 tax rows
        // and 10,000 headers under a single commit.
        db::Transaction t(th.database());
        for (int64_t i = 0; i < kInvoices; ++i) {
            const std::string code = code8(i + 1);
            // Line numbers are padded to three characters so that text order is number order:
            // without the blanks "10" would sort before "2".
            for (int l = 0; l < kLines; ++l)
                td.append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(l + 1), 3))},
                           {"td_qty", Value(Decimal(1))}, {"td_desc", Value("Line")}, {"td_sanal", Value(analysis(l))},
                           {"td_value", Value(line_value(i, l))}, {"td_taxcode", Value(Decimal(1))}});
            tx.append({{"tx_tcode", Value(code)}, {"tx_tdate", Value(tdate(i))}, {"tx_taxcode", Value(" 1")},
                       {"tx_goods", Value(net(i))}, {"tx_tax1", Value(tax(i))}});
            th.append({{"th_tcode", Value(code)}, {"th_acode", Value(acode(i))}, {"th_type", Value(Decimal(1))},
                       {"th_hist", Value("C")}, {"th_tdate", Value(tdate(i))}, {"th_ref", Value(code)},
                       {"th_desc", Value("Invoice")}, {"th_value", Value(net(i) + tax(i))}, {"th_tax", Value(tax(i))},
                       {"th_ostdg", Value(net(i) + tax(i))}, {"th_curr", Value("GBP")}, {"th_source", Value(Decimal(1))}});
        }
        t.commit();
    }
    // Posts invoice i, whose code is i + 1. A refusal throws, so a run cannot look fast by leaving
    // invoices unposted.
    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        auto r = sales::sl_post_invoice(ctx(), code8(i + 1), "N");
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainDb {
    std::string dir;
    struct Stmts {
        sqlite3_stmt *begin, *commit, *counter, *post_used, *ntran_used, *account, *period, *ap_add, *ap_new, *leg,
            *header, *customer, *taxes, *lines, *code, *balance, *to_add, *to_new, *write_back;
    } q{};

    // Copies the text at once, since SQLite's pointer lasts only until the next step, reset or
    // finalize. It needs a current row and a column that is not null, as a string cannot be made
    // from a null pointer; the inserts here put empty strings where a text column has nothing to
    // hold.
    static std::string col(sqlite3_stmt* s, int i) { return reinterpret_cast<const char*>(sqlite3_column_text(s, i)); }

    Plain() {
        dir = (std::filesystem::temp_directory_path() / bench::per_process("acc-sl-post-plain")).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        open(dir + "/plain.db");
        // Money is whole pence, so sums are exact, and dates are numbers such as 20250131, so they
        // compare in date order. The unique index ap1 keeps one totals row per account, year and
        // period, which leg() adds to or starts. nth has eight indexes, and each leg appended has
        // to be entered in all of them.
        exec("CREATE TABLE st (slot INTEGER PRIMARY KEY, num INTEGER NOT NULL, str TEXT);"
             "CREATE TABLE nac (ncode TEXT PRIMARY KEY, accno TEXT, cash TEXT, curr TEXT);"
             "CREATE TABLE pd (year TEXT, period TEXT, sdate INTEGER, edate INTEGER);"
             "CREATE INDEX pd1 ON pd(year, period); CREATE INDEX pd2 ON pd(sdate);"
             "CREATE TABLE ap (ncode TEXT, year TEXT, period TEXT, trans INTEGER, debit INTEGER, credit INTEGER);"
             "CREATE UNIQUE INDEX ap1 ON ap(ncode, year, period);"
             "CREATE TABLE nth (ntran TEXT, post TEXT, ncode TEXT, tdate INTEGER, year TEXT, period TEXT, descr TEXT,"
             " debit INTEGER, credit INTEGER, curr TEXT, dept TEXT, source TEXT, tcode TEXT, taxed TEXT, taxrep INTEGER,"
             " pdate INTEGER, ptime TEXT, cwho TEXT, log TEXT, dlwho TEXT);"
             "CREATE INDEX nth1 ON nth(ncode, year, period, tdate); CREATE INDEX nth2 ON nth(ntran);"
             "CREATE INDEX nth3 ON nth(source, tcode, tdate); CREATE INDEX nth4 ON nth(post);"
             "CREATE INDEX nth5 ON nth(ncode, tdate); CREATE INDEX nth6 ON nth(tdate, ntran);"
             "CREATE INDEX nth7 ON nth(taxed, taxrep, tdate, post); CREATE INDEX nth8 ON nth(dept, ncode, year, period, tdate);"
             "CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, ncode3 TEXT, ncode4 TEXT, rate1 INTEGER, descr TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, termst INTEGER, balance INTEGER,"
             " balvat INTEGER, archive TEXT);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode); CREATE INDEX sac3 ON sac(upper(substr(name, 1, 10)));"
             "CREATE TABLE sto (acode TEXT, year TEXT, value INTEGER); CREATE INDEX sto1 ON sto(acode, year);"
             "CREATE TABLE sth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, xref TEXT,"
             " descr TEXT, dept TEXT, value INTEGER, tax INTEGER, cisded INTEGER, adisc INTEGER, ostdg INTEGER,"
             " curr TEXT, source INTEGER, href TEXT, nlpost TEXT, items INTEGER, anlgds INTEGER, anllab INTEGER,"
             " anlsrv INTEGER, pdate INTEGER);"
             "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode, ostdg, pdate, type, cisded, ref, descr, value); CREATE INDEX sth2 ON sth(tcode);"
             "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value, tax); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
             "CREATE INDEX sth5 ON sth(acode, tdate, tcode, hist, type, ref, value, ostdg, cisded, descr); CREATE INDEX sth6 ON sth(href);"
             "CREATE TABLE std (tcode TEXT, line TEXT, qty INTEGER, descr TEXT, sanal TEXT, value INTEGER, ident INTEGER);"
             "CREATE INDEX std1 ON std(tcode, line, sanal, value); CREATE INDEX std2 ON std(tcode, ident);"
             "CREATE TABLE stx (tcode TEXT, tdate INTEGER, taxcode TEXT, goods INTEGER, tax1 INTEGER, tax2 INTEGER,"
             " tax3 INTEGER, tax4 INTEGER);"
             "CREATE INDEX stx1 ON stx(tcode, taxcode); CREATE INDEX stx2 ON stx(taxcode, tdate);");
        // Counter 101 numbers the legs and 107 the posting groups, both from 1. Settings and
        // analysis codes refer to the accounts by code: 1 debtors, 2 tax, 3 goods sales, 4
        // services.
        exec("INSERT INTO st VALUES (101, 1, ''), (107, 1, ''), (4, 1, '       1'), (27, 0, 'N'), (1101, 0, '       3');"
             "INSERT INTO nac VALUES ('       1', '1100', 'N', 'GBP'), ('       2', '2200', 'N', 'GBP'),"
             " ('       3', '4000', 'N', 'GBP'), ('       4', '4100', 'N', 'GBP');"
             "INSERT INTO cd VALUES ('S', 'GOODS', '       3', '', '', 1, 'Goods'),"
             " ('S', 'SERVICE', '       4', '', '', 3, 'Services');");
        for (int y = 2024; y <= 2026; ++y)
            for (int m = 1; m <= 12; ++m) {
                const Date s = Date::from_ymd(y, m, 1), e = Date::from_ymd(y, m, Date::days_in_month(y, m));
                exec(("INSERT INTO pd VALUES ('" + std::to_string(y) + "', '" + text::pad_left(std::to_string(m), 2) +
                      "', " + s.dtos() + ", " + e.dtos() + ")")
                         .c_str());
            }
        exec("BEGIN");
        for (int c = 0; c < kCustomers; ++c)
            exec(("INSERT INTO sac VALUES ('" + code8(c + 1) + "', 'C" + std::to_string(c) + "', 'Customer', 1, 2, 0, 0, 'A')")
                     .c_str());
        sqlite3_stmt* line = prep("INSERT INTO std VALUES (?, ?, 1, 'Line', ?, ?, 0)");
        sqlite3_stmt* taxes = prep("INSERT INTO stx VALUES (?, ?, ' 1', ?, ?, 0, 0, 0)");
        sqlite3_stmt* head = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 1, ?3, ?1, '', 'Invoice', '', ?4, ?5, 0, 0, ?4,"
                                  " 'GBP', 1, '', '', 0, 0, 0, 0, 0)");
        for (int64_t i = 0; i < kInvoices; ++i) {
            const std::string code = code8(i + 1);
            const long long d = std::stoll(tdate(i).dtos());
            for (int l = 0; l < kLines; ++l) {
                text(line, 1, code);
                text(line, 2, text::pad_left(std::to_string(l + 1), 3));
                text(line, 3, analysis(l));
                sqlite3_bind_int64(line, 4, line_value(i, l).scaled_int64(2));
                step(line);
            }
            text(taxes, 1, code);
            sqlite3_bind_int64(taxes, 2, d);
            sqlite3_bind_int64(taxes, 3, net(i).scaled_int64(2));
            sqlite3_bind_int64(taxes, 4, tax(i).scaled_int64(2));
            step(taxes);
            text(head, 1, code);
            text(head, 2, acode(i));
            sqlite3_bind_int64(head, 3, d);
            sqlite3_bind_int64(head, 4, (net(i) + tax(i)).scaled_int64(2));
            sqlite3_bind_int64(head, 5, tax(i).scaled_int64(2));
            step(head);
        }
        for (sqlite3_stmt* s : {line, taxes, head}) sqlite3_finalize(s);
        exec("COMMIT");
        // IMMEDIATE takes the write lock at the start, so a posting does not get through its reads
        // and only then find that it cannot write.
        q.begin = prep("BEGIN IMMEDIATE");
        q.commit = prep("COMMIT");
        // RETURNING sees the row after the update, so num - 1 is the number before it: num goes
        // from 1 to 2 and code 1 is handed out. SQLite makes the change within the first step, so
        // next_code() can reset the statement after that one step.
        q.counter = prep("UPDATE st SET num = num + 1 WHERE slot = ? RETURNING num - 1");
        q.post_used = prep("SELECT 1 FROM nth WHERE post = ? LIMIT 1");
        q.ntran_used = prep("SELECT 1 FROM nth WHERE ntran = ? LIMIT 1");
        q.account = prep("SELECT cash, curr FROM nac WHERE ncode = ?");
        // The first period that ends on or after the date: 20250214 passes over January, which
        // ends on 20250131, and stops at February. The order is by text and so relies on periods
        // padded to two characters: " 2" sorts before "10", but "2" would not.
        q.period = prep("SELECT year, period, sdate FROM pd WHERE edate >= ? ORDER BY year, period LIMIT 1");
        // ap_add and ap_new number their parameters alike, so leg() can bind both in one loop;
        // to_add and to_new do the same for post(). A new totals row starts with a count of 1, for
        // the leg that caused it.
        q.ap_add = prep("UPDATE ap SET trans = trans + 1, debit = debit + ?1, credit = credit + ?2"
                        " WHERE ncode = ?3 AND year = ?4 AND period = ?5");
        q.ap_new = prep("INSERT INTO ap VALUES (?3, ?4, ?5, 1, ?1, ?2)");
        q.leg = prep("INSERT INTO nth VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'GBP', '', 'S/L', ?10, '', 0, ?11,"
                     " '10:30', 'BENCH', ?12, '')");
        q.header = prep("SELECT acode, type, tdate, ref, xref, descr, dept, value, tax, cisded, adisc FROM sth WHERE tcode = ?");
        q.customer = prep("SELECT accno, status, balance, balvat FROM sac WHERE acode = ?");
        q.taxes = prep("SELECT taxcode, tax1, tax2, tax3, tax4 FROM stx WHERE tcode = ? ORDER BY tcode, taxcode");
        q.lines = prep("SELECT line, qty, descr, sanal, value FROM std WHERE tcode = ? ORDER BY tcode, line");
        q.code = prep("SELECT ncode1, rate1, descr FROM cd WHERE type = 'S' AND code = ?");
        q.balance = prep("UPDATE sac SET balance = balance + ?1, balvat = balvat + ?2, archive = '' WHERE acode = ?3");
        q.to_add = prep("UPDATE sto SET value = value + ?1 WHERE acode = ?2 AND year = ?3");
        q.to_new = prep("INSERT INTO sto VALUES (?2, ?3, ?1)");
        q.write_back = prep("UPDATE sth SET nlpost = ?1, items = ?2, anlgds = ?3, anllab = 0, anlsrv = ?4 WHERE tcode = ?5");
    }
    ~Plain() {
        // The statements are finalized before the close, as sqlite3_close refuses a connection
        // that still has some. The directory goes last, once the database is closed. A statement
        // added to Stmts has to be added to this list too.
        for (sqlite3_stmt* s : {q.begin, q.commit, q.counter, q.post_used, q.ntran_used, q.account, q.period, q.ap_add,
                                q.ap_new, q.leg, q.header, q.customer, q.taxes, q.lines, q.code, q.balance, q.to_add,
                                q.to_new, q.write_back})
            sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }

    // Takes the next number of a counter as an eight-character code and looks it up through the
    // statement given. The lookup is made for its cost and its answer is not used; codes stay
    // distinct because each call moves the counter on. The number is read before the reset, after
    // which the row is gone.
    std::string next_code(int slot, sqlite3_stmt* used) {
        sqlite3_bind_int(q.counter, 1, slot);
        sqlite3_step(q.counter);
        const long long n = sqlite3_column_int64(q.counter, 0);
        sqlite3_reset(q.counter);
        std::string code = Decimal(n).str(8, 0);
        text(used, 1, code);
        step(used);
        return code;
    }
    // The period of a date: year and period.
    std::pair<std::string, std::string> period(long long d) {
        sqlite3_bind_int64(q.period, 1, d);
        sqlite3_step(q.period);
        std::pair<std::string, std::string> p{col(q.period, 0), col(q.period, 1)};
        sqlite3_reset(q.period);
        return p;
    }

    // Writes one leg: dr or cr holds the amount and the other is 0. The period found from the date
    // goes both to the totals row and to the leg, so the totals of a period agree with the legs
    // filed under it.
    void leg(const std::string& group, const std::string& ncode, long long d, long long dr, long long cr,
             const std::string& desc, const std::string& tcode) {
        text(q.account, 1, ncode);
        sqlite3_step(q.account);
        sqlite3_reset(q.account);
        const auto [year, per] = period(d);
        for (sqlite3_stmt* s : {q.ap_add, q.ap_new}) {
            sqlite3_bind_int64(s, 1, dr);
            sqlite3_bind_int64(s, 2, cr);
            text(s, 3, ncode);
            text(s, 4, year);
            text(s, 5, per);
        }
        step(q.ap_add);
        // sqlite3_changes tells of the last finished write, so it has to be asked straight after
        // ap_add. 0 means that the account has no row in that period yet: the debtors leg of
        // invoice 0 starts one for January with a debit of 6156, and invoice 12, also in January,
        // adds to it.
        if (sqlite3_changes(db) == 0) step(q.ap_new);
        // Each invoice takes seven numbers, for debtors, tax and five lines: invoice 0 has legs 1
        // to 7 and invoice 1 legs 8 to 14. The check compares them, so the legs have to be posted
        // in the engine's order.
        const std::string ntran = next_code(101, q.ntran_used);
        text(q.leg, 1, ntran);
        text(q.leg, 2, group);
        text(q.leg, 3, ncode);
        sqlite3_bind_int64(q.leg, 4, d);
        text(q.leg, 5, year);
        text(q.leg, 6, per);
        text(q.leg, 7, desc);
        sqlite3_bind_int64(q.leg, 8, dr);
        sqlite3_bind_int64(q.leg, 9, cr);
        text(q.leg, 10, tcode);
        sqlite3_bind_int64(q.leg, 11, 20250314);
        text(q.leg, 12, "14/03/2025 10:30 BENCH Posted\r\n");
        step(q.leg);
    }

    // Everything lies between one begin and one commit, so the legs, totals, balance, turnover and
    // header change together. A single group code ties the seven legs to each other and is written
    // to the header at the end.
    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        const std::string tcode = code8(i + 1);
        step(q.begin);
        text(q.header, 1, tcode);
        sqlite3_step(q.header);
        // Copied out before the reset, after which the row can no longer be read. The numbers are
        // positions in q.header's select list, so a column put in there shifts them.
        const std::string ac = col(q.header, 0), ref = col(q.header, 3), desc = col(q.header, 5);
        const long long d = sqlite3_column_int64(q.header, 2), value = sqlite3_column_int64(q.header, 7),
                        taxed = sqlite3_column_int64(q.header, 8);
        sqlite3_reset(q.header);
        text(q.customer, 1, ac);
        sqlite3_step(q.customer);
        const std::string accno = col(q.customer, 0);
        sqlite3_reset(q.customer);
        // Only tax1 is added up; the inserts leave the other three tax columns at 0. Invoice 0 has
        // one row, of 1026.
        long long tax_total = 0;
        text(q.taxes, 1, tcode);
        while (sqlite3_step(q.taxes) == SQLITE_ROW) tax_total += sqlite3_column_int64(q.taxes, 1);
        sqlite3_reset(q.taxes);
        const std::string group = next_code(107, q.post_used);
        const std::string main = accno + "  Inv " + ref + "  " + desc;
        // The debit of the gross equals the credits that follow: for invoice 0, 6156 against 1026
        // of tax and 5130 over the five lines. The group balances as long as the lines add up to
        // the value less the tax.
        leg(group, "       1", d, value, 0, main, tcode);
        leg(group, "       2", d, 0, tax_total, main + " VAT", tcode);
        long long goods = 0, services = 0, items = 0;
        struct L {
            std::string desc, sanal;
            long long value, qty;
        };
        std::vector<L> lines;
        text(q.lines, 1, tcode);
        while (sqlite3_step(q.lines) == SQLITE_ROW)
            lines.push_back({col(q.lines, 2), col(q.lines, 3), sqlite3_column_int64(q.lines, 4),
                             sqlite3_column_int64(q.lines, 1)});
        sqlite3_reset(q.lines);
        for (const L& l : lines) {
            text(q.code, 1, l.sanal);
            sqlite3_step(q.code);
            const std::string account = col(q.code, 0);
            const long long kind = sqlite3_column_int64(q.code, 1);
            sqlite3_reset(q.code);
            // The comma puts both sums under the if, so items counts the quantities of goods lines
            // only. Invoice 0 ends with 3 items, 3078 of goods and 2052 of services.
            if (kind == 1) goods += l.value, items += l.qty;
            else services += l.value;
            leg(group, account, d, 0, l.value, accno + "  Inv " + ref + "  " + l.desc, tcode);
        }
        sqlite3_bind_int64(q.balance, 1, value);
        sqlite3_bind_int64(q.balance, 2, taxed);
        text(q.balance, 3, ac);
        step(q.balance);
        const std::string year = period(d).first;
        for (sqlite3_stmt* s : {q.to_add, q.to_new}) {
            // Turnover is net of tax, where the balance above took the gross: 6156 - 1026 = 5130
            // for invoice 0.
            sqlite3_bind_int64(s, 1, value - taxed);
            text(s, 2, ac);
            text(s, 3, year);
        }
        step(q.to_add);
        // As with the period totals, a customer's first invoice of the year finds no row and
        // starts one. With the dates all in 2025, each customer posted to ends with a single row.
        if (sqlite3_changes(db) == 0) step(q.to_new);
        text(q.write_back, 1, group);
        sqlite3_bind_int64(q.write_back, 2, items);
        sqlite3_bind_int64(q.write_back, 3, goods);
        sqlite3_bind_int64(q.write_back, 4, services);
        text(q.write_back, 5, tcode);
        step(q.write_back);
        step(q.commit);
    }
};

// Each run posts every invoice once: the books are made for the run, the timing covers
// the posting alone.
void BM_Invoices_Ours(benchmark::State& state) {
    bench::Figures written;  // the last run's, for the check
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kInvoices; ++i) e->post(i);
        state.PauseTiming();
        // Read while the clock is stopped and before the books are dropped. The rows hold leg
        // numbers, groups and account codes, so equal totals are not enough: both sides have to
        // post the same legs in the same order. Turnover rows of zero are left out on both sides.
        written = e->rows_of("SELECT th_ntran, th_post, th_ncode, th_tdate, th_year, th_period, th_debit, th_credit, "
                             "rtrim(th_tcode) FROM nl_th WHERE _del = 0")
                      .add("period totals", e->rows_of("SELECT ap_ncode, ap_year, ap_period, ap_trans, ap_debit, "
                                                       "ap_credit FROM nl_ap WHERE _del = 0"))
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance FROM sl_ac WHERE _del = 0"))
                      .add("turnover", e->rows_of("SELECT to_acode, to_year, to_value FROM sl_to WHERE _del = 0 AND "
                                                  "to_value <> 0"));
        e.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::ours(state, "the invoices posted", written);
}

void BM_Invoices_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        for (int64_t i = 0; i < kInvoices; ++i) p->post(i);
        state.PauseTiming();
        // The same columns in the same order as the engine's run, under the same names, so a
        // column added to one query has to be added to the other.
        written = bench::rows_of(p->db, "SELECT ntran, post, ncode, tdate, year, period, debit, credit, rtrim(tcode) "
                                        "FROM nth")
                      .add("period totals", bench::rows_of(p->db, "SELECT ncode, year, period, trans, debit, credit FROM ap"))
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance FROM sac"))
                      .add("turnover", bench::rows_of(p->db, "SELECT acode, year, value FROM sto WHERE value <> 0"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::plain(state, "the invoices posted", written);
}

// An invoice is posted once in a set of books, so another iteration would mean building the books
// again; the single one already covers the whole batch.
ACC_BENCHMARK(BM_Invoices_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Invoices_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

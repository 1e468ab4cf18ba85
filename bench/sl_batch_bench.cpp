// Posting batches of sales invoices, side by side with plain SQLite doing the same reads
// and writes on the same kind of file (WAL, the engine's orders as plain column indexes):
// 10^5 single-line invoices of 20 customers from batches of 1,000 lines, each batch
// posted in one transaction.
//
//   build/bench/sl_batch_bench                 (ACC_BENCH_BATCH_INVOICES=5000 for a quick look)
//
// Per batch both sides write the header and its lines, read every line's customer,
// analysis code and tax code again (the checks of the posting), mark the header posted,
// and per line take the transaction code and the invoice number, write the header, the
// line and the tax row, take a posting group and post the debtors, tax and sales legs
// (per leg: the account, the period, the period totals, the leg number, the leg), add to
// the customer's balance and the year's turnover, and write the posting fields back to
// the header. The engine also locks the customers and the batch header and reads the
// document back for its posting; the plain side takes no lock.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "posting_books.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_batch.h"

namespace {

using namespace acc;

// Read once, while static objects are set up, so a later change to the environment has no effect.
// atoi gives 0 for text that is not a number, so such text, like zero or a negative count, falls
// back to 100,000.
const int kInvoices = [] {
    const char* n = std::getenv("ACC_BENCH_BATCH_INVOICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 100'000;
}();
constexpr int kCustomers = 20;
// Both sides cut the same invoice numbers into batches with this, so changing it changes the
// length of the transactions on both.
constexpr int kBatch = 1000;

// The day stays within 1 to 28, so it exists in every month, February included. Invoice 13 gives
// month 1 + 1 and day 1 + 13, 14 February 2025. All dates fall in 2025, and a run of 12 invoices
// or more touches every period of that year.
Date tdate(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
// Amounts run from 10.00 to 109.72 and depend only on the invoice number, so both sides work out
// the same figures without sharing data. Invoice 0 is 10.00, invoice 1 is 10.07.
Decimal net(int64_t i) { return Decimal::from_scaled(1000 + (i * 7) % 9973, 2); }
// A fifth of the net, rounded to pennies before anything is added up: 10.07 gives 2.014, kept as
// 2.01.
Decimal tax(int64_t i) { return (net(i) * Decimal::parse("0.2")).round(2); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
// The invoices go round the customers in turn: C0 to C19, then C0 again for invoice 20. Both
// constructors create accounts under exactly these names.
std::string accno(int64_t i) { return "C" + std::to_string(i % kCustomers); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::BenchCompany {
    std::string debtors, tax_account, sales;

    Engine() : BenchCompany(bench::per_process("acc-sl-batch-ours")) {
        company.app_currency = "GBP";
        open_session();
        create_tables({"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning", "sl_ac", "sl_th", "sl_td",
                       "sl_tc", "sl_tx", "sl_to", "sl_ta", "sl_da", "ac_bh", "ac_bt"});
        start_counters({data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group,
                        data::counter::sl_transaction, data::counter::sl_invoice, data::counter::batch});
        for (const char* t : {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tx"}) ds->open(t);
        // Created in the order debtors, tax, sales, the order of the three accounts the plain side
        // inserts with ready-made codes. The figures collected after a run contain account codes,
        // so the order matters to them.
        debtors = account("1100", "N", 3), tax_account = account("2200", "N", 4), sales = account("4000", "N", 2);
        db::Cursor& st = ds->get("ac_st");
        // These two settings rows hold account codes, so the accounts must exist before this loop.
        // go picks the row and replace then writes to it.
        for (auto [slot, value] : {std::pair{data::ac_st::sl_debtors_control, debtors},
                                   std::pair{data::ac_st::nl_default_sales_analysis, sales}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        st.go(data::ac_st::sl_minimum_postings);
        st.replace("st_str", Value("N"));
        // The analysis code each batch line carries; its account is the sales account made above.
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_ncode1", Value(sales)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Goods")}});
        // The code is held two characters wide, " 1", while a batch line gives the same tax code
        // as the number 1. The rate is a percentage, 20, not the factor 0.2 used to work out the
        // tax.
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}, {"cd_ncode1", Value(tax_account)}});
        // The invoices need only 2025, and the years on either side match the 36 monthly periods
        // of the plain side.
        for (int y = 2024; y <= 2026; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        company.app_year = "2025";
        // Padded to two characters, the form the period column has on the plain side as well.
        company.app_period = " 3";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        company.app_prd_last = 12;
        company.app_istax = true;
        // Index 1 is the tax code of every line, and element 0 of rate and ncode is the element
        // the batch lines fill too. Rate and account here agree with the "T" row above.
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        // The company is set twice because account_periods works from the context: the year, its
        // start and its end go in first, then the periods found are put into the company and it is
        // set again.
        app->set_company_for_test(company);
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        // Codes count from 1 and account names from 0, so C0 has code 1 and C19 has code 20. The
        // plain side numbers its customers in the same way, with the same 30 days in the terms
        // field.
        for (int c = 0; c < kCustomers; ++c)
            ds->get("sl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("C" + std::to_string(c))},
                                     {"ac_name", Value("Customer " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                     {"ac_terms", Value(Decimal(30))}});
    }
    // Batch `b` (from 0): lines b * kBatch on.
    sales::Batch batch(int64_t b) {
        sales::Batch x = sales::sl_batch_new(ctx(), "S", sales::batch_kind::invoices);
        // The last batch may be short: with 2,500 invoices, batch 2 takes 2,000 to 2,499. A batch
        // number beyond the last would give a batch with no lines.
        for (int64_t i = b * kBatch; i < std::min<int64_t>((b + 1) * kBatch, kInvoices); ++i) {
            sales::BatchLine l;
            l.accno = accno(i);
            l.tdate = tdate(i);
            l.desc = "Invoice";
            l.sanal = "GOODS";
            l.taxcode = 1;
            l.value = net(i);
            // Tax, rate and account all go into element 0; the other elements keep whatever a new
            // BatchLine holds.
            l.tax[0] = tax(i);
            l.rate[0] = Decimal(20);
            l.ncode[0] = tax_account;
            l.tdesc = "Standard";
            x.lines.push_back(l);
        }
        return x;
    }
    // Kept out of line so that a profile shows the posting as a function of its own. A batch that
    // is refused throws with its reason, so the run cannot go on to report figures with invoices
    // left out.
    [[gnu::noinline]] void post(sales::Batch& b) {
        auto r = sales::sl_batch_post(ctx(), b);
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainDb {
    std::string dir;
    struct Stmts {
        // Prepared once in the constructor and reused for every row, so the timed part does not
        // parse SQL. A statement added here must also be prepared there and added to the list in
        // the destructor.
        sqlite3_stmt *begin, *commit, *counter, *post_used, *ntran_used, *code_used, *account, *period, *ap_add,
            *ap_new, *leg, *customer, *code, *balance, *to_add, *to_new, *write_back, *bh, *bt, *posted, *header,
            *line, *taxes;
    } q{};

    // Copies the text, because SQLite's pointer is good only until the statement is stepped, reset
    // or finalized. Call it while the statement stands on a row, before the reset, and only for a
    // column that is not NULL.
    static std::string col(sqlite3_stmt* s, int i) { return reinterpret_cast<const char*>(sqlite3_column_text(s, i)); }

    Plain() {
        dir = (std::filesystem::temp_directory_path() / bench::per_process("acc-sl-batch-plain")).string();
        // Emptied first, so the CREATE TABLE statements below cannot meet tables left by an
        // earlier run under the same name.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        open(dir + "/plain.db");
        // Money is stored as whole pennies and dates as yyyymmdd numbers: 10.07 is 1007 and 14
        // March 2025 is 20250314, so comparing the numbers compares the dates. Rates stay whole
        // percentages. Each index adds to the cost of an insert; a row in nth has seven to
        // maintain.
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
             "CREATE INDEX nth7 ON nth(taxed, taxrep, tdate, post);"
             "CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, rate1 INTEGER, descr TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);"
             "CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, termst INTEGER, terms INTEGER,"
             " balance INTEGER, balvat INTEGER, archive TEXT);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode); CREATE INDEX sac3 ON sac(upper(substr(name, 1, 10)));"
             "CREATE TABLE sto (acode TEXT, year TEXT, value INTEGER); CREATE INDEX sto1 ON sto(acode, year);"
             "CREATE TABLE sth (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, xref TEXT,"
             " descr TEXT, dept TEXT, value INTEGER, tax INTEGER, tax1 INTEGER, ostdg INTEGER, pdate INTEGER,"
             " curr TEXT, source INTEGER, cdate INTEGER, ctime TEXT, cwho TEXT, log TEXT, nlpost TEXT, items INTEGER,"
             " anlgds INTEGER);"
             "CREATE INDEX sth1 ON sth(acode, hist, tdate, tcode); CREATE INDEX sth2 ON sth(tcode);"
             "CREATE INDEX sth3 ON sth(tdate, type, ref, tcode, hist, acode, value, tax); CREATE INDEX sth4 ON sth(hist, tdate, tcode);"
             "CREATE INDEX sth5 ON sth(acode, tdate, tcode); CREATE INDEX sth6 ON sth(ref);"
             "CREATE TABLE std (tcode TEXT, line TEXT, qty INTEGER, descr TEXT, sanal TEXT, taxcode INTEGER,"
             " each INTEGER, value INTEGER, curr TEXT, ident INTEGER);"
             "CREATE INDEX std1 ON std(tcode, line, sanal, value); CREATE INDEX std2 ON std(tcode, ident);"
             "CREATE TABLE stx (tcode TEXT, tdate INTEGER, taxcode TEXT, descr TEXT, goods INTEGER, tax1 INTEGER,"
             " rate1 INTEGER, ncode1 TEXT);"
             "CREATE INDEX stx1 ON stx(tcode, taxcode); CREATE INDEX stx2 ON stx(taxcode, tdate);"
             "CREATE TABLE bh (ledger TEXT, type INTEGER, bcode TEXT, cdate INTEGER, cwho TEXT, pdate INTEGER,"
             " pwho TEXT, value INTEGER, trans INTEGER);"
             "CREATE INDEX bh1 ON bh(ledger, pdate, type, bcode); CREATE INDEX bh2 ON bh(bcode);"
             "CREATE TABLE bt (bcode TEXT, accno TEXT, tdate INTEGER, value INTEGER, descr TEXT, sanal TEXT,"
             " taxcode INTEGER, tax1 INTEGER, rate1 INTEGER, ncode1 TEXT, tdesc TEXT);"
             "CREATE INDEX bt1 ON bt(bcode);");
        // The slots are the ones passed to next_code: 101 for legs, 107 for posting groups, 1 for
        // transactions, 4 for invoice numbers and 204 for batches. Each must have its row here,
        // since the counter statement only updates. The account codes are the literals post hands
        // to leg.
        exec("INSERT INTO st VALUES (101, 1, ''), (107, 1, ''), (1, 1, ''), (4, 1, '       1'), (204, 1, '');"
             "INSERT INTO nac VALUES ('       1', '1100', 'N', 'GBP'), ('       2', '2200', 'N', 'GBP'),"
             " ('       3', '4000', 'N', 'GBP');"
             "INSERT INTO cd VALUES ('S', 'GOODS', '       3', 1, 'Goods'), ('T', ' 1', '       2', 20, 'Standard');");
        for (int y = 2024; y <= 2026; ++y)
            for (int m = 1; m <= 12; ++m) {
                const Date s = Date::from_ymd(y, m, 1), e = Date::from_ymd(y, m, Date::days_in_month(y, m));
                // The month is padded to two characters so that text order is calendar order: " 9"
                // sorts before "10", whereas a bare "9" would sort after it. The period lookup
                // orders by this column.
                exec(("INSERT INTO pd VALUES ('" + std::to_string(y) + "', '" + text::pad_left(std::to_string(m), 2) +
                      "', " + s.dtos() + ", " + e.dtos() + ")")
                         .c_str());
            }
        for (int c = 0; c < kCustomers; ++c)
            exec(("INSERT INTO sac VALUES ('" + code8(c + 1) + "', 'C" + std::to_string(c) +
                  "', 'Customer', 1, 2, 30, 0, 0, 'A')")
                     .c_str());
        // Takes the write lock at the start of the batch, not at its first write.
        q.begin = prep("BEGIN IMMEDIATE");
        q.commit = prep("COMMIT");
        // RETURNING sees the row after the update, so num - 1 is the number just taken: a counter
        // at 1 hands out 1 and is left at 2. Taking and advancing are one statement.
        q.counter = prep("UPDATE st SET num = num + 1 WHERE slot = ? RETURNING num - 1");
        q.post_used = prep("SELECT 1 FROM nth WHERE post = ? LIMIT 1");
        q.ntran_used = prep("SELECT 1 FROM nth WHERE ntran = ? LIMIT 1");
        q.code_used = prep("SELECT 1 FROM sth WHERE tcode = ? LIMIT 1");
        q.account = prep("SELECT cash, curr FROM nac WHERE ncode = ?");
        // Finds the first period that has not ended before the date. For 20250314 every period up
        // to February 2025 has ended, so the first row left is 2025, " 3", which ends on 20250331.
        q.period = prep("SELECT year, period, sdate FROM pd WHERE edate >= ? ORDER BY year, period LIMIT 1");
        // This statement and ap_new number their parameters alike, debit ?1 to period ?5, so that
        // leg can bind both in one loop. Changing a number in one means changing it in the other.
        q.ap_add = prep("UPDATE ap SET trans = trans + 1, debit = debit + ?1, credit = credit + ?2"
                        " WHERE ncode = ?3 AND year = ?4 AND period = ?5");
        q.ap_new = prep("INSERT INTO ap VALUES (?3, ?4, ?5, 1, ?1, ?2)");
        q.leg = prep("INSERT INTO nth VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, 'GBP', '', 'S/L', ?10, '', 0, ?11,"
                     " '10:30', 'BENCH', ?12, '')");
        q.customer = prep("SELECT acode, status, termst, terms, balance, balvat FROM sac WHERE accno = ?");
        q.code = prep("SELECT ncode1, rate1, descr FROM cd WHERE type = ? AND code = ?");
        q.balance = prep("UPDATE sac SET balance = balance + ?1, balvat = balvat + ?2, archive = '' WHERE acode = ?3");
        // Shares its parameter numbers with to_new, for the same kind of update-or-insert in post.
        q.to_add = prep("UPDATE sto SET value = value + ?1 WHERE acode = ?2 AND year = ?3");
        q.to_new = prep("INSERT INTO sto VALUES (?2, ?3, ?1)");
        q.write_back = prep("UPDATE sth SET nlpost = ?1, items = 1, anlgds = ?2 WHERE tcode = ?3");
        q.bh = prep("INSERT INTO bh VALUES ('S', 1, ?1, 20250314, 'BENCH', 0, '', ?2, ?3)");
        q.bt = prep("INSERT INTO bt VALUES (?1, ?2, ?3, ?4, 'Invoice', 'GOODS', 1, ?5, 20, '       2', 'Standard')");
        q.posted = prep("UPDATE bh SET pdate = 20250314, pwho = 'BENCH' WHERE bcode = ?");
        // ?6 fills both the value and the outstanding amount, and ?7 both tax columns. The posting
        // group is left empty and items and anlgds at 0 until write_back sets them after the legs
        // are posted.
        q.header = prep("INSERT INTO sth VALUES (?1, ?2, 'C', 1, ?3, ?4, ?5, 'Invoice', '', ?6, ?7, ?7, ?6, ?8, 'GBP',"
                        " 1, 20250314, '10:30', 'BENCH', '14/03/2025 10:30 BENCH Created (batch)', '', 0, 0)");
        q.line = prep("INSERT INTO std VALUES (?1, '  1', 1, 'Invoice', 'GOODS', 1, ?2, ?2, 'GBP', 0)");
        q.taxes = prep("INSERT INTO stx VALUES (?1, ?2, ' 1', 'Standard', ?3, ?4, 20, '       2')");
    }
    ~Plain() {
        // Every statement has to be finalized before the close: sqlite3_close refuses with
        // SQLITE_BUSY while one is left, and the file would stay open. The directory goes last,
        // after the connection.
        for (sqlite3_stmt* s : {q.begin, q.commit, q.counter, q.post_used, q.ntran_used, q.code_used, q.account, q.period,
                                q.ap_add, q.ap_new, q.leg, q.customer, q.code, q.balance, q.to_add, q.to_new, q.write_back,
                                q.bh, q.bt, q.posted, q.header, q.line, q.taxes})
            sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }

    // Takes the next number of a slot and formats it eight wide. With a statement in used it also
    // looks the code up, as a read only: the code is returned whatever the lookup finds. Invoice
    // and batch numbers pass nullptr and skip it.
    std::string next_code(int slot, sqlite3_stmt* used) {
        sqlite3_bind_int(q.counter, 1, slot);
        sqlite3_step(q.counter);
        // The first step has already made the whole update and stands on the returned row. The
        // number must be read before the reset, which ends the statement.
        const long long n = sqlite3_column_int64(q.counter, 0);
        sqlite3_reset(q.counter);
        std::string code = Decimal(n).str(8, 0);
        if (used) {
            text(used, 1, code);
            step(used);
        }
        return code;
    }
    std::pair<std::string, std::string> period(long long d) {
        sqlite3_bind_int64(q.period, 1, d);
        sqlite3_step(q.period);
        // Both texts are copied before the reset. A row must be found, which holds because the
        // table covers 2024 to 2026 and the invoices are all dated 2025.
        std::pair<std::string, std::string> p{col(q.period, 0), col(q.period, 1)};
        sqlite3_reset(q.period);
        return p;
    }
    // Does the read and drops the row: the callers already have the account and rate as fixed
    // values.
    void read_code(const char* type, const std::string& code) {
        text(q.code, 1, type);
        text(q.code, 2, code);
        sqlite3_step(q.code);
        sqlite3_reset(q.code);
    }
    // Posts one leg: reads the account, finds the period, adds to the period totals, takes a leg
    // number and inserts the row. Amounts are in pennies, and post gives each leg either a debit
    // or a credit, with 0 for the other.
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
        // No row changed means this is the first leg for that account and period, so its totals
        // row is inserted with a count of 1. The test must directly follow the update, because
        // sqlite3_changes reports the latest write and next_code below writes too.
        if (sqlite3_changes(db) == 0) step(q.ap_new);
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

    [[gnu::noinline]] void post(int64_t b) {
        const int64_t from = b * kBatch, to = std::min<int64_t>((b + 1) * kBatch, kInvoices);
        // Taken before BEGIN, so this counter update is a transaction of its own and is not undone
        // if the batch is.
        const std::string bcode = next_code(204, nullptr);
        step(q.begin);
        // The batch saved: its header and lines.
        long long total = 0;
        // The batch value is gross, in pennies: invoice 0 adds 1200, for 10.00 net and 2.00 tax.
        for (int64_t i = from; i < to; ++i) total += (net(i) + tax(i)).scaled_int64(2);
        text(q.bh, 1, bcode);
        sqlite3_bind_int64(q.bh, 2, total);
        sqlite3_bind_int64(q.bh, 3, to - from);
        step(q.bh);
        for (int64_t i = from; i < to; ++i) {
            text(q.bt, 1, bcode);
            text(q.bt, 2, accno(i));
            sqlite3_bind_int64(q.bt, 3, std::stoll(tdate(i).dtos()));
            sqlite3_bind_int64(q.bt, 4, net(i).scaled_int64(2));
            sqlite3_bind_int64(q.bt, 5, tax(i).scaled_int64(2));
            step(q.bt);
        }
        // The lines checked: customer, analysis code and tax code of each.
        for (int64_t i = from; i < to; ++i) {
            // This pass only reads and keeps nothing; the posting loop below reads the customer
            // again.
            text(q.customer, 1, accno(i));
            sqlite3_step(q.customer);
            sqlite3_reset(q.customer);
            read_code("S", "GOODS");
            read_code("T", " 1");
        }
        // Marked posted before the invoices are written. Both belong to the same transaction, so
        // the mark is never committed without them.
        text(q.posted, 1, bcode);
        step(q.posted);
        for (int64_t i = from; i < to; ++i) {
            const long long d = std::stoll(tdate(i).dtos());
            // For invoice 1 this gives n = 1007, t = 201 and value = 1208. The gross is added up
            // from the rounded parts, which is what makes the three legs below balance.
            const long long n = net(i).scaled_int64(2), t = tax(i).scaled_int64(2), value = n + t;
            text(q.customer, 1, accno(i));
            sqlite3_step(q.customer);
            // Code and terms are copied out before the reset; the index 3 counts from 0 in the
            // column list of the customer query.
            const std::string ac = col(q.customer, 0);
            const int terms = sqlite3_column_int(q.customer, 3);
            sqlite3_reset(q.customer);
            const std::string tcode = next_code(1, q.code_used);
            const std::string ref = next_code(4, nullptr);
            text(q.header, 1, tcode);
            text(q.header, 2, ac);
            sqlite3_bind_int64(q.header, 3, d);
            text(q.header, 4, ref);
            text(q.header, 5, bcode);
            sqlite3_bind_int64(q.header, 6, value);
            sqlite3_bind_int64(q.header, 7, t);
            // The due date is the invoice date plus the customer's terms: 1 January 2025 and 30
            // days give 20250131. Invoices dated late in December fall due in 2026.
            sqlite3_bind_int64(q.header, 8, std::stoll(tdate(i).add_days(terms).dtos()));
            step(q.header);
            text(q.line, 1, tcode);
            sqlite3_bind_int64(q.line, 2, n);
            step(q.line);
            text(q.taxes, 1, tcode);
            sqlite3_bind_int64(q.taxes, 2, d);
            sqlite3_bind_int64(q.taxes, 3, n);
            sqlite3_bind_int64(q.taxes, 4, t);
            step(q.taxes);
            // The posting.
            read_code("S", "GOODS");
            // One group code for all three legs of the invoice; it is also what the write-back
            // puts on the header.
            const std::string group = next_code(107, q.post_used);
            // text::trim reaches the namespace although a function text is called here too,
            // because lookup of a name before :: ignores functions.
            const std::string main = accno(i) + "  Inv " + ref + "  Invoice  (batch " + text::trim(bcode) + ")";
            // The debtors leg takes the gross as a debit, and the tax and sales legs credit its
            // two parts: 1208 against 201 + 1007 for invoice 1. A change to one amount has to keep
            // this sum.
            leg(group, "       1", d, value, 0, main, tcode);
            leg(group, "       2", d, 0, t, main + " VAT", tcode);
            leg(group, "       3", d, 0, n, main, tcode);
            // The balance grows by the gross and balvat by the tax in it, while the turnover below
            // counts the net alone.
            sqlite3_bind_int64(q.balance, 1, value);
            sqlite3_bind_int64(q.balance, 2, t);
            text(q.balance, 3, ac);
            step(q.balance);
            const std::string year = period(d).first;
            for (sqlite3_stmt* s : {q.to_add, q.to_new}) {
                sqlite3_bind_int64(s, 1, n);
                text(s, 2, ac);
                text(s, 3, year);
            }
            step(q.to_add);
            // The customer's first invoice of the year finds no turnover row and inserts one. As
            // in leg, nothing may write between the update and this test.
            if (sqlite3_changes(db) == 0) step(q.to_new);
            text(q.write_back, 1, group);
            sqlite3_bind_int64(q.write_back, 2, n);
            text(q.write_back, 3, tcode);
            step(q.write_back);
        }
        // The single commit of the batch, covering its header, its lines and everything posted
        // from them.
        step(q.commit);
    }
};

// Rounds up so that a short last batch is counted: 2,500 invoices give (2500 + 999) / 1000 = 3,
// and 100,000 give exactly 100.
int64_t batches() { return (kInvoices + kBatch - 1) / kBatch; }

// Each run posts every batch once: the books and the batches in memory are made for the
// run, the timing covers the posting alone.
void BM_BatchInvoices_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        std::vector<sales::Batch> all;
        // All batches are built before the clock starts, so filling in the lines is not timed on
        // this side.
        for (int64_t b = 0; b < batches(); ++b) all.push_back(e->batch(b));
        state.ResumeTiming();
        for (sales::Batch& b : all) e->post(b);
        state.PauseTiming();
        // Read back while the engine still exists and the clock is stopped. Each query must keep
        // the column order of its counterpart in the plain benchmark; _del = 0 leaves out deleted
        // rows, and rtrim takes the padding off the transaction code.
        written = e->rows_of("SELECT th_ntran, th_post, th_ncode, th_tdate, th_year, th_period, th_debit, th_credit, "
                             "rtrim(th_tcode) FROM nl_th WHERE _del = 0")
                      .add("period totals", e->rows_of("SELECT ap_ncode, ap_year, ap_period, ap_trans, ap_debit, "
                                                       "ap_credit FROM nl_ap WHERE _del = 0"))
                      .add("balances", e->rows_of("SELECT ac_acode, ac_balance FROM sl_ac WHERE _del = 0"))
                      .add("turnover", e->rows_of("SELECT to_acode, to_year, to_value FROM sl_to WHERE _del = 0"))
                      .add("documents", e->rows_of("SELECT th_tcode, th_value, th_tax, th_ostdg FROM sl_th WHERE _del = 0"))
                      .add("batch lines", e->rows_of("SELECT count(*), total(bt_value) FROM ac_bt WHERE _del = 0"));
        // Destroyed with the clock stopped, so closing and clearing up is not counted.
        e.reset();
        // The library stops the timer itself when the loop ends and expects it to be running then,
        // so it has to be resumed even though no work follows.
        state.ResumeTiming();
    }
    // Counted in invoices, so the rate reported is invoices per second whatever the batch size.
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::ours(state, "the batches posted", written);
}

void BM_BatchInvoices_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        // Nothing is built in advance here: post works out each line's date, net and tax from its
        // number as it goes.
        for (int64_t b = 0; b < batches(); ++b) p->post(b);
        state.PauseTiming();
        // Collected before p is reset, because the destructor closes the database and deletes its
        // directory.
        written = bench::rows_of(p->db, "SELECT ntran, post, ncode, tdate, year, period, debit, credit, rtrim(tcode) "
                                        "FROM nth")
                      .add("period totals", bench::rows_of(p->db, "SELECT ncode, year, period, trans, debit, credit FROM ap"))
                      .add("balances", bench::rows_of(p->db, "SELECT acode, balance FROM sac"))
                      .add("turnover", bench::rows_of(p->db, "SELECT acode, year, value FROM sto"))
                      .add("documents", bench::rows_of(p->db, "SELECT tcode, value, tax, ostdg FROM sth"))
                      .add("batch lines", bench::rows_of(p->db, "SELECT count(*), total(value) FROM bt"));
        p.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    bench::plain(state, "the batches posted", written);
}

// One iteration is already the full set of invoices on fresh books. Without the fixed count the
// library would choose its own number of repeats, each with a new set of books.
ACC_BENCHMARK(BM_BatchInvoices_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_BatchInvoices_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

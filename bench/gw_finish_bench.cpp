// Finishing counter sales beside plain SQLite doing the same writes: build/bench/gw_finish_bench.
// - 10^4 counter sales of ten stock lines posted as invoices, each in a transaction of
//   its own (counter::save_sale, "P"). Both sides per sale: a new transaction code and
//   invoice number; the header, one tax row, ten lines, ten saved lines (looked up by
//   customer and description), ten cost lines; a stock document header and per line the
//   item's code record and item read, the item written, its FIFO and LIFO layers lowered,
//   a movement bearing the item's SKU, the item's yearly and
//   monthly sales and both lines linked to the movement; 32 legs (debtors, tax, ten
//   sales, ten stock and ten cost-of-sales legs), each reading its account and period
//   and adding to the period totals; the customer's balance, the turnover and the
//   header's posting fields. Goal: within 1.5x and under 5 ms a sale.
// - 10^4 book-outs of ten lines (counter::book_out), five to a job, each in a transaction
//   of its own: the job's highest item read, ten part lines written. Goal: within 1.5x
//   and under 2 ms each.
// The plain side keeps each of the engine's orders on the tables the sale writes as a
// plain column index (the legs' eight, the movements' seven, the stock document headers'
// four), so both sides keep the same indexes up to date. Both sides' tables are compared
// before a ratio is read.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "sales_posting_books.h"
#include "counter/gw_proc.h"
#include "counter/gw_save.h"
#include "data/tables_gw.h"
#include "data/tables_sl.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "stock/sc_proc.h"

namespace acc {
namespace {

// Times one counter sale, or one book-out, per benchmark iteration, on the engine and on a
// hand-written SQLite equivalent. Each benchmark function builds its own Engine or Plain, which
// opens and seeds its books before the timed loop. It then calls post_one or book_out_one for each
// iteration and at the end sums its tables into Figures under a label shared by both sides. The
// two sides match only because they draw codes and prices from the same helpers and because the
// *_posted and *_booked queries list the same figures in the same order. A change to what one side
// writes needs the same change on the other.
constexpr int kLines = 10;
// The same number drives the sales and the book-outs. At the default of 10000 the book-outs fill
// 2000 jobs of five each.
int sales_asked() { return bench::size_asked("ACC_BENCH_SALES", 10000); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string item_code(int l) { return code8(1 + l); }
// Line l: one of item l at 10.00 + l, costing 2.00.
long long price_cents(int l) { return 1000 + 100 * l; }

// ------------------------------------------------------------------ the engine

struct Engine : bench::SalesPostingBooks {
    counter::CounterSettings settings;
    // Read once by the constructor and dereferenced by post_one, so CUST has to be in the books
    // before the first sale.
    std::optional<counter::Account> account_;
    // The single sale object that next_sale clears and refills. The reference it hands out shows
    // the new sale after the next call, so finish with one sale before asking for another.
    counter::Sale sale_template;

    // The base is built first, because ctx() and add_items in the body work on the books it opens.
    // Settings and account are read here, ahead of the benchmark loop, so their cost stays out of
    // the time per sale.
    Engine()
        : SalesPostingBooks(bench::per_process("acc-gw-finish-ours"),
                            {"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning", "sl_ac", "sl_th", "sl_td",
                             "sl_tc", "sl_tx", "sl_to", "sl_ta", "sl_sd", "sl_da", "sc_sf", "sc_st", "sc_mo", "sc_mh",
                             "sc_md", "sc_sd", "sc_to", "sc_mc", "gw_jh", "gw_jc", "ac_dt", "em_ed"},
                            {data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group,
                             data::counter::sl_transaction, data::counter::sc_movement, data::counter::sc_document,
                             data::counter::sc_item, data::counter::sl_invoice},
                            {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tx", "sl_tc",
                             "sl_sd", "sc_st", "sc_sf", "sl_da", "sl_to", "sc_to", "sc_sd", "sc_mh", "sc_mo", "sc_mc",
                             "em_ed", "gw_jc", "gw_jh"}) {
        // Ten items, each with one layer enough for every sale.
        add_items(kLines, Decimal(1000000));
        settings = counter::read_counter_settings(ctx());
        account_ = counter::read_account(ctx(), "CUST");
        sale_template = counter::empty_sale();
    }
    // The sale as the counter holds it once its ten parts are sold, started afresh as the
    // window starts each sale.
    counter::Sale& next_sale() {
        counter::Sale& s = sale_template;
        // Clearing has to come first: the loop below adds to the totals with += and appends cost
        // lines at costs_top, so anything left from the previous sale would be counted again.
        counter::clear(s);
        s.doc.tran_status = "N";
        s.doc.tdate = Date::from_ymd(2025, 3, 14);
        for (int l = 0; l < kLines; ++l) {
            // Document lines count from 1. The line's ident is the same number, and the cost line
            // below copies it, which is what ties a cost to its sale line.
            sales::DocLine& x = s.doc.line(l + 1);
            x.qty = Decimal(1);
            x.each = x.amount = Decimal::from_scaled(price_cents(l), 2);
            x.desc = "Part " + std::to_string(l);
            x.sanal = "GOODS";
            x.taxcode = "1 ";
            x.scode = item_code(l);
            x.ident = l + 1;
            const Decimal t = (x.amount * Decimal(20) / Decimal(100)).round(2);
            // The c-prefixed amounts and their plain counterparts get the same figures. After ten
            // lines goods stand at 145.00 and tax at 29.00.
            s.doc.tax_anal[1].cgoods += x.amount, s.doc.tax_anal[1].goods += x.amount;
            s.doc.tax_anal[1].ctax[0] += t, s.doc.tax_anal[1].tax[0] += t;
            s.doc.value += x.amount, s.doc.tax += t;
            sales::CostLine& c = s.doc.costs_array[static_cast<size_t>(s.doc.costs_top++)];
            c.qty = Decimal(1), c.each = Decimal(2), c.value = Decimal(2), c.ident = x.ident, c.scode = x.scode;
            c.each_stored = Decimal(2), c.sanal = "GOODS", c.desc = x.desc, c.cmeth = "I";
        }
        // The lines used idents 1 to 10, so this leaves the document at 11, one past the last.
        s.doc.ident = kLines + 1;
        return s;
    }

    [[gnu::noinline]] void post_one() {  // its own frame, for instruction counts
        counter::Sale& s = next_sale();
        // Set after next_sale, which clears the sale, and before save_sale, which is given the
        // finished document.
        s.doc.tcode = sales::new_transaction_code(ctx());
        auto r = counter::save_sale(ctx(), s, *account_, settings, "P");
        // A refused sale ends the run instead of being timed as if it had been posted.
        if (!r) throw std::runtime_error(r.reason());
    }
    void book_out_one(int k) {
        counter::Sale& s = next_sale();
        // Integer division puts five book-outs in a row on one job: k 0 to 4 go to J0, k 5 to 9 to
        // J1. Plain::book_out_one uses the same rule, and the job code is set after next_sale
        // because that call clears the sale.
        s.jcode = "J" + std::to_string(k / 5);
        auto r = counter::book_out(ctx(), s);
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainLedger {
    // Prepared once in the constructor and reused for every sale, so parsing SQL is not part of
    // the time. A statement added here also has to go into the destructor's list.
    sqlite3_stmt *begin, *commit, *th_new, *th_set, *tx_new, *td_new, *td_link, *sd_get, *sd_new, *sd_set,
        *tc_new, *tc_link, *st_get, *st_set, *fifo, *fifo_set, *mo_new, *mh_new, *sto_add, *sto_new, *ssd_add,
        *ssd_new, *code, *customer, *balance, *to_add, *to_new, *jc_top, *jc_new, *lifo, *lifo_set, *sf_live;

    // The order matters: tables, then indexes, then the ledger and seed rows, then the prepared
    // statements, since SQLite can only prepare a statement against tables that exist.
    Plain() {
        open_folder("acc-gw-finish-plain");
        // cnt holds the running numbers that next() is asked for by slot: 1 for transaction codes,
        // 4 for invoice numbers, 107 for ledger groups, 151 for movements and 160 for stock
        // documents. Money columns are whole hundredths, quantities whole units and dates integers
        // such as 20250314.
        exec("CREATE TABLE cnt (slot INTEGER PRIMARY KEY, num INTEGER);"
             "INSERT INTO cnt VALUES (1, 1), (4, 1), (101, 1), (107, 1), (151, 1000), (160, 1);"
             "CREATE TABLE nth (ntran TEXT, post TEXT, ncode TEXT, tdate INTEGER, year TEXT, period TEXT, descr TEXT,"
             " debit INTEGER, credit INTEGER, curr TEXT, dept TEXT, source TEXT, tcode TEXT, taxed TEXT,"
             " taxrep INTEGER, pdate INTEGER, ptime TEXT, cwho TEXT);"
             "CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, ncode3 TEXT, ncode4 TEXT, rate1 INTEGER, descr TEXT);"
             "INSERT INTO cd VALUES ('S', 'GOODS', '3', '4', '5', 1, 'Goods');"
             "CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, status INTEGER, balance INTEGER, balvat INTEGER);"
             "CREATE INDEX sac1 ON sac(accno); CREATE INDEX sac2 ON sac(acode);"
             " CREATE INDEX sac3 ON sac(upper(substr(name, 1, 10)));"
             "INSERT INTO sac VALUES ('1', 'CUST', 'Customer', 1, 0, 0);"
             "CREATE TABLE sto (acode TEXT, year TEXT, value INTEGER);"
             "CREATE TABLE th (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, descr TEXT,"
             " value INTEGER, tax INTEGER, ostdg INTEGER, cost INTEGER, source INTEGER, href TEXT, nlpost TEXT);"
             "CREATE TABLE tx (tcode TEXT, tdate INTEGER, taxcode TEXT, goods INTEGER, tax1 INTEGER);"
             "CREATE TABLE td (tcode TEXT, line TEXT, qty INTEGER, descr TEXT, sanal TEXT, taxcode INTEGER,"
             " each INTEGER, value INTEGER, ident INTEGER, scode TEXT, mref TEXT);"
             "CREATE TABLE sd (acode TEXT, descr TEXT, tcode TEXT, tdate INTEGER, type INTEGER, qty INTEGER,"
             " sanal TEXT, each INTEGER, value INTEGER, scode TEXT);"
             "CREATE TABLE tc (tcode TEXT, ident INTEGER, scode TEXT, qty INTEGER, each INTEGER, value INTEGER,"
             " sanal TEXT, mref TEXT);"
             "CREATE TABLE sf (scode TEXT, sku TEXT, status TEXT); CREATE INDEX sf1 ON sf(scode);"
             "CREATE TABLE st (scode TEXT, qty INTEGER, totcst INTEGER, sdate INTEGER);"
             "CREATE TABLE mo (mref TEXT, scode TEXT, sku TEXT, href TEXT, acode TEXT, tcode TEXT, date INTEGER,"
             " type INTEGER, qty INTEGER, fifo INTEGER, lifo INTEGER, cost INTEGER);"
             "CREATE TABLE mh (href TEXT, dref TEXT, date INTEGER, type INTEGER, acode TEXT, source TEXT, tcode TEXT);"
             "CREATE TABLE ssto (scode TEXT, year TEXT, sqty INTEGER, sval INTEGER, cval INTEGER);"
             "CREATE TABLE ssd (scode TEXT, year TEXT, m3 INTEGER);"
             "CREATE TABLE jc (jcode TEXT, jitem TEXT, scode TEXT, qty_req INTEGER, qty_bko INTEGER, descr TEXT,"
             " status INTEGER, each INTEGER, value INTEGER, cost INTEGER, cdate INTEGER, ctime TEXT, cwho TEXT,"
             " taxcode INTEGER); CREATE INDEX jc1 ON jc(jcode, jitem);");
        exec(bench::PlainLedger::sales_indexes);
        // The engine's orders beyond those the sales benches share: the legs by tax return and
        // by department, the movements by customer, by date and the open FIFO and LIFO layers,
        // the stock document headers by date, by customer and by transaction.
        exec("CREATE INDEX nth7 ON nth(taxed, taxrep, tdate, post); CREATE INDEX nth8 ON nth(dept, ncode, year, period, tdate);"
             "CREATE INDEX mo3 ON mo(acode, date); CREATE INDEX mo5 ON mo(date, mref);"
             "CREATE INDEX mo6 ON mo(scode, date) WHERE fifo > 0; CREATE INDEX mo7 ON mo(scode, date) WHERE lifo > 0;"
             "CREATE INDEX mh2 ON mh(date); CREATE INDEX mh3 ON mh(acode, date, upper(dref), source);"
             "CREATE INDEX mh4 ON mh(tcode);");
        // The parameters run in column order: group, post, account, year, period, description,
        // debit, credit and transaction code. The other columns are the same for every leg.
        make_ledger("INSERT INTO nth VALUES (?1, ?2, ?3, 20250314, ?4, ?5, ?6, ?7, ?8, 'GBP', '', 'S/L', ?9, '', 0,"
                    " 20250314, '12:00', 'BENCH')");
        // The seed rows share one transaction, which must be closed before the first sale because
        // SQLite does not nest BEGIN.
        exec("BEGIN");
        // Ten items, each received once: the receipt opens its FIFO and LIFO layers.
        for (int l = 0; l < kLines; ++l) {
            const std::string item = "'" + item_code(l) + "'", sku = "'ITEM" + std::to_string(l) + "'";
            exec(("INSERT INTO sf VALUES (" + item + ", " + sku + ", '')").c_str());
            // The stock value is quantity times cost in hundredths: 1000000 units at 200 make
            // 200000000.
            exec(("INSERT INTO st VALUES (" + item + ", 1000000, 200000000, 0)").c_str());
            // The receipt is type 3, which keeps it out of the movements figure that counts type
            // 1. Its quantity covers the default 10000 sales a hundred times over, so no layer
            // runs out.
            exec(("INSERT INTO mo VALUES ('R" + std::to_string(l) + "', " + item + ", " + sku +
                  ", '', '', '', 20250301, 3, 1000000, 1000000, 1000000, 200)")
                     .c_str());
        }
        exec("COMMIT");
        // IMMEDIATE takes the write lock at the start, so the reads at the head of a sale need no
        // lock upgrade when the first write comes.
        begin = prep("BEGIN IMMEDIATE");
        commit = prep("COMMIT");
        // ?3 fills both the value and the outstanding amount, as nothing has been paid yet. The
        // last two columns, href and nlpost, stay empty until th_set fills them at the end of the
        // sale.
        th_new = prep("INSERT INTO th VALUES (?1, '1', 'C', 1, 20250314, ?2, 'Part 0', ?3, ?4, ?3, ?5, 2, '', '')");
        th_set = prep("UPDATE th SET nlpost = ?1, href = ?2, cost = ?3 WHERE tcode = ?4");
        tx_new = prep("INSERT INTO tx VALUES (?, 20250314, ' 1', ?, ?)");
        // With a quantity of 1 the unit price and the line value are the same, hence ?4 twice. The
        // movement reference starts empty and td_link sets it later.
        td_new = prep("INSERT INTO td VALUES (?1, ?2, 1, ?3, 'GOODS', 1, ?4, ?4, ?5, ?6, '')");
        // Finds the line by transaction code and ident, so idents must be unique within a sale.
        td_link = prep("UPDATE td SET mref = ?1 WHERE tcode = ?2 AND ident = ?3");
        // Saved lines are kept per customer and description. The first sale inserts ten rows, and
        // later sales find and overwrite them, so the table stays at ten.
        sd_get = prep("SELECT rowid FROM sd WHERE acode = '1' AND descr = ?");
        // Numbered so that ?1 to ?3 mean the same as in sd_set. post_one can then bind those three
        // without knowing which statement it holds; only ?4 (the row) and ?5 (the description)
        // differ.
        sd_new = prep("INSERT INTO sd VALUES ('1', ?5, ?1, 20250314, 1, 1, 'GOODS', ?2, ?2, ?3)");
        sd_set = prep("UPDATE sd SET tcode = ?1, tdate = 20250314, type = 1, qty = 1, sanal = 'GOODS', each = ?2,"
                      " value = ?2, scode = ?3 WHERE rowid = ?4");
        tc_new = prep("INSERT INTO tc VALUES (?, ?, ?, 1, 200, 200, 'GOODS', '')");
        tc_link = prep("UPDATE tc SET mref = ?1 WHERE tcode = ?2 AND ident = ?3");
        // The item's code record (its SKU for the movement, its status) and its data record.
        st_get = prep("SELECT st.rowid, qty, totcst, sf.rowid, sku, status FROM sf JOIN st ON st.scode = sf.scode"
                      " WHERE sf.scode = ?");
        sf_live = prep("UPDATE sf SET status = '' WHERE rowid = ?");
        st_set = prep("UPDATE st SET qty = ?1, totcst = ?2, sdate = 20250314 WHERE rowid = ?3");
        // The fifo > 0 term lets SQLite use the partial index mo6, which holds open layers only.
        // Sale movements are inserted with both layers at 0, so however many there are, they never
        // become candidates.
        fifo = prep("SELECT rowid, fifo FROM mo WHERE scode = ? AND fifo > 0 ORDER BY scode, date, rowid LIMIT 1");
        fifo_set = prep("UPDATE mo SET fifo = ? WHERE rowid = ?");
        // Every sort column is descending, so the partial index mo7 can be walked backwards to the
        // newest layer without a sort.
        lifo = prep("SELECT rowid, lifo FROM mo WHERE scode = ? AND lifo > 0 ORDER BY scode DESC, date DESC, rowid DESC"
                    " LIMIT 1");
        lifo_set = prep("UPDATE mo SET lifo = ? WHERE rowid = ?");
        mo_new = prep("INSERT INTO mo VALUES (?1, ?2, ?5, ?3, '1', ?4, 20250314, 1, -1, 0, 0, 200)");
        mh_new = prep("INSERT INTO mh VALUES (?1, '', 20250314, 1, '1', 'SL', ?2)");
        // An update tried first, with sto_new as the insert for an item's first sale of the year.
        // Both give ?1 and ?2 the same meaning so they can be bound together.
        sto_add = prep("UPDATE ssto SET sqty = sqty + 1, sval = sval + ?1, cval = cval + 200 WHERE scode = ?2 AND year = '2025'");
        sto_new = prep("INSERT INTO ssto VALUES (?2, '2025', 1, ?1, 200)");
        ssd_add = prep("UPDATE ssd SET m3 = m3 + 1 WHERE scode = ?1 AND year = '2025'");
        ssd_new = prep("INSERT INTO ssd VALUES (?1, '2025', 1)");
        code = prep("SELECT ncode1, ncode3, ncode4, rate1 FROM cd WHERE type = 'S' AND code = 'GOODS'");
        customer = prep("SELECT acode, name, status FROM sac WHERE acode = '1'");
        balance = prep("UPDATE sac SET balance = balance + ?1, balvat = balvat + ?2 WHERE acode = '1'");
        to_add = prep("UPDATE sto SET value = value + ?1 WHERE acode = '1' AND year = '2025'");
        to_new = prep("INSERT INTO sto VALUES ('1', '2025', ?1)");
        // Returns every item of the job, and book_out_one takes the highest itself. By the fifth
        // book-out of a job that means reading 40 rows.
        jc_top = prep("SELECT jitem FROM jc WHERE jcode = ? ORDER BY jcode, jitem");
        // Status 7 is what plain_booked filters on, so the two have to change together.
        jc_new = prep("INSERT INTO jc VALUES (?1, ?2, ?3, 1, 1, ?4, 7, ?5, ?5, 200, 20250314, '12:00', 'BENCH', 1)");
    }
    // Statements go first, because sqlite3_close refuses a connection that still has unfinalized
    // ones. The folder is removed last, once the database file is closed.
    ~Plain() {
        finalize_ledger();
        for (sqlite3_stmt* q : {begin, commit, th_new, th_set, tx_new, td_new, td_link, sd_get, sd_new, sd_set,
                                tc_new, tc_link, st_get, st_set, fifo, fifo_set, mo_new, mh_new, sto_add, sto_new,
                                ssd_add, ssd_new, code, customer, balance, to_add,
                                to_new, jc_top, jc_new, lifo, lifo_set, sf_live})
            sqlite3_finalize(q);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }
    // One sale posted, in a transaction of its own.
    [[gnu::noinline]] void post_one() {  // its own frame, for instruction counts
        step(begin);
        step(customer);
        // Numbers are taken after BEGIN, so the counter updates belong to the same transaction as
        // the rows that use them.
        const std::string tcode = next(1), ref = next(4);
        long long net = 0, tax = 0;
        for (int l = 0; l < kLines; ++l) {
            // The ten prices, 1000 to 1900, add up to a net of 14500. Tax comes to 2900 and the
            // gross to 17400, all in hundredths.
            net += price_cents(l);
            tax += (Decimal::from_scaled(price_cents(l), 2) * Decimal(20) / Decimal(100)).round(2).scaled_int64(2);
        }
        text(th_new, 1, tcode);
        text(th_new, 2, ref);
        sqlite3_bind_int64(th_new, 3, net + tax);
        sqlite3_bind_int64(th_new, 4, tax);
        sqlite3_bind_int64(th_new, 5, kLines * 200);
        step(th_new);
        text(tx_new, 1, tcode);
        sqlite3_bind_int64(tx_new, 2, net);
        sqlite3_bind_int64(tx_new, 3, tax);
        step(tx_new);
        for (int l = 0; l < kLines; ++l) {
            const std::string desc = "Part " + std::to_string(l);
            text(td_new, 1, tcode);
            // Padding to three places makes the text sort in number order: " 10" comes after "
            // 9", where a bare "10" would come before "9".
            text(td_new, 2, text::pad_left(std::to_string(l + 1), 3));
            text(td_new, 3, desc);
            sqlite3_bind_int64(td_new, 4, price_cents(l));
            sqlite3_bind_int(td_new, 5, l + 1);
            text(td_new, 6, item_code(l));
            step(td_new);
            text(sd_get, 1, desc);
            // 0 can stand for not found because SQLite hands out rowids from 1 upwards in this
            // table.
            long long rec = 0;
            if (sqlite3_step(sd_get) == SQLITE_ROW) rec = sqlite3_column_int64(sd_get, 0);
            // The reset is needed before the next round, as SQLite rejects a bind on a statement
            // that has been stepped and not reset.
            sqlite3_reset(sd_get);
            sqlite3_stmt* q = rec ? sd_set : sd_new;
            text(q, 1, tcode);
            sqlite3_bind_int64(q, 2, price_cents(l));
            text(q, 3, item_code(l));
            if (rec) sqlite3_bind_int64(q, 4, rec);
            else text(q, 5, desc);
            step(q);
        }
        for (int l = 0; l < kLines; ++l) {
            text(tc_new, 1, tcode);
            sqlite3_bind_int(tc_new, 2, l + 1);
            text(tc_new, 3, item_code(l));
            step(tc_new);
        }
        // The stock: a document header, and per line the item, its oldest FIFO and newest LIFO
        // layer, a movement.
        const std::string href = next(160);
        text(mh_new, 1, href);
        text(mh_new, 2, tcode);
        step(mh_new);
        for (int l = 0; l < kLines; ++l) {
            text(st_get, 1, item_code(l));
            // Stepped directly, because the row has to stay current while its columns are read.
            // The SKU is copied into a string before the reset, which ends the life of the column
            // text.
            sqlite3_step(st_get);
            const long long st = sqlite3_column_int64(st_get, 0), qty = sqlite3_column_int64(st_get, 1),
                            totcst = sqlite3_column_int64(st_get, 2), sf = sqlite3_column_int64(st_get, 3);
            const std::string sku = col(st_get, 4);
            const bool archived = col(st_get, 5) == "A";
            sqlite3_reset(st_get);
            // The seeded items have an empty status, so this branch is not taken here. The check
            // still reads the code record for each line.
            if (archived) {
                sqlite3_bind_int64(sf_live, 1, sf);
                step(sf_live);
            }
            const std::string mref = next(151);
            text(mo_new, 1, mref);
            text(mo_new, 2, item_code(l));
            text(mo_new, 3, href);
            text(mo_new, 4, tcode);
            text(mo_new, 5, sku);
            step(mo_new);
            lower_layer(fifo, fifo_set, item_code(l), 1);
            lower_layer(lifo, lifo_set, item_code(l), 1);
            // Uses the figures read at the top of the loop: the first sale takes an item from
            // 1000000 to 999999 and its value from 200000000 to 199999800.
            sqlite3_bind_int64(st_set, 1, qty - 1);
            sqlite3_bind_int64(st_set, 2, totcst - 200);
            sqlite3_bind_int64(st_set, 3, st);
            step(st_set);
            // Both statements are bound up front, since only the update's row count tells whether
            // the insert is needed.
            for (sqlite3_stmt* q : {sto_add, sto_new}) {
                sqlite3_bind_int64(q, 1, price_cents(l));
                text(q, 2, item_code(l));
            }
            step(sto_add);
            // sqlite3_changes reports the most recent write only, so no other write may come
            // between the update and this test.
            if (sqlite3_changes(db) == 0) step(sto_new);
            for (sqlite3_stmt* q : {ssd_add, ssd_new}) text(q, 1, item_code(l));
            step(ssd_add);
            if (sqlite3_changes(db) == 0) step(ssd_new);
            // ?1 to ?3 mean the same in both statements, so one loop writes the movement reference
            // to the sale line and to the cost line.
            for (sqlite3_stmt* q : {td_link, tc_link}) {
                text(q, 1, mref);
                text(q, 2, tcode);
                sqlite3_bind_int(q, 3, l + 1);
                step(q);
            }
        }
        // The ledger: 32 legs, the balance, the turnover and the posting fields.
        const std::string group = next(107);
        // post_leg takes debit before credit. Over the 32 legs the debits are 17400 gross plus
        // 2000 into account 5, and the credits 2900 tax, 14500 sales and 2000 from account 4, so
        // both sides come to 19400.
        post_leg(group, "1", net + tax, 0, "CUST Inv", tcode);
        post_leg(group, "2", 0, tax, "CUST Inv VAT", tcode);
        for (int l = 0; l < kLines; ++l) {
            // Run for the cost of the lookup, once per line. The accounts it would return, 3, 4
            // and 5, are written as constants in the calls, so a change to the cd seed row has to
            // be made there too.
            step(code);
            post_leg(group, "3", 0, price_cents(l), "CUST Inv line", tcode);
        }
        for (int l = 0; l < kLines; ++l) {
            step(code);
            post_leg(group, "4", 0, 200, "CUST Inv cost", tcode);
            post_leg(group, "5", 200, 0, "CUST Inv cost", tcode);
        }
        sqlite3_bind_int64(balance, 1, net + tax);
        sqlite3_bind_int64(balance, 2, tax);
        step(balance);
        // Turnover grows by the net, while the balance above grows by the gross. Only the first
        // sale finds no row and falls through to the insert.
        sqlite3_bind_int64(to_add, 1, net);
        step(to_add);
        if (sqlite3_changes(db) == 0) {
            sqlite3_bind_int64(to_new, 1, net);
            step(to_new);
        }
        text(th_set, 1, group);
        text(th_set, 2, href);
        sqlite3_bind_int64(th_set, 3, kLines * 200);
        text(th_set, 4, tcode);
        step(th_set);
        step(commit);
    }
    // One book-out of the ten lines to job k / 5.
    void book_out_one(int k) {
        // The job code is filled out to eight characters for the lookup and the inserts alike, so
        // later book-outs find the earlier rows.
        const std::string job = text::pad_right("J" + std::to_string(k / 5), 8);
        step(begin);
        text(jc_top, 1, job);
        int item = 0;
        while (sqlite3_step(jc_top) == SQLITE_ROW) item = std::max(item, std::stoi(col(jc_top, 0)));
        sqlite3_reset(jc_top);
        for (int l = 0; l < kLines; ++l) {
            text(jc_new, 1, job);
            text(jc_new, 2, text::pad_left(std::to_string(++item), 3));
            text(jc_new, 3, item_code(l));
            text(jc_new, 4, "Part " + std::to_string(l));
            sqlite3_bind_int64(jc_new, 5, price_cents(l));
            step(jc_new);
        }
        step(commit);
    }
};

// What each side wrote (amounts in hundredths, as the engine keeps them): legs, period totals, headers, lines, cost lines, movements, the
// items' open layers and their movements' SKUs, the balance and the items' quantities.
bench::Figures ours_posted(Engine& e) {
    // Rows marked deleted are left out. The distinct count of references shows up an invoice
    // number used twice, as it would fall below the number of headers. The engine's texts are
    // trimmed so that padding does not make equal codes differ.
    return e.rows_of("SELECT count(*), total(th_debit), total(th_credit) FROM nl_th WHERE _del = 0")
        .add("period totals", e.rows_of("SELECT count(*), total(ap_trans), total(ap_debit), total(ap_credit) FROM nl_ap "
                                        "WHERE _del = 0"))
        .add("headers", e.rows_of("SELECT count(*), total(th_value), total(th_tax), total(th_cost), count(DISTINCT "
                                  "th_ref) FROM sl_th WHERE _del = 0"))
        .add("lines", e.rows_of("SELECT count(*), total(td_value) FROM sl_td WHERE _del = 0"))
        .add("tax rows", e.rows_of("SELECT count(*), total(tx_goods) FROM sl_tx WHERE _del = 0"))
        .add("cost lines", e.rows_of("SELECT count(*), total(tc_value) FROM sl_tc WHERE _del = 0"))
        .add("movements", e.rows_of("SELECT count(*), total(mo_qty) FROM sc_mo WHERE _del = 0 AND mo_type = 1"))
        .add("layers and SKUs", e.rows_of("SELECT trim(mo_scode), trim(mo_sku), mo_type, count(*), total(mo_qtyfifo), "
                                          "total(mo_qtylifo) FROM sc_mo WHERE _del = 0 GROUP BY 1, 2, 3"))
        .add("items", e.rows_of("SELECT total(st_qty_stk) FROM sc_st WHERE _del = 0"))
        .add("balance", e.rows_of("SELECT total(ac_balance) FROM sl_ac WHERE _del = 0"))
        .add("turnover", e.rows_of("SELECT total(to_value) FROM sl_to WHERE _del = 0"));
}
// Keep the figures and labels in the order of ours_posted. Quantities are multiplied by 100
// because this side stores whole units; money is already in hundredths and is taken as it is.
bench::Figures plain_posted(Plain& p) {
    return bench::rows_of(p.db, "SELECT count(*), total(debit), total(credit) FROM nth")
        .add("period totals", bench::rows_of(p.db, "SELECT count(*), total(trans), total(debit), "
                                                   "total(credit) FROM ap"))
        .add("headers", bench::rows_of(p.db, "SELECT count(*), total(value), total(tax), "
                                             "total(cost), count(DISTINCT ref) FROM th"))
        .add("lines", bench::rows_of(p.db, "SELECT count(*), total(value) FROM td"))
        .add("tax rows", bench::rows_of(p.db, "SELECT count(*), total(goods) FROM tx"))
        .add("cost lines", bench::rows_of(p.db, "SELECT count(*), total(value) FROM tc"))
        .add("movements", bench::rows_of(p.db, "SELECT count(*), total(qty) * 100 FROM mo WHERE type = 1"))
        .add("layers and SKUs", bench::rows_of(p.db, "SELECT trim(scode), sku, type, count(*), total(fifo) * 100, "
                                                     "total(lifo) * 100 FROM mo GROUP BY 1, 2, 3"))
        .add("items", bench::rows_of(p.db, "SELECT total(qty) * 100 FROM st"))
        .add("balance", bench::rows_of(p.db, "SELECT total(balance) FROM sac"))
        .add("turnover", bench::rows_of(p.db, "SELECT total(value) FROM sto"));
}
// Joining job and item in the distinct count shows whether an item number was given twice within a
// job. At the default size there should be 100000 rows, as many distinct pairs, and a highest item
// of 50.
bench::Figures ours_booked(Engine& e) {
    return e.rows_of("SELECT count(*), total(jc_qty_bko), total(jc_value), count(DISTINCT jc_jcode || jc_jitem), "
                     "max(jc_jitem) FROM gw_jc WHERE _del = 0 AND jc_status = 7");
}
bench::Figures plain_booked(Plain& p) {
    return bench::rows_of(p.db, "SELECT count(*), total(qty_bko) * 100, total(value), count(DISTINCT jcode || jitem), "
                                "max(jitem) FROM jc WHERE status = 7");
}

void BM_CounterSalesPosted_Ours(benchmark::State& state) {
    Engine e;
    // Only the loop is timed. Opening the books before it and summing the tables after it are left
    // out.
    for (auto _ : state) e.post_one();
    bench::ours(state, "counter sales posted", ours_posted(e));
}
void BM_CounterSalesPosted_Plain(benchmark::State& state) {
    Plain p;
    for (auto _ : state) p.post_one();
    bench::plain(state, "counter sales posted", plain_posted(p));
}
void BM_CounterBookOut_Ours(benchmark::State& state) {
    Engine e;
    // Starts at 0 on both sides, so that book-out k falls on the same job in each.
    int k = 0;
    for (auto _ : state) e.book_out_one(k++);
    bench::ours(state, "book-outs", ours_booked(e));
}
void BM_CounterBookOut_Plain(benchmark::State& state) {
    Plain p;
    int k = 0;
    for (auto _ : state) p.book_out_one(k++);
    bench::plain(state, "book-outs", plain_booked(p));
}

}  // namespace
}  // namespace acc

// The iteration count is fixed because the library would otherwise pick one per benchmark from its
// speed, and the two sides would then hold different numbers of rows and could not be compared.
ACC_BENCHMARK(acc::BM_CounterSalesPosted_Ours)->Unit(benchmark::kMillisecond)->Iterations(acc::sales_asked());
ACC_BENCHMARK(acc::BM_CounterSalesPosted_Plain)->Unit(benchmark::kMillisecond)->Iterations(acc::sales_asked());
ACC_BENCHMARK(acc::BM_CounterBookOut_Ours)->Unit(benchmark::kMillisecond)->Iterations(acc::sales_asked());
ACC_BENCHMARK(acc::BM_CounterBookOut_Plain)->Unit(benchmark::kMillisecond)->Iterations(acc::sales_asked());

ACC_BENCH_MAIN()

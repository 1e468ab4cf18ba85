// Saving and posting a sales document from the document window, side by side with plain
// SQLite doing the same writes in one transaction on the same kind of file: a new invoice
// of N = 899 lines, 400 of them stock lines (400 items with one FIFO layer each), saved
// and posted; then an edit of it (the old version reversed and kept as deleted, the new
// one written, its stock movements re-synced and posted again).
//
//   build/bench/sl_doc_save_bench
//
// Save and post, both sides, in one transaction: the header; 899 lines, 899 saved lines
// (looked up by customer and description), 400 cost lines and one tax row; per stock
// line the item read and written, its oldest layer walked and lowered, a movement, the
// item's yearly and monthly sales, both lines linked to the movement; a stock document
// header; 1,701 legs (debtors, tax, 899 sales legs, 400 stock and 400 cost-of-sales legs),
// each reading its account and period and adding to the period totals; the customer's
// balance, the turnover and the header's posting fields.
//
// Edit, both sides, in one transaction: every leg of the old group marked deleted and
// taken off the period totals, the balance and turnover lowered, the old header marked
// deleted and its lines let go of their movements; the new header, lines, saved lines,
// cost lines and tax row; each movement compared with its cost line and rewritten to the
// new transaction; 1,701 new legs, the balance, the turnover and the posting fields.
//
// Conversion of the same document as a proforma into an invoice, both sides in one
// transaction: a new code, per stock line the item read by key (twice) and its oldest
// open layer, the proforma's log line. A recurring template of one line posted 10^3 times:
// per posting the invoice's records, the customer and the line's analysis code read, three
// legs, the balance, the turnover and the template's schedule moved on.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "sales_posting_books.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_convert.h"
#include "sales/sl_doc_save.h"
#include "stock/sc_proc.h"

namespace {

using namespace acc;

constexpr int kLines = 899;
constexpr int kStock = 400;
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string item_code(int l) { return code8(1 + l); }
Decimal price(int l) { return Decimal::from_scaled(1000 + (l * 37) % 9000, 2); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::SalesPostingBooks {
    sales::DocumentSettings settings;
    std::optional<sales::DocumentCustomer> customer;

    Engine()
        : SalesPostingBooks(bench::per_process("acc-sl-doc-save-ours"),
                            {"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "warning", "sl_ac", "sl_th", "sl_td",
                             "sl_tc", "sl_tx", "sl_to", "sl_ta", "sl_sd", "sl_da", "sc_sf", "sc_st", "sc_mo", "sc_mh",
                             "sc_md", "sc_sd", "sc_to", "sc_mc", "gw_jh", "ac_dt", "em_ed"},
                            {data::counter::nl_posting, data::counter::nl_account, data::counter::nl_group,
                             data::counter::sl_transaction, data::counter::sc_movement, data::counter::sc_document,
                             data::counter::sc_item, data::counter::sl_invoice, data::counter::sl_edit_chain},
                            {"ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tx", "sl_tc",
                             "sl_sd", "sc_st", "sc_sf"}) {
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("SERVICE")}, {"cd_ncode1", Value(sales)},
                                 {"cd_rate1", Value(Decimal(3))}, {"cd_desc", Value("Services")}});
        // 400 items, each with one layer of 10 units received at 2.00.
        add_items(kStock, Decimal(10));
        settings = sales::read_document_settings(ctx());
        customer = sales::read_customer(ctx(), code8(1));
    }

    // The new invoice as the window holds it.
    sales::Document document() {
        sales::Document d;
        sales::clear(d, Date::from_ymd(2025, 3, 14));
        d.tran_type = "I";
        d.tran_status = "N";
        d.tcode = sales::new_transaction_code(ctx());
        d.tdate = Date::from_ymd(2025, 3, 14);
        d.curr = "GBP";
        for (int l = 0; l < kLines; ++l) {
            sales::DocLine& x = d.line(l + 1);
            const bool stock = l < kStock;
            x.qty = Decimal(stock ? 2 : 1);
            x.each = price(l);
            x.amount = (x.qty * x.each).round(2);
            x.desc = (stock ? "Item " : "Service ") + std::to_string(l);
            x.sanal = stock ? "GOODS" : "SERVICE";
            x.taxcode = "1 ";
            const Decimal t = (x.amount * Decimal(20) / Decimal(100)).round(2);
            d.tax_anal[1].cgoods += x.amount, d.tax_anal[1].goods += x.amount;
            d.tax_anal[1].ctax[0] += t, d.tax_anal[1].tax[0] += t;
            d.value += x.amount, d.tax += t;
            if (!stock) continue;
            x.scode = item_code(l);
            x.ident = d.ident++;
            sales::CostLine& c = d.costs_array[static_cast<size_t>(d.costs_top++)];
            c.qty = x.qty, c.each = Decimal(2), c.value = Decimal(4), c.ident = x.ident, c.scode = x.scode;
            c.sanal = "GOODS", c.desc = x.desc, c.cmeth = "I";
        }
        return d;
    }
    sales::SaveInput input(const std::string& shown = {}) {
        sales::SaveInput in;
        in.customer = customer;
        in.account_box = "CUST";
        in.shown_tcode = shown;
        return in;
    }
    std::string post(sales::Document& d, const char* action = "P") {
        auto r = sales::tran_save(ctx(), d, settings, action, "N", input());
        if (!r) throw std::runtime_error(r.reason());
        return r->tcode;
    }
    // The posted document loaded back, changed in one line and re-posted.
    sales::Document loaded(const std::string& code) {
        db::Cursor& th = ds->get("sl_th");
        th.set_order(data::sl_th::by_code);
        th.seek_exact(code);
        sales::Document d;
        if (!sales::load_document(ctx(), d, settings)) throw std::runtime_error("not loaded");
        d.tran_edit = true;
        d.tcode = sales::new_transaction_code(ctx());
        d.line(kStock + 1).amount += Decimal(1);
        d.value += Decimal(1);
        return d;
    }
    std::string edit(sales::Document& d, const std::string& old) {
        auto r = sales::tran_save(ctx(), d, settings, "P", "N", input(old));
        if (!r) throw std::runtime_error(r.reason());
        return r->tcode;
    }

    // A stored proforma of the 899 lines, its header held as the window holds it.
    sales::Document stored_proforma() {
        sales::Document d = document();
        d.tran_type = "P";
        d.tran_status = "S";
        db::Cursor& th = ds->get("sl_th");
        th.append({{"th_tcode", Value(d.tcode)}, {"th_acode", Value(code8(1))}, {"th_hist", Value("P")},
                   {"th_type", Value(Decimal(1))}});
        th.lock_record();
        return d;
    }

    // A recurring template of one service line (100.00 + 20.00 tax), weekly from 6 January
    // 2025, stored; the years its invoices reach get their periods.
    sales::Document stored_template() {
        for (int y = 2027; y <= 2045; ++y)
            nominal::nl_create_periods(ctx(), nominal::calendar_month, 12, y, Date::from_ymd(y, 1, 1)).value();
        company.app_prds = frame::account_periods(ctx());
        app->set_company_for_test(company);
        // The other tables the document window keeps open (its nominal tables are open from
        // the start).
        for (const char* t : {"sl_da", "sl_sd", "sl_to", "sc_to", "sc_sd", "sc_mh", "sc_mo", "sc_mc", "em_ed"})
            if (!ds->is_open(t)) ds->open(t);
        sales::Document d;
        sales::clear(d, Date::from_ymd(2025, 1, 6));
        d.tran_type = "R";
        d.tran_status = "N";
        d.tcode = sales::new_transaction_code(ctx());
        d.curr = "GBP";
        sales::DocLine& x = d.line(1);
        x.qty = Decimal(1), x.each = Decimal(100), x.amount = Decimal(100);
        x.desc = "Weekly service", x.sanal = "SERVICE", x.taxcode = "1 ";
        d.tax_anal[1].cgoods = d.tax_anal[1].goods = Decimal(100);
        d.tax_anal[1].ctax[0] = d.tax_anal[1].tax[0] = Decimal(20);
        d.value = Decimal(100), d.tax = Decimal(20);
        d.th_period = 1, d.th_every = 1, d.th_stdate = Date::from_ymd(2025, 1, 6);
        d.tdate = sales::next_date(d);
        post(d, "S");
        return d;
    }
    // The template posted: an invoice dated its next due date, the schedule moved on; the
    // document stands on the template again, as the window shows it reloaded.
    void post_template(sales::Document& d) {
        const std::string tmpl = d.tcode;
        post(d);
        d.tran_type = "R";
        d.tran_status = "S";
        d.tcode = tmpl;
        d.old_tcode.clear();
        d.tdate = sales::next_date(d);
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainLedger {
    int64_t docs = 0;
    sqlite3_stmt *begin, *commit, *th_new, *th_get, *th_set, *th_dead, *tx_new, *td_new, *td_get, *td_link,
        *td_unlink, *sd_get, *sd_new, *sd_set, *tc_new, *tc_get, *tc_link, *st_get, *st_set, *fifo, *lifo, *fifo_set,
        *lifo_set, *mo_new, *mo_get, *mo_set, *mh_new, *sto_add, *sto_new, *ssd_add, *ssd_new, *legs_of, *leg_dead, *code, *balance, *to_add, *to_new;

    Plain() {
        open_folder("acc-sl-doc-save-plain");
        exec("CREATE TABLE cnt (slot INTEGER PRIMARY KEY, num INTEGER);"
             "INSERT INTO cnt VALUES (1, 1), (4, 1), (101, 1), (107, 1), (151, 1000), (160, 1), (231, 1);"
             "CREATE TABLE nth (ntran TEXT, post TEXT, ncode TEXT, tdate INTEGER, year TEXT, period TEXT, descr TEXT,"
             " debit INTEGER, credit INTEGER, source TEXT, tcode TEXT, dlwho TEXT);"
             "CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, ncode3 TEXT, ncode4 TEXT, rate1 INTEGER, descr TEXT);"
             "INSERT INTO cd VALUES ('S', 'GOODS', '3', '4', '5', 1, 'Goods'), ('S', 'SERVICE', '3', '', '', 3, 'Services');"
             "CREATE TABLE sac (acode TEXT, accno TEXT, name TEXT, balance INTEGER, balvat INTEGER);"
             "CREATE INDEX sac2 ON sac(acode); INSERT INTO sac VALUES ('1', 'CUST', 'Customer', 0, 0);"
             "CREATE TABLE sto (acode TEXT, year TEXT, value INTEGER);"
             "CREATE TABLE th (tcode TEXT, acode TEXT, hist TEXT, type INTEGER, tdate INTEGER, ref TEXT, descr TEXT,"
             " value INTEGER, tax INTEGER, ostdg INTEGER, cvalue INTEGER, ctax INTEGER, cost INTEGER, curr TEXT,"
             " href TEXT, nlpost TEXT, edcode TEXT, log TEXT, cdate INTEGER, eddate INTEGER);"
             "CREATE TABLE tx (tcode TEXT, tdate INTEGER, taxcode TEXT, goods INTEGER, tax1 INTEGER);"
             "CREATE TABLE td (tcode TEXT, line TEXT, qty INTEGER, descr TEXT, sanal TEXT, taxcode INTEGER,"
             " ceach INTEGER, cvalue INTEGER, each INTEGER, value INTEGER, ident INTEGER, scode TEXT, mref TEXT);"
             "CREATE TABLE sd (acode TEXT, descr TEXT, tcode TEXT, tdate INTEGER, type INTEGER, qty INTEGER,"
             " sanal TEXT, each INTEGER, value INTEGER, scode TEXT);"
             "CREATE TABLE tc (tcode TEXT, ident INTEGER, scode TEXT, qty INTEGER, each INTEGER, value INTEGER,"
             " sanal TEXT, mref TEXT);"
             "CREATE TABLE st (scode TEXT, qty INTEGER, totcst INTEGER, totval INTEGER, retail INTEGER, sdate INTEGER);"
             "CREATE TABLE mo (mref TEXT, scode TEXT, href TEXT, tcode TEXT, date INTEGER, type INTEGER, qty INTEGER,"
             " fifo INTEGER, lifo INTEGER, cost INTEGER);"
             "CREATE TABLE mh (href TEXT, date INTEGER, type INTEGER, acode TEXT, tcode TEXT);"
             "CREATE TABLE ssto (scode TEXT, year TEXT, sqty INTEGER, sval INTEGER, cval INTEGER);"
             "CREATE TABLE ssd (scode TEXT, year TEXT, m3 INTEGER);");
        exec(bench::PlainLedger::sales_indexes);
        make_ledger("INSERT INTO nth VALUES (?1, ?2, ?3, 20250314, ?4, ?5, ?6, ?7, ?8, 'S/L', ?9, '')");
        exec("BEGIN");
        for (int l = 0; l < kStock; ++l) {
            exec(("INSERT INTO st VALUES ('" + item_code(l) + "', 10, 2000, 25000, 2500, 0)").c_str());
            exec(("INSERT INTO mo VALUES ('R" + std::to_string(l) + "', '" + item_code(l) +
                  "', '', '', 20250301, 3, 10, 10, 10, 200)")
                     .c_str());
        }
        exec("COMMIT");
        begin = prep("BEGIN IMMEDIATE");
        commit = prep("COMMIT");
        th_new = prep("INSERT INTO th VALUES (?1, '1', ?2, 1, 20250314, ?3, 'Item 0', ?4, ?5, ?4, ?4, ?5, ?6, 'GBP', '',"
                      " '', ?7, 'Created for account CUST', 20250314, 0)");
        th_get = prep("SELECT acode, value, tax, nlpost, edcode, href FROM th WHERE tcode = ?");
        th_set = prep("UPDATE th SET nlpost = ?1, href = ?2, cost = ?3 WHERE tcode = ?4");
        th_dead = prep("UPDATE th SET hist = 'D', edcode = ?1, log = log || 'Deleted', eddate = 20250314 WHERE tcode = ?2");
        tx_new = prep("INSERT INTO tx VALUES (?, 20250314, ' 1', ?, ?)");
        td_new = prep("INSERT INTO td VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, ?6, ?7, ?8, ?9, ?10)");
        td_get = prep("SELECT rowid, value FROM td WHERE tcode = ? AND ident = ?");
        td_link = prep("UPDATE td SET mref = ? WHERE rowid = ?");
        td_unlink = prep("UPDATE td SET mref = '' WHERE rowid = ?");
        sd_get = prep("SELECT rowid FROM sd WHERE acode = '1' AND descr = ?");
        sd_new = prep("INSERT INTO sd VALUES ('1', ?7, ?1, 20250314, 1, ?2, ?3, ?4, ?5, ?6)");
        sd_set = prep("UPDATE sd SET tcode = ?1, tdate = 20250314, type = 1, qty = ?2, sanal = ?3, each = ?4,"
                      " value = ?5, scode = ?6 WHERE rowid = ?7");
        tc_new = prep("INSERT INTO tc VALUES (?, ?, ?, ?, 200, ?, 'GOODS', ?)");
        tc_get = prep("SELECT rowid, ident, scode, qty, value, mref FROM tc WHERE tcode = ? ORDER BY tcode, ident");
        tc_link = prep("UPDATE tc SET mref = ? WHERE rowid = ?");
        st_get = prep("SELECT rowid, qty, totcst, totval, retail FROM st WHERE scode = ?");
        st_set = prep("UPDATE st SET qty = ?1, totcst = ?2, totval = ?3, sdate = 20250314 WHERE rowid = ?4");
        fifo = prep("SELECT rowid, fifo FROM mo WHERE scode = ? AND fifo > 0 ORDER BY scode, date, rowid LIMIT 1");
        lifo = prep("SELECT rowid, lifo FROM mo WHERE scode = ? AND lifo > 0 ORDER BY scode DESC, date DESC LIMIT 1");
        fifo_set = prep("UPDATE mo SET fifo = ? WHERE rowid = ?");
        lifo_set = prep("UPDATE mo SET lifo = ? WHERE rowid = ?");
        mo_new = prep("INSERT INTO mo VALUES (?1, ?2, ?3, ?4, 20250314, 1, ?5, 0, 0, ?6)");
        mo_get = prep("SELECT rowid, qty, cost FROM mo WHERE mref = ?");
        mo_set = prep("UPDATE mo SET tcode = ?1, qty = ?2 WHERE rowid = ?3");
        mh_new = prep("INSERT INTO mh VALUES (?, 20250314, 1, '1', ?)");
        sto_add = prep("UPDATE ssto SET sqty = sqty + ?1, sval = sval + ?2, cval = cval + ?3 WHERE scode = ?4 AND year = '2025'");
        sto_new = prep("INSERT INTO ssto VALUES (?4, '2025', ?1, ?2, ?3)");
        ssd_add = prep("UPDATE ssd SET m3 = m3 + ?1 WHERE scode = ?2 AND year = '2025'");
        ssd_new = prep("INSERT INTO ssd VALUES (?2, '2025', ?1)");
        legs_of = prep("SELECT rowid, ncode, year, period, debit, credit FROM nth WHERE post = ?");
        leg_dead = prep("UPDATE nth SET dlwho = 'BENCH' WHERE rowid = ?");
        code = prep("SELECT ncode1, ncode3, ncode4, rate1 FROM cd WHERE type = 'S' AND code = ?");
        balance = prep("UPDATE sac SET balance = balance + ?1, balvat = balvat + ?2 WHERE acode = '1'");
        to_add = prep("UPDATE sto SET value = value + ?1 WHERE acode = '1' AND year = '2025'");
        to_new = prep("INSERT INTO sto VALUES ('1', '2025', ?1)");
    }
    ~Plain() {
        finalize_ledger();
        for (sqlite3_stmt* q : {begin, commit, th_new, th_get, th_set, th_dead, tx_new, td_new, td_get, td_link,
                                td_unlink, sd_get, sd_new, sd_set, tc_new, tc_get, tc_link, st_get, st_set, fifo, lifo,
                                fifo_set, lifo_set, mo_new, mo_get, mo_set, mh_new, sto_add, sto_new, ssd_add, ssd_new,
                                legs_of, leg_dead, code, balance, to_add, to_new})
            sqlite3_finalize(q);
        for (sqlite3_stmt* q : {t_inv, t_period, t_leg, t_to_add, t_to_new, t_tmpl_get, t_tmpl_set, t_customer, c_layer,
                                c_log_get, c_log_set})
            if (q) sqlite3_finalize(q);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }
    // The document's records: header, tax row, lines, saved lines, cost lines. `extra` is
    // added to the first line after the stock lines with its tax left as it was, as the
    // edit of the engine's side changes the line's amount and not the tax analysis.
    long long write(const std::string& tcode, const std::string& ref, const std::string& edcode, long long extra) {
        long long net = 0, tax = 0;
        for (int l = 0; l < kLines; ++l) {
            const long long base = (l < kStock ? 2 : 1) * price(l).scaled_int64(2);
            net += base + (l == kStock ? extra : 0);
            tax += (Decimal::from_scaled(base, 2) * Decimal(20) / Decimal(100)).round(2).scaled_int64(2);
        }
        text(th_new, 1, tcode);
        text(th_new, 2, "C");
        text(th_new, 3, ref);
        sqlite3_bind_int64(th_new, 4, net + tax);
        sqlite3_bind_int64(th_new, 5, tax);
        sqlite3_bind_int64(th_new, 6, kStock * 400);
        text(th_new, 7, edcode);
        step(th_new);
        text(tx_new, 1, tcode);
        sqlite3_bind_int64(tx_new, 2, net);
        sqlite3_bind_int64(tx_new, 3, tax);
        step(tx_new);
        for (int l = 0; l < kLines; ++l) {
            const bool stock = l < kStock;
            const long long v = (stock ? 2 : 1) * price(l).scaled_int64(2) + (l == kStock ? extra : 0);
            const std::string desc = (stock ? "Item " : "Service ") + std::to_string(l);
            text(td_new, 1, tcode);
            text(td_new, 2, text::pad_left(std::to_string(l + 1), 3));
            sqlite3_bind_int(td_new, 3, stock ? 2 : 1);
            text(td_new, 4, desc);
            text(td_new, 5, stock ? "GOODS" : "SERVICE");
            sqlite3_bind_int64(td_new, 6, price(l).scaled_int64(4));
            sqlite3_bind_int64(td_new, 7, v);
            sqlite3_bind_int(td_new, 8, stock ? l + 1 : 0);
            text(td_new, 9, stock ? item_code(l) : "");
            text(td_new, 10, stock && !edcode.empty() ? "M" + std::to_string(l) : "");
            step(td_new);
            text(sd_get, 1, desc);
            long long rec = 0;
            if (sqlite3_step(sd_get) == SQLITE_ROW) rec = sqlite3_column_int64(sd_get, 0);
            sqlite3_reset(sd_get);
            sqlite3_stmt* q = rec ? sd_set : sd_new;
            text(q, 1, tcode);
            sqlite3_bind_int(q, 2, stock ? 2 : 1);
            text(q, 3, stock ? "GOODS" : "SERVICE");
            sqlite3_bind_int64(q, 4, price(l).scaled_int64(2));
            sqlite3_bind_int64(q, 5, v);
            text(q, 6, stock ? item_code(l) : "");
            if (rec) sqlite3_bind_int64(q, 7, rec);
            else text(q, 7, desc);
            step(q);
        }
        for (int l = 0; l < kStock; ++l) {
            text(tc_new, 1, tcode);
            sqlite3_bind_int(tc_new, 2, l + 1);
            text(tc_new, 3, item_code(l));
            sqlite3_bind_int(tc_new, 4, 2);
            sqlite3_bind_int(tc_new, 5, 400);
            text(tc_new, 6, edcode.empty() ? "" : "M" + std::to_string(l));
            step(tc_new);
        }
        return net;
    }
    // The ledger side: 1,701 legs, the balance, the turnover and the posting fields (the
    // line changed by `extra` posted at its new value).
    void post(const std::string& tcode, const std::string& href, long long extra) {
        long long gross = 0, tax = 0;
        text(th_get, 1, tcode);
        sqlite3_step(th_get);
        gross = sqlite3_column_int64(th_get, 1);
        tax = sqlite3_column_int64(th_get, 2);
        sqlite3_reset(th_get);
        const std::string group = next(107);
        post_leg(group, "1", gross, 0, "CUST Inv", tcode);
        post_leg(group, "2", 0, tax, "CUST Inv VAT", tcode);
        for (int l = 0; l < kLines; ++l) {
            text(code, 1, l < kStock ? "GOODS" : "SERVICE");
            sqlite3_step(code);
            const std::string sales = col(code, 0);
            sqlite3_reset(code);
            const long long v = (l < kStock ? 2 : 1) * price(l).scaled_int64(2) + (l == kStock ? extra : 0);
            post_leg(group, sales, 0, v, "CUST Inv line", tcode);
        }
        text(tc_get, 1, tcode);
        std::vector<long long> costs;
        while (sqlite3_step(tc_get) == SQLITE_ROW) costs.push_back(sqlite3_column_int64(tc_get, 4));
        sqlite3_reset(tc_get);
        for (long long c : costs) {
            text(code, 1, "GOODS");
            sqlite3_step(code);
            const std::string stock = col(code, 1), cos = col(code, 2);
            sqlite3_reset(code);
            post_leg(group, stock, 0, c, "CUST Inv cost", tcode);
            post_leg(group, cos, c, 0, "CUST Inv cost", tcode);
        }
        sqlite3_bind_int64(balance, 1, gross);
        sqlite3_bind_int64(balance, 2, tax);
        step(balance);
        sqlite3_bind_int64(to_add, 1, gross - tax);
        step(to_add);
        if (sqlite3_changes(db) == 0) {
            sqlite3_bind_int64(to_new, 1, gross - tax);
            step(to_new);
        }
        text(th_set, 1, group);
        text(th_set, 2, href);
        sqlite3_bind_int64(th_set, 3, kStock * 400);
        text(th_set, 4, tcode);
        step(th_set);
    }
    // A recurring template posted: the invoice's header, tax row, line and saved line; its
    // three legs (debtors, tax, sales) in the period of its date; the balance, the
    // turnover of its year and the posting fields; the template's schedule moved on.
    sqlite3_stmt *t_inv = nullptr, *t_period = nullptr, *t_leg = nullptr, *t_to_add = nullptr, *t_to_new = nullptr,
                 *t_tmpl_get = nullptr, *t_tmpl_set = nullptr, *t_customer = nullptr;
    std::string tmpl;
    void prepare_template() {
        t_inv = prep("INSERT INTO th VALUES (?1, '1', 'C', 1, ?2, ?3, 'Weekly service', 12000, 2000, 12000, 12000,"
                     " 2000, 0, 'GBP', '', '', '', 'Created for account CUST', 20250314, 0)");
        t_period = prep("SELECT year, period FROM pd WHERE edate >= ? ORDER BY edate LIMIT 1");
        t_leg = prep("INSERT INTO nth VALUES (?1, ?2, ?3, ?10, ?4, ?5, ?6, ?7, ?8, 'S/L', ?9, '')");
        t_to_add = prep("UPDATE sto SET value = value + ?1 WHERE acode = '1' AND year = ?2");
        t_to_new = prep("INSERT INTO sto VALUES ('1', ?2, ?1)");
        t_tmpl_get = prep("SELECT rowid, tdate FROM th WHERE tcode = ?");
        t_tmpl_set = prep("UPDATE th SET tdate = ?1, cdate = ?2, eddate = eddate + 1 WHERE rowid = ?3");
        t_customer = prep("SELECT name, balance, balvat FROM sac WHERE acode = '1'");
        exec("BEGIN");
        for (int y = 2027; y <= 2045; ++y)
            for (int m = 1; m <= 12; ++m)
                exec(("INSERT INTO pd VALUES ('" + std::to_string(y) + "', '" + std::to_string(m) + "', " +
                      Date::from_ymd(y, m, 1).dtos() + ", " + Date::from_ymd(y, m, Date::days_in_month(y, m)).dtos() +
                      ")")
                         .c_str());
        tmpl = next(1);
        // The template: its next due date in tdate, its last date in cdate, its count in eddate.
        exec(("INSERT INTO th VALUES ('" + tmpl + "', '1', 'R', 1, 20250106, '', 'Weekly service', 12000, 2000, 0,"
              " 12000, 2000, 0, 'GBP', '', '', '', 'Created for account CUST', 0, 0)").c_str());
        exec("COMMIT");
    }
    void post_template() {
        if (!t_inv) prepare_template();
        step(begin);
        // The template and its next due date.
        text(t_tmpl_get, 1, tmpl);
        sqlite3_step(t_tmpl_get);
        const long long rec = sqlite3_column_int64(t_tmpl_get, 0), day = sqlite3_column_int64(t_tmpl_get, 1);
        sqlite3_reset(t_tmpl_get);
        const Date date = *Date::from_dtos(std::to_string(day));
        const std::string tcode = next(1), ref = next(4);
        text(t_inv, 1, tcode);
        sqlite3_bind_int64(t_inv, 2, day);
        text(t_inv, 3, ref);
        step(t_inv);
        text(tx_new, 1, tcode);
        sqlite3_bind_int64(tx_new, 2, 10000);
        sqlite3_bind_int64(tx_new, 3, 2000);
        step(tx_new);
        text(td_new, 1, tcode);
        text(td_new, 2, "  1");
        sqlite3_bind_int(td_new, 3, 1);
        text(td_new, 4, "Weekly service");
        text(td_new, 5, "SERVICE");
        sqlite3_bind_int64(td_new, 6, 1000000);
        sqlite3_bind_int64(td_new, 7, 10000);
        sqlite3_bind_int(td_new, 8, 0);
        text(td_new, 9, "");
        text(td_new, 10, "");
        step(td_new);
        text(sd_get, 1, "Weekly service");
        long long sd = 0;
        if (sqlite3_step(sd_get) == SQLITE_ROW) sd = sqlite3_column_int64(sd_get, 0);
        sqlite3_reset(sd_get);
        sqlite3_stmt* q = sd ? sd_set : sd_new;
        text(q, 1, tcode);
        sqlite3_bind_int(q, 2, 1);
        text(q, 3, "SERVICE");
        sqlite3_bind_int64(q, 4, 10000);
        sqlite3_bind_int64(q, 5, 10000);
        text(q, 6, "");
        if (sd) sqlite3_bind_int64(q, 7, sd);
        else text(q, 7, "Weekly service");
        step(q);
        // The posting reads the customer and the line's analysis code; the legs, each in
        // the period of the invoice's date.
        step(t_customer);
        text(code, 1, "SERVICE");
        step(code);
        std::string year, per;
        const std::string group = next(107);
        for (auto [ncode, dr, cr] : {std::tuple{"1", 12000LL, 0LL}, {"2", 0LL, 2000LL}, {"3", 0LL, 10000LL}}) {
            text(account, 1, ncode);
            step(account);
            sqlite3_bind_int64(t_period, 1, day);
            sqlite3_step(t_period);
            year = col(t_period, 0), per = col(t_period, 1);
            sqlite3_reset(t_period);
            add_totals(ncode, year, per, dr, cr, 1);
            text(t_leg, 1, next(101));
            text(t_leg, 2, group);
            text(t_leg, 3, ncode);
            text(t_leg, 4, year);
            text(t_leg, 5, per);
            text(t_leg, 6, "CUST Inv");
            sqlite3_bind_int64(t_leg, 7, dr);
            sqlite3_bind_int64(t_leg, 8, cr);
            text(t_leg, 9, tcode);
            sqlite3_bind_int64(t_leg, 10, day);
            step(t_leg);
        }
        sqlite3_bind_int64(balance, 1, 12000);
        sqlite3_bind_int64(balance, 2, 2000);
        step(balance);
        for (sqlite3_stmt* t : {t_to_add, t_to_new}) {
            sqlite3_bind_int64(t, 1, 10000);
            text(t, 2, year);
        }
        step(t_to_add);
        if (sqlite3_changes(db) == 0) step(t_to_new);
        text(th_set, 1, group);
        text(th_set, 2, "");
        sqlite3_bind_int64(th_set, 3, 0);
        text(th_set, 4, tcode);
        step(th_set);
        // The schedule moved on a week.
        sqlite3_bind_int64(t_tmpl_set, 1, std::stoll(date.add_days(7).dtos()));
        sqlite3_bind_int64(t_tmpl_set, 2, day);
        sqlite3_bind_int64(t_tmpl_set, 3, rec);
        step(t_tmpl_set);
        step(commit);
    }

    // A proforma of the 899 lines converted into an invoice: a new code; per stock line the
    // item read by key for its quantity in stock, and again with its oldest open layer for
    // its cost; the proforma's log line; in one transaction.
    sqlite3_stmt *c_layer = nullptr, *c_log_get = nullptr, *c_log_set = nullptr;
    std::string proforma;
    bench::Figures convert() {
        if (!c_layer) {
            c_layer = prep("SELECT fifo, cost FROM mo WHERE scode = ? AND fifo > 0 ORDER BY scode, date, rowid");
            c_log_get = prep("SELECT rowid, log FROM th WHERE tcode = ?");
            c_log_set = prep("UPDATE th SET log = ? WHERE rowid = ?");
            proforma = next(1);
            exec(("INSERT INTO th (tcode, acode, hist, type, log) VALUES ('" + proforma + "', '1', 'P', 1, '')").c_str());
        }
        step(begin);
        const std::string code = next(1);
        long long available = 0, cost = 0;
        for (int l = 0; l < kStock; ++l) {
            text(st_get, 1, item_code(l));
            if (sqlite3_step(st_get) == SQLITE_ROW) available += sqlite3_column_int64(st_get, 1);
            sqlite3_reset(st_get);
            text(st_get, 1, item_code(l));
            sqlite3_step(st_get);
            sqlite3_reset(st_get);
            long long need = 2;
            text(c_layer, 1, item_code(l));
            while (need > 0 && sqlite3_step(c_layer) == SQLITE_ROW) {
                const long long take = std::min(need, sqlite3_column_int64(c_layer, 0));
                cost += take * sqlite3_column_int64(c_layer, 1);
                need -= take;
            }
            sqlite3_reset(c_layer);
        }
        const std::string line = "Invoice created, transaction S" + text::trim(code);
        text(c_log_get, 1, proforma);
        sqlite3_step(c_log_get);
        const long long rec = sqlite3_column_int64(c_log_get, 0);
        std::string log = col(c_log_get, 1);
        sqlite3_reset(c_log_get);
        log += "14/03/2025 12:00 BENCH " + line + "\r\n";
        text(c_log_set, 1, log);
        sqlite3_bind_int64(c_log_set, 2, rec);
        step(c_log_set);
        step(commit);
        return bench::Figures{}
            .add("in stock", Decimal(available).to_string(2))
            .add("cost", Decimal::from_scaled(cost, 2).to_string(2))
            .add("log has the line", log.find(line) != std::string::npos ? "yes" : "no");
    }

    // Save and post of the new document.
    std::string save_and_post() {
        const std::string tcode = code8(++docs);
        step(begin);
        const std::string ref = next(4);
        write(tcode, ref, "", 0);
        // Stock: one movement per cost line, the oldest layer lowered in both columns.
        const std::string href = next(160);
        text(mh_new, 1, href);
        text(mh_new, 2, tcode);
        step(mh_new);
        struct C {
            long long rec;
            int ident;
            std::string scode;
        };
        std::vector<C> lines;
        text(tc_get, 1, tcode);
        while (sqlite3_step(tc_get) == SQLITE_ROW)
            lines.push_back({sqlite3_column_int64(tc_get, 0), sqlite3_column_int(tc_get, 1), col(tc_get, 2)});
        sqlite3_reset(tc_get);
        for (const C& c : lines) {
            text(st_get, 1, c.scode);
            sqlite3_step(st_get);
            const long long st = sqlite3_column_int64(st_get, 0), qty = sqlite3_column_int64(st_get, 1),
                            cst = sqlite3_column_int64(st_get, 2), val = sqlite3_column_int64(st_get, 3);
            sqlite3_reset(st_get);
            lower_layer(fifo, fifo_set, c.scode, 2);
            lower_layer(lifo, lifo_set, c.scode, 2);
            const std::string mref = "M" + std::to_string(c.ident - 1);
            next(151);
            text(mo_new, 1, mref);
            text(mo_new, 2, c.scode);
            text(mo_new, 3, href);
            text(mo_new, 4, tcode);
            sqlite3_bind_int(mo_new, 5, -2);
            sqlite3_bind_int(mo_new, 6, 400);
            step(mo_new);
            sqlite3_bind_int64(st_set, 1, qty - 2);
            sqlite3_bind_int64(st_set, 2, cst - 400);
            sqlite3_bind_int64(st_set, 3, val - 5000);
            sqlite3_bind_int64(st_set, 4, st);
            step(st_set);
            for (sqlite3_stmt* q : {sto_add, sto_new}) {
                sqlite3_bind_int(q, 1, 2);
                sqlite3_bind_int(q, 2, 5000);
                sqlite3_bind_int(q, 3, 400);
                text(q, 4, c.scode);
            }
            step(sto_add);
            if (sqlite3_changes(db) == 0) step(sto_new);
            for (sqlite3_stmt* q : {ssd_add, ssd_new}) {
                sqlite3_bind_int(q, 1, 2);
                text(q, 2, c.scode);
            }
            step(ssd_add);
            if (sqlite3_changes(db) == 0) step(ssd_new);
            text(tc_link, 1, mref);
            sqlite3_bind_int64(tc_link, 2, c.rec);
            step(tc_link);
            text(td_get, 1, tcode);
            sqlite3_bind_int(td_get, 2, c.ident);
            sqlite3_step(td_get);
            const long long td = sqlite3_column_int64(td_get, 0);
            sqlite3_reset(td_get);
            text(td_link, 1, mref);
            sqlite3_bind_int64(td_link, 2, td);
            step(td_link);
        }
        post(tcode, href, 0);
        step(commit);
        return tcode;
    }
    // The edit: the old version reversed and kept as deleted, the new one written, its
    // movements re-synced and posted.
    void edit(const std::string& old) {
        const std::string tcode = code8(++docs);
        step(begin);
        text(th_get, 1, old);
        sqlite3_step(th_get);
        const long long gross = sqlite3_column_int64(th_get, 1), tax = sqlite3_column_int64(th_get, 2);
        const std::string group = col(th_get, 3), href = col(th_get, 5);
        sqlite3_reset(th_get);
        const std::string chain = next(231);
        // The reversal: every leg of the group off the period totals and marked.
        struct L {
            long long rec;
            std::string ncode, year, per;
            long long dr, cr;
        };
        std::vector<L> legs;
        text(legs_of, 1, group);
        while (sqlite3_step(legs_of) == SQLITE_ROW)
            legs.push_back({sqlite3_column_int64(legs_of, 0), col(legs_of, 1), col(legs_of, 2), col(legs_of, 3),
                            sqlite3_column_int64(legs_of, 4), sqlite3_column_int64(legs_of, 5)});
        sqlite3_reset(legs_of);
        for (const L& l : legs) {
            add_totals(l.ncode, l.year, l.per, -l.dr, -l.cr, -1);
            sqlite3_bind_int64(leg_dead, 1, l.rec);
            step(leg_dead);
        }
        sqlite3_bind_int64(balance, 1, -gross);
        sqlite3_bind_int64(balance, 2, -tax);
        step(balance);
        sqlite3_bind_int64(to_add, 1, -(gross - tax));
        step(to_add);
        text(th_dead, 1, chain);
        text(th_dead, 2, old);
        step(th_dead);
        for (int l = 0; l < kStock; ++l) {
            text(td_get, 1, old);
            sqlite3_bind_int(td_get, 2, l + 1);
            sqlite3_step(td_get);
            const long long td = sqlite3_column_int64(td_get, 0);
            sqlite3_reset(td_get);
            sqlite3_bind_int64(td_unlink, 1, td);
            step(td_unlink);
        }
        write(tcode, "", chain, 100);
        // The re-sync: each movement compared with its cost line and moved to the new code.
        text(tc_get, 1, tcode);
        std::vector<std::pair<long long, std::string>> lines;
        while (sqlite3_step(tc_get) == SQLITE_ROW) lines.emplace_back(sqlite3_column_int64(tc_get, 3), col(tc_get, 5));
        sqlite3_reset(tc_get);
        for (const auto& [qty, mref] : lines) {
            text(mo_get, 1, mref);
            sqlite3_step(mo_get);
            const long long rec = sqlite3_column_int64(mo_get, 0);
            sqlite3_reset(mo_get);
            text(mo_set, 1, tcode);
            sqlite3_bind_int64(mo_set, 2, -qty);
            sqlite3_bind_int64(mo_set, 3, rec);
            step(mo_set);
        }
        post(tcode, href, 100);
        step(commit);
    }
};

// What a side wrote, for the check: the legs, the period totals, the transactions and
// lines (their counts and sums).
bench::Figures ours_written(Engine& e) {
    return e.rows_of("SELECT count(*), total(th_debit), total(th_credit) FROM nl_th WHERE _del = 0")
        .add("period totals", e.rows_of("SELECT count(*), total(ap_trans), total(ap_debit), total(ap_credit) FROM nl_ap "
                                        "WHERE _del = 0"))
        .add("transactions", e.rows_of("SELECT count(*), total(th_value), total(th_tax) FROM sl_th WHERE _del = 0"))
        .add("lines", e.rows_of("SELECT count(*) FROM sl_td WHERE _del = 0"));
}
bench::Figures plain_written(Plain& p) {
    return bench::rows_of(p.db, "SELECT count(*), total(debit), total(credit) FROM nth")
        .add("period totals", bench::rows_of(p.db, "SELECT count(*), total(trans), total(debit), total(credit) FROM ap"))
        .add("transactions", bench::rows_of(p.db, "SELECT count(*), total(value), total(tax) FROM th"))
        .add("lines", bench::rows_of(p.db, "SELECT count(*) FROM td"));
}

void BM_SaveAndPost_Ours(benchmark::State& state) {
    bench::Figures written;  // the last run's
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        sales::Document d = e->document();
        state.ResumeTiming();
        e->post(d);
        state.PauseTiming();
        written = ours_written(*e);
        e.reset();
        state.ResumeTiming();
    }
    bench::ours(state, "the document saved and posted", written);
}

// The save alone ("S": the records without stock or ledger), and the same document as an
// advice note (records and stock, no ledger), to tell the writing of the document from
// its stock side and its ledger posting.
void BM_SaveOnly_Ours(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        sales::Document d = e->document();
        if (state.range(0)) d.tran_type = "A";
        state.ResumeTiming();
        e->post(d, state.range(0) ? "P" : "S");
        state.PauseTiming();
        e.reset();
        state.ResumeTiming();
    }
}

void BM_Edit_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        sales::Document d = e->document();
        const std::string first = e->post(d);
        sales::Document again = e->loaded(first);
        state.ResumeTiming();
        e->edit(again, first);
        state.PauseTiming();
        written = ours_written(*e);
        e.reset();
        state.ResumeTiming();
    }
    bench::ours(state, "the document edited", written);
}

void BM_SaveAndPost_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        state.ResumeTiming();
        p->save_and_post();
        state.PauseTiming();
        written = plain_written(*p);
        p.reset();
        state.ResumeTiming();
    }
    bench::plain(state, "the document saved and posted", written);
}

void BM_Edit_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        const std::string first = p->save_and_post();
        state.ResumeTiming();
        p->edit(first);
        state.PauseTiming();
        written = plain_written(*p);
        p.reset();
        state.ResumeTiming();
    }
    bench::plain(state, "the document edited", written);
}

// A proforma of the 899 lines (400 stock lines) converted into an invoice: quantities in
// stock refreshed and the stock cost lines recosted at FIFO. Goal: within 2x of plain
// SQLite and under 50 ms. Checked: the quantities in stock and costs, the log line.
void BM_ConvertProforma_Ours(benchmark::State& state) {
    auto e = std::make_unique<Engine>();
    const sales::Document proforma = e->stored_proforma();
    bench::Figures made;
    for (auto _ : state) {
        state.PauseTiming();
        sales::Document d = proforma;
        state.ResumeTiming();
        auto r = sales::convert_document(e->ctx(), d, sales::Conversion::invoice, *e->customer,
                                         Date::from_ymd(2025, 3, 14));
        if (!r) throw std::runtime_error(r.reason());
        state.PauseTiming();
        Decimal available, cost;
        for (int l = 1; l <= kStock; ++l) available += d.line(l).available;
        for (int k = 0; k < d.costs_top; ++k) cost += d.costs_array[static_cast<size_t>(k)].value;
        const std::string log = e->ds->get("sl_th").text(data::sl_th::th_log);
        made = bench::Figures{}
                   .add("in stock", available.to_string(2))
                   .add("cost", cost.to_string(2))
                   .add("log has the line",
                        log.find("Invoice created, transaction S" + text::trim(d.tcode)) != std::string::npos ? "yes"
                                                                                                              : "no");
        state.ResumeTiming();
    }
    bench::ours(state, "the proforma converted", made);
}

void BM_ConvertProforma_Plain(benchmark::State& state) {
    auto p = std::make_unique<Plain>();
    bench::Figures made;
    for (auto _ : state) made = p->convert();
    bench::plain(state, "the proforma converted", made);
}

// A recurring template posted 10^3 times (ACC_BENCH_TEMPLATES for fewer): each time an
// invoice of one line with its legs, balance and turnover, and the template's schedule
// moved on. Checked: the invoices (count, value, tax, the sum of their dates), the legs
// and period totals, the template's next due date and count.
int templates() { return bench::size_asked("ACC_BENCH_TEMPLATES", 1000); }

void BM_TemplatePosted_Ours(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto e = std::make_unique<Engine>();
        sales::Document d = e->stored_template();
        state.ResumeTiming();
        for (int i = 0; i < templates(); ++i) e->post_template(d);
        state.PauseTiming();
        written = e->rows_of("SELECT count(*), total(th_value), total(th_tax), total(th_tdate) FROM sl_th "
                             "WHERE _del = 0 AND th_hist = 'C'")
                      .add("legs", e->rows_of("SELECT count(*), total(th_debit), total(th_credit) FROM nl_th WHERE _del = 0"))
                      .add("period totals", e->rows_of("SELECT count(*), total(ap_debit), total(ap_credit) FROM nl_ap "
                                                       "WHERE _del = 0"))
                      .add("template", e->rows_of("SELECT th_tdate, th_npost FROM sl_th WHERE _del = 0 AND th_hist = 'R'"));
        e.reset();
        state.ResumeTiming();
    }
    bench::ours(state, "the template posted", written);
}

void BM_TemplatePosted_Plain(benchmark::State& state) {
    bench::Figures written;
    for (auto _ : state) {
        state.PauseTiming();
        auto p = std::make_unique<Plain>();
        p->prepare_template();
        state.ResumeTiming();
        for (int i = 0; i < templates(); ++i) p->post_template();
        state.PauseTiming();
        written = bench::rows_of(p->db, "SELECT count(*), total(value), total(tax), total(tdate) FROM th WHERE hist = 'C'")
                      .add("legs", bench::rows_of(p->db, "SELECT count(*), total(debit), total(credit) FROM nth"))
                      .add("period totals", bench::rows_of(p->db, "SELECT count(*), total(debit), total(credit) FROM ap"))
                      .add("template", bench::rows_of(p->db, "SELECT tdate, eddate FROM th WHERE hist = 'R'"));
        p.reset();
        state.ResumeTiming();
    }
    bench::plain(state, "the template posted", written);
}

ACC_BENCHMARK(BM_SaveAndPost_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(BM_SaveAndPost_Plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(BM_SaveOnly_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(BM_Edit_Ours)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(BM_Edit_Plain)->Unit(benchmark::kMillisecond)->Iterations(3);
ACC_BENCHMARK(BM_ConvertProforma_Ours)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(BM_ConvertProforma_Plain)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(BM_TemplatePosted_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_TemplatePosted_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

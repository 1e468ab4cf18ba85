// Saving and posting purchase invoices, side by side with plain SQLite doing the same
// reads and writes on the same kind of file (WAL, the engine's orders as plain column
// indexes): 10^4 five-line invoices of 20 suppliers, each saved and posted in its own
// transaction.
//
//   build/bench/pl_post_bench                 (ACC_BENCH_INVOICES=2000 for a quick look)
//
// Per invoice both sides read the five settings the posting takes (the early settlement
// method, the creditors control, deduction and default purchase accounts, one leg per
// line or per account), the supplier and the lines' analysis codes, take the
// transaction code, write the header, five lines and the tax row, take a posting group,
// post the creditors and tax legs and one purchase leg per line, add to the supplier's
// balance and the year's turnover and write the posting fields back to the header. Per
// leg they read the account, find the period, add to or start the period-totals row,
// take the leg number and append the leg. The engine's caller has the document's tables
// open, as the document window has, and the engine takes the record locks of the
// supplier and its turnover (the plain side takes none).
//
// StockInvoices: the same invoices with five stock lines each (100 stock-controlled items,
// five different ones an invoice), in a company that keeps its stock from purchases.
// Besides the writes above both sides take a stock document code and write the stock
// document header, and per line take the movement code, read the item's code and data
// records, write the item's stock in hand, cost, last purchase and order quantity, append
// the receipt with its supplier and transaction, add to the item's purchases of the year,
// make or update the item's part record of the supplier, and keep the movement on the
// line; the header keeps its stock document. The engine takes the record locks of the
// items too.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "frame/procs/dates.h"
#include "plain_purchase.h"
#include "posting_books.h"
#include "purchase/pl_doc_save.h"
#include "purchase/pl_document.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;

const int kInvoices = [] {
    const char* n = std::getenv("ACC_BENCH_INVOICES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 10'000;
}();
constexpr int kSuppliers = 20;
constexpr int kLines = 5;
constexpr int kItems = 100;

Date tdate(int64_t i) { return Date::from_ymd(2025, 1 + static_cast<int>(i % 12), 1 + static_cast<int>(i % 28)); }
Decimal line_value(int64_t i, int l) { return Decimal::from_scaled(1000 + (i * 7 + l * 13) % 9973, 2); }
Decimal net(int64_t i) {
    Decimal n;
    for (int l = 0; l < kLines; ++l) n += line_value(i, l);
    return n;
}
Decimal tax(int64_t i) { return (net(i) * Decimal::parse("0.2")).round(2); }
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string acode(int64_t i) { return code8(1 + i % kSuppliers); }
const char* analysis(int l) { return l % 2 ? "CARR" : "MATS"; }
// The stock item of line l of invoice i: five different ones an invoice.
int item_of(int64_t i, int l) { return 1 + static_cast<int>((i * kLines + l) % kItems); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::PostingBooks {
    std::string creditors, tax_account, purchases, carriage;

    bool stock;

    explicit Engine(bool with_stock = false)
        : PostingBooks(bench::per_process("acc-pl-post-ours")), stock(with_stock) {
        auto& data = app->environment().database(db::Folder::Data);
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_to", "pl_ta"})
            data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        if (stock)
            for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_to", "sc_mc", "sc_sd", "sc_md"})
                data.create_table(db::Layouts::instance().get(t), app->environment().date_format);
        db::Cursor& st = ds->get("ac_st");
        for (int counter : {data::counter::pl_transaction, data::counter::sc_movement, data::counter::sc_document}) {
            st.go(counter);
            st.replace("st_num", Value(Decimal(1)));
        }
        creditors = account("2100", "N", 4), tax_account = account("2200", "N", 4),
        purchases = account("5100", "N", 5), carriage = account("5200", "N", 5);
        open_year();
        company.app_prds = frame::account_periods(ctx());
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[1].ncode[0] = tax_account;
        app->set_company_for_test(company);
        // Open as the document window has them when it posts.
        for (const char* t : {"pl_ac", "pl_th", "pl_td", "pl_tx", "pl_ta", "pl_to"}) ds->open(t);
        for (auto [slot, value] : {std::pair{data::ac_st::pl_creditors_control, creditors},
                                   std::pair{data::ac_st::nl_default_purchase_analysis, purchases},
                                   std::pair{data::ac_st::pl_minimum_postings, std::string("N")}}) {
            st.go(slot);
            st.replace("st_str", Value(value));
        }
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_ncode1", Value(purchases)},
                                 {"cd_rate1", Value(Decimal(1))}, {"cd_desc", Value("Materials")}});
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("CARR")}, {"cd_ncode1", Value(carriage)},
                                 {"cd_rate1", Value(Decimal(3))}, {"cd_desc", Value("Carriage")}});
        for (int c = 0; c < kSuppliers; ++c)
            ds->get("pl_ac").append({{"ac_acode", Value(code8(c + 1))}, {"ac_accno", Value("P" + std::to_string(c))},
                                     {"ac_name", Value("Supplier " + std::to_string(c))},
                                     {"ac_status", Value(Decimal(1))}, {"ac_termst", Value(Decimal(2))},
                                     {"ac_terms", Value(Decimal(30))}, {"ac_curr", Value("GBP")}});
        if (!stock) return;
        for (auto [slot, n] : {std::pair{data::ac_st::pl_stock_update, 1}, std::pair{data::ac_st::sc_cost_method, 1}}) {
            st.go(slot);
            st.replace("st_num", Value(Decimal(n)));
        }
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_to", "sc_mc"}) ds->open(t);
        db::Transaction t(st.database());
        for (int n = 1; n <= kItems; ++n) {
            ds->get("sc_sf").append({{"sf_scode", Value(code8(n))}, {"sf_sku", Value("ITEM" + std::to_string(n))},
                                     {"sf_desc", Value("Item " + std::to_string(n))}});
            ds->get("sc_st").append({{"st_scode", Value(code8(n))}, {"st_control", Value("Y")}});
        }
        t.commit();
    }
    // The document as the window holds it when Post is pressed.
    purchase::PlDocument document(int64_t i) {
        purchase::PlDocument d;
        d.acode = acode(i);
        d.tdate = tdate(i);
        d.ref = code8(i + 1);
        d.desc = "Invoice";
        d.curr = "GBP";
        for (int l = 0; l < kLines; ++l)
            d.lines.push_back({.qty = Decimal(1), .desc = "Line", .panal = analysis(l), .taxcode = "1",
                               .each = line_value(i, l), .value = line_value(i, l)});
        if (stock)
            for (int l = 0; l < kLines; ++l) d.lines[static_cast<size_t>(l)].scode = code8(item_of(i, l));
        return d;
    }
    sqlite3* handle() { return app->environment().database(db::Folder::Data).handle(); }
    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        purchase::PlDocument d = document(i);
        auto r = purchase::pl_tran_save(ctx(), d, "P");
        if (!r) throw std::runtime_error(r.reason());
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::PlainPurchaseBooks {
    struct Stmts {
        sqlite3_stmt *code, *header, *line, *taxes;
    } p{};
    // The stock side: the codes' and data records of the items, the movements, the stock
    // documents, the yearly totals and the part records, with the engine's orders.
    struct StockStmts {
        sqlite3_stmt *header, *line, *mref_used, *href_used, *document, *code, *item, *item_write, *movement,
            *year_add, *year_new, *part, *part_new, *part_set;
    } s{};
    bool stock;

    explicit Plain(bool with_stock = false)
        : PlainPurchaseBooks(bench::per_process("acc-pl-post-plain"), {"2100", "2200", "5100", "5200"},
                             {leg_slot, group_slot, 51, 151, 160}, kSuppliers),
          stock(with_stock) {
        make_settings("(501, '', 0), (54, '       1', 0), (76, '', 0), (102, '       3', 0), (77, 'N', 0),"
                      " (89, '', 1), (155, '', 1), (85, '', 0)");
        exec("CREATE TABLE cd (type TEXT, code TEXT, ncode1 TEXT, ncode5 TEXT, rate1 INTEGER, descr TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);");
        exec("INSERT INTO cd VALUES ('R', 'MATS', '       3', '', 1, 'Materials'),"
             " ('R', 'CARR', '       4', '', 3, 'Carriage');");
        p.code = prep("SELECT ncode1, ncode5, rate1, descr FROM cd WHERE type = 'R' AND code = ?");
        p.header = prep("INSERT INTO pth VALUES (?1, ?2, 1, 'C', ?3, ?4, 'Invoice', '', ?5, ?6, ?6, 0, 'GBP', ?5, ?6,"
                        " ?7, '', '', '', 20250314, '10:30', 'BENCH', 'Created')");
        p.line = prep("INSERT INTO ptd VALUES (?1, ?2, 1, 'Line', ?3, ' 1', ?4, ?4, ?4, ?4, '', '', '')");
        p.taxes = prep("INSERT INTO ptx VALUES (?1, ' 1', ?2, '', ?3, ?3, 20, ?4, ?4, '       2')");
        if (stock) make_stock();
    }
    ~Plain() {
        for (sqlite3_stmt* q : {p.code, p.header, p.line, p.taxes, s.header, s.line, s.mref_used, s.href_used,
                                s.document, s.code, s.item, s.item_write, s.movement, s.year_add, s.year_new, s.part,
                                s.part_new, s.part_set})
            sqlite3_finalize(q);
    }
    sqlite3* handle() { return db; }
    void make_stock() {
        exec("ALTER TABLE ptd ADD COLUMN scode TEXT; ALTER TABLE ptd ADD COLUMN mref TEXT;"
             "CREATE TABLE sf (scode TEXT, sku TEXT, descr TEXT, status TEXT, xcode TEXT, sacode TEXT);"
             "CREATE INDEX sf1 ON sf(scode); CREATE INDEX sf2 ON sf(sku); CREATE INDEX sf3 ON sf(upper(substr(descr, 1, 20)));"
             "CREATE INDEX sf4 ON sf(xcode); CREATE INDEX sf5 ON sf(substr(sku, -10)); CREATE INDEX sf6 ON sf(sacode, sku);"
             "CREATE INDEX sf7 ON sf(sacode, upper(substr(descr, 1, 20)));"
             "CREATE TABLE item (scode TEXT, barcode TEXT, control TEXT, cstper INTEGER, pcost INTEGER, pdate INTEGER,"
             " qty_pop INTEGER, qty_stk INTEGER, tot_val INTEGER, tot_cst INTEGER, pacode TEXT, uoi INTEGER);"
             "CREATE INDEX item1 ON item(scode); CREATE INDEX item2 ON item(barcode);"
             "CREATE TABLE mo (mref TEXT, scode TEXT, href TEXT, acode TEXT, name TEXT, date INTEGER, type INTEGER,"
             " sku TEXT, descr TEXT, price INTEGER, per INTEGER, qty INTEGER, fifo INTEGER, lifo INTEGER,"
             " cost INTEGER, cstprc INTEGER, cstper INTEGER, cmeth TEXT, tcode TEXT);"
             "CREATE INDEX mo1 ON mo(mref); CREATE INDEX mo2 ON mo(scode, date, acode, name, type, price, per, qty, cost, cstprc, cstper); CREATE INDEX mo3 ON mo(acode, date);"
             "CREATE INDEX mo4 ON mo(href, mref); CREATE INDEX mo5 ON mo(date, mref);"
             "CREATE INDEX mo6 ON mo(scode, fifo <= 0, date); CREATE INDEX mo7 ON mo(scode, lifo <= 0, date);"
             "CREATE TABLE mh (href TEXT, dref TEXT, date INTEGER, type INTEGER, acode TEXT, dcode TEXT, source TEXT,"
             " tcode TEXT, cdate INTEGER, ctime TEXT, cwho TEXT);"
             "CREATE INDEX mh1 ON mh(href); CREATE INDEX mh2 ON mh(date);"
             "CREATE INDEX mh3 ON mh(acode, date, upper(dref), source); CREATE INDEX mh4 ON mh(tcode);"
             "CREATE TABLE sto (scode TEXT, year TEXT, sqty INTEGER, sval INTEGER, cval INTEGER, pqty INTEGER,"
             " pval INTEGER); CREATE INDEX sto1 ON sto(scode, year);"
             "CREATE TABLE mc (scode TEXT, acode TEXT, mcode TEXT, manf TEXT, lcost INTEGER, clcost INTEGER,"
             " costper INTEGER, ldate INTEGER, ltype INTEGER, lcode TEXT, curr TEXT, retail INTEGER, retper INTEGER,"
             " minord INTEGER, uoi INTEGER, pref TEXT);"
             "CREATE INDEX mc1 ON mc(scode, acode, mcode); CREATE INDEX mc2 ON mc(manf, mcode);"
             "CREATE INDEX mc3 ON mc(acode, mcode); CREATE INDEX mc4 ON mc(scode, manf, mcode);"
             "CREATE INDEX mc5 ON mc(mcode, lcost / costper);");
        exec("BEGIN");
        for (int n = 1; n <= kItems; ++n)
            exec(("INSERT INTO sf VALUES ('" + code8(n) + "', 'ITEM" + std::to_string(n) + "', 'Item " +
                 std::to_string(n) + "', '', '', ''); INSERT INTO item VALUES ('" + code8(n) +
                 "', '', 'Y', 0, 0, 0, 0, 0, 0, 0, '', 0);")
                     .c_str());
        exec("COMMIT");
        s.header = prep("INSERT INTO pth VALUES (?1, ?2, 1, 'C', ?3, ?4, 'Invoice', '', ?5, ?6, ?6, 0, 'GBP', ?5, ?6,"
                        " ?7, '', ?8, '', 20250314, '10:30', 'BENCH', 'Created')");
        s.line = prep("INSERT INTO ptd VALUES (?1, ?2, 1, 'Line', ?3, ' 1', ?4, ?4, ?4, ?4, '', '', '', ?5, ?6)");
        s.mref_used = prep("SELECT 1 FROM mo WHERE mref = ? LIMIT 1");
        s.href_used = prep("SELECT 1 FROM mh WHERE href = ? LIMIT 1");
        s.document = prep("INSERT INTO mh VALUES (?1, ?2, ?3, 3, ?4, '', 'PL', ?5, 20250314, '10:30:00', 'BENCH')");
        s.code = prep("SELECT sku, descr FROM sf WHERE scode = ?");
        s.item = prep("SELECT rowid, control, pdate, cstper, qty_pop, qty_stk, tot_val, tot_cst, uoi FROM item"
                      " WHERE scode = ?");
        s.item_write = prep("UPDATE item SET pdate = ?2, pcost = coalesce(?3, pcost), qty_pop = ?4, qty_stk = ?5, tot_val = ?6,"
                            " tot_cst = ?7 WHERE rowid = ?1");
        s.movement = prep("INSERT INTO mo VALUES (?1, ?2, ?3, ?4, '', ?5, 3, ?6, ?7, 0, 100, ?8, ?9, ?9, ?10, ?11, 100,"
                          " '', ?12)");
        s.year_add = prep("UPDATE sto SET pqty = pqty + ?3, pval = pval + ?4 WHERE scode = ?1 AND year = ?2");
        s.year_new = prep("INSERT INTO sto VALUES (?1, ?2, 0, 0, 0, ?3, ?4)");
        s.part = prep("SELECT rowid, ldate FROM mc WHERE scode = ?1 AND acode = ?2");
        s.part_new = prep("INSERT INTO mc VALUES (?1, ?2, '', '', ?3, ?3, 100, ?4, 3, '', 'GBP', 0, 100, 100, ?5, 'N')");
        s.part_set = prep("UPDATE mc SET lcost = ?2, clcost = ?2, costper = 100, ldate = ?3, ltype = 3, curr = 'GBP',"
                          " lcode = '' WHERE rowid = ?1");
    }

    // A receipt of one unit of item `scode` at `cost` (hundredths) from supplier `ac` on
    // day `d` (yyyymmdd) under stock document `href`: the item, the movement, the year's
    // purchases and the supplier's part record. Returns the movement's code.
    std::string receive(const std::string& scode, const std::string& ac, const std::string& href,
                        const std::string& tcode, long long d, long long cost) {
        const std::string mref = next_code(151, s.mref_used);
        text(s.code, 1, scode);
        if (sqlite3_step(s.code) != SQLITE_ROW) throw std::runtime_error("no stock code");
        const std::string sku = col(s.code, 0), desc = col(s.code, 1);
        sqlite3_reset(s.code);
        text(s.item, 1, scode);
        if (sqlite3_step(s.item) != SQLITE_ROW) throw std::runtime_error("no stock item");
        const long long rowid = sqlite3_column_int64(s.item, 0);
        const bool controlled = col(s.item, 1) == "Y";
        long long pdate = sqlite3_column_int64(s.item, 2);
        const long long pop = sqlite3_column_int64(s.item, 4), stk = sqlite3_column_int64(s.item, 5),
                        val = sqlite3_column_int64(s.item, 6), tot = sqlite3_column_int64(s.item, 7),
                        uoi = sqlite3_column_int64(s.item, 8);
        sqlite3_reset(s.item);
        // One unit (100 hundredths) at `cost`: the layer and the cost in stock as FIFO keeps them.
        const long long qty = 100;
        long long stock = stk, layer = 0, total = tot, value = val;
        if (controlled) {
            stock = stk + qty;
            if (stock > qty) layer = qty, total = tot + cost;
            else if (stock == qty) layer = qty, total = cost;
            else if (stock <= 0) total = 0;
            else layer = stock, total = stock * cost / 100;
            if (stock == 0) value = total = 0;
        }
        long long pcost_set = -1;
        if (pdate == 0 || d >= pdate) pdate = d, pcost_set = cost * 100;
        sqlite3_bind_int64(s.item_write, 1, rowid);
        sqlite3_bind_int64(s.item_write, 2, pdate);
        if (pcost_set >= 0) sqlite3_bind_int64(s.item_write, 3, pcost_set);
        else sqlite3_bind_null(s.item_write, 3);
        sqlite3_bind_int64(s.item_write, 4, std::max(pop, 0LL));
        sqlite3_bind_int64(s.item_write, 5, stock);
        sqlite3_bind_int64(s.item_write, 6, std::max(value, 0LL));
        sqlite3_bind_int64(s.item_write, 7, std::max(total, 0LL));
        step(s.item_write);
        text(s.movement, 1, mref);
        text(s.movement, 2, scode);
        text(s.movement, 3, href);
        text(s.movement, 4, ac);
        sqlite3_bind_int64(s.movement, 5, d);
        text(s.movement, 6, sku);
        text(s.movement, 7, desc);
        sqlite3_bind_int64(s.movement, 8, qty);
        sqlite3_bind_int64(s.movement, 9, layer);
        sqlite3_bind_int64(s.movement, 10, cost);
        sqlite3_bind_int64(s.movement, 11, cost * 100);
        text(s.movement, 12, tcode);
        step(s.movement);
        for (sqlite3_stmt* q : {s.year_add, s.year_new}) {
            text(q, 1, scode);
            text(q, 2, "2025");
            sqlite3_bind_int64(q, 3, qty);
            sqlite3_bind_int64(q, 4, cost);
        }
        step(s.year_add);
        if (sqlite3_changes(db) == 0) step(s.year_new);
        text(s.part, 1, scode);
        text(s.part, 2, ac);
        long long part = 0, ldate = 0;
        if (sqlite3_step(s.part) == SQLITE_ROW) part = sqlite3_column_int64(s.part, 0), ldate = sqlite3_column_int64(s.part, 1);
        sqlite3_reset(s.part);
        if (part == 0) {
            text(s.part_new, 1, scode);
            text(s.part_new, 2, ac);
            sqlite3_bind_int64(s.part_new, 3, cost * 100);
            sqlite3_bind_int64(s.part_new, 4, d);
            sqlite3_bind_int64(s.part_new, 5, uoi);
            step(s.part_new);
        } else if (ldate <= d) {
            sqlite3_bind_int64(s.part_set, 1, part);
            sqlite3_bind_int64(s.part_set, 2, cost * 100);
            sqlite3_bind_int64(s.part_set, 3, d);
            step(s.part_set);
        }
        return mref;
    }

    [[gnu::noinline]] void post(int64_t i) {  // its own frame, for instruction counts
        const Date date = tdate(i);
        const long long d = std::stoll(date.dtos());
        const std::string ac = acode(i), ref = code8(i + 1);
        begin();
        setting(501), setting(76);  // the method and the deduction account: neither applies here
        const std::string creditors = setting(54).first, default_purchase = setting(102).first;
        if (setting(77).first != "N") throw std::runtime_error("one leg per line expected");
        if (stock && (setting(89).second != 1 || setting(155).second != 1 || setting(85).second != 0))
            throw std::runtime_error("stock kept from purchases at FIFO expected");
        const std::string accno = supplier_accno(ac);
        // The lines' analysis codes: checked, then posted to.
        std::vector<std::string> accounts;
        for (int l = 0; l < kLines; ++l) {
            text(p.code, 1, analysis(l));
            if (sqlite3_step(p.code) != SQLITE_ROW) throw std::runtime_error("analysis code");
            accounts.push_back(col(p.code, 0).empty() ? default_purchase : col(p.code, 0));
            sqlite3_reset(p.code);
        }
        const std::string tcode = next_code(51, pd.tcode_used);
        const Decimal goods = net(i), taxed = tax(i), value = goods + taxed;
        std::string href;
        if (stock) {
            href = next_code(160, s.href_used);
            text(s.document, 1, href);
            text(s.document, 2, "Invoice " + text::trim(ref));
            sqlite3_bind_int64(s.document, 3, d);
            text(s.document, 4, ac);
            text(s.document, 5, tcode);
            step(s.document);
        }
        sqlite3_stmt* header = stock ? s.header : p.header;
        text(header, 1, tcode);
        text(header, 2, ac);
        sqlite3_bind_int64(header, 3, d);
        text(header, 4, ref);
        sqlite3_bind_int64(header, 5, value.scaled_int64(2));
        sqlite3_bind_int64(header, 6, taxed.scaled_int64(2));
        sqlite3_bind_int64(header, 7, d);
        if (stock) text(header, 8, href);
        step(header);
        for (int l = 0; l < kLines; ++l) {
            sqlite3_stmt* line = stock ? s.line : p.line;
            const long long cost = line_value(i, l).scaled_int64(2);
            text(line, 1, tcode);
            text(line, 2, text::pad_left(std::to_string(l + 1), 3));
            text(line, 3, analysis(l));
            sqlite3_bind_int64(line, 4, cost);
            if (stock) {
                const std::string scode = code8(item_of(i, l));
                text(line, 5, scode);
                text(line, 6, receive(scode, ac, href, tcode, d, cost));
            }
            step(line);
        }
        text(p.taxes, 1, tcode);
        sqlite3_bind_int64(p.taxes, 2, d);
        sqlite3_bind_int64(p.taxes, 3, goods.scaled_int64(2));
        sqlite3_bind_int64(p.taxes, 4, taxed.scaled_int64(2));
        step(p.taxes);
        const std::string group = next_group();
        const std::string main = accno + "  Inv " + ref + "  Invoice";
        leg(group, creditors, date, main.c_str(), source.c_str(), tcode.c_str(), Decimal(0), value);
        leg(group, ncode(1), date, (main + " VAT").c_str(), source.c_str(), tcode.c_str(), taxed, Decimal(0));
        const std::string line_desc = accno + "  Inv " + ref + "  Line";
        for (int l = 0; l < kLines; ++l)
            leg(group, accounts[static_cast<size_t>(l)], date, line_desc.c_str(), source.c_str(), tcode.c_str(),
                line_value(i, l), Decimal(0));
        finish_document(ac, tcode, group, d, value, taxed, goods);
        commit();
    }
};

// What the engine wrote beyond the legs: balances, turnover, headers and, with stock, the
// lines' movements, the movements, items, yearly purchases, part records and documents.
bench::Figures written(Engine& e) {
    bench::Figures f =
        e.written()
            .add("balances", e.rows_of("SELECT ac_acode, ac_balance FROM pl_ac WHERE _del = 0"))
            .add("turnover", e.rows_of("SELECT to_acode, to_year, to_value FROM pl_to WHERE _del = 0 AND to_value <> 0"))
            .add("documents", e.rows_of("SELECT th_tcode, th_acode, th_value, th_ostdg, th_nlpost" +
                                        std::string(e.stock ? ", th_href" : "") + " FROM pl_th WHERE _del = 0"));
    if (!e.stock) return f;
    return f.add("lines", e.rows_of("SELECT td_tcode, td_line, td_scode, td_mref FROM pl_td WHERE _del = 0"))
        .add("movements", e.rows_of("SELECT mo_mref, mo_scode, mo_href, mo_acode, mo_tcode, mo_date, mo_type,"
                                    " rtrim(mo_sku), rtrim(mo_desc), mo_qty, mo_qtyfifo, mo_qtylifo, mo_cost, mo_cstprc"
                                    " FROM sc_mo WHERE _del = 0"))
        .add("items", e.rows_of("SELECT st_scode, st_qty_stk, st_tot_cst, st_tot_val, st_pcost, st_pdate, st_qty_pop"
                                " FROM sc_st WHERE _del = 0"))
        .add("yearly", e.rows_of("SELECT to_scode, to_year, to_pqty, to_pval FROM sc_to WHERE _del = 0"))
        .add("parts", e.rows_of("SELECT mc_scode, mc_acode, mc_lcost, mc_clcost, mc_ldate, mc_ltype FROM sc_mc"
                                " WHERE _del = 0"))
        .add("stock documents", e.rows_of("SELECT mh_href, rtrim(mh_dref), mh_date, mh_type, mh_acode, mh_tcode,"
                                          " mh_source FROM sc_mh WHERE _del = 0"));
}
bench::Figures written(Plain& p) {
    bench::Figures f = p.written()
                           .add("balances", bench::rows_of(p.db, "SELECT acode, balance FROM pac"))
                           .add("turnover", bench::rows_of(p.db, "SELECT acode, year, value FROM pto WHERE value <> 0"))
                           .add("documents", bench::rows_of(p.db, "SELECT tcode, acode, value, ostdg, nlpost" +
                                                                      std::string(p.stock ? ", href" : "") + " FROM pth"));
    if (!p.stock) return f;
    return f.add("lines", bench::rows_of(p.db, "SELECT tcode, line, scode, mref FROM ptd"))
        .add("movements", bench::rows_of(p.db, "SELECT mref, scode, href, acode, tcode, date, type, sku, descr, qty,"
                                               " fifo, lifo, cost, cstprc FROM mo"))
        .add("items", bench::rows_of(p.db, "SELECT scode, qty_stk, tot_cst, tot_val, pcost, pdate, qty_pop FROM item"))
        .add("yearly", bench::rows_of(p.db, "SELECT scode, year, pqty, pval FROM sto"))
        .add("parts", bench::rows_of(p.db, "SELECT scode, acode, lcost, clcost, ldate, ltype FROM mc"))
        .add("stock documents", bench::rows_of(p.db, "SELECT href, dref, date, type, acode, tcode, source FROM mh"));
}

// The pages the connection has written to the log so far (each commit writes the pages
// its transaction dirtied).
long long pages_written(sqlite3* db) {
    int now = 0, high = 0;
    sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_WRITE, &now, &high, 0);
    return now;
}

// Each run saves and posts every invoice once: the books are made for the run, the timing
// covers the saves alone. The pages an invoice's commit writes are reported beside.
template <class Side>
void run(benchmark::State& state, bool stock, const char* what, bool (*report)(benchmark::State&, const std::string&,
                                                                                const bench::Figures&)) {
    bench::Figures made;  // the last run's, for the check
    for (auto _ : state) {
        state.PauseTiming();
        auto side = std::make_unique<Side>(stock);
        const long long pages = pages_written(side->handle());
        state.ResumeTiming();
        for (int64_t i = 0; i < kInvoices; ++i) side->post(i);
        state.PauseTiming();
        state.counters["pages_per_invoice"] =
            static_cast<double>(pages_written(side->handle()) - pages) / static_cast<double>(kInvoices);
        made = written(*side);
        side.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices);
    report(state, what, made);
}

void BM_Invoices_Ours(benchmark::State& state) {
    run<Engine>(state, false, "the invoices saved and posted", bench::ours);
}
void BM_Invoices_Plain(benchmark::State& state) {
    run<Plain>(state, false, "the invoices saved and posted", bench::plain);
}
void BM_StockInvoices_Ours(benchmark::State& state) {
    run<Engine>(state, true, "the stock invoices saved and posted", bench::ours);
}
void BM_StockInvoices_Plain(benchmark::State& state) {
    run<Plain>(state, true, "the stock invoices saved and posted", bench::plain);
}

ACC_BENCHMARK(BM_Invoices_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Invoices_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_StockInvoices_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_StockInvoices_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

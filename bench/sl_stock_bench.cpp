// The stock side of posting a sales invoice, side by side with plain SQLite doing the same
// reads and writes: a document of 20 stock lines, each item holding N = 50 open FIFO
// layers of one unit, each line selling 50 units (every layer walked and used up, in both
// layer columns). Before each document, untimed, every item is given its 50 layers again.
//
//   build/bench/sl_stock_bench
//
// Per document both sides read the header and the customer, take a header code and write
// the stock document header; per line they read the cost line and its document line,
// take a movement code, read and write the item, append the movement, walk and lower both
// layer columns, add to the item's yearly and monthly sales, and link both lines to the
// movement; then they write the header's cost and stock document code. Plain SQLite finds
// the open layers through partial indexes of the movements that hold one; before it
// reports, both sides' movements, layers and stock are compared.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "frame/procs/codes.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_stock.h"
#include "stock/sc_proc.h"

namespace {

using namespace acc;
namespace TH = data::sl_th;
namespace TD = data::sl_td;
namespace TC = data::sl_tc;
namespace MO = data::sc_mo;
namespace ST = data::sc_st;

// Both sides loop over these two figures, but the plain side's SQL also carries 50, 10000 and
// 125000 as literals. A new number of layers has to go into those texts too, or the two sides post
// different documents.
constexpr int kLines = 20;
constexpr int kLayers = 50;
std::string code8(int64_t n) { return Decimal(n).str(8, 0); }
std::string item_code(int l) { return code8(1 + l); }

// ------------------------------------------------------------------ the engine

struct Engine : bench::BenchCompany {
    // `docs` numbers the documents and also dates the layers: `restock` runs before `document`
    // raises it, so the first layers are dated 1 January 2025 and the second set 2 January.
    int64_t docs = 0, moves = 0;
    Engine() : BenchCompany(bench::per_process("acc-sl-stock-ours")) {
        company.app_year = "2025";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        open_session();
        create_tables({"ac_st", "nl_pd", "sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md",
                       "sc_sd", "sc_to", "sc_mc"});
        // The movement counter has to exist before the first `restock`, which reads its number and
        // writes it back.
        start_counters({frame::counter::sc_movement, frame::counter::sc_document, frame::counter::sc_item});
        db::Cursor& st = ds->get("ac_st");
        // `replace` writes to the record the cursor stands on, so each setting is written by going
        // to its slot first.
        st.go(data::ac_st::sc_cost_method);
        st.replace("st_num", Value(Decimal(1)));
        ds->open("sl_ac").append({{"ac_acode", Value(code8(1))}, {"ac_accno", Value("CUST")}, {"ac_name", Value("Customer")}});
        for (const char* t : {"sl_th", "sl_td", "sl_tc", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_sd", "sc_to"}) ds->open(t);
        // Each item gets a record in both item tables under one code. Its stock starts without
        // layers; `restock` adds the quantity and the cost.
        for (int l = 0; l < kLines; ++l) {
            ds->get("sc_sf").append({{"sf_scode", Value(item_code(l))}, {"sf_sku", Value("ITEM" + std::to_string(l))}});
            ds->get("sc_st").append({{ST::st_scode, Value(item_code(l))}, {ST::st_control, Value("Y")},
                                     {ST::st_retail, Value(Decimal(25))}, {ST::st_retper, Value(Decimal(1))}});
        }
    }
    // Every item's 50 layers of one unit, appended as receipts whose movement codes come
    // from the counter, as every movement's does.
    void restock() {
        // Takes one run of movement codes for all the layers instead of going to the counter each
        // time. With the counter at n, the 20 x 50 layers get n to n + 999, and n + 1000 is
        // written back at the end.
        db::Cursor& mo = ds->get("sc_mo");
        db::Cursor& st = ds->get("sc_st");
        db::Cursor& counter = ds->get("ac_st");
        db::Transaction t(mo.database());
        counter.go(frame::counter::sc_movement);
        int64_t mref = counter.number("st_num").to_int64();
        for (int l = 0; l < kLines; ++l) {
            for (int k = 0; k < kLayers; ++k, ++moves)
                mo.append({{MO::mo_mref, Value(code8(mref++))}, {MO::mo_scode, Value(item_code(l))},
                           {MO::mo_date, Value(Date::from_ymd(2025, 1, 1).add_days(static_cast<int>(docs)))},
                           {MO::mo_type, Value(Decimal(3))}, {MO::mo_qty, Value(Decimal(1))},
                           {MO::mo_qtyfifo, Value(Decimal(1))}, {MO::mo_qtylifo, Value(Decimal(1))},
                           {MO::mo_cost, Value(Decimal(2))}, {MO::mo_cstprc, Value(Decimal(2))},
                           {MO::mo_cstper, Value(Decimal(1))}});
            // The new stock is worked out from the record's present figures, so the cursor has to
            // be on the item before they are read. Each call adds 50 units and a cost of 2 x 50 =
            // 100.
            st.set_order(ST::by_code);
            st.seek_exact(item_code(l));
            st.replace({{ST::st_qty_stk, Value(st.number(ST::st_qty_stk) + Decimal(kLayers))},
                        {ST::st_tot_cst, Value(st.number(ST::st_tot_cst) + Decimal(2 * kLayers))}});
        }
        // The cursor is put on the movement slot again because `replace` writes the current
        // record. The write belongs to the same transaction as the layers, so the codes used and
        // the counter change together; without it the next movements would be given codes the
        // layers already hold.
        counter.go(frame::counter::sc_movement);
        counter.replace("st_num", Value(Decimal(mref)));
        t.commit();
    }
    // The document as the form saves it.
    std::string document() {
        // Raises `docs` first, so the first document has code 1 and reference INV1. The code is
        // returned because the posting finds the document by it.
        const std::string tcode = code8(++docs);
        db::Transaction t(ds->get("sl_th").database());
        ds->get("sl_th").append({{TH::th_tcode, Value(tcode)}, {TH::th_acode, Value(code8(1))},
                                 {TH::th_type, Value(Decimal(1))}, {TH::th_hist, Value("C")},
                                 {TH::th_source, Value(Decimal(1))}, {TH::th_ref, Value("INV" + std::to_string(docs))},
                                 {TH::th_tdate, Value(Date::from_ymd(2025, 3, 10))}});
        // A document line and its cost line share the number l + 1 in `td_ident` and `tc_ident`,
        // which is how they are paired. The line sells 50 at 25, a value of 1250, and costs 50 at
        // 2, a value of 100.
        for (int l = 0; l < kLines; ++l) {
            ds->get("sl_td").append({{TD::td_tcode, Value(tcode)}, {TD::td_line, Value(text::pad_left(std::to_string(l + 1), 3))},
                                     {TD::td_ident, Value(Decimal(l + 1))}, {TD::td_qty, Value(Decimal(kLayers))},
                                     {TD::td_each, Value(Decimal(25))}, {TD::td_per, Value(Decimal(1))},
                                     {TD::td_value, Value(Decimal(25 * kLayers))}});
            ds->get("sl_tc").append({{TC::tc_tcode, Value(tcode)}, {TC::tc_ident, Value(Decimal(l + 1))},
                                     {TC::tc_scode, Value(item_code(l))}, {TC::tc_qty, Value(Decimal(kLayers))},
                                     {TC::tc_each, Value(Decimal(2))}, {TC::tc_per, Value(Decimal(1))},
                                     {TC::tc_value, Value(Decimal(2 * kLayers))}, {TC::tc_cmeth, Value("I")}});
        }
        t.commit();
        return tcode;
    }
};

// ------------------------------------------------------------------ plain SQLite

struct Plain : bench::BenchCompany, bench::PlainDb {
    int64_t docs = 0, moves = 0, heads = 0;
    // Prepared once in the constructor and kept for the whole run, so the timed `post` only binds
    // and steps. SQLite refuses a bind on a statement that has been stepped and not reset, so each
    // use has to end with a reset.
    sqlite3_stmt *begin, *commit, *header, *customer, *costs, *line, *item, *item_set, *move, *walk_fifo, *walk_lifo,
        *set_fifo, *set_lifo, *to_add, *to_new, *sd_add, *sd_new, *tc_link, *td_link, *head_new, *th_set, *take_number;
    Plain() : BenchCompany(bench::per_process("acc-sl-stock-plain")) {
        open_session();
        create_tables({"ac_st"});
        open_plain(SQLITE_OPEN_READWRITE);
        // The handle is set before the first statement runs. `plain` and `PlainDb::db` are the
        // same connection from here on, and the later counts and comparisons go through the second
        // name.
        PlainDb::db = plain;
        // Money is held in hundredths and quantities in whole units. The indexes mo6 and mo7 hold
        // a movement only while its layer column is above zero, so a used-up layer drops out of
        // them. In `cnt`, slot 151 numbers the movements and slot 160 the stock document headers.
        exec("PRAGMA journal_mode=WAL;"
             "CREATE TABLE th (tcode TEXT, acode TEXT, type INTEGER, source INTEGER, ref TEXT, tdate INTEGER,"
             " cost INTEGER, href TEXT); CREATE INDEX th2 ON th(tcode);"
             "CREATE TABLE ac (acode TEXT, name TEXT); CREATE INDEX ac2 ON ac(acode);"
             "CREATE TABLE td (tcode TEXT, ident INTEGER, each INTEGER, per INTEGER, value INTEGER, mref TEXT);"
             "CREATE INDEX td2 ON td(tcode, ident);"
             "CREATE TABLE tc (tcode TEXT, ident INTEGER, scode TEXT, qty INTEGER, each INTEGER, per INTEGER,"
             " value INTEGER, cmeth TEXT, mref TEXT); CREATE INDEX tc1 ON tc(tcode, ident);"
             "CREATE TABLE st (scode TEXT, control TEXT, qty INTEGER, totcst INTEGER, totval INTEGER, retail INTEGER,"
             " sdate INTEGER); CREATE INDEX st1 ON st(scode);"
             "CREATE TABLE mo (mref TEXT, scode TEXT, href TEXT, acode TEXT, name TEXT, date INTEGER, type INTEGER,"
             " descr TEXT, price INTEGER, per INTEGER, qty INTEGER, fifo INTEGER, lifo INTEGER, cost INTEGER,"
             " cstprc INTEGER, cstper INTEGER, cmeth TEXT, source INTEGER, tcode TEXT);"
             "CREATE INDEX mo1 ON mo(mref); CREATE INDEX mo2 ON mo(scode, date, acode, name, type, price, per, qty, cost, cstprc, cstper); CREATE INDEX mo4 ON mo(href, mref);"
             "CREATE INDEX mo6 ON mo(scode, date) WHERE fifo > 0; CREATE INDEX mo7 ON mo(scode, date) WHERE lifo > 0;"
             "CREATE TABLE mh (href TEXT, dref TEXT, date INTEGER, type INTEGER, acode TEXT, tcode TEXT, source TEXT);"
             "CREATE INDEX mh1 ON mh(href);"
             "CREATE TABLE sto (scode TEXT, year TEXT, sqty INTEGER, sval INTEGER, cval INTEGER);"
             "CREATE INDEX sto1 ON sto(scode, year);"
             "CREATE TABLE ssd (scode TEXT, year TEXT, m3 INTEGER); CREATE INDEX ssd1 ON ssd(scode, year);"
             "CREATE TABLE cnt (slot INTEGER PRIMARY KEY, num INTEGER); INSERT INTO cnt VALUES (151, 1), (160, 1);"
             "INSERT INTO ac VALUES ('       1', 'Customer')");
        for (int l = 0; l < kLines; ++l)
            exec(("INSERT INTO st VALUES ('" + item_code(l) + "', 'Y', 0, 0, 0, 2500, 0)").c_str());
        // IMMEDIATE takes the write lock at the start, so the reads and the writes of a posting
        // run under one lock.
        begin = prep("BEGIN IMMEDIATE");
        commit = prep("COMMIT");
        header = prep("SELECT acode, type, source, ref, tdate FROM th WHERE tcode = ?");
        customer = prep("SELECT name FROM ac WHERE acode = ?");
        costs = prep("SELECT rowid, ident, scode, qty, each, per, value, cmeth FROM tc WHERE tcode = ? ORDER BY tcode, ident");
        line = prep("SELECT rowid, each, per, value FROM td WHERE tcode = ? AND ident = ?");
        item = prep("SELECT rowid, qty, totcst, totval, retail, sdate, control FROM st WHERE scode = ?");
        item_set = prep("UPDATE st SET qty = ?1, totcst = ?2, totval = ?3, sdate = ?4 WHERE rowid = ?5");
        // Fourteen parameters fill nineteen columns; the others are fixed. Both layer columns are
        // 0, so a sale does not enter the partial indexes and is not met as a layer by the walks
        // that follow.
        move = prep("INSERT INTO mo VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, 'Line', ?7, ?8, ?9, 0, 0, ?10, ?11, ?12, ?13, 1, ?14)");
        // The condition repeats the partial index's own, which SQLite needs before it may use that
        // index. The order is the index's order with rowid last, so no sort is needed.
        walk_fifo = prep("SELECT rowid, fifo FROM mo WHERE scode = ? AND fifo > 0 ORDER BY scode, date, rowid");
        // The same walk backwards, newest layer first.
        walk_lifo = prep("SELECT rowid, lifo FROM mo WHERE scode = ? AND lifo > 0 ORDER BY scode DESC, date DESC, rowid DESC");
        set_fifo = prep("UPDATE mo SET fifo = ? WHERE rowid = ?");
        set_lifo = prep("UPDATE mo SET lifo = ? WHERE rowid = ?");
        // This statement and the insert below number their parameters alike, so one set of binds
        // in `post` serves both. The same holds for the next pair.
        to_add = prep("UPDATE sto SET sqty = sqty + ?1, sval = sval + ?2, cval = cval + ?3 WHERE scode = ?4 AND year = '2025'");
        to_new = prep("INSERT INTO sto VALUES (?4, '2025', ?1, ?2, ?3)");
        sd_add = prep("UPDATE ssd SET m3 = m3 + ?1 WHERE scode = ?2 AND year = '2025'");
        sd_new = prep("INSERT INTO ssd VALUES (?2, '2025', ?1)");
        tc_link = prep("UPDATE tc SET mref = ? WHERE rowid = ?");
        td_link = prep("UPDATE td SET mref = ? WHERE rowid = ?");
        head_new = prep("INSERT INTO mh VALUES (?, ?, ?, 1, ?, ?, 'SL')");
        th_set = prep("UPDATE th SET cost = ?, href = ? WHERE tcode = ?");
        // The number handed out is the one before the increase: a slot at 1 moves to 2 and returns
        // 1.
        take_number = prep("UPDATE cnt SET num = num + 1 WHERE slot = ? RETURNING num - 1");
    }
    // The column is read and copied between the two steps, since a row's values are gone once the
    // statement moves on. `post` calls this inside its transaction, so numbers and records are
    // committed together.
    std::string counter(int slot) {
        sqlite3_bind_int(take_number, 1, slot);
        sqlite3_step(take_number);
        const std::string out = code8(sqlite3_column_int64(take_number, 0));
        sqlite3_step(take_number);  // done: the update is complete
        sqlite3_reset(take_number);
        return out;
    }
    void restock() {
        exec("BEGIN");
        sqlite3_stmt* add = prep("INSERT INTO mo (mref, scode, date, type, qty, fifo, lifo, cost, cstprc, cstper) VALUES"
                                 " (?, ?, ?, 3, 1, 1, 1, 200, 200, 1)");
        for (int l = 0; l < kLines; ++l) {
            for (int k = 0; k < kLayers; ++k) {
                // The first of the eight characters gives way to an R, which keeps the receipts'
                // codes apart from the ones `counter` hands out for sales.
                text(add, 1, "R" + code8(++moves).substr(1));
                text(add, 2, item_code(l));
                sqlite3_bind_int(add, 3, Date::from_ymd(2025, 1, 1).add_days(static_cast<int>(docs)).serial());
                step(add);
            }
            // 10000 is 50 layers at 200 hundredths each.
            exec(("UPDATE st SET qty = qty + 50, totcst = totcst + 10000 WHERE scode = '" + item_code(l) + "'").c_str());
        }
        sqlite3_finalize(add);
        exec("COMMIT");
    }
    // Writes the engine's document in this side's units: a price of 2500 and a value of 125000
    // hundredths for 50 units, a cost of 200 and 10000. The movement links stay empty until `post`
    // fills them.
    std::string document() {
        const std::string tcode = code8(++docs);
        exec("BEGIN");
        exec(("INSERT INTO th VALUES ('" + tcode + "', '       1', 1, 1, 'INV', " +
              std::to_string(Date::from_ymd(2025, 3, 10).serial()) + ", 0, '')")
                 .c_str());
        for (int l = 0; l < kLines; ++l) {
            exec(("INSERT INTO td VALUES ('" + tcode + "', " + std::to_string(l + 1) + ", 2500, 1, 125000, '')").c_str());
            exec(("INSERT INTO tc VALUES ('" + tcode + "', " + std::to_string(l + 1) + ", '" + item_code(l) +
                  "', 50, 200, 1, 10000, 'I', '')")
                     .c_str());
        }
        exec("COMMIT");
        return tcode;
    }
    // One layer column walked and lowered by `qty`.
    void use_layers(sqlite3_stmt* walk, sqlite3_stmt* set, const std::string& scode, int64_t qty) {
        text(walk, 1, scode);
        // The layers are collected first and written after the walk has ended, because lowering
        // one to zero takes it out of the very index the walk is reading.
        std::vector<std::pair<int64_t, int64_t>> taken;
        // Stops as soon as the quantity is covered. Selling 50 from layers of 30 and 30 uses 30
        // and then 20, leaving 0 and 10; with this bench's layers of one, all 50 rows are read and
        // each is left at 0.
        while (qty > 0 && sqlite3_step(walk) == SQLITE_ROW) {
            const int64_t rowid = sqlite3_column_int64(walk, 0), layer = sqlite3_column_int64(walk, 1);
            const int64_t use = layer < qty ? layer : qty;
            qty -= use;
            taken.push_back({rowid, layer - use});
        }
        sqlite3_reset(walk);
        for (auto [rowid, left] : taken) {
            sqlite3_bind_int64(set, 1, left);
            sqlite3_bind_int64(set, 2, rowid);
            step(set);
        }
    }
    // Expects a code from `document`, already committed. One transaction covers everything from
    // the numbers taken to the header's final update.
    void post(const std::string& tcode) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        text(header, 1, tcode);
        sqlite3_step(header);
        // Copied into a string before the reset, as the column's pointer is only valid until then.
        const std::string acode = reinterpret_cast<const char*>(sqlite3_column_text(header, 0));
        const int tdate = sqlite3_column_int(header, 4);
        sqlite3_reset(header);
        text(customer, 1, acode);
        sqlite3_step(customer);
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(customer, 0));
        sqlite3_reset(customer);
        // Taken before the lines, because each movement and the header itself carry this code.
        const std::string href = counter(160);
        text(head_new, 1, href);
        text(head_new, 2, "Invoice INV");
        sqlite3_bind_int(head_new, 3, tdate);
        text(head_new, 4, acode);
        text(head_new, 5, tcode);
        step(head_new);
        struct Cost {
            int64_t rowid, ident;
            std::string scode, cmeth;
            int64_t qty, each, per, value;
        };
        std::vector<Cost> lines;
        text(costs, 1, tcode);
        // All cost lines are read before any is posted, since the loop below updates the same
        // table. The column numbers follow the order of `Cost`, so column 7, the cost method,
        // comes before columns 3 to 6.
        while (sqlite3_step(costs) == SQLITE_ROW)
            lines.push_back({sqlite3_column_int64(costs, 0), sqlite3_column_int64(costs, 1),
                             reinterpret_cast<const char*>(sqlite3_column_text(costs, 2)),
                             reinterpret_cast<const char*>(sqlite3_column_text(costs, 7)), sqlite3_column_int64(costs, 3),
                             sqlite3_column_int64(costs, 4), sqlite3_column_int64(costs, 5), sqlite3_column_int64(costs, 6)});
        sqlite3_reset(costs);
        int64_t total = 0;
        for (const Cost& c : lines) {
            text(line, 1, tcode);
            sqlite3_bind_int64(line, 2, c.ident);
            sqlite3_step(line);
            const int64_t td_rowid = sqlite3_column_int64(line, 0), price = sqlite3_column_int64(line, 1),
                          per = sqlite3_column_int64(line, 2), value = sqlite3_column_int64(line, 3);
            sqlite3_reset(line);
            const std::string mref = counter(151);
            text(item, 1, c.scode);
            sqlite3_step(item);
            // The item's new figures are worked out here and written below. After one restock the
            // cost goes from 10000 to 0, while the retail value goes from 0 to -125000 (50 x
            // 2500).
            const int64_t st_rowid = sqlite3_column_int64(item, 0), qty = sqlite3_column_int64(item, 1) - c.qty,
                          totcst = sqlite3_column_int64(item, 2) - c.value,
                          totval = sqlite3_column_int64(item, 3) - c.qty * sqlite3_column_int64(item, 4);
            sqlite3_reset(item);
            sqlite3_bind_int64(item_set, 1, qty);
            // The cost and the retail value are floored at zero, so the -125000 is stored as 0.
            // The quantity has no floor.
            sqlite3_bind_int64(item_set, 2, totcst < 0 ? 0 : totcst);
            sqlite3_bind_int64(item_set, 3, totval < 0 ? 0 : totval);
            sqlite3_bind_int(item_set, 4, tdate);
            sqlite3_bind_int64(item_set, 5, st_rowid);
            step(item_set);
            text(move, 1, mref);
            text(move, 2, c.scode);
            text(move, 3, href);
            text(move, 4, acode);
            text(move, 5, name);
            sqlite3_bind_int(move, 6, tdate);
            sqlite3_bind_int64(move, 7, price);
            sqlite3_bind_int64(move, 8, per);
            // A sale is stored as a negative quantity, so a sum over the movements gives the units
            // left.
            sqlite3_bind_int64(move, 9, -c.qty);
            sqlite3_bind_int64(move, 10, c.value);
            sqlite3_bind_int64(move, 11, c.each);
            sqlite3_bind_int64(move, 12, c.per);
            text(move, 13, c.cmeth);
            text(move, 14, tcode);
            step(move);
            use_layers(walk_fifo, set_fifo, c.scode, c.qty);
            use_layers(walk_lifo, set_lifo, c.scode, c.qty);
            // Update first and insert only if no row was changed. An item's first document finds
            // no row for the year and inserts one; later ones stop after the update.
            for (sqlite3_stmt* s : {to_add, to_new}) {
                sqlite3_bind_int64(s, 1, c.qty);
                sqlite3_bind_int64(s, 2, value);
                sqlite3_bind_int64(s, 3, c.value);
                text(s, 4, c.scode);
                step(s);
                if (sqlite3_changes(PlainDb::db) > 0) break;
            }
            for (sqlite3_stmt* s : {sd_add, sd_new}) {
                sqlite3_bind_int64(s, 1, c.qty);
                text(s, 2, c.scode);
                step(s);
                if (sqlite3_changes(PlainDb::db) > 0) break;
            }
            // The links go by the rowids read earlier, so neither line has to be looked up again.
            text(tc_link, 1, mref);
            sqlite3_bind_int64(tc_link, 2, c.rowid);
            step(tc_link);
            text(td_link, 1, mref);
            sqlite3_bind_int64(td_link, 2, td_rowid);
            step(td_link);
            total += c.value;
        }
        sqlite3_bind_int64(th_set, 1, total);
        text(th_set, 2, href);
        text(th_set, 3, tcode);
        step(th_set);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
};

void ours(benchmark::State& state) {
    Engine& e = bench::books<Engine>();
    for (auto _ : state) {
        // The layers and the document are made outside the clock. A posting uses up all the
        // layers, so each one needs a new restock.
        state.PauseTiming();
        e.restock();
        const std::string code = e.document();
        state.ResumeTiming();
        auto r = sales::sl_post_stock(e.ctx(), code);
        if (!r) state.SkipWithError(r.reason().c_str());
    }
    state.counters["lines"] = kLines;
    state.counters["layers"] = kLayers;
    // (quantities held in hundredths)
    bench::ours(state, "the stock posted",
                e.rows_of("SELECT count(*), total(mo_qty) / 100, total(mo_qtyfifo) / 100, total(mo_qtylifo) / 100,"
                          " total(mo_cost) FROM sc_mo WHERE _del = 0")
                    .add("stock", e.rows_of("SELECT total(st_qty_stk) / 100 FROM sc_st WHERE _del = 0")));
}

void plain(benchmark::State& state) {
    Plain& p = bench::books<Plain>();
    for (auto _ : state) {
        state.PauseTiming();
        p.restock();
        const std::string code = p.document();
        state.ResumeTiming();
        p.post(code);
    }
    state.counters["lines"] = kLines;
    state.counters["layers"] = kLayers;
    // Each document adds 1000 receipts and 20 sales, 1020 movements, with units in and out
    // cancelling to zero. The cost total is left undivided on both sides, since both hold it in
    // hundredths.
    bench::plain(state, "the stock posted",
                 bench::rows_of(p.PlainDb::db, "SELECT count(*), total(qty), total(fifo), total(lifo), total(cost) FROM mo")
                     .add("stock", bench::rows_of(p.PlainDb::db, "SELECT total(qty) FROM st")));
}

// The fixed count makes both sides post the same number of documents. The totals compared grow
// with each one, so they could not agree otherwise.
ACC_BENCHMARK(ours)->Unit(benchmark::kMillisecond)->Iterations(20);
ACC_BENCHMARK(plain)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

ACC_BENCH_MAIN()

// The stock engine against plain SQLite doing the same work, in one run:
//
// - Rebalance: the rebuild of one item with 10^5 movements (two receipts of 5 to one issue
//   of 5, over six years) from layers spoilt beforehand; plain SQLite reads the same
//   movements in date order from a table of its own with the same indexes, works out the
//   quantity, the running cost and both layer columns, and writes the layers and the item.
// - PutOut: movements of one item one per transaction (FIFO company), a receipt of 30
//   then nine issues of 3, through sc_put_stock and sc_stock_out, in rounds of 10^4 as its
//   history grows to 10^5; plain SQLite takes the counter, reads the item, appends the
//   movement, writes the item and, for an issue, lowers the FIFO layers from the oldest
//   and the LIFO layers from the newest, found through partial indexes of the movements
//   that hold a layer; a receipt adds to the item's yearly totals and writes the last
//   cost into the item's supplier part record, as ours does. The open layers stay far
//   back in the history (the oldest FIFO layer lags ever further behind the newest
//   movement). Before the plain side reports, both sides' movements, layers, stock in
//   hand, yearly totals and part records are compared.
// - FifoOut: one stock-out at cost (sc_get_stock) of an item with 10^4 layers of 1, all
//   of them used up (both columns); plain SQLite walks and lowers the same layers. The
//   layers are put back outside the timing.
//
//   build/bench/sc_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "frame/procs/codes.h"
#include "platform/db/database.h"
#include "stock/sc_proc.h"
#include "platform/sys/text.h"

namespace {

using namespace acc;
namespace mo = data::sc_mo;
namespace st = data::sc_st;

constexpr int kRebalanceMoves = 100'000;
const int kPutOut = bench::size_asked("ACC_BENCH_MOVES", 10'000);     // ACC_BENCH_MOVES=n: a small round
const int kPutOutRounds = bench::size_asked("ACC_BENCH_ROUNDS", 10);  // ACC_BENCH_ROUNDS=n: fewer rounds
constexpr int kLayers = 10'000;

// The date of movement i of n, spread over six years up to the end of 2025.
Date spread_date(int i, int n) { return Date::from_ymd(2020, 1, 1).add_days(static_cast<int>(int64_t(i) * 2190 / n)); }
// Movement i of the rebalance item: two receipts of 5, then an issue of 5.
bool incoming(int i) { return i % 3 != 2; }

// Runs statements on a plain handle; a failure stops the run.
void run_sql(sqlite3* db, const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) throw std::runtime_error(err ? err : sql);
}

// ------------------------------------------------------------------ ours

struct Books : bench::BenchCompany {
    std::string rebalance_item, io_item, layer_item;

    Books() : BenchCompany(bench::per_process("acc-sc-bench")) {
        company.app_currency = "GBP";
        company.app_year = "2025";
        company.app_fys = Date::from_ymd(2025, 1, 1);
        company.app_fye = Date::from_ymd(2025, 12, 31);
        open_session();
        create_tables({"ac_st", "sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "warning"});
        start_counters({data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document});
        db::Cursor& acst = ds->get("ac_st");
        acst.go(data::ac_st::sc_cost_method);
        acst.replace("st_num", Value(Decimal(stock::fifo)));
        const frame::Book b = ctx();
        rebalance_item = stock::sc_create_stock_item(b, "REBALANCE", "Rebalanced").value();
        io_item = stock::sc_create_stock_item(b, "INOUT", "In and out").value();
        layer_item = stock::sc_create_stock_item(b, "LAYERS", "Layered").value();

        db::Cursor& m = ds->open("sc_mo");
        db::Transaction tx(m.database());
        int ref = 1;
        auto add = [&](const std::string& item, Date date, const Decimal& qty, const Decimal& layer) {
            char mref[16];
            std::snprintf(mref, sizeof mref, "%8d", ref++);
            const Decimal price = Decimal::from_scaled(200 + ref % 97, 2);
            m.append({{mo::mo_mref, Value(mref)}, {mo::mo_scode, Value(item)}, {mo::mo_date, Value(date)},
                      {mo::mo_type, Value(Decimal(qty > 0 ? 3 : 5))}, {mo::mo_qty, Value(qty)},
                      {mo::mo_qtyfifo, Value(layer)}, {mo::mo_qtylifo, Value(layer)},
                      {mo::mo_cstprc, Value(price)}, {mo::mo_cstper, Value(Decimal(1))},
                      {mo::mo_cost, Value((qty.abs() * price).round(2))}, {mo::mo_per, Value(Decimal(1))}});
        };
        for (int i = 0; i < kRebalanceMoves; ++i)
            add(rebalance_item, spread_date(i, kRebalanceMoves), incoming(i) ? Decimal(5) : Decimal(-5), Decimal(0));
        for (int i = 0; i < kLayers; ++i) add(layer_item, spread_date(i, kLayers), Decimal(1), Decimal(1));
        tx.commit();
        acst.go(data::counter::sc_movement);
        acst.replace("st_num", Value(Decimal(ref)));
        stock::sc_stock_rebalance(b, layer_item, stock::fifo);
        // The tables stay open in the caller's data session, as a window that moves stock
        // opens them in its Load.
        for (const char* t : {"sc_sf", "sc_st", "sc_mh", "sc_sd", "sc_to", "sc_mc", "sc_md"}) ds->open(t);
    }
    frame::Book book() { return ctx(); }
    // Puts layers and stock back, as `sql` says, through the books' own connection (the
    // movements' orders call its key function).
    void reset(const std::string& sql) {
        db::Database& data = ds->get("sc_mo").database();
        data.exec(sql);
        data.note_write();
    }
};

Books& books() { return bench::books<Books>(); }

// ------------------------------------------------------------------ plain SQLite

struct Plain {
    std::string dir;
    sqlite3* db = nullptr;
    sqlite3_stmt *begin, *commit, *counter, *item, *item_write, *insert, *read_all, *write_layers, *fifo_walk,
        *lifo_walk, *fifo_set, *lifo_set, *year_add, *year_new, *part, *part_new, *part_set;

    void exec(const std::string& sql) { run_sql(db, sql); }
    sqlite3_stmt* prep(const char* sql) { return bench::prepare(db, sql); }
    static void step(sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    }

    Plain() {
        dir = (std::filesystem::temp_directory_path() / bench::per_process("acc-sc-bench-plain")).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        db = bench::open_like_engine(dir + "/plain.db");
        exec("CREATE TABLE st (slot INTEGER PRIMARY KEY, num INTEGER NOT NULL);"
             "CREATE TABLE item (scode TEXT PRIMARY KEY, control TEXT, qty_stk INTEGER, tot_val INTEGER,"
             " tot_cst INTEGER, retail INTEGER, retper INTEGER, pacode TEXT, lock TEXT);"
             "CREATE TABLE mo (mref TEXT, scode TEXT, href TEXT, acode TEXT, name TEXT, date INTEGER, type INTEGER,"
             " sku TEXT, descr TEXT, price INTEGER, per INTEGER, qty INTEGER, fifo INTEGER, lifo INTEGER,"
             " cost INTEGER, cstprc INTEGER, cstper INTEGER, cmeth TEXT);"
             "CREATE INDEX mo1 ON mo(mref); CREATE INDEX mo2 ON mo(scode, date, acode, name, type, price, per, qty, cost, cstprc, cstper); CREATE INDEX mo3 ON mo(acode, date);"
             "CREATE INDEX mo4 ON mo(href, mref); CREATE INDEX mo5 ON mo(date, mref);"
             "CREATE INDEX mo6 ON mo(scode, date) WHERE fifo > 0; CREATE INDEX mo7 ON mo(scode, date) WHERE lifo > 0;"
             "CREATE TABLE sto (scode TEXT, year TEXT, sqty INTEGER, sval INTEGER, cval INTEGER, pqty INTEGER,"
             " pval INTEGER); CREATE INDEX sto1 ON sto(scode, year);"
             "CREATE TABLE mc (scode TEXT, acode TEXT, lcost INTEGER, clcost INTEGER, costper INTEGER, ldate INTEGER,"
             " ltype INTEGER, curr TEXT, lcode TEXT, retail INTEGER, retper INTEGER, minord INTEGER, uoi INTEGER,"
             " pref TEXT); CREATE INDEX mc1 ON mc(scode, acode);"
             "INSERT INTO st VALUES (151, 1);"
             "INSERT INTO item VALUES ('REB', 'Y', 0, 0, 0, 0, 1, '', ''), ('IO', 'Y', 0, 0, 0, 0, 1, '', ''),"
             " ('LAY', 'Y', 0, 0, 0, 0, 1, '', '');");
        begin = prep("BEGIN IMMEDIATE");
        commit = prep("COMMIT");
        counter = prep("UPDATE st SET num = num + 1 WHERE slot = 151 RETURNING num - 1");
        item = prep("SELECT control, qty_stk, tot_val, tot_cst, retail, retper, pacode FROM item WHERE scode = ?1");
        item_write = prep("UPDATE item SET qty_stk = ?2, tot_val = ?3, tot_cst = ?4 WHERE scode = ?1");
        insert = prep("INSERT INTO mo VALUES (?1, ?2, '', '', '', ?3, ?4, 'SKU', 'Desc', 0, 100, ?5, ?6, ?6, ?7, ?8,"
                      " 100, '')");
        read_all = prep("SELECT rowid, qty, cost, cstprc, cstper, fifo, lifo FROM mo WHERE scode = ?1 ORDER BY date, rowid");
        write_layers = prep("UPDATE mo SET fifo = ?2, lifo = ?3 WHERE rowid = ?1");
        fifo_walk = prep("SELECT rowid, fifo, cstprc, cstper FROM mo WHERE scode = ?1 AND fifo > 0 ORDER BY date, rowid");
        lifo_walk = prep("SELECT rowid, lifo, cstprc, cstper FROM mo WHERE scode = ?1 AND lifo > 0"
                         " ORDER BY date DESC, rowid DESC");
        fifo_set = prep("UPDATE mo SET fifo = ?2 WHERE rowid = ?1");
        lifo_set = prep("UPDATE mo SET lifo = ?2 WHERE rowid = ?1");
        year_add = prep("UPDATE sto SET pqty = pqty + ?3, pval = pval + ?4 WHERE scode = ?1 AND year = ?2");
        year_new = prep("INSERT INTO sto VALUES (?1, ?2, 0, 0, 0, ?3, ?4)");
        part = prep("SELECT rowid, ldate FROM mc WHERE scode = ?1 AND acode = ''");
        part_new = prep("INSERT INTO mc VALUES (?1, '', ?2, ?2, 100, ?3, 4, 'GBP', '', 0, 100, 100, 0, 'N')");
        part_set = prep("UPDATE mc SET lcost = ?2, clcost = ?2, costper = 100, ldate = ?3, ltype = 4, curr = 'GBP',"
                        " lcode = '' WHERE rowid = ?1");
        // The same movements as ours (amounts in hundredths).
        exec("BEGIN");
        sqlite3_stmt* add = prep("INSERT INTO mo VALUES (?1, ?2, '', '', '', ?3, ?4, '', '', 0, 100, ?5, ?6, ?6, ?7,"
                                 " ?8, 100, '')");
        int ref = 1;
        auto put = [&](const char* item_code, int date, int64_t qty, int64_t layer) {
            const int64_t price = 200 + (ref + 1) % 97;
            sqlite3_bind_text(add, 1, std::to_string(ref++).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(add, 2, item_code, -1, SQLITE_STATIC);
            sqlite3_bind_int(add, 3, date);
            sqlite3_bind_int(add, 4, qty > 0 ? 3 : 5);
            sqlite3_bind_int64(add, 5, qty);
            sqlite3_bind_int64(add, 6, layer);
            sqlite3_bind_int64(add, 7, (qty < 0 ? -qty : qty) * price / 100);
            sqlite3_bind_int64(add, 8, price);
            step(add);
        };
        for (int i = 0; i < kRebalanceMoves; ++i)
            put("REB", spread_date(i, kRebalanceMoves).serial(), incoming(i) ? 500 : -500, 0);
        for (int i = 0; i < kLayers; ++i) put("LAY", spread_date(i, kLayers).serial(), 100, 100);
        sqlite3_finalize(add);
        exec("UPDATE st SET num = 20001;");
        exec("UPDATE item SET qty_stk = 1000000 WHERE scode = 'LAY'");
        exec("COMMIT");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {begin, commit, counter, item, item_write, insert, read_all, write_layers, fifo_walk,
                                lifo_walk, fifo_set, lifo_set, year_add, year_new, part, part_new, part_set})
            sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove_all(dir);
    }

    // The rebuild: quantity, running cost and both layer columns from the movements.
    void rebalance(const char* item_code) {
        step(begin);
        struct Row {
            int64_t rowid, qty, cost, cstprc, cstper, fifo, lifo;
        };
        std::vector<Row> rows;
        sqlite3_bind_text(read_all, 1, item_code, -1, SQLITE_STATIC);
        while (sqlite3_step(read_all) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(read_all, 0), sqlite3_column_int64(read_all, 1),
                            sqlite3_column_int64(read_all, 2), sqlite3_column_int64(read_all, 3),
                            sqlite3_column_int64(read_all, 4), sqlite3_column_int64(read_all, 5),
                            sqlite3_column_int64(read_all, 6)});
        sqlite3_reset(read_all);
        int64_t qty = 0, cost = 0;
        for (const Row& r : rows) {
            qty += r.qty;
            cost += r.qty > 0 ? r.cost : -r.cost;
        }
        std::vector<int64_t> fifo(rows.size()), lifo(rows.size());
        int64_t rest = qty;
        for (size_t i = rows.size(); i-- > 0;) {
            fifo[i] = rows[i].qty > 0 && rest > 0 ? std::min(rows[i].qty, rest) : 0;
            rest -= fifo[i];
        }
        rest = qty;
        for (size_t i = 0; i < rows.size(); ++i) {
            lifo[i] = rows[i].qty > 0 && rest > 0 ? std::min(rows[i].qty, rest) : 0;
            rest -= lifo[i];
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].fifo == fifo[i] && rows[i].lifo == lifo[i]) continue;
            sqlite3_bind_int64(write_layers, 1, rows[i].rowid);
            sqlite3_bind_int64(write_layers, 2, fifo[i]);
            sqlite3_bind_int64(write_layers, 3, lifo[i]);
            step(write_layers);
        }
        sqlite3_bind_text(item_write, 1, item_code, -1, SQLITE_STATIC);
        sqlite3_bind_int64(item_write, 2, qty);
        sqlite3_bind_int64(item_write, 3, 0);
        sqlite3_bind_int64(item_write, 4, cost);
        step(item_write);
        step(commit);
    }

    // Lowers one layer column by `qty` from the oldest (FIFO) or the newest (LIFO).
    int64_t use_layers(sqlite3_stmt* walk, sqlite3_stmt* set, const char* item_code, int64_t qty) {
        int64_t got = 0, cost = 0;
        std::vector<std::pair<int64_t, int64_t>> taken;
        sqlite3_bind_text(walk, 1, item_code, -1, SQLITE_STATIC);
        while (got < qty && sqlite3_step(walk) == SQLITE_ROW) {
            const int64_t layer = sqlite3_column_int64(walk, 1), take = std::min(layer, qty - got);
            cost += take * sqlite3_column_int64(walk, 2) / sqlite3_column_int64(walk, 3);
            got += take;
            taken.push_back({sqlite3_column_int64(walk, 0), layer - take});
        }
        sqlite3_reset(walk);
        for (const auto& [rowid, layer] : taken) {
            sqlite3_bind_int64(set, 1, rowid);
            sqlite3_bind_int64(set, 2, layer);
            step(set);
        }
        return cost;
    }

    // A receipt in the item's yearly totals (the run's dates are all in one year) and its
    // cost in the item's part record of the (blank) supplier, made at the first.
    void received(const char* item_code, int64_t qty, int64_t cost, int date) {
        for (sqlite3_stmt* s : {year_add, year_new}) {
            sqlite3_bind_text(s, 1, item_code, -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, "2025", -1, SQLITE_STATIC);
            sqlite3_bind_int64(s, 3, qty);
            sqlite3_bind_int64(s, 4, cost);
            step(s);
            if (sqlite3_changes(db) > 0) break;
        }
        sqlite3_bind_text(part, 1, item_code, -1, SQLITE_STATIC);
        int64_t rowid = 0, ldate = 0;
        if (sqlite3_step(part) == SQLITE_ROW) rowid = sqlite3_column_int64(part, 0), ldate = sqlite3_column_int64(part, 1);
        sqlite3_reset(part);
        if (rowid == 0) {
            sqlite3_bind_text(part_new, 1, item_code, -1, SQLITE_STATIC);
            sqlite3_bind_int64(part_new, 2, 200);
            sqlite3_bind_int(part_new, 3, date);
            step(part_new);
            rowid = sqlite3_last_insert_rowid(db);
        }
        if (ldate <= date) {
            sqlite3_bind_int64(part_set, 1, rowid);
            sqlite3_bind_int64(part_set, 2, 200);
            sqlite3_bind_int(part_set, 3, date);
            step(part_set);
        }
    }

    // One movement in or out of an item in one transaction.
    void move(const char* item_code, int64_t qty, int date) {
        step(begin);
        sqlite3_step(counter);
        const int64_t ref = sqlite3_column_int64(counter, 0);
        sqlite3_reset(counter);
        sqlite3_bind_text(item, 1, item_code, -1, SQLITE_STATIC);
        sqlite3_step(item);
        int64_t stk = sqlite3_column_int64(item, 1), val = sqlite3_column_int64(item, 2),
                cst = sqlite3_column_int64(item, 3);
        sqlite3_reset(item);
        const int64_t cost = (qty < 0 ? -qty : qty) * 2;
        stk += qty;
        cst += qty > 0 ? cost : -cost;
        sqlite3_bind_text(insert, 1, std::to_string(ref).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, item_code, -1, SQLITE_STATIC);
        sqlite3_bind_int(insert, 3, date);
        sqlite3_bind_int(insert, 4, qty > 0 ? 3 : 5);
        sqlite3_bind_int64(insert, 5, qty);
        sqlite3_bind_int64(insert, 6, qty > 0 ? qty : 0);
        sqlite3_bind_int64(insert, 7, cost);
        sqlite3_bind_int64(insert, 8, 200);
        step(insert);
        if (qty < 0) {
            use_layers(fifo_walk, fifo_set, item_code, -qty);
            use_layers(lifo_walk, lifo_set, item_code, -qty);
        } else {
            received(item_code, qty, cost, date);
        }
        sqlite3_bind_text(item_write, 1, item_code, -1, SQLITE_STATIC);
        sqlite3_bind_int64(item_write, 2, stk);
        sqlite3_bind_int64(item_write, 3, val < 0 ? 0 : val);
        sqlite3_bind_int64(item_write, 4, cst < 0 ? 0 : cst);
        step(item_write);
        step(commit);
    }
};

Plain& plain() {
    static Plain p;
    return p;
}

// ------------------------------------------------------------------ the benchmarks

// An item's movements and stock after a run, for the check: their count, quantity and
// both layer columns, how many hold a FIFO layer and how many come before the day of the
// oldest of those (so layers lowered from the wrong end show), and the item's stock.
bench::Figures ours_item(Books& b, const std::string& item) {
    const std::string q = "'" + item + "'";
    return b.rows_of("SELECT count(*), total(mo_qty), total(mo_qtyfifo), total(mo_qtylifo), sum(mo_qtyfifo > 0) FROM sc_mo "
                     "WHERE _del = 0 AND mo_scode = " + q)
        .add("before the oldest layer",
             b.rows_of("SELECT count(*) FROM sc_mo WHERE _del = 0 AND mo_scode = " + q + " AND mo_date < "
                       "(SELECT min(mo_date) FROM sc_mo WHERE _del = 0 AND mo_scode = " + q + " AND mo_qtyfifo > 0)"))
        .add("stock", b.rows_of("SELECT st_qty_stk FROM sc_st WHERE _del = 0 AND st_scode = " + q));
}
bench::Figures plain_item(Plain& p, const char* item) {
    const std::string q = std::string("'") + item + "'";
    return bench::rows_of(p.db, "SELECT count(*), total(qty), total(fifo), total(lifo), sum(fifo > 0) FROM mo "
                                "WHERE scode = " + q)
        .add("before the oldest layer",
             bench::rows_of(p.db, "SELECT count(*) FROM mo WHERE scode = " + q + " AND date < "
                                  "(SELECT min(date) FROM mo WHERE scode = " + q + " AND fifo > 0)"))
        .add("stock", bench::rows_of(p.db, "SELECT qty_stk FROM item WHERE scode = " + q));
}

void BM_Rebalance_Ours(benchmark::State& state) {
    Books& b = books();
    for (auto _ : state) {
        state.PauseTiming();
        b.reset("UPDATE sc_mo SET mo_qtyfifo = 0, mo_qtylifo = 0 WHERE mo_scode = '" + b.rebalance_item + "'");
        state.ResumeTiming();
        stock::sc_stock_rebalance(b.book(), b.rebalance_item, stock::fifo);
    }
    state.counters["movements"] = kRebalanceMoves;
    bench::ours(state, "the rebalance", ours_item(b, b.rebalance_item));
}
void BM_Rebalance_Plain(benchmark::State& state) {
    Plain& p = plain();
    for (auto _ : state) {
        state.PauseTiming();
        p.exec("UPDATE mo SET fifo = 0, lifo = 0 WHERE scode = 'REB'");
        state.ResumeTiming();
        p.rebalance("REB");
    }
    state.counters["movements"] = kRebalanceMoves;
    bench::plain(state, "the rebalance", plain_item(p, "REB"));
}

// Movement i of the in-and-out item: a receipt of 30, then nine issues of 3.
bool put_out_receipt(int i) { return i % 10 == 0; }
Date put_out_date(int i) { return Date::from_ymd(2025, 1, 1).add_days(i / 300); }

// The check's name after a round of movements, `history` movements in.
std::string put_out_round(int history) { return "movements in and out, " + std::to_string(history) + " in"; }
int put_out_ours = 0, put_out_plain = 0;  // movements so far, over the rounds

void BM_PutOut_Ours(benchmark::State& state) {
    Books& b = books();
    const frame::Book book = b.book();
    int& i = put_out_ours;
    for (auto _ : state) {
        stock::StockMove m;
        m.cscode = b.io_item;
        m.type = put_out_receipt(i) ? stock::received_from_supplier : stock::adjustment;
        m.quantity = put_out_receipt(i) ? 30 : 3;
        m.cost_price = 2;
        m.date = put_out_date(i);
        if (put_out_receipt(i++)) stock::sc_put_stock(book, m);
        else stock::sc_stock_out(book, m);
    }
    state.counters["history"] = i;
    const std::string q = "'" + b.io_item + "'";
    bench::ours(state, put_out_round(i),
                ours_item(b, b.io_item)
                    .add("yearly", b.rows_of("SELECT to_year, to_pqty, to_pval FROM sc_to WHERE _del = 0 AND to_scode = " + q))
                    .add("part records", b.rows_of("SELECT count(*) FROM sc_mc WHERE _del = 0 AND mc_scode = " + q)));
}
void BM_PutOut_Plain(benchmark::State& state) {
    Plain& p = plain();
    int& i = put_out_plain;
    for (auto _ : state) {
        p.move("IO", put_out_receipt(i) ? 3000 : -300, put_out_date(i).serial());
        ++i;
    }
    state.counters["history"] = i;
    bench::plain(state, put_out_round(i),
                 plain_item(p, "IO")
                     .add("yearly", bench::rows_of(p.db, "SELECT year, pqty, pval FROM sto WHERE scode = 'IO'"))
                     .add("part records", bench::rows_of(p.db, "SELECT count(*) FROM mc WHERE scode = 'IO'")));
}

void BM_FifoOut_Ours(benchmark::State& state) {
    Books& b = books();
    for (auto _ : state) {
        state.PauseTiming();
        b.reset("UPDATE sc_mo SET mo_qtyfifo = 100, mo_qtylifo = 100 WHERE mo_scode = '" + b.layer_item + "'");
        b.reset("UPDATE sc_st SET st_qty_stk = 1000000 WHERE st_scode = '" + b.layer_item + "'");
        state.ResumeTiming();
        benchmark::DoNotOptimize(stock::sc_get_stock(b.book(), b.layer_item, kLayers));
    }
    state.counters["layers"] = kLayers;
    bench::ours(state, "a long FIFO stock-out", ours_item(b, b.layer_item));
}
void BM_FifoOut_Plain(benchmark::State& state) {
    Plain& p = plain();
    for (auto _ : state) {
        state.PauseTiming();
        p.exec("UPDATE mo SET fifo = 100, lifo = 100 WHERE scode = 'LAY'");
        p.exec("UPDATE item SET qty_stk = 1000000 WHERE scode = 'LAY'");
        state.ResumeTiming();
        p.step(p.begin);
        benchmark::DoNotOptimize(p.use_layers(p.fifo_walk, p.fifo_set, "LAY", 100 * kLayers));
        p.use_layers(p.lifo_walk, p.lifo_set, "LAY", 100 * kLayers);
        p.exec("UPDATE item SET qty_stk = qty_stk - " + std::to_string(100 * kLayers) + " WHERE scode = 'LAY'");  // as ours
        p.step(p.commit);
    }
    state.counters["layers"] = kLayers;
    bench::plain(state, "a long FIFO stock-out", plain_item(p, "LAY"));
}

ACC_BENCHMARK(BM_Rebalance_Ours)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Rebalance_Plain)->Iterations(3)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_PutOut_Ours)->Iterations(kPutOut)->Repetitions(kPutOutRounds)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_PutOut_Plain)->Iterations(kPutOut)->Repetitions(kPutOutRounds)->Unit(benchmark::kMicrosecond);
ACC_BENCHMARK(BM_FifoOut_Ours)->Iterations(5)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_FifoOut_Plain)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

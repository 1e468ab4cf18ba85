// The stock adjustment against plain SQLite doing the same work, in one run: 10^4
// adjustments of one item, one per transaction, each a movement and two nominal legs
// (stock account and the reason's account). Ours: sc_stock_adjust (the reason read, the
// item held and read again, the movement with its counter, the item, the posting group
// with both legs and their period totals). Plain SQLite: the reason, the item, the
// movement counter, the movement, the item's figures, the group and leg counters, both
// legs and their period totals, on a file of its own with the same indexes.
// Goal: within 1.5 times the plain side.
//
//   build/bench/sc_adjust_bench
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "data/tables_sc.h"
#include "posting_books.h"
#include "stock/sc_adjust.h"
#include "stock/sc_proc.h"

namespace {

using namespace acc;

// One benchmark iteration runs this many adjustments, so changing it changes the history that both
// sides build up as well as the time shown.
constexpr int kAdjustments = 10'000;

struct Ours : bench::PostingBooks {
    std::string item;
    Ours() : PostingBooks(bench::per_process("acc-sc-adjust-bench")) {
        const std::string stock = account("1001", "N", nominal::asset);
        const std::string writeoff = account("5200", "N", nominal::expense);
        open_year();
        create_tables({"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc"});
        start_counters({data::counter::sc_movement, data::counter::sc_item, data::counter::sc_document});
        // Tables that are already open are skipped, so whatever the earlier setup left open is not
        // opened a second time.
        for (const char* t : {"ac_st", "ac_cd", "nl_ac", "nl_th", "nl_ap", "nl_pd"})
            if (!ds->is_open(t)) ds->open(t);
        // One cursor serves both settings: each go has to come before its replace, because replace
        // writes to the row the cursor stands on.
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::sc_cost_method);
        st.replace("st_num", Value(Decimal(stock::avco)));
        st.go(data::ac_st::sc_stock_account);
        st.replace("st_str", Value(stock));
        // The code COUNT is what each adjustment names as its reason, and cd_ncode1 carries the
        // account that takes the other leg.
        ds->get("ac_cd").append({{"cd_type", Value("K")}, {"cd_code", Value("COUNT")}, {"cd_desc", Value("Stock count")},
                                 {"cd_ncode1", Value(writeoff)}});
        item = stock::sc_create_stock_item(ctx(), "BOLT", "Bolt").value();
        // Opened once here and left open, so the timed loop does not pay for opening them.
        for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_sd", "sc_to", "sc_mc", "sc_md"}) ds->open(t);
    }
};

struct Plain : bench::PlainPoster {
    sqlite3_stmt *reason, *item, *item_write, *mo_used, *movement;
    Plain()
        : PlainPoster(bench::per_process("acc-sc-adjust-bench-plain"), {"1001", "5200"}, {leg_slot, group_slot, 151},
                      false) {
        // Quantities and money are whole hundredths here: the item's cost of 500 is 5.00. The
        // reason's ncode1 is a code padded to eight characters, and adjust passes it to leg
        // exactly as stored.
        exec("CREATE TABLE cd (type TEXT, code TEXT, descr TEXT, ncode1 TEXT);"
             "CREATE INDEX cd1 ON cd(type, code);"
             "INSERT INTO cd VALUES ('K', 'COUNT', 'Stock count', '       2');"
             "CREATE TABLE item (scode TEXT PRIMARY KEY, control TEXT, qty_stk INTEGER, qty_res INTEGER,"
             " tot_cst INTEGER, cost INTEGER, cstper INTEGER, pacode TEXT);"
             "INSERT INTO item VALUES ('       1', 'Y', 0, 0, 0, 500, 1, '');"
             "CREATE TABLE mo (mref TEXT, scode TEXT, href TEXT, acode TEXT, date INTEGER, type INTEGER, sku TEXT,"
             " descr TEXT, qty INTEGER, fifo INTEGER, lifo INTEGER, cost INTEGER, cstprc INTEGER, cstper INTEGER,"
             " cmeth TEXT);"
             "CREATE INDEX mo1 ON mo(mref); CREATE INDEX mo2 ON mo(scode, date, acode, type, qty, cost, cstprc, cstper); CREATE INDEX mo3 ON mo(acode, date);"
             "CREATE INDEX mo4 ON mo(href, mref); CREATE INDEX mo5 ON mo(date, mref);");
        reason = prep("SELECT descr, ncode1 FROM cd WHERE type = 'K' AND code = ?");
        item = prep("SELECT qty_stk, qty_res, tot_cst, cost, cstper, pacode FROM item WHERE scode = ?");
        // The new figures are worked out inside the UPDATE from the stored ones, so the row read
        // beforehand does not feed them.
        item_write = prep("UPDATE item SET qty_stk = qty_stk + ?2, tot_cst = tot_cst + ?3 WHERE scode = ?1");
        mo_used = prep("SELECT 1 FROM mo WHERE mref = ? LIMIT 1");
        // Only the reference and the item are bound. The date is fixed at 20250310, so adjust must
        // be given 10 March 2025 for the movement and its legs to agree.
        movement = prep("INSERT INTO mo VALUES (?1, ?2, '', 'COUNT', 20250310, 5, 'BOLT', 'Bolt', 100, 0, 0, 500, 500, 1,"
                        " 'CS')");
    }
    ~Plain() {
        for (sqlite3_stmt* s : {reason, item, item_write, mo_used, movement}) sqlite3_finalize(s);
    }
    void adjust(Date d) {
        begin();
        text(reason, 1, "COUNT");
        sqlite3_step(reason);
        // Copied into a string before the reset, since SQLite's text pointer is no longer valid
        // after it.
        const std::string account(reinterpret_cast<const char*>(sqlite3_column_text(reason, 1)));
        sqlite3_reset(reason);
        text(item, 1, "       1");
        sqlite3_step(item);
        // The value is not needed further on; this keeps the read in the measured work, to match
        // the item read on our side.
        benchmark::DoNotOptimize(sqlite3_column_int64(item, 0));
        sqlite3_reset(item);
        const std::string mref = next_code(151, mo_used);
        text(movement, 1, mref);
        text(movement, 2, "       1");
        step(movement);
        text(item_write, 1, "       1");
        // 100 is a quantity of 1 and 500 a cost of 5.00, so 10,000 adjustments leave qty_stk at
        // 1,000,000 and tot_cst at 5,000,000.
        sqlite3_bind_int64(item_write, 2, 100);
        sqlite3_bind_int64(item_write, 3, 500);
        step(item_write);
        const std::string group = next_group();
        // Both legs carry 5, in opposite amount arguments, so the group balances. They share the
        // group and the movement's reference, so mref must live until the second call returns.
        leg(group, ncode(0), d, "Adj: Stock count  SKU: BOLT", "STK", mref.c_str(), Decimal(5), Decimal(0));
        leg(group, account, d, "Adj: Stock count  SKU: BOLT", "STK", mref.c_str(), Decimal(0), Decimal(5));
        commit();
    }
};

void BM_Adjustment_Ours(benchmark::State& state) {
    // Being static, the books are built on the first call, before the timed loop starts.
    static Ours books;
    const frame::Book b = books.ctx();
    for (auto _ : state) {
        for (int i = 0; i < kAdjustments; ++i) {
            stock::Adjustment a;
            a.cscode = books.item;
            a.quantity = Decimal(1);
            a.assumed_cost = Decimal(5);
            a.reason = "COUNT";
            a.date = Date::from_ymd(2025, 3, 10);
            // A refusal stops the run, so adjustments that did no work cannot pass for fast ones.
            if (!stock::sc_stock_adjust(b, a)) throw std::runtime_error("adjustment refused");
        }
    }
    state.SetItemsProcessed(state.iterations() * kAdjustments);
    bench::ours(state, "the adjustments",
                books.written().add("movements", books.rows_of("SELECT count(*), total(mo_qty), total(mo_cost) FROM sc_mo "
                                                               "WHERE _del = 0")));
}

void BM_Adjustment_Plain(benchmark::State& state) {
    static Plain plain;
    for (auto _ : state)
        for (int i = 0; i < kAdjustments; ++i) plain.adjust(Date::from_ymd(2025, 3, 10));
    state.SetItemsProcessed(state.iterations() * kAdjustments);
    bench::plain(state, "the adjustments",
                 plain.written().add("movements", bench::rows_of(plain.db, "SELECT count(*), total(qty), total(cost) FROM mo")));
}

// A single iteration is the whole batch: 2,000 ms shown would mean 0.2 ms for each adjustment.
// Fixing it at one also gives both sides the same number of movements to compare.
ACC_BENCHMARK(BM_Adjustment_Ours)->Unit(benchmark::kMillisecond)->Iterations(1);
ACC_BENCHMARK(BM_Adjustment_Plain)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

ACC_BENCH_MAIN()

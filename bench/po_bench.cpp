// Purchase orders: an order of 999 lines read into rows (its header by order code, its
// lines in line order) through the owner, against plain SQLite reading the same rows by
// key on the same database file; the entry window's totals over 999 lines; and the
// stock code check of line 999 (the code resolved, the line filled and costed, the
// totals) over 10^5 items and 3x10^5 supplier part records, the codes typed a third
// each the supplier's part code, the stock code and the barcode, against plain SQLite
// doing the same key lookups.
//
// The goals: a read within 1.5 times plain SQLite's time and under 5 ms; the totals
// under 2 ms; a code check within 2 times plain SQLite's lookups and under 5 ms.
//
//   build/bench/po_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/settings_slots.h"
#include "platform/db/database.h"
#include "purchase/po_line_entry.h"
#include "purchase/po_lines.h"
#include "purchase/po_proc.h"

namespace {

using namespace acc;
using bench::prepare;

// Each order's number is also its day in March 2025 (see the header loop), so this can't go above
// 31 without giving dates that don't exist.
constexpr int kOrders = 20;
constexpr int kLines = 999;
constexpr int kReads = 1000;
// Must match code8(11) character for character, eight wide with leading blanks, and 11 must stay
// within 1 to kOrders. Otherwise neither side finds an order and both throw.
const std::string kOrder = "      11";  // the order read, among the others

// Right-aligns the number in eight characters, so 11 gives six blanks and "11". With equal widths,
// text order is number order for positive numbers up to eight digits. The buffer has room for any
// 32-bit int, sign included.
std::string code8(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}

// The books both order benchmarks read. The rows are written through the engine's cursors and
// committed, the session is dropped, and only then does the plain connection open on the data and
// add its own indexes.
struct Orders : bench::BenchCompany {
    Orders() : BenchCompany(bench::per_process("acc-po-bench")) {
        company.app_year = "2025";
        open_session();
        create_tables({"ac_st", "po_th", "po_td"});
        start_counters({data::counter::po_order});
        db::Cursor& th = ds->open("po_th");
        db::Cursor& td = ds->open("po_td");
        // One transaction covers all 20 headers and 19,980 lines. Nothing is kept unless the
        // commit after the loops is reached.
        db::Transaction tx(th.database());
        for (int o = 1; o <= kOrders; ++o) {
            const std::string pcode = code8(o);
            th.append(purchase::OrderHeader{.pcode = pcode, .status = 2, .instat = 1, .type = 1, .stock = "Y",
                                            .acode = code8(o % 5 + 1), .odate = Date::from_ymd(2025, 3, o),
                                            .desc = "Order " + std::to_string(o), .curr = "GBP", .dispute = "N",
                                            .nlcode = kLines + 1}
                          .row());
            for (int l = 1; l <= kLines; ++l) {
                const Decimal qty(l % 17 + 1), each = Decimal::parse("2.125") + Decimal(l % 9);
                td.append(purchase::OrderLine{.pcode = pcode, .line = purchase::line_text(l),
                                              .lcode = purchase::line_code_text(l), .curr = "GBP", .qty_ord = qty,
                                              .desc = "PART" + std::to_string(l), .taxcode = l % 3,
                                              .ceach = each, .cvalue = (qty * each).round(2), .each = each,
                                              .value = (qty * each).round(2), .scode = code8(l)}
                              .row());
            }
        }
        tx.commit();
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        // The index on code and line number serves both the WHERE and the ORDER BY of the plain
        // query, so SQLite reads the lines already in order and needs no sort. Creating indexes is
        // why the connection is opened for writing.
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_th ON po_th(th_pcode);"
                     "CREATE INDEX IF NOT EXISTS plain_td ON po_td(td_pcode, td_line);",
                     nullptr, nullptr, nullptr);
    }
};

Orders& orders() { return bench::books<Orders>(); }

void BM_OrderRead_Ours(benchmark::State& state) {
    Orders& c = orders();
    db::DataSession data(c.app->environment());
    // Both tables are opened ahead of the loop, so the time measured is that of reading the order
    // and not of opening its tables.
    data.open("po_th");
    data.open("po_td");
    const frame::Book b = c.app->book(data, "bench");
    bench::Figures f;
    for (auto _ : state) {
        const auto h = purchase::po_read_order(b, kOrder);
        const std::vector<purchase::OrderLine> lines = purchase::po_read_lines(b, kOrder);
        // A missing header or a short set of lines stops the run, so a partial read can't pass for
        // a fast one.
        if (!h || lines.size() != static_cast<size_t>(kLines)) throw std::runtime_error("the order was not read whole");
        benchmark::DoNotOptimize(lines.data());
        // Figures are taken on the first pass only. The quantity is given at 2 decimals and the
        // cost at 6 (2.125 becomes 2125000), the same scales as the stored whole numbers the plain
        // side hands over unconverted.
        if (f.rows == 0)
            for (const purchase::OrderLine& l : lines) f.row(l.line, l.qty_ord.scaled_int64(2), l.ceach.scaled_int64(6));
    }
    state.counters["lines"] = kLines;
    bench::ours(state, "the order's lines", f);
}

void BM_OrderRead_Plain(benchmark::State& state) {
    Orders& c = orders();
    sqlite3_stmt* th = prepare(c.plain, "SELECT * FROM po_th WHERE th_pcode=?1 AND _del=0");
    sqlite3_stmt* td = prepare(c.plain, "SELECT * FROM po_td WHERE td_pcode=?1 AND _del=0 ORDER BY td_line");
    bench::Figures f;
    for (auto _ : state) {
        // SQLITE_STATIC tells SQLite not to copy the text. That holds because kOrder is a constant
        // that outlives the statement.
        sqlite3_bind_text(th, 1, kOrder.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(th) != SQLITE_ROW) throw std::runtime_error("the plain side found no order");
        // Every column is fetched, as SQLite otherwise leaves values it was not asked for
        // unconverted and the plain side would do less work than a real read.
        for (int i = 0, n = sqlite3_column_count(th); i < n; ++i) benchmark::DoNotOptimize(sqlite3_column_text(th, i));
        // The statement must be reset before the next pass binds to it again: SQLite refuses a
        // bind on a statement that is still part way through its rows.
        sqlite3_reset(th);
        sqlite3_bind_text(td, 1, kOrder.c_str(), -1, SQLITE_STATIC);
        // Holds the number of columns in a row, not a line number.
        const int line = sqlite3_column_count(td);
        int rows = 0;
        // Decided once before the rows are read, because f.rows grows as they are recorded.
        // Testing it inside the loop would record the first line and skip the other 998.
        const bool first = f.rows == 0;
        while (sqlite3_step(td) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < line; ++i) benchmark::DoNotOptimize(sqlite3_column_text(td, i));
            if (first) {
                // Amounts are stored as whole numbers at their field's decimals.
                auto col = [&](const char* name) {
                    // Finds a column by its name, since SELECT * fixes no positions here. The
                    // search runs for the first pass's figures only, so the other passes don't pay
                    // for it.
                    for (int i = 0; i < line; ++i)
                        if (std::string(sqlite3_column_name(td, i)) == name) return i;
                    throw std::runtime_error(std::string("no column ") + name);
                };
                f.row(std::string(reinterpret_cast<const char*>(sqlite3_column_text(td, col("td_line")))),
                      sqlite3_column_int64(td, col("td_qty_ord")), sqlite3_column_int64(td, col("td_ceach")));
            }
        }
        sqlite3_reset(td);
        if (rows != kLines) throw std::runtime_error("the plain side read " + std::to_string(rows) + " lines");
    }
    sqlite3_finalize(th);
    sqlite3_finalize(td);
    // When asked for, the plain side's count is made one short on purpose, so that its figures no
    // longer agree with ours.
    if (bench::break_plain_asked()) f.rows -= 1;
    state.counters["lines"] = kLines;
    bench::plain(state, "the order's lines", f);
}

// Needs no database: the lines and tax tables are built in memory first, and the loop times
// po_totals alone. It has no plain counterpart.
void BM_OrderTotals(benchmark::State& state) {
    frame::TaxTables t;
    // Rates are filled from index 1 and descriptions from index 0, so the two arrays are not
    // indexed alike. Rate entry 0, which the lines coded " 0" leave without a figure here, keeps
    // its default.
    t.app_tax_rate[1].rate = {Decimal(20), Decimal(0), Decimal(0), Decimal(0)};
    t.app_tax_rate[2].rate = {Decimal(5), Decimal(10), Decimal(0), Decimal(0)};
    t.app_tax_desc[0].basis = "1";
    t.app_tax_desc[1].basis = "2";
    purchase::PoLines lines;
    for (int i = 1; i <= kLines; ++i) {
        purchase::PoLineRow& r = lines.row(i);
        r.code = "PART" + std::to_string(i);
        r.qty = Decimal(i % 17 + 1);
        r.ceach = Decimal::parse("2.125") + Decimal(i % 9);
        r.taxcode = " " + std::to_string(i % 3);
        // Called last, once the row's quantity, cost and tax code are in place, so that it works
        // on the finished row.
        lines.valid_e(i);
    }
    Decimal tax;
    for (auto _ : state) {
        const purchase::PoTotals p = purchase::po_totals(lines, t, true, 3, Decimal::parse("2.5"));
        tax = p.tax;
        benchmark::DoNotOptimize(tax);
    }
    state.counters["lines"] = kLines;
}

// ---- the stock code check

constexpr int kItems = 100000;
// Also the fixed number of passes for both code check benchmarks, so k runs from 0 to 999 on each
// side and both check the same codes in the same order.
constexpr int kChecks = 1000;
// Equals code8(1), the first of the three suppliers in the catalogue and the one whose part codes
// start with "S-".
const std::string kSupplier = "       1";

// The code typed by check k: the supplier's part code, the SKU or the barcode of an item.
int item_of(int k) { return (k * 7919) % kItems + 1; }
// Gives both sides the same code for the same k: 0 gives "S-1", 1 gives "SKU7920" and 2 gives
// "BC15839". As 7919 shares no factor with 100,000, the items don't repeat within the 1,000
// checks, and they jump about the tables instead of running in key order.
std::string typed(int k) {
    const int i = item_of(k);
    // Each kind has its own prefix, so a typed code can match one field only. The other two
    // suppliers' part codes start with "X2-" and "X3-" and are never typed.
    switch (k % 3) {
        case 0: return "S-" + std::to_string(i);
        case 1: return "SKU" + std::to_string(i);
        default: return "BC" + std::to_string(i);
    }
}

// The books for the code check: every item has one stock code record, one stock data record and
// three supplier part records, 500,000 rows in one transaction. They are committed before the
// plain connection opens to build its indexes.
struct Catalogue : bench::BenchCompany {
    Catalogue() : BenchCompany(bench::per_process("acc-po-bench-codes")) {
        company.app_year = "2025";
        company.app_currency = "GBP";
        company.app_sc_bar_code = true;
        open_session();
        create_tables({"ac_st", "ac_cd", "sc_sf", "sc_st", "sc_mc"});
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mc = ds->open("sc_mc");
        db::Transaction tx(sf.database());
        for (int i = 1; i <= kItems; ++i) {
            const std::string scode = code8(i);
            sf.append({{"sf_scode", Value(scode)}, {"sf_sku", Value("SKU" + std::to_string(i))},
                       {"sf_desc", Value("Item " + std::to_string(i))}});
            st.append({{"st_scode", Value(scode)}, {"st_barcode", Value("BC" + std::to_string(i))},
                       {"st_taxcode", Value(Decimal(1))}, {"st_retail", Value(Decimal(9))},
                       {"st_retper", Value(Decimal(1))}, {"st_cstper", Value(Decimal(1))}});
            // The order's supplier and two others.
            for (int s = 1; s <= 3; ++s)
                mc.append({{"mc_scode", Value(scode)}, {"mc_acode", Value(code8(s))},
                           {"mc_mcode", Value((s == 1 ? "S-" : "X" + std::to_string(s) + "-") + std::to_string(i))},
                           {"mc_pcost", Value(Decimal(i % 50 + 1) + Decimal::parse("0.25"))},
                           {"mc_costper", Value(Decimal(1))}, {"mc_retper", Value(Decimal(1))},
                           {"mc_curr", Value("GBP")}});
        }
        tx.commit();
        open_plain(SQLITE_OPEN_READWRITE);
        // Each plain lookup has an index on its key. The one on item, supplier and part code also
        // holds the records in the order that the first-part query asks for, so its LIMIT 1 stops
        // at the first match without a sort.
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_sf_sku ON sc_sf(sf_sku);"
                     "CREATE INDEX IF NOT EXISTS plain_sf_code ON sc_sf(sf_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_st_code ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_st_bar ON sc_st(st_barcode);"
                     "CREATE INDEX IF NOT EXISTS plain_mc_part ON sc_mc(mc_acode, mc_mcode);"
                     "CREATE INDEX IF NOT EXISTS plain_mc_item ON sc_mc(mc_scode, mc_acode, mc_mcode);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);",
                     nullptr, nullptr, nullptr);
    }
};

Catalogue& catalogue() { return bench::books<Catalogue>(); }

void BM_CodeCheck_Ours(benchmark::State& state) {
    Catalogue& c = catalogue();
    db::DataSession data(c.app->environment());
    for (const char* t : {"ac_st", "ac_cd", "sc_sf", "sc_st", "sc_mc"}) data.open(t);
    const frame::Book b = c.app->book(data, "bench");
    purchase::PoLineParty party;
    party.supplier = kSupplier;
    party.company_curr = "GBP";
    party.settings = purchase::load_po_settings(b);
    // Set after the settings are loaded, since loading replaces them all. Two decimals match the
    // pence the plain side reports.
    party.settings.cost_decimals = 2;
    purchase::PoLines lines;
    // Stops one short of max_order_lines, leaving the last line for the timed loop to fill while
    // the others are there to be totalled.
    for (int i = 1; i < purchase::max_order_lines; ++i) {
        purchase::PoLineRow& r = lines.row(i);
        r.code = "PART" + std::to_string(i);
        r.qty = Decimal(i % 17 + 1);
        r.ceach = Decimal::parse("2.125") + Decimal(i % 9);
        r.taxcode = " 1";
        lines.valid_e(i);
    }
    frame::TaxTables t;
    t.app_tax_rate[1].rate = {Decimal(20), Decimal(0), Decimal(0), Decimal(0)};
    t.app_tax_desc[0].basis = "1";
    bench::Figures f;
    int k = 0;
    for (auto _ : state) {
        const purchase::PoCode code = purchase::po_resolve_code(b, party, typed(k));
        if (code.found != purchase::PoCode::Found::item) throw std::runtime_error("not found: " + typed(k));
        // The row is used again for every check and is not cleared, so the quantity is put back to
        // 3 before each fill, which then writes over the previous item's line.
        lines.row(999).qty = Decimal(3);
        purchase::po_fill_line(b, lines, 999, code, party);
        // Adds up the whole order after each fill, as part of the check's time. The plain side
        // does the lookups only and has no such step.
        const purchase::PoTotals p = purchase::po_totals(lines, t, true, 1, Decimal(0));
        benchmark::DoNotOptimize(p.tax);
        if (f.rows < kChecks) f.row(k, code.scode, lines.row(999).ceach.scaled_int64(2));
        ++k;
    }
    state.counters["checks"] = kChecks;
    bench::ours(state, "the lines costed", f);
}

void BM_CodeCheck_Plain(benchmark::State& state) {
    Catalogue& c = catalogue();
    sqlite3_stmt* by_part = prepare(c.plain, "SELECT mc_scode, mc_pcost, mc_costper FROM sc_mc WHERE mc_acode=?1 AND "
                                             "mc_mcode=?2 AND _del=0");
    sqlite3_stmt* by_sku = prepare(c.plain, "SELECT sf_scode FROM sc_sf WHERE sf_sku=?1 AND _del=0");
    sqlite3_stmt* by_bar = prepare(c.plain, "SELECT st_scode FROM sc_st WHERE st_barcode=?1 AND _del=0");
    sqlite3_stmt* first_part = prepare(c.plain, "SELECT mc_scode, mc_pcost, mc_costper FROM sc_mc WHERE mc_scode=?1 "
                                                "AND mc_acode=?2 AND _del=0 ORDER BY mc_mcode LIMIT 1");
    sqlite3_stmt* item = prepare(c.plain, "SELECT * FROM sc_sf WHERE sf_scode=?1 AND _del=0");
    sqlite3_stmt* data = prepare(c.plain, "SELECT * FROM sc_st WHERE st_scode=?1 AND _del=0");
    // Resets, binds one or two keys and steps once, and returns true when there is a row. The
    // statement is left on that row so the caller can read its columns until the next call with
    // the same statement. SQLITE_TRANSIENT makes SQLite copy the keys, so they need not outlive
    // the call.
    auto one = [](sqlite3_stmt* s, const std::string& a, const std::string* b = nullptr) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        if (b) sqlite3_bind_text(s, 2, b->c_str(), -1, SQLITE_TRANSIENT);
        return sqlite3_step(s) == SQLITE_ROW;
    };
    // Copies the text out, because SQLite's own pointer is good only until the statement is
    // stepped or reset.
    auto text_at = [](sqlite3_stmt* s, int i) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))); };
    bench::Figures f;
    int k = 0;
    for (auto _ : state) {
        // Texts are stored blank padded to their field's width.
        const std::string code = typed(k), part_code = text::pad_right(code, 20), bar_code = text::pad_right(code, 30);
        std::string scode;
        sqlite3_stmt* part = nullptr;
        // Tries the supplier's part code, then the stock code, then the barcode, and stops at the
        // first hit. A typed barcode therefore costs three lookups and a part code one. Only a
        // part code hit already gives the supplier's record with its cost.
        if (one(by_part, kSupplier, &part_code)) {
            scode = text_at(by_part, 0);
            part = by_part;
        } else if (one(by_sku, part_code)) {
            scode = text_at(by_sku, 0);
        } else if (one(by_bar, bar_code)) {
            scode = text_at(by_bar, 0);
        }
        if (scode.empty() || !one(item, scode) || !one(data, scode)) throw std::runtime_error("plain: not found");
        for (int i = 0, n = sqlite3_column_count(data); i < n; ++i) benchmark::DoNotOptimize(sqlite3_column_text(data, i));
        // A stock code or barcode names the item but not the supplier's record, so the supplier's
        // first part record for the item is looked up to get the cost.
        if (!part && one(first_part, scode, &kSupplier)) part = first_part;
        if (!part) throw std::runtime_error("plain: no part record");
        // The list cost each, stored at four decimals, at two.
        const long long each = sqlite3_column_int64(part, 1) / 100;
        // For k = 1 the item is 7920, whose cost is 7920 % 50 + 1 + 0.25 = 21.25. That is stored
        // as 212500 and recorded as 2125, the form our side gives with scaled_int64(2).
        if (f.rows < kChecks) f.row(k, scode, each);
        ++k;
    }
    for (sqlite3_stmt* s : {by_part, by_sku, by_bar, first_part, item, data}) sqlite3_finalize(s);
    if (bench::break_plain_asked()) f.rows -= 1;
    state.counters["checks"] = kChecks;
    bench::plain(state, "the lines costed", f);
}

// The number of passes is fixed, so both sides are timed over the same 1,000 reads.
ACC_BENCHMARK(BM_OrderRead_Ours)->Unit(benchmark::kMillisecond)->Iterations(kReads);
ACC_BENCHMARK(BM_OrderRead_Plain)->Unit(benchmark::kMillisecond)->Iterations(kReads);
ACC_BENCHMARK(BM_OrderTotals)->Unit(benchmark::kMillisecond);
// Here the fixed count matters to the figures too: each pass records one row, so both sides need
// exactly kChecks passes to record the same checks.
ACC_BENCHMARK(BM_CodeCheck_Ours)->Unit(benchmark::kMillisecond)->Iterations(kChecks);
ACC_BENCHMARK(BM_CodeCheck_Plain)->Unit(benchmark::kMillisecond)->Iterations(kChecks);

}  // namespace

ACC_BENCH_MAIN()

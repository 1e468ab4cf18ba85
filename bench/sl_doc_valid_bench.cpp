// One stock cell of a sales document left: a stock code typed into the description of
// the last line of an 898-line document (line 899), over 10^4 stock items with a receipt
// each, as the document window runs it: the customer read, the item found by its code,
// its data read, the customer's price (special price looked for, then retail), the cost
// of the quantity by FIFO from the item's layers, the analysis code, the cost line made
// and the totals of all 899 lines worked out again.
// Beside it plain SQLite doing the same work in one run: the same rows read by key from
// the same database file (item code, item data, customer, special price, analysis code,
// the item's FIFO layers) and the same sums over the document's lines in a table of
// their own (and, for comparison, the keyed reads alone). One iteration is one cell left.
//
//   build/bench/sl_doc_valid_bench --benchmark_repetitions=3
//
// The goal: within 1.5 times the plain side, and under 5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "data/tables_sc.h"
#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_valid.h"
#include "stock/sc_proc.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kItems = 10'000;
constexpr int kLines = 899;
constexpr int kItem = 5000;  // the item typed

std::string scode_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}
std::string sku_of(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "ITEM%05d", i);
    return c;
}

// Answers nothing: a stock cell that needs no answer.
struct Quiet : sales::LineUser {
    int told = 0;
    void tell(const sales::LineMessage&) override { ++told; }
    bool confirm(const sales::LineMessage&) override { return false; }
    void help(const std::string&) override {}
    std::string pick_sales_analysis() override { return {}; }
    std::string pick_tax_code() override { return {}; }
    std::optional<sales::PickedItem> pick_stock_item() override { return std::nullopt; }
    std::string search_stock() override { return {}; }
    int64_t pick_saved_line(const std::string&) override { return 0; }
    std::string pick_standard_text() override { return {}; }
    void open_stock_item(const std::string&) override {}
};

struct StockCell : bench::BenchCompany {
    sales::Document doc;
    sales::DocumentSettings settings;
    sales::LineCustomer customer;
    sales::LineEntry entry;
    Quiet user;
    int costs_top = 0, ident = 0;
    sqlite3* lines = nullptr;  // the plain side's document lines

    StockCell() : BenchCompany(bench::per_process("acc-sl-doc-valid-bench")) {
        company.app_currency = "GBP";
        company.app_istax = true;
        company.app_tax_tables.app_tax_rate[1].rate[0] = Decimal(20);
        company.app_tax_tables.app_tax_rate[2].rate[0] = Decimal(5);
        open_session();
        create_tables({"ac_st", "ac_cd", "sl_ac", "sc_sf", "sc_st", "sc_mo", "sc_sp", "sc_dc", "sc_mc", "em_ed"});
        start_counters({});
        db::Cursor& st_slots = ds->get("ac_st");
        st_slots.go(data::ac_st::sc_cost_method.number);
        st_slots.replace(data::ac_st::sc_cost_method.field_name(), Value(Decimal(stock::fifo)));
        ds->open("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")},
                                  {"cd_ncode1", Value("    4000")}});
        ds->open("sl_ac").append({{"ac_acode", Value(scode_of(1))}, {"ac_accno", Value("CUST")},
                                  {"ac_name", Value("Customer")}});
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mo = ds->open("sc_mo");
        {
            db::Transaction tx(sf.database());
            for (int i = 1; i <= kItems; ++i) {
                sf.append({{"sf_scode", Value(scode_of(i))}, {"sf_sku", Value(sku_of(i))},
                           {"sf_desc", Value("Part " + std::to_string(i))}});
                st.append({{"st_scode", Value(scode_of(i))}, {"st_control", Value("Y")},
                           {"st_qty_stk", Value(Decimal(i == kItem ? 60 : 20))}, {"st_retail", Value(Decimal(25))},
                           {"st_retper", Value(Decimal(1))}, {"st_taxcode", Value(Decimal(1))},
                           {"st_sacode", Value("GOODS")}, {"st_sell", Value("Y")}});
                // Three layers for the item typed (the first one short of the quantity), one for the others.
                for (int k = 0; k < (i == kItem ? 3 : 1); ++k)
                    mo.append({{"mo_mref", Value(scode_of(i * 3 + k))}, {"mo_scode", Value(scode_of(i))},
                               {"mo_date", Value(Date::from_ymd(2025, 1, 1 + k))}, {"mo_type", Value(Decimal(3))},
                               {"mo_qty", Value(Decimal(20))}, {"mo_qtyfifo", Value(Decimal(k == 0 ? 1 : 20))},
                               {"mo_qtylifo", Value(Decimal(20))}, {"mo_cstprc", Value(Decimal(4 + k))},
                               {"mo_cstper", Value(Decimal(1))}, {"mo_cost", Value(Decimal(20 * (4 + k)))}});
            }
            tx.commit();
        }
        // The document: 898 lines, every other one a stock line with its cost line.
        doc.tran_type = "I";
        doc.tran_status = "N";
        doc.curr = "GBP";
        for (int n = 1; n < kLines; ++n) {
            sales::DocLine& l = doc.line(n);
            l.qty = Decimal(n % 7 + 1);
            l.each = Decimal::parse("9.99") + Decimal(n % 13);
            l.amount = (l.qty * l.each).round(2);
            l.taxcode = n % 2 ? " 1" : " 2";
            l.desc = text::pad_right("Line " + std::to_string(n), 65);
            if (n % 2) {
                sales::CostLine& c = doc.costs_array[static_cast<size_t>(doc.costs_top++)];
                c.ident = l.ident = doc.ident++;
                c.qty = l.qty, c.each = Decimal(4), c.value = (c.qty * c.each).round(2);
                doc.cost = (doc.cost + c.value).round(2);
            }
        }
        doc.invoice_top = kLines - 1;
        doc.invoice_line = kLines - sales::grid_rows;  // row 12 is line 899
        costs_top = doc.costs_top, ident = doc.ident;
        settings.no_stock = 3;
        // The tables the document window keeps open while it is shown.
        for (const char* t : {"sc_sp", "sc_dc", "sc_mc", "em_ed"}) ds->open(t);
        const frame::Book b = app->book(*ds, "bench");
        customer = sales::line_customer(b, scode_of(1), doc);

        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_sf_sku ON sc_sf(sf_sku);"
                     "CREATE INDEX IF NOT EXISTS plain_st_scode ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_mo_item ON sc_mo(mo_scode, mo_date);"
                     "CREATE INDEX IF NOT EXISTS plain_cd ON ac_cd(cd_type, cd_code);"
                     "CREATE INDEX IF NOT EXISTS plain_ac ON sl_ac(ac_acode);"
                     "CREATE INDEX IF NOT EXISTS plain_sp ON sc_sp(sp_acode, sp_scode);",
                     nullptr, nullptr, nullptr);
        if (sqlite3_open(":memory:", &lines) != SQLITE_OK) throw std::runtime_error("no plain lines");
        sqlite3_exec(lines, "CREATE TABLE lines(qty REAL, amount REAL, taxcode INTEGER, cost REAL)", nullptr, nullptr,
                     nullptr);
        sqlite3_stmt* ins = prepare(lines, "INSERT INTO lines VALUES (?1, ?2, ?3, ?4)");
        sqlite3_exec(lines, "BEGIN", nullptr, nullptr, nullptr);
        for (int n = 1; n <= kLines; ++n) {
            const sales::DocLine& l = doc.line(n);
            sqlite3_bind_double(ins, 1, l.qty.to_double());
            sqlite3_bind_double(ins, 2, l.amount.to_double());
            sqlite3_bind_int(ins, 3, n % 2 ? 1 : 2);
            sqlite3_bind_double(ins, 4, n % 2 ? l.qty.to_double() * 4 : 0);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(lines, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
    }
    ~StockCell() { sqlite3_close(lines); }

    // Line 899 as the user left its quantity, before its description is typed.
    void fresh_last_line() {
        doc.line(kLines) = sales::DocLine{};
        doc.line(kLines).qty = Decimal(25);
        for (int k = doc.costs_top; k > costs_top; --k) doc.costs_array[static_cast<size_t>(k - 1)] = {};
        doc.costs_top = costs_top, doc.ident = ident;
        doc.invoice_top = kLines - 1;
    }
};

StockCell& books() { return bench::books<StockCell>(); }

void BM_StockCell_Ours(benchmark::State& state) {
    StockCell& b = books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    const std::string typed = sku_of(kItem);
    bool ok = true;
    for (auto _ : state) {
        b.fresh_last_line();
        // As the document window does for each cell: the customer read, then the check.
        b.customer = sales::line_customer(book, scode_of(1), b.doc);
        sales::LineEditor e(book, b.doc, b.settings, b.customer, b.entry, b.user);
        ok = e.valid_d(sales::grid_rows, typed) && ok;
    }
    const sales::DocLine& l = b.doc.line(kLines);
    if (!ok || text::trim(l.scode) != text::trim(scode_of(kItem)) || l.each != Decimal(25) ||
        b.doc.costs_array[static_cast<size_t>(b.doc.costs_top - 1)].value != Decimal(1 * 4 + 20 * 5 + 4 * 6) ||
        b.doc.value.is_zero() || b.user.told != 0)
        throw std::runtime_error("the stock cell was not taken as expected");
    state.SetItemsProcessed(state.iterations());
    bench::ours(state, "the stock cell",
                bench::Figures{}
                    .add("price", static_cast<long long>(l.each.scaled_int64(2)))
                    .add("cost", static_cast<long long>(
                                     b.doc.costs_array[static_cast<size_t>(b.doc.costs_top - 1)].value.scaled_int64(2))));
}

void BM_StockCell_PlainSqlite(benchmark::State& state) {
    StockCell& b = books();
    sqlite3* db = b.plain;
    sqlite3_stmt* sf = prepare(db, "SELECT sf_scode, sf_sku, sf_desc, sf_status, sf_xcode FROM sc_sf "
                                   "WHERE sf_sku = ?1 AND _del = 0");
    sqlite3_stmt* st = prepare(db, "SELECT st_sell, st_control, st_qty_stk, st_qty_res, st_weight, st_qty_unt, "
                                   "st_solvent, st_comm, st_ctype, st_cncode, st_bin1, st_bin2, st_bin3, st_sacode, "
                                   "st_pacode, st_retail, st_retper, st_taxcode, st_extra, st_extra2, st_extra3, "
                                   "st_extra4, st_surchg, st_sdcode, st_cstper FROM sc_st WHERE st_scode = ?1 AND _del = 0");
    sqlite3_stmt* cd = prepare(db, "SELECT cd_ncode1 FROM ac_cd WHERE cd_type = 'S' AND cd_code = ?1 AND _del = 0");
    sqlite3_stmt* ac = prepare(db, "SELECT ac_disc, ac_taxxmpt FROM sl_ac WHERE ac_acode = ?1 AND _del = 0");
    sqlite3_stmt* sp = prepare(db, "SELECT sp_type, sp_value FROM sc_sp WHERE sp_acode = ?1 AND sp_scode = ?2 "
                                   "AND _del = 0");
    sqlite3_stmt* fifo = prepare(db, "SELECT mo_qtyfifo, mo_cstprc, mo_cstper FROM sc_mo WHERE mo_scode = ?1 AND "
                                     "mo_qtyfifo > 0 AND _del = 0 ORDER BY mo_date, rowid");
    sqlite3_stmt* sums = prepare(b.lines, "SELECT taxcode, ROUND(SUM(amount), 2), ROUND(SUM(cost), 2) FROM lines "
                                          "GROUP BY taxcode ORDER BY taxcode");
    const std::string sku = text::pad_right(sku_of(kItem), 20);  // stored blank padded
    const std::string acode = scode_of(1);
    double check = 0, price = 0, cost_pence = 0;
    for (auto _ : state) {
        sqlite3_bind_text(sf, 1, sku.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(sf) != SQLITE_ROW) throw std::runtime_error("no item");
        const std::string scode = reinterpret_cast<const char*>(sqlite3_column_text(sf, 0));
        sqlite3_reset(sf);
        sqlite3_bind_text(st, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) != SQLITE_ROW) throw std::runtime_error("no item data");
        // The analysis code as the code table's key holds it: 8 characters.
        const std::string sacode = text::pad_right(reinterpret_cast<const char*>(sqlite3_column_text(st, 13)), 8);
        const double retail = sqlite3_column_double(st, 15);
        sqlite3_reset(st);
        sqlite3_bind_text(cd, 1, sacode.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(cd) != SQLITE_ROW) throw std::runtime_error("no analysis code");
        sqlite3_reset(cd);
        sqlite3_bind_text(ac, 1, acode.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(ac) != SQLITE_ROW) throw std::runtime_error("no customer");
        sqlite3_reset(ac);
        sqlite3_bind_text(sp, 1, acode.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(sp, 2, scode.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(sp);
        sqlite3_reset(sp);
        // 25 of the item, as the layers hold quantities: in hundredths.
        double want = 2500, cost = 0;
        sqlite3_bind_text(fifo, 1, scode.c_str(), -1, SQLITE_TRANSIENT);
        while (want > 0 && sqlite3_step(fifo) == SQLITE_ROW) {
            const double take = std::min(want, sqlite3_column_double(fifo, 0));
            cost += take * sqlite3_column_double(fifo, 1) / sqlite3_column_double(fifo, 2);
            want -= take;
        }
        sqlite3_reset(fifo);
        if (state.range(0)) {
            while (sqlite3_step(sums) == SQLITE_ROW)
                check += sqlite3_column_double(sums, 1) - sqlite3_column_double(sums, 2);
            sqlite3_reset(sums);
        }
        check += cost + retail;
        price = retail;  // in pence, as stored
        cost_pence = cost / 100;  // hundredths of a unit at a price in ten-thousandths per hundredths
    }
    for (sqlite3_stmt* s : {sf, st, cd, ac, sp, fifo, sums}) sqlite3_finalize(s);
    benchmark::DoNotOptimize(check);
    if (check == 0) throw std::runtime_error("the plain side read nothing");
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "the stock cell",
                 bench::Figures{}.add("price", std::llround(price)).add("cost", std::llround(cost_pence)));
}

ACC_BENCHMARK(BM_StockCell_Ours)->Unit(benchmark::kMillisecond)->Iterations(2000);
// Arg 1: the reads and the sums over the lines (the same work); arg 0: the keyed reads alone.
ACC_BENCHMARK(BM_StockCell_PlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(2000)->Arg(1)->Arg(0);

}  // namespace

ACC_BENCH_MAIN()

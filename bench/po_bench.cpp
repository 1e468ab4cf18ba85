// Purchase orders: an order of 999 lines read into rows (its header by order code, its
// lines in line order) through the owner, against plain SQLite reading the same rows by
// key on the same database file; and the entry window's totals over 999 lines.
//
// The goals: a read within 1.5 times plain SQLite's time and under 5 ms; the totals
// under 2 ms.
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
#include "purchase/po_lines.h"
#include "purchase/po_proc.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kOrders = 20;
constexpr int kLines = 999;
constexpr int kReads = 1000;
const std::string kOrder = "      11";  // the order read, among the others

std::string code8(int i) {
    char c[16];
    std::snprintf(c, sizeof c, "%8d", i);
    return c;
}

struct Orders : bench::BenchCompany {
    Orders() : BenchCompany(bench::per_process("acc-po-bench")) {
        company.app_year = "2025";
        open_session();
        create_tables({"ac_st", "po_th", "po_td"});
        start_counters({data::counter::po_order});
        db::Cursor& th = ds->open("po_th");
        db::Cursor& td = ds->open("po_td");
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
    data.open("po_th");
    data.open("po_td");
    const frame::Book b = c.app->book(data, "bench");
    bench::Figures f;
    for (auto _ : state) {
        const auto h = purchase::po_read_order(b, kOrder);
        const std::vector<purchase::OrderLine> lines = purchase::po_read_lines(b, kOrder);
        if (!h || lines.size() != static_cast<size_t>(kLines)) throw std::runtime_error("the order was not read whole");
        benchmark::DoNotOptimize(lines.data());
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
        sqlite3_bind_text(th, 1, kOrder.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(th) != SQLITE_ROW) throw std::runtime_error("the plain side found no order");
        for (int i = 0, n = sqlite3_column_count(th); i < n; ++i) benchmark::DoNotOptimize(sqlite3_column_text(th, i));
        sqlite3_reset(th);
        sqlite3_bind_text(td, 1, kOrder.c_str(), -1, SQLITE_STATIC);
        const int line = sqlite3_column_count(td);
        int rows = 0;
        const bool first = f.rows == 0;
        while (sqlite3_step(td) == SQLITE_ROW) {
            ++rows;
            for (int i = 0; i < line; ++i) benchmark::DoNotOptimize(sqlite3_column_text(td, i));
            if (first) {
                // Amounts are stored as whole numbers at their field's decimals.
                auto col = [&](const char* name) {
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
    if (bench::break_plain_asked()) f.rows -= 1;
    state.counters["lines"] = kLines;
    bench::plain(state, "the order's lines", f);
}

void BM_OrderTotals(benchmark::State& state) {
    frame::TaxTables t;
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

ACC_BENCHMARK(BM_OrderRead_Ours)->Unit(benchmark::kMillisecond)->Iterations(kReads);
ACC_BENCHMARK(BM_OrderRead_Plain)->Unit(benchmark::kMillisecond)->Iterations(kReads);
ACC_BENCHMARK(BM_OrderTotals)->Unit(benchmark::kMillisecond);

}  // namespace

ACC_BENCH_MAIN()

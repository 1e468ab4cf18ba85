// The totals of a full sales document: 899 lines (every other one a stock line with its
// cost line, four tax codes, retail prices, weights and item commission of all three
// kinds, a whole-document discount and early settlement that lowers the tax), totalled
// again and again; beside it plain SQLite doing the same sums over the same lines in a
// table of its own (per tax code, weight, line discounts) and plain C++ doing them in
// integer cents. One iteration is one run of the totals.
//
//   build/bench/sl_doc_totals_bench --benchmark_repetitions=3
//
// The goal: under 5 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_check.h"
#include "bench_company.h"
#include "sales/sl_doc_totals.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kLines = 899;

struct PlainLine {
    int64_t qty_x100, each_x10000, amount_cents, retail_cents, weight_x10000;
    int taxcode;
};

struct FullDocument : bench::BenchCompany {
    sales::Document doc;
    sales::DocumentSettings settings;
    std::vector<PlainLine> plain_lines;

    FullDocument() : BenchCompany(bench::per_process("acc-sl-doc-totals-bench")) {
        company.app_currency = "GBP";
        company.app_istax = true;
        company.app_cis = Decimal(20);
        auto& rates = company.app_tax_tables.app_tax_rate;
        rates[1].rate[0] = Decimal(20);
        rates[2].rate[0] = Decimal(5);
        rates[3].rate[0] = Decimal(10);
        open_session();
        create_tables({"ac_st"});
        doc.tran_type = "I";
        doc.curr = "GBP";
        doc.disc_rate = Decimal(5);
        doc.eper = Decimal::parse("2.5");
        settings.esd_calc = 3;
        for (int n = 1; n <= kLines; ++n) {
            sales::DocLine& l = doc.line(n);
            l.qty = Decimal(n % 7 + 1);
            l.each = Decimal::parse("9.99") + Decimal(n % 13);
            l.amount = (l.qty * l.each).round(2);
            l.taxcode = std::to_string(n % 4) + " ";
            l.retail = n % 3 == 0 ? l.each + Decimal(2) : Decimal(0);
            l.weight = Decimal::parse("0.125");
            l.comm = Decimal(2);
            l.ctype = n % 3 + 1;
            l.cis = n % 5 == 0 ? "Y" : "N";
            if (n % 2 == 1) {
                sales::CostLine& c = doc.costs_array[static_cast<size_t>(doc.costs_top++)];
                c.ident = l.ident = doc.ident++;
                c.qty = l.qty;
                c.each = Decimal(4);
                c.value = (c.qty * c.each).round(2);
                doc.cost = (doc.cost + c.value).round(2);
            }
            plain_lines.push_back({l.qty.scaled_int64(2), l.each.scaled_int64(4), l.amount.scaled_int64(2),
                                   l.retail.scaled_int64(2), l.weight.scaled_int64(4), n % 4});
        }
        doc.invoice_top = kLines;

        if (sqlite3_open(":memory:", &plain) != SQLITE_OK) throw std::runtime_error("no plain database");
        sqlite3_exec(plain, "CREATE TABLE lines(qty REAL, amount REAL, taxcode INTEGER, retail REAL, weight REAL)",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* ins = prepare(plain, "INSERT INTO lines VALUES (?1, ?2, ?3, ?4, ?5)");
        sqlite3_exec(plain, "BEGIN", nullptr, nullptr, nullptr);
        for (const PlainLine& p : plain_lines) {
            sqlite3_bind_double(ins, 1, static_cast<double>(p.qty_x100) / 100);
            sqlite3_bind_double(ins, 2, static_cast<double>(p.amount_cents) / 100);
            sqlite3_bind_int(ins, 3, p.taxcode);
            sqlite3_bind_double(ins, 4, static_cast<double>(p.retail_cents) / 100);
            sqlite3_bind_double(ins, 5, static_cast<double>(p.weight_x10000) / 10000);
            sqlite3_step(ins);
            sqlite3_reset(ins);
        }
        sqlite3_exec(plain, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(ins);
    }
};

FullDocument& books() { return bench::books<FullDocument>(); }

void BM_Totals_Ours(benchmark::State& state) {
    FullDocument& b = books();
    const frame::Book book = b.app->book(*b.ds, "bench");
    const sales::TotalsParties parties{.customer_cis = true, .rep_chosen = true, .rep_comm = Decimal(3), .rep_ctype = 3};
    for (auto _ : state) {
        const sales::TotalsView v = sales::totals(book, b.doc, b.settings, parties);
        benchmark::DoNotOptimize(v.total.data());
    }
    if (b.doc.value.is_zero() || b.doc.tax.is_zero()) throw std::runtime_error("no totals");
    state.SetItemsProcessed(state.iterations());
    bench::Figures f = bench::Figures{}.add("value", static_cast<long long>(b.doc.value.scaled_int64(2)));
    bench::ours(state, "the totals in SQL", f);
    bench::ours(state, "the totals in C++", f.add("tax", static_cast<long long>(b.doc.tax.scaled_int64(2))));
}

// Plain SQLite: goods per tax code with the discount taken per code, the weight and the
// line discounts, in one statement over the lines.
void BM_Totals_PlainSqlite(benchmark::State& state) {
    FullDocument& b = books();
    sqlite3_stmt* q = prepare(b.plain,
                              "SELECT taxcode, ROUND(SUM(amount), 2) AS goods, "
                              "ROUND(ROUND(SUM(amount), 2) * 5 / 100.0, 2) AS disc, ROUND(SUM(qty * weight), 4), "
                              "ROUND(SUM(CASE WHEN retail <> 0 THEN qty * retail - amount ELSE 0 END), 2) "
                              "FROM lines GROUP BY taxcode ORDER BY taxcode");
    double total = 0, value = 0;
    for (auto _ : state) {
        value = 0;
        while (sqlite3_step(q) == SQLITE_ROW) value += sqlite3_column_double(q, 1) - sqlite3_column_double(q, 2);
        total += value;
        sqlite3_reset(q);
    }
    sqlite3_finalize(q);
    if (total == 0) throw std::runtime_error("the plain side summed nothing");
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "the totals in SQL", bench::Figures{}.add("value", std::llround(value * 100)));
}

// Plain C++: the same sums in integer cents.
void BM_Totals_PlainCpp(benchmark::State& state) {
    FullDocument& b = books();
    int64_t check = 0, value = 0, tax = 0;
    for (auto _ : state) {
        std::array<int64_t, 100> goods{};
        int64_t weight = 0, line_disc = 0;
        for (const PlainLine& p : b.plain_lines) {
            goods[static_cast<size_t>(p.taxcode)] += p.amount_cents;
            weight += p.qty_x100 * p.weight_x10000 / 100;
            if (p.retail_cents) line_disc += p.qty_x100 * p.retail_cents / 100 - p.amount_cents;
        }
        value = tax = 0;
        for (size_t k = 0; k < goods.size(); ++k) {
            const int64_t disc = (goods[k] * 5 + 50) / 100;
            const int64_t net = goods[k] - disc;
            value += net;
            // tax on the net less the settlement discount (2.5 %), as the document's settings say
            const int64_t settled = net - (net * 25 + 500) / 1000;
            tax += (settled * (k == 1 ? 20 : k == 2 ? 5 : k == 3 ? 10 : 0) + 50) / 100;
        }
        check += value + tax + weight + line_disc;
        benchmark::DoNotOptimize(check);
    }
    state.SetItemsProcessed(state.iterations());
    bench::plain(state, "the totals in C++", bench::Figures{}.add("value", static_cast<long long>(value)).add("tax", static_cast<long long>(tax)));
}

ACC_BENCHMARK(BM_Totals_Ours)->Unit(benchmark::kMillisecond)->Iterations(2000);
ACC_BENCHMARK(BM_Totals_PlainSqlite)->Unit(benchmark::kMillisecond)->Iterations(2000);
ACC_BENCHMARK(BM_Totals_PlainCpp)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

ACC_BENCH_MAIN()

// The build of a purchase order from stock levels for a supplier with 10^4 part records
// (10^4 items, each bought from three suppliers, one in twenty due for re-ordering),
// built with "11" (the items the supplier is preferred for) and "21" (those it is the
// cheapest for), through the build's engine call, against plain SQLite computing the
// same lines in one query: the supplier's part records joined to the items' data and
// stock codes, the cheapest test as a grouped sub-query over every supplier's records. Both
// sides give each line's item, quantity (to the unit of issue), cost each (by the supplier
// cost rule), description, analysis and tax code, supplier's part code, retail price each,
// the item's own cost and cost per, and the text line of a part code other than the item's.
// Our side runs with the tables open as the order window has them.
//
// The goal: each within 2 times plain SQLite's time and under 1 s.
//
//   build/bench/po_build_bench --benchmark_repetitions=3
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench_check.h"
#include "bench_company.h"
#include "platform/db/database.h"
#include "purchase/po_build.h"

namespace {

using namespace acc;
using bench::prepare;

constexpr int kItems = 10'000;

std::string code8(int i) { return text::pad_left(std::to_string(i), 8); }
std::string sku_of(int i) {
    const std::string n = std::to_string(i);
    return "ITEM" + std::string(5 - n.size(), '0') + n;
}
const std::string kSupplier = code8(1);

struct Stock : bench::BenchCompany {
    Stock() : BenchCompany(bench::per_process("acc-po-build-bench")) {
        company.app_year = "2025";
        open_session();
        create_tables({"pl_ac", "sc_sf", "sc_st", "sc_mc"});
        db::Cursor& ac = ds->open("pl_ac");
        db::Cursor& sf = ds->open("sc_sf");
        db::Cursor& st = ds->open("sc_st");
        db::Cursor& mc = ds->open("sc_mc");
        db::Transaction tx(ac.database());
        for (int s = 1; s <= 3; ++s)
            ac.append({{"ac_acode", Value(code8(s))}, {"ac_accno", Value("SUP" + std::to_string(s))},
                       {"ac_name", Value("Supplier " + std::to_string(s))}});
        for (int i = 1; i <= kItems; ++i) {
            const bool due = i % 20 == 0;
            sf.append({{"sf_scode", Value(code8(i))}, {"sf_sku", Value(sku_of(i))},
                       {"sf_desc", Value("Stock item number " + std::to_string(i))}});
            st.append({{"st_scode", Value(code8(i))}, {"st_control", Value("Y")}, {"st_nsi", Value("N")},
                       {"st_isa", Value("Y")}, {"st_qty_stk", Value(Decimal(due ? 1 : 50))},
                       {"st_qty_ord", Value(Decimal(5))}, {"st_qty_max", Value(Decimal(10 + i % 7))},
                       {"st_cost", Value(Decimal::from_scaled(150 + i % 40, 2))}, {"st_cstper", Value(Decimal(1))},
                       {"st_retail", Value(Decimal::from_scaled(400 + i % 90, 2))}, {"st_retper", Value(Decimal(1))},
                       {"st_taxcode", Value(Decimal(1))}});
            // The supplier's own cost; the second supplier is cheaper for every third item.
            const int own = 200 + i % 50;
            const int costs[3] = {own, i % 3 == 0 ? own - 10 : own + 10, own + 50};
            for (int s = 1; s <= 3; ++s)
                mc.append({{"mc_scode", Value(code8(i))}, {"mc_acode", Value(code8(s))},
                           {"mc_mcode", Value(s == 1 ? sku_of(i) : "X" + sku_of(i))},
                           {"mc_pref", Value(s == 1 && i % 2 == 0 ? "Y" : "N")},
                           {"mc_pcost", Value(Decimal::from_scaled(costs[s - 1], 2))}, {"mc_costper", Value(Decimal(1))},
                           {"mc_minord", Value(Decimal(1))}, {"mc_uoi", Value(Decimal(1))}});
        }
        tx.commit();
        ds.reset();
        open_plain(SQLITE_OPEN_READWRITE);
        sqlite3_exec(plain,
                     "CREATE INDEX IF NOT EXISTS plain_mc_supplier ON sc_mc(mc_acode, mc_mcode);"
                     "CREATE INDEX IF NOT EXISTS plain_mc_item ON sc_mc(mc_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_st_code ON sc_st(st_scode);"
                     "CREATE INDEX IF NOT EXISTS plain_sf_code ON sc_sf(sf_scode);",
                     nullptr, nullptr, nullptr);
    }
};

Stock& stock() { return bench::books<Stock>(); }

// One line on either side: the item, its quantity and cost each in pence, its description,
// analysis code and tax code, the supplier's part code, the retail price each and the
// item's own cost (pence) and its cost per (hundredths).
struct Line {
    std::string scode, sku;
    long long qty, each;
    std::string desc, panal;
    long long taxcode;
    std::string supsku;
    long long sell, cost, cost_per;
};
void line(bench::Figures& f, const Line& l) {
    f.row(text::trim(l.scode), text::trim(l.sku), l.qty, l.each, text::trim(text::left(l.desc, 30)),
          text::trim(l.panal), l.taxcode, text::trim(l.supsku), l.sell, l.cost, l.cost_per);
}

void Ours(benchmark::State& state, const char* options) {
    Stock& s = stock();
    db::DataSession ds(s.app->environment());
    // Open as the entry window has them when Build Up is pressed.
    for (const char* t : {"pl_ac", "sc_sf", "sc_st", "sc_mc"}) ds.open(t);
    const frame::Book book = s.app->book(ds, "bench");
    purchase::PoLineParty party;
    party.supplier = kSupplier;
    party.company_curr = "GBP";
    party.settings.cost_decimals = 2;
    party.settings.cost_method = 4;
    const purchase::PoBuildOptions o = *purchase::po_build_options(options);
    purchase::PoBuilt built;
    for (auto _ : state) {
        built = purchase::po_build_order(book, party, o, 0);
        benchmark::DoNotOptimize(built.lines.data());
    }
    bench::Figures f;
    long long total = 0;
    for (const purchase::PoLineRow& r : built.lines) {
        line(f, {r.scode, r.code, r.qty.scaled_int64(2), r.ceach.scaled_int64(2), r.desc, r.panal,
                 std::stoll("0" + text::trim(r.taxcode)), r.supsku, r.sell.scaled_int64(2),
                 r.found_cost.scaled_int64(2), r.cost_per.scaled_int64(2)});
        total += r.amount.scaled_int64(2);
    }
    f.add("total", total);
    state.counters["lines"] = static_cast<double>(built.lines.size());
    bench::ours(state, options, f);
}

void Plain(benchmark::State& state, const char* options) {
    Stock& s = stock();
    const bool cheapest = options[0] == '2';
    // Quantities, prices and cost-per are kept in hundredths, list costs in ten-thousandths:
    // a cost each in pence is list / per, rounded half up; a retail price each is
    // retail * 100 / per, rounded half up. A quantity is rounded up to the supplier's unit
    // of issue when that is above 1, as the build rounds it.
    // The preferred supplier's line is costed by the supplier cost rule as the company has
    // it (by last cost): the list cost when it is below the last cost or there is no last
    // cost, else the last cost; the cheapest supplier's by its list cost.
    const std::string each = "((2 * m.mc_pcost + m.mc_costper) / (2 * m.mc_costper))";
    const std::string rule = "(CASE WHEN m.mc_pcost <> 0 AND (m.mc_lcost = 0 OR m.mc_pcost < m.mc_lcost)"
                             " THEN m.mc_pcost ELSE m.mc_lcost END)";
    const std::string cost_each = cheapest ? each : "((2 * " + rule + " + m.mc_costper) / (2 * m.mc_costper))";
    const std::string need = "(s.st_qty_max - s.st_qty_stk - s.st_qty_pop)";
    const std::string qty = "(CASE WHEN m.mc_uoi > 100 THEN ((" + need + " * 100 + 99 * m.mc_uoi) / (100 * m.mc_uoi))"
                            " * m.mc_uoi ELSE " + need + " END)";
    const std::string sell = "((200 * s.st_retail + s.st_retper) / (2 * s.st_retper))";
    const std::string sql =
        "SELECT f.sf_scode, f.sf_sku, " + qty + ", " + cost_each + ", f.sf_desc, s.st_pacode, s.st_taxcode, m.mc_mcode, " +
        sell + ", s.st_cost, s.st_cstper" +
        " FROM sc_mc m JOIN sc_st s ON s.st_scode = m.mc_scode AND s._del = 0"
        " JOIN sc_sf f ON f.sf_scode = m.mc_scode AND f._del = 0" +
        (cheapest ? " JOIN (SELECT mc_scode AS scode, MIN((2 * mc_pcost + mc_costper) / (2 * mc_costper)) AS low"
                    " FROM sc_mc WHERE _del = 0 GROUP BY mc_scode) lo ON lo.scode = m.mc_scode"
                  : "") +
        " WHERE m._del = 0 AND m.mc_acode = ?1 AND s.st_control = 'Y' AND s.st_nsi = 'N' AND s.st_isa = 'Y'"
        " AND s.st_qty_stk <= s.st_qty_ord AND " + need + " >= m.mc_minord AND " + need + " > 0"
        " AND COALESCE(f.sf_status, '') = ''" +
        (cheapest ? " AND " + each + " = lo.low" : " AND m.mc_pref = 'Y'") + " ORDER BY f.sf_sku";
    sqlite3_stmt* st = prepare(s.plain, sql.c_str());
    std::vector<Line> rows;
    for (auto _ : state) {
        rows.clear();
        sqlite3_bind_text(st, 1, kSupplier.c_str(), -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto txt = [&](int i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            const auto num = [&](int i) { return static_cast<long long>(sqlite3_column_int64(st, i)); };
            rows.push_back({txt(0), txt(1), num(2), num(3), txt(4), txt(5), num(6), txt(7), num(8), num(9), num(10)});
        }
        sqlite3_reset(st);
        benchmark::DoNotOptimize(rows.data());
    }
    sqlite3_finalize(st);
    bench::Figures f;
    long long total = 0;
    for (const Line& r : rows) {
        line(f, r);
        total += (r.qty * r.each + 50) / 100;
        // The text line under an item whose supplier knows it by another code.
        if (!text::trim(r.supsku).empty() && text::trim(r.supsku) != text::trim(r.sku))
            line(f, {"", "", 0, 0, "Above aka: " + r.supsku, "", 0, "", 0, 0, 100});
    }
    f.add("total", total);
    bench::plain(state, options, f);
}

void BM_Preferred_Ours(benchmark::State& state) { Ours(state, "11"); }
void BM_Preferred_Plain(benchmark::State& state) { Plain(state, "11"); }
void BM_Cheapest_Ours(benchmark::State& state) { Ours(state, "21"); }
void BM_Cheapest_Plain(benchmark::State& state) { Plain(state, "21"); }

ACC_BENCHMARK(BM_Preferred_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Preferred_Plain)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Cheapest_Ours)->Unit(benchmark::kMillisecond);
ACC_BENCHMARK(BM_Cheapest_Plain)->Unit(benchmark::kMillisecond);

}  // namespace
ACC_BENCH_MAIN()

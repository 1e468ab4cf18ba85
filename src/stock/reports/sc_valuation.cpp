// The stock valuation's rows (sc_valuation.h).
#include "stock/reports/sc_valuation.h"

#include <algorithm>
#include <cstdint>

#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_proc.h"
#include "stock/sc_report_costs.h"

namespace acc::stock::reports {

namespace {

Decimal r2(const Decimal& v) { return v.round(2); }

// The figures are worked in whole units of the places their fields hold: hundredths for
// quantities, total costs, pers and the money, ten-thousandths for unit costs (as the
// movements are read). Every sum is rounded to 2 places as it is made, as the Decimal
// sums it stands for.
using Units = __int128;
constexpr int money_places = 2, price_places = 4;
constexpr int64_t one_per = 100;  // a per of exactly 1, in hundredths

Decimal of_hundredths(Units hundredths) { return Decimal::from_scaled(hundredths, money_places); }

// A per of 0 or of exactly 1: the unit cost is the cost of one unit.
bool per_of_one(int64_t per) { return per == 0 || per == one_per; }

// n / 10^4 rounded half away from zero: a quantity's hundredths times a unit cost's
// ten-thousandths brought back to hundredths. In 64 bits whenever it fits, where the
// division by a constant is a multiplication.
Units hundredths_of_product(Units n) {
    constexpr int64_t unit = 10'000;
    const auto rounded = [](auto x, auto u) {
        const auto q = x / u, r = x % u;
        return 2 * (r < 0 ? -r : r) >= u ? q + (x < 0 ? -1 : 1) : q;
    };
    if (n >= INT64_MIN / 2 && n <= INT64_MAX / 2) return rounded(static_cast<int64_t>(n), unit);
    return rounded(n, static_cast<Units>(unit));
}

// The layers a FIFO or LIFO walk takes the quantity (hundredths) from: FIFO leaves the
// latest stock in, so it walks from the newest movement back; LIFO from the oldest on.
template <class It>
Decimal layered(It first, It last, Units qty) {
    Units remaining = qty, value = 0;
    for (It m = first; m != last && remaining > 0; ++m) {
        if (m->qty <= 0) continue;
        const Units supplied = std::min<Units>(m->qty, remaining);
        remaining -= supplied;
        const Units cost = supplied * m->cstprc;  // 6 places
        if (per_of_one(m->cstper)) value = hundredths_of_product(value * 10'000 + cost);
        else
            value = in_units(r2(of_hundredths(value) + Decimal::from_scaled(cost, 6) / of_hundredths(m->cstper)),
                             money_places);
    }
    return of_hundredths(value);
}

// The figures of movements in whole units (value_movements).
ValuationFigures value_units(const std::vector<ReportCostMove>& moves, int method, const Decimal& list_cost,
                             const Decimal& list_per) {
    Units qty = 0, running = 0;
    const ReportCostMove* last_in = nullptr;  // the last receipt with a cost
    // The running cost and the last cost only for the methods that use them.
    const bool by_last = method != fifo && method != lifo && method != avco && method != list;
    for (const ReportCostMove& m : moves) {
        qty += m.qty;
        if (method == avco) running += m.qty > 0 ? m.cost : -m.cost;
        else if (by_last && m.qty > 0 && m.cost > 0) last_in = &m;
    }
    ValuationFigures f;
    f.qty = of_hundredths(qty);
    switch (method) {
        case fifo: f.cost = layered(moves.rbegin(), moves.rend(), qty); break;
        case lifo: f.cost = layered(moves.begin(), moves.end(), qty); break;
        case avco: f.cost = of_hundredths(running); break;
        case list: f.cost = r2(f.qty * list_cost / per_or_one(list_per)); break;
        default:
            f.cost = last_in ? r2(f.qty * Decimal::from_scaled(last_in->cstprc, price_places) /
                                  per_or_one(of_hundredths(last_in->cstper)))
                             : of_hundredths(0);
            break;
    }
    return f;
}

}  // namespace

ValuationFigures value_movements(const std::vector<ValuationMove>& moves, int method, const Decimal& list_cost,
                                 const Decimal& list_per) {
    std::vector<ReportCostMove> in_units_of(moves.size());
    for (size_t i = 0; i < moves.size(); ++i) {
        const ValuationMove& m = moves[i];
        in_units_of[i] = {in_units(m.qty, money_places), in_units(m.cost, money_places),
                          in_units(m.cstprc, price_places), in_units(m.cstper, money_places)};
    }
    return value_units(in_units_of, method, list_cost, list_per);
}

int valuation_method(const Book& b, int asked) {
    if (asked >= 1 && asked <= 5) return asked;
    const int company = b.company().app_sc_get_cost_method;
    return company >= 1 && company <= 5 ? company : fifo;
}

std::string cost_method_name(int method) {
    static const char* names[] = {"FIFO", "LIFO", "AVCO", "LIST", "LAST"};
    return method >= 1 && method <= 5 ? names[method - 1] : "";
}

ValuationTotals stock_valuation(const Book& b, const ValuationAsk& ask, ValuationSink& sink) {
    ValuationTotals t;
    const int method = valuation_method(b, ask.method);
    const std::string sku2 = text::trim(ask.sku2).empty() ? std::string(open_bound) : text::rtrim(ask.sku2);
    ReportTables tables(b, {"sc_mo"});
    db::SharedRead reads(b.data.database_of("sc_mo"));  // the run's reads in one read transaction
    std::vector<ReportCostMove> moves;  // the working list, reused item to item
    // FIFO, LIFO and LIST need no movement's total cost; AVCO sums them, LAST tests them.
    const bool with_cost = method == avco || method == last;
    sc_report_value_walk(b, text::rtrim(ask.sku1), sku2, [&](const ReportItem& it) {
        if (text::trim(it.status) == "S" || !it.has_details || text::trim(it.control) != "Y") return true;
        if (!ask.codes.hold(it)) return true;
        moves.clear();
        sc_report_cost_moves(b, it.scode, ask.date, with_cost, moves);
        const ValuationFigures f = value_units(moves, method, it.cost, it.cstper);
        if (f.qty.is_zero()) return true;
        ValuationRow row{&it, f.qty, f.cost, r2(f.qty / per_or_one(it.retper) * it.retail)};
        ++t.items;
        t.qty = r2(t.qty + row.qty);
        t.cost = r2(t.cost + row.cost);
        t.retail = r2(t.retail + row.retail);
        return sink.item(row);
    });
    return t;
}

}  // namespace acc::stock::reports

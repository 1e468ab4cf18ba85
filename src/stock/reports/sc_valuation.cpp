// The stock valuation's rows (sc_valuation.h).
#include "stock/reports/sc_valuation.h"

#include <algorithm>

#include "platform/db/database.h"
#include "platform/sys/text.h"
#include "stock/reports/sc_general_stock.h"
#include "stock/reports/sc_item_report.h"
#include "stock/sc_proc.h"
#include "stock/sc_report_costs.h"

namespace acc::stock::reports {

namespace {

Decimal r2(const Decimal& v) { return v.round(2); }

// A per of 0 or of exactly 1: the unit cost is the cost of one unit. Tested on the
// mantissa, without bringing 1 to the per's scale.
bool per_of_one(const Decimal& per) {
    if (per.is_zero()) return true;
    __int128 unit = 1;
    for (int s = per.scale(); s > 0; --s) unit *= 10;
    return per.mantissa() == unit;
}

// The layers a FIFO or LIFO walk takes the quantity from: FIFO leaves the latest stock
// in, so it walks from the newest movement back; LIFO from the oldest on.
template <class It>
Decimal layered(It first, It last, const Decimal& qty) {
    Decimal remaining = qty, value;
    for (It m = first; m != last && remaining.sign() > 0; ++m) {
        if (m->qty.sign() <= 0) continue;
        const Decimal supplied = std::min(m->qty, remaining);
        remaining = remaining - supplied;
        const Decimal cost = supplied * m->cstprc;
        value = r2(value + (per_of_one(m->cstper) ? cost : cost / m->cstper));
    }
    return value;
}

}  // namespace

ValuationFigures value_movements(const std::vector<ValuationMove>& moves, int method, const Decimal& list_cost,
                                 const Decimal& list_per) {
    ValuationFigures f;
    Decimal running, last_cost, last_per = 1;
    // The running cost and the last cost only for the methods that use them.
    const bool by_last = method != fifo && method != lifo && method != avco && method != list;
    for (const ValuationMove& m : moves) {
        f.qty = r2(f.qty + m.qty);
        if (method == avco) running = r2(m.qty.sign() > 0 ? running + m.cost : running - m.cost);
        else if (by_last && m.qty.sign() > 0 && m.cost.sign() > 0) {
            last_cost = m.cstprc;
            last_per = m.cstper;
        }
    }
    switch (method) {
        case fifo: f.cost = layered(moves.rbegin(), moves.rend(), f.qty); break;
        case lifo: f.cost = layered(moves.begin(), moves.end(), f.qty); break;
        case avco: f.cost = running; break;
        case list: f.cost = r2(f.qty * list_cost / per_or_one(list_per)); break;
        default: f.cost = r2(f.qty * last_cost / per_or_one(last_per)); break;
    }
    return f;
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
    std::vector<ValuationMove> moves;  // the working list, reused item to item
    // FIFO, LIFO and LIST need no movement's total cost; AVCO sums them, LAST tests them.
    const bool with_cost = method == avco || method == last;
    sc_report_value_walk(b, text::rtrim(ask.sku1), sku2, [&](const ReportItem& it) {
        if (text::trim(it.status) == "S" || !it.has_details || text::trim(it.control) != "Y") return true;
        if (!ask.codes.hold(it)) return true;
        moves.clear();
        sc_report_cost_moves(b, it.scode, ask.date, with_cost, [&](const ReportCostMove& m) {
            moves.push_back(m);
        });
        const ValuationFigures f = value_movements(moves, method, it.cost, it.cstper);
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

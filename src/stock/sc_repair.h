// The item figures the database fix's purchase order repair rebuilds, written by the
// stock engine as steps of that repair (frame/procs/ledger_repair.h): each item's
// quantity on purchase orders and the yearly purchase figures, from what the caller
// counted in the purchase orders and the movements.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frame/procs/ledger_repair.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

struct OrderedStock {
    std::unordered_map<std::string, Decimal> on_order;                     // item -> on purchase orders
    std::unordered_map<std::string, std::pair<Decimal, Decimal>> bought;  // item + year -> quantity, value
};

// The steps: every item's st_qty_pop set to its figure (0 without one); every yearly
// record's to_pqty and to_pval likewise, a record made for an item and year bought in
// that has none.
std::vector<frame::RepairStep> sc_ordered_stock_steps(std::function<OrderedStock(const frame::Book&)> figures);

// What the order owners tell the general stock repair.
struct GeneralStockFigures {
    std::unordered_map<std::string, Decimal> on_purchase_orders;  // item -> open quantity of live orders
    std::unordered_map<std::string, Decimal> on_sales_orders;     // item -> still to deliver on live cost lines
    // Every cost line by order + line code: whether it counts a reservation made for it
    // (its order live, the line not cancelled).
    std::unordered_map<std::string, bool> cost_lines;
};

// The steps of the general stock repair on the stock tables, in their order: the
// valuation method raised to FIFO when below it; items' stock codes (an empty one
// "TEMP" + its record number) and the data record of every item without one; item data,
// supplier part, movement, reservation and monthly records of no item removed and their
// fields brought into range; movements of a superseded item moved to the item that
// supersedes it, or, with no such item, copied to the change history and removed; each
// movement's cost from its quantity and cost price; then each item's quantity, layers,
// values, dates, last cost and its monthly and yearly figures as sc_stock_rebalance
// works them out, its reserved quantity from its active reservations and its quantities
// on orders from `figures`; a supplier part code that is another item's stock code
// cleared.
std::vector<frame::RepairStep> sc_general_steps(std::function<GeneralStockFigures(const frame::Book&)> figures);

// The quantity each cost line (order + line code) has reserved for it by its
// reservations once the repair has run: an active one's quantity while the line counts
// it, else 0; the last reservation of a line decides. Lines without one are not given.
std::unordered_map<std::string, Decimal> sc_reserved_for_lines(const frame::Book& c,
                                                               const std::unordered_map<std::string, bool>& cost_lines);

}  // namespace acc::stock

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

}  // namespace acc::stock

// The repair of the sales orders' figures for the database fix window: each line's
// value, each cost line's cost, the values beyond their ranges reset, the order's status
// copied onto its lines and cost lines, a cost line's status from what is on order and
// received, and each order's invoiced, value, cost and profit totals. The invoiced
// totals are counted as the documents' saves and deletions count them
// (sales/sl_order_totals.h). One transaction under the records' locks, with the busy
// window and the diary event; a record held by another user past the bounded wait
// refuses it with nothing changed. The number of records changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "frame/book.h"
#include "frame/procs/ledger_repair.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

frame::Result<int64_t> so_fix_orders(const frame::Book& c);

// What the purchase orders raised for a cost line (by its line code) tell of it.
struct BoughtFor {
    Decimal ordered, received;  // still on order, and received
    bool cancelled = false;     // its purchase order was cancelled
};

// The step of the purchase order repair that writes the cost lines: each named one gets
// its quantities on order and received and its status (a cancelled order's back to
// so_cost_status_back unless on hold or cancelled; else on hold and cancelled stay, and
// order raised, received or part received follow from the quantities); every other
// cost line has nothing on order and nothing received.
frame::RepairStep so_cost_lines_bought_step(std::function<std::unordered_map<std::string, BoughtFor>(const frame::Book&)> lines);

// What the cost lines tell the general stock repair: by item, what live cost lines still
// have to deliver (required + returned - delivered of a line of an order with status
// below 5 and a status below cancelled); by order + line code, whether a line counts a
// reservation made for it (its order live, the line not cancelled).
struct CostLineFigures {
    std::unordered_map<std::string, Decimal> to_deliver;
    std::unordered_map<std::string, bool> counts_reservation;
};
CostLineFigures so_cost_line_figures(const frame::Book& c);

// The step of the general stock repair that writes the cost lines' reserved quantities:
// each line named (by order + line code) gets its figure; the others are kept.
frame::RepairStep so_cost_lines_reserved_step(std::function<std::unordered_map<std::string, Decimal>(const frame::Book&)> lines);

}  // namespace acc::sales

// What the stock valuation reads of an item's movements to work its value out itself:
// quantity, total cost and unit cost of each movement up to a date, oldest first. Nothing
// is written; no layer is read.
//
//   std::vector<ReportCostMove> moves;
//   sc_report_cost_moves(book, scode, date, false, moves);
#pragma once

#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

struct ReportCostMove {
    Decimal qty;     // signed: positive into stock
    Decimal cost;    // the movement's total cost, held positive either way
    Decimal cstprc;  // unit cost for cstper units
    Decimal cstper;
};

// The item's movements dated on or before `to`, oldest first (within a date in the order
// they were written), added to the end of `out`; without `with_cost` the total cost is
// not read (0).
void sc_report_cost_moves(const frame::Book& c, std::string_view scode, Date to, bool with_cost,
                          std::vector<ReportCostMove>& out);

}  // namespace acc::stock

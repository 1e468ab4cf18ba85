// What the stock valuation reads of an item's movements to work its value out itself:
// quantity, total cost and unit cost of each movement up to a date, oldest first. Nothing
// is written; no layer is read.
//
//   std::vector<ReportCostMove> moves;
//   sc_report_cost_moves(book, scode, date, false, moves);
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

// Each figure in whole units of its field's places: hundredths for the quantity, the
// total cost and the per, ten-thousandths for the unit cost.
struct ReportCostMove {
    int64_t qty = 0;     // signed: positive into stock
    int64_t cost = 0;    // the movement's total cost, held positive either way
    int64_t cstprc = 0;  // unit cost for cstper units
    int64_t cstper = 0;
};

// A figure in whole units of `places` (one with more places first rounded to them): a
// field's number as stored when the field holds that many places.
int64_t in_units(const Decimal& v, int places);

// The item's movements dated on or before `to`, oldest first (within a date in the order
// they were written), added to the end of `out`; without `with_cost` the total cost is
// not read (0).
void sc_report_cost_moves(const frame::Book& c, std::string_view scode, Date to, bool with_cost,
                          std::vector<ReportCostMove>& out);

}  // namespace acc::stock

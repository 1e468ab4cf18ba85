// The sales order cost lines (so_tc) that a purchase order buys for: what the purchase
// order's save writes of them as the order goes on order. The sales order module itself
// writes the rest of each cost line.
//
//   sales::so_cost_line_ordered(book, {.ocode = th.ocode, .icode = line.icode, .pcode = pcode,
//                                      .due = ddate, .acode = supplier});
//
// The call joins the caller's transaction (its own when there is none). A cost line that
// is not on file, or a company without the table, is left alone (true); one held by
// another user past the bounded wait refuses the call, naming it, with nothing written.
#pragma once

#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

// A cost line's status once a purchase order is raised for it.
inline constexpr int so_cost_status_ordered = 4;

struct CostLineOrdered {
    std::string ocode{};  // the sales order as stored; blank: the cost line found by its code alone
    std::string icode{};  // the cost line's code as stored
    std::string pcode{};  // the purchase order raised for it
    Date due{};           // the purchase order's delivery date
    std::string acode{};  // the supplier, given to a cost line without one; blank: none given
    Decimal qty{};        // added to the cost line's quantity on purchase order
};

// Marks the cost line ordered: the purchase order, the date due, status 4, the supplier
// when it has none, and its quantity on purchase order raised by `qty` (rounded to 2).
frame::Result<bool> so_cost_line_ordered(const frame::Book& c, const CostLineOrdered& o);

}  // namespace acc::sales

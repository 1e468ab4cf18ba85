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

// A cost line's statuses: the one it goes back to when its purchase order is cancelled,
// on hold, order raised (once a purchase order is raised for it), part received,
// received, cancelled, in production, unknown, and the highest valid one.
inline constexpr int so_cost_status_back = 2;
inline constexpr int so_cost_status_hold = 3;
inline constexpr int so_cost_status_ordered = 4;
inline constexpr int so_cost_status_part = 5;
inline constexpr int so_cost_status_receive = 6;
inline constexpr int so_cost_status_cancelled = 7;
inline constexpr int so_cost_status_prod = 8;
inline constexpr int so_cost_status_unknown = 9;
inline constexpr int so_cost_status_top = 9;

// The status a cost line gets from what is on order for it and received: on hold,
// cancelled and in production stay; else order raised, received or part received.
// `status` itself for a line with nothing ordered.
int so_cost_status_from(int status, const Decimal& ordered, const Decimal& received);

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

// Goods received against the lines of an order on order, as the receiving window takes
// them: one delivery note of the supplier, its date, and the quantity that came in now
// for each line.
//
//   PoReceipt r{.pcode = pcode, .date = today, .del_no = "DN 4411", .lines = {{"   1", qty, shown}}};
//   auto done = po_receive_goods(book, r);
//   if (!done) tell(done.reason());          // nothing written
//
// One transaction: a stock document of goods received from the supplier (source "PO",
// under the order's code), for each line of a stock item its stock-in at the line's cost
// each in base currency through the stock owner (which records the supplier's last
// cost), and each line's receipt through the owner's receipt call (the quantity received,
// the quantity on order, the order's status 3 or 4). The order's header and then the
// items are held, waited for, before it opens, the items in code order; the order and
// its lines are read under the header's lock. Refused, with nothing written, for an
// unknown order or line, an order not on order, a blank date or one outside the open
// account periods, a delivery note wider than 20 characters, nothing to receive, a
// quantity below 0 or too wide, the order or an item held past the wait, a line whose
// outstanding quantity is no longer the one the window showed (another user received
// against it meanwhile), or more than is outstanding on a line without the user's
// confirmation (po_receive_line).
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct PoReceipt {
    std::string pcode{};
    Date date{};
    std::string del_no{};  // the supplier's delivery note
    struct Line {
        std::string lcode{};  // as stored or as typed
        Decimal qty{};        // received now; 0: nothing for the line
        Decimal outstanding{};  // what the window showed as still outstanding on the line
        bool more_confirmed = false;  // the user confirmed receiving more than outstanding
    };
    std::vector<Line> lines{};
};

// The stock document the receipt went under; blank when no line was of a stock item.
frame::Result<std::string> po_receive_goods(const frame::Book& c, const PoReceipt& r);

}  // namespace acc::purchase

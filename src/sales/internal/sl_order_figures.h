// The sales-order figures a sales document keeps: the quantity invoiced of the order
// lines its lines name (`so_td.td_qty_inv`; the order header's amounts are recounted by
// sales/sl_order_totals.h). Each record is changed only when its lock is had at once
// (else it is left as it is); the caller's transaction holds the writes. Nothing is done
// when the company has no sales-order tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/decimal.h"

namespace acc::sales::detail {

struct OrderLineQty {
    std::string icode;  // the order line's code (td_icode of the document line)
    Decimal qty;
};

// Moves the invoiced quantity of each order line of order `ocode` named by `lines` by
// `sign` x its quantity, rounded to 2 places.
void move_order_lines_invoiced(const frame::Book& c, std::string_view ocode, const std::vector<OrderLineQty>& lines,
                               int sign);

}  // namespace acc::sales::detail

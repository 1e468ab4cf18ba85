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

#include "frame/book.h"
#include "frame/result.h"

namespace acc::sales {

frame::Result<int64_t> so_fix_orders(const frame::Book& c);

}  // namespace acc::sales

// `po_locate_order`: every purchase order, newest order number first, in the least list
// window (frame::RecordList over po_th's order by code). A row opens the order: in the
// basic menus (the stock popup's "Purchase Order Received") an order on order or part
// received in its receiving window, in the full ones the order's own window as its
// status shows it (a new order in the order window, one being received in receiving,
// the rest in the order details). An order number typed in its box begins the list at
// that order, or at the nearest one when there is none.
#pragma once

#include "platform/forms/registry.h"

namespace acc::purchase {

void register_po_locate_order(forms::Registry& r);

}  // namespace acc::purchase

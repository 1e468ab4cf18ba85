// The save of the order the entry window shows (its OK and Print Order): the header and
// the lines by position in one transaction, the base currency amounts, the weight and
// solvent totals, each item's last cost from the supplier (its supplier part record), and,
// when it goes on order, its new stock items and the quantity on order of its items, all
// through the stock owner.
//
// The order takes its number at its first save when it has none. A loaded order keeps its
// lines' codes; the lines beyond its last are deleted. A refusal (a loaded order gone or
// on order already, an amount beyond its field, an item held elsewhere) leaves every table
// as it was; its reason is for the user.
//
// Not yet here: the sales order cost lines (so_tc) and the job part lines (gw_jc) an order
// on order marks.
#pragma once

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/po_doc_output.h"
#include "purchase/po_lines.h"
#include "purchase/po_order.h"

namespace acc::purchase {

// `status` 1 (saved, not yet on order) or 2 (on order); `totals` the window's totals of the
// line array (goods and tax in the order's currency). The order as saved: its number, its
// lines' item codes (a "NEW" item created) and cost traces.
frame::Result<PoOrder> po_save_order(const frame::Book& c, const PoOrder& order, int status, const PoTotals& totals);

// The order on screen as its output reads it, for a preview that writes no record: the
// header as a save would fill it (status 0, numbered "New     " while the order has no
// number) and every line up to the last in use, blank ones between included, without
// item codes, line codes or the figures only a save writes.
PoDocument po_preview_document(const frame::Book& c, const PoOrder& order, const PoTotals& totals);

}  // namespace acc::purchase

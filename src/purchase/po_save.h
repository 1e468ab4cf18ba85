// The save of the order the entry window shows (its OK and Print Order): the header and
// the lines by position in one transaction, the base currency amounts, the weight and
// solvent totals, each item's last cost from the supplier (its supplier part record), and,
// when it goes on order, its new stock items and the quantity on order of its items (all
// through the stock owner), the sales order cost lines it buys for (through the sales
// owner) and the part lines of the job it is for.
//
// The order takes its number at its first save when it has none. A loaded order keeps its
// lines' codes; the lines beyond its last are deleted. A refusal (a loaded order gone or
// on order already, an amount beyond its field, an item, cost line or part line held
// elsewhere) leaves every table as it was; its reason is for the user.
//
// The lines of an order for a job take the job's part line numbers as they are saved, on
// from the highest in use; on order, a number the job has used since for a part line of
// its own is given a new one.
#pragma once

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/po_doc_output.h"
#include "purchase/po_lines.h"
#include "purchase/po_order.h"

namespace acc::purchase {

// `status` 1 (saved, not yet on order) or 2 (on order); `totals` the window's totals of the
// line array (goods and tax in the order's currency). The order as saved: its number, its
// lines' item codes (a "NEW" item created), job part line numbers and cost traces.
// `count_cost_lines` (OK on a loaded order made from a sales order, put on order): each
// line's quantity is added to its cost line's quantity on purchase order as well.
frame::Result<PoOrder> po_save_order(const frame::Book& c, const PoOrder& order, int status, const PoTotals& totals,
                                     bool count_cost_lines = false);

// The order on screen as its output reads it, for a preview that writes no record: the
// header as a save would fill it (status 0, numbered "New     " while the order has no
// number) and every line up to the last in use, blank ones between included, without
// item codes, line codes or the figures only a save writes.
PoDocument po_preview_document(const frame::Book& c, const PoOrder& order, const PoTotals& totals);

}  // namespace acc::purchase

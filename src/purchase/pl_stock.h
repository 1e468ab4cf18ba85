// The stock side of a posted purchase invoice, debit note or credit note: its movements
// kept in step with its lines, after the document is posted and after an edit of it is
// posted again (the edit's delete left the movements and the document's th_href for the
// new version; its lines carry the old td_mref).
//
//   auto r = purchase::pl_stock_update(book, tcode);
//   if (!r) show(r.reason());   // nothing of it was written
//
// Joins the caller's transaction (a savepoint of it; its own when there is none). The
// items' data records (sc_st) it moves or moved are locked in item-code order first.
// Each stock line ends with exactly one movement under the document (type 3, received
// from the supplier, for a quantity above 0; type 4, sent back, below 0) carrying the
// transaction's code; a line of quantity 0 has none; movements of types 3 and 4 under the
// document that no line points to go. Costs are compared by absolute value; each item
// touched is rebuilt once, by the valuation method (slot 155).
#pragma once

#include <string_view>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::purchase {

// True when the document had a stock document (th_href) to keep in step. Refused when
// there is no such transaction, an item is held by another user, or the stock engine
// refused a movement (an unknown item).
frame::Result<bool> pl_stock_update(const frame::Book& c, std::string_view tcode);

}  // namespace acc::purchase

// Deleting a sales transaction: a posted one is reversed and kept with status "D"; one
// that was never posted is removed with its tax analysis, lines and cost lines.
//
//   auto r = sales::sl_delete_transaction(book, tcode);          // the delete window, the clear-down
//   auto r = sales::sl_delete_transaction(book, old_tcode, true); // first half of an edit
//   if (!r) show(r.reason());                                     // nothing was changed
//
// One transaction of the company database (a savepoint of the caller's when one is
// open): all of it or none. Everything it waits for is locked before it opens: the
// transaction (a caller that shows it in this data session keeps its own lock, which is
// let go once the transaction is marked), the customer, the year's turnover, the
// transactions its unallocation reopens and the stock items whose movements go.
//
// A posted transaction ("C", "H"): its posting group deleted whole (a group that cannot be
// found is warned about and logged, and the rest goes on), its allocations undone, the
// customer's balance and balance tax and, for kinds 1 to 3, the turnover of the year its
// legs were filed under lowered; for kinds 1 to 3 without `editing` its movements deleted
// and the items rebuilt, the header deleted when it is free, and both lines' movement codes
// cleared; with `editing` the movements stay and only the lines' codes are cleared, for
// the re-sync of the new version (sl_stock_update). Then "D" with the deletion stamps and
// "Deleted" in its log.
//
// "D", "W", "P", "A", "E", "I", "R": removed; a posted advice note ("A") or internal
// document ("I") first has its movements reversed (and an internal document its posting
// group). "V" and any other status: nothing. A contra (kind 9) whose purchase partner
// stands is refused: the purchase ledger's delete takes both (a sales window hands it
// there); one whose partner is deleted or missing is deleted here, its shared group
// having gone with the partner.
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// What the delete did.
enum class Deleted { reversed, removed, untouched };

// Refused, with nothing changed, when there is no such transaction, it is a contra whose
// purchase partner stands, a record it needs is held by another user inside a caller's
// written transaction, or the nominal ledger refused the group's deletion.
frame::Result<Deleted> sl_delete_transaction(const Book& c, std::string_view tcode, bool editing = false);

// The purchase partner (its th_tcode) of a posted contra whose partner stands, which the
// purchase ledger's delete takes with it; empty for any other transaction. Reads only.
std::string sl_contra_partner(const Book& c, std::string_view tcode);

// The clear-down's removal of the deleted ("D") transactions dated up to `cutoff`: their
// headers locked in one pass (a bounded wait; refused, with nothing changed, when one
// stays held elsewhere), then read again under the locks, and each with its tax rows,
// lines and cost lines removed in one statement a table, as sl_delete_transaction
// removes one; the orders they name recounted. Joins the caller's transaction. The
// number removed and the total of their values (rounded at every step).
struct ClearedTransactions {
    int64_t count = 0;
    Decimal total;
};
frame::Result<ClearedTransactions> sl_clear_deleted(const Book& c, Date cutoff);

}  // namespace acc::sales

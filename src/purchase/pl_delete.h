// Deleting a purchase transaction: a posted one ("C", "H") is reversed and kept with
// status "D" and the deletion stamp; a proforma ("P") or one deleted already ("D") is
// removed with its lines, tax rows and extra postings.
//
//   auto r = purchase::pl_delete_transaction(book, tcode);          // the delete window
//   auto r = purchase::pl_delete_transaction(book, old_tcode, true); // first half of an edit
//   if (!r) show(r.reason());                                        // nothing was changed
//
// One transaction of the company database (a savepoint of the caller's when one is
// open): all of it or none. Every record it waits for is locked before it opens (the
// transaction itself, the supplier, the turnover row, the transactions its unallocation
// reopens, the stock items whose movements go).
//
// A posted transaction: its posting group deleted whole (a group that cannot be found is
// warned about and the rest goes on), the groups of its extra postings (pl_ap), its
// allocations undone, the supplier's balance and balance tax lowered; for kinds 1 to 3 its
// images removed (the files after the commit) and the turnover of the year its legs were
// filed under lowered; a quick entry's partner let go of it (not when editing); an
// invoice's order lines lowered by what it invoiced and their orders' invoice status set
// by what stays invoiced; its stock movements deleted and the items rebuilt (editing: the
// movements stay and only the lines let go of them, for pl_stock_update). A contra's
// sales partner, while live, is deleted with it (sl_delete_transaction), the shared group
// reversed once.
#pragma once

#include <cstdint>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

enum class PlDeleted { reversed, removed, untouched };

// Refused, with nothing changed, when there is no such transaction, a record it needs is
// held by another user, or the nominal ledger refused the group's deletion.
frame::Result<PlDeleted> pl_delete_transaction(const Book& c, std::string_view tcode, bool editing = false);

// The delete a window asks for (the purchase windows, and a sales window deleting a contra
// whose purchase partner stands, through Session's pl_delete_transaction): true once done.
frame::Result<bool> pl_delete_for_window(const Book& c, std::string_view tcode);

// Removes for good the transactions deleted already ("D") dated on or before `cutoff`,
// with their lines, tax rows and extra postings, in one transaction (a savepoint of the
// caller's when one is open); a blank cut-off removes nothing. Each is locked before the
// transaction opens (waited for) and read again under the locks: one undeleted meanwhile
// stays. Refused, nothing removed, while another user holds one of them.
struct PlCleared {
    int64_t count = 0;
    Decimal total;  // of their values, rounded at every step
};
frame::Result<PlCleared> pl_clear_deleted(const Book& c, Date cutoff);

}  // namespace acc::purchase

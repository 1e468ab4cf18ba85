// Undeleting a purchase transaction: a deleted one ("D") back in the books.
//
//   auto r = purchase::pl_undelete_transaction(book, tcode);
//   if (!r) show(r.reason());                          // nothing was changed
//   else for (auto& n : r->notices) tell(n);           // legs moved to the suspense account
//
// One transaction of the company database: all of it or none. Everything it waits for is
// locked before it opens: the transaction, the supplier, a document's turnover record,
// its deleted legs and their cash accounts.
//
// The supplier gets its balance back (th_value - th_cisded, and the tax in what the
// transaction now has outstanding), a document its year's turnover (th_value - th_tax, the
// year of the period that holds its date, else the current year, as the deletion took it
// off); the transaction becomes current again ("C", the deletion stamps emptied,
// "Undeleted" in its log) and every kind gets its own deleted legs back
// (nominal::restore_deleted_postings). Nothing is posted afresh and no stock moves: the
// deletion took the movements back. It comes back unallocated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::purchase {

using frame::Book;

struct PlUndeleted {
    std::vector<std::string> notices;  // one per leg moved to the suspense account
};

// Refused, with nothing changed: the transaction missing or no longer deleted
// (undelete_not_found_text); a contra; no leg of it left (nominal::no_postings_text);
// the supplier gone (undelete_no_supplier_text); a record it needs held elsewhere; a leg
// that could not be brought back (its reason).
frame::Result<PlUndeleted> pl_undelete_transaction(const Book& c, std::string_view tcode);

inline constexpr const char* undelete_not_found_text = "Transaction could not be found?  ";
inline constexpr const char* undelete_no_supplier_text =
    "The supplier account could not be found?  Perhaps it's been deleted?  Transaction can not be undeleted.  ";

}  // namespace acc::purchase

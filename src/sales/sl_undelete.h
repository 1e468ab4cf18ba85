// Undeleting a sales transaction: a deleted one ("D") back in the books.
//
//   auto r = sales::sl_undelete_transaction(book, tcode);
//   if (!r) show(r.reason());                          // nothing was changed
//   else for (auto& n : r->notices) tell(n);           // legs moved to the suspense account
//
// One transaction of the company database: all of it or none. Everything it waits for is
// locked before it opens: the transaction (one attempt), the customer, for a document its
// year's turnover and its stock items, else its deleted legs and their cash accounts.
//
// The transaction becomes current again ("C", the deletion stamps emptied, "Undeleted" in
// its log). An invoice, debit note or credit note is posted afresh through sl_post_invoice
// (payment mode "N": a new posting group in th_nlpost, the balance and turnover) and its
// stock moved again through sl_post_stock; its old legs stay deleted. Every other kind
// gets its own deleted legs back (nominal::restore_deleted_postings) and the customer its
// balance: th_value - th_cisded, and the tax in what it now has outstanding. It comes back
// unallocated, as the deletion left it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::sales {

using frame::Book;

struct Undeleted {
    std::string group;                 // the new posting group of a document posted afresh
    std::vector<std::string> notices;  // one per leg moved to the suspense account
};

// Refused, with nothing changed: the transaction missing, held elsewhere or no longer
// deleted (undelete_locked_text); a contra; no leg of it left (nominal::no_postings_text);
// the customer gone (undelete_no_customer_text); a record it needs held elsewhere; a
// posting, stock or leg step that could not be done (its reason).
frame::Result<Undeleted> sl_undelete_transaction(const Book& c, std::string_view tcode);

inline constexpr const char* undelete_locked_text =
    "Transaction could not be found or is locked by another form or user?  ";
inline constexpr const char* undelete_no_customer_text =
    "The customer account could not be found?  Perhaps it's been deleted?  Transaction can not be undeleted.  ";
inline constexpr const char* undelete_contra_text = "A contra can not be undeleted.  ";
// "Failed to make new <app_nl> postings?  ", "Failed to update stock?  ".
std::string undelete_posting_failed_text(const frame::CompanyContext& co);
inline constexpr const char* undelete_stock_failed_text = "Failed to update stock?  ";

}  // namespace acc::sales

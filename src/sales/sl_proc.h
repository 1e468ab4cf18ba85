// What the other areas may call of the sales ledger's engine.
//
// Posting a sales document, the one way an invoice, debit note or credit note reaches
// the customer's balance, the yearly turnover and the nominal ledger:
//
//   auto r = sales::sl_post_invoice(book, tcode, "Y");
//   if (!r) show(r.reason());                  // refused: nothing of it was written
//   else open_after_posting(ctx, *r);          // windows side: the offer, by name
//
// The caller has written the document whole (sl_th, sl_tx, sl_td, sl_tc) with its final
// status. The customer's balance, the turnover, every nominal leg and the header's
// posting fields are written in one transaction through one nominal::PostingGroup:
// all of it or none. The customer and turnover records are locked before the
// transaction opens (the waiting message is shown then, never inside it) and released
// after it ends, with the caller's lock on the document. Warnings (suspense account,
// a period made or missing) are handed on once the transaction has ended.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/sl_records.h"

namespace acc::sales {

using frame::Book;

// What sl_post_invoice offers once the document is posted (tested in this order):
// quick payment (something outstanding, a cash customer, base currency, "Y"), the
// customer payment window (the same in another currency), the allocation window ("A").
enum class AfterPosting { none, quick_payment, payment_window, allocate };

// The window that opens an offer, by its registry name ("" for none).
std::string_view after_posting_window(AfterPosting offer);

struct PostedDocument {
    std::string tcode;         // th_tcode
    std::string acode;         // the customer's internal code
    std::string group;         // the posting group taken for the document
    bool legs_posted = false;  // whether any leg was posted (th_nlpost then holds the group)
    AfterPosting offer = AfterPosting::none;
};

// Posts the saved document `ctcode` (th_tcode). `cpay`: "Y" offer payment (the default,
// also for any other text), "A" the allocation window, "N" nothing.
//
// Refused, with nothing written and the document as it was saved:
// - no such transaction: "Can not post transaction S<code>, record not found?"
// - a kind that is not a document (above 3): an empty reason, and no warning
// - no such customer: "Can not post transaction S<code>, customer not found?"
// - a leg that could not be posted (no account and no suspense account, an amount too
//   big), or an amount wider than the field it is added to: the reason names the line.
// The first and third are also handed to `warning`.
frame::Result<PostedDocument> sl_post_invoice(const Book& book, std::string_view ctcode, std::string_view cpay = "Y");

// What the allocation window left after an offer of AfterPosting::allocate that it
// accepted: the last allocation date and the new outstanding amount; the header takes
// them and becomes "H" when nothing is outstanding. Refused when the transaction is gone.
frame::Result<bool> sl_note_allocation(const Book& book, std::string_view ctcode, Date last_allocation,
                                       Decimal outstanding);

}  // namespace acc::sales

// Saving and posting the purchase document the document window holds (pl_document.h).
//
//   auto r = purchase::pl_tran_save(book, doc, "P");   // "S" saves a proforma unposted
//   if (!r) show(r.reason());                          // nothing was written
//
// One transaction of the company database. A posting writes the header (th_tcode from
// counter 51; a debit note without a reference numbered from slot 53), its lines and tax
// rows, then with stock lines and slot 89 on a stock document (the stock engine's
// open_document, kept in th_href) and pl_stock_update, the order lines the lines name
// invoiced through the order owner (po_invoice_line), and the ledger posting
// (pl_post_invoice's step) of the rows it wrote, every leg in one nominal::PostingGroup.
//
// Kind and action:
//
//   kind  "S"                       "P"
//   I C D refused                   type 1, 3, 2; "C" ("H" when nothing is owed)
//   P     type 1 "P", not posted    posted as an invoice, under its saved code
//
// An edit (`d.tcode` a posted document; rights position 4 below "2" and position 21 "Y"):
// the old version deleted with the editing flag (pl_delete_transaction) inside the same
// posting group as the new one's legs, a new code keeping the creation stamp, the edit
// stamp, the edit chain th_edcode (slot 231), the dispute (pl_dispute_handler), th_href
// and the lines' movements (td_mref) carried: a refused post leaves the old one posted.
// Every record it waits for (the suppliers, their turnover, the stock items, the
// transactions an edit's unallocation reopens) is locked before the transaction opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/pl_document.h"

namespace acc::purchase {

struct PlSaved {
    std::string tcode;       // the header written
    std::string ref;         // its reference (a debit note's number)
    bool posted = false;
    std::string group;       // the posting group, when legs were posted
    Decimal ostdg;           // what is owed on it
    std::vector<std::string> warnings;
    // The payment window to offer after the commit (slot 95): a cash supplier (terms 1)
    // with something owed; `payment_type` the supplier's ac_pmcode under setting 3.
    bool offer_payment = false;
    std::string payment_type;
};

// The checks of a save, naming the field or line; the first that fails.
frame::Result<bool> pl_doc_check(const Book& c, const PlDocument& d, std::string_view action);

// Saves ("S") or posts ("P") `d`. Refused, with nothing written and a saved proforma as it
// was, when a check fails or a step is refused. On success `d.tcode` is the code written.
frame::Result<PlSaved> pl_tran_save(const Book& c, PlDocument& d, std::string_view action);

// Quick entry: an invoice posted with its payment (kind 4), or a credit note with its
// refund (kind 6), of its amount less the construction-industry deduction, through
// pl_money_save in the payment type `ptype` (the supplier's ac_pmcode, else slot 61, when
// blank), allocated to it by pl_allocate; both
// marked th_input "Q" with th_xtran naming the other. One transaction: the pair is posted
// whole or not at all.
struct PlQuickSaved {
    PlSaved document;
    std::string payment;  // the payment's (the refund's) th_tcode
};
frame::Result<PlQuickSaved> pl_quick_save(const Book& c, PlDocument& d, std::string_view ptype = {});

}  // namespace acc::purchase

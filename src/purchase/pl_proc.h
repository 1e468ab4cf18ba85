// What the other areas may call of the purchase ledger's engine.
//
// The ledger owns the pl_* tables. Their meaning is in pl_records.h (kinds, statuses,
// signs, names, event-log texts), the rows as values in pl_rows.h, the supplier codes,
// terms, turnover, kind names, the dispute carried to an edited transaction and the
// cheque layout in pl_codes.h, the supplier record (read, defaults, save) in
// pl_account.h, the ledger's settings and the supplier defaults in pl_settings.h and the
// purchase discount codes in pl_discount.h. Every call takes a frame::Book and borrows the tables it reads (given
// back as they were); every write is one transaction returning a frame::Result.
//
// Posting a purchase document, the one way an invoice, debit note or credit note reaches
// the supplier's balance, the yearly turnover and the nominal ledger:
//
//   auto r = purchase::pl_post_invoice(book, tcode);
//   if (!r) show(r.reason());                  // refused: nothing of it was written
//
// The caller has written the document whole (pl_th, pl_td, pl_tx). In one transaction
// through one nominal::PostingGroup: the creditors control (slot 54) credited with
// th_value - th_cisded, the deduction account (slot 76) with th_cisded, each tax account
// debited with its tax, and per line (or, with slot 77 "Y", per account) the purchase
// account of the line's analysis code (else slot 102) debited; a note (kinds 2 and 3,
// negative amounts) puts each leg's negated amount in the other column. The supplier's
// ac_balance rises by th_value - th_cisded and ac_balvat by the tax in that (ac_archive cleared),
// the year's turnover (pl_to) by th_value - th_tax, and the header takes th_ostdg =
// th_value - th_cisded ("H" when 0, else "C") and th_nlpost, the group, only when a leg
// was posted. A leg without an account goes to suspense through nl_post; without a
// suspense account the posting is refused, naming the line. The supplier and turnover
// records are locked before the transaction opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/pl_records.h"
#include "purchase/pl_rows.h"

namespace acc::purchase {

// A stored document as the posting takes it: its header (and record), lines and tax rows.
struct PlDocumentRows {
    int64_t rec = 0;
    Header header;
    std::vector<Line> lines;   // in line order
    std::vector<TaxRow> taxes; // in tax code order

    // The document `tcode` as stored now; none when there is no header.
    static std::optional<PlDocumentRows> read(const frame::Book& c, std::string_view tcode);
};

struct PlPosted {
    std::string tcode, acode;
    std::string group;          // the posting group taken for the document
    bool legs_posted = false;   // th_nlpost holds the group
    Decimal ostdg;              // th_value - th_cisded
    std::vector<std::string> warnings;  // nl_post's (a leg that went to suspense)
};

// Posts the saved document `tcode` (th_tcode). Refused, with nothing written, when there is
// no such document or it is not of kinds 1 to 3, the supplier is unknown or held by another
// user, or a leg was refused (the reason names the line).
frame::Result<PlPosted> pl_post_invoice(const frame::Book& c, std::string_view tcode);
// The same for the rows the caller wrote (pl_tran_save hands over what it wrote).
frame::Result<PlPosted> pl_post_invoice(const frame::Book& c, const PlDocumentRows& rows);

}  // namespace acc::purchase

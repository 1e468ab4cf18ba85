// Finishing a counter sale: storing it (posted, saved to finish later or as an advice
// note), booking its parts out to a workshop job, and the text of its till receipt.
//
//   auto r = counter::save_sale(book, sale, account, settings, "P");   // "S", "A"
//   if (!r) show(r.reason());               // nothing stored, the sale as it was
//   else open r->posted->offer, then ask r->payment_question when it is not empty
//
// The sale goes to the sales owner's save (`sales::tran_save`) as values: the header,
// its tax rows, lines and cost lines, the number, the postings of the ledger and the
// stock movements are one transaction of the company database, all or nothing. Nothing
// of the sales or stock tables is written here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "counter/gw_proc.h"
#include "sales/sl_proc.h"

namespace acc::counter {

// The details still marked invalid when the sale is stored; each is replaced rather
// than refused: the tax date by the working date, the department and the sales person
// by none, the early-settlement percentage by 0, the delivery address by the customer's
// own.
struct DetailMarks {
    bool tax_date = false, dept = false, srep = false, eper = false, address = false;
};

// What storing the sale did.
struct StoredSale {
    std::string tcode, ref, hist;
    int type = 0;
    // The posting of a posted sale, with the offer of its after-posting window.
    std::optional<sales::PostedDocument> posted;
    // The payment or refund question for an account customer ("" none).
    std::string payment_question;
};

inline constexpr const char* paying_now_text =
    "Is the customer paying for the goods now?  \r\n(they are an account customer)";
inline constexpr const char* refund_now_text =
    "Are you giving the customer a refund now?  \r\n(they are an account customer)";

// Stores the sale for `account` with option "P" (posted: an invoice, a credit note for
// a negative total, an internal document for an internal account), "S" (saved to finish
// later) or "A" (an advice note). A new sale takes its header under its transaction code;
// a reopened one keeps its header, whose lines and tax rows are written again. Refused
// with an empty reason, nothing stored, for a user who may only view the counter; with
// the reason of the save otherwise (a line without a sales account while no suspense
// account exists, an amount wider than its field: the reason names the line). On
// success the sale's code is "0", so that the next sale takes a new one.
Result<StoredSale> save_sale(const Book& c, Sale& s, const Account& account, const CounterSettings& set,
                             std::string_view option, const DetailMarks& marks = {});

// The weight, solvent and line discount totals of the stored header, from lines 1 to the
// last used one.
struct LineTotals {
    Decimal weight, solvent, retail, selling, discount;
};
LineTotals line_totals(const Sale& s);

// Books the sale's parts out to its job (`s.jcode`): one part line of status 7 for each
// line from 1 to the last used one whose quantity is not 0, numbered on from the job's
// highest line; for a reopened saved sale the saved sale goes (header, lines, tax rows,
// cost lines) in the same transaction. No posting, no stock. The item numbers written.
Result<std::vector<std::string>> book_out(const Book& c, Sale& s);

// The text of the till receipt of the posted sale `tcode`: the company, the date and
// document, its lines, the totals and tax, and what was paid against it. Empty when the
// sale is not on file.
std::string receipt_text(const Book& c, std::string_view tcode);

}  // namespace acc::counter

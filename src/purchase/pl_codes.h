// Supplier codes and the small look-ups the rest of the system asks of the purchase
// ledger: visible and internal supplier codes, a supplier's payment terms and a year's
// turnover, the long and short names of the transaction kinds, a dispute carried to an
// edited transaction, the cheque layout, and the windows that open a supplier or a
// purchase document.
//
// Every call takes a frame::Book and borrows the tables it reads (given back as they
// were, no table left positioned); only pl_dispute_handler writes, in one transaction.
// None shows a message: an unknown code gives blanks or 0, a missing layout "".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

// ---- Supplier codes.

// The visible code (8) of an internal code; 8 blanks for a blank or unknown code. The
// code is sought as given: a shorter text finds the first stored code that begins with
// it (the exact code sorts first). For typing in pickers.
std::string get_pl_accno(const Book& c, std::string_view cacode);
// The internal code (8) of a visible code, sought as get_pl_accno seeks.
std::string get_pl_acode(const Book& c, std::string_view caccno);
// The internal code of a visible code that matches it whole (trimmed, upper case); 8
// blanks when none does. Postings, allocations and batch lines resolve typed codes so.
std::string pl_acode_exact(const Book& c, std::string_view caccno);
// A supplier's visible code and name by internal code, as stored; none when there is no
// such supplier. For reports that name many suppliers.
struct StoredSupplierName {
    std::string accno, name;
};
std::optional<StoredSupplierName> pl_supplier_name(const Book& c, std::string_view cacode);

// ---- Terms and turnover.

// The days from `date` to the payment due date under a supplier's terms (ac_termst,
// ac_terms): 1 cash 0; 2 `terms` days; 3 to the end of the date's month plus `terms`
// days; 4 to the last day of the month `terms` months after the date's; any other 0.
int get_pl_terms(int termst, int terms, Date date);

// The supplier's turnover (to_value) of a financial year ("2025"); 0 for a blank code
// or a year without a record.
Decimal get_pl_ytd(const Book& c, std::string_view cacode, std::string_view cyear);
// The same for `count` years back from `last_year` (last_year first), read in one visit.
std::vector<Decimal> get_pl_ytd_years(const Book& c, std::string_view cacode, int last_year, int count);

// ---- Kind names.

// The long name of a kind, 13 characters: with a construction-industry deduction its
// first 7 characters followed by " (CIS)"; "[unknown?]   " (with a deduction
// "[?] (CIS)    ") outside kinds 1 to 10.
std::string pl_tran_type(int ntype, const Decimal& ncis = Decimal(0));
// The short name of a kind, 6 characters; "[?]   " outside kinds 1 to 10.
std::string pl_tran_type_short(int ntype);

// ---- Edits, layouts, windows.

// An edited transaction: when the old one is disputed, a copy of its dispute item (memo
// fields included) is linked to the new transaction code, the old item staying as it
// is. Nothing happens for an old transaction not in dispute or whose item is missing.
// True when an item was copied. The caller writes th_dispute and th_discode of the new
// record from the old one.
Result<bool> pl_dispute_handler(const Book& c, std::string_view old_tcode, std::string_view new_tcode);

// The path of the cheque layout, without its extension: the layouts folder + "PLC" +
// the code of settings slot 96 ("print", any letter case, and anything else) or 97
// ("pdf") as 5 digits; "" when no layout file of that name is in the folder.
std::string pl_get_cheque_layout_file(const Book& c, std::string_view ctype);

// The supplier account window and the purchase document window that suit the user: the
// basic editions in basic mode unless the full details are asked for; the document
// window's narrow ("_1") or wide ("_2") layout by screen width.
std::string pl_account_details_form(bool basic, bool lfulldetails);
std::string pl_invoice_details_form(bool basic, bool lfulldetails, int screen_width, int form_width);

}  // namespace acc::purchase

// Remittance advices (pl_ra with their lines in pl_rd) and the payment list (pl_pl): the
// unpaid list's rows, an advice read whole, a new advice from a supplier's current items,
// its save, its delete, its payment, the advice of a payment's allocations and putting an
// item or an advice on the payment list. Each write is one transaction and asks nothing.
//
//   Advice a = pl_new_advice(book, acode, today);        // every current item, in full
//   a.lines[0].payment = n("50");                         // checked by pl_advice_amount_check
//   auto saved = pl_save_advice(book, a);                 // its code, or why not
//   auto paid = pl_pay_advice(book, *saved, payment);     // posted, allocated, marked paid
//
// Paying posts the payment through pl_money_save, allocates each credit line to the
// invoices of the advice and the payment to what is left of each, and sets ra_tcode and
// ra_pdate, all in one transaction under the advice's lock: a line whose amount to pay is
// above what its transaction still has outstanding refuses the whole payment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

// ---- The unpaid list (pl_ra order 2 from the blank payment code).
inline constexpr int remittance_row_width = 85;  // visible; the advice and supplier codes follow
inline constexpr const char* remittance_list_heading =
    "Date      A/c      Supplier                      Ref.                Amount  Payment";
// The key prefix of the unpaid advices in pl_ra order 2.
std::string pl_unpaid_key();
// The row of the advice the cursor (pl_ra) stands on, or nothing when it is paid or its
// supplier is missing: 85 visible characters, ra_rcode (8), ac_acode (8).
std::optional<std::string> pl_unpaid_row(const Book& c, db::Cursor& ra);
std::string pl_row_rcode(const std::string& row);
std::string pl_row_supplier(const std::string& row);
struct UnpaidTotals {
    int64_t count = 0;
    Decimal value;
};
UnpaidTotals pl_unpaid_totals(const Book& c);
std::vector<std::string> pl_unpaid_rows(const Book& c);

// ---- One advice.
struct AdviceLine {
    std::string tcode;
    int type = 0;
    std::string hist, ref;
    Date tdate, pdate;
    Decimal value, ostdg;  // of the transaction now
    Decimal payment;       // the amount to pay
    bool esdinc = false;
};
struct Advice {
    std::string rcode;  // blank: not saved yet
    std::string acode, accno, name;
    std::string fcode, pmcode, notes, cwho, uwho;
    std::string tcode;  // the paying transaction; blank while unpaid
    Date rdate, pdate;
    std::vector<AdviceLine> lines;
    bool paid() const;
    Decimal total() const;  // the sum of the amounts to pay
};

// A new advice of the supplier's current items, each to be paid in full, raised `today`
// with the supplier's payment method. Refused for a missing supplier.
frame::Result<Advice> pl_new_advice(const Book& c, std::string_view acode, Date today);
// The stored advice with its lines and their transactions as they now stand.
frame::Result<Advice> pl_read_advice(const Book& c, std::string_view rcode);

// Why an amount to pay is refused against what the item has outstanding ("" when not).
std::string pl_advice_amount_check(const Decimal& outstanding, const Decimal& amount);

// Writes a new advice (its code from the counter) or the lines, method, factor and notes
// of an unpaid one under its lock; lines whose amount to pay is 0 are left out. Refused,
// nothing written, for a paid or missing advice, an amount its item refuses, or nothing
// left to pay. Returns the advice code.
frame::Result<std::string> pl_save_advice(const Book& c, const Advice& a);

// Deletes an unpaid advice, its lines and its payment list entry in one transaction
// under one attempt at its lock. `paid_too` (the supplier window's delete) takes a paid
// advice as well, leaving its payment as it stands.
frame::Result<bool> pl_delete_advice(const Book& c, std::string_view rcode, bool paid_too = false);

// The details the payment dialog hands back.
struct AdvicePayment {
    Date date;
    std::string ptype, curr, ref;
    Decimal rate = Decimal(1);  // units of the currency to one of the base currency
    std::string notes;
};
// The dialog's fixed-position text read back; nothing for the empty text.
std::optional<AdvicePayment> pl_advice_payment_of(const std::string& text, const DateFormat& f);
struct AdvicePaid {
    std::string tcode;  // the payment
    std::vector<std::string> warnings;
};
frame::Result<AdvicePaid> pl_pay_advice(const Book& c, std::string_view rcode, const AdvicePayment& p);

// The advice of a payment's allocations: ra_tcode the payment, one line per transaction
// it was allocated to for the amount allocated. Refused when the payment has an advice
// already, is not a payment or allocated nothing. Returns the advice code.
frame::Result<std::string> pl_advice_from_payment(const Book& c, std::string_view payment);
// The advice that paid a payment, blank when none.
std::string pl_advice_of_payment(const Book& c, std::string_view payment);

// ---- The payment list.
// Puts a transaction ('I') or an unpaid advice ('R') on pl_pl. Refused for a duplicate,
// a missing entry, an item with nothing positive outstanding or a paid advice.
frame::Result<bool> pl_pay_list_add(const Book& c, char kind, std::string_view code);

}  // namespace acc::purchase

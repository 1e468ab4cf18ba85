// The early settlement discount of a purchase invoice: when the supplier is paid in
// time, the discount taken is posted as a transaction of kind 10 and allocated against
// the invoice.
//
//   auto r = purchase::pl_post_early_settlement(book, invoice, payment_date);
//   if (!r) show(r.reason());   // nothing was written
//   auto r = purchase::pl_early_settlement_save(book, typed);   // a discount typed by the user
//
// One transaction of the company database (a savepoint of the caller's when one is open):
// the discount record, its tax analysis, the supplier's balance (and balance tax), the
// legs through one posting group and the allocation, all or nothing. The supplier is
// locked before it opens. With tax (app_esd_pl_tax not 2, the ledger keeps tax) the
// discount's tax by the tax code of slot 501 goes to the code's tax accounts and lowers
// ac_balvat; without, the whole discount goes to the early settlement account (slot 56).
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

struct PlEarlySettlement {
    std::string tcode;   // the discount transaction; empty when the invoice had none due
    Decimal value, tax;  // th_value and th_tax of the discount (negative)
    Decimal ostdg;       // its outstanding amount after the allocation
    bool allocated = false;
    std::string allocation_refused;  // why the allocation asked for was not made
};

// The discount of the invoice `tcode`, dated `date`. Nothing is posted (an empty tcode)
// when the invoice has nothing outstanding or no discount. Refused, with nothing written,
// when the invoice or its supplier is missing, a leg cannot be placed, or the allocation
// against the invoice is refused.
frame::Result<PlEarlySettlement> pl_post_early_settlement(const Book& c, std::string_view tcode, Date date);

// A discount typed in the early settlement windows (kind 10), amounts positive.
struct PlDiscountEntry {
    std::string acode{};        // the chosen supplier's internal code
    Date date{};
    std::string ref{};          // th_desc
    std::string curr{};
    Decimal amount{};           // the discount taken, in the currency
    bool with_tax = false;      // its tax split by tax_code (the window with tax; never without tax in the ledger)
    std::string tax_code{};     // blank: slot 501's
    std::string notes{};
    std::string allocate_to{};  // a picked transaction the user agreed to allocate to
};

// Posts `e` through the same writing part as pl_post_early_settlement (base amount the
// amount at the currency's rate); with `replaces`, an edit of that shown discount
// (posted, in an open period, in no tax return): deleted and posted again in the same
// transaction under a new code that keeps its creation stamps and dispute. One
// transaction with the allocation to the picked transaction (a refusal of which is
// told, the discount left open). Refused, with nothing written: no early settlement
// account (slot 56), no supplier, a date in no open period, a missing or unknown
// currency or one without a rate above 0, an amount not above 0, a leg that cannot be
// placed, a supplier held by another user.
frame::Result<PlEarlySettlement> pl_early_settlement_save(const Book& c, const PlDiscountEntry& e,
                                                          std::string_view replaces = {});

}  // namespace acc::purchase

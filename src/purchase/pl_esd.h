// The early settlement discount of a purchase invoice: when the supplier is paid in
// time, the discount taken is posted as a transaction of kind 10 and allocated against
// the invoice.
//
//   auto r = purchase::pl_post_early_settlement(book, invoice, payment_date);
//   if (!r) show(r.reason());   // nothing was written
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
};

// The discount of the invoice `tcode`, dated `date`. Nothing is posted (an empty tcode)
// when the invoice has nothing outstanding or no discount. Refused, with nothing written,
// when the invoice or its supplier is missing, a leg cannot be placed, or the allocation
// against the invoice is refused.
frame::Result<PlEarlySettlement> pl_post_early_settlement(const Book& c, std::string_view tcode, Date date);

}  // namespace acc::purchase

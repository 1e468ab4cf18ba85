// The early settlement discount of an invoice: when the customer pays in time, the
// discount kept is posted as a transaction of kind 10 and allocated against the invoice.
//
//   auto r = sales::sl_post_early_settlement(book, invoice, payment_date);
//   if (!r) show(r.reason());          // nothing was written
//   else if (!r->allocated) ...        // posted, but the invoice was held: not allocated
//
// One transaction of the company database (a savepoint of the caller's when one is open):
// the discount record, its tax analysis, the customer's balance and balance tax, the legs
// through one posting group and the allocation. The customer is locked before it opens.
// With tax (slot 458 not 2, and the ledger keeps tax) the discount's tax by the tax code
// of slot 457 lowers the early settlement leg and goes to the code's tax accounts, and
// lowers ac_balvat; without, the whole discount goes to the early settlement account.
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

struct EarlySettlement {
    std::string tcode;       // the discount transaction; empty when the invoice had none due
    Decimal value, tax;      // th_value and th_tax of the discount (negative)
    bool allocated = false;  // allocated against the invoice
};

// The discount of the invoice `tcode`, dated `date`. Nothing is posted (an empty tcode)
// when the invoice has nothing outstanding or no discount (th_eval leaves nothing).
// Refused, with nothing written, when the invoice or its customer is missing, or a leg
// is refused (no early settlement or debtors account and no suspense account).
frame::Result<EarlySettlement> sl_post_early_settlement(const Book& c, std::string_view tcode, Date date);

// A discount the customer took, keyed by hand (the early settlement windows): the same
// record, tax and legs as the invoice's own, with the typed amount.
struct EsdEntry {
    std::string acode{};      // the customer's internal code
    Date date{};
    std::string curr{};         // empty: the base currency
    Decimal discount{};       // in the currency, positive
    Decimal base{};           // in the base currency; read only for another currency
    std::string ref{};        // th_desc
    std::string notes{};
    std::string allocate_to{};  // the invoice the user agreed to allocate it to
};

// Posts `e`; with `replaces`, an edit of that shown discount (delete and re-post in one
// transaction, refused once it is in a tax return). Refused, with nothing written, for no
// customer, a closed date or a discount that is not above zero.
frame::Result<EarlySettlement> sl_esd_save(const Book& c, const EsdEntry& e, std::string_view replaces = {});

}  // namespace acc::sales

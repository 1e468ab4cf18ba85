// Money paid to and back from a supplier: payments (kind 4), bounced payments (kind 5)
// and refunds received (kind 6), as the supplier transaction windows key them, and the
// payments of a batch.
//
//   PlMoneyEntry e{.acode = acode, .date = d, .ptype = "CHQ", .curr = "GBP", .amount = n("100")};
//   auto r = purchase::pl_money_save(book, e);             // a new payment
//   auto r = purchase::pl_money_save(book, e, old_tcode);  // an edit: old deleted, new posted
//   if (!r) show(r.reason());                               // nothing was written
//
// A save is one transaction of the company database: the header, the supplier's
// balance, both legs (bank or cash account of the payment type, creditors control) in
// one nominal::PostingGroup, the allocation to the transaction the window picked up (or,
// for a batch, to the supplier's oldest open items) and, when asked, that invoice's early
// settlement discount (pl_post_early_settlement): all or nothing; inside a caller's
// transaction, a savepoint of it. A payment is stored negative, the bank credited and
// creditors control debited; a bounced payment or a refund positive, the bank debited
// and creditors control credited (a bounced payment's th_pdate the day of saving). An edit deletes the shown payment (pl_delete_transaction, editing) inside
// the same posting group, so a failure of either undoes both. The suppliers are locked
// (waited for) before the transaction opens.
//
// A leg without an account goes to the suspense account through nl_post (its warning
// handed on); without a suspense account the whole save is refused, naming the account.
// In another currency the base amount is the one typed, whatever the rate.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

// A purchase payment type (ac_cd type "Y"); bank: its cd_ncode1.
struct PlPaymentType {
    bool found = false;
    std::string code, desc, bank;
};
PlPaymentType pl_payment_type(const Book& c, std::string_view code);

// What the window read from its controls. Amounts as typed, positive.
struct PlMoneyEntry {
    int type = 4;         // kind::payment, kind::bounced_payment or kind::refund
    std::string acode{};  // the chosen supplier's internal code
    Date date{};
    std::string ptype{};  // payment type code
    std::string curr{};   // currency code
    std::string ref{};    // cheque number or reference (th_desc)
    Decimal amount{};     // in the currency
    Decimal base{};       // in the base currency; read only for another currency
    Decimal advttr{};     // tax of a payment in advance (kept only when slot 237 is on under cash accounting)
    std::string notes{};
    std::string allocate_to{};       // a picked transaction the user agreed to allocate to
    std::string early_settlement{};  // an invoice whose discount is posted after the allocation
    // A payment of a batch: th_xref the batch code, th_desc the reference shortened so
    // that " (batch n)" follows it within the field.
    std::string batch{};
    bool allocate_oldest = false;  // allocated to the supplier's oldest open items (pl_allocate_oldest)
};

struct PlMoneySaved {
    std::string tcode;  // the new payment
    std::string group;  // its posting group
    Decimal ostdg;      // its outstanding amount after the allocation
    bool allocated = false;
    std::string allocation_refused;  // why the allocation asked for was not made
    std::string esd_tcode;           // the early settlement discount posted, when any
    std::vector<std::string> warnings;  // nl_post's, for a leg that went to suspense
};

// The checks the save makes before it writes; the refusal text names the input.
frame::Result<bool> pl_money_check(const Book& c, const PlMoneyEntry& e);

// Posts `e`; with `replaces`, an edit of that shown transaction (of e.type, posted, in an
// open period).
// Refused, with nothing written, on input the checks refuse, a leg that cannot be
// placed, or a record held by another user.
frame::Result<PlMoneySaved> pl_money_save(const Book& c, const PlMoneyEntry& e, std::string_view replaces = {});

// The notes of a shown payment, the only change OK makes to it; false when unchanged.
frame::Result<bool> pl_money_notes(const Book& c, std::string_view tcode, const std::string& notes);

}  // namespace acc::purchase

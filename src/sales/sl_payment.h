// Money received from and paid back to a customer: payments (kind 4), bounced payments
// (kind 5) and refunds (kind 6), as the customer transaction windows key them.
//
//   MoneyEntry e{.type = kind::payment, .acode = acode, .date = d, .ptype = "CHQ", ...};
//   auto r = sales::sl_money_save(book, e);             // a new payment
//   auto r = sales::sl_money_save(book, e, old_tcode);  // an edit: old deleted, new posted
//   if (!r) show(r.reason());                            // nothing was written
//
// A save is one transaction of the company database: the header, the customer's balance,
// the legs of one nominal::PostingGroup and, when asked, the allocation to the
// transaction the window picked up. An edit deletes the shown transaction
// (sl_delete_transaction) and posts the new one inside that same posting group's
// transaction, so a failure of either undoes both. The customers are locked (waited for)
// before the transaction opens. The early settlement discount of a picked invoice, when
// asked, follows as a transaction of its own (sl_post_early_settlement).
//
// Posting patterns of a payment type (ac_cd "P"): neither commission account, plain
// (bank and debtors control); both, card (plus the commission to the charge and the
// liability account); only the charge account in the base currency, fee-netted (the bank
// gets the amount less the commission, the charge account the commission). Anything
// else posts plain: another currency, a type with only the liability account (the fee
// would have no account to go to), a refund with the type's refund flag, every bounced
// payment.
//
// A leg nl_post cannot place (no account, no suspense account) refuses the whole save,
// naming the account; with a suspense account the leg goes there and nl_post's warning is
// handed on.
#pragma once

#include <optional>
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

// The widest amount the money windows take ("999999999999.99").
inline const Decimal money_field_limit = Decimal::parse("999999999999.99");

// A sales payment type (ac_cd type "P").
struct PaymentType {
    bool found = false;
    std::string code, desc;
    std::string bank, charge, liability;  // cd_ncode1 to cd_ncode3, internal nominal codes
    Decimal rate, fee;                    // cd_rate %, cd_amount
    bool refund_flag = false;             // cd_rate1 1: no commission or fee on refunds
};
PaymentType sl_payment_type(const Book& c, std::string_view code);

// The bank account of a payment type in the chart: nullopt when it is not there, else its
// currency (the base currency for a blank ac_curr).
std::optional<std::string> sl_bank_currency(const Book& c, std::string_view ncode);

enum class MoneyPattern { plain, card, fee_netted };
// The pattern of `type` (kind 4, 5 or 6) paid with `pt`; `home`: in the base currency.
MoneyPattern sl_money_pattern(const PaymentType& pt, int type, bool home);
// The commission on a base amount (positive): ROUND(amount x rate / 100 + fee, 2).
Decimal sl_money_commission(const PaymentType& pt, const Decimal& base);

// What the window read from its controls. Amounts as typed, positive.
struct MoneyEntry {
    int type = kind::payment;
    std::string acode;     // the chosen customer's internal code
    Date date;
    std::string ptype;     // payment type code
    std::string curr;      // currency code
    std::string ref;       // cheque number or reference (th_desc)
    Decimal amount;        // in the currency
    Decimal base;          // in the base currency; read only for another currency
    Decimal advttr;        // tax on a payment in advance (payments)
    std::string notes;
    std::string allocate_to;        // a picked transaction the user agreed to allocate to
    std::string early_settlement;   // an invoice whose discount is to be posted after the save
};

struct MoneySaved {
    std::string tcode;     // the new transaction
    std::string group;     // its posting group
    Decimal ostdg;         // its outstanding amount after the allocation
    bool allocated = false;
    std::string allocation_refused;  // why the allocation asked for was not made
    std::string esd_tcode;           // the early settlement discount posted, when any
    std::string esd_refused;
};

// The checks the save makes before it writes; the refusal text names the input.
frame::Result<bool> sl_money_check(const Book& c, const MoneyEntry& e);

// Posts `e`; with `replaces`, an edit of that shown transaction (kinds 4 to 6, posted,
// not change given). Refused, with nothing written, on input the checks refuse, a leg
// that cannot be placed, or a record held by another user.
frame::Result<MoneySaved> sl_money_save(const Book& c, const MoneyEntry& e, std::string_view replaces = {});

// The notes of a shown transaction, the only change OK makes to it.
frame::Result<bool> sl_money_notes(const Book& c, std::string_view tcode, const std::string& notes);

// Marks the first output of a receipt or refund advice: th_idate today when blank.
frame::Result<bool> sl_money_printed(const Book& c, std::string_view tcode);

}  // namespace acc::sales

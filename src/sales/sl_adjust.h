// Corrections of a customer's balance keyed in the customer transaction windows:
// adjustments (kind 7, either sign) and bad-debt write-offs (kind 8, stored negative),
// each a net amount plus up to four levels of tax, always in the base currency.
//
//   AdjustEntry e{.type = kind::adjustment, .acode = acode, .date = d, .ncode = account, ...};
//   auto r = sales::sl_adjust_save(book, e);             // a new one
//   auto r = sales::sl_adjust_save(book, e, old_tcode);  // an edit: old deleted, new posted
//   if (!r) show(r.reason());                             // nothing was written
//
// A save is one transaction of the company database: the header, its tax analysis (sl_tx,
// when the company is registered for tax and a tax code is given), the customer's balance
// (the balance tax and the turnover are not touched), the legs of one
// nominal::PostingGroup and, when asked, the allocation to the transaction the window
// picked up. An edit deletes the shown transaction (sl_delete_transaction) and posts the
// new one in that same group's transaction. The customers are locked (waited for) before
// it opens.
//
// Legs of an adjustment: debtors control debit th_value, the chosen account credit the
// net, each tax level's account credit its tax. Of a write-off: debtors control credit
// the gross, the chosen account debit the net, each level's account debit its tax. A leg
// without an account goes to suspense with nl_post's warning; with no suspense account the
// whole save is refused, naming the account.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/tax.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/sl_records.h"

namespace acc::sales {

using frame::Book;

// What the window read from its controls.
struct AdjustEntry {
    int type = kind::adjustment;  // kind::adjustment or kind::write_off
    std::string acode;            // the chosen customer's internal code
    Date date;
    std::string ncode;            // internal code of the chosen nominal account (th_ncode)
    std::string desc;             // the description, or a write-off's reference (th_desc)
    Decimal amount;               // net; an adjustment's signed, a write-off's positive
    std::string tax_code;         // as typed ("7", " 7"); blank for none
    std::array<Decimal, frame::tax_level_count> tax{};  // as shown (a write-off's positive)
    std::string notes;
    std::string allocate_to;      // a picked transaction the user agreed to allocate to
};

struct AdjustSaved {
    std::string tcode;   // the new transaction
    std::string group;   // its posting group
    Decimal ostdg;       // its outstanding amount after the allocation
    bool allocated = false;
    std::string allocation_refused;  // why the allocation asked for was not made
    std::vector<std::string> warnings;  // nl_post's, a leg sent to suspense
};

// The tax code record (ac_cd "T") of a typed code, nullopt when the text is not a code
// 0..99 or it has no record.
struct TaxCodeRecord {
    std::string code;  // right-aligned, two characters
    std::string desc;
    std::array<std::string, frame::tax_level_count> ncode{};
    std::array<Decimal, frame::tax_level_count> rate{};
};
std::optional<TaxCodeRecord> sl_tax_code_record(const Book& c, std::string_view typed);

// The checks the save makes before it writes; the refusal text names the input.
frame::Result<bool> sl_adjust_check(const Book& c, const AdjustEntry& e);

// The tax entry both ledgers' adjustments and write-offs share (`e.acode` names a customer
// or a supplier, checked by the caller). The amounts as stored: a write-off's all negative,
// an adjustment's as typed, each rounded to the penny.
struct AdjustAmounts {
    Decimal net, value, tax;
    std::array<Decimal, frame::tax_level_count> level{};
};
AdjustAmounts adjust_amounts(const AdjustEntry& e);
// The checks after the account holder's: the date, the nominal account, a write-off's
// sign (`holder`: whose account the text names, "customers" or "suppliers"), the tax code
// and its amounts (`taxed`: the ledger records tax), the widths and a total of 0. The
// tax code record found is left in `code`.
frame::Result<bool> adjust_entry_check(const Book& c, const AdjustEntry& e, bool taxed, std::string_view holder,
                                       std::optional<TaxCodeRecord>& code);

// Posts `e`; with `replaces`, an edit of that shown transaction (same kind, posted, in an
// open period and not yet in a tax return).
frame::Result<AdjustSaved> sl_adjust_save(const Book& c, const AdjustEntry& e, std::string_view replaces = {});

}  // namespace acc::sales

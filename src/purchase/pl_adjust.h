// Corrections of a supplier's balance keyed in the supplier transaction windows:
// adjustments (kind 7, either sign) and write-offs (kind 8, stored negative), each a net
// amount plus up to four levels of tax, always in the base currency. The entry and its
// checks are the customer side's (sales/sl_adjust.h: AdjustEntry, adjust_entry_check).
//
//   sales::AdjustEntry e{.type = kind::adjustment, .acode = supplier, .date = d, .ncode = account, ...};
//   auto r = purchase::pl_adjust_save(book, e);
//   if (!r) show(r.reason());                   // nothing was written
//
// A save is one transaction of the company database: the header, its tax row (pl_tx, when
// a tax code is given), the supplier's balance (no turnover, no balance tax), the legs of
// one nominal::PostingGroup and, when asked, the allocation to the transaction the window
// picked up. Legs: creditors control the gross (credit when positive, debit when
// negative), the chosen account the net and each tax level's account its tax on the
// other side. The window proposes the adjustment account (slot 51) or the write-off
// account (slot 53). The supplier is locked (waited for) before the transaction opens.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"
#include "sales/sl_adjust.h"

namespace acc::purchase {

struct PlAdjustSaved {
    std::string tcode;  // the new transaction
    std::string group;  // its posting group
    Decimal ostdg;      // its outstanding amount after the allocation
    bool allocated = false;
    std::string allocation_refused;     // why the allocation asked for was not made
    std::vector<std::string> warnings;  // nl_post's, a leg sent to suspense
};

// The account a new adjustment (kind 7) or write-off (kind 8) proposes: slot 51 or 53.
std::string pl_adjust_account(const frame::Book& c, int type);

// The checks the save makes before it writes; the refusal text names the input.
frame::Result<bool> pl_adjust_check(const frame::Book& c, const sales::AdjustEntry& e);

// Posts `e` (kind::adjustment or kind::write_off of this ledger, the same numbers); with
// `replaces`, an edit of that shown one (same kind, posted, in an open period, not in a tax
// return): it is deleted (pl_delete_transaction, editing) in the same posting group, and
// the new one keeps its creation stamp and dispute.
frame::Result<PlAdjustSaved> pl_adjust_save(const frame::Book& c, const sales::AdjustEntry& e,
                                            std::string_view replaces = {});

// The nominal account (internal code) a posted adjustment or write-off was posted against:
// the first leg of its group off the creditors control; "" when none.
std::string pl_adjust_account_of(const frame::Book& c, std::string_view tcode);

}  // namespace acc::purchase

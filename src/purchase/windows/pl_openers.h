// The openers of the supplier account window and the purchase document window, for the
// menus, the drill-down and the other windows: the edition that suits the user, in its
// narrow or wide layout. Either opens nothing while its window is not registered.
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"

#include "platform/sys/value.h"

namespace acc::frame {
class Session;
}

namespace acc::purchase {

// The supplier account window: without a code (a new supplier), with the supplier's
// internal code, or with the code and an action ("P2": on the current transactions
// page). Values that are not text count as empty; `lfull` (logical) asks for the full
// window of a basic user.
void pl_account_details(frame::Session& s, const Value& cacode = Value(), const Value& cmacro = Value(),
                        const Value& lfull = Value());

// The purchase document window with a mode ("" an existing document by th_tcode; "NI",
// "NC", "ND" a new invoice, credit note or debit note for a supplier's internal code).
void pl_invoice_details(frame::Session& s, std::string_view cmode, std::string_view ccode, bool lfull = false);

// The batch windows' rules: whether the user may open the purchase ledger (else "Sorry,
// you do not have the access rights to the ...", and false), and the account window of
// the supplier whose visible code is `accno`, when found; a list row's code (`row`) not
// found: "Supplier account not found?  ".
bool pl_may_open_ledger(frame::Session& s);
void pl_show_supplier(frame::Session& s, const frame::Book& c, const std::string& accno, bool row);

}  // namespace acc::purchase

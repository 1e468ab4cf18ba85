// A contra (kind 9): what a business owes as a customer set against what it is owed as a
// supplier. One rule for both ledgers, whichever side the user entered it from:
//
//   ContraEntry e{.side = ContraSide::sales, .customer = c, .supplier = s, .date = d,
//                 .items = {{inv1, n("100")}, {inv2, n("50.50")}}};
//   auto r = purchase::pl_contra_save(book, e);
//   if (!r) show(r.reason());        // nothing was written
//
// Both records (sales and purchase contra, each naming the other in th_xtran and
// th_xacnt), both balances lowered by the total, the settlement of every chosen item and
// the two legs (debtors control credited, creditors control debited with the total, in
// one nominal::PostingGroup) commit in one transaction of the company database. Before it
// opens the customer, the supplier and the items are locked, in that order, waiting for
// each; every item's outstanding amount is read again under its lock and must be the
// amount listed, else nothing is written and the user is asked to select again.
//
// The side entered is settled at once: its contra allocated in full against each item
// through its ledger's allocation (sl_allocate or pl_allocate, dated the contra date), so
// it is "H"; the partner stays "C" with minus the total outstanding, to be allocated in its
// own ledger. The sales record is written by the sales engine (sales/sl_contra.h), with
// th_source 1 when entered there, 9 when entered here. Deleting either side deletes both
// (pl_delete_transaction; sl_delete_transaction takes a contra whose partner is gone).
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

enum class ContraSide { sales, purchase };

// An item chosen to settle: a transaction of the side entered, with the outstanding
// amount the list showed.
struct ContraItem {
    std::string tcode;
    Decimal ostdg;
};

struct ContraEntry {
    ContraSide side = ContraSide::sales;
    std::string customer{};       // sl_ac ac_acode
    std::string supplier{};       // pl_ac ac_acode
    Date date{};
    std::string sales_desc{};     // "(to appear in customer record)"
    std::string purchase_desc{};  // "(to appear in supplier record)"
    std::string notes{};
    std::vector<ContraItem> items{};
};

struct ContraSaved {
    std::string sales_tcode, purchase_tcode;
    std::string group;
    Decimal total;
};

// The refusal when an item changed since it was listed.
inline constexpr const char* contra_select_again =
    "The outstanding amount of a selected transaction has changed since it was listed.  Please select the "
    "transactions again.  ";

// Posts the contra. Refused, with nothing written, for no customer (or an internal one),
// no supplier ("You must select a supplier account" and five blanks), a date in no open
// period, no item, an item listed twice, not of the party, not current or changed since it
// was listed, a total too wide for its field, a leg that cannot be placed, or a record
// held by another user.
frame::Result<ContraSaved> pl_contra_save(const Book& c, const ContraEntry& e);

}  // namespace acc::purchase

// The purchase ledger's contra window: its kind and what it has of the sales ledger.
#include "purchase/windows/pl_tran_contra.h"

#include "data/tables_pl_po.h"
#include "data/tables_sl.h"
#include "sales/sl_codes.h"

namespace acc::purchase {

namespace {

// Describes the contra from the purchase side: "own" is the supplier's ledger and "other" is the
// customer's. The `other_` entries must therefore all name sales ledger tables, orders and texts;
// mixing the two would search one ledger's table with the other's index.
ContraSides purchase_sides() {
    ContraSides s;
    s.side = ContraSide::purchase;
    s.ta = "pl_ta";
    s.th_by_account_history = data::pl_th::by_account_history;
    s.ta_by_transaction = data::pl_ta::by_transaction;
    s.other_ac = "sl_ac";
    s.other_th = "sl_th";
    s.other_by_number = data::sl_ac::by_number;
    s.other_by_code = data::sl_ac::by_code;
    s.other_th_by_code = data::sl_th::by_code;
    // The area whose rights apply to the other half of the contra. It is needed because a contra
    // posts to both ledgers, which is also what the `no_rights` text tells the user.
    s.other_area = company::Area::sales_ledger;
    s.other_caption = "Customer Account";
    s.other_finder = "find_customer";
    s.visible_other = &sales::get_sl_accno;
    // The form's name is worked out at each call from the current user's `basic` setting, so it is
    // not fixed when the window is constructed.
    s.open_other = [](frame::Session& app, const std::string& acode) {
        app.open(sales::sl_account_details_form(app.user.basic, false), {Value(acode)});
    };
    s.own_note = "(to appear in supplier record)";
    s.other_note = "(to appear in customer record)";
    s.list_caption = "Click on transaction/s to contra to customer a/c (right click to view details)";
    s.other_missing = "Customer for this contra can not be located?\r(the customer record may have been deleted?)  ";
    s.must_select = "You must select a customer account     ";
    s.no_rights = "A contra posts to the sales ledger too, and you may not add sales ledger transactions.  ";
    return s;
}

}  // namespace

// The frame kind supplies the caption, the not-found message and the date caption; everything
// specific to the two ledgers comes from `purchase_sides()`.
pl_tran_contra::pl_tran_contra()
    : tran_contra("pl_tran_contra",
                  contra_frame_kind("Contra to a customer account", "Supplier contra record not found?  ",
                                           "Date of Contra"),
                  purchase_sides()) {}

}  // namespace acc::purchase

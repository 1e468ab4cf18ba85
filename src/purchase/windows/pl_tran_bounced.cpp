// The supplier bounced payment window.
#include "purchase/windows/pl_tran_bounced.h"

#include "data/tables_pl_po.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;

// Sets the frame up for bounced payments: the record type, the captions and messages, and three
// behaviours of the shared frame switched off.
FrameKind bounced_kind() {
    FrameKind k;
    k.type = kind::bounced_payment;
    k.caption = "Payment Bounced";
    k.word = "bounced payment";
    k.not_found = "Supplier bounced payment record not found?  ";
    k.locked = "Payment bounced record locked by another user or form.";
    k.date_caption = "Date Bounced";
    k.date_picker = "Date Bounced";
    k.ref_caption = "Chq No. or Ref.";
    k.amount_caption = "Amount Bounced";
    k.allocate_now = "Allocate this bounced payment now?  ";
    k.copy_mode = false;
    k.ptype_missing_named = false;
    k.currency_picker_in_edit = false;
    return k;
}

}  // namespace

pl_tran_bounced::pl_tran_bounced() : pl_tran_frame("pl_tran_bounced", bounced_kind()) {}

// Only a payment can be picked up as the one that bounced; any other transaction type is turned
// down here, before its amounts are proposed.
bool pl_tran_bounced::accepts_pickup(const db::Cursor& th) const { return th.integer(pl_th::th_type) == kind::payment; }

// The payment's own amounts, their signs turned: a payment of 250.00 offers 250.00.
void pl_tran_bounced::propose_from(const db::Cursor& th) {
    // The two amounts come from separate fields, `th_cvalue` and `th_value`, and neither is worked
    // out from the other. `abs()` makes the proposal positive whichever sign is stored: -250.00
    // and 250.00 both give 250.00.
    amount().set_value(Value((-th.number(pl_th::th_cvalue)).abs()));
    base_amount().set_value(Value((-th.number(pl_th::th_value)).abs()));
}

}  // namespace acc::purchase

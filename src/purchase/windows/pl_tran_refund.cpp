// The supplier refund window.
#include "purchase/windows/pl_tran_refund.h"

#include "data/tables_pl_po.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;

// Sets up the shared transaction frame for refunds received: refund_kind gives it the type and
// wording, and fields not set there keep the defaults of FrameKind. Pickup goes by the sign of the
// value, not the type, so a transaction of zero value is refused.
FrameKind refund_kind() {
    FrameKind k;
    k.type = kind::refund;
    k.caption = "Refund Received";
    k.word = "refund";
    k.not_found = "Supplier refund record not found?  ";
    k.locked = "Refund record locked by another user or form.";
    k.date_caption = "Date Received";
    k.date_picker = "Date Refund Received";
    k.ref_caption = "Chq No. or Ref.";
    k.amount_caption = "Amount of Refund";
    k.amount_message = "Amount of refund must be greater than zero,  ";
    k.allocate_now = "Allocate this refund payment now?  ";
    k.ptype_missing_named = false;
    return k;
}

}  // namespace

// The note label belongs to the frame, so its text is set in the body, once the base is built; it
// is shown whatever mode the window opens in.
pl_tran_refund::pl_tran_refund() : pl_tran_frame("pl_tran_refund", refund_kind()) {
    lbl_fixed_note_.set_caption("Note:  You should receive a Credit Note from the supplier, this needs entering on the "
                                "system so this refund can be allocated against it.");
    lbl_fixed_note_.set_visible(true);
}

// Any credit: a credit note, a debit note, a payment, any transaction of negative value.
bool pl_tran_refund::accepts_pickup(const db::Cursor& th) const { return th.number(pl_th::th_value) < 0; }

}  // namespace acc::purchase

// The refund window.
#include "sales/windows/sl_tran_refund.h"

#include "data/tables_sl.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;

// Called while the base class is being constructed, so it must stay a free function that uses no
// member of the window. Unlike payment_kind it sets its own amount_message and ref_caption.
FrameKind refund_kind() {
    FrameKind k;
    k.type = kind::refund;
    k.caption = "Refund Given";
    k.word = "refund";
    k.not_found = "Customer refund record not found?  ";
    k.locked = "Refund record locked by another user or form.";
    k.date_caption = "Date of Refund";
    k.date_picker = "Date Refund Issued";
    k.ref_caption = "Chq No. or Ref.";
    k.amount_caption = "Amount of Refund";
    k.print_caption = " Print  Advice";
    k.layout_type = "SLF";
    k.amount_message = "Amount of refund must be greater than zero,  ";
    k.allocate_now = "Allocate this refund payment now?  ";
    k.print_question = "Post this refund and print an advice?  ";
    k.curr_missing_named = false;
    return k;
}

}  // namespace

sl_tran_refund::sl_tran_refund() : sl_tran_frame("sl_tran_refund", refund_kind()) {
    // The wording is fixed and does not depend on the customer or the amount, so it is set once
    // here. It agrees with accepts_pickup, which takes only negative values: a credit of -50.00
    // can be picked up, an invoice of 50.00 cannot.
    lbl_fixed_note_.set_caption("Note: this refund will need to be allocated against a Credit Note or a payment.");
    lbl_fixed_note_.set_visible(true);
}

// Any credit: a credit note, a payment, any transaction of negative value.
bool sl_tran_refund::accepts_pickup(const db::Cursor& th) const { return th.number(sl_th::th_value) < 0; }

}  // namespace acc::sales

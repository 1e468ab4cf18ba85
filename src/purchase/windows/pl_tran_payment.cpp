// The supplier payment window.
#include "purchase/windows/pl_tran_payment.h"

#include "data/tables_pl_po.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;

// Sets up the shared transaction frame for supplier payments: payment_kind gives it the type and
// wording, and the overrides add which transactions may be picked up, the proposed amounts, the
// fields of a shown payment and one more question before posting.
FrameKind payment_kind() {
    FrameKind k;
    k.type = kind::payment;
    k.caption = "Payment Made";
    k.word = "payment";
    k.not_found = "Supplier payment record not found?  ";
    k.locked = "Payment record locked by another user or form.";
    k.date_caption = "Date of Payment";
    k.date_picker = "Date of Payment";
    k.amount_caption = "Amount Paid";
    k.allocate_now = "Allocate this payment now?  ";
    k.curr_missing_named = false;
    k.help_with_window = true;
    return k;
}

}  // namespace

pl_tran_payment::pl_tran_payment() : pl_tran_frame("pl_tran_payment", payment_kind()), ra_(*this, 470, 284, 182) {}

// Goes by type alone, so an adjustment is accepted whatever its sign.
bool pl_tran_payment::accepts_pickup(const db::Cursor& th) const {
    const int t = static_cast<int>(th.integer(pl_th::th_type));
    return t == kind::invoice || t == kind::bounced_payment || t == kind::refund || t == kind::adjustment;
}

void pl_tran_payment::propose_from(const db::Cursor&) {
    propose_payment({" has been applied. if payment is not to be made by ", " you may need to edit the amount recieved.",
                     " you may need to edit the amount received.", true});
}

void pl_tran_payment::fill_shown(const db::Cursor& th) {
    advance_tax_box().set_value(Value(th.number(pl_th::th_advttr)));
    // The two differ once something is allocated: a payment of -100 with -40 outstanding shows the
    // advice part, one with -100 outstanding does not.
    if (th.number(pl_th::th_ostdg) != th.number(pl_th::th_value)) ra_.show(th.text(pl_th::th_tcode));
}

bool pl_tran_payment::ask_before_post(sales::MoneyEntry& e, bool printing) {
    // The frame asks first; if it returns false, the early settlement question is skipped and the
    // result is false.
    return pl_tran_frame::ask_before_post(e, printing) && ask_early_settlement(e);
}

}  // namespace acc::purchase

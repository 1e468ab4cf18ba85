// The bounced payment window.
#include "sales/windows/sl_tran_bounced.h"

#include "data/tables_sl.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;

// The kind's settings for the shared frame. Copy mode is turned off here, and the type marks the
// record as a bounced payment, not a payment.
FrameKind bounced_kind() {
    FrameKind k;
    k.type = kind::bounced_payment;
    k.caption = "Payment Bounced";
    k.word = "bounced payment";
    k.not_found = "Customer bounced payment record not found?  ";
    k.locked = "Payment bounced record locked by another user or form.";
    k.date_caption = "Date Bounced";
    k.date_picker = "Date Payment Dishonoured";
    k.ref_caption = "Chq No. or Ref.";
    k.amount_caption = "Amount Bounced";
    k.allocate_now = "Allocate this bounced payment now?  ";
    k.copy_mode = false;
    return k;
}

}  // namespace

sl_tran_bounced::sl_tran_bounced() : sl_tran_frame("sl_tran_bounced", bounced_kind()) {}

// Only a payment can be picked up; another bounced payment, for one, is turned down.
bool sl_tran_bounced::accepts_pickup(const db::Cursor& th) const { return th.integer(sl_th::th_type) == kind::payment; }

// The payment's own amounts, their signs turned: a payment of 250.00 offers 250.00.
void sl_tran_bounced::propose_from(const db::Cursor& th) {
    // The absolute value makes the offer positive whichever sign is stored. Both amounts come from
    // the payment itself, so no exchange rate is applied here.
    amount().set_value(Value((-th.number(sl_th::th_cvalue)).abs()));
    base_amount().set_value(Value((-th.number(sl_th::th_value)).abs()));
}

}  // namespace acc::sales

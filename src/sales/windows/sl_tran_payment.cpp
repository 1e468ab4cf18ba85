// The payment window and the quick payment of a document.
#include "sales/windows/sl_tran_payment.h"

#include "data/tables_sl.h"
#include "frame/report/report_format.h"
#include "platform/sys/text.h"

namespace acc::sales {

namespace {

namespace sl_th = data::sl_th;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

constexpr const char* picture = "999,999,999,999.99";

// Supplies the codes and wording that make the shared frame a payment window. Fields not set here
// keep the defaults of FrameKind.
FrameKind payment_kind() {
    FrameKind k;
    k.type = kind::payment;
    k.caption = "Payment Received";
    k.word = "payment";
    k.not_found = "Customer payment record not found?  ";
    k.locked = "Payment record locked by another user or form.";
    k.date_caption = "Date Received";
    k.date_picker = "Date Payment Received";
    k.amount_caption = "Amount Received";
    k.print_caption = "Print Receipt";
    k.layout_type = "SLR";
    k.allocate_now = "Allocate this payment now?  ";
    k.print_question = "Post this payment and print a receipt?  ";
    k.ptype_missing_named = false;
    k.ptype_account_missing = " account not found for this payment type ";
    return k;
}

// A rate in five characters with as many decimals as fit (2.5 "2.500", 12.5 "12.50").
std::string rate5(const Decimal& r) {
    // The whole digits and the point are taken from five characters, and the rest are decimals:
    // 12.5 has two digits, leaving 5 - 2 - 1 = 2 places. The floor of 0 covers wholes of five
    // digits or more. The sign is not counted, so a negative rate comes out one character longer.
    const std::string whole = r.trunc().abs().to_string(0);
    const int places = std::max(0, 5 - static_cast<int>(whole.size()) - 1);
    return r.to_string(places);
}

}  // namespace

sl_tran_payment::sl_tran_payment(std::string name) : sl_tran_frame(std::move(name), payment_kind()) {
}

bool sl_tran_payment::accepts_pickup(const db::Cursor& th) const {
    // The choice goes by the type of transaction, whatever the sign of its value. The refund
    // window does the opposite and looks only at the sign.
    const int t = static_cast<int>(th.integer(sl_th::th_type));
    return t == kind::invoice || t == kind::bounced_payment || t == kind::refund || t == kind::adjustment;
}

void sl_tran_payment::propose_from(const db::Cursor&) {
    propose_payment({" has been assumed. if payment was not received by ", " you may need to edit the payment received.",
                     " you may need to edit the payment received."});
}

void sl_tran_payment::fill_shown(const db::Cursor& th) {
    advance_tax_box().set_value(Value(th.number(sl_th::th_advttr)));
    if (th.number(sl_th::th_value) > 0) {  // change given at a till
        set_caption("Change Given");
        date_caption().set_caption("Date Given");
        amount_caption().set_caption("Amount Given");
    }
}

// The same test as in fill_shown, so a window captioned "Change Given" is never open for editing.
// A value of zero can still be edited.
bool sl_tran_payment::may_edit(const db::Cursor& th) const { return !(th.number(sl_th::th_value) > 0); }

void sl_tran_payment::after_check_ok() {
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    const bool home = home_currency();
    // Only a commission that the payment will post is noted.
    if (!ptype_.found || sl_money_pattern(ptype_, kind::payment, home) == MoneyPattern::plain ||
        (ptype_.rate.is_zero() && ptype_.fee.is_zero())) {
        // Hiding matters as much as showing: the label may still carry the note of a payment type
        // checked earlier.
        lbl_comm_.set_visible(false);
        return;
    }
    auto shown = [&](const Decimal& v) { return text::trim(frame::money_text(s, v, picture)); };
    const std::string base_code = home ? std::string() : " (" + text::trim(co.app_currency) + ")";
    // In a foreign currency the commission is worked on the base amount, and base_code then names
    // the company's currency after each figure.
    const Decimal on = home ? typed_amount(amount()) : typed_amount(base_amount());
    // The charge is rounded before the fee is added. An amount of 200.00 at a rate of 2.5 gives
    // 5.00, and with a fee of 0.30 the note states 5.30.
    const Decimal charge = (on * ptype_.rate / 100).round(2);
    std::string note;
    if (ptype_.rate > 0 && ptype_.fee > 0)
        note = "(total commission and fee of " + shown(charge + ptype_.fee) + base_code + " applies)";
    else if (ptype_.fee > 0)
        note = "(transaction fee of " + shown(ptype_.fee) + base_code + " applies)";
    else
        note = "(commission of " + (home ? rate5(ptype_.rate) : ptype_.rate.to_string(2)) + "% so charge of " +
               shown(charge) + base_code + " applies)";
    lbl_comm_.set_caption(note);
    lbl_comm_.set_visible(true);
}

bool sl_tran_payment::ask_before_post(MoneyEntry& e, bool printing) {
    // The early settlement question comes second and is asked only if the frame's own questions
    // let the posting go on. A refusal at either stops it.
    return sl_tran_frame::ask_before_post(e, printing) && ask_early_settlement(e);
}

void sl_tran_payment::after_post(const MoneySaved& saved) {
    // The payment has been posted by this point, so the message only reports that the early
    // settlement was refused; it undoes nothing.
    if (!saved.esd_refused.empty()) app().message_box(saved.esd_refused, "Early settlement not posted", Icon::Exclamation);
}

// ---- The quick payment.

sl_customer_payment::sl_customer_payment() : sl_tran_payment("sl_customer_payment") {
    // Set in the constructor's body, after the base constructors have run, so they cannot act on
    // it. Later calls such as Init can.
    quick_ = true;
    set_modal(true);
}

bool sl_customer_payment::Init() { return sl_tran_payment::Init(); }

}  // namespace acc::sales

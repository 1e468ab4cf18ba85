// The supplier payment window.
#include "purchase/windows/pl_tran_payment.h"

#include "data/tables_pl_po.h"
#include "frame/window/placement.h"
#include "platform/sys/text.h"
#include "purchase/pl_records.h"

namespace acc::purchase {

namespace {

namespace pl_th = data::pl_th;
namespace pl_ra = data::pl_ra;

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
    return k;
}

}  // namespace

pl_tran_payment::pl_tran_payment()
    : pl_tran_frame("pl_tran_payment", payment_kind()),
      lbl_ra_c_(add<forms::Label>("lbl_ra_c", "Remittance Advice:")),
      cmd_ra_(add<forms::Button>("cmd_ra")),
      cmd_make_ra_(add<forms::Button>("cmd_make_ra", "Create a Remittance Advice")) {
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lbl_ra_c_, &cmd_ra_, &cmd_make_ra_})
        c->set_visible(false);
    frame::place({{lbl_ra_c_, 470, 284, 110, 20}, {cmd_ra_, 582, 284, 70, 20}, {cmd_make_ra_, 470, 308, 182, 24}});
    cmd_ra_.on_click = [this] { app().doform("pl_remittance_advice", {Value(std::string()), Value(rcode_)}); };
    cmd_make_ra_.on_click = [this] {
        app().open("pl_remittance_advice_alloc", {Value(shown_code())});
        Release();
    };
}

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
    if (th.number(pl_th::th_ostdg) == th.number(pl_th::th_value)) return;
    db::Cursor& ra = session().get("pl_ra");
    ra.set_order(pl_ra::by_tran_date);
    const std::string tcode = th.text(pl_th::th_tcode);
    bool found = false;
    ra.scan(tcode, [&](db::Cursor& r) {
        rcode_ = text::trim(r.text(pl_ra::ra_rcode));
        found = true;
        return false;
    });
    if (found) {
        cmd_ra_.set_caption(rcode_);
        lbl_ra_c_.set_visible(true);
        cmd_ra_.set_visible(true);
    } else {
        cmd_make_ra_.set_visible(true);
    }
}

bool pl_tran_payment::ask_before_post(sales::MoneyEntry& e, bool printing) {
    return pl_tran_frame::ask_before_post(e, printing) && ask_early_settlement(e);
}

}  // namespace acc::purchase

/*
 * Asks for a new amount to pay on one transaction and hands it back for the caller to put on its
 * line. Init() shows the transaction found by record number and offers the current amount, check()
 * tests the entry against what is outstanding, and OK returns it. Until OK succeeds return_value
 * stays at the amount given, so leaving any other way changes nothing.
 */
#include "purchase/windows/pl_remittance_advice_value.h"

#include "data/tables_pl_po.h"
#include "frame/report/report_format.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/pl_codes.h"
#include "purchase/pl_remittance.h"

namespace acc::purchase {

namespace pl_th = data::pl_th;

pl_remittance_advice_value::pl_remittance_advice_value()
    : Window("pl_remittance_advice_value"),
      lbl_transaction_(add<forms::Label>("lbl_transaction", "Transaction")),
      txt_transaction_(add<forms::TextBox>("txt_transaction")),
      lbl_reference_(add<forms::Label>("lbl_reference", "Reference")),
      txt_reference_(add<forms::TextBox>("txt_reference")),
      lbl_value_(add<forms::Label>("lbl_value", "Value")),
      txt_value_(add<forms::TextBox>("txt_value")),
      lbl_outstanding_(add<forms::Label>("lbl_outstanding", "Outstanding")),
      txt_outstanding_(add<forms::TextBox>("txt_outstanding")),
      lbl_due_(add<forms::Label>("lbl_due", "Payment Due")),
      txt_due_(add<forms::TextBox>("txt_due")),
      lbl_payment_(add<forms::Label>("lbl_payment", "This Payment")),
      txt_payment_(add<forms::TextBox>("txt_payment", Value(Decimal(0)))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"pl_th"});
    set_caption("Change Payment Amount");
    set_modal(true);
    // These boxes only inform; the payment is the one value that can be typed.
    for (forms::TextBox* t : {&txt_transaction_, &txt_reference_, &txt_value_, &txt_outstanding_, &txt_due_})
        t->set_read_only(true);
    txt_payment_.set_input_mask("999999999999.99");
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    txt_payment_.on_valid = [this] {
        check(true);
        return true;
    };
    cmd_ok_.on_click = [this] {
        // Tests the amount now in the box once more, without a message, and a refused one keeps
        // the window open.
        check(false);
        if (flags_.any()) return;
        return_value = Value(money_of(txt_payment_.value()));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        // Hands back the amount received, say 40.00 for 40.00; the caller takes an equal amount as
        // no change.
        return_value = Value(given_);
        Release();
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
}

bool pl_remittance_advice_value::Load() {
    frame::setup(*this);
    return true;
}

bool pl_remittance_advice_value::Init() {
    frame::Session& s = app();
    frame::setup_display(*this);
    given_ = param(2).kind() == Value::Kind::Number ? param(2).number() : Decimal(0);
    return_value = Value(given_);
    db::Cursor& th = session().get("pl_th");
    // A parameter that is not a number becomes 0, and no record is then looked for.
    const int64_t rec = param(1).kind() == Value::Kind::Number ? param(1).number().to_int64() : 0;
    // Without a record the information boxes stay empty, but the amount given is still offered
    // below.
    if (rec > 0 && th.go(rec)) {
        // The type is named only for records marked "C"; others are shown as proforma invoices
        // whatever their type.
        txt_transaction_.set_value(Value(th.trimmed(pl_th::th_hist) == "C"
                                             ? text::trim(pl_tran_type(static_cast<int>(th.integer(pl_th::th_type))))
                                             : std::string("Proforma Invoice")));
        txt_reference_.set_value(Value(text::trim(th.text(pl_th::th_ref))));
        txt_value_.set_value(Value(frame::list_amount(s, th.number(pl_th::th_value), "999,999,999,999.99")));
        // Kept as a number for check(), since the box holds only formatted text.
        outstanding_ = th.number(pl_th::th_ostdg);
        txt_outstanding_.set_value(Value(frame::list_amount(s, outstanding_, "999,999,999,999.99")));
        txt_due_.set_value(Value(frame::list_date(s, th.date(pl_th::th_pdate))));
    }
    txt_payment_.set_value(Value(given_));
    return true;
}

void pl_remittance_advice_value::Unload() { frame::update_form_data(*this); }

// An empty reason means the amount is accepted. The one result sets the flag, the OK button and
// the message together, so they cannot disagree.
void pl_remittance_advice_value::check(bool tell) {
    const std::string why = pl_advice_amount_check(outstanding_, money_of(txt_payment_.value()));
    flags_.set(txt_payment_, !why.empty());
    cmd_ok_.set_enabled(why.empty());
    if (!why.empty() && tell) app().message_box(why, "Invalid input", forms::Icon::Exclamation);
}

}  // namespace acc::purchase

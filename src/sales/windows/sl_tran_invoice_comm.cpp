// The commission calculator of the sales document window.
#include "sales/windows/sl_tran_invoice_comm.h"

#include "frame/report/report_format.h"
#include "sales/sl_doc_details.h"

namespace acc::sales {

// Works out a commission from a percentage of the net value or the profit, or takes an amount
// typed directly. Init reads both bases from the parameters and presets the cancelled value as the
// result. A new rate or basis goes through rate_typed, which fills the amount box. OK returns what
// that box holds, whichever way it got there.
sl_tran_invoice_comm::sl_tran_invoice_comm()
    : Window("sl_tran_invoice_comm"),
      lbl_net_(add<forms::Label>("lbl_net", "")),
      lbl_profit_(add<forms::Label>("lbl_profit", "")),
      txt_rate_((add<forms::Label>("lbl_rate", "Commission %"), add<forms::TextBox>("txt_rate", Value(Decimal(0))))),
      cbo_basis_((add<forms::Label>("lbl_basis", "of the"), add<forms::ComboBox>("cbo_basis"))),
      txt_amount_(
          (add<forms::Label>("lbl_amount", "Commission"), add<forms::TextBox>("txt_amount", Value(Decimal(0))))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Sales Commission");
    set_modal(true);
    txt_rate_.set_input_mask("999.99");
    txt_amount_.set_input_mask("999999.99");
    cbo_basis_.add_item("Net value", Value(Decimal(1)));
    cbo_basis_.add_item("Profit", Value(Decimal(2)));
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    set_width(380);
    set_height(200);
    lbl_net_.move(12, 10, 356, 22);
    lbl_profit_.move(12, 34, 356, 22);
    // The labels were added in the member initialisers without a member of their own, so they are
    // found by name. The names here must match those given there.
    find("lbl_rate")->move(12, 68, 110, 22);
    txt_rate_.move(126, 68, 70, 22);
    find("lbl_basis")->move(202, 68, 44, 22);
    cbo_basis_.move(248, 68, 120, 24);
    find("lbl_amount")->move(12, 100, 110, 22);
    txt_amount_.move(126, 100, 110, 22);
    cmd_ok_.move(184, 156, 90, 28);
    cmd_cancel_.move(278, 156, 90, 28);
    txt_rate_.set_help_text("The commission as a percentage of the net value or of the profit.");
    txt_amount_.set_help_text("The commission due, in ledger currency.");
    // The rate is accepted as typed, and validating it replaces an amount entered by hand.
    txt_rate_.on_valid = [this] {
        rate_typed();
        return true;
    };
    cbo_basis_.on_interactive_change = [this] { rate_typed(); };
    cmd_ok_.on_click = [this] {
        return_value = Value(amount_of(txt_amount_.value()).round(2));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        // A value of its own for Cancel lets the caller tell it from a commission of 0.00.
        return_value = Value(Decimal(commission_cancelled));
        Release();
    };
}

bool sl_tran_invoice_comm::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_comm::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    return_value = Value(Decimal(commission_cancelled));
    net_ = amount_of(param(1)).round(2);
    profit_ = amount_of(param(2)).round(2);
    lbl_net_.set_caption("Net value: " + frame::money_text(app(), net_));
    lbl_profit_.set_caption("Profit: " + frame::money_text(app(), profit_));
    // List positions count from 1: Net value is 1 and Profit is 2, the number rate_typed tests
    // for.
    cbo_basis_.set_list_index(1);
    return true;
}

void sl_tran_invoice_comm::rate_typed() {
    // With net 200.00 and profit 80.00, a rate of 7.5 gives 15.00 on the net value and 6.00 on the
    // profit. A position other than 2 uses the net value.
    const Decimal base = cbo_basis_.list_index() == 2 ? profit_ : net_;
    txt_amount_.set_value(Value((base * amount_of(txt_rate_.value()) / Decimal(100)).round(2)));
}

}  // namespace acc::sales

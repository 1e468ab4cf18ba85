// The whole-document discount window.
#include "sales/windows/sl_tran_invoice_disc.h"

#include "frame/report/report_format.h"
#include "platform/sys/text.h"

namespace acc::sales {

// Keeps a discount percentage and a discount amount in step over one net value and packs the
// accepted pair into a fixed-width string. Init reads parameters 1 to 3 as rate, amount and net
// value; after that, leaving either box rewrites the other through rate_typed or amount_typed,
// which both work from value_. OK refuses a rate outside 0 to 100, otherwise it stores the packed
// pair in return_value before Release.
std::string discount_result(const Decimal& rate, const Decimal& amount) {
    return rate.round(2).str(8, 2) + amount.round(2).str(15, 2);
}

sl_tran_invoice_disc::sl_tran_invoice_disc()
    : Window("sl_tran_invoice_disc"),
      lbl_value_(add<forms::Label>("lbl_value", "")),
      txt_rate_((add<forms::Label>("lbl_rate", "Discount %"), add<forms::TextBox>("txt_rate"))),
      txt_amount_((add<forms::Label>("lbl_amount", "Discount amount"), add<forms::TextBox>("txt_amount"))),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Total Discount");
    set_modal(true);
    txt_rate_.set_input_mask("999.99");
    txt_amount_.set_input_mask("999,999,999.99");
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    set_width(360);
    set_height(160);
    lbl_value_.move(12, 10, 336, 22);
    find("lbl_rate")->move(12, 44, 130, 22);
    txt_rate_.move(150, 44, 80, 22);
    find("lbl_amount")->move(12, 74, 130, 22);
    txt_amount_.move(150, 74, 130, 22);
    cmd_ok_.move(164, 116, 90, 28);
    cmd_cancel_.move(258, 116, 90, 28);
    // Until ok() replaces it, the result is the same empty string that Cancel gives.
    return_value = Value(std::string());
    txt_rate_.set_help_text("The discount as a percentage of the net value.");
    txt_amount_.set_help_text("The discount as an amount; it is turned into a percentage of the net value.");
    // Neither box refuses its value on leaving; the range is tested in ok().
    txt_rate_.on_valid = [this] {
        rate_typed();
        return true;
    };
    txt_amount_.on_valid = [this] {
        amount_typed();
        return true;
    };
    cmd_ok_.on_click = [this] { ok(); };
    cmd_cancel_.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool sl_tran_invoice_disc::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_disc::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // Kept as passed, while the two boxes below are rounded to two decimals.
    value_ = amount_of(param(3));
    txt_rate_.set_value(Value(amount_of(param(1)).round(2)));
    txt_amount_.set_value(Value(amount_of(param(2)).round(2)));
    lbl_value_.set_caption("Net value: " + frame::money_text(app(), value_));
    // Without a net value an amount cannot make a rate: only the rate is typed.
    txt_amount_.set_read_only(value_.is_zero());
    return true;
}

// A net value of 200 and a rate of 12.5 show an amount of 25.00.
void sl_tran_invoice_disc::rate_typed() {
    const Decimal rate = amount_of(txt_rate_.value());
    txt_amount_.set_value(Value((value_ * rate / Decimal(100)).round(2)));
}

// The zero test guards the division. An amount of 10 on a net value of 300 shows 3.33 percent, and
// the amount stays as typed.
void sl_tran_invoice_disc::amount_typed() {
    if (value_.is_zero()) return;
    const Decimal amount = amount_of(txt_amount_.value());
    txt_rate_.set_value(Value((amount * Decimal(100) / value_).round(2)));
}

void sl_tran_invoice_disc::ok() {
    // Rounded first, so the rate that is tested is the rate handed back.
    const Decimal rate = amount_of(txt_rate_.value()).round(2);
    if (rate < Decimal(0) || rate > Decimal(100)) {
        app().message_box("The discount must lie between 0 and 100 percent.  ", "Invalid input",
                          forms::Icon::Exclamation);
        app().set_focus(txt_rate_);
        return;
    }
    return_value = Value(discount_result(rate, amount_of(txt_amount_.value())));
    Release();
}

}  // namespace acc::sales

// The price options window.
#include "sales/windows/sl_tran_invoice_option_each.h"

namespace acc::sales {

// Offers two price actions and a cancel button, and hands the choice back as a number: 1 takes the
// tax out, 2 keeps the special price, 0 does neither. right_e passes two logical values, which
// Init turns into enabled or disabled buttons; a click then sets return_value and releases the
// window.
sl_tran_invoice_option_each::sl_tran_invoice_option_each()
    : Window("sl_tran_invoice_option_each"),
      cmd_tax_out_(add<forms::Button>("cmd_tax_out", "Price includes tax: take the tax out")),
      cmd_special_(add<forms::Button>("cmd_special", "Keep as this customer's special price")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Price Options");
    set_modal(true);
    cmd_cancel_.set_cancel(true);
    set_width(340);
    set_height(150);
    cmd_tax_out_.move(12, 12, 316, 30);
    cmd_special_.move(12, 48, 316, 30);
    cmd_cancel_.move(238, 108, 90, 28);
    cmd_tax_out_.set_help_text("The price typed includes tax: the price each becomes the price without it.");
    cmd_special_.set_help_text("Store this price each as the customer's special price for the stock item.");
    cmd_tax_out_.on_click = [this] { choose(1); };
    cmd_special_.on_click = [this] { choose(2); };
    cmd_cancel_.on_click = [this] { choose(0); };
    // Stands until a button is clicked, so a close that bypasses choose leaves 0, on which right_e
    // does nothing.
    return_value = Value(int64_t{0});
}

bool sl_tran_invoice_option_each::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sl_tran_invoice_option_each::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    // A parameter of any other kind counts as false, which leaves the tax button enabled and the
    // special price button disabled.
    const bool read_only = param(1).kind() == Value::Kind::Logical && param(1).logical();
    const bool special = param(2).kind() == Value::Kind::Logical && param(2).logical();
    cmd_tax_out_.set_enabled(!read_only);
    cmd_special_.set_enabled(special);
    return true;
}

void sl_tran_invoice_option_each::choose(int n) {
    return_value = Value(int64_t{n});
    Release();
}

}  // namespace acc::sales

// The clone choices window.
#include "stock/windows/sc_stock_details_clone.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"

namespace acc::stock {

namespace {
// Shown twice, as the label in the window and as its help line.
constexpr const char* vital = "It is VITAL you edit the Stock Code to make sure it's unique.";
}

sc_stock_details_clone::sc_stock_details_clone()
    : Window("sc_stock_details_clone"),
      lbl_warning(add<forms::Label>("lbl_warning", vital)),
      chk_suppliers(add<forms::CheckBox>("chk_suppliers", "Copy the supplier details")),
      chk_associated(add<forms::CheckBox>("chk_associated", "Copy the associated items")),
      chk_alternatives(add<forms::CheckBox>("chk_alternatives", "Copy the alternative items")),
      chk_special(add<forms::CheckBox>("chk_special", "Copy the customer special prices")),
      cmd_ok(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Clone Stock Item");
    set_modal(true);
    cmd_ok.set_default(true);
    cmd_cancel.set_cancel(true);
    // Set before any button is pressed, so that closing the window in another way gives the same
    // empty answer as Cancel.
    return_value = Value(std::string());
    cmd_ok.on_click = [this] {
        std::string answer;
        // The order of the boxes is the contract with the caller: suppliers, associated,
        // alternatives, special prices. The first and last ticked give YNNY. With none ticked the
        // answer is NNNN, which still differs from the empty text of Cancel.
        for (const forms::CheckBox* c : {&chk_suppliers, &chk_associated, &chk_alternatives, &chk_special})
            answer += c->checked() ? "Y" : "N";
        // The answer is stored before Release, which ends the window.
        return_value = Value(answer);
        Release();
    };
    cmd_cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool sc_stock_details_clone::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_details_clone::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    set_help_line(vital);
    return true;
}

void sc_stock_details_clone::Unload() { frame::update_form_data(*this); }

void register_stock_details_clone(forms::Registry& r) {
    // The same name as the one the constructor passes to Window; the two have to be changed
    // together.
    r.add("sc_stock_details_clone", [] { return std::make_unique<sc_stock_details_clone>(); });
}

}  // namespace acc::stock

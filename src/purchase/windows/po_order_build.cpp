// The criteria dialog of the build from stock levels.
#include "purchase/windows/po_order_build.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"

namespace acc::purchase {

namespace {
// Gives the selected option's number, counted from 1. A value that is not a number or lies outside
// the group falls back to 1: with three options, 3 stays 3 but 4 becomes 1.
int chosen(const forms::OptionGroup& g) {
    const Value& v = g.value();
    const int n = v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number
                      ? static_cast<int>(v.number().to_int64())
                      : 0;
    return n >= 1 && n <= static_cast<int>(g.options().size()) ? n : 1;
}
}  // namespace

po_order_build::po_order_build()
    : Window("po_order_build"),
      lbl_select_(add<forms::Label>("lbl_select", "Search stock file and select:")),
      opt_select_(add<forms::OptionGroup>("opt_select", std::vector<std::string>{
                                                            "Only items where supplier is preferred",
                                                            "Only items for which this supplier is cheapest",
                                                            "All items supplied by this supplier"})),
      lbl_test_(add<forms::Label>("lbl_test", "Put stock item on order when:")),
      opt_test_(add<forms::OptionGroup>("opt_test", std::vector<std::string>{"At or below reorder level",
                                                                            "Below reorder level",
                                                                            "At or below minimum level",
                                                                            "Below minimum level"})),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Purchase Order Build Criteria");
    // Being modal and without a close box, the dialog is meant to be left through OK or Cancel,
    // which both set the result before Release.
    set_modal(true);
    set_close_box(false);
    set_width(420);
    set_height(300);
    lbl_select_.move(12, 10, 390, 20);
    opt_select_.move(12, 32, 390, 78);
    lbl_test_.move(12, 120, 390, 20);
    opt_test_.move(12, 142, 390, 100);
    cmd_ok_.move(212, 256, 90, 28);
    cmd_cancel_.move(312, 256, 90, 28);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_ok_.on_click = [this] {
        // The result is two digits, the selection first and the test second: the second selection
        // with the third test gives "23". The digits are positions in the option lists, so
        // reordering the texts changes their meaning, and a tenth option would break the one-digit
        // form.
        return_value = Value(std::to_string(chosen(opt_select_)) + std::to_string(chosen(opt_test_)));
        Release();
    };
    cmd_cancel_.on_click = [this] {
        // An empty text means cancelled; OK always returns two digits, so the two can't be
        // confused.
        return_value = Value(std::string());
        Release();
    };
}

bool po_order_build::Load() {
    frame::setup(*this);
    return true;
}

bool po_order_build::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    // Starts as cancelled, so an exit that bypasses both buttons doesn't count as a choice.
    return_value = Value(std::string());
    opt_select_.set_value(Value(1));
    opt_test_.set_value(Value(1));
    return true;
}

void po_order_build::Unload() { frame::update_form_data(*this); }

}  // namespace acc::purchase

// The bar code entry window.
#include "stock/windows/sc_stock_barcode_edit.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::stock {

namespace {
// Collects one bar code and passes it back through return_value. Init fills the labels and the
// input from the parameters, and either button sets the result before Release closes the window.
const std::string cancelled(1, '\x1b');
}

sc_stock_barcode_edit::sc_stock_barcode_edit()
    : Window("sc_stock_barcode_edit"),
      lbl_code((add<forms::Label>("lbl_code_caption", "Stock Code:"), add<forms::Label>("lbl_code", ""))),
      lbl_desc((add<forms::Label>("lbl_desc_caption", "Description:"), add<forms::Label>("lbl_desc", ""))),
      txt_barcode((add<forms::Label>("lbl_barcode", "Bar Code"), add<forms::TextBox>("txt_barcode"))),
      cmd_ok(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel(add<forms::Button>("cmd_cancel", "Cancel")) {
    set_caption("Edit Bar Code");
    set_modal(true);
    txt_barcode.set_max_length(30);
    cmd_cancel.set_cancel(true);
    // Set from the start, so a window closed without either button also counts as cancelled.
    return_value = Value(cancelled);
    cmd_ok.on_click = [this] {
        // An emptied input gives an empty text, which differs from the cancel marker, so the
        // caller can tell clearing a bar code from cancelling.
        return_value = Value(text::trim(text_of(txt_barcode.value())));
        Release();
    };
    cmd_cancel.on_click = [this] {
        return_value = Value(cancelled);
        Release();
    };
}

bool sc_stock_barcode_edit::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_barcode_edit::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    lbl_code.set_caption(text::trim(text_of(param(1))));
    lbl_desc.set_caption(text::trim(text_of(param(2))));
    // The present code is put in the input, so pressing OK at once hands the same code back,
    // trimmed.
    txt_barcode.set_value(Value(text::trim(text_of(param(3)))));
    return true;
}

void sc_stock_barcode_edit::Unload() { frame::update_form_data(*this); }

void register_barcode_edit_window(forms::Registry& r) {
    r.add("sc_stock_barcode_edit", [] { return std::make_unique<sc_stock_barcode_edit>(); });
}

}  // namespace acc::stock

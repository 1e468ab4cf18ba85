// The bar code lookup window.
#include "stock/windows/sc_stock_barcode_locate.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "stock/sc_item_find.h"

namespace acc::stock {

// Turns a bar code into a stock code: OK passes the input to sku_of_bar_code and leaves the answer
// in return_value before Release closes the window.
sc_stock_barcode_locate::sc_stock_barcode_locate()
    : Window("sc_stock_barcode_locate"),
      txt_barcode((add<forms::Label>("lbl_barcode", "Bar Code"), add<forms::TextBox>("txt_barcode"))),
      cmd_ok(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel(add<forms::Button>("cmd_cancel", "Cancel")) {
    uses_tables({"sc_sf", "sc_st"});
    set_caption("Locate Using Bar Code");
    set_modal(true);
    txt_barcode.set_max_length(30);
    txt_barcode.set_help_text("Type or scan the bar code of the stock item.");
    cmd_ok.set_default(true);
    cmd_cancel.set_cancel(true);
    // The result is empty from the start, so closing the window without OK reads the same as
    // finding nothing.
    return_value = Value(std::string());
    cmd_ok.on_click = [this] {
        // The window closes whether or not an item was found and shows no message, so the caller
        // has to test for an empty text and tell the user.
        return_value = Value(sku_of_bar_code(app().book(session(), name()), text_of(txt_barcode.value())));
        Release();
    };
    cmd_cancel.on_click = [this] {
        return_value = Value(std::string());
        Release();
    };
}

bool sc_stock_barcode_locate::Load() {
    frame::setup(*this, name(), caption());
    return true;
}

bool sc_stock_barcode_locate::Init() {
    app().formpos(*this);
    frame::setup_display(*this);
    return true;
}

void sc_stock_barcode_locate::Unload() { frame::update_form_data(*this); }

void register_stock_barcode_locate(forms::Registry& r) {
    r.add("sc_stock_barcode_locate", [] { return std::make_unique<sc_stock_barcode_locate>(); });
}

}  // namespace acc::stock

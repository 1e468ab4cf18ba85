// `sc_stock_barcode_edit`: the bar code of one item typed or scanned. Opened modally with
// the item's stock code, description and present bar code; hands back the new bar code,
// or a text beginning with the Escape character (code 27) when the user cancels. It
// writes nothing: the stock item window stores the code (stock/sc_item.h).
#pragma once

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_barcode_edit : public frame::Window {
public:
    sc_stock_barcode_edit();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_code;
    forms::Label& lbl_desc;
    forms::TextBox& txt_barcode;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
};

void register_barcode_edit_window(forms::Registry& r);

}  // namespace acc::stock

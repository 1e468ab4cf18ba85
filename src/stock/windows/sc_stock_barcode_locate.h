// `sc_stock_barcode_locate`: a bar code typed or scanned to find its stock item. Opened
// modally with nothing; hands back the item's stock code, or an empty text when no item
// has that bar code or the user cancels.
#pragma once

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_barcode_locate : public frame::Window {
public:
    sc_stock_barcode_locate();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::TextBox& txt_barcode;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
};

void register_stock_barcode_locate(forms::Registry& r);

}  // namespace acc::stock

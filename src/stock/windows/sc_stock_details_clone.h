// `sc_stock_details_clone`: which related records a clone of a stock item copies. Opened
// modally with nothing; hands back an empty text when cancelled, else four characters,
// each "Y" or "N": copy the supplier parts, the associated items, the alternative items,
// the special prices. It writes nothing: the stock item window's save copies them.
#pragma once

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::stock {

class sc_stock_details_clone : public frame::Window {
public:
    sc_stock_details_clone();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    forms::Label& lbl_warning;
    forms::CheckBox& chk_suppliers;
    forms::CheckBox& chk_associated;
    forms::CheckBox& chk_alternatives;
    forms::CheckBox& chk_special;
    forms::Button& cmd_ok;
    forms::Button& cmd_cancel;
};

void register_stock_details_clone(forms::Registry& r);

}  // namespace acc::stock

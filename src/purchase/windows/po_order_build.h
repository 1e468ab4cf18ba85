// `po_order_build`, the criteria of the build from stock levels: which of the supplier's
// items are considered and when an item goes on order. Opened modally without
// parameters; hands back the two digits of the choices ("11" as it opens) or, cancelled
// (Cancel, Esc), an empty text.
#pragma once

#include "frame/window/window.h"

namespace acc::purchase {

class po_order_build : public frame::Window {
public:
    po_order_build();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    forms::Label& lbl_select_;
    forms::OptionGroup& opt_select_;
    forms::Label& lbl_test_;
    forms::OptionGroup& opt_test_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::purchase

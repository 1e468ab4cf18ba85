// The remittance advice of a payment as the payment window and the allocation list show
// it: "Remittance Advice:" and the advice's code (a click opens `pl_remittance_advice`
// on it) when an advice names the payment (pl_ra order 2), else "Create a Remittance
// Advice" (`pl_remittance_advice_alloc` on the payment, after which the window closes).
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::purchase {

class PlRemittanceLink {
public:
    // Makes the three controls on `w` (hidden), placed from (x, y) in a column `width` wide;
    // x below 0: laid out with the window's other controls in their order.
    PlRemittanceLink(frame::Window& w, int x, int y, int width);
    // Shows the advice of payment `tcode` or the button that creates one.
    void show(const std::string& tcode);

    forms::Label& caption() { return lbl_c_; }
    forms::Button& advice() { return cmd_ra_; }
    forms::Button& create() { return cmd_make_; }

private:
    frame::Window& w_;
    std::string tcode_, rcode_;
    forms::Label& lbl_c_;
    forms::Button& cmd_ra_;
    forms::Button& cmd_make_;
};

}  // namespace acc::purchase

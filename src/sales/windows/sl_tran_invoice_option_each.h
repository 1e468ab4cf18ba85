// The price options window `sl_tran_invoice_option_each` of the sales document window:
// opened modally from a line's price each with a read-only flag (the price may not be
// changed, or its tax was taken out already) and whether the price may become the
// customer's special price; hands back 1 (take the tax out of the price), 2 (keep the
// price as the customer's special price) or 0 (cancelled).
#pragma once

#include "frame/window/window.h"

namespace acc::sales {

class sl_tran_invoice_option_each : public frame::Window {
public:
    sl_tran_invoice_option_each();
    bool Load() override;
    bool Init() override;

private:
    void choose(int n);

    forms::Button& cmd_tax_out_;
    forms::Button& cmd_special_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::sales

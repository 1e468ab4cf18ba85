// `po_order_invoice`, an order's invoice status (opened with the order code; the supplier
// window opens it as "Edit Invoice Status"): the order's lines with their ordered,
// received and invoiced quantities, and the invoice status th_instat, which a user with
// purchase order add rights may set by hand (purchase/po_owner.h, po_set_invoice_status).
#pragma once

#include "frame/window/window.h"
#include "purchase/po_rows.h"

namespace acc::purchase {

class po_order_invoice : public frame::Window {
public:
    po_order_invoice();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr const char* line_heading =
        "Line Stock Code       Description                     Ordered    Received    Invoiced";

private:
    void save();

    forms::Label& lbl_order_;
    forms::ListBox& list1_;
    forms::Label& lbl_instat_;
    forms::OptionGroup& opt_instat_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;

    std::string pcode_;
    int instat_ = 0;
    bool may_change_ = false;
};

}  // namespace acc::purchase

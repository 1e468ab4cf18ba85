// The picker of a supplier's order lines still to invoice, `pl_tran_invoice_order_lines`,
// opened modally by the purchase document window with the supplier's internal code and
// the lines already on the document (order code + line code, 12 characters each, one
// after another), which it leaves out. A click on a line hands back its order code and
// line code (12 characters); Cancel an empty text. It only reads.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::purchase {

class pl_tran_invoice_order_lines : public frame::Window {
public:
    pl_tran_invoice_order_lines();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr const char* heading = "   Order Date     Line     Quantity  Description";

private:
    forms::Label& lbl_supplier_;
    forms::ListBox& list1_;
    forms::Label& lbl_note_;
    forms::Button& cmd_cancel_;

    std::vector<std::string> keys_;  // order code + line code of each row listed
};

}  // namespace acc::purchase

// The standard texts of purchase orders: general codes of their own code type "O", the
// code and description listed, the notes (`cd_text`) the wording, one order line per
// line. `setup_po_purchase_order_text` keeps them (the code maintenance window);
// `find_purchase_order_text` is the entry window's F12 picker: opened modally without
// arguments, a click hands back the wording, Cancel or Esc an empty text.
#pragma once

#include "company/windows/codes/code_window.h"
#include "sales/windows/find_sales_invoice_text.h"

namespace acc::purchase {

inline constexpr const char* order_text_code_type = "O";

class setup_po_purchase_order_text : public company::CodeWindow {
public:
    setup_po_purchase_order_text();

private:
    forms::Label& lbl_text_;
    forms::EditBox& edt_text_;
};

class find_purchase_order_text : public sales::CodeTextPick {
public:
    find_purchase_order_text();
};

void register_po_text_windows(forms::Registry& r);

}  // namespace acc::purchase

// `po_order_rcvd_history`, what came in and what was invoiced against one line of a
// purchase order: opened with the order code (8) and the line code (4) in one text; the
// line's quantities, the receipts (po_qr, "Received History") and the purchase invoice
// lines charged against it ("Invoice History", read each time the page is shown). A
// receipt opens its stock movement, an invoice line its invoice, the supplier and the
// item labels their windows, each as the user's rights allow. It only reads; an unknown
// order or line is told and the window does not open.
#pragma once

#include <string>

#include "frame/window/window.h"

namespace acc::purchase {

class po_order_rcvd_history : public frame::Window {
public:
    po_order_rcvd_history();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr const char* received_heading = "Date         Cost Each      Received  Delivery note";
    static constexpr const char* invoice_heading = "Date      Invoice reference   Cost Price      Quantity";
    static constexpr int row_width = 80;

private:
    void show_invoices();
    void open_receipt();
    void open_invoice();

    forms::Label& lbl_pcode_;
    forms::Label& lbl_ddate_;
    forms::Label& lbl_accno_;
    forms::Label& lbl_name_;
    forms::Label& lbl_sku_;
    forms::Label& lbl_desc_;
    forms::Label& lbl_qty_ord_;
    forms::Label& lbl_qty_rec_;
    forms::Label& lbl_qty_inv_;
    forms::Label& lbl_note_;
    forms::PageFrame& pgf_;
    forms::Label* lbl_received_heading_ = nullptr;
    forms::ListBox* lst_received_ = nullptr;
    forms::Label* lbl_received_hint_ = nullptr;
    forms::Label* lbl_invoice_heading_ = nullptr;
    forms::ListBox* lst_invoices_ = nullptr;
    forms::Label* lbl_invoice_hint_ = nullptr;
    forms::Button& cmd_ok_;
    forms::Button& cmd_help_;

    std::string pcode_, lcode_, acode_, scode_;
    bool stock_access_ = false, purchase_access_ = false;
};

void register_po_rcvd_history(forms::Registry& r);

}  // namespace acc::purchase

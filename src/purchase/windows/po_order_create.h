// `po_order_create`, the purchase order entry window, narrow and wide
// (`po_order_create_1`/`_2`, opened through `doform`): the supplier field and the order
// number above the pages "Order" (twelve rows over the order's line array, their totals)
// and "Details" (dates, department, authoriser, currency, delivery address, customer).
//
// The order on screen is one engine value (purchase/po_order.h), read when the window
// opens by its opening code; the window writes no table. A stored order is held under
// its header's record lock from loading until the window closes; a refusal at opening
// (an order not found, on order already or held elsewhere, a stock item unknown) is told
// and the window does not open. The close box runs Cancel. Saving, the header commands
// and the build from stock are not here yet: the window only shows and closes.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frame/procs/record_holds.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/po_line_entry.h"
#include "purchase/po_order.h"

namespace acc::purchase {

class po_order_create : public frame::Window {
public:
    po_order_create();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;

    const PoOrder& order() const { return order_; }

private:
    // One of the twelve rows of the Order page.
    struct Row {
        forms::Label* number = nullptr;
        forms::TextBox *q = nullptr, *s = nullptr, *d = nullptr, *p = nullptr, *t = nullptr, *e = nullptr,
                       *a = nullptr;
        forms::Button *ins = nullptr, *del = nullptr;
    };

    // The pages (po_order_create_pages.cpp).
    void build_order(forms::Page& p);
    void build_details(forms::Page& p);
    void show_rows();
    void show_totals();
    void show_details();

    // Line entry (po_order_create_lines.cpp); r is the row on view, 0 to 11.
    void bind_rows();
    int line_of(int r) const;
    bool may_hold(int r, const forms::Control& field);
    PoLineParty party() const;
    bool valid_q(int r);
    bool valid_s(int r);
    bool valid_e(int r);
    bool valid_t(int r);
    bool valid_p(int r);
    std::optional<std::string> code_desc(const char* type, const std::string& code);

    // Opening and the supplier (po_order_create.cpp).
    bool lock_header(const std::string& pcode);
    void check_supplier();
    void cancel();

    PoOrder order_;
    std::unique_ptr<frame::HeldRecords> hold_;
    bool supplier_ok_ = false;
    std::string supplier_curr_, supplier_taxxmpt_;  // of the supplier entered
    frame::InputFlags flags_;

    std::array<Row, visible_rows> rows_{};
    forms::Label *lbl_goods_ = nullptr, *lbl_tax_ = nullptr, *lbl_total_ = nullptr, *lbl_tax_caption_ = nullptr,
                 *lbl_tax_heading_ = nullptr, *lbl_currency_ = nullptr;
    forms::TextBox *txt_desc_ = nullptr, *txt_odate_ = nullptr, *txt_ddate_ = nullptr, *txt_dept_ = nullptr,
                   *txt_auth_ = nullptr, *txt_currency_ = nullptr, *txt_cust_name_ = nullptr, *txt_cust_tel_ = nullptr,
                   *txt_cust_ref_ = nullptr;
    forms::EditBox *edt_daddr_ = nullptr, *edt_notes_ = nullptr;
    forms::Button* cmd_customer_account_ = nullptr;

    forms::Label& lbl_supplier_;
    forms::TextBox& txt_supplier_;
    forms::Label& lbl_supplier_name_;
    forms::Label& lbl_pcode_caption_;
    forms::Label& lbl_pcode_;
    forms::PageFrame& pgf_;
    forms::Button& cmd_build_up_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

// The window under its two names.
void register_po_order_windows(forms::Registry& r);

}  // namespace acc::purchase

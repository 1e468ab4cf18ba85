// `po_order_create`, the purchase order entry window, narrow and wide
// (`po_order_create_1`/`_2`, opened through `doform`): the supplier field and the order
// number above the pages "Order" (twelve rows over the order's line array, their totals)
// and "Details" (dates, department, authoriser, currency, delivery address, customer).
//
// The order on screen is one engine value (purchase/po_order.h), read when the window
// opens by its opening code; the window writes no table. A stored order is held under
// its header's record lock from loading until the window closes; a refusal at opening
// (an order not found, on order already or held elsewhere, a stock item unknown) is told
// and the window does not open. OK saves the order through the engine's save, as on order
// or not as the user answers, and closes; a refused save is told and the window stays.
// Cancel (also the close box) asks before it leaves without saving. Under the names
// po_order_details_1/_2 (opened with an order code) it shows a stored order of any
// status read only, without a lock. Print Order saves
// as on order, outputs the order and stamps its print date; Preview outputs the order on
// screen and writes nothing. The build from stock is not here yet.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frame/procs/record_holds.h"
#include "frame/report/output_selector.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/po_line_entry.h"
#include "purchase/po_order.h"
#include "ui/controls/small_controls.h"

namespace acc::purchase {

class po_order_create : public frame::Window {
public:
    po_order_create();
    bool Load() override;
    bool Init() override;
    bool QueryUnload() override;
    void Unload() override;
    // Alt + a letter alone clicks the enabled button it names.
    bool KeyPress(int key, int shift_state) override;
    // The window's background empties the help line.
    void MouseMove() override { set_help_line(""); }

    const PoOrder& order() const { return order_; }

private:
    // One of the twelve rows of the Order page.
    struct Row {
        forms::Label* number = nullptr;
        forms::TextBox *q = nullptr, *s = nullptr, *d = nullptr, *p = nullptr, *t = nullptr, *b = nullptr,
                       *e = nullptr, *a = nullptr;
        forms::Button *ins = nullptr, *del = nullptr;
        // "F" finds an item, "A" opens the item's usage analysis; each on its box.
        forms::Label *find = nullptr, *anal = nullptr;
        forms::Shape *find_shape = nullptr, *anal_shape = nullptr;
    };

    // The pages (po_order_create_pages.cpp).
    void build_order(forms::Page& p);
    void show_rows();
    void show_totals();
    void reset_arrows();
    void scroll(int lines, int times = 1);

    // The Details page (po_order_create_details.cpp).
    void build_details(forms::Page& p);
    void bind_details();
    void show_details();
    void check_details(bool loaded);
    bool check_order_date(forms::TextBox& box, forms::Label& day, const char* required);
    void check_auth_on(bool tell);
    void check_authoriser();
    void check_department();
    void check_currency();

    // Line entry (po_order_create_lines.cpp); r is the row on view, 0 to 11.
    void bind_rows();
    void set_help_texts();
    int line_of(int r) const;
    bool may_hold(int r, const forms::Control& field);
    PoLineParty party() const;
    bool valid_q(int r);
    bool valid_s(int r);
    bool valid_e(int r);
    bool valid_t(int r);
    bool valid_p(int r);
    bool valid_b(int r);
    void analysis(int r);
    void bind_side_columns();
    void remember_inputs();
    void po_text(int r);
    void next_row(int r, bool scroll);
    void find_sku(int r);
    std::optional<std::string> code_desc(const char* type, const std::string& code);

    // Opening and the supplier (po_order_create.cpp).
    bool lock_header(const std::string& pcode);
    bool check_supplier();
    void allow_commands();
    void show_read_only();
    void show_supplier_name();
    PoTotals totals() const;
    void ok();
    void cancel();

    // The header commands (po_order_create_commands.cpp).
    void build_commands();
    void set_command_help();
    void find_supplier();
    void open_supplier();
    void print_order();
    void preview();
    void layout_first(ui::documentoutput& out, void (po_order_create::*then)());
    void cancel_order();
    void docs();
    void barcodes();
    void build_up();

    // What the supplier field holds.
    enum class SupplierState { empty, chosen, stopped, unknown };
    SupplierState supplier_state_ = SupplierState::empty;
    bool supplier_linked_ = false;  // the name, telephone and reference open the account
    bool view_only_ = false;        // po_order_details: a stored order of any status, read only
    bool built_ = false;            // built from stock since the supplier was chosen
    std::string found_supplier_;    // internal code of the supplier in the field, on stop included
    forms::Button *cmd_find_supplier_ = nullptr, *cmd_cancel_order_ = nullptr, *cmd_preview_ = nullptr,
                  *cmd_docs_ = nullptr, *cmd_barcodes_ = nullptr, *cmd_print_order_ = nullptr;
    forms::Label *lbl_tel_caption_ = nullptr, *lbl_tel_ = nullptr, *lbl_ref_caption_ = nullptr, *lbl_ref_ = nullptr;
    ui::documentoutput *out_print_ = nullptr, *out_preview_ = nullptr;

    PoOrder order_;
    std::unique_ptr<frame::HeldRecords> hold_;
    bool supplier_ok_ = false;
    std::string supplier_curr_, supplier_taxxmpt_;  // of the supplier entered
    frame::InputFlags flags_;

    std::array<Row, visible_rows> rows_{};
    std::array<forms::Label*, 7> headings_{};  // over q, s, d, p, t, e, a
    forms::Label *lbl_retail_heading_ = nullptr, *lbl_find_heading_ = nullptr, *lbl_anal_heading_ = nullptr,
                 *lbl_rows_heading_ = nullptr, *lbl_scroll_ = nullptr, *lbl_right_click_ = nullptr,
                 *lbl_find_hint_ = nullptr;
    forms::Shape* shp_scroll_ = nullptr;
    // Four lines up and down, a page up and down.
    ui::scroll_arrow *scroll_up4_ = nullptr, *scroll_down4_ = nullptr, *scroll_up12_ = nullptr,
                     *scroll_down12_ = nullptr;
    forms::Label* lbl_line_heading_ = nullptr;
    forms::Button* cmd_tax_analysis_ = nullptr;
    std::array<std::pair<forms::Label*, forms::Label*>, 3> total_labels_{};  // caption and value of each total
    bool scroll_required_ = false;  // the up arrow in row 1's quantity
    bool passed_over_ = false;      // row 12's cost each was passed over as it was entered
    int last_key_ = 0;
    forms::Label *lbl_goods_ = nullptr, *lbl_tax_ = nullptr, *lbl_total_ = nullptr, *lbl_tax_caption_ = nullptr,
                 *lbl_tax_heading_ = nullptr, *lbl_currency_ = nullptr;
    forms::TextBox *txt_desc_ = nullptr, *txt_odate_ = nullptr, *txt_ddate_ = nullptr, *txt_dept_ = nullptr,
                   *txt_auth_ = nullptr, *txt_auth_on_ = nullptr, *txt_currency_ = nullptr, *txt_cust_name_ = nullptr,
                   *txt_cust_tel_ = nullptr, *txt_cust_ref_ = nullptr;
    forms::Label *lbl_oday_ = nullptr, *lbl_dday_ = nullptr, *lbl_auth_day_ = nullptr, *lbl_dept_ = nullptr,
                 *lbl_currency_desc_ = nullptr, *lbl_auth_name_ = nullptr;
    forms::EditBox *edt_daddr_ = nullptr, *edt_notes_ = nullptr;
    forms::Button *cmd_customer_account_ = nullptr, *cmd_find_date1_ = nullptr, *cmd_find_date2_ = nullptr,
                  *cmd_find_dept_ = nullptr, *cmd_find_id2_ = nullptr, *cmd_find_curr_ = nullptr,
                  *cmd_find_cust_addr_ = nullptr, *cmd_find_supp_addr_ = nullptr, *cmd_find_id1_ = nullptr,
                  *cmd_find_cust_del_addr_ = nullptr, *cmd_alt_address_ = nullptr;
    frame::InputFlags details_flags_{frame::normal_colour};
    bool currency_ok_ = false;  // a currency of the code table with a rate above 0

    forms::Label& lbl_supplier_;
    forms::TextBox& txt_supplier_;
    forms::Label& lbl_supplier_name_;
    forms::Label& lbl_pcode_caption_;
    forms::Label& lbl_pcode_;
    forms::PageFrame& pgf_;
    forms::Button& cmd_build_up_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_ok_;
};

// The window under its two names.
void register_po_order_windows(forms::Registry& r);

}  // namespace acc::purchase

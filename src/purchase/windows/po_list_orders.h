// `po_list_orders`, the purchase orders of all suppliers, narrow and wide
// (`po_list_orders_1`/`_2`, through `doform`): an order-date range or all dates, a status
// filter, the rows (purchase/po_list.h) kept beside the list as data by position, their
// count and total; a row opens its order, its receiving, its supplier, its invoice status
// or deletes it (purchase/po_owner.h). It reloads as it gets the focus, except while a
// date picker is out; it prints the list or sends it to a spreadsheet.
#pragma once

#include <string>
#include <vector>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/po_list.h"

namespace acc::purchase {

class po_list_orders : public frame::Window {
public:
    po_list_orders();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    void load_data();
    // The rows as data, by position in the list (empty when no order was found).
    const std::vector<PoListRow>& rows() const { return rows_; }

private:
    Date from() const;
    Date to() const;
    PoListQuery query() const;
    const PoListRow* chosen() const;
    void choose_row();
    void disable_row_buttons();
    bool check_row(forms::Button& b, bool supplier);
    void check_to(bool tell);
    bool check_type(bool tell);
    bool quiet() const { return pointer_on_ > 0; }
    void pick_date(forms::TextBox& field, forms::Control& next, bool is_from);
    void switch_dates();
    void open_order();
    void receive_order();
    void delete_order();
    void print();
    void export_row(const PoListRow& r);

    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_to_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Button& cmd_load_;
    forms::Button& cmd_dates_;
    forms::ListBox& list1_;
    forms::Label& lbl_count_caption_;
    forms::Label& lbl_count_;
    forms::Label& lbl_total_;
    forms::Button& cmd_details_;
    forms::Button& cmd_received_;
    forms::Button& cmd_supplier_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_invoice_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::InputFlags flags_;
    std::vector<PoListRow> rows_;
    int64_t found_ = 0;
    Decimal total_;
    bool allow_delete_ = false;
    bool all_dates_ = false;
    bool loading_ = false;
    bool suspended_ = false;   // a date picker is out: getting the focus back loads nothing
    int pointer_on_ = 0;       // the pointer is over OK, Help, an "F" or the date-mode button
};

}  // namespace acc::purchase

// `sc_list_stock_movements`: the stock movements of a date range, newest first, of one
// movement type, one customer or supplier, or the items of one manufacturer; one screen
// at a time (stock/sc_movement_list.h), each row opening its
// movement, its account or its item. Print List and the spreadsheet read the whole range
// in one pass; the printout is as wide as the window shows (96 characters narrow, whole
// rows widened). Reads only.
#pragma once

#include <string>

#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "stock/sc_movement_list.h"

namespace acc::stock {

class sc_list_stock_movements : public frame::Window {
public:
    sc_list_stock_movements();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Resize() override;
    void Unload() override;

    static constexpr int page_rows = 20;
    static constexpr int narrow_width = 900, wide_width = 1320;
    void load_data();
    size_t print_width() const { return print_width_; }

private:
    MovementFilter filter() const;
    std::string account_caption() const;
    void type_changed();
    void check_dates(bool tell);
    void check_account();
    void check_manufacturer();
    void pick_date(forms::TextBox& field, forms::Control& next, bool is_from);
    void show_page(int n);
    void choose_row();
    std::string chosen_row() const;
    void widen();
    void set_widened(bool wide);
    void print();
    void write_sheet(const MovementFilter& f);

    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Label& lbl_from_day_;
    forms::Button& cmd_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Label& lbl_to_day_;
    forms::Button& cmd_to_;
    forms::Label& lbl_account_;
    forms::TextBox& txt_account_;
    forms::Button& cmd_account_;
    forms::Label& lbl_account_name_;
    forms::Label& lbl_manf_;
    forms::TextBox& txt_manf_;
    forms::Button& cmd_manf_;
    forms::Label& lbl_manf_desc_;
    forms::Button& cmd_load_;
    forms::Label& lbl_heading_;
    forms::ListBox& lst_movements_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_widen_;
    forms::Button& cmd_details_;
    forms::Button& cmd_account_details_;
    forms::Button& cmd_item_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_close_;

    MovementPages pages_{page_rows};
    frame::InputFlags flags_;
    std::string account_code_;  // the chosen account's internal code; empty: no account filter
    size_t print_width_ = movement_list::narrow_width;
    int pointer_on_ = 0;        // the pointer rests on a picker, Help or Close
    int shown_rows_ = 0;
    bool widened_ = false;
};

void register_movement_list_window(forms::Registry& r);

}  // namespace acc::stock

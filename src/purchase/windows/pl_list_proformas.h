// The proformas received from all suppliers (`pl_list_proformas_1` narrow, `_2` wide) over
// a date range: one page of rows at a time through the date order, their count and total
// value, printing and the spreadsheet; from a row the proforma in the purchase document
// window or the supplier's account window. It only reads (purchase/pl_lists.h).
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_lists.h"

namespace acc::purchase {

class pl_list_proformas : public frame::Window {
public:
    pl_list_proformas();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    void load_data();

private:
    void show_page(int n);
    void choose_row();
    std::string chosen_code(size_t at) const;
    void check_to(bool tell);
    void print();

    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_to_;
    forms::Button& cmd_load_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Label& lbl_count_caption_;
    forms::Label& lbl_count_;
    forms::Label& lbl_total_;
    forms::Label& lbl_tax_note_;
    forms::Button& cmd_details_;
    forms::Button& cmd_supplier_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::IndexPages pages_{page_rows};
    frame::InputFlags flags_;
    Date from_, to_;
    bool in_load_data_ = false;
};

}  // namespace acc::purchase

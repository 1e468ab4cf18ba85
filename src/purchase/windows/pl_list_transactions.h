// The list of the ledger's posted transactions for all suppliers (`pl_list_transactions_1`
// narrow, `_2` wide) over a date range, by kind, department and outstanding only: one page
// of rows at a time read through the date order (frame::IndexPages), the count and totals
// of the whole range, printing, the spreadsheet and the clipboard; from a row the
// transaction's own window, the supplier's account window and the payment list. It only
// reads (purchase/pl_lists.h).
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "purchase/pl_lists.h"

namespace acc::purchase {

class pl_list_transactions : public frame::Window {
public:
    pl_list_transactions();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    std::string heading() const;
    // Reads the list again from its first page with the filter shown.
    void load_data();

private:
    TransactionListFilter filter() const;
    void show_page(int n);
    void choose_row();
    std::string chosen_row() const;
    void check_to(bool tell);
    void check_type(bool tell);
    void check_department(bool tell);
    void copy_rows(bool all);
    void print();
    void sheet();

    forms::Label& lbl_from_;
    forms::TextBox& txt_from_;
    forms::Button& cmd_from_;
    forms::Label& lbl_to_;
    forms::TextBox& txt_to_;
    forms::Button& cmd_to_;
    forms::Label& lbl_type_;
    forms::ComboBox& cbo_type_;
    forms::Label& lbl_department_;
    forms::TextBox& txt_department_;
    forms::Button& cmd_department_;
    forms::CheckBox& chk_outstanding_;
    forms::Button& cmd_load_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Label& lbl_count_caption_;
    forms::Label& lbl_count_;
    forms::Label& lbl_total_value_;
    forms::Label& lbl_total_ostdg_;
    forms::Button& cmd_details_;
    forms::Button& cmd_supplier_;
    forms::Button& cmd_pay_list_;
    forms::Button& cmd_daybook_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::IndexPages pages_{page_rows};
    frame::InputFlags flags_;
    TransactionListFilter shown_;
    TransactionListTotals totals_;
    bool in_load_ = false;
};

}  // namespace acc::purchase

// The unpaid remittance advices of all suppliers (`pl_list_remittances`): one page at a
// time through pl_ra order 2 from the blank payment code, their count and value; from a
// row the advice window, its delete, the supplier window and the payment list; a new
// advice; printing. Reloaded on every focus. Writes through purchase/pl_remittance.h.
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::purchase {

class pl_list_remittances : public frame::Window {
public:
    pl_list_remittances();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    void load_data();

private:
    void show_page(int n);
    void choose_row();
    std::string chosen_row() const;
    // The row's advice code, or nothing (and the button disables itself).
    std::string row_code(forms::Button& pressed);
    void delete_advice();
    void print();

    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Label& lbl_total_caption_;
    forms::Label& lbl_total_;
    forms::Label& lbl_count_caption_;
    forms::Label& lbl_count_;
    forms::Button& cmd_view_;
    forms::Button& cmd_delete_;
    forms::Button& cmd_supplier_;
    forms::Button& cmd_pay_list_;
    forms::Button& cmd_create_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::IndexPages pages_{page_rows};
    bool in_load_ = false;
};

}  // namespace acc::purchase

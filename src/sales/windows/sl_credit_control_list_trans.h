// The open items of one customer, opened from the credit control window with the
// customer's internal code: a page at a time through the customer's current items (order
// 1, code + "C"); a row opens its transaction through show_transaction. It only reads.
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::sales {

class sl_credit_control_list_trans : public frame::Window {
public:
    sl_credit_control_list_trans();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    static constexpr int row_width = 89;
    static constexpr const char* heading =
        "Date     Type          Ref      Description              Due Date       Value       Ostdg";

private:
    void show_page(int n);
    void open_row();

    forms::Label& lbl_customer_;
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_details_;
    forms::Button& cmd_ok_;

    std::string acode_;
    frame::IndexPages pages_{page_rows};
};

}  // namespace acc::sales

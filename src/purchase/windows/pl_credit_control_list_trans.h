// The current items of one supplier, opened from the credit control window with the
// supplier's internal code: a page at a time, newest first, as the supplier window's
// current page reads them (purchase/pl_current.h); a row opens its transaction through
// show_transaction. It only reads.
#pragma once

#include <string>
#include <vector>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"
#include "purchase/pl_current.h"

namespace acc::purchase {

class pl_credit_control_list_trans : public frame::Window {
public:
    pl_credit_control_list_trans();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr int page_rows = 15;
    static constexpr const char* heading =
        "Date     Type   Ref            Description/Job                Value           Ostdg";

private:
    void show_page(int n);
    void open_row();

    forms::Label& lbl_supplier_;
    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_details_;
    forms::Button& cmd_ok_;

    std::string acode_;
    std::vector<CurrentRow> rows_;
    frame::IndexPages pages_{page_rows};
};

}  // namespace acc::purchase

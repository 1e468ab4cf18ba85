// The purchase invoice register (`pl_invoice_register`): every outstanding invoice with
// where it is, who checked and who authorised it, a page at a time (purchase/pl_register.h),
// reloaded on every focus; from a row the supplier, the invoice, its images, its status
// window and its dispute.
#pragma once

#include <string>

#include "frame/procs/index_pages.h"
#include "frame/window/window.h"

namespace acc::purchase {

class pl_invoice_register : public frame::Window {
public:
    pl_invoice_register();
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
    void dispute();

    forms::ListBox& list1_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_supplier_;
    forms::Button& cmd_details_;
    forms::Button& cmd_images_;
    forms::Button& cmd_status_;
    forms::Button& cmd_dispute_;
    forms::Button& cmd_print_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;

    frame::IndexPages pages_{page_rows};
    bool in_load_ = false;
};

}  // namespace acc::purchase

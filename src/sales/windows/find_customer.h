// The customer picker `find_customer` (also opened as `find_customer_tran` by the account
// find button): the user types the first characters of a visible account code or of a
// name and clicks the customer; it hands back the visible code `ac_accno` (8) or an empty
// text. Opened modally with nothing or with the code typed so far.
//
// The grid shows one page of customers from the one the typing stands on, read through
// the index order typed into (order 1 codes, order 3 the first ten characters of the
// name in capitals); archived customers are left out until they are asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "ui/controls/find_controls.h"

namespace acc::sales {

class find_customer : public frame::Window {
public:
    // Rows shown on one page of the grid.
    static constexpr int page_rows = 12;

    find_customer();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // The controls a user works with.
    forms::TextBox& code_box() { return txt_code_; }
    forms::TextBox& name_box() { return txt_name_; }
    ui::gridfind& grid() { return grd_customers_; }
    forms::CheckBox& archived_box() { return chk_archived_; }
    forms::Label& count_line() { return lbl_count_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    // Stands on the first customer whose key in `order` begins with `key` (or the next
    // one) and shows the page that begins there.
    void seek(int order, const std::string& key);
    // Shows the page that begins at the record `first` (0: none) in the order in force.
    void show_from(int64_t first);
    // Hands back the code of the grid's current row (empty when none) and closes.
    void choose();
    bool listed(const db::Cursor& ac) const;

    int order_ = 1;
    std::vector<int64_t> shown_;  // the record of each row shown

    forms::Label& lbl_code_;
    forms::TextBox& txt_code_;
    forms::Label& lbl_name_;
    forms::TextBox& txt_name_;
    forms::Label& lbl_hint_;
    ui::gridfind& grd_customers_;
    forms::CheckBox& chk_archived_;
    forms::Label& lbl_count_;
    forms::Label& lbl_select_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales

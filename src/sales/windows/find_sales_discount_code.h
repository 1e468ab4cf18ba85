// The sales discount code picker `find_sales_discount_code`: the sales discount codes
// with their descriptions; a click on a row hands back the code (8), Cancel or Esc an
// empty text. Opened with any text argument it offers no Setup; otherwise Setup opens the
// discount code window for a user who may change stock records. The list is read again
// each time the picker has the focus.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::sales {

class find_sales_discount_code : public frame::Window {
public:
    static constexpr size_t max_rows = 1000;

    find_sales_discount_code();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;

    forms::ListBox& list() { return list1_; }
    forms::Button& setup_button() { return cmd_setup_; }
    forms::Button& cancel_button() { return cmd_cancel_; }

private:
    void reload();

    std::vector<std::string> codes_;  // the code of each row listed

    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::Label& lbl_prompt_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
};

}  // namespace acc::sales

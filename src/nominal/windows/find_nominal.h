// The nominal account picker `find_nominal`: the one window through which a user
// chooses an account of the chart. Opened modally with an optional restriction code
// ("C" cash book, "CL" liability and cash book, "1" to "5" one account type) and an
// optional start text (the list opens on the first account whose code is not below it);
// hands back the visible code of the row clicked (8 characters) or an empty text.
//
// The list shows one page of accounts at a time, read from the accounts in code or
// description order; the user pages through them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::nominal {

class find_nominal : public frame::Window {
public:
    // Rows shown on one page of the list.
    static constexpr int page_rows = 15;

    find_nominal();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    std::string account_type;  // the restriction code; empty: none

private:
    // Reads which accounts are listed (on opening and when a filter changes).
    void load_list();
    // Shows the page that begins at `first` (0-based, in the order shown).
    void show_page(int first);

    struct Entry {
        std::string sort_key;  // description + code
        int64_t recno;
    };
    std::vector<Entry> by_code_, by_desc_;
    int first_ = 0;
    std::vector<std::string> shown_codes_;  // the visible code of each row of the page shown

    // The window's controls, made with it.
    forms::Label& lbl_heading_;
    forms::ListBox& list1_;
    forms::CheckBox& chk_all_;
    forms::CheckBox& chk_archived_;
    forms::CheckBox& chk_desc_;
    forms::Label& lbl_count_;
    forms::Button& cmd_page_up_;
    forms::Button& cmd_page_down_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

// A row of the picker: code (8), 2 blanks, description (40), type name (9).
std::string find_nominal_row(const std::string& accno, const std::string& desc, int type);

}  // namespace acc::nominal

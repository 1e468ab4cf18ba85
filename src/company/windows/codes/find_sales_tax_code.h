// The tax code picker `find_sales_tax_code`: the company's tax codes (`ac_cd` type "T")
// with their descriptions and the rates of every tax level, of which the list shows
// those of the levels in use. A click on a row hands back the code's two characters as
// stored (" 1" for code 1), Cancel or Esc an empty text. A right-click shows the row's
// notes beside the list, the window widening once to hold them. The list is read again
// each time the picker has the focus, so codes added through Setup appear at once.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::company {

class find_sales_tax_code : public frame::Window {
public:
    static constexpr size_t max_rows = 100;  // tax codes 0 to 99

    find_sales_tax_code();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    forms::ListBox& list() { return lst_codes_; }
    forms::Label& heading() { return lbl_heading_; }
    forms::EditBox& notes() { return edt_notes_; }
    forms::Button& setup_button() { return cmd_setup_; }
    forms::Button& cancel_button() { return cmd_cancel_; }
    // Whether a right-click has widened the window for the notes.
    bool notes_shown() const { return notes_shown_; }

private:
    void reload();
    void choose();
    void show_notes();
    void cancel();

    std::vector<std::string> notes_;  // the note of each row listed
    bool notes_shown_ = false;
    bool counted_ = false;

    // The window's controls, made with it in this order.
    forms::Label& lbl_heading_;
    forms::ListBox& lst_codes_;
    forms::Label& lbl_prompt_;
    forms::Label& lbl_notes_;
    forms::EditBox& edt_notes_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
};

}  // namespace acc::company

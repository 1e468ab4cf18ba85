// The account find button and the find grid.
//
// - `find_button`: the Find button beside the account code input of the sales and
//   purchase transaction windows. `findaccount` turns what the user typed into a chosen
//   customer or supplier: an exact visible code is taken at once, anything else opens the
//   ledger's account picker (`find_customer_tran`, `find_supplier_tran`, modal, handing
//   back a visible account code or an empty text on cancel). It then fills the host's
//   input and name label and moves the focus; the host reads the account from `accno`
//   and, for its follow-up, from the account table of its data session, which is left
//   on the chosen account.
// - `gridfind`: the read-only list grid of the pickers. It marks the row under the cursor
//   by a navy text colour and keeps the mark on that row when the focus leaves.
//
//   auto& find = add<ui::find_button>("cmd_find");
//   find.on_click = [&] { find.findaccount("SL", text20, text21, lbl_name); };
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/forms/control.h"

namespace acc::ui {

class find_button : public forms::Button {
public:
    explicit find_button(std::string name);

    // Visible code of the account last found; 8 blanks = none.
    std::string accno = std::string(8, ' ');
    // Whether `findaccount` may move the focus (the host's validation clears it while it
    // runs the lookup).
    bool allow_setfocus = true;
    // When the last lookup ended, in seconds of `clock`.
    double last_run = 0;
    // True while the mouse is over the button; cleared after each lookup.
    bool mouse_over = false;
    // Seconds on a steady clock; tests set their own.
    std::function<double()> clock;

    // cLedger "SL" for customers, anything else for suppliers; the other three are the
    // host's account code input, the control that takes the focus after a lookup and the
    // label that shows the account's name.
    void findaccount(const std::string& ledger, forms::Control& input, forms::Control& focus, forms::Control& label);

    void Init();
    void MouseEnter() override;
    void MouseLeave() override;
    void GotFocus() override {}

private:
    double seconds() const;
};

class gridfind : public forms::Grid {
public:
    static constexpr forms::Colour marked_colour = forms::rgb(0, 0, 128);
    static constexpr forms::Colour text_colour = forms::rgb(0, 0, 0);
    static constexpr forms::Colour row_background = forms::rgb(255, 255, 230);

    explicit gridfind(std::string name);

    // Record number of the marked row in the grid's record source; 0 = none.
    int nRecNo = 0;
    // The grid is about to lose the focus.
    bool lAbout2LeaveGrid = false;
    // The input that opened the grid, for hosts that write the chosen value back into it.
    forms::Control* ocallingobject = nullptr;
    // The record number of a grid row (1-based) in the record source; empty: the row
    // number itself.
    std::function<int(int row)> record_of_row;

    // Marks the current row (the host calls it when a cell of the row takes the focus;
    // the grid does it itself after each move of the current cell).
    void mark_current_row();

    void Init();
    void BeforeRowColChange(int col) override;
    void AfterRowColChange(int col) override;
    bool Valid() override;
    bool When() override;

private:
    int record_of(int row) const;
};

}  // namespace acc::ui

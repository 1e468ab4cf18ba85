// The user picker `find_user`: a modal list of every system user (ID, four blanks, name)
// that hands the chosen user ID back, six characters with trailing blanks, or an empty
// text when cancelled. Only one is open at a time; "Setup" (supervisors only) opens the
// user accounts window, and the list is read again when the picker comes back to the front.
#pragma once

#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::company {

class find_user : public frame::Window {
public:
    find_user();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    void load_list();
    void cancel();
    bool counted_ = false;
    std::vector<std::string> whos_;  // the user ID of each row of the list, 6 characters

    // The window's controls, made with it in this order.
    forms::ListBox& lst_users_;
    forms::Label& lbl_hint_;
    forms::Button& cmd_setup_;
    forms::Button& cmd_help_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::company

// The login history of one user `setup_user_activity`: the user's sessions of the
// session log, newest first (at most the 1,000 most recent, read from the user's newest
// record backwards in order 1), with the log-out time and the status each ended with,
// and its printout through the text report engine's list print. Opened with the user ID.
// The window reads its tables while it opens and holds nothing open while shown.
#pragma once

#include "frame/window/window.h"

namespace acc::company {

class setup_user_activity : public frame::Window {
public:
    setup_user_activity();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

private:
    void print();
    bool missing_ = false;
    std::string who_, name_;

    // The window's controls, made with it in this order.
    forms::Label& lbl_who_;
    forms::Label& lbl_who_value_;
    forms::Label& lbl_name_;
    forms::Label& lbl_name_value_;
    forms::ListBox& lst_activity_;
    forms::Label& lbl_note_;
    forms::Label& lbl_note1_;
    forms::Label& lbl_note2_;
    forms::Label& lbl_note3_;
    forms::Label& lbl_note4_;
    forms::Button& cmd_print_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::company

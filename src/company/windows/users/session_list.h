// The list of users logged in `app_user_list` and the forced log-out.
//
// Every running program keeps one open record in the session log `log_ul` (log-out
// date empty). The list shows those records, read through order 2 from its start while
// the log-out date is empty, one fixed-width row of 122 characters each: "* " for this
// workstation's own session, the user ID, name, company and login date and time (the
// visible part, 54 characters), then the record number and the user's e-mail address.
//
// A supervisor, or a user whose General access is "0" in the open company, may force a
// session out: its record gets today's date, the time HH:MM and "*Forced*", and that
// program ends at its next window set-up (frame/window/window_setup.cpp). The record is
// written only while it is still open, under its record lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <cstdint>
#include <string>

#include "company/users/user_store.h"
#include "frame/window/window.h"
#include "platform/db/cursor.h"

namespace acc::company {

class app_user_list : public frame::Window {
public:
    app_user_list();
    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;

    // The list again from the session log.
    void load_list();

private:
    // One session of the list, as read from the log; the list shows it formatted.
    struct Row {
        std::string who;      // as stored, 6 characters
        std::string name;     // the user's name, or "Not found?"
        std::string company;  // the company the session is in
        int64_t recno = 0;    // its session log record
        std::string email;    // the user's e-mail address
    };
    void row_clicked();
    void log_user_out();
    void email_user();
    // The row chosen; nullptr when none.
    const Row* selected_row() const;

    std::vector<Row> rows_;  // the list's rows, in its order

    // The window's controls, made with it in this order.
    forms::ListBox& lst_users_;
    forms::Label& lbl_count_;
    forms::Label& lbl_count_value_;
    forms::Button& cmd_logout_;
    forms::Button& cmd_activity_;
    forms::Button& cmd_email_;
    forms::Button& cmd_print_;
    forms::Button& cmd_users_;
    forms::Button& cmd_help_;
    forms::Button& cmd_ok_;
};

}  // namespace acc::company

// The login history window: its rows from the session log and its printout.
#include "company/windows/users/login_history.h"

#include "company/windows/users/user_lists.h"
#include "data/tables_users.h"
#include "frame/report/report_run.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

constexpr int max_rows = 1000;
constexpr const char* heading = "Login           Logout          Status    Network Machine Name # User Name";


}  // namespace

setup_user_activity::setup_user_activity()
    : Window("setup_user_activity"),
      lbl_who_(add<forms::Label>("lbl_who", "User ID:")),
      lbl_who_value_(add<forms::Label>("lbl_who_value", "")),
      lbl_name_(add<forms::Label>("lbl_name", "Name:")),
      lbl_name_value_(add<forms::Label>("lbl_name_value", "")),
      lst_activity_(add<forms::ListBox>("lst_activity")),
      lbl_note_(add<forms::Label>("lbl_note", "NOTE:")),
      lbl_note1_(add<forms::Label>("lbl_note1", "Where status is 'Logout' the user has logged out normally.")),
      lbl_note2_(add<forms::Label>(
          "lbl_note2", "Where status is \"*Forced* the user's login entry has been manually logged out from the "
                       "User List option.  It may be necessary to do this if the users computer or file server "
                       "had crashed.")),
      lbl_note3_(add<forms::Label>(
          "lbl_note3", "Where status is *Closed* the application has automatically logged the user out.  This "
                       "can happen if the user closes down the application from Task Manager or shuts down the "
                       "computer without first exiting the application.")),
      lbl_note4_(add<forms::Label>(
          "lbl_note4", "Both *Forced* and *Closed* can indicate possible data loss and index file corruption.   "
                       "The *Forced* status in particular is a cause for concern.")),
      cmd_print_(add<forms::Button>("cmd_print", "Print Activity")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_caption("User Activity Log");
    set_key_preview(true);
    lst_activity_.set_heading(heading);
    lst_activity_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_activity_); };
    cmd_print_.on_click = [this] { print(); };
    cmd_ok_.on_click = [this] { Release(); };

    set_width(760);
    set_height(600);
    frame::place({{lbl_who_, 10, 12, 70, 20},
                  {lbl_who_value_, 84, 12, 80, 20},
                  {lbl_name_, 180, 12, 60, 20},
                  {lbl_name_value_, 244, 12, 260, 20},
                  {lst_activity_, 10, 40, 740, 340},
                  {lbl_note_, 10, 388, 60, 20},
                  {lbl_note1_, 70, 388, 680, 20},
                  {lbl_note2_, 70, 410, 680, 40},
                  {lbl_note3_, 70, 452, 680, 40},
                  {lbl_note4_, 70, 494, 680, 40},
                  {cmd_print_, 10, 552, 150, 30},
                  {cmd_ok_, 600, 552, 150, 30}});
}

bool setup_user_activity::Load() {
    frame::setup(*this);
    return true;
}

bool setup_user_activity::Init() {
    frame::setup_display(*this);
    auto& list = lst_activity_;
    open_user_list_window(*this, list);
    for (const char* t : {"sys_us", "log_ul"})
        if (frame::open_data(ctx(), t) != 0) return false;
    who_ = text::pad_right(text::trim(text_of(param(1))), 6);
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    std::vector<std::string> rows;
    if (!us.seek_exact(who_)) {
        missing_ = true;
    } else {
        name_ = us.trimmed("us_name");
        lbl_who_value_.set_caption(text::trim(who_));
        lbl_name_value_.set_caption(name_);
        db::Cursor& ul = session().get("log_ul");
        ul.set_order(data::log_ul::by_user_sign_in, true);  // the newest login first
        const DateFormat f = app().date_format();
        ul.scan(who_, [&](db::Cursor& r) {
            rows.push_back(short_date(r.date("ul_idate"), f) + " " + text::pad_right(text::left(r.text("ul_itime"), 5), 5) +
                           "  " + short_date(r.date("ul_odate"), f) + " " +
                           text::pad_right(text::left(r.text("ul_otime"), 5), 5) + "  " +
                           text::pad_right(r.text("ul_company"), 8) + "  " + r.trimmed("ul_netname"));
            return static_cast<int>(rows.size()) < max_rows;
        });
    }
    list.set_rows(rows);
    for (const char* t : {"sys_us", "log_ul"}) frame::close_data(ctx(), t);
    if (missing_) app().message_box("User record could not be located?  ", "Lookup failed", forms::Icon::Stop);
    return true;
}

void setup_user_activity::Activate() {
    if (missing_) Release();
}

void setup_user_activity::Unload() { frame::update_form_data(*this); }

bool setup_user_activity::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

void setup_user_activity::print() {
    const auto& list = lst_activity_;
    std::vector<std::string> lines = {"User ID:  " + text::trim(who_) + "  Name:  " + name_, "", heading};
    lines.insert(lines.end(), list.rows().begin(), list.rows().end());
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), 89, lines);
}

}  // namespace acc::company

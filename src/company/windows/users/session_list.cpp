// The list of users logged in: its rows, the buttons a row enables and the forced
// log-out.
#include "company/windows/users/session_list.h"

#include "company/users/user_store.h"
#include "company/windows/users/user_lists.h"
#include "data/tables_users.h"
#include "frame/procs/contact_channels.h"
#include "frame/report/report_run.h"
#include "frame/startup/login.h"
#include "frame/window/placement.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Shows the open records of the session log as fixed-width rows and lets the user act on the
// chosen one. Activate calls load_list, which fills rows_ and the visible list in step, so a list
// row number leads straight to its Row. A click decides which buttons are enabled, and the row
// actions look the row up again through selected_row. A forced log-out goes through force_logout,
// and on success the list is read anew.
constexpr int max_rows = 200;
constexpr int visible_width = 54;

}  // namespace

app_user_list::app_user_list()
    : Window("app_user_list"),
      lst_users_(add<forms::ListBox>("lst_users")),
      lbl_count_(add<forms::Label>("lbl_count", "Number of users currently logged in:")),
      lbl_count_value_(add<forms::Label>("lbl_count_value", "  0")),
      cmd_logout_(add<forms::Button>("cmd_logout", "Log User Out")),
      cmd_activity_(add<forms::Button>("cmd_activity", "User Activity Log")),
      cmd_email_(add<forms::Button>("cmd_email", "Email User")),
      cmd_print_(add<forms::Button>("cmd_print", "Print List")),
      cmd_users_(add<forms::Button>("cmd_users", "Maintain Users")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    uses_tables({"sys_us", "log_ul"});
    set_caption("List Users Currently Logged In");
    set_key_preview(true);
    lst_users_.set_heading("  ID      Name                Company   Logged in");
    lst_users_.set_visible_width(visible_width);
    lst_users_.on_click = [this] { row_clicked(); };
    lst_users_.on_mouse_enter = [this] { frame::list_mouse_enter(*this, lst_users_); };
    cmd_logout_.on_click = [this] { log_user_out(); };
    cmd_activity_.on_click = [this] {
        if (const Row* row = selected_row()) app().open("setup_user_activity", {Value(row->who)});
    };
    cmd_email_.on_click = [this] { email_user(); };
    cmd_print_.on_click = [this] {
        frame::print_list(ctx(), caption(), lst_users_.heading(), lst_users_.row_count(), visible_width,
                          lst_users_.rows());
    };
    cmd_users_.on_click = [this] {
        // The right is tested again on the click, as the button's state was set once in Init and
        // may be out of date by then.
        if (!app().user.super) {
            cmd_users_.set_enabled(false);
            return;
        }
        app().open("setup_users");
    };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    cmd_ok_.on_click = [this] { Release(); };

    set_width(640);
    set_height(400);
    frame::place({{lst_users_, 10, 10, 460, 340}, {lbl_count_, 10, 360, 260, 20}, {lbl_count_value_, 272, 360, 40, 20}});
    forms::Button* buttons[] = {&cmd_logout_, &cmd_activity_, &cmd_email_, &cmd_print_, &cmd_users_, &cmd_help_, &cmd_ok_};
    for (int i = 0; i < 7; ++i) buttons[i]->move(482, 10 + i * 40, 148, 30);
}

bool app_user_list::Load() {
    frame::setup(*this);
    return true;
}

bool app_user_list::Init() {
    frame::setup_display(*this);
    open_user_list_window(*this, lst_users_);
    cmd_users_.set_enabled(app().user.super);
    return true;
}

// Reads the log again whenever the window becomes active, so the rows are current after another
// window has been used.
void app_user_list::Activate() { load_list(); }

void app_user_list::Unload() {
    frame::update_form_data(*this);
}

bool app_user_list::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

void app_user_list::load_list() {
    auto& list = lst_users_;
    int top = list.top_index();
    // These buttons act on a chosen row, so a reload turns them off until row_clicked has judged a
    // new choice.
    for (forms::Button* b : {&cmd_logout_, &cmd_activity_, &cmd_email_}) b->set_enabled(false);
    const std::string me = text::pad_right(text::trim(app().user.who), 6);
    const std::string here = frame::workstation_identity(app());
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    db::Cursor& ul = session().get("log_ul");
    ul.set_order(data::log_ul::by_sign_out_date);
    rows_.clear();
    std::vector<std::string> shown;
    // Eight blanks are the key of an empty log-out date, so the scan covers just the sessions
    // still open.
    ul.scan(std::string(8, ' '), [&](db::Cursor& r) {
        const std::string who = r.text("ul_who");
        const bool known = us.seek_exact(who);
        // Both the user and the workstation must match, so the same user's session on another
        // machine gets no star.
        const bool own = who == me && text::trim(r.text("ul_netname")) == here;
        const std::string name = text::pad_right(known ? us.text("us_name") : "Not found?", 20).substr(0, 20);
        const std::string email = text::pad_right(known ? us.text("us_email") : "", 60).substr(0, 60);
        const std::string company = text::pad_right(r.text("ul_company"), 8);
        rows_.push_back(Row{who, text::trim(name), text::trim(company.substr(0, 8)), r.recno(), text::trim(email)});
        // The widths add up to 2 + 6 + 2 + 20 + 8 + 2 + 8 + 1 + 5 = 54, which is visible_width.
        // The record number starts at column 55 and the e-mail address at column 63, beyond the
        // visible part. A change of width here needs the heading and the constant changed with it.
        shown.push_back((own ? "* " : "  ") + who + "  " + name + company + "  " +
                        short_date(r.date("ul_idate"), app().date_format()) + " " +
                        text::pad_right(text::left(r.text("ul_itime"), 5), 5) +
                        text::pad_left(std::to_string(r.recno()), 8) + email);
        // Ends the scan once 200 rows are held, so the count shown below stops at 200 as well.
        return static_cast<int>(rows_.size()) < max_rows;
    });
    list.set_rows(shown);
    // Keeps the scroll position over a reload, unless the list has become too short for it.
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    cmd_print_.set_enabled(!rows_.empty());
    lbl_count_value_.set_caption(text::pad_left(std::to_string(rows_.size()), 3));
    app().set_focus(list);
}

const app_user_list::Row* app_user_list::selected_row() const {
    int n = lst_users_.list_index();
    // Rows count from 1 and 0 means none, so list row 3 is rows_[2]. The pointer lasts only until
    // load_list refills rows_.
    if (n < 1 || n > static_cast<int>(rows_.size())) return nullptr;
    return &rows_[n - 1];
}

void app_user_list::row_clicked() {
    const Row* row = selected_row();
    bool on = row != nullptr;
    // Forcing a session out and the history need General "View/Add/Delete" in the open
    // company; a supervisor always has them.
    bool may = on && (app().user.super || (app().company_open() && app().rights().may_delete(Area::general)));
    cmd_logout_.set_enabled(may);
    cmd_activity_.set_enabled(may);
    // Testing on first keeps a null row from being read. Mailing needs no rights, just an address
    // and the internet setting.
    cmd_email_.set_enabled(on && !row->email.empty() && app().program.internet);
}

void app_user_list::log_user_out() {
    const Row* chosen = selected_row();
    if (!chosen) return;
    // A copy, because Activate may refill rows_ while the question is open, and the pointer would
    // then no longer be valid.
    const Row row = *chosen;
    if (app().message_box("Do you want to log out user " + row.name + " from company/organization " + row.company +
                              "?\n\n(WARNING: If the user is actually still working on this company/organization, "
                              "their accounts system will close down, perhaps while they are in the middle of a "
                              "transaction!   So use this option with care.)  ",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // Only a closed session, whether closed by this call or before it, leads to a new list; a
    // missing or locked record leaves the list and the choice as they are.
    switch (force_logout(session().get("log_ul"), row.recno, app().now())) {
    case ForcedLogout::done: break;
    case ForcedLogout::not_found:
        app().message_box("Sorry, unable to locate this users login record?  ", "Could not log user out", Icon::Stop);
        return;
    case ForcedLogout::already_closed:
        app().message_box("This user has already logged out.  ", "Could not log user out", Icon::Information);
        break;
    case ForcedLogout::locked:
        app().message_box("The login record of this user is being changed by another user.  Please try again.  ",
                          "Could not log user out", Icon::Stop);
        return;
    }
    load_list();
}

void app_user_list::email_user() {
    const Row* row = selected_row();
    const std::string address = row ? row->email : std::string();
    if (address.empty()) {
        app().message_box("No email address has been provided for this user?  ", "Cannot email", Icon::Stop);
        return;
    }
    frame::aci_go(app(), frame::channel::email, address);
}

}  // namespace acc::company

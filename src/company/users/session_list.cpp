// The list of users logged in: its rows, the buttons a row enables and the forced
// log-out.
#include "company/users/session_list.h"

#include "company/users/user_lists.h"
#include "frame/procs/contact_channels.h"
#include "frame/report/report_run.h"
#include "frame/startup/login.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// Shows the open logins of the log as fixed-width text rows and acts on the selected one. Each row
// carries its log record number and the user's e-mail address to the right of the visible columns,
// and the button handlers cut their data out of the row by position. A forced log-out closes the
// log record under its lock, after which the list is read again. The rows are a snapshot, so the
// record is checked afresh before it is changed.
constexpr int max_rows = 200;
// The columns take 2 for the mark, 6 for the ID, 2 blanks, 20 for the name, 8 for the company, 2
// blanks, 8 for the date, 1 blank and 5 for the time, 54 in all. The record number starts at 54
// and the address at 62, out of sight.
constexpr int visible_width = 54;
const char* const tables[] = {"sys_us", "log_ul"};

}  // namespace

// Closes one login record by filling in its log-out date and time. The lock is tried once, without
// waiting, and is given back on each path that obtained it; the result tells the caller which
// message to show.
ForcedLogout force_logout(db::Cursor& ul, int64_t recno, const DateTime& at) {
    if (recno < 1 || recno > ul.reccount() || !ul.go(recno)) return ForcedLogout::not_found;
    if (!ul.lock_record()) return ForcedLogout::locked;
    ul.refresh();
    // The list is a snapshot: the session may have ended since it was read.
    if (!ul.date("ul_odate").blank()) {
        ul.unlock_record();
        return ForcedLogout::already_closed;
    }
    // The forced mark replaces the company code in the log, and at eight characters it just fills
    // the list's company column.
    ul.replace({{"ul_odate", Value(at.date())},
                {"ul_otime", Value(at.time_text().substr(0, 5))},
                {"ul_company", Value("*Forced*")}});
    ul.unlock_record();
    return ForcedLogout::done;
}

app_user_list::app_user_list() : Window("app_user_list") {
    using namespace forms;
    set_caption("List Users Currently Logged In");
    set_key_preview(true);
    auto& list = add<ListBox>("lst_users");
    list.set_heading("  ID      Name                Company   Logged in");
    list.set_visible_width(visible_width);
    list.on_click = [this] { row_clicked(); };
    list.on_mouse_enter = [this, &list] { frame::list_mouse_enter(*this, list); };
    add<Label>("lbl_count", "Number of users currently logged in:");
    add<Label>("lbl_count_value", "  0");
    add<Button>("cmd_logout", "Log User Out").on_click = [this] { log_user_out(); };
    add<Button>("cmd_activity", "User Activity Log").on_click = [this] {
        std::string row = selected_row();
        if (!row.empty()) app().open("setup_user_activity", {Value(text::substr(row, 2, 6))});
    };
    add<Button>("cmd_email", "Email User").on_click = [this] { email_user(); };
    add<Button>("cmd_print", "Print List").on_click = [this] {
        auto& l = get<ListBox>("lst_users");
        frame::print_list(ctx(), caption(), l.heading(), l.row_count(), visible_width, l.rows());
    };
    add<Button>("cmd_users", "Maintain Users").on_click = [this] {
        // The right is tested again at the click, because the button's state was set only once,
        // when the window opened.
        if (!app().user_super) {
            (*this)["cmd_users"].set_enabled(false);
            return;
        }
        app().open("setup_users");
    };
    add<Button>("cmd_help", "Help").on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    auto& ok = add<Button>("cmd_ok", "OK");
    ok.on_click = [this] { Release(); };

    set_width(640);
    set_height(400);
    list.move(10, 10, 460, 340);
    (*this)["lbl_count"].move(10, 360, 260, 20);
    (*this)["lbl_count_value"].move(272, 360, 40, 20);
    const char* buttons[] = {"cmd_logout", "cmd_activity", "cmd_email", "cmd_print", "cmd_users", "cmd_help", "cmd_ok"};
    for (int i = 0; i < 7; ++i) (*this)[buttons[i]].move(482, 10 + i * 40, 148, 30);
}

bool app_user_list::Load() {
    frame::setup(*this);
    // One table that does not open makes the whole load fail, since a row is built from both.
    for (const char* t : tables)
        if (frame::open_data(ctx(), t) != 0) return false;
    return true;
}

bool app_user_list::Init() {
    frame::setup_display(*this);
    open_user_list_window(*this, get<forms::ListBox>("lst_users"));
    (*this)["cmd_users"].set_enabled(app().user_super);
    return true;
}

// The list is read at each activation, so it is up to date again after another window was in
// front.
void app_user_list::Activate() { load_list(); }

void app_user_list::Unload() {
    frame::update_form_data(*this);
    for (const char* t : tables) frame::close_data(ctx(), t);
}

bool app_user_list::KeyPress(int key, int shift_state) {
    if (key != forms::key::escape || shift_state != 0) return false;
    Release();
    return true;
}

// Rebuilds the rows from the log, looking up each login's name and address in the user table. The
// buttons that need a row are switched off first, because a selection made in the old rows no
// longer counts.
void app_user_list::load_list() {
    auto& list = get<forms::ListBox>("lst_users");
    int top = list.top_index();
    for (const char* b : {"cmd_logout", "cmd_activity", "cmd_email"}) (*this)[b].set_enabled(false);
    // Padded to the six characters of the ID column so that it compares equal to the ID in the
    // log.
    const std::string me = text::pad_right(text::trim(app().user_who), 6);
    const std::string here = frame::workstation_identity(app());
    db::Cursor& us = session().get("sys_us");
    us.set_order(1);
    db::Cursor& ul = session().get("log_ul");
    ul.set_order(2);
    std::vector<std::string> rows;
    ul.scan(std::string(8, ' '), [&](db::Cursor& r) {
        const std::string who = r.text("ul_who");
        const bool known = us.seek_exact(who);
        // The star marks only the user's own login at this workstation; the same user logged in
        // elsewhere gets none.
        const bool own = who == me && text::trim(r.text("ul_netname")) == here;
        // The widths here must agree with the positions read in the click handlers. Moving or
        // widening a column means changing those positions, the visible width and the 122 of the
        // padded row.
        rows.push_back((own ? "* " : "  ") + who + "  " +
                       text::pad_right(known ? us.text("us_name") : "Not found?", 20).substr(0, 20) +
                       text::pad_right(r.text("ul_company"), 8) + "  " +
                       short_date(r.date("ul_idate"), app().date_format()) + " " +
                       text::pad_right(text::left(r.text("ul_itime"), 5), 5) +
                       text::pad_left(std::to_string(r.recno()), 8) +
                       text::pad_right(known ? us.text("us_email") : "", 60).substr(0, 60));
        // A false result ends the scan at 200 rows, so the count shown below the list stops there
        // too.
        return static_cast<int>(rows.size()) < max_rows;
    });
    list.set_rows(rows);
    // Keeps the scroll position over a reload, unless the list has become too short for it.
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    (*this)["cmd_print"].set_enabled(!rows.empty());
    (*this)["lbl_count_value"].set_caption(text::pad_left(std::to_string(rows.size()), 3));
    app().set_focus(list);
}

// Gives the selected row padded to its full 122 characters, 62 before the address and 60 for it,
// so cutting by position works even if trailing blanks were lost. With no valid selection it gives
// an empty text.
std::string app_user_list::selected_row() const {
    const auto& list = get<forms::ListBox>("lst_users");
    int n = list.list_index();
    if (n < 1 || n > list.row_count()) return {};
    return text::pad_right(list.row(n), 122);
}

void app_user_list::row_clicked() {
    std::string row = selected_row();
    bool on = !row.empty();
    // Forcing a session out and the history need General "View/Add/Delete" in the open
    // company; a supervisor always has them.
    bool may = on && (app().user_super || (app().company_open() && app().rights().may_delete(Area::general)));
    (*this)["cmd_logout"].set_enabled(may);
    (*this)["cmd_activity"].set_enabled(may);
    (*this)["cmd_email"].set_enabled(on && !text::trim(text::substr(row, 62, 60)).empty() && app().app_internet);
}

void app_user_list::log_user_out() {
    std::string row = selected_row();
    if (row.empty()) return;
    if (app().message_box("Do you want to log out user " + text::trim(text::substr(row, 10, 20)) +
                              " from company/organization " + text::trim(text::substr(row, 30, 8)) +
                              "?\n\n(WARNING: If the user is actually still working on this company/organization, "
                              "their accounts system will close down, perhaps while they are in the middle of a "
                              "transaction!   So use this option with care.)  ",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    std::string num = text::trim(text::substr(row, 54, 8));
    // A blank record number becomes 0, which the forced log-out answers with "not found".
    int64_t recno = num.empty() ? 0 : std::stoll(num);
    switch (force_logout(session().get("log_ul"), recno, app().now())) {
    case ForcedLogout::done: break;
    case ForcedLogout::not_found:
        app().message_box("Sorry, unable to locate this users login record?  ", "Could not log user out", Icon::Stop);
        return;
    case ForcedLogout::already_closed:
        app().message_box("This user has already logged out.  ", "Could not log user out", Icon::Information);
        // Leaves the switch instead of returning, so the list is read again and the ended session
        // drops out. The two failures that return leave the list and its selection as they are.
        break;
    case ForcedLogout::locked:
        app().message_box("The login record of this user is being changed by another user.  Please try again.  ",
                          "Could not log user out", Icon::Stop);
        return;
    }
    load_list();
}

void app_user_list::email_user() {
    // The address comes from the row as it was read, not from the user table, so a change made
    // since shows only after a reload.
    std::string address = text::trim(text::substr(selected_row(), 62, 60));
    if (address.empty()) {
        app().message_box("No email address has been provided for this user?  ", "Cannot email", Icon::Stop);
        return;
    }
    frame::aci_go(app(), frame::channel::email, address);
}

}  // namespace acc::company

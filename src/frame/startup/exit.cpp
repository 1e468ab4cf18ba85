// The exit window and the application's close-down.
#include "frame/startup/exit.h"

#include <vector>

#include "data/settings_slots.h"
#include "frame/startup/company_open.h"
#include "platform/sys/text.h"

namespace acc::frame {

// The name is lower-cased once, so the entries in both lists must stay in lower case. The first
// list needs the whole name, the second a beginning: "accounts_menu2" counts as a frame window,
// "app_tree_menu2" does not.
bool is_frame_window(std::string_view name) {
    std::string n = text::lower(name);
    for (const char* exact : {"app_toolbar", "app_toolbar_start", "app_tree_menu", "app_web_noframe", "app_open_forms"})
        if (n == exact) return true;
    for (const char* prefix : {"app_background", "accounts_menu", "app_level", "app_help"})
        if (n.starts_with(prefix)) return true;
    return false;
}

void app_close(Session& s) {
    // Set before the release, so code that runs while the windows close already sees an orderly
    // exit.
    s.program.normal_exit = true;
    s.program.menu = false;
    s.release_all();
    s.program.loop_ended = true;
    // The quit function is optional; loop_ended is set either way.
    if (s.program.quit) s.program.quit();
}

app_close_down::app_close_down() : Window("app_close_down") {}

bool app_close_down::Load() {
    app_close(app());  // releases this window too: it closes as Load returns
    return true;
}

app_exit::app_exit()
    : Window("app_exit"),
      lbl_question_(add<forms::Label>("lbl_question", "Do you want to exit this company/organization?")),
      lbl_warning_(add<forms::Label>("lbl_warning",
                      "  WARNING:  You have one or more forms currently open.  If     you do not close them "
                      "properly you may lose some data.")),
      cmd_yes_(add<forms::Button>("cmd_yes", "Yes")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_backup_(add<forms::Button>("cmd_backup", "Backup")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    set_modal(true);
    set_close_box(false);
    cmd_yes_.on_click = [this] { yes(); };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.on_click = [this] { cancel(); };
    cmd_backup_.on_click = [this] { backup(); };
    cmd_help_.on_click = [this] { runtime().open("app_help", {Value(name())}); };
}

bool app_exit::Load() {
    setup(*this);
    runtime().app_modal = 0;
    // The window needs ac_st for the user count, so Load fails when the table cannot be opened.
    return open_data(ctx(), "ac_st") == 0;
}

bool app_exit::Init() {
    Session& s = app();
    s.program.menu = false;
    setup_display(*this);
    set_caption("Velmorant Accounts  -  " + text::trim(s.company().app_company));
    // Centred in the main window.
    forms::Size main = s.main_window_size();
    set_left((main.width - width()) / 2);
    set_top((main.height - height()) / 2);
    cmd_backup_.set_enabled(s.user.allow_backup);
    // Counts open windows other than this one and the frame's own. One is enough to show the
    // warning and to switch Backup off, even for a user who has the right to it.
    int work = 0;
    for (forms::Form* f : s.stack())
        if (f != this && !is_frame_window(f->name())) ++work;
    lbl_warning_.set_visible(work > 0);
    if (work > 0) cmd_backup_.set_enabled(false);
    // The count goes down as the window appears, not on Yes. Each way of staying in the company
    // therefore has to add it back, as cancel does.
    change_user_count(-1);
    return true;
}

void app_exit::Unload() {
    update_form_data(*this);
    close_data(ctx(), "ac_st");
}

void app_exit::change_user_count(int by) {
    // Without the open table, the slot's record or the record lock, the count is left as it is and
    // no message appears.
    if (!session().is_open("ac_st")) return;
    db::Cursor& st = session().get("ac_st");
    if (!st.go(data::ac_st::user_count)) return;
    // The callback handles the session's events while another user holds the record, so the
    // program keeps responding during the wait.
    if (!st.lock_record_wait([&] {
            app().process_events();
            return true;
        }))
        return;
    Decimal n = st.number("st_num") + Decimal(by);
    // A stored 0 with a change of -1 would give -1 and is written as 0.
    st.replace("st_num", Value(n < Decimal(0) ? Decimal(0) : n));
    st.unlock_record();
}

void app_exit::yes() {
    Session& s = app();
    set_caption(caption() + " Exiting ...");
    for (forms::Button* b : {&cmd_yes_, &cmd_cancel_, &cmd_backup_, &cmd_help_}) b->set_enabled(false);
    // The windows are collected first because releasing one changes the stack being walked.
    std::vector<forms::Form*> others;
    for (forms::Form* f : s.stack())
        if (f != this) others.push_back(f);
    for (forms::Form* f : others)
        if (s.is_open(f)) s.release(*f);
    // Comes after the other windows are released, so their closing code still runs with the
    // company's context in force.
    app_leave_company(s);
    // Start mode 4 goes back to the company chooser; the other modes end the application.
    if (s.program.start_mode == 4)
        s.open("accounts_start");
    else
        app_close(s);
    Release();
}

void app_exit::cancel() {
    // Reverses what Init did: the menu flag comes back and the user is counted again.
    app().program.menu = true;
    change_user_count(+1);
    Release();
}

void app_exit::backup() {
    // The table is closed while the backup runs and reopened afterwards, because a later Cancel
    // needs it to restore the user count.
    close_data(ctx(), "ac_st");
    runtime().call("app_backup", {Value(text::pad_right(text::trim(app().company().app_ledger), 8))});
    open_data(ctx(), "ac_st");
}

}  // namespace acc::frame

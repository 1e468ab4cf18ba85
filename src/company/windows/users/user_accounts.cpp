// The user accounts window: the user list, the Security and Login Restrictions pages,
// saving and deleting users, and the force-login switch; and the barred-date window.
#include "company/windows/users/user_accounts.h"

#include <algorithm>

#include "company/windows/company_details.h"
#include "access/login_rules.h"
#include "access/new_user.h"
#include "access/rights.h"
#include "company/windows/users/user_lists.h"
#include "company/windows/users/user_option_pages.h"
#include "company/users/user_store.h"
#include "data/settings_slots.h"
#include "data/tables_company.h"
#include "data/tables_users.h"
#include "frame/startup/login.h"
#include "frame/window/placement.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

using namespace user_pages;

// Maintains user accounts through three modes: browsing with empty fields, editing a user picked
// from the list, and inserting a new one. load_data resets the window to browsing, load_user and
// new_user leave that state, and save_data collects the fields into a UserEntry for save_user. The
// fields' checks record refused inputs in wrong_, which save_data consults so that a refused value
// is replaced and not stored. Company profiles and barred dates are separate records, changed at
// once by their own buttons and not by Save. The small modal window at the end adds one barred
// date.
constexpr const char* day_names[] = {"Monday", "Tuseday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// Limits the user list and the company profile list; the barred dates have their own limit in
// load_restrictions.
constexpr int max_rows = 200;

// The row the user chose in a list, nullptr when none.
template <class Row>
const Row* chosen(const std::vector<Row>& rows, const forms::ListBox& list) {
    // List rows count from 1 and 0 means none. The result points into the vector, so callers that
    // show a message or refill the list before using it again copy what they need first.
    const int i = list.list_index();
    return i >= 1 && i <= static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(i - 1)] : nullptr;
}



std::string short_day(const Date& d) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // dow() counts from 1 for Sunday, so a Sunday gives names[0] and a Saturday, 7, gives
    // names[6].
    return names[(d.dow() - 1) % 7];
}

}  // namespace

// keep stores each control in a pointer of top_, sec_ or res_ and hands back a reference for
// further set-up. Handlers reach other controls through those pointers when they run, so a handler
// may use a control that is made further down.
setup_users::setup_users() : Window("setup_users") {
    using namespace forms;
    uses_tables({"sys_co", "sys_us", "sys_ur", "sys_up", "log_ul", "sys_st"});
    set_caption("Setup  -  Users");
    set_key_preview(true);
    auto& list = keep(top_.lst_users, add<ListBox>("lst_users"));
    list.set_heading("ID      Name");
    list.on_click = [this, &list] {
        const std::string* id = chosen(user_ids_, list);
        if (!id || text::trim(*id).empty()) return;
        const std::string who = *id;
        // Moving to another user saves the current one without asking, unlike OK and closing the
        // window, which put the question first.
        if (mode_ != Mode::browsing && !save_data()) return;  // a refused save keeps the changes
        load_user(who);
    };
    keep(top_.lbl_list_note, add<Label>("lbl_list_note", "The above list of users are for all companies or organizations that are set up in the "
                                "system.  Left click on a user to select."));
    keep(top_.lbl_who, add<Label>("lbl_who", "User ID"));
    auto& who = keep(top_.txt_who, add<TextBox>("txt_who"));
    who.set_format("!");
    who.set_max_length(6);
    // The ID can be typed only while inserting; for a saved user the box is read-only and a check
    // would find the user's own record and call it a duplicate.
    who.on_valid = [this] {
        if (mode_ == Mode::inserting) check_id();
        return true;
    };
    keep(top_.lbl_who_hint, add<Label>("lbl_who_hint", "(usually the persons initials)"));
    keep(top_.lbl_name, add<Label>("lbl_name", "Name"));
    keep(top_.txt_name, add<TextBox>("txt_name")).set_max_length(20);

    keep(top_.cmd_new, add<Button>("cmd_new", "New User")).on_click = [this] { new_user(); };
    keep(top_.cmd_delete, add<Button>("cmd_delete", "Delete User")).on_click = [this] { delete_user(); };
    keep(top_.cmd_save, add<Button>("cmd_save", "Save")).on_click = [this] {
        // load_data runs only after a successful save, since it empties every field; after a
        // refusal the entries stay for correction.
        if (save_data()) load_data();
    };
    keep(top_.cmd_clear, add<Button>("cmd_clear", "Clear")).on_click = [this] { clear(); };
    auto& okb = keep(top_.cmd_ok, add<Button>("cmd_ok", "OK"));
    okb.on_click = [this] { ok(); };
    keep(top_.cmd_help, add<Button>("cmd_help", "Help")).on_click = [this] { app().open("app_help"); };
    // While the mouse is over one of these buttons, the yes/no and supervisor checks hold back
    // their messages. Someone who leaves a half-filled field to press Clear or Help is then not
    // stopped by a message box first.
    for (forms::Control* b : Controls{top_.cmd_delete, top_.cmd_clear, top_.cmd_help}) {
        b->on_mouse_enter = [this] { over_button_ = true; };
        b->on_mouse_leave = [this] { over_button_ = false; };
    }
    auto& force = keep(top_.chk_force, add<CheckBox>("chk_force", "Force users to login to the system."));
    // Changing the box stores nothing yet: it restyles the caption and warns. ok() is what passes
    // the state to set_sign_in_forced.
    force.on_interactive_change = [this, &force] {
        bool on = force.checked();
        force.set_font_bold(!on);
        force.set_fore_colour(on ? std::nullopt : std::optional<Colour>(rgb(255, 0, 0)));
        app().message_box(on ? "Make sure you know your user name and password (if a password has been set up), "
                               "otherwise you will not get back into the accounts system.  "
                             : "Users will no longer be asked for a user name and password when they start up the "
                               "accounts system.  ",
                          "Warning", Icon::Exclamation);
    };

    auto& pgf = keep(top_.pgf, add<PageFrame>("pgf"));
    // ---- Security.
    Page& ps = pgf.add_page("pg_security", "Security");
    keep(sec_.lbl_password, ps.add<Label>("lbl_password", "Password"));
    auto& pw = keep(sec_.txt_password, ps.add<TextBox>("txt_password"));
    pw.set_format("!");
    pw.set_max_length(10);
    pw.set_password(true);
    pw.set_typing_changes(true);
    // The box starts empty even for a user who has a password, so its text alone cannot tell
    // untouched from emptied. pw_changed_ makes that difference, and save_data passes a password
    // for an existing user only when it is set.
    pw.on_interactive_change = [this] {
        pw_changed_ = true;
        refresh_question();
    };
    keep(sec_.lbl_password_hint, ps.add<Label>("lbl_password_hint", "(max 10 chars and/or numbers, not case sensitive)"));
    struct Flag {
        const char *box, *caption, *hint;
        TextBox** input;
        Label **label, **hint_label;
    };
    for (Flag f : {Flag{"txt_allow", "Allow Login", "('N' will disable login regardless of security profile)",
                        &sec_.txt_allow, &sec_.lbl_allow, &sec_.lbl_allow_hint},
                   Flag{"txt_super", "Supervisor", "(Y/N, only supervisors can maintain other users)", &sec_.txt_super,
                        &sec_.lbl_super, &sec_.lbl_super_hint},
                   Flag{"txt_backup", "Allow Backup", "('N' will prevent user from using the backup option)",
                        &sec_.txt_backup, &sec_.lbl_backup, &sec_.lbl_backup_hint}}) {
        // Skipping the first three characters of the box name gives the label names: "txt_allow"
        // becomes "_allow", and so "lbl_allow" and "lbl_allow_hint".
        keep(*f.label, ps.add<Label>(std::string("lbl") + (f.box + 3), f.caption));
        auto& t = keep(*f.input, ps.add<TextBox>(f.box));
        t.set_format("!");
        t.set_max_length(1);
        keep(*f.hint_label, ps.add<Label>(std::string("lbl") + (f.box + 3) + "_hint", f.hint));
    }
    sec_.txt_allow->on_valid = [this] {
        // The check comes first in the condition, so its colour is updated on each pass. The
        // supervisor notice follows only for a valid N combined with Supervisor Y.
        if (check_yes_no(*sec_.txt_allow, "You must answer 'Y' or 'N' to say if this user is currently allowed to login "
                                      "or not.   ") &&
            entry(*sec_.txt_allow) == "N" && entry(*sec_.txt_super) == "Y" &&
            !over_button_)
            app().message_box("As this user account has Supervisor status, setting 'Allow Login' to 'N' will not "
                              "stop the user from accessing the accounts system. They will however, receive a "
                              "message telling them another user does not want them to login at this time.   ",
                              "Information", Icon::Information);
        return true;
    };
    sec_.txt_super->on_valid = [this] {
        check_supervisor();
        return true;
    };
    sec_.txt_backup->on_valid = [this] {
        check_yes_no(*sec_.txt_backup, "You must answer 'Y' or 'N' to say if this user is allowed to use the backup "
                                   "option.   ");
        return true;
    };
    keep(sec_.cmd_security_question, ps.add<Button>("cmd_security_question", "Security Question")).set_enabled(false);
    keep(sec_.lbl_profiles, ps.add<Label>("lbl_profiles", "Security Profile for each Company/Organization (not required if 'Supervisor' set "
                                  "to 'Y')"));
    auto& profiles = keep(sec_.lst_profiles, ps.add<ListBox>("lst_profiles"));
    profiles.set_heading("Code      Company/Organization name");
    profiles.on_click = [this, &profiles] {
        const ProfileRow* row = chosen(profiles_, profiles);
        bool on = row && !text::trim(row->code).empty();
        sec_.cmd_company_remove->set_enabled(on);
        sec_.cmd_profile->set_enabled(on);
    };
    profiles.on_dbl_click = [this, &profiles] {
        // Runs the click handler first, so that the button state tested on the next line belongs
        // to the row just double-clicked.
        profiles.on_click();
        if (sec_.cmd_profile->enabled()) open_profile();
    };
    keep(sec_.cmd_company_add, ps.add<Button>("cmd_company_add", "Add Company")).on_click = [this] { add_company(); };
    keep(sec_.cmd_company_remove, ps.add<Button>("cmd_company_remove", "Remove Company")).on_click = [this] { remove_company(); };
    keep(sec_.cmd_profile, ps.add<Button>("cmd_profile", "Security Profile")).on_click = [this] { open_profile(); };
    keep(sec_.cmd_activity, ps.add<Button>("cmd_activity", "Activity Log")).on_click = [this] {
        app().open("setup_user_activity", {Value(text::pad_right(entry(*top_.txt_who), 6))});
    };

    // ---- Login Restrictions.
    Page& pr = pgf.add_page("pg_restrict", "Login Restrictions");
    auto& restrict = keep(res_.chk_logrest, pr.add<CheckBox>("chk_logrest", "Restrict login times"));
    restrict.on_interactive_change = [this, &restrict] { set_restrict(restrict.checked()); };
    keep(res_.lbl_periods, pr.add<Label>("lbl_periods", "Only allow login during the following periods:"));
    keep(res_.lbl_periods_hint, pr.add<Label>("lbl_periods_hint", "Enter times using 24 clock, as hh.mm"));
    for (int row = 0; row < 7; ++row) {
        int block = (row + 1) % 7;  // Monday's row edits block 2 ... Sunday's block 1
        res_.days[static_cast<size_t>(row)] = &pr.add<Label>("lbl_day" + std::to_string(row + 1), day_names[row]);
        for (int i = 1; i <= 6; ++i) {
            // Slots run from 1 to 42 with Sunday's six first: Monday's row has block 1 and gets
            // slots 7 to 12, Saturday's gets 37 to 42, Sunday's 1 to 6. Odd slots are From times
            // and even slots To times; check_time and save_data rely on that pairing.
            int slot = block * 6 + i;
            auto& t = pr.add<TextBox>("txt_t" + std::to_string(slot), Value(Decimal(0)));
            res_.times[static_cast<size_t>(slot - 1)] = &t;
            t.set_input_mask("99.99");
            t.on_valid = [this, slot] {
                check_time(slot);
                return true;
            };
        }
    }
    for (int i = 1; i <= 6; ++i)
        res_.hours[static_cast<size_t>(i - 1)] = &pr.add<Label>("lbl_h" + std::to_string(i), i % 2 ? "From" : "To");
    keep(res_.lbl_dates, pr.add<Label>("lbl_dates", "Prevent login on these particular dates:"));
    auto& dates = keep(res_.lst_dates, pr.add<ListBox>("lst_dates"));
    dates.set_heading("Date      Day  Reason");
    dates.set_visible_width(50);
    dates.on_click = [this, &dates] {
        bool on = chosen(dates_, dates) != nullptr;
        res_.cmd_date_remove->set_enabled(on);
    };
    keep(res_.cmd_date_add, pr.add<Button>("cmd_date_add", "Add Date")).on_click = [this] {
        // The date window is modal and call comes back when it closes, so the reload below picks
        // up a date that was just added. The user ID is passed at its stored width of 6.
        app().call("setup_users_restriction", {Value(text::pad_right(entry(*top_.txt_who), 6))});
        load_restrictions();
    };
    keep(res_.cmd_date_remove, pr.add<Button>("cmd_date_remove", "Remove Date")).on_click = [this] { remove_date(); };
    build_option_pages();
    place();
}

// Where the controls stand, in design pixels.
void setup_users::place() {
    set_width(990);
    set_height(620);
    frame::place({{*top_.lst_users, 10, 10, 320, 300},
                  {*top_.lbl_list_note, 10, 316, 320, 48},
                  {*top_.lbl_who, 10, 374, 60, 20},
                  {*top_.txt_who, 75, 372, 70, 24},
                  {*top_.lbl_who_hint, 152, 374, 180, 20},
                  {*top_.lbl_name, 10, 404, 60, 20},
                  {*top_.txt_name, 75, 402, 220, 24},
                  {*top_.chk_force, 10, 520, 320, 24},
                  {*top_.pgf, 340, 10, 640, 600}});
    int i = 0;
    for (forms::Control* b : Controls{top_.cmd_new, top_.cmd_delete, top_.cmd_save, top_.cmd_clear, top_.cmd_ok,
                                      top_.cmd_help}) {
        // Three buttons to a line: the fourth, i = 3, starts the second line at x = 10 and y = 444
        // + 34 = 478.
        b->move(10 + (i % 3) * 108, 444 + (i / 3) * 34, 100, 28);
        ++i;
    }

    frame::place({{*sec_.lbl_password, 10, 16, 95, 20},
                  {*sec_.txt_password, 110, 14, 110, 24},
                  {*sec_.lbl_password_hint, 230, 16, 390, 20},
                  {*sec_.cmd_security_question, 10, 148, 150, 28},
                  {*sec_.lbl_profiles, 10, 188, 610, 20},
                  {*sec_.lst_profiles, 10, 212, 610, 280}});
    int y = 48;
    for (auto [caption, input, hint] : {std::tuple{sec_.lbl_allow, sec_.txt_allow, sec_.lbl_allow_hint},
                                        std::tuple{sec_.lbl_super, sec_.txt_super, sec_.lbl_super_hint},
                                        std::tuple{sec_.lbl_backup, sec_.txt_backup, sec_.lbl_backup_hint}}) {
        frame::place({{*caption, 10, y + 2, 95, 20}, {*input, 110, y, 30, 24}, {*hint, 150, y + 2, 470, 20}});
        y += 32;
    }
    i = 0;
    for (forms::Control* b : Controls{sec_.cmd_company_add, sec_.cmd_company_remove, sec_.cmd_profile, sec_.cmd_activity})
        b->move(10 + i++ * 152, 502, 144, 28);

    frame::place({{*res_.chk_logrest, 10, 12, 300, 24},
                  {*res_.lbl_periods, 10, 42, 420, 20},
                  {*res_.lbl_periods_hint, 10, 62, 420, 20},
                  {*res_.lbl_dates, 10, 312, 420, 20},
                  {*res_.lst_dates, 10, 336, 610, 190},
                  {*res_.cmd_date_add, 10, 534, 130, 28},
                  {*res_.cmd_date_remove, 150, 534, 130, 28}});
    // Each From/To pair takes 150 pixels, with the To box 64 to the right of its From: columns 0
    // to 3 stand at 110, 174, 260 and 324.
    auto column = [](int i) { return 110 + (i / 2) * 150 + (i % 2) * 64; };
    for (int i = 0; i < 6; ++i) res_.hours[static_cast<size_t>(i)]->move(column(i), 86, 58, 20);
    for (int row = 0; row < 7; ++row) {
        // The same day-to-block step as in the constructor; if the two differed, the boxes would
        // stand beside the wrong day names.
        int y = 108 + row * 28, block = (row + 1) % 7;
        res_.days[static_cast<size_t>(row)]->move(10, y + 2, 95, 20);
        for (int i = 0; i < 6; ++i) time_box(block * 6 + i + 1).move(column(i), y, 58, 24);
    }
    place_option_pages();
}

std::string setup_users::entry(const forms::Control& box) const { return text::trim(text_of(box.value())); }

bool setup_users::mandatory(const forms::Control& box) const { return wrong_.count(&box) > 0; }

// wrong_ is the record of refused inputs and the colour only displays it. Marking a control by
// colour alone would let save_data take its value as valid.
void setup_users::set_wrong(forms::Control& c, bool wrong) {
    if (wrong)
        wrong_.insert(&c);
    else
        wrong_.erase(&c);
    c.set_back_colour(wrong ? std::optional<forms::Colour>(frame::mandatory_colour) : std::nullopt);
}

bool setup_users::Load() {
    frame::setup(*this);
    // The window checks the right itself, whoever opens it.
    if (!app().user.super) {
        app().message_box("Only a supervisor can maintain users.  ", "Access denied", Icon::Stop);
        return false;
    }
    return true;
}

bool setup_users::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    db::Cursor& st = session().get("sys_st");
    auto& force = *top_.chk_force;
    // Login is forced unless the setting's record exists and holds a number other than zero. A
    // system without the record therefore starts with the box ticked.
    bool forced = !st.go(data::sys_st::sign_in_mode) || st.number(data::sys_st::sign_in_mode.field_name()).is_zero();
    force.set_value(Value(forced));
    // Gives the loaded state the look that the change handler gives it, without that handler's
    // warning message.
    force.set_font_bold(!forced);
    force.set_fore_colour(forced ? std::nullopt : std::optional<forms::Colour>(forms::rgb(255, 0, 0)));
    force.set_enabled(app().user.super);
    load_data();
    return true;
}

bool setup_users::QueryUnload() {
    // An enabled Save button stands for details that may need saving. In browsing mode load_data
    // has disabled it, so closing then asks nothing.
    if (top_.cmd_save->enabled() &&
        app().message_box(mode_ == Mode::inserting ? "Save new user?  " : "Save any changes made to user details?  ",
                          "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    return true;
}

void setup_users::Unload() {
    frame::update_form_data(*this);
}

bool setup_users::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        // Escape works as OK only while browsing. With a user open it is swallowed, so one key
        // press cannot close the window over unsaved entries.
        if (mode_ == Mode::browsing) ok();
        return true;
    }
    return false;
}

void setup_users::set_editable(bool on) {
    // The user ID is not among these fields: it stays read-only when a saved user is edited, and
    // new_user opens it separately.
    for (forms::Control* b : Controls{top_.txt_name}) b->set_read_only(!on);
    for (forms::Control* b : Controls{sec_.txt_password, sec_.txt_allow, sec_.txt_super, sec_.txt_backup})
        b->set_read_only(!on);
    res_.chk_logrest->set_enabled(on);
}

void setup_users::clear_backcolor() {
    for (forms::Control* b : Controls{top_.txt_who, top_.txt_name}) set_wrong(*b, false);
    for (forms::Control* b : Controls{sec_.txt_password, sec_.txt_allow, sec_.txt_super, sec_.txt_backup})
        set_wrong(*b, false);
    for (int slot = 1; slot <= login_time_count; ++slot) set_wrong(time_box(slot), false);
    clear_option_colours();
}

void setup_users::set_restrict(bool on) {
    // The times keep their values when the boxes are closed, so clearing the tick and setting it
    // again loses nothing. check_time passes over read-only boxes.
    for (int slot = 1; slot <= login_time_count; ++slot) time_box(slot).set_read_only(!on);
}

// The recovery question is asked of users who have a password.
void setup_users::refresh_question() {
    bool editable = !sec_.txt_password->read_only();
    // Once something is typed, the box itself decides; before that, what load_user found in the
    // record does. A user with a stored password who types and then empties the box loses access
    // to the question button until text is entered again.
    bool has = pw_changed_ ? !entry(*sec_.txt_password).empty() : has_pw_;
    sec_.cmd_security_question->set_enabled(editable && has && question_window_);
}

// Every path back to browsing ends here: after Save, Clear and Delete, at opening, and as the
// first step of a new user. It drops unsaved entries without asking, so a caller that wants them
// kept must have saved them already.
void setup_users::load_data() {
    mode_ = Mode::browsing;
    recno_ = 0;
    pw_changed_ = has_pw_ = false;
    for (forms::Control* b : Controls{top_.cmd_new, top_.cmd_ok}) b->set_enabled(true);
    for (forms::Control* b : Controls{top_.cmd_delete, top_.cmd_save, top_.cmd_clear}) b->set_enabled(false);
    for (forms::Control* b : Controls{sec_.cmd_company_add, sec_.cmd_company_remove, sec_.cmd_profile, sec_.cmd_activity, sec_.cmd_security_question})
        b->set_enabled(false);
    for (forms::Control* b : Controls{res_.cmd_date_add, res_.cmd_date_remove}) b->set_enabled(false);
    top_.lst_users->set_enabled(true);
    sec_.lst_profiles->set_enabled(false);
    res_.lst_dates->set_enabled(false);
    top_.txt_who->set_value(Value(std::string()));
    top_.txt_who->set_read_only(true);
    top_.txt_name->set_value(Value(std::string()));
    for (forms::Control* b : Controls{sec_.txt_password, sec_.txt_allow, sec_.txt_super, sec_.txt_backup})
        b->set_value(Value(std::string()));
    for (int slot = 1; slot <= login_time_count; ++slot) time_box(slot).set_value(Value(Decimal(0)));
    res_.chk_logrest->set_value(Value(false));
    set_editable(false);
    set_restrict(false);
    reset_options();
    // Comes after the fields are emptied, so that no refused mark from the previous user stays in
    // wrong_ and affects the next save.
    clear_backcolor();

    // The user list: every user in ID order.
    auto& list = *top_.lst_users;
    int top = list.top_index();
    std::vector<std::string> rows;
    user_ids_.clear();
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    const bool archived = top_.chk_show_archived->checked();
    us.scan("", [&](db::Cursor& r) {
        // A blank us_archive marks a current user; others are listed only when the show-archived
        // box is ticked. user_ids_ and rows grow together, so a list row finds its ID, and the
        // limit of 200 counts listed users, not records read.
        if (archived || text::trim(r.text("us_archive")).empty()) {
            user_ids_.push_back(r.text("us_who"));
            rows.push_back(r.text("us_who") + "  " + r.trimmed("us_name"));
        }
        return static_cast<int>(rows.size()) < max_rows;
    });
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    sec_.lst_profiles->clear();
    res_.lst_dates->clear();
    profiles_.clear();
    dates_.clear();
}

void setup_users::load_user(const std::string& who) {
    db::Cursor& us = session().select("sys_us");
    us.set_order(data::sys_us::by_user);
    // A user who is no longer on file leaves the window as it was, since nothing has been changed
    // up to this point.
    if (!us.seek_exact(text::pad_right(who, 6))) return;
    clear_backcolor();
    // Set for the length of the loading, as if the mouse were over a button, so that checks set
    // off by filling the fields show no messages. The last line of the method clears it.
    over_button_ = true;
    mode_ = Mode::editing;
    recno_ = us.recno();
    // Users cannot change their own supervisor right or delete themselves, so someone working here
    // cannot remove their own access by either route.
    bool me = text::trim(us.text("us_who")) == text::trim(app().user.who);
    // frame::super_user decides from the ID and the stored mark together, so a user may count as a
    // supervisor whatever us_super alone says. The page shows that result, and backup is then
    // fixed at Y.
    bool super = frame::super_user(app(), us.text("us_who"), us.text("us_super"));
    set_editable(true);
    sec_.txt_super->set_read_only(me);
    sec_.txt_backup->set_read_only(super);
    top_.txt_who->set_value(Value(us.text("us_who")));
    top_.txt_name->set_value(Value(us.trimmed("us_name")));
    sec_.txt_password->set_value(Value(std::string()));
    pw_changed_ = false;
    // An account counts as having a password when an empty one does not match the stored value.
    // The password itself is not shown in the box.
    has_pw_ = !frame::user_secret_matches("", us.text("us_pass"));
    sec_.txt_allow->set_value(Value(us.trimmed("us_allow")));
    sec_.txt_super->set_value(Value(super ? "Y" : "N"));
    sec_.txt_backup->set_value(Value(super ? "Y" : us.trimmed("us_aback")));
    sec_.cmd_company_add->set_enabled(!super);
    bool restricted = us.trimmed("us_logrest") == "Y";
    res_.chk_logrest->set_value(Value(restricted));
    std::string lt = us.text("us_logtime");
    // Slots count from 1 and login_time_at from 0, so slot 7, Monday's first From, reads entry 6
    // of the stored text.
    for (int slot = 1; slot <= login_time_count; ++slot) time_box(slot).set_value(Value(login_time_at(lt, slot - 1)));
    set_restrict(restricted);
    top_.cmd_delete->set_enabled(!me);
    for (forms::Control* b : Controls{top_.cmd_clear, top_.cmd_save, top_.cmd_ok, top_.cmd_new}) b->set_enabled(true);
    sec_.cmd_activity->set_enabled(true);
    res_.cmd_date_add->set_enabled(true);
    sec_.lst_profiles->clear();
    profiles_.clear();
    load_options(us);
    // Supervisors need no company profiles, so their list stays empty. For other users
    // load_profiles also turns on the list and the Add Company button.
    if (!super) load_profiles();
    load_restrictions();
    refresh_question();
    over_button_ = false;
}

void setup_users::load_profiles() {
    auto& list = *sec_.lst_profiles;
    int top = list.top_index();
    std::vector<std::string> rows;
    std::string who = text::pad_right(entry(*top_.txt_who), 6);
    db::Cursor& up = session().get("sys_up");
    db::Cursor& co = session().get("sys_co");
    up.set_order(data::sys_up::by_user_company);
    co.set_order(data::sys_co::by_company);
    profiles_.clear();
    up.scan(who, [&](db::Cursor& r) {
        std::string code = r.text("up_company");
        // The code is kept as read, not trimmed, because add_company compares it with a code
        // padded to 8. A profile whose company is gone still gets a row, so that it can be
        // removed.
        profiles_.push_back({code, co.seek_exact(code) ? co.trimmed("co_name") : "Company not found?"});
        rows.push_back(code + "  " + profiles_.back().name);
        return static_cast<int>(rows.size()) < max_rows;
    });
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    list.set_enabled(true);
    sec_.cmd_company_add->set_enabled(true);
    sec_.cmd_company_remove->set_enabled(false);
    sec_.cmd_profile->set_enabled(false);
}

void setup_users::load_restrictions() {
    auto& list = *res_.lst_dates;
    int top = list.top_index();
    std::vector<std::string> rows;
    dates_.clear();
    db::Cursor& ur = session().get("sys_ur");
    ur.set_order(data::sys_ur::by_user_date);
    DateFormat two_digit = app().date_format();
    ur.scan(text::pad_right(entry(*top_.txt_who), 6), [&](db::Cursor& r) {
        Date d = r.date("ur_date");
        dates_.push_back({r.recno(), text::pad_right(short_date(d, two_digit), 8)});
        rows.push_back(dates_.back().date + "  " + short_day(d) + "  " + text::pad_right(r.text("ur_reason"), 25));
        return rows.size() < 1000;
    });
    // The scan delivers the dates in ascending order. Both vectors must be reversed together, or
    // the chosen row would lead remove_date to another date's record.
    std::reverse(rows.begin(), rows.end());  // newest first
    std::reverse(dates_.begin(), dates_.end());
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    list.set_enabled(true);
}

bool setup_users::check_id() {
    std::string id = entry(*top_.txt_who);
    bool ok = !id.empty();
    if (ok) {
        db::Cursor& us = session().get("sys_us");
        us.set_order(data::sys_us::by_user);
        // The ID is sought in the form save_data uses, capitals padded to 6, so "ab" is compared
        // as "AB" and four blanks. An empty ID is refused by colour and disabled buttons only,
        // without a message.
        if (us.seek_exact(text::pad_right(text::upper(id), 6))) {
            ok = false;
            app().message_box("User ID already in use, please use another.  ", "Invalid input", Icon::Stop);
        }
    }
    set_wrong(*top_.txt_who, !ok);
    top_.cmd_save->set_enabled(ok);
    top_.cmd_ok->set_enabled(ok);
    return ok;
}

bool setup_users::check_yes_no(forms::TextBox& box, const std::string& message) {
    std::string v = entry(box);
    bool ok = v == "Y" || v == "N";
    // The mark and the result are the same whether or not the message is held back, so a value
    // refused in silence is still replaced on saving.
    set_wrong(box, !ok);
    if (!ok && !over_button_) app().message_box(message, "Invalid input", Icon::Stop);
    return ok;
}

void setup_users::check_supervisor() {
    if (!check_yes_no(*sec_.txt_super, "You must answer 'Y' or 'N' to say if this user is a Supervisor or not.  ")) return;
    bool super = entry(*sec_.txt_super) == "Y";
    if (!over_button_)
        app().message_box(
            super ? "As this user is setup as a supervisor, there is no need to create any security profiles as they "
                    "automatically have full access to every company/organization.  "
                  : "As this user is not setup as a supervisor, you will need to create a Security Profile for this "
                    "user for each set of company/organziation accounts they need access to.  If you are creating a "
                    "new user, you will need to save the users details before the security options become "
                    "available.  ",
            "Information", Icon::Information);
    // Backup follows the supervisor right: Y is written and the box closed. Going back to N opens
    // the box again but leaves the Y in it.
    if (super) sec_.txt_backup->set_value(Value("Y"));
    sec_.txt_backup->set_read_only(super);
    // Company access is given to saved users only.
    sec_.cmd_company_add->set_enabled(!super && mode_ == Mode::editing);
    // A saved user changed to N gets the profile list at once, before the change itself is stored;
    // a new user has to be saved first.
    if (!super && mode_ == Mode::editing) load_profiles();
}

bool setup_users::check_time(int slot) {
    forms::Control& c = time_box(slot);
    // Closed boxes are accepted as they are, since with the restriction off their times cannot be
    // edited.
    if (c.read_only()) return true;
    set_wrong(c, false);
    Decimal t = c.value().kind() == Value::Kind::Number ? c.value().number() : Decimal(0);
    bool is_to = slot % 2 == 0;
    // Only a To time has a partner to compare with here, the slot before it. For a From time it
    // stays empty and the reverse comparison is made further down.
    std::optional<Decimal> from;
    if (is_to) {
        const Value& f = time_box(slot - 1).value();
        from = f.kind() == Value::Kind::Number ? f.number() : Decimal(0);
    }
    std::optional<std::string> problem = login_time_problem(t, from);
    if (!problem && !is_to) {
        // A From after a To already given leaves a window that never admits.
        const Value& tv = time_box(slot + 1).value();
        Decimal to = tv.kind() == Value::Kind::Number ? tv.number() : Decimal(0);
        // A zero To counts as not filled in yet, so entering From first raises no complaint. With
        // To at 17.00, a From of 18.00 is refused and 9.00 passes.
        if (!to.is_zero() && t > to) problem = "You can not enter a 'From' time that is after the 'To' time.   ";
    }
    if (!problem) return true;
    set_wrong(c, true);
    app().message_box(*problem, "Invalid input", Icon::Exclamation);
    return false;
}

void setup_users::new_user() {
    if (mode_ != Mode::browsing && !save_data()) return;
    // Has to run before the lines below, because it sets browsing mode, closes the fields and
    // disables buttons, all of which this method then changes for inserting.
    load_data();
    clear_backcolor();
    // Save and OK stay off until check_id has accepted an ID. Clear is the way out of an
    // unfinished entry.
    for (forms::Control* b : Controls{top_.cmd_new, top_.cmd_delete, top_.cmd_save, top_.cmd_ok}) b->set_enabled(false);
    top_.cmd_clear->set_enabled(true);
    top_.lst_users->set_enabled(false);
    mode_ = Mode::inserting;
    set_editable(true);
    top_.txt_who->set_read_only(false);
    top_.txt_who->set_value(Value(std::string(6, ' ')));
    sec_.txt_allow->set_value(Value("Y"));
    // A new user starts without the supervisor right.
    sec_.txt_super->set_value(Value("N"));
    sec_.txt_backup->set_value(Value("Y"));
    new_user_options();
    // Makes refresh_question judge by the password box, as a new user has no stored password to go
    // by.
    pw_changed_ = true;
    top_.pgf->set_active_page(1);
    app().set_focus(*top_.txt_who);
}

// Collects and stores the entries but leaves the mode and the fields alone, so callers reload or
// close afterwards. False means nothing was accepted and the user should stay on the entries.
bool setup_users::save_data() {
    std::string id = text::upper(entry(*top_.txt_who));
    if (id.empty()) {
        app().message_box("Can not save, you need to enter a user ID code.  ", "Input required", Icon::Stop);
        return false;
    }
    frame::Session& s = app();
    auto yes_no = [&](const forms::TextBox& box, const char* otherwise) {
        std::string v = entry(box);
        // A refused or missing answer is replaced and does not stop the save: Supervisor falls
        // back to N, so the right is given only by a clear Y, while Allow Login and Allow Backup
        // fall back to Y.
        return mandatory(box) || (v != "Y" && v != "N") ? std::string(otherwise) : v;
    };
    UserEntry u;
    u.who = id;
    u.name = entry(*top_.txt_name);
    u.supervisor = yes_no(*sec_.txt_super, "N") == "Y";
    u.allow = yes_no(*sec_.txt_allow, "Y");
    u.allow_backup = yes_no(*sec_.txt_backup, "Y");
    u.restricted = res_.chk_logrest->checked();
    // A window with a refused time is stored empty.
    std::vector<Decimal> times(login_time_count);
    for (int slot = 1; slot <= login_time_count; ++slot) {
        const Value& v = time_box(slot).value();
        times[slot - 1] = v.kind() == Value::Kind::Number ? v.number() : Decimal(0);
    }
    // Steps through From/To pairs with w as the zero-based From index. If slot 8 is refused, w = 6
    // and both times[6] and times[7] become zero, so half a window is never stored.
    for (int w = 0; w < login_time_count; w += 2)
        if (mandatory(time_box(w + 1)) || mandatory(time_box(w + 2))) times[w] = times[w + 1] = Decimal(0);
    for (const Decimal& t : times) u.login_times += login_time_text(t);
    option_values(u.options);
    // For an existing user with an untouched box the password is left unset in the entry, so the
    // empty box is not passed on as a new password.
    if (mode_ == Mode::inserting || pw_changed_) u.password = entry(*sec_.txt_password);

    // Record number 0 stands for a new user; an edit names the record that load_user found.
    switch (save_user(ctx(), mode_ == Mode::inserting ? 0 : recno_, u)) {
    // Can happen although check_id passed, for instance when another workstation has created the
    // same ID in the meantime.
    case UserSaved::id_in_use:
        s.message_box("User ID already in use, please use another.  ", "Invalid input", Icon::Stop);
        set_wrong(*top_.txt_who, true);
        return false;
    case UserSaved::locked:
        s.message_box("Can not save, record locked by another form or user?", "", Icon::Stop);
        return false;
    case UserSaved::saved:
        break;
    }
    // Someone who saves their own account gets their login details read again, so the running
    // session works with the new values and not those from login.
    if (text::pad_right(id, 6) == text::pad_right(s.user.who, 6)) {
        session().select("sys_us");
        frame::get_user_login_details(ctx());
    }
    return true;
}

void setup_users::clear() { load_data(); }

void setup_users::delete_user() {
    std::string who = text::pad_right(entry(*top_.txt_who), 6);
    // The button is already disabled in these cases; testing again keeps the rule even if the
    // method is reached some other way.
    if (mode_ != Mode::editing || text::trim(who) == text::trim(app().user.who)) return;
    if (app().message_box("Do you really want to delete user " + entry(*top_.txt_name) + "?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    // The namespace is needed here: inside the class the plain name means this method, which takes
    // no arguments.
    const frame::Result<bool> done = company::delete_user(ctx(), recno_);
    if (!done) app().message_box(done.reason(), "Delete not possible", Icon::Stop);
    load_data();
}

void setup_users::ok() {
    if (top_.cmd_save->enabled() &&
        app().message_box(mode_ == Mode::inserting ? "Save new user?  " : "Save any changes made to user details?  ",
                          "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    if (app().user.super) set_sign_in_forced(ctx(), top_.chk_force->checked());
    // Stops QueryUnload from asking the same question a second time while the window closes.
    top_.cmd_save->set_enabled(false);
    Release();
}

void setup_users::add_company() {
    // Company access is given to saved users only.
    if (mode_ != Mode::editing) return;
    Value got = app().call("find_company");
    std::string code = text::left(text_of(got), 8);
    // An empty result means no company was picked, and nothing is added.
    if (text::trim(code).empty()) return;
    code = text::pad_right(code, 8);
    // A company already in the list is passed over without a message, so a user gets no second
    // profile for it from here.
    for (const ProfileRow& row : profiles_)
        if (row.code == code) return;
    add_company_access(ctx(), entry(*top_.txt_who), code);
    load_profiles();
}

void setup_users::remove_company() {
    const ProfileRow* chose = chosen(profiles_, *sec_.lst_profiles);
    if (!chose) return;
    // Copied, because the name and code are needed after the question has been shown, when the
    // list may have been refilled.
    const ProfileRow row = *chose;
    db::Cursor& up = session().get("sys_up");
    up.set_order(data::sys_up::by_user_company);
    // Looked up before the question, so nobody is asked to confirm the removal of a profile that
    // is already gone.
    if (!up.seek_exact(text::pad_right(entry(*top_.txt_who), 6) + text::pad_right(row.code, 8))) {
        app().message_box(profile_not_found, "Look up failed", Icon::Stop);
        return;
    }
    if (app().message_box("Are you sure you want to remove the security profile for " + text::trim(row.name) +
                              " for user " + entry(*top_.txt_name) + "\r\r(they will no longer be able to access those "
                                                                  "accounts)  ",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> removed = remove_company_access(ctx(), entry(*top_.txt_who), row.code);
    if (!removed) {
        // The record can still vanish or be locked while the question is open. The text of the
        // reason tells the two apart and picks the title.
        if (removed.reason() == profile_not_found)
            app().message_box(removed.reason(), "Look up failed", Icon::Stop);
        else
            app().message_box(removed.reason(), "Record locked", Icon::Stop);
        return;
    }
    load_profiles();
}

void setup_users::open_profile() {
    const ProfileRow* row = chosen(profiles_, *sec_.lst_profiles);
    if (!row) return;
    // The order of ID, name and company code is what the profile editor's Load reads as parameters
    // 1, 2 and 3.
    app().open("setup_user_profile", {Value(text::pad_right(entry(*top_.txt_who), 6)), Value(entry(*top_.txt_name)),
                                      Value(row->code)});
}

void setup_users::remove_date() {
    const DateRow* row = chosen(dates_, *res_.lst_dates);
    if (!row || row->recno == 0) {
        app().message_box("Login Restriction Date record not found?  ", "Lookup failed", Icon::Stop);
        return;
    }
    const int64_t recno = row->recno;
    if (app().message_box("Remove the date " + row->date + " from the list?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    const frame::Result<bool> removed = remove_login_restriction(ctx(), recno);
    // The list is read again even after a failure, so a date that someone else removed disappears
    // from it.
    if (!removed) app().message_box(removed.reason(), "Lookup failed", Icon::Stop);
    load_restrictions();
}

// ---- The barred-date window.

setup_users_restriction::setup_users_restriction() : Window("setup_users_restriction") {
    using namespace forms;
    uses_tables({"sys_ur"});
    set_caption("Prevent Login On Date");
    set_modal(true);
    add<Label>("lbl_date", "Date");
    txt_date_ = &add<TextBox>("txt_date", Value(Date()));
    add<Label>("lbl_reason", "Reason");
    txt_reason_ = &add<TextBox>("txt_reason");
    // The same 25 characters that load_restrictions gives the reason in the list, so a full entry
    // is shown uncut.
    txt_reason_->set_max_length(25);
    auto& ok = add<Button>("cmd_ok", "OK");
    ok.set_default(true);
    auto& cancel = add<Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] { Release(); };
    ok.on_click = [this] {
        const Value& v = txt_date_->value();
        // Without a real date nothing is stored and the window stays open for another try.
        if (v.kind() != Value::Kind::Date || v.date().blank()) {
            app().message_box("Please enter the date on which this user may not login.  ", "Input required",
                              Icon::Stop);
            return;
        }
        std::string who = text::pad_right(text::trim(text_of(param(1))), 6);
        add_login_restriction(ctx(), text_of(param(1)), v.date(), text_of(txt_reason_->value()));
        Release();
    };
}

bool setup_users_restriction::Load() {
    frame::setup(*this);
    return true;
}

bool setup_users_restriction::Init() {
    frame::setup_display(*this);
    app().position_form(*this);
    // Starts with today's date, so pressing OK at once bars the user for today.
    txt_date_->set_value(Value(app().now().date()));
    return true;
}

void setup_users_restriction::Unload() {
    frame::update_form_data(*this);
}

}  // namespace acc::company

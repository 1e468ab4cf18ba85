// The user accounts window: the user list, the Security and Login Restrictions pages,
// saving and deleting users, and the force-login switch; and the barred-date window.
#include "company/users/user_accounts.h"

#include <algorithm>

#include "company/company_details.h"
#include "access/login_rules.h"
#include "access/new_user.h"
#include "access/rights.h"
#include "company/users/user_lists.h"
#include "data/settings_slots.h"
#include "data/tables_company.h"
#include "data/tables_users.h"
#include "frame/startup/login.h"
#include "platform/db/database.h"
#include "platform/forms/keys.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

using forms::Answer;
using forms::Buttons;
using forms::Icon;

// The pages' controls are addressed by dotted path, so code joins one of these prefixes to a box
// name; a bare name such as "txt_who" reaches a control that stands on the window itself.
constexpr const char* sec = "pgf.pg_security.";
constexpr const char* res = "pgf.pg_restrict.";
constexpr const char* day_names[] = {"Monday", "Tuseday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// Caps the user list and the profile list. The scan callbacks return false once this many rows are
// held, which ends the scan.
constexpr int max_rows = 200;



// The table starts at Sunday and dow() counts from 1, so a dow() of 1 gives "Sun" and 7 gives
// "Sat". The screen rows use the Monday-first day_names instead, so the two tables can't share an
// index.
std::string short_day(const Date& d) {
    static const char* const names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names[(d.dow() - 1) % 7];
}

// Slots count from 1. Slot 13 gives "pgf.pg_restrict.txt_t13", the same name the constructor gave
// the box.
std::string time_box(int slot) { return std::string(res) + "txt_t" + std::to_string(slot); }

}  // namespace

// Creates the controls and wires their events to the methods below. Nothing is read from the
// database here; Init does that once the controls exist.
setup_users::setup_users() : Window("setup_users") {
    using namespace forms;
    uses_tables({"sys_co", "sys_us", "sys_ur", "sys_up", "log_ul", "sys_st"});
    set_caption("Setup  -  Users");
    set_key_preview(true);
    auto& list = add<ListBox>("lst_users");
    list.set_heading("ID      Name");
    // List rows count from 1, and an index of 0 means no row is chosen. The user ID is the first
    // six characters of the row, as load_data writes it, so the row layout and this handler must
    // change together.
    list.on_click = [this, &list] {
        std::string row = list.list_index() > 0 ? list.row(list.list_index()) : "";
        if (text::trim(text::left(row, 6)).empty()) return;
        if (mode_ != Mode::browsing && !save_data()) return;  // a refused save keeps the changes
        load_user(text::left(row, 6));
    };
    add<Label>("lbl_list_note", "The above list of users are for all companies or organizations that are set up in the "
                                "system.  Left click on a user to select.");
    add<Label>("lbl_who", "User ID");
    auto& who = add<TextBox>("txt_who");
    who.set_format("!");
    who.set_max_length(6);
    // The ID is tested while a new user is typed; for a saved user the box is read-only. The
    // result of check_id is not returned: a bad ID shows in the colour and in the disabled Save
    // and OK buttons.
    who.on_valid = [this] {
        if (mode_ == Mode::inserting) check_id();
        return true;
    };
    add<Label>("lbl_who_hint", "(usually the persons initials)");
    add<Label>("lbl_name", "Name");
    add<TextBox>("txt_name").set_max_length(20);

    add<Button>("cmd_new", "New User").on_click = [this] { new_user(); };
    add<Button>("cmd_delete", "Delete User").on_click = [this] { delete_user(); };
    // A successful save goes back to browsing with a fresh list. A refused one skips load_data, so
    // the typed values stay on screen.
    add<Button>("cmd_save", "Save").on_click = [this] {
        if (save_data()) load_data();
    };
    add<Button>("cmd_clear", "Clear").on_click = [this] { clear(); };
    auto& okb = add<Button>("cmd_ok", "OK");
    okb.on_click = [this] { ok(); };
    add<Button>("cmd_help", "Help").on_click = [this] { app().open("app_help"); };
    // While the mouse is over one of these buttons the Y/N checks still colour a bad box but show
    // no message. Without this, leaving a half-filled box to press Clear would first bring up a
    // complaint about that box.
    for (const char* b : {"cmd_delete", "cmd_clear", "cmd_help"}) {
        (*this)[b].on_mouse_enter = [this] { over_button_ = true; };
        (*this)[b].on_mouse_leave = [this] { over_button_ = false; };
    }
    auto& force = add<CheckBox>("chk_force", "Force users to login to the system.");
    // Changes the look and warns the user, but stores nothing; ok() writes the switch when the
    // window is closed with OK. Off is the state that stands out, in bold red.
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

    auto& pgf = add<PageFrame>("pgf");
    // ---- Security.
    Page& ps = pgf.add_page("pg_security", "Security");
    ps.add<Label>("lbl_password", "Password");
    auto& pw = ps.add<TextBox>("txt_password");
    pw.set_format("!");
    pw.set_max_length(10);
    pw.set_password(true);
    pw.set_typing_changes(true);
    // load_user leaves the box empty even when a password is stored, so its content alone can't
    // tell "unchanged" from "removed". This flag does: save_data writes a new hash for a saved
    // user when it is set.
    pw.on_interactive_change = [this] {
        pw_changed_ = true;
        refresh_question();
    };
    ps.add<Label>("lbl_password_hint", "(max 10 chars and/or numbers, not case sensitive)");
    struct Flag {
        const char *box, *caption, *hint;
    };
    for (Flag f : {Flag{"txt_allow", "Allow Login", "('N' will disable login regardless of security profile)"},
                   Flag{"txt_super", "Supervisor", "(Y/N, only supervisors can maintain other users)"},
                   Flag{"txt_backup", "Allow Backup", "('N' will prevent user from using the backup option)"}}) {
        // Adding 3 to the pointer skips "txt", so "txt_allow" yields "lbl_allow" and
        // "lbl_allow_hint". place() builds the same names from "allow", "super" and "backup".
        ps.add<Label>(std::string("lbl") + (f.box + 3), f.caption);
        auto& t = ps.add<TextBox>(f.box);
        t.set_format("!");
        t.set_max_length(1);
        ps.add<Label>(std::string("lbl") + (f.box + 3) + "_hint", f.hint);
    }
    // check_yes_no comes first so that the box is coloured whatever the answer. The extra notice
    // needs a valid 'N' together with Supervisor 'Y', and the mouse away from the three quiet
    // buttons.
    ctl(std::string(sec) + "txt_allow").on_valid = [this] {
        if (check_yes_no("txt_allow", "You must answer 'Y' or 'N' to say if this user is currently allowed to login "
                                      "or not.   ") &&
            entry(std::string(sec) + "txt_allow") == "N" && entry(std::string(sec) + "txt_super") == "Y" &&
            !over_button_)
            app().message_box("As this user account has Supervisor status, setting 'Allow Login' to 'N' will not "
                              "stop the user from accessing the accounts system. They will however, receive a "
                              "message telling them another user does not want them to login at this time.   ",
                              "Information", Icon::Information);
        return true;
    };
    ctl(std::string(sec) + "txt_super").on_valid = [this] {
        check_supervisor();
        return true;
    };
    ctl(std::string(sec) + "txt_backup").on_valid = [this] {
        check_yes_no("txt_backup", "You must answer 'Y' or 'N' to say if this user is allowed to use the backup "
                                   "option.   ");
        return true;
    };
    // Starts disabled; refresh_question decides when it may be used.
    ps.add<Button>("cmd_security_question", "Security Question").set_enabled(false);
    ps.add<Label>("lbl_profiles", "Security Profile for each Company/Organization (not required if 'Supervisor' set "
                                  "to 'Y')");
    auto& profiles = ps.add<ListBox>("lst_profiles");
    profiles.set_heading("Code      Company/Organization name");
    // Both buttons act on the chosen row, so they are enabled when a row with a company code in
    // its first eight characters is selected.
    profiles.on_click = [this, &profiles] {
        bool on = profiles.list_index() > 0 && !text::trim(text::left(profiles.row(profiles.list_index()), 8)).empty();
        ctl(std::string(sec) + "cmd_company_remove").set_enabled(on);
        ctl(std::string(sec) + "cmd_profile").set_enabled(on);
    };
    // Runs the click handler first, so the button state matches the row under the double click,
    // then uses that state as the test for opening the profile.
    profiles.on_dbl_click = [this, &profiles] {
        profiles.on_click();
        if (ctl(std::string(sec) + "cmd_profile").enabled()) open_profile();
    };
    ps.add<Button>("cmd_company_add", "Add Company").on_click = [this] { add_company(); };
    ps.add<Button>("cmd_company_remove", "Remove Company").on_click = [this] { remove_company(); };
    ps.add<Button>("cmd_profile", "Security Profile").on_click = [this] { open_profile(); };
    ps.add<Button>("cmd_activity", "Activity Log").on_click = [this] {
        app().open("setup_user_activity", {Value(text::pad_right(entry("txt_who"), 6))});
    };

    // ---- Login Restrictions.
    Page& pr = pgf.add_page("pg_restrict", "Login Restrictions");
    auto& restrict = pr.add<CheckBox>("chk_logrest", "Restrict login times");
    restrict.on_interactive_change = [this, &restrict] { set_restrict(restrict.checked()); };
    pr.add<Label>("lbl_periods", "Only allow login during the following periods:");
    pr.add<Label>("lbl_periods_hint", "Enter times using 24 clock, as hh.mm");
    for (int row = 0; row < 7; ++row) {
        int block = (row + 1) % 7;  // Monday's row edits block 2 ... Sunday's block 1
        pr.add<Label>("lbl_day" + std::to_string(row + 1), day_names[row]);
        for (int i = 1; i <= 6; ++i) {
            // Each day has six slots: odd ones are From, even ones To. Row 0, Monday, has block 1
            // and so slots 7 to 12; row 6, Sunday, has block 0 and slots 1 to 6. The stored times
            // follow slot order, so Sunday comes first in the record though it is last on screen.
            int slot = block * 6 + i;
            auto& t = pr.add<TextBox>("txt_t" + std::to_string(slot), Value(Decimal(0)));
            t.set_input_mask("99.99");
            // The result of check_time is dropped and the entry accepted, so the user can move on.
            // The box stays marked, and save_data empties the marked window.
            t.on_valid = [this, slot] {
                check_time(slot);
                return true;
            };
        }
    }
    for (int i = 1; i <= 6; ++i) pr.add<Label>("lbl_h" + std::to_string(i), i % 2 ? "From" : "To");
    pr.add<Label>("lbl_dates", "Prevent login on these particular dates:");
    auto& dates = pr.add<ListBox>("lst_dates");
    dates.set_heading("Date      Day  Reason");
    // The row is longer than this width: its record number starts at position 50, just past the
    // visible part, where remove_date reads it.
    dates.set_visible_width(50);
    dates.on_click = [this, &dates] {
        bool on = dates.list_index() > 0 && !text::trim(text::left(dates.row(dates.list_index()), 8)).empty();
        ctl(std::string(res) + "cmd_date_remove").set_enabled(on);
    };
    // The list is read again afterwards so that a date just added appears.
    pr.add<Button>("cmd_date_add", "Add Date").on_click = [this] {
        app().call("setup_users_restriction", {Value(text::pad_right(entry("txt_who"), 6))});
        load_restrictions();
    };
    pr.add<Button>("cmd_date_remove", "Remove Date").on_click = [this] { remove_date(); };
    // The option pages have to be built before place(), which ends by positioning their controls
    // too.
    build_option_pages();
    place();
}

// Where the controls stand, in design pixels.
void setup_users::place() {
    set_width(990);
    set_height(620);
    // Looks each control up by path, so place() can run only after the controls have been added.
    auto at = [this](const std::string& path, int l, int t, int w, int h) { ctl(path).move(l, t, w, h); };
    at("lst_users", 10, 10, 320, 300);
    at("lbl_list_note", 10, 316, 320, 48);
    at("lbl_who", 10, 374, 60, 20);
    at("txt_who", 75, 372, 70, 24);
    at("lbl_who_hint", 152, 374, 180, 20);
    at("lbl_name", 10, 404, 60, 20);
    at("txt_name", 75, 402, 220, 24);
    const char* buttons[] = {"cmd_new", "cmd_delete", "cmd_save", "cmd_clear", "cmd_ok", "cmd_help"};
    // Three buttons to a row: i = 4, cmd_ok, lands in column 1 of the second row, at x 118 and y
    // 478.
    for (int i = 0; i < 6; ++i) at(buttons[i], 10 + (i % 3) * 108, 444 + (i / 3) * 34, 100, 28);
    at("chk_force", 10, 520, 320, 24);
    at("pgf", 340, 10, 640, 600);

    std::string p = sec;
    at(p + "lbl_password", 10, 16, 95, 20);
    at(p + "txt_password", 110, 14, 110, 24);
    at(p + "lbl_password_hint", 230, 16, 390, 20);
    const char* flags[] = {"allow", "super", "backup"};
    for (int i = 0; i < 3; ++i) {
        int y = 48 + i * 32;
        at(p + "lbl_" + flags[i], 10, y + 2, 95, 20);
        at(p + "txt_" + flags[i], 110, y, 30, 24);
        at(p + "lbl_" + flags[i] + "_hint", 150, y + 2, 470, 20);
    }
    at(p + "cmd_security_question", 10, 148, 150, 28);
    at(p + "lbl_profiles", 10, 188, 610, 20);
    at(p + "lst_profiles", 10, 212, 610, 280);
    const char* company_buttons[] = {"cmd_company_add", "cmd_company_remove", "cmd_profile", "cmd_activity"};
    for (int i = 0; i < 4; ++i) at(p + company_buttons[i], 10 + i * 152, 502, 144, 28);

    p = res;
    at(p + "chk_logrest", 10, 12, 300, 24);
    at(p + "lbl_periods", 10, 42, 420, 20);
    at(p + "lbl_periods_hint", 10, 62, 420, 20);
    // A From/To pair takes 150 pixels and its To box stands 64 to the right of its From box. Index
    // 3, the second To, gives 110 + 150 + 64 = 324.
    auto column = [](int i) { return 110 + (i / 2) * 150 + (i % 2) * 64; };
    for (int i = 0; i < 6; ++i) at(p + "lbl_h" + std::to_string(i + 1), column(i), 86, 58, 20);
    for (int row = 0; row < 7; ++row) {
        // The row-to-block step must match the one in the constructor, or the boxes would stand
        // beside the wrong day.
        int y = 108 + row * 28, block = (row + 1) % 7;
        at(p + "lbl_day" + std::to_string(row + 1), 10, y + 2, 95, 20);
        for (int i = 0; i < 6; ++i) at(time_box(block * 6 + i + 1), column(i), y, 58, 24);
    }
    at(p + "lbl_dates", 10, 312, 420, 20);
    at(p + "lst_dates", 10, 336, 610, 190);
    at(p + "cmd_date_add", 10, 534, 130, 28);
    at(p + "cmd_date_remove", 150, 534, 130, 28);
    place_option_pages();
}

forms::Control& setup_users::ctl(const std::string& path) const { return (*this)[path]; }

// Trims the value, so a box holding only blanks counts as empty. new_user relies on this when it
// fills the ID box with six spaces.
std::string setup_users::entry(const std::string& box) const { return text::trim(text_of(ctl(box).value())); }

// True while the box is marked as wrong, not merely when it is a required one. save_data asks this
// to decide whether a value may be stored.
bool setup_users::mandatory(const std::string& box) const { return wrong_.count(&ctl(box)) > 0; }

// Keeps the set and the background colour in step. Colouring a box directly would leave save_data
// unaware that its value was refused.
void setup_users::set_wrong(forms::Control& c, bool wrong) {
    if (wrong)
        wrong_.insert(&c);
    else
        wrong_.erase(&c);
    c.set_back_colour(wrong ? std::optional<forms::Colour>(mandatory_colour) : std::nullopt);
}

bool setup_users::Load() {
    frame::setup(*this);
    // The window checks the right itself, whoever opens it.
    if (!app().user_super) {
        app().message_box("Only a supervisor can maintain users.  ", "Access denied", Icon::Stop);
        return false;
    }
    return true;
}

bool setup_users::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    db::Cursor& st = session().get("sys_st");
    auto& force = get<forms::CheckBox>("chk_force");
    // The system counts as forcing login when the settings record is missing or holds zero; a
    // non-zero value switches it off. ok() writes the same meaning back.
    bool forced = !st.go(data::sys_st::sign_in_mode) || st.number(data::sys_st::sign_in_mode.field_name()).is_zero();
    force.set_value(Value(forced));
    // Repeats the styling of the change handler, so a switched-off login is red from the start,
    // without the handler's warning message.
    force.set_font_bold(!forced);
    force.set_fore_colour(forced ? std::nullopt : std::optional<forms::Colour>(forms::rgb(255, 0, 0)));
    force.set_enabled(app().user_super);
    load_data();
    return true;
}

bool setup_users::QueryUnload() {
    // An enabled Save button stands for "a user is open", whether or not anything was typed. A new
    // user whose ID has not passed check_id has Save disabled, so no question is asked.
    if (get<forms::Button>("cmd_save").enabled() &&
        app().message_box(mode_ == Mode::inserting ? "Save new user?  " : "Save any changes made to user details?  ",
                          "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    return true;
}

void setup_users::Unload() {
    frame::update_form_data(*this);
}

// Escape closes the window through ok() while browsing. With a user open the key is swallowed, so
// a stray press can't end the edit.
bool setup_users::KeyPress(int key, int shift_state) {
    if (key == forms::key::escape && shift_state == 0) {
        if (mode_ == Mode::browsing) ok();
        return true;
    }
    return false;
}

// Covers the fields that open and close together. The ID box is left to the callers and the time
// boxes to set_restrict. load_user narrows some of these fields further, so its own settings must
// come after this call.
void setup_users::set_editable(bool on) {
    for (const char* b : {"txt_name"}) ctl(b).set_read_only(!on);
    for (const char* b : {"txt_password", "txt_allow", "txt_super", "txt_backup"})
        ctl(std::string(sec) + b).set_read_only(!on);
    ctl(std::string(res) + "chk_logrest").set_enabled(on);
}

// Works through set_wrong rather than the colours alone, so the marks go too. A mark left from the
// previous user would make the next save replace a good value with a default.
void setup_users::clear_backcolor() {
    for (const char* b : {"txt_who", "txt_name"}) set_wrong(ctl(b), false);
    for (const char* b : {"txt_password", "txt_allow", "txt_super", "txt_backup"})
        set_wrong(ctl(std::string(sec) + b), false);
    for (int slot = 1; slot <= login_time_count; ++slot) set_wrong(ctl(time_box(slot)), false);
    clear_option_colours();
}

// The boxes keep their values when locked, so unticking and ticking the restriction again brings
// back the same times. check_time passes over locked boxes.
void setup_users::set_restrict(bool on) {
    for (int slot = 1; slot <= login_time_count; ++slot) ctl(time_box(slot)).set_read_only(!on);
}

// The recovery question is asked of users who have a password.
void setup_users::refresh_question() {
    bool editable = !ctl(std::string(sec) + "txt_password").read_only();
    // Once the password box has been touched, its content decides; before that, has_pw_ tells what
    // the stored record holds. This lets the button follow a password as it is typed or cleared.
    bool has = pw_changed_ ? !entry(std::string(sec) + "txt_password").empty() : has_pw_;
    ctl(std::string(sec) + "cmd_security_question").set_enabled(editable && has && question_window_);
}

// Brings the window back to its resting state: no user open, fields empty and locked, user list
// rebuilt. Saving, clearing and deleting end here, and new_user starts from here.
void setup_users::load_data() {
    mode_ = Mode::browsing;
    recno_ = 0;
    pw_changed_ = has_pw_ = false;
    for (const char* b : {"cmd_new", "cmd_ok"}) ctl(b).set_enabled(true);
    for (const char* b : {"cmd_delete", "cmd_save", "cmd_clear"}) ctl(b).set_enabled(false);
    for (const char* b : {"cmd_company_add", "cmd_company_remove", "cmd_profile", "cmd_activity", "cmd_security_question"})
        ctl(std::string(sec) + b).set_enabled(false);
    for (const char* b : {"cmd_date_add", "cmd_date_remove"}) ctl(std::string(res) + b).set_enabled(false);
    ctl("lst_users").set_enabled(true);
    ctl(std::string(sec) + "lst_profiles").set_enabled(false);
    ctl(std::string(res) + "lst_dates").set_enabled(false);
    ctl("txt_who").set_value(Value(std::string()));
    ctl("txt_who").set_read_only(true);
    ctl("txt_name").set_value(Value(std::string()));
    for (const char* b : {"txt_password", "txt_allow", "txt_super", "txt_backup"})
        ctl(std::string(sec) + b).set_value(Value(std::string()));
    for (int slot = 1; slot <= login_time_count; ++slot) ctl(time_box(slot)).set_value(Value(Decimal(0)));
    ctl(std::string(res) + "chk_logrest").set_value(Value(false));
    set_editable(false);
    set_restrict(false);
    reset_options();
    clear_backcolor();

    // The user list: every user in ID order.
    auto& list = get<forms::ListBox>("lst_users");
    // The scroll position is taken before the rows are replaced and put back afterwards, if the
    // shorter or longer list still has that row.
    int top = list.top_index();
    std::vector<std::string> rows;
    db::Cursor& us = session().get("sys_us");
    us.set_order(data::sys_us::by_user);
    const bool archived = get<forms::CheckBox>("chk_show_archived").checked();
    us.scan("", [&](db::Cursor& r) {
        // A user with anything in us_archive is left out unless the box is ticked. The ID is put
        // in untrimmed and first, because the click handler takes the left six characters as the
        // key. The row limit counts listed users, not skipped ones.
        if (archived || text::trim(r.text("us_archive")).empty()) rows.push_back(r.text("us_who") + "  " + r.trimmed("us_name"));
        return static_cast<int>(rows.size()) < max_rows;
    });
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    get<forms::ListBox>(std::string(sec) + "lst_profiles").clear();
    get<forms::ListBox>(std::string(res) + "lst_dates").clear();
}

// Opens one saved user for editing. The fields are filled first from the user record, then the
// option pages, company profiles and barred dates, which depend on the ID already being in
// txt_who.
void setup_users::load_user(const std::string& who) {
    db::Cursor& us = session().select("sys_us");
    us.set_order(data::sys_us::by_user);
    // A user who is gone since the list was filled leaves the window as it was; nothing has been
    // changed up to this point.
    if (!us.seek_exact(text::pad_right(who, 6))) return;
    clear_backcolor();
    // Quiets the Y/N messages while the code fills the boxes; it is switched off again at the end
    // of the method.
    over_button_ = true;
    mode_ = Mode::editing;
    // save_data and delete_user return to the record by this number, not by the ID.
    recno_ = us.recno();
    // Supervisors may open their own account but can't drop their own supervisor status or delete
    // themselves, so one can't lock themselves out by accident here.
    bool me = text::trim(us.text("us_who")) == text::trim(app().user_who);
    // us_super doesn't hold a plain 'Y'. The stored text is judged together with the user ID, the
    // pair that save_data used to make it.
    bool super = frame::super_user(app(), us.text("us_who"), us.text("us_super"));
    set_editable(true);
    ctl(std::string(sec) + "txt_super").set_read_only(me);
    ctl(std::string(sec) + "txt_backup").set_read_only(super);
    ctl("txt_who").set_value(Value(us.text("us_who")));
    ctl("txt_name").set_value(Value(us.trimmed("us_name")));
    ctl(std::string(sec) + "txt_password").set_value(Value(std::string()));
    pw_changed_ = false;
    // The stored text is a hash even when the password is empty, so a blank field test would not
    // do. If the empty secret matches, the user has no password.
    has_pw_ = !frame::user_secret_matches("", us.text("us_pass"));
    ctl(std::string(sec) + "txt_allow").set_value(Value(us.trimmed("us_allow")));
    ctl(std::string(sec) + "txt_super").set_value(Value(super ? "Y" : "N"));
    ctl(std::string(sec) + "txt_backup").set_value(Value(super ? "Y" : us.trimmed("us_aback")));
    ctl(std::string(sec) + "cmd_company_add").set_enabled(!super);
    bool restricted = us.trimmed("us_logrest") == "Y";
    ctl(std::string(res) + "chk_logrest").set_value(Value(restricted));
    std::string lt = us.text("us_logtime");
    // Slots count from 1 and positions in the stored text from 0, hence slot - 1.
    for (int slot = 1; slot <= login_time_count; ++slot) ctl(time_box(slot)).set_value(Value(login_time_at(lt, slot - 1)));
    set_restrict(restricted);
    ctl("cmd_delete").set_enabled(!me);
    for (const char* b : {"cmd_clear", "cmd_save", "cmd_ok", "cmd_new"}) ctl(b).set_enabled(true);
    ctl(std::string(sec) + "cmd_activity").set_enabled(true);
    ctl(std::string(res) + "cmd_date_add").set_enabled(true);
    // Supervisors skip load_profiles, so without this the list would still show the companies of
    // the user opened before.
    get<forms::ListBox>(std::string(sec) + "lst_profiles").clear();
    // Reads from the cursor itself, so it belongs here, while us still stands on this user's
    // record.
    load_options(us);
    if (!super) load_profiles();
    load_restrictions();
    refresh_question();
    over_button_ = false;
}

void setup_users::load_profiles() {
    auto& list = get<forms::ListBox>(std::string(sec) + "lst_profiles");
    int top = list.top_index();
    std::vector<std::string> rows;
    std::string who = text::pad_right(entry("txt_who"), 6);
    db::Cursor& up = session().get("sys_up");
    db::Cursor& co = session().get("sys_co");
    up.set_order(data::sys_up::by_user_company);
    co.set_order(data::sys_co::by_company);
    // The padded ID is the leading part of the index key, so the scan covers this user's profiles
    // alone, in company order.
    up.scan(who, [&](db::Cursor& r) {
        std::string code = r.text("up_company");
        // A profile whose company no longer exists is still listed, which lets it be selected and
        // removed. The code, two spaces and the name are read back by position in remove_company.
        rows.push_back(code + "  " + (co.seek_exact(code) ? co.trimmed("co_name") : "Company not found?"));
        return static_cast<int>(rows.size()) < max_rows;
    });
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    list.set_enabled(true);
    ctl(std::string(sec) + "cmd_company_add").set_enabled(true);
    // Replacing the rows drops the reason to act on the old selection; the next click on a row
    // enables these two again.
    ctl(std::string(sec) + "cmd_company_remove").set_enabled(false);
    ctl(std::string(sec) + "cmd_profile").set_enabled(false);
}

void setup_users::load_restrictions() {
    auto& list = get<forms::ListBox>(std::string(res) + "lst_dates");
    int top = list.top_index();
    std::vector<std::string> rows;
    db::Cursor& ur = session().get("sys_ur");
    ur.set_order(data::sys_ur::by_user_date);
    DateFormat two_digit = app().date_format();
    ur.scan(text::pad_right(entry("txt_who"), 6), [&](db::Cursor& r) {
        Date d = r.date("ur_date");
        // Fixed columns: 8 for the date, 2 blanks, 3 for the day, 2 blanks, 25 for the reason and
        // 10 blanks make 50. The record number follows right-aligned in 10, so any change of width
        // here must be matched in remove_date.
        rows.push_back(text::pad_right(short_date(d, two_digit), 8) + "  " + short_day(d) + "  " +
                       text::pad_right(r.text("ur_reason"), 25) + std::string(10, ' ') +
                       text::pad_left(std::to_string(r.recno()), 10));
        return rows.size() < 1000;
    });
    std::reverse(rows.begin(), rows.end());  // newest first
    list.set_rows(rows);
    if (top > 0 && top <= list.row_count()) list.set_top_index(top);
    list.set_enabled(true);
}

// An empty ID is marked without a message, a taken one with a message. Either way Save and OK stay
// disabled, so a new user can't be saved from the buttons before the ID passes.
bool setup_users::check_id() {
    std::string id = entry("txt_who");
    bool ok = !id.empty();
    if (ok) {
        db::Cursor& us = session().get("sys_us");
        us.set_order(data::sys_us::by_user);
        // Put in upper case and padded to six, the same form save_data stores, so "ab" is found as
        // "AB    ".
        if (us.seek_exact(text::pad_right(text::upper(id), 6))) {
            ok = false;
            app().message_box("User ID already in use, please use another.  ", "Invalid input", Icon::Stop);
        }
    }
    set_wrong(ctl("txt_who"), !ok);
    ctl("cmd_save").set_enabled(ok);
    ctl("cmd_ok").set_enabled(ok);
    return ok;
}

bool setup_users::check_yes_no(const char* box, const std::string& message) {
    forms::Control& c = ctl(std::string(sec) + box);
    std::string v = entry(std::string(sec) + box);
    bool ok = v == "Y" || v == "N";
    set_wrong(c, !ok);
    // The box is already marked by now; only the message depends on where the mouse is.
    if (!ok && !over_button_) app().message_box(message, "Invalid input", Icon::Stop);
    return ok;
}

// Ties the other fields to the Supervisor answer. An invalid answer stops here and leaves them as
// they were.
void setup_users::check_supervisor() {
    if (!check_yes_no("txt_super", "You must answer 'Y' or 'N' to say if this user is a Supervisor or not.  ")) return;
    bool super = entry(std::string(sec) + "txt_super") == "Y";
    if (!over_button_)
        app().message_box(
            super ? "As this user is setup as a supervisor, there is no need to create any security profiles as they "
                    "automatically have full access to every company/organization.  "
                  : "As this user is not setup as a supervisor, you will need to create a Security Profile for this "
                    "user for each set of company/organziation accounts they need access to.  If you are creating a "
                    "new user, you will need to save the users details before the security options become "
                    "available.  ",
            "Information", Icon::Information);
    // Supervisors have the backup right by definition, so the box is set to 'Y' and locked. Going
    // back to 'N' unlocks it but keeps the 'Y'.
    if (super) ctl(std::string(sec) + "txt_backup").set_value(Value("Y"));
    ctl(std::string(sec) + "txt_backup").set_read_only(super);
    // Company access is given to saved users only.
    ctl(std::string(sec) + "cmd_company_add").set_enabled(!super && mode_ == Mode::editing);
    // The list was not filled if the user was opened as a supervisor, so it is read now that
    // profiles matter.
    if (!super && mode_ == Mode::editing) load_profiles();
}

// Tests one box against the general time rules and against its partner. A To box looks back to
// slot - 1, a From box forward to slot + 1, so whichever of the two is entered last is checked
// against the other.
bool setup_users::check_time(int slot) {
    forms::Control& c = ctl(time_box(slot));
    // Locked boxes belong to a user without restricted times, so they are neither tested nor
    // marked.
    if (c.read_only()) return true;
    set_wrong(c, false);
    // A value that isn't a number counts as 0, as it does in save_data.
    Decimal t = c.value().kind() == Value::Kind::Number ? c.value().number() : Decimal(0);
    bool is_to = slot % 2 == 0;
    std::optional<Decimal> from;
    if (is_to) {
        const Value& f = ctl(time_box(slot - 1)).value();
        from = f.kind() == Value::Kind::Number ? f.number() : Decimal(0);
    }
    std::optional<std::string> problem = login_time_problem(t, from);
    if (!problem && !is_to) {
        // A From after a To already given leaves a window that never admits.
        const Value& tv = ctl(time_box(slot + 1)).value();
        Decimal to = tv.kind() == Value::Kind::Number ? tv.number() : Decimal(0);
        // A To of 0 counts as not given yet. From 9.00 with To 0.00 passes, so the pair can be
        // typed in order; From 9.00 with To 8.00 is refused.
        if (!to.is_zero() && t > to) problem = "You can not enter a 'From' time that is after the 'To' time.   ";
    }
    if (!problem) return true;
    set_wrong(c, true);
    app().message_box(*problem, "Invalid input", Icon::Exclamation);
    return false;
}

void setup_users::new_user() {
    // An open user is saved first, without a question. If that save is refused, the new user is
    // not started and the entries stay.
    if (mode_ != Mode::browsing && !save_data()) return;
    load_data();
    clear_backcolor();
    // Has to follow load_data, which enables New and OK. Save and OK come back once check_id
    // accepts an ID; until then Clear is the way out.
    for (const char* b : {"cmd_new", "cmd_delete", "cmd_save", "cmd_ok"}) ctl(b).set_enabled(false);
    ctl("cmd_clear").set_enabled(true);
    ctl("lst_users").set_enabled(false);
    mode_ = Mode::inserting;
    set_editable(true);
    ctl("txt_who").set_read_only(false);
    ctl("txt_who").set_value(Value(std::string(6, ' ')));
    ctl(std::string(sec) + "txt_allow").set_value(Value("Y"));
    // A new user starts without the supervisor right.
    ctl(std::string(sec) + "txt_super").set_value(Value("N"));
    ctl(std::string(sec) + "txt_backup").set_value(Value("Y"));
    new_user_options();
    // There is no stored password to go by, so refresh_question is told to look at the box from
    // the start.
    pw_changed_ = true;
    get<forms::PageFrame>("pgf").set_active_page(1);
    app().set_focus(ctl("txt_who"));
}

// Writes the open user as a new record or over the old one. The record is secured first, then one
// list of values is built for both cases. It returns false before anything is written, so callers
// can keep the screen as it is.
bool setup_users::save_data() {
    std::string id = text::upper(entry("txt_who"));
    if (id.empty()) {
        app().message_box("Can not save, you need to enter a user ID code.  ", "Input required", Icon::Stop);
        return false;
    }
    frame::Session& s = app();
    db::Cursor& us = session().select("sys_us");
    us.set_order(data::sys_us::by_user);
    std::string who = text::pad_right(id, 6);
    if (mode_ == Mode::inserting) {
        // Another workstation may have taken the ID since it was typed.
        if (us.seek_exact(who)) {
            s.message_box("User ID already in use, please use another.  ", "Invalid input", Icon::Stop);
            set_wrong(ctl("txt_who"), true);
            return false;
        }
    } else if (!us.go(recno_) || !us.lock_record()) {
        // Covers both a record that is gone and one that can't be locked. The lock taken here is
        // held until the replace below is done.
        s.message_box("Can not save, record locked by another form or user?", "", Icon::Stop);
        return false;
    }
    // A bad Y/N answer doesn't stop the save: a marked or invalid box is stored as its fallback. A
    // '?' under Supervisor is saved as 'N', under Allow Login as 'Y'.
    auto yes_no = [&](const char* box, const char* otherwise) {
        std::string v = entry(std::string(sec) + box);
        return mandatory(std::string(sec) + box) || (v != "Y" && v != "N") ? std::string(otherwise) : v;
    };
    std::string super = yes_no("txt_super", "N");
    // A window with a refused time is stored empty.
    std::vector<Decimal> times(login_time_count);
    for (int slot = 1; slot <= login_time_count; ++slot) {
        const Value& v = ctl(time_box(slot)).value();
        times[slot - 1] = v.kind() == Value::Kind::Number ? v.number() : Decimal(0);
    }
    // Steps through From/To pairs by zero-based position: w = 6 is Monday's first window, boxes 7
    // and 8. One refused half empties both, so no half window is stored.
    for (int w = 0; w < login_time_count; w += 2)
        if (mandatory(time_box(w + 1)) || mandatory(time_box(w + 2))) times[w] = times[w + 1] = Decimal(0);
    // The texts are joined in slot order with no separator, and load_user finds a time by its
    // position, so every slot must be written, the empty ones too.
    std::string logtime;
    for (const Decimal& t : times) logtime += login_time_text(t);

    // us_super gets a marker made for this user ID, or nothing for an ordinary user. For a
    // supervisor the backup right is stored as 'Y' whatever the box says.
    std::vector<db::Assignment> values = {
        {"us_super", Value(super == "Y" ? frame::make_supervisor_marker(s, who) : std::string())},
        {"us_name", Value(text::left(entry("txt_name"), 20))},
        {"us_allow", Value(yes_no("txt_allow", "Y"))},
        {"us_aback", Value(super == "Y" ? "Y" : yes_no("txt_backup", "Y"))},
        {"us_logrest", Value(get<forms::CheckBox>(std::string(res) + "chk_logrest").checked() ? "Y" : "N")},
        {"us_logtime", Value(logtime)},
    };
    option_values(values);
    // A new user gets a hash even for an empty password, which is what the test in load_user
    // expects. For a saved user with an untouched box us_pass is left out, so the old password
    // survives.
    if (mode_ == Mode::inserting || pw_changed_)
        values.push_back({"us_pass", Value(frame::hash_user_secret(entry(std::string(sec) + "txt_password")))});
    if (mode_ == Mode::inserting) {
        // Values given once, at creation; later saves don't touch them.
        std::vector<db::Assignment> fresh = {
            {"us_who", Value(who)}, {"us_cdate", s.now().date()}, {"us_basic", Value("A")},
            {"us_formsiz", Decimal(1)}, {"us_prefs", Value(default_user_prefs())}};
        values.insert(values.begin(), fresh.begin(), fresh.end());
        us.append(values);
    } else {
        us.replace(values);
        us.unlock_record();
    }
    // Supervisors who saved their own account have the login details read again, so the running
    // session doesn't go on with the old ones.
    if (who == text::pad_right(s.user_who, 6)) {
        session().select("sys_us");
        frame::get_user_login_details(ctx());
    }
    return true;
}

// Drops what was typed without asking. It is also how a new user is abandoned, since load_data
// enables the user list and the New button again.
void setup_users::clear() { load_data(); }

void setup_users::delete_user() {
    std::string who = text::pad_right(entry("txt_who"), 6);
    // Repeats the rule behind the disabled button, so the method refuses one's own account whoever
    // calls it.
    if (mode_ != Mode::editing || text::trim(who) == text::trim(app().user_who)) return;
    if (app().message_box("Do you really want to delete user " + entry("txt_name") + "?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    // The user goes with the session records, company profiles and barred dates.
    db::Transaction t(app().environment().database(db::Folder::System));
    // Each of these orders starts with the user ID, so seeking the ID finds the next record left
    // for that user, and the loop ends when none is found. The padding matters: "AB    " can't
    // match the records of "ABC".
    for (const db::IndexOrder& by_user : {data::log_ul::by_user_sign_in, data::sys_up::by_user_company,
                                          data::sys_ur::by_user_date}) {
        db::Cursor& c = session().get(by_user.table);
        c.set_order(by_user);
        while (c.seek(who)) c.delete_record();
    }
    db::Cursor& us = session().get("sys_us");
    if (us.go(recno_)) us.delete_record();
    // Commits after the dependent records and the user record have been handled, so they are
    // stored as one change.
    t.commit();
    load_data();
}

// Offers to save the open user, stores the force-login switch, then closes. The switch is written
// whatever the answer to the save question.
void setup_users::ok() {
    if (get<forms::Button>("cmd_save").enabled() &&
        app().message_box(mode_ == Mode::inserting ? "Save new user?  " : "Save any changes made to user details?  ",
                          "Confirm", Icon::Question, Buttons::YesNo) == Answer::Yes)
        save_data();
    if (app().user_super) {
        db::Cursor& st = session().get("sys_st");
        // While another workstation holds the settings record, the callback keeps this window
        // handling its events between attempts.
        if (st.go(data::sys_st::sign_in_mode) && st.lock_record_wait([this] {
                app().process_events();
                return true;
            })) {
            // The stored number runs opposite to the box: ticked is 0, unticked is 1.
            st.replace(data::sys_st::sign_in_mode.field_name(), Value(Decimal(get<forms::CheckBox>("chk_force").checked() ? 0 : 1)));
            st.unlock_record();
        }
    }
    // QueryUnload asks the same save question when Save is enabled, so the button is disabled
    // before closing to avoid asking twice.
    get<forms::Button>("cmd_save").set_enabled(false);
    Release();
}

void setup_users::add_company() {
    // Company access is given to saved users only.
    if (mode_ != Mode::editing) return;
    Value got = app().call("find_company");
    // The code is cut to eight characters and later padded to eight, the width used in the list
    // rows and in the index key. A blank result means no company was chosen.
    std::string code = text::left(text_of(got), 8);
    if (text::trim(code).empty()) return;
    code = text::pad_right(code, 8);
    // A company already in the list is passed over without a message, which keeps one profile per
    // user and company.
    for (const std::string& row : get<forms::ListBox>(std::string(sec) + "lst_profiles").rows())
        if (text::left(row, 8) == code) return;
    // The profile starts with the default rights; they are then changed through the Security
    // Profile button.
    session().get("sys_up").append({{"up_who", Value(text::pad_right(entry("txt_who"), 6))},
                                    {"up_company", Value(code)},
                                    {"up_profile", Value(default_profile())},
                                    {"up_cdate", app().now().date()}});
    load_profiles();
}

void setup_users::remove_company() {
    auto& list = get<forms::ListBox>(std::string(sec) + "lst_profiles");
    if (list.list_index() < 1) return;
    std::string row = list.row(list.list_index());
    db::Cursor& up = session().get("sys_up");
    up.set_order(data::sys_up::by_user_company);
    // The key is the ID padded to 6 followed by the code padded to 8. The record is looked up
    // again because it may have gone since the list was filled.
    if (!up.seek_exact(text::pad_right(entry("txt_who"), 6) + text::pad_right(text::left(row, 8), 8))) {
        app().message_box("Security profile could not be found?  ", "Look up failed", Icon::Stop);
        return;
    }
    // The name starts at position 10, after the eight-character code and two blanks.
    if (app().message_box("Are you sure you want to remove the security profile for " + text::trim(text::substr(row, 10, 200)) +
                              " for user " + entry("txt_name") + "\r\r(they will no longer be able to access those "
                                                                  "accounts)  ",
                          "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes)
        return;
    // Locked after the question has been answered, so an unanswered message box doesn't hold the
    // record against others.
    if (!up.lock_record()) {
        app().message_box("Can not remove the security profile, it is being changed in another window.  ",
                          "Record locked", Icon::Stop);
        return;
    }
    up.delete_record();
    up.unlock_record();
    load_profiles();
}

// Can also be reached with no row chosen, hence the test; the code is passed on at its full eight
// characters.
void setup_users::open_profile() {
    auto& list = get<forms::ListBox>(std::string(sec) + "lst_profiles");
    if (list.list_index() < 1) return;
    app().open("setup_user_profile", {Value(text::pad_right(entry("txt_who"), 6)), Value(entry("txt_name")),
                                      Value(text::left(list.row(list.list_index()), 8))});
}

void setup_users::remove_date() {
    auto& list = get<forms::ListBox>(std::string(res) + "lst_dates");
    std::string row = list.list_index() > 0 ? list.row(list.list_index()) : "";
    // Takes the record number from the hidden columns 50 to 59. Record 37 stands there as eight
    // blanks and "37", which trims to 37; with no row chosen the text is empty and gives 0,
    // treated as not found.
    std::string num = text::trim(text::substr(row, 50, 10));
    int64_t recno = num.empty() ? 0 : std::stoll(num);
    if (recno == 0) {
        app().message_box("Login Restriction Date record not found?  ", "Lookup failed", Icon::Stop);
        return;
    }
    if (app().message_box("Remove the date " + text::left(row, 8) + " from the list?  ", "Confirm", Icon::Question,
                          Buttons::YesNo) != Answer::Yes)
        return;
    db::Cursor& ur = session().get("sys_ur");
    // If the record has gone in the meantime nothing is deleted, and the reload below takes it off
    // the list.
    if (ur.go(recno) && ur.lock_record_wait([this] {
            app().process_events();
            return true;
        })) {
        ur.delete_record();
        ur.unlock_record();
    }
    load_restrictions();
}

// ---- The barred-date window.

setup_users_restriction::setup_users_restriction() : Window("setup_users_restriction") {
    using namespace forms;
    uses_tables({"sys_ur"});
    set_caption("Prevent Login On Date");
    set_modal(true);
    add<Label>("lbl_date", "Date");
    // Starts with a blank date rather than text, so the box holds a date value, the kind the OK
    // handler tests for.
    add<TextBox>("txt_date", Value(Date()));
    add<Label>("lbl_reason", "Reason");
    add<TextBox>("txt_reason").set_max_length(25);
    auto& ok = add<Button>("cmd_ok", "OK");
    ok.set_default(true);
    auto& cancel = add<Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.on_click = [this] { Release(); };
    // Adds the date for the user named in the first parameter. Without a usable date the window
    // stays open for another try.
    ok.on_click = [this] {
        const Value& v = get<TextBox>("txt_date").value();
        if (v.kind() != Value::Kind::Date || v.date().blank()) {
            app().message_box("Please enter the date on which this user may not login.  ", "Input required",
                              Icon::Stop);
            return;
        }
        // The ID is padded to six again, so it matches the key that load_restrictions scans by.
        std::string who = text::pad_right(text::trim(text_of(param(1))), 6);
        db::Cursor& ur = session().get("sys_ur");
        ur.set_order(data::sys_ur::by_user_date);
        // The key is the ID followed by the date as text. A date already barred for this user
        // keeps its record and its first reason; the new reason is dropped and the window closes
        // as usual.
        if (!ur.seek_exact(who + v.date().dtos()))
            ur.append({{"ur_who", Value(who)}, {"ur_date", v}, {"ur_reason", Value(text::left(text_of(get<TextBox>("txt_reason").value()), 25))}});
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
    // Proposes today's date, so OK can be pressed at once to bar the user for the current day.
    get<forms::TextBox>("txt_date").set_value(Value(app().now().date()));
    return true;
}

void setup_users_restriction::Unload() {
    frame::update_form_data(*this);
}

}  // namespace acc::company

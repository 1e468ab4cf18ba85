// The rights profile editor: loading a profile, the field checks with their coupling
// and module rules, and the save of the 100-character rights string.
#include "company/windows/users/profile_editor.h"


#include "company/users/user_store.h"
#include "company/windows/company_details.h"
#include "access/rights.h"
#include "data/tables_company.h"
#include "data/tables_users.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

using forms::Icon;

// Builds one list or Y/N box for each position of a stored rights string, fills them from the
// user's record and packs them back into the string on OK. The constructor makes the controls and
// their handlers, Load finds and locks the record and fills the inputs, and Init checks and
// couples them. After that a changed area goes through couple, a field that is left goes through
// check_access or check_flag, and refresh_ok then decides whether OK is enabled. save hands the
// packed string to save_user_profile, and Unload releases the record lock taken in Load.
const char* const access_options[] = {"View/Add/Delete", "View/Add", "View Only", "No Access"};
const char* const creation_options[] = {"Create account and set terms", "Create account only",
                                        "Can not create account"};
// Positions in the rights string, counted from 1, that hold Y or N. Position 26 is left out
// because it holds the account creation choice, a digit from 1 to 3 with its own list.
constexpr int flag_positions[] = {20, 21, 22, 23, 24, 25, 27, 28, 29};
// Option numbers are list rows counted from 1, one above the stored digit: row 3, View Only, is
// stored as '2' and row 4, No Access, as '3'.
constexpr int view_only = 3, no_access = 4;  // option numbers
// How long the editor waits for a profile another window or workstation is changing, in
// half-seconds.
constexpr int lock_tries = 10;

std::string access_caption(const frame::Session& s, int position) {
    switch (position) {
    case 1: return "Setup";
    case 2: return "General";
    case 3: return s.company().app_sl;
    case 4: return s.company().app_pl;
    case 5: return s.company().app_nl;
    case 6: return s.company().app_sc;
    case 7: return "Sales Order Processing";
    case 8: return "Purchase Order Proc.";
    case 9: return "Sales Prospecting";
    case 10: return "Human Resources";
    case 11: return "Payroll";
    case 12: return "Gearwell - Parts";
    case 13: return "Gearwell - Service";
    default: return "Tillcraft";
    }
}

std::string flag_caption(int position) {
    switch (position) {
    case 20: case 21: return "Allow: Transaction Edit";
    case 22: case 23: return "A/c. Status Change";
    case 24: return "Restrict Access to Cash/Bank ONLY";
    case 25: return "Order Authorization";
    case 27: return "Credit Notes";
    case 28: return "Allow user to edit sales rep. (S/P & S/O)";
    default: return "Print Cheques";
    }
}


}  // namespace

// rows_ is filled by add_rows in the middle of this list, which keeps the controls in the order of
// the window. At that point the members declared after rows_, such as cmd_ok_, are not bound yet,
// so add_rows may use them only inside handlers that run later.
setup_user_profile::setup_user_profile()
    : Window("setup_user_profile"),
      lbl_user_(add<forms::Label>("lbl_user", "User ")),
      txt_who_(add<forms::TextBox>("txt_who")),
      lbl_name_(add<forms::Label>("lbl_name", "Name")),
      txt_name_(add<forms::TextBox>("txt_name")),
      lbl_for_(add<forms::Label>("lbl_for", "For Company/Organization:")),
      lbl_code_(add<forms::Label>("lbl_code", "Code")),
      txt_company_(add<forms::TextBox>("txt_company")),
      lbl_co_name_(add<forms::Label>("lbl_co_name", "Name")),
      txt_co_name_(add<forms::TextBox>("txt_co_name")),
      lbl_menu_(add<forms::Label>("lbl_menu", "Main Menu Options:")),
      rows_(add_rows()),
      lbl_notes_(add<forms::Label>("lbl_notes", "Notes:")),
      edt_notes_(add<forms::EditBox>("edt_notes")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    uses_tables({"sys_co", "sys_up"});
    set_caption("Set up User Security Profile");
    for (forms::TextBox* t : {&txt_who_, &txt_name_, &txt_company_, &txt_co_name_}) t->set_read_only(true);
    cmd_ok_.set_default(true);
    cmd_cancel_.set_cancel(true);
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { save(); };
    cmd_cancel_.on_click = [this] { Release(); };
}

// Each area's caption and access list, with the flag fields that belong under it, and
// the two flags that close the list.
setup_user_profile::Rows setup_user_profile::add_rows() {
    using namespace forms;
    Rows rows;
    for (int p = 1; p <= area_count; ++p) {
        rows.caption[p] = &add<Label>("lbl_p" + std::to_string(p));
        auto& c = add<ComboBox>("cbo_p" + std::to_string(p));
        rows.access[p] = &c;
        for (int o = 0; o < 4; ++o) c.add_item(access_options[o], Value(Decimal(o + 1)));
        // The handler accepts the field even when the check fails; the mandatory colour and the
        // disabled OK button keep the error in view.
        c.on_valid = [this, p] {
            check_access(p, quiet_);
            refresh_ok();
            return true;
        };
        c.on_interactive_change = [this, p] {
            couple(p);
            refresh_ok();
        };
        // Places each dependent flag directly under its area: area 3 is followed by flags 20, 22
        // and 27, area 7 by flag 25. Flags 28 and 29 belong to no area and are added after the
        // loop.
        for (int f : flag_positions) {
            if ((p == 3 && (f == 20 || f == 22 || f == 27)) || (p == 4 && (f == 21 || f == 23)) ||
                (p == 5 && f == 24) || (p == 7 && f == 25)) {
                add_flag(rows, f);
            }
        }
        if (p == 9) {
            add<Label>("lbl_p26", "Allow A/c Creation");
            auto& cr = add<ComboBox>("cbo_p26");
            rows.access[26] = &cr;
            for (int o = 0; o < 3; ++o) cr.add_item(creation_options[o], Value(Decimal(o + 1)));
            cr.on_valid = [this] {
                check_access(26, quiet_);
                refresh_ok();
                return true;
            };
        }
    }
    for (int f : {28, 29}) add_flag(rows, f);
    return rows;
}

// A flag field: one character, shown in capitals.
void setup_user_profile::add_flag(Rows& rows, int position) {
    add<forms::Label>("lbl_f" + std::to_string(position), flag_caption(position));
    auto& t = add<forms::TextBox>("txt_f" + std::to_string(position));
    rows.flag[position] = &t;
    t.set_format("!");
    t.set_max_length(1);
    t.on_valid = [this, position] {
        check_flag(position, quiet_);
        refresh_ok();
        return true;
    };
}

forms::ComboBox& setup_user_profile::access(int position) const { return *rows_.access.at(position); }
forms::TextBox& setup_user_profile::flag(int position) const { return *rows_.flag.at(position); }

void setup_user_profile::set_locked(forms::Control& c, bool locked) {
    c.set_enabled(!locked);
}

// List row 0 means nothing is chosen. The colour shows the result in either mode; quiet holds back
// only the message, which Init needs when it checks the whole form at once.
bool setup_user_profile::check_access(int position, bool quiet) {
    forms::ComboBox& c = access(position);
    bool ok = c.list_index() >= 1;
    c.set_back_colour(ok ? std::nullopt : std::optional<forms::Colour>(frame::mandatory_colour));
    if (!ok && !quiet) {
        std::string title = position == 26 ? "Invalid selection"
                            : position == 8 ? "Invalid selection: Purchase Order Processing"
                                            : "Invalid selection: " + access_caption(app(), position);
        app().message_box("Please click on the down arrow to the right of the input field to select from the list.  ",
                          title, Icon::Exclamation);
    }
    return ok;
}

bool setup_user_profile::check_flag(int position, bool quiet) {
    forms::TextBox& t = flag(position);
    std::string v = text::upper(text::trim(text_of(t.value())));
    // The trimmed capital form is written back, so that refresh_ok and built_profile, which use
    // the raw value, see 'Y' and not 'y'.
    if (v != text_of(t.value())) t.set_value(Value(v));
    bool ok = v == "Y" || v == "N";
    t.set_back_colour(ok ? std::nullopt : std::optional<forms::Colour>(frame::mandatory_colour));
    if (!ok && !quiet) app().message_box("You must enter 'Y' or 'N'.  ", "Invalid input", Icon::Exclamation);
    return ok;
}

// The rights that hang on an area follow its choice.
void setup_user_profile::couple(int position) {
    int o = access(position).list_index();
    bool restricted = o == view_only || o == no_access;
    auto hold = [&](std::initializer_list<int> flags, bool lock) {
        // Locking also overwrites the flag with N and clears its error colour. Unlocking leaves
        // that N in place, so after an area is raised again from View Only its flags must be set
        // by hand.
        for (int f : flags) {
            if (lock) {
                flag(f).set_value(Value("N"));
                flag(f).set_back_colour(std::nullopt);
            }
            set_locked(flag(f), lock);
        }
    };
    switch (position) {
    case 3: hold({20, 22, 27}, restricted); break;
    case 4: hold({21, 23}, restricted); break;
    case 5: hold({24}, o == no_access); break;
    case 7: hold({25}, restricted); break;
    case 9: {
        forms::ComboBox& cr = access(26);
        if (restricted) {
            // Row 3 of this three-row list is the choice that creates no accounts; it is not the
            // view_only option, though the number is the same.
            cr.set_list_index(3);
            cr.set_back_colour(std::nullopt);
        }
        set_locked(cr, restricted);
        break;
    }
    case 10: {
        forms::ComboBox& pay = access(11);
        if (o == no_access) {
            pay.set_list_index(no_access);
            pay.set_back_colour(std::nullopt);
        }
        set_locked(pay, o == no_access);
        // Must follow the line above, which may just have unlocked payroll; the module rules lock
        // it again when the company runs neither module that allows it.
        apply_module_rules();
        break;
    }
    default: break;
    }
}

void setup_user_profile::apply_module_rules() {
    // A position past the end of co_progs_ counts as not run, the same as a blank, so an empty
    // string locks out all the areas tested below.
    auto runs = [&](size_t pos) { return pos < co_progs_.size() && co_progs_[pos] != ' '; };
    auto lock_out = [&](int position) {
        access(position).set_list_index(no_access);
        access(position).set_back_colour(std::nullopt);
        set_locked(access(position), true);
    };
    if (!runs(0) && !runs(3)) lock_out(11);
    if (!runs(1)) {
        lock_out(12);
        lock_out(13);
    }
    if (!runs(2)) lock_out(14);
}

void setup_user_profile::refresh_ok() {
    bool ok = true;
    for (int p = 1; p <= area_count; ++p) ok = ok && access(p).list_index() >= 1;
    ok = ok && access(26).list_index() >= 1;
    for (int f : flag_positions) {
        std::string v = text_of(flag(f).value());
        ok = ok && (v == "Y" || v == "N");
    }
    cmd_ok_.set_enabled(ok);
}

std::string setup_user_profile::built_profile() const {
    // Starts from blanks, so positions without an input on this window are stored blank. Area 3 on
    // row 2 gives s[2] = '1', because areas store the row less one; position 26 stores the row
    // itself, so row 2 gives s[25] = '2'.
    std::string s(100, ' ');
    for (int p = 1; p <= area_count; ++p) s[p - 1] = static_cast<char>('0' + access(p).list_index() - 1);
    for (int f : flag_positions) {
        std::string v = text_of(flag(f).value());
        s[f - 1] = v.empty() ? ' ' : v[0];
    }
    s[25] = static_cast<char>('0' + access(26).list_index());
    return s;
}

bool setup_user_profile::take_lock() {
    db::Cursor& up = session().get("sys_up");
    int tries = 0;
    // The callback keeps the window answering between attempts and ends the wait by returning
    // false on its tenth call.
    if (up.lock_record_wait([&] {
            app().process_events();
            return ++tries < lock_tries;
        }))
        return true;
    app().message_box("This security profile is being changed in another window or by another user.  Please try "
                      "again when they have finished.  ",
                      "Record locked", Icon::Stop);
    return false;
}

bool setup_user_profile::Load() {
    frame::setup(*this);
    // Padded to 6 characters here and the code to 8 below, because the two are joined into one
    // 14-character key for sys_up: user AB in company X1 is sought as AB, four blanks, X1 and six
    // blanks.
    std::string who = text::pad_right(text::upper(text::trim(text_of(param(1)))), 6);
    std::string name = text::trim(text_of(param(2)));
    std::string code = text::pad_right(text::upper(text::trim(text_of(param(3)))), 8);
    txt_who_.set_value(Value(who));
    txt_name_.set_value(Value(name));
    db::Cursor& co = session().get("sys_co");
    co.set_order(data::sys_co::by_company);
    if (!co.seek_exact(code)) {
        app().message_box("Company/Organization record could not be found?  ", "Look up failure", Icon::Stop);
        return false;
    }
    txt_company_.set_value(Value(code));
    txt_co_name_.set_value(Value(co.trimmed("co_name")));
    co_progs_ = co.text("co_progs");
    db::Cursor& up = session().select("sys_up");
    up.set_order(data::sys_up::by_user_company);
    if (!up.seek_exact(who + code)) {
        app().message_box("User Security Profile record could not be found?  ", "Look up failure", Icon::Stop);
        return false;
    }
    // The lock is taken before the rights are read and is held until Unload, so another editor
    // that takes the same lock cannot change the record between this read and the save.
    if (!take_lock()) return false;
    recno_ = up.recno();
    std::string prof = text::pad_right(up.text("up_profile"), 100);
    for (int p = 1; p <= area_count; ++p) {
        char c = prof[p - 1];
        // A stored '2' selects row 3. Anything outside '0' to '3' selects row 0, which keeps OK
        // disabled until the area is given a value.
        access(p).set_list_index(c >= '0' && c <= '3' ? c - '0' + 1 : 0);
    }
    char c26 = prof[25];
    access(26).set_list_index(c26 >= '1' && c26 <= '3' ? c26 - '0' : 0);
    for (int f : flag_positions) flag(f).set_value(Value(std::string(1, prof[f - 1])));
    edt_notes_.set_value(Value(up.text("up_notes")));
    return true;
}

bool setup_user_profile::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    s.formpos(*this);
    for (int p = 1; p <= area_count; ++p) rows_.caption[p]->set_caption(access_caption(s, p));
    // Human resources at opening: view only carries over to payroll, no access locks it.
    if (access(10).list_index() == view_only) access(11).set_list_index(view_only);
    quiet_ = true;
    for (int p = 1; p <= area_count; ++p) check_access(p, true);
    check_access(26, true);
    for (int f : flag_positions) check_flag(f, true);
    // Stored rights that break the coupling are brought into step on screen: area 3 stored as '2'
    // with a Y in position 20 shows N there. The record itself changes only on save.
    for (int p : {3, 4, 5, 7, 9, 10}) couple(p);
    apply_module_rules();
    refresh_ok();
    quiet_ = false;
    return true;
}

void setup_user_profile::save() {
    const frame::Result<bool> saved = save_user_profile(ctx(), recno_, built_profile(), edt_notes_.value());
    if (!saved) {
        app().message_box(saved.reason(), "Look up failure", Icon::Stop);
        return;
    }
    Release();
}

void setup_user_profile::Unload() {
    frame::update_form_data(*this);
    if (session().is_open("sys_up")) session().get("sys_up").unlock_record();
}

}  // namespace acc::company

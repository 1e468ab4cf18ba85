// The user accounts window's option pages: Appearance, General, Output and Email (its
// rules in user_email_page.cpp), and the window-level "View Login/Logout Activity",
// "Print List", "User record archived" and "Show archived".
//
// The SMTP host, login name and password are sealed under the installation key, as the
// login opens them. The password entry, like the user's own password, starts empty and
// is written only when typed; a test message with an untouched entry uses the stored one.
#include <filesystem>
#include <functional>

#include "company/company_details.h"
#include "company/users/user_accounts.h"
#include "company/users/user_option_pages.h"
#include "data/tables_company.h"
#include "data/tables_em.h"
#include "frame/procs/email.h"
#include "frame/procs/contact_channels.h"
#include "frame/report/report_run.h"
#include "platform/db/database.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

using forms::Icon;
using namespace user_pages;

}  // namespace

// List positions count from 1, so a position below 1 means nothing is chosen and gives -1, as does
// an item whose value is not a number. Callers rely on this: a list whose values start at 1 is
// tested with > 0, one where 0 is a real choice with >= 0.
int setup_users::combo(const std::string& path) const {
    const auto& c = get<forms::ComboBox>(path);
    if (c.list_index() < 1) return -1;
    const Value& v = c.items()[static_cast<size_t>(c.list_index() - 1)].value;
    return v.kind() == Value::Kind::Number ? static_cast<int>(v.number().trunc().to_int64()) : -1;
}

// Selects by the item's stored value, not by its position: set_combo with 0 on the background list
// looks for the item valued 0, which is the first row. The Decimal wrapper matches the way the
// items were added.
void setup_users::set_combo(const std::string& path, int value) {
    auto& c = get<forms::ComboBox>(path);
    c.set_list_index(c.index_of(Value(Decimal(value))));
}

// A failed check marks the input and, unless messages are held back, says why.
bool setup_users::mark(const std::string& path, bool ok, const std::string& message, const std::string& title,
                       Icon icon) {
    // The mark is set or cleared before the message is considered, so a wrong input is marked even
    // when its message is held back. option_values later depends on that mark to save a
    // replacement instead of the bad entry.
    set_wrong(ctl(path), !ok);
    if (!ok && !over_button_ && !message.empty()) app().message_box(message, title, icon);
    return ok;
}

// Creates the controls of the four option pages and ties their handlers to the checks; positions
// are given separately by place_option_pages, which finds the controls by the names used here.
// Most handlers look a control up by its path when they run, so they may refer to controls that
// are added further down.
void setup_users::build_option_pages() {
    using namespace forms;
    auto& pgf = get<PageFrame>("pgf");
    auto label = [](Page& pg, const std::string& name, const std::string& caption) { pg.add<Label>(name, caption); };
    // A check run when the input is left, while it is editable.
    auto on_leave = [this](const std::string& path, std::function<bool()> ok, std::string message,
                           const char* title, Icon icon) {
        // The path, check and message are captured by value because the handler outlives this
        // function. It returns true whatever the check gave, so a bad answer is marked but not
        // refused, and a read-only box is left alone, which keeps an empty, locked page free of
        // marks.
        ctl(path).on_valid = [this, path, ok, message, title, icon] {
            if (!ctl(path).read_only()) mark(path, ok(), message, title, icon);
            return true;
        };
    };
    // Makes a box for a one-letter answer. The "!" format turns input into capitals, which the
    // checks need since they compare with 'Y', 'N' and 'S' only. The box is returned so that a
    // caller can attach its own check, as the toolbar box does.
    auto letter = [](Page& pg, const char* name) {
        auto& t = pg.add<TextBox>(name);
        t.set_format("!");
        t.set_max_length(1);
        return &t;
    };

    // ---- Appearance.
    Page& pa = pgf.add_page("pg_appearance", "Appearance");
    label(pa, "lbl_window", "Window");
    auto& win = pa.add<ComboBox>("cbo_window");
    for (int i = 0; i < 9; ++i) win.add_item(window_types[i], Value(Decimal(i + 1)));
    win.on_interactive_change = [this] {
        mark(p(look, "cbo_window"), combo(p(look, "cbo_window")) > 0,
             "Please click on the down arrow to the right of the input field to select a window size from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    label(pa, "lbl_window_hint", "(users preferred startup window size)");
    label(pa, "lbl_toolbar", "Toolbar");
    letter(pa, "txt_toolbar")->on_valid = [this] {
        check_toolbar();
        return true;
    };
    label(pa, "lbl_toolbar_hint", "(own toolbar definition?  Y/N, S=startup toolbar)");
    pa.add<Button>("cmd_toolbar", "Setup Toolbar").on_click = [this] {
        // The user's id is padded to six characters here and in the other calls that hand it to a
        // window, so a three-letter id goes out with three trailing blanks.
        app().open("setup_toolbar", {Value(text::pad_right(entry("txt_who"), 6))});
    };
    label(pa, "lbl_theme", "Themes");
    letter(pa, "txt_theme");
    on_leave(p(look, "txt_theme"), [this] { return yes_no_blank(entry(p(look, "txt_theme"))); },
             "You must answer 'Y' or 'N'  ", "Invalid input", Icon::Exclamation);
    label(pa, "lbl_theme_hint", "(use Windows themes, Windiows XP onwards only.  The default is 'Y')");
    label(pa, "lbl_bkurl", "Web Site");
    pa.add<TextBox>("txt_bkurl").set_max_length(254);
    label(pa, "lbl_formdat", "Keep resize");
    letter(pa, "txt_formdat");
    on_leave(p(look, "txt_formdat"), [this] { return yes_no_blank(entry(p(look, "txt_formdat"))); },
             "The 'Keep Resize' option must be set to 'Y' or 'N'.\n\nIf set to 'Y', when a form is resized, it "
             "remains at that new size.  Even when the accounts system is closed down and started back up again.  "
             "You can, of course, change the size at any time.  ",
             "Invalid input", Icon::Exclamation);
    label(pa, "lbl_formdat_hint", "(Y/N, Y=if form size changed, it stays at that size)");
    label(pa, "lbl_bkgrnd", "Background");
    auto& bk = pa.add<ComboBox>("cbo_bkgrnd");
    for (int i = 0; i < 6; ++i) bk.add_item(backgrounds[i], Value(Decimal(i)));
    bk.on_interactive_change = [this] {
        // The test is >= 0 because "Last selected" has the value 0 and is a proper choice; only
        // the -1 of an empty list is wrong.
        mark(p(look, "cbo_bkgrnd"), combo(p(look, "cbo_bkgrnd")) >= 0,
             "Please click on the down arrow to the right of the input field to select background from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    label(pa, "lbl_fwidth", "Min. width");
    auto& fw = pa.add<TextBox>("txt_fwidth", Value(Decimal(0)));
    fw.set_input_mask("99999");
    on_leave(
        p(look, "txt_fwidth"),
        [this] {
            // The value is read as a number and not through entry, so the kind is tested first.
            // The limit is inclusive: 900 passes and 899 is marked.
            const Value& v = ctl(p(look, "txt_fwidth")).value();
            return v.kind() == Value::Kind::Number && v.number() >= Decimal(900);
        },
        "The smallest width you can specify is 900 pixels, even then it's really too small for wide forms, as most "
        "tend to be 900+ pixels. Maximum form width is around 1,400 pixels.  So a setting of around 1,400 is "
        "probably ideal.  ",
        "Invaid input", Icon::Exclamation);
    label(pa, "lbl_fwidth_hint", "(min. app. width before wide forms are used)");
    label(pa, "lbl_bkimg", "Back Image");
    pa.add<TextBox>("txt_bkimg").on_valid = [this] {
        check_back_image();
        return true;
    };
    pa.add<Button>("cmd_browse", "Browse").on_click = [this] {
        if (ctl(p(look, "txt_bkimg")).read_only()) return;
        std::string path = app().ui().get_file("Image files (*.jpg *.png *.bmp)", "", "Image File");
        // An empty path means no file was picked, and the image already entered stays. A picked
        // path is put through the same check as a typed one.
        if (path.empty()) return;
        ctl(p(look, "txt_bkimg")).set_value(Value(path));
        check_back_image();
    };
    pa.add<Button>("cmd_autocom", "Setup Input Field Autocomplete").on_click = [this] {
        // The autocomplete setup has no input on the page; it travels as text in autocom_. The
        // called window gets the present text and its answer replaces it, except that an empty
        // answer keeps the old one. Nothing reaches the user record until option_values is used
        // for a save.
        std::string got = text_of(app().call("setup_users_autocom", {Value(autocom_)}));
        if (!got.empty()) autocom_ = got;
    };
    label(pa, "lbl_appearance_note",
          "Most changes made here will only take effect when the user logs back into the accounts system.  Changes "
          "to the background will be happen when the user selects a company/organization.");

    // ---- Email.
    Page& pe = pgf.add_page("pg_email", "Email");
    label(pe, "lbl_email", "User Email Addr");
    auto& addr = pe.add<TextBox>("txt_email");
    addr.set_max_length(60);
    addr.set_typing_changes(true);
    addr.on_interactive_change = [this] { address_rule("txt_email", "cmd_email_user"); };
    addr.on_right_click = [this] { address_exception("txt_email", "cmd_email_user"); };
    pe.add<Button>("cmd_email_user", "Email User").on_click = [this] {
        if (!app().company_open()) {
            app().message_box("Sorry, email is only available when a company/organization has been selected.  ",
                              "Option not available", Icon::Stop);
            return;
        }
        frame::aci_go(app(), frame::channel::email, entry(p(em, "txt_email")));
    };
    label(pe, "lbl_esys", "User Email System");
    auto& esys = pe.add<ComboBox>("cbo_esys");
    for (int i = 0; i < 5; ++i) esys.add_item(email_systems[i], Value(Decimal(i + 1)));
    esys.on_interactive_change = [this] { apply_email_system(); };
    pe.add<CheckBox>("chk_smtp", "Use own SMTP settings").on_interactive_change = [this] { apply_own_smtp(); };
    // One row of the table below: the box's name, its caption, the hint beside it and the longest
    // entry it takes.
    struct Entry {
        const char *box, *caption, *hint;
        int length;
    };
    for (Entry e : {Entry{"txt_smtphst", "Email: SMTP Host", "(required)", 100},
                    Entry{"txt_smtpnme", "SMTP Login Name", "(not always required)", 50},
                    Entry{"txt_smtppwd", "SMTP Login P/word", "(not always required)", 50}}) {
        // Adding 3 to the name skips "txt", so "txt_smtphst" yields the labels "lbl_smtphst" and
        // "lbl_smtphst_hint". place_option_pages rebuilds the same names, so a box that breaks the
        // pattern would lose its caption there.
        label(pe, std::string("lbl") + (e.box + 3), e.caption);
        pe.add<TextBox>(e.box).set_max_length(e.length);
        label(pe, std::string("lbl") + (e.box + 3) + "_hint", e.hint);
    }
    auto& pw = get<TextBox>(p(em, "txt_smtppwd"));
    pw.set_password(true);
    pw.set_typing_changes(true);
    // The flag separates a password the user typed from an entry that is merely empty. Without it
    // a save could not tell "leave the stored password" from "store no password", because the
    // stored one is not put into the box.
    pw.on_interactive_change = [this] { smtp_pw_changed_ = true; };
    label(pe, "lbl_smtpprt", "SMTP Port Number");
    pe.add<TextBox>("txt_smtpprt", Value(Decimal(25))).set_input_mask("99999");
    label(pe, "lbl_smtpprt_hint", "(usually 25, or 465 if using SSL, or 587 if using TLS)");
    for (const char* box : {"cbo_ssl", "cbo_tls"}) {
        // The fifth character tells the two names apart: it is 's' in "cbo_ssl" and 't' in
        // "cbo_tls".
        label(pe, std::string("lbl") + (box + 3), box[4] == 's' ? "SMTP SSL" : "SMTP TLS");
        auto& c = pe.add<ComboBox>(box);
        c.add_item("Not Required", Value(Decimal(0)));
        c.add_item("Enable", Value(Decimal(1)));
    }
    get<ComboBox>(p(em, "cbo_ssl")).on_interactive_change = [this] {
        mark(p(em, "cbo_ssl"), combo(p(em, "cbo_ssl")) >= 0,
             "You need to specify whether your SMTP host requires SSL enabling.  ", "Invalid input", Icon::Exclamation);
    };
    get<ComboBox>(p(em, "cbo_tls")).on_interactive_change = [this] {
        // With an empty message, mark only sets or clears the mark and shows no message box.
        mark(p(em, "cbo_tls"), combo(p(em, "cbo_tls")) >= 0, "", "", Icon::None);
    };
    label(pe, "lbl_auth", "SMTP Authorization");
    auto& auth = pe.add<ComboBox>("cbo_auth");
    for (int i = 0; i < 6; ++i) auth.add_item(auths[i], Value(Decimal(i + 1)));
    auth.on_interactive_change = [this] {
        mark(p(em, "cbo_auth"), combo(p(em, "cbo_auth")) > 0,
             "You need to specify whether your SMTP host requires authorization.  ", "Invalid input",
             Icon::Exclamation);
    };
    label(pe, "lbl_auth_hint", "(usually left on automatic)");
    pe.add<Button>("cmd_check", "Check Email System").on_click = [this] { check_email(); };
    label(pe, "lbl_check_hint", "Above will check to see if the selected email system should work on THIS PC.");
    label(pe, "lbl_test", "Test Email Address");
    auto& test = pe.add<TextBox>("txt_test");
    test.set_max_length(90);
    test.set_typing_changes(true);
    test.on_interactive_change = [this] { address_rule("txt_test", "cmd_test"); };
    test.on_right_click = [this] { address_exception("txt_test", "cmd_test"); };
    pe.add<Button>("cmd_test", "Send Test Email").on_click = [this] { send_test(); };
    pe.add<Button>("cmd_company_email", "Setup email addess for each Company/Organization").on_click = [this] {
        if (!entry("txt_who").empty())
            app().open("setup_user_email", {Value(text::pad_right(entry("txt_who"), 6)), Value(entry("txt_name"))});
    };
    pe.add<Button>("cmd_signature", "Setup User Email Personal Signature").on_click = [this] {
        app().open("setup_email_signature", {Value(text::pad_right(entry("txt_who"), 6))});
    };
    label(pe, "lbl_email_help", "Click on the 'Help' button for information on setting up email.");
    label(pe, "lbl_no_internet",
          "Currently there is no internet access on this PC.  Email  will not be available unless internet access "
          "is available at the time Velmorant Accounts starts up on the end user's PC.");

    // ---- General.
    Page& pg = pgf.add_page("pg_general", "General");
    // A code of 8 capitals with its check and an "F" picker whose pick moves the focus on.
    auto code = [&](const char* box, const char* caption, const char* hint, const char* picker, const char* window,
                    void (setup_users::*check)(), const char* next) {
        label(pg, std::string("lbl") + (box + 3), caption);
        auto& t = pg.add<TextBox>(box);
        t.set_format("!");
        t.set_max_length(8);
        // The check is held as a pointer to a member function, so leaving the box and picking from
        // the list run the same test. It too returns true, so a code that is not found is marked
        // without being refused.
        t.on_valid = [this, check] {
            (this->*check)();
            return true;
        };
        label(pg, std::string("lbl") + (box + 3) + "_hint", hint);
        // The names are captured as plain pointers, which is sound only because string literals
        // are passed in; a temporary string's text would be gone by the time the button is
        // clicked.
        pg.add<Button>(picker, "F").on_click = [this, box, window, check, next] {
            // The answer is cut to the code's 8 characters and then trimmed, so a padded code and
            // a bare one end up alike. An empty result means nothing was picked, and both the box
            // and the focus stay as they are.
            std::string got = text::trim(text::left(text_of(app().call(window)), 8));
            if (got.empty()) return;
            ctl(p(gen, box)).set_value(Value(got));
            (this->*check)();
            app().set_focus(ctl(p(gen, next)));
        };
    };
    code("txt_company", "Company", "(if used, will go to this company after login)", "cmd_find_company",
         "find_company", &setup_users::check_start_company, "txt_ed_ref");
    // "cbo_pdf" does not exist yet at this point; its name is looked up only when a pick moves the
    // focus on.
    code("txt_ed_ref", "Emp. Ref.", "(default employee ref., used in Point of Sale)", "cmd_find_employee",
         "find_employee", &setup_users::check_employee, "cbo_pdf");
    // While the pointer is over a picker, over_button_ holds back the messages in mark. Otherwise
    // leaving a half-typed code to click its picker would first bring up "not found". The loop has
    // to follow the two calls above, which create the buttons.
    for (const char* b : {"cmd_find_company", "cmd_find_employee"}) {
        ctl(p(gen, b)).on_mouse_enter = [this] { over_button_ = true; };
        ctl(p(gen, b)).on_mouse_leave = [this] { over_button_ = false; };
    }
    label(pg, "lbl_pdf", "PDF Files");
    auto& pdf = pg.add<ComboBox>("cbo_pdf");
    pdf.add_item("Create PDF files using the report PDF maker", Value(Decimal(1)));
    pdf.add_item("Create PDF files using the layout PDF maker", Value(Decimal(2)));
    pdf.on_interactive_change = [this] {
        mark(p(gen, "cbo_pdf"), combo(p(gen, "cbo_pdf")) > 0,
             "Please click on the down arrow to the right of the input field and choose one of the two PDF makers "
             "from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    label(pg, "lbl_trace", "Trace");
    letter(pg, "txt_trace");
    on_leave(
        p(gen, "txt_trace"),
        [this] {
            // A blank is not accepted here, unlike in the Themes and Keep resize boxes, which use
            // yes_no_blank.
            std::string v = entry(p(gen, "txt_trace"));
            return v == "Y" || v == "N";
        },
        "You must answer 'Y' or 'N' to say if you want to trace this users activity in the accounts system.  ",
        "Invalid input", Icon::Stop);
    label(pg, "lbl_trace_hint", "(do you want to trace the users activity within the accounts system?)");
    label(pg, "lbl_notes", "Notes");
    pg.add<EditBox>("edt_notes");

    // ---- Output.
    Page& po = pgf.add_page("pg_output", "Output");
    label(po, "lbl_std", "Standard devices");
    auto& std_list = po.add<ListBox>("lst_std");
    // The list is captured by reference. That reference is to the control the page holds, not to a
    // local of this function, so it is still good when the click arrives.
    std_list.on_click = [this, &std_list] { take_device(std_list.list_index()); };
    std_list.on_mouse_enter = [this, &std_list] { frame::list_mouse_enter(*this, std_list); };
    label(po, "lbl_sel", "Selected devices");
    auto& sel = po.add<ListBox>("lst_sel");
    sel.on_click = [this, &sel] { drop_device(sel.list_index()); };
    sel.on_mouse_enter = [this, &sel] { frame::list_mouse_enter(*this, sel); };
    label(po, "lbl_std_hint",
          "Single left click to copy a device from the standard device list to the 'Selected device types' list.");
    label(po, "lbl_sel_hint", "Single left click to remove a device from the selected device list.");
    po.add<Button>("cmd_copy_all", "Copy all/remaining devices to the selected device list").on_click = [this] {
        // Copies in standard order, skipping devices already taken, and stops adding at the limit:
        // with 48 selected and five remaining, two are copied and the other three stay untaken, so
        // they can still be picked once room is made.
        for (size_t i = 0; i < std_devices_.size(); ++i)
            if (!std_devices_[i].taken && devices_.size() < max_devices) {
                // The taken flag has a meaning only in std_devices_; in the selected list it is
                // just set to false.
                devices_.push_back({std_devices_[i].name, std_devices_[i].code, false});
                std_devices_[i].taken = true;
            }
        show_devices();
    };
    po.add<Button>("cmd_remove_all", "Remove all devices from the selected device list").on_click = [this] {
        // The flags have to be cleared together with the selection. A flag left set would make
        // take_device ignore that device although it is no longer selected.
        for (Device& d : std_devices_) d.taken = false;
        devices_.clear();
        show_devices();
    };
    label(po, "lbl_output_note",
          "If the selected device list is empty, the devices as setup for all companies / organizations will be "
          "used.");

    // ---- Below the pages.
    auto& archived = add<CheckBox>("chk_archived", "User record archived");
    // Ticking the box also turns Allow Login off on the Security page. Unticking does not turn it
    // on again, so that has to be answered separately.
    archived.on_interactive_change = [this, &archived] {
        if (archived.checked()) ctl("pgf.pg_security.txt_allow").set_value(Value("N"));
    };
    add<CheckBox>("chk_show_archived", "Show archived").on_interactive_change = [this] { load_data(); };
    add<Button>("cmd_view_activity", "View Login/Logout Activity").on_click = [this] {
        app().open("setup_user_activity", {Value(text::pad_right(entry("txt_who"), 6))});
    };
    add<Button>("cmd_print", "Print List").on_click = [this] {
        auto& list = get<ListBox>("lst_users");
        frame::print_list(ctx(), caption(), list.heading(), list.row_count(), 89, list.rows());
    };
}

// Puts the controls at fixed pixel positions. They are found by name, so build_option_pages has to
// run first, and a control renamed there has to be renamed here.
void setup_users::place_option_pages() {
    auto at = [this](const std::string& path, int l, int t, int w, int h) { ctl(path).move(l, t, w, h); };
    at("chk_archived", 10, 552, 160, 24);
    at("chk_show_archived", 176, 552, 150, 24);
    at("cmd_view_activity", 10, 582, 206, 28);
    at("cmd_print", 222, 582, 104, 28);

    // Rows of caption, input and hint.
    auto row = [&](const char* page, const char* name, int y, int input_w) {
        // The caption's name is derived from the input's: "txt_theme" becomes "lbl_theme". An
        // input placed through row therefore needs a label that follows this pattern. The caption
        // sits 2 pixels lower than the input, to line up with its text.
        std::string n(name);
        at(p(page, ("lbl" + n.substr(3)).c_str()), 10, y + 2, 130, 20);
        at(p(page, name), 145, y, input_w, 24);
    };
    // A hint runs from x to the page's right edge at 620, so one that starts at 315 is 305 wide.
    auto hint = [&](const char* page, const char* name, int x, int y) { at(p(page, name), x, y + 2, 620 - x, 20); };

    row(look, "cbo_window", 14, 160);
    hint(look, "lbl_window_hint", 315, 14);
    row(look, "txt_toolbar", 46, 30);
    hint(look, "lbl_toolbar_hint", 185, 46);
    at(p(look, "cmd_toolbar"), 145, 76, 150, 28);
    row(look, "txt_theme", 114, 30);
    hint(look, "lbl_theme_hint", 185, 114);
    row(look, "txt_bkurl", 146, 470);
    row(look, "txt_formdat", 178, 30);
    hint(look, "lbl_formdat_hint", 185, 178);
    row(look, "cbo_bkgrnd", 210, 200);
    row(look, "txt_fwidth", 242, 70);
    hint(look, "lbl_fwidth_hint", 225, 242);
    row(look, "txt_bkimg", 274, 380);
    at(p(look, "cmd_browse"), 535, 272, 85, 28);
    at(p(look, "cmd_autocom"), 145, 314, 260, 28);
    at(p(look, "lbl_appearance_note"), 10, 360, 610, 60);

    row(em, "txt_email", 12, 300);
    at(p(em, "cmd_email_user"), 455, 10, 120, 28);
    row(em, "cbo_esys", 44, 300);
    at(p(em, "chk_smtp"), 145, 74, 250, 24);
    // From here on positions hang on y. The three boxes take 30 pixels each, so y goes from 104 to
    // 194; the port is then at 194, SSL at 224, TLS at 254, authorization at 284 and the check
    // button at 318. Adding a box to the loop moves everything below it.
    int y = 104;
    for (const char* b : {"txt_smtphst", "txt_smtpnme", "txt_smtppwd"}) {
        row(em, b, y, 260);
        hint(em, ("lbl" + std::string(b + 3) + "_hint").c_str(), 410, y);
        y += 30;
    }
    row(em, "txt_smtpprt", y, 70);
    hint(em, "lbl_smtpprt_hint", 225, y);
    row(em, "cbo_ssl", y + 30, 150);
    row(em, "cbo_tls", y + 60, 150);
    row(em, "cbo_auth", y + 90, 150);
    hint(em, "lbl_auth_hint", 305, y + 90);
    at(p(em, "cmd_check"), 145, y + 124, 180, 28);
    hint(em, "lbl_check_hint", 10, y + 156);
    row(em, "txt_test", y + 186, 300);
    at(p(em, "cmd_test"), 455, y + 184, 150, 28);
    at(p(em, "cmd_company_email"), 10, y + 224, 400, 28);
    at(p(em, "cmd_signature"), 10, y + 258, 400, 28);
    at(p(em, "lbl_email_help"), 10, y + 296, 610, 20);
    at(p(em, "lbl_no_internet"), 10, y + 320, 610, 40);

    row(gen, "txt_company", 14, 100);
    at(p(gen, "cmd_find_company"), 250, 12, 28, 28);
    hint(gen, "lbl_company_hint", 285, 14);
    row(gen, "txt_ed_ref", 48, 100);
    at(p(gen, "cmd_find_employee"), 250, 46, 28, 28);
    hint(gen, "lbl_ed_ref_hint", 285, 48);
    row(gen, "cbo_pdf", 82, 360);
    row(gen, "txt_trace", 114, 30);
    hint(gen, "lbl_trace_hint", 185, 114);
    at(p(gen, "lbl_notes"), 10, 148, 130, 20);
    at(p(gen, "edt_notes"), 10, 170, 610, 360);

    at(p(out, "lbl_std"), 10, 10, 300, 20);
    at(p(out, "lst_std"), 10, 32, 300, 330);
    at(p(out, "lbl_sel"), 320, 10, 300, 20);
    at(p(out, "lst_sel"), 320, 32, 300, 330);
    at(p(out, "lbl_std_hint"), 10, 368, 610, 20);
    at(p(out, "lbl_sel_hint"), 10, 390, 610, 20);
    at(p(out, "cmd_copy_all"), 10, 420, 420, 28);
    at(p(out, "cmd_remove_all"), 10, 454, 420, 28);
    at(p(out, "lbl_output_note"), 10, 492, 610, 40);
}

// ---- Checks.

void setup_users::check_toolbar() {
    const std::string box = p(look, "txt_toolbar");
    if (ctl(box).read_only()) return;
    // The mark is cleared before the early return below, so a new user's toolbar box is left
    // unmarked and its answer is saved as it stands.
    set_wrong(ctl(box), false);
    // For a user still being inserted the answer is not judged and the setup button is not
    // enabled; only the explanation is shown, unless messages are held back.
    if (mode_ == Mode::inserting) {
        if (!over_button_)
            app().message_box("Can't set up a toolbar for new users until their user record details have been saved.  ",
                              "Input not available", Icon::Information);
        return;
    }
    std::string v = entry(box);
    bool ok = v.empty() || v == "Y" || v == "N" || v == "S";
    // The setup button follows the answer: only "Y" gives the user a toolbar of their own to set
    // up. 'S', 'N', a blank or a wrong letter disables it.
    ctl(p(look, "cmd_toolbar")).set_enabled(v == "Y");
    mark(box, ok,
         "You must answer 'Y', 'N' or 'S' to say if this user is to use their own toolbar definition ('Y'), the "
         "Startup toolbar ('S') or no toolbar ('N').  ",
         "Invalid input", Icon::Exclamation);
}

void setup_users::check_back_image() {
    const std::string box = p(look, "txt_bkimg");
    if (ctl(box).read_only()) return;
    std::string path = entry(box);
    // Passing an error code makes is_regular_file return false instead of throwing when the path
    // cannot be examined, for example on a drive that is not there. A folder fails the test too,
    // as it is not a regular file.
    std::error_code ec;
    mark(box, !path.empty() && std::filesystem::is_regular_file(path, ec), "Image file not found?  ", "File not found",
         Icon::Exclamation);
}

void setup_users::check_start_company() {
    const std::string box = p(gen, "txt_company");
    if (ctl(box).read_only()) return;
    std::string code = entry(box);
    // A blank is valid, since the start company is optional, and then no search is made.
    bool ok = code.empty();
    if (!ok) {
        db::Cursor& co = session().get("sys_co");
        co.set_order(data::sys_co::by_company);
        // The code is padded to 8 characters for the exact search, so "ACME" is sought as "ACME"
        // and four blanks. Unpadded, it would not have the length of the key.
        ok = co.seek_exact(text::pad_right(code, 8));
    }
    mark(box, ok, "No such company/organization found?  ", "Invalid input", Icon::Exclamation);
}

void setup_users::check_employee() {
    const std::string box = p(gen, "txt_ed_ref");
    if (ctl(box).read_only()) return;
    std::string ref = entry(box);
    // Starts as right only for a blank reference. If the condition below fails, the search is
    // skipped and a typed reference stays wrong.
    bool ok = ref.empty();
    // The open company's employees; with no company open no reference can be found.
    if (!ok && app().company_open() && frame::has_table(session(), "em_ed")) {
        // What check_open returns is kept and handed to check_close after the search, so the two
        // calls must stay paired, with the search between them.
        std::string h = frame::check_open(ctx(), "em_ed");
        db::Cursor& ed = session().get("em_ed");
        ed.set_order(data::em_ed::by_ref);
        ok = ed.seek_exact(text::pad_right(ref, 8));
        frame::check_close(ctx(), h);
    }
    mark(box, ok, "Employee not found?  ", "Invalid input", Icon::Exclamation);
}

// ---- Output devices.

void setup_users::fresh_devices() {
    const frame::Session& s = app();
    // Rebuilds the standard list from the session and empties the selection, so callers start with
    // no device taken. Selected devices have to be read in afterwards, as read_devices does.
    std_devices_.clear();
    // The count is limited both by report_std_top and by the number of names present, so a count
    // that is too high does not read past the end. A name without a matching code still gets a
    // row, with an empty code.
    for (int i = 0; i < s.report_std_top && i < static_cast<int>(s.report_std_type.size()); ++i)
        std_devices_.push_back({text::trim(s.report_std_type[static_cast<size_t>(i)]),
                                i < static_cast<int>(s.report_std_dev.size()) ? text::trim(s.report_std_dev[static_cast<size_t>(i)]) : "",
                                false});
    devices_.clear();
}

// Reads the stored text as steps of 23 characters, 15 of name and 8 of code, and stops at a blank
// step, at the end of the text or at the device limit.
void setup_users::read_devices(const std::string& stored) {
    fresh_devices();
    // The test amounts to at < size, so a last step that has lost its trailing blanks is still
    // read. In a text of 39 characters the second step starts at 23 and has 16 characters: the
    // name and a code of one character.
    for (size_t at = 0; at + 1 <= stored.size() && devices_.size() < max_devices; at += 23) {
        std::string step = text::substr(stored, at, 23);
        if (text::trim(step).empty()) break;
        Device d{text::trim(text::left(step, 15)), text::trim(text::substr(step, 15, 8)), false};
        // Devices are matched by code, not by name, so a renamed standard device is still seen as
        // taken. A stored device that matches no standard one is kept in the selection all the
        // same.
        for (Device& s : std_devices_)
            if (s.code == d.code) s.taken = true;
        devices_.push_back(d);
    }
}

// The reverse of read_devices: names and codes are cut or padded to 15 and 8 characters so that
// the steps stay aligned. The 23 blanks at the end are the step at which reading stops. Two
// devices give 69 characters, and an empty selection gives 23 blanks, which read back as no
// devices.
std::string setup_users::devices_text() const {
    std::string t;
    for (const Device& d : devices_) t += text::pad_right(text::left(d.name, 15), 15) + text::pad_right(text::left(d.code, 8), 8);
    return t + std::string(23, ' ');
}

// Both lists are filled in the order of their vectors, and taken devices stay visible in the
// standard list. take_device and drop_device turn a clicked row straight into an index, so a
// change to either vector's order or length has to be followed by this call.
void setup_users::show_devices() {
    std::vector<std::string> std_rows, rows;
    for (const Device& d : std_devices_) std_rows.push_back(d.name);
    for (const Device& d : devices_) rows.push_back(d.name);
    get<forms::ListBox>(p(out, "lst_std")).set_rows(std_rows);
    get<forms::ListBox>(p(out, "lst_sel")).set_rows(rows);
}

void setup_users::take_device(int row) {
    // Rows count from 1, so a click that hits no row, giving 0 or less, is ignored, as is a row
    // past the end.
    if (row < 1 || row > static_cast<int>(std_devices_.size())) return;
    // The reference stays good through the push_back below, because that grows devices_ and not
    // std_devices_.
    Device& d = std_devices_[static_cast<size_t>(row - 1)];
    if (d.taken || devices_.size() >= max_devices) return;
    d.taken = true;
    devices_.push_back({d.name, d.code, false});
    show_devices();
}

void setup_users::drop_device(int row) {
    if (row < 1 || row > static_cast<int>(devices_.size())) return;
    // The code is copied out because the element it belongs to is erased further down. It is then
    // used to free the standard device, so that it can be picked again.
    const std::string code = devices_[static_cast<size_t>(row - 1)].code;
    for (Device& s : std_devices_)
        if (s.code == code) s.taken = false;
    devices_.erase(devices_.begin() + row - 1);
    show_devices();
}

// ---- The pages through the window's modes.

// No user shown: every input read-only and empty.
void setup_users::reset_options() {
    for (const char* b : {"txt_toolbar", "txt_theme", "txt_bkurl", "txt_formdat", "txt_bkimg"}) {
        ctl(p(look, b)).set_value(Value(std::string()));
        ctl(p(look, b)).set_read_only(true);
    }
    ctl(p(look, "txt_fwidth")).set_value(Value(Decimal(0)));
    ctl(p(look, "txt_fwidth")).set_read_only(true);
    for (const char* b : {"txt_company", "txt_ed_ref", "txt_trace", "edt_notes"}) {
        ctl(p(gen, b)).set_value(Value(std::string()));
        ctl(p(gen, b)).set_read_only(true);
    }
    for (const char* b : {"txt_email", "txt_smtphst", "txt_smtpnme", "txt_smtppwd"}) {
        ctl(p(em, b)).set_value(Value(std::string()));
        ctl(p(em, b)).set_read_only(true);
    }
    ctl(p(em, "txt_smtpprt")).set_value(Value(Decimal(25)));
    ctl(p(em, "txt_smtpprt")).set_read_only(true);
    ctl(p(em, "txt_test")).set_value(Value(std::string()));
    ctl(p(em, "txt_test")).set_read_only(true);
    // Position 0 means no choice, so combo gives -1 for these lists until a user is shown.
    for (const char* c : {"cbo_window", "cbo_bkgrnd"}) {
        get<forms::ComboBox>(p(look, c)).set_list_index(0);
        ctl(p(look, c)).set_enabled(false);
    }
    get<forms::ComboBox>(p(gen, "cbo_pdf")).set_list_index(0);
    ctl(p(gen, "cbo_pdf")).set_enabled(false);
    for (const char* c : {"cbo_esys", "cbo_ssl", "cbo_tls", "cbo_auth"}) {
        get<forms::ComboBox>(p(em, c)).set_list_index(0);
        ctl(p(em, c)).set_read_only(true);
    }
    ctl(p(em, "cbo_esys")).set_enabled(false);
    auto& own = get<forms::CheckBox>(p(em, "chk_smtp"));
    // The tick is both cleared and disabled; option_values counts it only when it is enabled and
    // ticked.
    own.set_value(Value(false));
    own.set_enabled(false);
    for (const char* b : {"cmd_toolbar", "cmd_browse", "cmd_autocom"}) ctl(p(look, b)).set_enabled(false);
    for (const char* b : {"cmd_find_company", "cmd_find_employee"}) ctl(p(gen, b)).set_enabled(false);
    for (const char* b : {"cmd_email_user", "cmd_test", "cmd_check", "cmd_company_email", "cmd_signature"})
        ctl(p(em, b)).set_enabled(false);
    for (const char* b : {"lst_std", "lst_sel", "cmd_copy_all", "cmd_remove_all"}) ctl(p(out, b)).set_enabled(false);
    auto& archived = get<forms::CheckBox>("chk_archived");
    archived.set_value(Value(false));
    archived.set_enabled(false);
    ctl("cmd_view_activity").set_enabled(false);
    ctl(p(em, "lbl_no_internet")).set_visible(!app().app_internet);
    // The state kept beside the controls has to go with them. An autocomplete text, a password
    // flag or a device selection left from the last user could otherwise be saved into the next
    // one's record.
    autocom_.clear();
    smtp_pw_changed_ = false;
    fresh_devices();
    show_devices();
}

// The common ground of load_options and new_user_options, which fill the pages afterwards and then
// lock or enable what differs. The toolbar setup button is left out on purpose of its rule: it
// depends on the answer in the toolbar box.
void setup_users::set_options_editable() {
    for (const char* b : {"txt_toolbar", "txt_theme", "txt_bkurl", "txt_formdat", "txt_fwidth", "txt_bkimg"})
        ctl(p(look, b)).set_read_only(false);
    for (const char* b : {"txt_company", "txt_ed_ref", "txt_trace", "edt_notes"}) ctl(p(gen, b)).set_read_only(false);
    for (const char* c : {"cbo_window", "cbo_bkgrnd"}) ctl(p(look, c)).set_enabled(true);
    ctl(p(gen, "cbo_pdf")).set_enabled(true);
    ctl(p(em, "txt_email")).set_read_only(false);
    ctl(p(em, "cbo_esys")).set_enabled(true);
    ctl(p(em, "cbo_esys")).set_read_only(false);
    // The server lists stay locked here, and the server text boxes are not touched. load_options
    // leaves them to apply_email_system at its end, while new_user_options locks them itself.
    for (const char* c : {"cbo_ssl", "cbo_tls", "cbo_auth"}) ctl(p(em, c)).set_read_only(true);
    get<forms::CheckBox>(p(em, "chk_smtp")).set_enabled(true);
    for (const char* b : {"cmd_browse", "cmd_autocom"}) ctl(p(look, b)).set_enabled(true);
    for (const char* b : {"cmd_find_company", "cmd_find_employee"}) ctl(p(gen, b)).set_enabled(true);
    for (const char* b : {"lst_std", "lst_sel", "cmd_copy_all", "cmd_remove_all"}) ctl(p(out, b)).set_enabled(true);
    ctl(p(em, "cmd_check")).set_enabled(true);
    ctl(p(em, "cmd_company_email")).set_enabled(true);
    ctl("chk_archived").set_enabled(true);
    // The test address starts as the application's user_email, not as the address in the shown
    // user's record.
    ctl(p(em, "txt_test")).set_value(Value(text::trim(app().user_email)));
}

// Shows the options of the record the cursor stands on; the cursor is not moved here. Inputs are
// opened first and filled next, and the rules that depend on several of them run last, when the
// values are in place.
void setup_users::load_options(db::Cursor& us) {
    set_options_editable();
    // Whole numbers only: a fraction in the field is cut off, not rounded.
    auto number = [&](const char* f) { return static_cast<int>(us.number(f).trunc().to_int64()); };
    // The sizes are numbered from 1, so a record with 0 is shown as 1, "Maximised". The background
    // below needs no such floor, because 0 is one of its values.
    set_combo(p(look, "cbo_window"), std::max(number("us_window"), 1));
    ctl(p(look, "txt_toolbar")).set_value(Value(us.trimmed("us_tooluse")));
    ctl(p(look, "txt_theme")).set_value(Value(us.trimmed("us_theme")));
    ctl(p(look, "txt_bkurl")).set_value(Value(us.trimmed("us_bkurl")));
    ctl(p(look, "txt_formdat")).set_value(Value(us.trimmed("us_formdat")));
    set_combo(p(look, "cbo_bkgrnd"), number("us_bkgrnd"));
    ctl(p(look, "txt_fwidth")).set_value(Value(Decimal(number("us_fwidth"))));
    ctl(p(look, "txt_bkimg")).set_value(Value(us.trimmed("us_bkimg")));
    ctl(p(look, "cmd_toolbar")).set_enabled(us.trimmed("us_tooluse") == "Y");
    ctl(p(gen, "txt_company")).set_value(Value(us.trimmed("us_company")));
    ctl(p(gen, "txt_ed_ref")).set_value(Value(us.trimmed("us_ed_ref")));
    set_combo(p(gen, "cbo_pdf"), number("us_pdf_sys"));
    ctl(p(gen, "txt_trace")).set_value(Value(us.trimmed("us_trace")));
    ctl(p(gen, "edt_notes")).set_value(Value(us.text("us_notes")));
    autocom_ = us.trimmed("us_autocom");
    read_devices(us.text("us_output"));
    show_devices();
    ctl("cmd_view_activity").set_enabled(true);
    get<forms::CheckBox>("chk_archived").set_value(Value(us.trimmed("us_archive") == "A"));

    sys::Bytes key = sys::installation_key(app().app_system_path);
    // A secret that cannot be opened gives no value and is shown as an empty box, so one
    // unreadable field does not keep the rest of the user from loading.
    auto open = [&](const char* f) { return text::trim(sys::open_secret(key, us.trimmed(f)).value_or("")); };
    ctl(p(em, "txt_email")).set_value(Value(us.trimmed("us_email")));
    set_combo(p(em, "cbo_esys"), number("us_esys"));
    get<forms::CheckBox>(p(em, "chk_smtp")).set_value(Value(number("us_smtp") != 0));
    ctl(p(em, "txt_smtphst")).set_value(Value(open("us_smtphst")));
    ctl(p(em, "txt_smtpnme")).set_value(Value(open("us_smtpnme")));
    ctl(p(em, "txt_smtppwd")).set_value(Value(std::string()));  // the stored password is never shown
    // Cleared once the box has been emptied. A save without a typed password then leaves
    // us_smtppwd out of the assignments, and the stored password stays as it is.
    smtp_pw_changed_ = false;
    ctl(p(em, "txt_smtpprt")).set_value(Value(Decimal(number("us_smtpprt"))));
    set_combo(p(em, "cbo_ssl"), number("us_smtpssl"));
    set_combo(p(em, "cbo_tls"), number("us_smtptls"));
    set_combo(p(em, "cbo_auth"), number("us_smtpamd"));
    ctl(p(em, "cmd_signature")).set_enabled(true);
    address_rule("txt_email", "cmd_email_user");
    // The change handlers are called directly, so that a list left without a choice is marked as
    // soon as the user is shown. If it is not corrected, option_values saves the replacement.
    for (const char* b : {"cbo_window", "cbo_bkgrnd"}) get<forms::ComboBox>(p(look, b)).on_interactive_change();
    get<forms::ComboBox>(p(gen, "cbo_pdf")).on_interactive_change();
    apply_email_system();  // messages are held back while a user is loaded
}

// Sets only the defaults that differ from an empty page. Company, employee, notes, addresses and
// devices are not touched, so it relies on reset_options having emptied them after the last user.
void setup_users::new_user_options() {
    set_options_editable();
    set_combo(p(look, "cbo_window"), 1);
    ctl(p(look, "txt_toolbar")).set_value(Value("N"));
    ctl(p(look, "txt_theme")).set_value(Value("Y"));
    ctl(p(look, "txt_bkurl")).set_value(Value(app().app_web_site));
    ctl(p(look, "txt_formdat")).set_value(Value("N"));
    set_combo(p(look, "cbo_bkgrnd"), 0);
    // The starting width lies above the 900 pixels that the check asks for.
    ctl(p(look, "txt_fwidth")).set_value(Value(Decimal(1200)));
    // The image and the trace wait for the first save.
    ctl(p(look, "txt_bkimg")).set_read_only(true);
    ctl(p(look, "cmd_browse")).set_enabled(false);
    ctl(p(gen, "txt_trace")).set_read_only(true);
    set_combo(p(gen, "cbo_pdf"), 1);
    // A new user starts with the email system set for the whole application; the choice can be
    // changed before saving.
    set_combo(p(em, "cbo_esys"), app().app_email_system);
    set_combo(p(em, "cbo_ssl"), 0);
    set_combo(p(em, "cbo_tls"), 0);
    set_combo(p(em, "cbo_auth"), 1);
    // Counts the password as changed although nothing was typed, so that the first save does
    // assign us_smtppwd. With an empty entry it gets an empty string.
    smtp_pw_changed_ = true;
    // Locks the server inputs, so a new user is saved with the values set above and the ones left
    // by reset_options.
    for (const char* b : smtp_boxes) ctl(p(em, b)).set_read_only(true);
    ctl(p(em, "txt_test")).set_read_only(true);
}

// The fields of the option pages, with the replacement of every input still marked.
void setup_users::option_values(std::vector<db::Assignment>& values) const {
    auto marked = [this](const std::string& path) { return mandatory(path); };
    // A marked box is saved as its replacement, an unmarked one as entered, blanks included. An
    // "X" marked in the Themes box is saved as "Y", while a blank there passes the check and is
    // saved blank.
    auto letter = [&](const std::string& path, const char* otherwise) {
        return marked(path) ? std::string(otherwise) : entry(path);
    };
    // The replacement also covers a list without a choice that was not marked, since combo's -1 is
    // no valid setting: cbo_pdf with nothing chosen is saved as 1.
    auto list = [&](const std::string& path, int otherwise) {
        int v = combo(path);
        return Decimal(marked(path) || v < 0 ? otherwise : v);
    };
    const Value& fw = ctl(p(look, "txt_fwidth")).value();
    // A marked width such as 850 is saved as 1400, not raised to the minimum of 900. The kind is
    // tested as well, because number() is only meant for a numeric value.
    Decimal width = marked(p(look, "txt_fwidth")) || fw.kind() != Value::Kind::Number ? Decimal(1400) : fw.number();
    const Value& port = ctl(p(em, "txt_smtpprt")).value();
    sys::Bytes key = sys::installation_key(app().app_system_path);
    // An empty value stays empty instead of being sealed, so a blank host or login name is stored
    // as a blank field. Others are sealed under the same installation key that load_options opens
    // them with.
    auto seal = [&](const std::string& v) { return v.empty() ? std::string() : sys::seal_secret(key, v); };
    // Own settings are saved as 1 only if the box is enabled as well as ticked; a tick left in a
    // disabled box is saved as 0.
    const auto& own = get<forms::CheckBox>(p(em, "chk_smtp"));
    std::string trace = letter(p(gen, "txt_trace"), "N");
    // Appends to the caller's assignments and keeps those already there, so one save can carry
    // these fields together with others.
    values.insert(values.end(), {
        {"us_archive", Value(get<forms::CheckBox>("chk_archived").checked() ? "A" : "")},
        {"us_window", list(p(look, "cbo_window"), 1)},
        {"us_formdat", Value(letter(p(look, "txt_formdat"), "N"))},
        {"us_fwidth", width},
        {"us_tooluse", Value(letter(p(look, "txt_toolbar"), "N"))},
        {"us_bkgrnd", list(p(look, "cbo_bkgrnd"), 0)},
        {"us_bkimg", Value(letter(p(look, "txt_bkimg"), ""))},
        {"us_bkurl", Value(entry(p(look, "txt_bkurl")))},
        {"us_theme", Value(letter(p(look, "txt_theme"), "Y"))},
        {"us_email", Value(entry(p(em, "txt_email")))},
        {"us_esys", list(p(em, "cbo_esys"), 1)},
        {"us_smtp", Decimal(own.enabled() && own.checked() ? 1 : 0)},
        {"us_smtphst", Value(seal(entry(p(em, "txt_smtphst"))))},
        {"us_smtpnme", Value(seal(entry(p(em, "txt_smtpnme"))))},
        {"us_smtpamd", list(p(em, "cbo_auth"), 1)},
        {"us_smtpprt", port.kind() == Value::Kind::Number ? port.number() : Decimal(25)},
        {"us_smtpssl", list(p(em, "cbo_ssl"), 0)},
        {"us_smtptls", list(p(em, "cbo_tls"), 0)},
        {"us_company", Value(letter(p(gen, "txt_company"), ""))},
        {"us_ed_ref", Value(letter(p(gen, "txt_ed_ref"), ""))},
        {"us_pdf_sys", list(p(gen, "cbo_pdf"), 1)},
        {"us_trace", Value(trace)},
        {"us_notes", Value(text_of(ctl(p(gen, "edt_notes")).value()))},
        {"us_autocom", Value(autocom_)},
        {"us_output", Value(devices_text())},
    });
    // Assigned only when the password was typed or the user is new. A typed entry that was deleted
    // again still counts as changed, so it empties the stored password.
    if (smtp_pw_changed_) values.push_back({"us_smtppwd", Value(seal(entry(p(em, "txt_smtppwd"))))});
}

// Removes the marks themselves and not just the colour. option_values reads those marks, so
// clearing them before the values are gathered would let wrong entries through unreplaced. An
// input that gets a check through mark also belongs in these lists, or its mark could pass on to
// the next user shown.
void setup_users::clear_option_colours() {
    for (const char* b : {"cbo_window", "txt_toolbar", "txt_theme", "txt_formdat", "cbo_bkgrnd", "txt_fwidth", "txt_bkimg"})
        set_wrong(ctl(p(look, b)), false);
    for (const char* b : {"txt_company", "txt_ed_ref", "cbo_pdf", "txt_trace"}) set_wrong(ctl(p(gen, b)), false);
    for (const char* b : {"txt_email", "cbo_esys", "cbo_ssl", "cbo_tls", "cbo_auth", "txt_test"})
        set_wrong(ctl(p(em, b)), false);
}

}  // namespace acc::company

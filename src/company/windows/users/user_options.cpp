// The user accounts window's option pages: Appearance, General, Output and Email (its
// rules in user_email_page.cpp), and the window-level "View Login/Logout Activity",
// "Print List", "User record archived" and "Show archived".
//
// The SMTP host, login name and password are sealed under the installation key, as the
// login opens them. The password entry, like the user's own password, starts empty and
// is written only when typed; a test message with an untouched entry uses the stored one.
#include <filesystem>
#include <functional>

#include "company/windows/company_details.h"
#include "company/windows/users/user_accounts.h"
#include "company/windows/users/user_option_pages.h"
#include "data/tables_company.h"
#include "data/tables_em.h"
#include "frame/procs/email.h"
#include "frame/procs/contact_channels.h"
#include "frame/report/report_run.h"
#include "frame/window/placement.h"
#include "platform/db/database.h"
#include "platform/sys/crypto.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::company {

namespace {

using forms::Icon;
using namespace user_pages;

}  // namespace

// Gives the number stored with the chosen item, not its row: the second background row gives 1. It
// gives -1 when no row is chosen or the item's value is not a number. Callers therefore test for
// more than 0 where the values start at 1, and for 0 or more where 0 is a real choice.
int setup_users::combo(const forms::ComboBox& c) const {
    if (c.list_index() < 1) return -1;
    // list_index counts rows from 1, with 0 for none, while items is indexed from 0.
    const Value& v = c.items()[static_cast<size_t>(c.list_index() - 1)].value;
    return v.kind() == Value::Kind::Number ? static_cast<int>(v.number().trunc().to_int64()) : -1;
}

void setup_users::set_combo(forms::ComboBox& c, int value) {
    // The row is looked up by the item's value, the reverse of combo: 0 on the background list
    // picks its first row, and 1 on the window list picks its first row too.
    c.set_list_index(c.index_of(Value(Decimal(value))));
}

// A failed check marks the input and, unless messages are held back, says why.
bool setup_users::mark(forms::Control& c, bool ok, const std::string& message, const std::string& title, Icon icon) {
    // The mark is set whether or not a message follows, since option_values later relies on it to
    // put a replacement in place of the wrong entry.
    set_wrong(c, !ok);
    // over_button_ silences the message while the pointer is on a picker button, so leaving an
    // unfinished code to click "F" does not bring up a complaint about it. An empty message marks
    // the input silently.
    if (!ok && !over_button_ && !message.empty()) app().message_box(message, title, icon);
    return ok;
}

// Makes the controls of the four option pages and those below them, keeps a pointer to each in its
// page's struct and attaches the handlers. The other option methods go through those pointers, so
// this must have run before any of them.
void setup_users::build_option_pages() {
    using namespace forms;
    auto& pgf = *top_.pgf;
    auto label = [](Page& pg, const std::string& name, const std::string& caption) -> Label& {
        return pg.add<Label>(name, caption);
    };
    // A check run when the input is left, while it is editable.
    auto on_leave = [this](TextBox& input, std::function<bool()> ok, std::string message, const char* title, Icon icon) {
        // The handler runs long after this helper has returned, so it keeps the control's address
        // and its own copies of the check and the message instead of references to the parameters.
        TextBox* box = &input;
        box->on_valid = [this, box, ok, message, title, icon] {
            if (!box->read_only()) mark(*box, ok(), message, title, icon);
            // The answer is true whatever the check found. A wrong entry stays in the box, marked,
            // and the save writes its replacement.
            return true;
        };
    };
    auto letter = [](Page& pg, const char* name) -> TextBox& {
        auto& t = pg.add<TextBox>(name);
        // The one-letter checks compare with capitals, so they count on this format to turn a
        // typed "y" into "Y".
        t.set_format("!");
        t.set_max_length(1);
        return t;
    };

    // ---- Appearance.
    Page& pa = pgf.add_page("pg_appearance", "Appearance");
    keep(look_.lbl_window, label(pa, "lbl_window", "Window"));
    auto& win = keep(look_.cbo_window, pa.add<ComboBox>("cbo_window"));
    // The values run from 1 to 9, so 0 is no window size; load_options raises a stored 0 to 1.
    for (int i = 0; i < 9; ++i) win.add_item(window_types[i], Value(Decimal(i + 1)));
    win.on_interactive_change = [this] {
        mark(*look_.cbo_window, combo(*look_.cbo_window) > 0,
             "Please click on the down arrow to the right of the input field to select a window size from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    keep(look_.lbl_window_hint, label(pa, "lbl_window_hint", "(users preferred startup window size)"));
    keep(look_.lbl_toolbar, label(pa, "lbl_toolbar", "Toolbar"));
    keep(look_.txt_toolbar, letter(pa, "txt_toolbar")).on_valid = [this] {
        check_toolbar();
        return true;
    };
    keep(look_.lbl_toolbar_hint, label(pa, "lbl_toolbar_hint", "(own toolbar definition?  Y/N, S=startup toolbar)"));
    // The user ID is passed padded to its full width of 6. The button is enabled by check_toolbar
    // and load_options when the entry is "Y".
    keep(look_.cmd_toolbar, pa.add<Button>("cmd_toolbar", "Setup Toolbar")).on_click = [this] {
        app().open("setup_toolbar", {Value(text::pad_right(entry(*top_.txt_who), 6))});
    };
    keep(look_.lbl_theme, label(pa, "lbl_theme", "Themes"));
    keep(look_.txt_theme, letter(pa, "txt_theme"));
    // A blank passes along with "Y" and "N", and is then saved as a blank: the replacement "Y" is
    // written for a marked entry.
    on_leave(*look_.txt_theme, [this] { return yes_no_blank(entry(*look_.txt_theme)); },
             "You must answer 'Y' or 'N'  ", "Invalid input", Icon::Exclamation);
    keep(look_.lbl_theme_hint, label(pa, "lbl_theme_hint", "(use Windows themes, Windiows XP onwards only.  The default is 'Y')"));
    keep(look_.lbl_bkurl, label(pa, "lbl_bkurl", "Web Site"));
    keep(look_.txt_bkurl, pa.add<TextBox>("txt_bkurl")).set_max_length(254);
    keep(look_.lbl_formdat, label(pa, "lbl_formdat", "Keep resize"));
    keep(look_.txt_formdat, letter(pa, "txt_formdat"));
    on_leave(*look_.txt_formdat, [this] { return yes_no_blank(entry(*look_.txt_formdat)); },
             "The 'Keep Resize' option must be set to 'Y' or 'N'.\n\nIf set to 'Y', when a form is resized, it "
             "remains at that new size.  Even when the accounts system is closed down and started back up again.  "
             "You can, of course, change the size at any time.  ",
             "Invalid input", Icon::Exclamation);
    keep(look_.lbl_formdat_hint, label(pa, "lbl_formdat_hint", "(Y/N, Y=if form size changed, it stays at that size)"));
    keep(look_.lbl_bkgrnd, label(pa, "lbl_bkgrnd", "Background"));
    auto& bk = keep(look_.cbo_bkgrnd, pa.add<ComboBox>("cbo_bkgrnd"));
    // These values start at 0, unlike the window sizes, so the check below accepts 0 and refuses
    // the -1 that combo gives for no choice.
    for (int i = 0; i < 6; ++i) bk.add_item(backgrounds[i], Value(Decimal(i)));
    bk.on_interactive_change = [this] {
        mark(*look_.cbo_bkgrnd, combo(*look_.cbo_bkgrnd) >= 0,
             "Please click on the down arrow to the right of the input field to select background from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    keep(look_.lbl_fwidth, label(pa, "lbl_fwidth", "Min. width"));
    // Starts as the number 0 and not as text, because the check and the save both ask for a value
    // of the number kind.
    auto& fw = keep(look_.txt_fwidth, pa.add<TextBox>("txt_fwidth", Value(Decimal(0))));
    fw.set_input_mask("99999");
    on_leave(
        *look_.txt_fwidth,
        [this] {
            const Value& v = look_.txt_fwidth->value();
            // 900 passes and 899 does not. A width that stays marked is saved as 1400.
            return v.kind() == Value::Kind::Number && v.number() >= Decimal(900);
        },
        "The smallest width you can specify is 900 pixels, even then it's really too small for wide forms, as most "
        "tend to be 900+ pixels. Maximum form width is around 1,400 pixels.  So a setting of around 1,400 is "
        "probably ideal.  ",
        "Invaid input", Icon::Exclamation);
    keep(look_.lbl_fwidth_hint, label(pa, "lbl_fwidth_hint", "(min. app. width before wide forms are used)"));
    keep(look_.lbl_bkimg, label(pa, "lbl_bkimg", "Back Image"));
    keep(look_.txt_bkimg, pa.add<TextBox>("txt_bkimg")).on_valid = [this] {
        check_back_image();
        return true;
    };
    keep(look_.cmd_browse, pa.add<Button>("cmd_browse", "Browse")).on_click = [this] {
        // A locked image box also blocks the picker, as for a new user whose record has not been
        // saved.
        if (look_.txt_bkimg->read_only()) return;
        std::string path = app().ui().get_file("Image files (*.jpg *.png *.bmp)", "", "Image File");
        // An empty path means that nothing was picked, and the current entry stays.
        if (path.empty()) return;
        look_.txt_bkimg->set_value(Value(path));
        // The check is called directly, so that the mark and any message follow the picked file at
        // once instead of waiting until the box is left.
        check_back_image();
    };
    keep(look_.cmd_autocom, pa.add<Button>("cmd_autocom", "Setup Input Field Autocomplete")).on_click = [this] {
        // The autocomplete settings have no input on the page. They are handed over as text and
        // kept in autocom_ until Save writes them; an empty answer keeps the present ones.
        std::string got = text_of(app().call("setup_users_autocom", {Value(autocom_)}));
        if (!got.empty()) autocom_ = got;
    };
    keep(look_.lbl_appearance_note, label(pa, "lbl_appearance_note",
          "Most changes made here will only take effect when the user logs back into the accounts system.  Changes "
          "to the background will be happen when the user selects a company/organization."));

    // ---- Email.
    Page& pe = pgf.add_page("pg_email", "Email");
    keep(em_.lbl_email, label(pe, "lbl_email", "User Email Addr"));
    auto& addr = keep(em_.txt_email, pe.add<TextBox>("txt_email"));
    addr.set_max_length(60);
    // With typing changes on, the rule below is applied while the address is being typed, so the
    // button becomes available as soon as the address is complete.
    addr.set_typing_changes(true);
    addr.on_interactive_change = [this] { address_rule(*em_.txt_email, *em_.cmd_email_user); };
    addr.on_right_click = [this] { address_exception(*em_.txt_email, *em_.cmd_email_user); };
    keep(em_.cmd_email_user, pe.add<Button>("cmd_email_user", "Email User")).on_click = [this] {
        if (!app().company_open()) {
            app().message_box("Sorry, email is only available when a company/organization has been selected.  ",
                              "Option not available", Icon::Stop);
            return;
        }
        frame::aci_go(app(), frame::channel::email, entry(*em_.txt_email));
    };
    keep(em_.lbl_esys, label(pe, "lbl_esys", "User Email System"));
    auto& esys = keep(em_.cbo_esys, pe.add<ComboBox>("cbo_esys"));
    // The values 1 to 5 are the system numbers that apply_email_system and check_email switch on,
    // so the order of email_systems must not change without them.
    for (int i = 0; i < 5; ++i) esys.add_item(email_systems[i], Value(Decimal(i + 1)));
    esys.on_interactive_change = [this] { apply_email_system(); };
    keep(em_.chk_smtp, pe.add<CheckBox>("chk_smtp", "Use own SMTP settings")).on_interactive_change = [this] { apply_own_smtp(); };
    struct Entry {
        const char *box, *caption, *hint;
        int length;
        // The window's pointers are still null at this point, so the table holds the addresses of
        // those pointers and keep fills them through it.
        TextBox** input;
        Label **label, **hint_label;
    };
    for (Entry e : {Entry{"txt_smtphst", "Email: SMTP Host", "(required)", 100, &em_.txt_smtphst, &em_.lbl_smtphst,
                          &em_.lbl_smtphst_hint},
                    Entry{"txt_smtpnme", "SMTP Login Name", "(not always required)", 50, &em_.txt_smtpnme,
                          &em_.lbl_smtpnme, &em_.lbl_smtpnme_hint},
                    Entry{"txt_smtppwd", "SMTP Login P/word", "(not always required)", 50, &em_.txt_smtppwd,
                          &em_.lbl_smtppwd, &em_.lbl_smtppwd_hint}}) {
        // Skipping three characters drops "txt" and leaves the underscore: "txt_smtphst" gives
        // "_smtphst", hence "lbl_smtphst", and "lbl_smtphst_hint" for the hint.
        keep(*e.label, label(pe, std::string("lbl") + (e.box + 3), e.caption));
        keep(*e.input, pe.add<TextBox>(e.box)).set_max_length(e.length);
        keep(*e.hint_label, label(pe, std::string("lbl") + (e.box + 3) + "_hint", e.hint));
    }
    auto& pw = *em_.txt_smtppwd;
    pw.set_password(true);
    pw.set_typing_changes(true);
    // Records that the user touched the entry. option_values writes the password field on the
    // strength of this flag and smtp_password uses the typed text, so an untouched empty box does
    // not wipe the stored password.
    pw.on_interactive_change = [this] { smtp_pw_changed_ = true; };
    keep(em_.lbl_smtpprt, label(pe, "lbl_smtpprt", "SMTP Port Number"));
    keep(em_.txt_smtpprt, pe.add<TextBox>("txt_smtpprt", Value(Decimal(25)))).set_input_mask("99999");
    keep(em_.lbl_smtpprt_hint, label(pe, "lbl_smtpprt_hint", "(usually 25, or 465 if using SSL, or 587 if using TLS)"));
    for (auto [box, input, caption] : {std::tuple{"cbo_ssl", &em_.cbo_ssl, &em_.lbl_ssl},
                                       std::tuple{"cbo_tls", &em_.cbo_tls, &em_.lbl_tls}}) {
        // The fifth character tells the two apart: "cbo_ssl" has 's' there and "cbo_tls" has 't'.
        keep(*caption, label(pe, std::string("lbl") + (box + 3), box[4] == 's' ? "SMTP SSL" : "SMTP TLS"));
        auto& c = keep(*input, pe.add<ComboBox>(box));
        // 0 and 1 are the numbers saved in us_smtpssl and us_smtptls, so 0 is a valid choice and
        // the checks below ask for 0 or more.
        c.add_item("Not Required", Value(Decimal(0)));
        c.add_item("Enable", Value(Decimal(1)));
    }
    em_.cbo_ssl->on_interactive_change = [this] {
        mark(*em_.cbo_ssl, combo(*em_.cbo_ssl) >= 0,
             "You need to specify whether your SMTP host requires SSL enabling.  ", "Invalid input", Icon::Exclamation);
    };
    em_.cbo_tls->on_interactive_change = [this] {
        // Without a message text mark sets or clears the mark and shows nothing.
        mark(*em_.cbo_tls, combo(*em_.cbo_tls) >= 0, "", "", Icon::None);
    };
    keep(em_.lbl_auth, label(pe, "lbl_auth", "SMTP Authorization"));
    auto& auth = keep(em_.cbo_auth, pe.add<ComboBox>("cbo_auth"));
    // Automatic has the value 1, which is also what the save and the test message fall back on
    // when nothing is chosen.
    for (int i = 0; i < 6; ++i) auth.add_item(auths[i], Value(Decimal(i + 1)));
    auth.on_interactive_change = [this] {
        mark(*em_.cbo_auth, combo(*em_.cbo_auth) > 0,
             "You need to specify whether your SMTP host requires authorization.  ", "Invalid input",
             Icon::Exclamation);
    };
    keep(em_.lbl_auth_hint, label(pe, "lbl_auth_hint", "(usually left on automatic)"));
    keep(em_.cmd_check, pe.add<Button>("cmd_check", "Check Email System")).on_click = [this] { check_email(); };
    keep(em_.lbl_check_hint, label(pe, "lbl_check_hint", "Above will check to see if the selected email system should work on THIS PC."));
    keep(em_.lbl_test, label(pe, "lbl_test", "Test Email Address"));
    auto& test = keep(em_.txt_test, pe.add<TextBox>("txt_test"));
    test.set_max_length(90);
    test.set_typing_changes(true);
    test.on_interactive_change = [this] { address_rule(*em_.txt_test, *em_.cmd_test); };
    test.on_right_click = [this] { address_exception(*em_.txt_test, *em_.cmd_test); };
    keep(em_.cmd_test, pe.add<Button>("cmd_test", "Send Test Email")).on_click = [this] { send_test(); };
    keep(em_.cmd_company_email, pe.add<Button>("cmd_company_email", "Setup email addess for each Company/Organization")).on_click = [this] {
        // Nothing opens without a user ID, since the addresses are kept for each user.
        if (!entry(*top_.txt_who).empty())
            app().open("setup_user_email", {Value(text::pad_right(entry(*top_.txt_who), 6)), Value(entry(*top_.txt_name))});
    };
    keep(em_.cmd_signature, pe.add<Button>("cmd_signature", "Setup User Email Personal Signature")).on_click = [this] {
        app().open("setup_email_signature", {Value(text::pad_right(entry(*top_.txt_who), 6))});
    };
    keep(em_.lbl_email_help, label(pe, "lbl_email_help", "Click on the 'Help' button for information on setting up email."));
    keep(em_.lbl_no_internet, label(pe, "lbl_no_internet",
          "Currently there is no internet access on this PC.  Email  will not be available unless internet access "
          "is available at the time Velmorant Accounts starts up on the end user's PC."));

    // ---- General.
    Page& pg = pgf.add_page("pg_general", "General");
    // A code of 8 capitals with its check and an "F" picker whose pick moves the focus on.
    // (The input the pick moves the focus on to is made after it: `next` finds it when picked.)
    struct Code {
        const char *box, *caption, *hint, *picker, *window;
        // The check is held as a pointer to a member, so one builder serves both codes and the box
        // and its picker run the same check.
        void (setup_users::*check)();
        std::function<forms::Control&()> next;
        TextBox** input;
        Label **label, **hint_label;
        Button** button;
    };
    // The argument is a temporary that is gone after the call, so the handlers below capture
    // copies of its members and the address of the new control, not the struct.
    auto code = [&](const Code& k) {
        keep(*k.label, label(pg, std::string("lbl") + (k.box + 3), k.caption));
        auto& t = keep(*k.input, pg.add<TextBox>(k.box));
        t.set_format("!");
        t.set_max_length(8);
        t.on_valid = [this, check = k.check] {
            (this->*check)();
            return true;
        };
        keep(*k.hint_label, label(pg, std::string("lbl") + (k.box + 3) + "_hint", k.hint));
        auto& b = keep(*k.button, pg.add<Button>(k.picker, "F"));
        b.on_click = [this, input = &t, window = k.window, check = k.check, next = k.next] {
            // The picker's answer is cut to the 8 characters of the code field before trimming, so
            // anything that follows the code in the answer is dropped.
            std::string got = text::trim(text::left(text_of(app().call(window)), 8));
            // Nothing picked: the entry, its mark and the focus stay as they are.
            if (got.empty()) return;
            // The order matters: the value has to be in the box before the check reads it, and the
            // focus moves on last.
            input->set_value(Value(got));
            (this->*check)();
            app().set_focus(next());
        };
        // Set while the pointer is on the picker, so that mark holds its message back when the
        // code box is left by clicking here.
        b.on_mouse_enter = [this] { over_button_ = true; };
        b.on_mouse_leave = [this] { over_button_ = false; };
    };
    code({"txt_company", "Company", "(if used, will go to this company after login)", "cmd_find_company",
          "find_company", &setup_users::check_start_company,
          [this]() -> forms::Control& { return *gen_.txt_ed_ref; }, &gen_.txt_company,
          &gen_.lbl_company, &gen_.lbl_company_hint, &gen_.cmd_find_company});
    code({"txt_ed_ref", "Emp. Ref.", "(default employee ref., used in Point of Sale)", "cmd_find_employee",
          "find_employee", &setup_users::check_employee,
          [this]() -> forms::Control& { return *gen_.cbo_pdf; }, &gen_.txt_ed_ref, &gen_.lbl_ed_ref,
          &gen_.lbl_ed_ref_hint, &gen_.cmd_find_employee});
    keep(gen_.lbl_pdf, label(pg, "lbl_pdf", "PDF Files"));
    auto& pdf = keep(gen_.cbo_pdf, pg.add<ComboBox>("cbo_pdf"));
    pdf.add_item("Create PDF files using the report PDF maker", Value(Decimal(1)));
    pdf.add_item("Create PDF files using the layout PDF maker", Value(Decimal(2)));
    pdf.on_interactive_change = [this] {
        mark(*gen_.cbo_pdf, combo(*gen_.cbo_pdf) > 0,
             "Please click on the down arrow to the right of the input field and choose one of the two PDF makers "
             "from the list.  ",
             "Invalid selection", Icon::Exclamation);
    };
    keep(gen_.lbl_trace, label(pg, "lbl_trace", "Trace"));
    keep(gen_.txt_trace, letter(pg, "txt_trace"));
    on_leave(
        *gen_.txt_trace,
        [this] {
            std::string v = entry(*gen_.txt_trace);
            // Unlike the theme and resize letters, a blank is refused here; a trace left marked is
            // saved as "N".
            return v == "Y" || v == "N";
        },
        "You must answer 'Y' or 'N' to say if you want to trace this users activity in the accounts system.  ",
        "Invalid input", Icon::Stop);
    keep(gen_.lbl_trace_hint, label(pg, "lbl_trace_hint", "(do you want to trace the users activity within the accounts system?)"));
    keep(gen_.lbl_notes, label(pg, "lbl_notes", "Notes"));
    keep(gen_.edt_notes, pg.add<EditBox>("edt_notes"));

    // ---- Output.
    Page& po = pgf.add_page("pg_output", "Output");
    keep(out_.lbl_std, label(po, "lbl_std", "Standard devices"));
    auto& std_list = keep(out_.lst_std, po.add<ListBox>("lst_std"));
    // std_list is a reference to the control itself, so the captured reference stays good after
    // this method returns, for as long as the control exists.
    std_list.on_click = [this, &std_list] { take_device(std_list.list_index()); };
    std_list.on_mouse_enter = [this, &std_list] { frame::list_mouse_enter(*this, std_list); };
    keep(out_.lbl_sel, label(po, "lbl_sel", "Selected devices"));
    auto& sel = keep(out_.lst_sel, po.add<ListBox>("lst_sel"));
    sel.on_click = [this, &sel] { drop_device(sel.list_index()); };
    sel.on_mouse_enter = [this, &sel] { frame::list_mouse_enter(*this, sel); };
    keep(out_.lbl_std_hint, label(po, "lbl_std_hint",
          "Single left click to copy a device from the standard device list to the 'Selected device types' list."));
    keep(out_.lbl_sel_hint, label(po, "lbl_sel_hint", "Single left click to remove a device from the selected device list."));
    keep(out_.cmd_copy_all, po.add<Button>("cmd_copy_all", "Copy all/remaining devices to the selected device list")).on_click = [this] {
        // Appends the devices not yet taken, in the order of the standard list, until max_devices
        // is reached. With 48 selected and five left over, the first two are added and the other
        // three stay untaken.
        for (size_t i = 0; i < std_devices_.size(); ++i)
            if (!std_devices_[i].taken && devices_.size() < max_devices) {
                devices_.push_back({std_devices_[i].name, std_devices_[i].code, false});
                std_devices_[i].taken = true;
            }
        show_devices();
    };
    keep(out_.cmd_remove_all, po.add<Button>("cmd_remove_all", "Remove all devices from the selected device list")).on_click = [this] {
        // The flags are cleared together with the list; a flag left set would make take_device
        // refuse that device from then on.
        for (Device& d : std_devices_) d.taken = false;
        devices_.clear();
        show_devices();
    };
    keep(out_.lbl_output_note, label(po, "lbl_output_note",
          "If the selected device list is empty, the devices as setup for all companies / organizations will be "
          "used."));

    // ---- Below the pages.
    auto& archived = keep(top_.chk_archived, add<CheckBox>("chk_archived", "User record archived"));
    archived.on_interactive_change = [this, &archived] {
        // Archiving also turns Allow Login off on the Security page. Taking the tick off again
        // does not restore the earlier answer, which has to be entered anew.
        if (archived.checked()) sec_.txt_allow->set_value(Value("N"));
    };
    // The tick is not part of a user's record; changing it loads the window's data again.
    keep(top_.chk_show_archived, add<CheckBox>("chk_show_archived", "Show archived")).on_interactive_change = [this] { load_data(); };
    keep(top_.cmd_view_activity, add<Button>("cmd_view_activity", "View Login/Logout Activity")).on_click = [this] {
        app().open("setup_user_activity", {Value(text::pad_right(entry(*top_.txt_who), 6))});
    };
    keep(top_.cmd_print, add<Button>("cmd_print", "Print List")).on_click = [this] {
        auto& list = *top_.lst_users;
        frame::print_list(ctx(), caption(), list.heading(), list.row_count(), 89, list.rows());
    };
}

// Places what build_option_pages made, so it has to run after it. The row and hint helpers keep
// captions, inputs and hints in common columns.
void setup_users::place_option_pages() {
    using frame::Spot;
    frame::place({{*top_.chk_archived, 10, 552, 160, 24},
                  {*top_.chk_show_archived, 176, 552, 150, 24},
                  {*top_.cmd_view_activity, 10, 582, 206, 28},
                  {*top_.cmd_print, 222, 582, 104, 28}});

    // Rows of caption and input, and hints beside them.
    auto row = [](forms::Control* caption, forms::Control* input, int y, int input_w) {
        // The caption sits 2 lower than its input, which centres its height of 20 on the input's
        // 24.
        frame::place({{*caption, 10, y + 2, 130, 20}, {*input, 145, y, input_w, 24}});
    };
    // The width is whatever is left up to 620, so hints end at the same right edge: one that
    // starts at 315 is 305 wide.
    auto hint = [](forms::Control* c, int x, int y) { c->move(x, y + 2, 620 - x, 20); };

    row(look_.lbl_window, look_.cbo_window, 14, 160);
    hint(look_.lbl_window_hint, 315, 14);
    row(look_.lbl_toolbar, look_.txt_toolbar, 46, 30);
    hint(look_.lbl_toolbar_hint, 185, 46);
    // The step from the toolbar row at 46 to this one is larger than the others because the Setup
    // Toolbar button stands between them, from 76 to 104.
    row(look_.lbl_theme, look_.txt_theme, 114, 30);
    hint(look_.lbl_theme_hint, 185, 114);
    row(look_.lbl_bkurl, look_.txt_bkurl, 146, 470);
    row(look_.lbl_formdat, look_.txt_formdat, 178, 30);
    hint(look_.lbl_formdat_hint, 185, 178);
    row(look_.lbl_bkgrnd, look_.cbo_bkgrnd, 210, 200);
    row(look_.lbl_fwidth, look_.txt_fwidth, 242, 70);
    hint(look_.lbl_fwidth_hint, 225, 242);
    row(look_.lbl_bkimg, look_.txt_bkimg, 274, 380);
    frame::place({{*look_.cmd_toolbar, 145, 76, 150, 28},
                  {*look_.cmd_browse, 535, 272, 85, 28},
                  {*look_.cmd_autocom, 145, 314, 260, 28},
                  {*look_.lbl_appearance_note, 10, 360, 610, 60}});

    row(em_.lbl_email, em_.txt_email, 12, 300);
    row(em_.lbl_esys, em_.cbo_esys, 44, 300);
    // Starts below the tick for own settings, which reaches from 74 to 98.
    int y = 104;
    for (auto [caption, input, note] : {std::tuple{em_.lbl_smtphst, em_.txt_smtphst, em_.lbl_smtphst_hint},
                                        std::tuple{em_.lbl_smtpnme, em_.txt_smtpnme, em_.lbl_smtpnme_hint},
                                        std::tuple{em_.lbl_smtppwd, em_.txt_smtppwd, em_.lbl_smtppwd_hint}}) {
        row(caption, input, y, 260);
        hint(note, 410, y);
        y += 30;
    }
    // After three rows of 30, y is 194 and stays there. The rest of the page is placed relative to
    // it: SSL at 224, TLS at 254, authorization at 284 and the check button at 318. Another entry
    // in the loop moves all of them down.
    row(em_.lbl_smtpprt, em_.txt_smtpprt, y, 70);
    hint(em_.lbl_smtpprt_hint, 225, y);
    row(em_.lbl_ssl, em_.cbo_ssl, y + 30, 150);
    row(em_.lbl_tls, em_.cbo_tls, y + 60, 150);
    row(em_.lbl_auth, em_.cbo_auth, y + 90, 150);
    hint(em_.lbl_auth_hint, 305, y + 90);
    hint(em_.lbl_check_hint, 10, y + 156);
    row(em_.lbl_test, em_.txt_test, y + 186, 300);
    frame::place({{*em_.cmd_email_user, 455, 10, 120, 28},
                  {*em_.chk_smtp, 145, 74, 250, 24},
                  {*em_.cmd_check, 145, y + 124, 180, 28},
                  {*em_.cmd_test, 455, y + 184, 150, 28},
                  {*em_.cmd_company_email, 10, y + 224, 400, 28},
                  {*em_.cmd_signature, 10, y + 258, 400, 28},
                  {*em_.lbl_email_help, 10, y + 296, 610, 20},
                  {*em_.lbl_no_internet, 10, y + 320, 610, 40}});

    // The code input ends at 245, which leaves room for the 28 wide picker at 250 before the hint
    // at 285.
    row(gen_.lbl_company, gen_.txt_company, 14, 100);
    hint(gen_.lbl_company_hint, 285, 14);
    row(gen_.lbl_ed_ref, gen_.txt_ed_ref, 48, 100);
    hint(gen_.lbl_ed_ref_hint, 285, 48);
    row(gen_.lbl_pdf, gen_.cbo_pdf, 82, 360);
    row(gen_.lbl_trace, gen_.txt_trace, 114, 30);
    hint(gen_.lbl_trace_hint, 185, 114);
    frame::place({{*gen_.cmd_find_company, 250, 12, 28, 28},
                  {*gen_.cmd_find_employee, 250, 46, 28, 28},
                  {*gen_.lbl_notes, 10, 148, 130, 20},
                  {*gen_.edt_notes, 10, 170, 610, 360}});

    frame::place({{*out_.lbl_std, 10, 10, 300, 20},
                  {*out_.lst_std, 10, 32, 300, 330},
                  {*out_.lbl_sel, 320, 10, 300, 20},
                  {*out_.lst_sel, 320, 32, 300, 330},
                  {*out_.lbl_std_hint, 10, 368, 610, 20},
                  {*out_.lbl_sel_hint, 10, 390, 610, 20},
                  {*out_.cmd_copy_all, 10, 420, 420, 28},
                  {*out_.cmd_remove_all, 10, 454, 420, 28},
                  {*out_.lbl_output_note, 10, 492, 610, 40}});
}

// ---- Checks.

void setup_users::check_toolbar() {
    forms::TextBox& box = *look_.txt_toolbar;
    if (box.read_only()) return;
    // Cleared before the early return below, so a mark from an earlier check does not stay on a
    // new user's entry.
    set_wrong(box, false);
    // The toolbar is set up under the user's ID, so a user who has no saved record yet cannot have
    // one.
    if (mode_ == Mode::inserting) {
        if (!over_button_)
            app().message_box("Can't set up a toolbar for new users until their user record details have been saved.  ",
                              "Input not available", Icon::Information);
        return;
    }
    std::string v = entry(box);
    bool ok = v.empty() || v == "Y" || v == "N" || v == "S";
    // The setup button follows the letter: it is on for the user's own toolbar, and off for "S",
    // "N", a blank or a wrong entry.
    look_.cmd_toolbar->set_enabled(v == "Y");
    mark(box, ok,
         "You must answer 'Y', 'N' or 'S' to say if this user is to use their own toolbar definition ('Y'), the "
         "Startup toolbar ('S') or no toolbar ('N').  ",
         "Invalid input", Icon::Exclamation);
}

void setup_users::check_back_image() {
    forms::TextBox& box = *look_.txt_bkimg;
    if (box.read_only()) return;
    std::string path = entry(box);
    std::error_code ec;
    // An empty path fails here just as a missing file or a folder does. The error code overload
    // reports a path that cannot be examined as not found instead of throwing.
    mark(box, !path.empty() && std::filesystem::is_regular_file(path, ec), "Image file not found?  ", "File not found",
         Icon::Exclamation);
}

void setup_users::check_start_company() {
    forms::TextBox& box = *gen_.txt_company;
    if (box.read_only()) return;
    std::string code = entry(box);
    // A blank is valid, because a start company is optional, and the table is then not touched.
    bool ok = code.empty();
    if (!ok) {
        db::Cursor& co = session().get("sys_co");
        // The order has to be set before seeking, as the seek goes by the current order. The code
        // is padded to the field's 8 characters, so "ABC" matches the company "ABC" but not
        // "ABCD".
        co.set_order(data::sys_co::by_company);
        ok = co.seek_exact(text::pad_right(code, 8));
    }
    mark(box, ok, "No such company/organization found?  ", "Invalid input", Icon::Exclamation);
}

void setup_users::check_employee() {
    forms::TextBox& box = *gen_.txt_ed_ref;
    if (box.read_only()) return;
    std::string ref = entry(box);
    // As with the company, a blank reference passes without a lookup.
    bool ok = ref.empty();
    // The open company's employees; with no company open no reference can be found.
    if (!ok && app().company_open() && frame::has_table(session(), "em_ed")) {
        // check_open gives back a handle that check_close must receive once the lookup is done, so
        // a return added between the two would skip the closing.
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
    std_devices_.clear();
    // The count is checked against the array of names as well, so a count that is too large cannot
    // read past its end. A device with no matching entry in std_dev gets an empty code.
    for (int i = 0; i < s.report.std_top && i < static_cast<int>(s.report.std_type.size()); ++i)
        std_devices_.push_back({text::trim(s.report.std_type[static_cast<size_t>(i)]),
                                i < static_cast<int>(s.report.std_dev.size()) ? text::trim(s.report.std_dev[static_cast<size_t>(i)]) : "",
                                false});
    devices_.clear();
}

void setup_users::read_devices(const std::string& stored) {
    fresh_devices();
    // The stored text is a run of steps of 23 characters, 15 for the name and 8 for the code.
    // Reading stops at the end of the text, at a blank step or at max_devices.
    for (size_t at = 0; at + 1 <= stored.size() && devices_.size() < max_devices; at += 23) {
        std::string step = text::substr(stored, at, 23);
        // The blank step is the end mark that devices_text appends. Two devices give 69
        // characters: steps at 0 and 23 are read, and the one at 46 ends the loop.
        if (text::trim(step).empty()) break;
        Device d{text::trim(text::left(step, 15)), text::trim(text::substr(step, 15, 8)), false};
        for (Device& s : std_devices_)
            if (s.code == d.code) s.taken = true;
        devices_.push_back(d);
    }
}

std::string setup_users::devices_text() const {
    std::string t;
    // Cutting before padding keeps each step exactly 23 wide; a longer name would otherwise shift
    // all the steps after it when they are read back.
    for (const Device& d : devices_) t += text::pad_right(text::left(d.name, 15), 15) + text::pad_right(text::left(d.code, 8), 8);
    // The blank step closes the list, so an empty selection is saved as 23 blanks and reads back
    // as no devices.
    return t + std::string(23, ' ');
}

// Redraws both lists in the order of their vectors, so row n is element n-1, which take_device and
// drop_device depend on. Taken devices stay visible in the standard list.
void setup_users::show_devices() {
    std::vector<std::string> std_rows, rows;
    for (const Device& d : std_devices_) std_rows.push_back(d.name);
    for (const Device& d : devices_) rows.push_back(d.name);
    out_.lst_std->set_rows(std_rows);
    out_.lst_sel->set_rows(rows);
}

void setup_users::take_device(int row) {
    // The row comes from list_index, which is 0 when nothing is selected, so it is checked before
    // it is used as an index.
    if (row < 1 || row > static_cast<int>(std_devices_.size())) return;
    Device& d = std_devices_[static_cast<size_t>(row - 1)];
    // A click on a device already taken, or with the selection full, does nothing, so this path
    // does not add the same row twice.
    if (d.taken || devices_.size() >= max_devices) return;
    d.taken = true;
    // d refers to an element of std_devices_, and growing devices_ does not disturb it.
    devices_.push_back({d.name, d.code, false});
    show_devices();
}

void setup_users::drop_device(int row) {
    if (row < 1 || row > static_cast<int>(devices_.size())) return;
    const std::string code = devices_[static_cast<size_t>(row - 1)].code;
    // Frees the standard device with this code so that it can be taken again. A device that came
    // from the record and has no standard counterpart simply disappears from the selection.
    for (Device& s : std_devices_)
        if (s.code == code) s.taken = false;
    // Rows count from 1, so row 1 erases the first element.
    devices_.erase(devices_.begin() + row - 1);
    show_devices();
}

// ---- The pages through the window's modes.

// No user shown: every input read-only and empty.
void setup_users::reset_options() {
    for (forms::Control* b : Controls{look_.txt_toolbar, look_.txt_theme, look_.txt_bkurl, look_.txt_formdat, look_.txt_bkimg}) {
        b->set_value(Value(std::string()));
        b->set_read_only(true);
    }
    // The width and the port get numbers and not empty text, because the code that reads them
    // expects a value of the number kind.
    look_.txt_fwidth->set_value(Value(Decimal(0)));
    look_.txt_fwidth->set_read_only(true);
    for (forms::Control* b : Controls{gen_.txt_company, gen_.txt_ed_ref, gen_.txt_trace, gen_.edt_notes}) {
        b->set_value(Value(std::string()));
        b->set_read_only(true);
    }
    for (forms::Control* b : Controls{em_.txt_email, em_.txt_smtphst, em_.txt_smtpnme, em_.txt_smtppwd}) {
        b->set_value(Value(std::string()));
        b->set_read_only(true);
    }
    em_.txt_smtpprt->set_value(Value(Decimal(25)));
    em_.txt_smtpprt->set_read_only(true);
    em_.txt_test->set_value(Value(std::string()));
    em_.txt_test->set_read_only(true);
    for (forms::ComboBox* c : {look_.cbo_window, look_.cbo_bkgrnd}) {
        // Row 0 means no choice, for which combo gives -1.
        c->set_list_index(0);
        c->set_enabled(false);
    }
    gen_.cbo_pdf->set_list_index(0);
    gen_.cbo_pdf->set_enabled(false);
    for (forms::ComboBox* c : {em_.cbo_esys, em_.cbo_ssl, em_.cbo_tls, em_.cbo_auth}) {
        c->set_list_index(0);
        c->set_read_only(true);
    }
    em_.cbo_esys->set_enabled(false);
    auto& own = *em_.chk_smtp;
    own.set_value(Value(false));
    own.set_enabled(false);
    for (forms::Control* b : Controls{look_.cmd_toolbar, look_.cmd_browse, look_.cmd_autocom}) b->set_enabled(false);
    for (forms::Control* b : Controls{gen_.cmd_find_company, gen_.cmd_find_employee}) b->set_enabled(false);
    for (forms::Control* b : Controls{em_.cmd_email_user, em_.cmd_test, em_.cmd_check, em_.cmd_company_email, em_.cmd_signature})
        b->set_enabled(false);
    for (forms::Control* b : Controls{out_.lst_std, out_.lst_sel, out_.cmd_copy_all, out_.cmd_remove_all}) b->set_enabled(false);
    auto& archived = *top_.chk_archived;
    archived.set_value(Value(false));
    archived.set_enabled(false);
    top_.cmd_view_activity->set_enabled(false);
    em_.lbl_no_internet->set_visible(!app().program.internet);
    autocom_.clear();
    // Together with emptying the entry above, this keeps a password typed for one user from being
    // written to the next one's record.
    smtp_pw_changed_ = false;
    // The lists are filled from the report settings but stay disabled while no user is shown.
    fresh_devices();
    show_devices();
}

// Shared by load_options and new_user_options, which call it first and then lock again what their
// case does not allow. The toolbar, activity and signature buttons are left to them.
void setup_users::set_options_editable() {
    for (forms::Control* b : Controls{look_.txt_toolbar, look_.txt_theme, look_.txt_bkurl, look_.txt_formdat, look_.txt_fwidth, look_.txt_bkimg})
        b->set_read_only(false);
    for (forms::Control* b : Controls{gen_.txt_company, gen_.txt_ed_ref, gen_.txt_trace, gen_.edt_notes}) b->set_read_only(false);
    for (forms::ComboBox* c : {look_.cbo_window, look_.cbo_bkgrnd}) c->set_enabled(true);
    gen_.cbo_pdf->set_enabled(true);
    em_.txt_email->set_read_only(false);
    em_.cbo_esys->set_enabled(true);
    em_.cbo_esys->set_read_only(false);
    // The SMTP inputs are not opened here. apply_own_smtp does that once the e-mail system and the
    // tick for own settings are known.
    for (forms::ComboBox* c : {em_.cbo_ssl, em_.cbo_tls, em_.cbo_auth}) c->set_read_only(true);
    em_.chk_smtp->set_enabled(true);
    for (forms::Control* b : Controls{look_.cmd_browse, look_.cmd_autocom}) b->set_enabled(true);
    for (forms::Control* b : Controls{gen_.cmd_find_company, gen_.cmd_find_employee}) b->set_enabled(true);
    for (forms::Control* b : Controls{out_.lst_std, out_.lst_sel, out_.cmd_copy_all, out_.cmd_remove_all}) b->set_enabled(true);
    em_.cmd_check->set_enabled(true);
    em_.cmd_company_email->set_enabled(true);
    top_.chk_archived->set_enabled(true);
    // The test address starts as that of the logged-in user, not that of the user being edited, so
    // a test message goes by default to whoever is at the screen.
    em_.txt_test->set_value(Value(text::trim(app().user.email)));
}

// Opens the inputs, fills them from the record the cursor stands on, then runs the rules that set
// marks, buttons and locks. The rules come last because they read the values just filled in.
void setup_users::load_options(db::Cursor& us) {
    set_options_editable();
    auto number = [&](const char* f) { return static_cast<int>(us.number(f).trunc().to_int64()); };
    // A record with no window size holds 0, which is not in the list, so it is raised to 1,
    // Maximised.
    set_combo(*look_.cbo_window, std::max(number("us_window"), 1));
    look_.txt_toolbar->set_value(Value(us.trimmed("us_tooluse")));
    look_.txt_theme->set_value(Value(us.trimmed("us_theme")));
    look_.txt_bkurl->set_value(Value(us.trimmed("us_bkurl")));
    look_.txt_formdat->set_value(Value(us.trimmed("us_formdat")));
    set_combo(*look_.cbo_bkgrnd, number("us_bkgrnd"));
    look_.txt_fwidth->set_value(Value(Decimal(number("us_fwidth"))));
    look_.txt_bkimg->set_value(Value(us.trimmed("us_bkimg")));
    // Setting the letter from here is no check of the box, so the setup button is set from the
    // same field.
    look_.cmd_toolbar->set_enabled(us.trimmed("us_tooluse") == "Y");
    gen_.txt_company->set_value(Value(us.trimmed("us_company")));
    gen_.txt_ed_ref->set_value(Value(us.trimmed("us_ed_ref")));
    set_combo(*gen_.cbo_pdf, number("us_pdf_sys"));
    gen_.txt_trace->set_value(Value(us.trimmed("us_trace")));
    gen_.edt_notes->set_value(Value(us.text("us_notes")));
    autocom_ = us.trimmed("us_autocom");
    // The text is passed on untrimmed, because read_devices cuts it at fixed positions.
    read_devices(us.text("us_output"));
    show_devices();
    top_.cmd_view_activity->set_enabled(true);
    top_.chk_archived->set_value(Value(us.trimmed("us_archive") == "A"));

    sys::Bytes key = sys::installation_key(app().program.system_path);
    // A field that cannot be opened with this installation's key shows as empty instead of
    // stopping the load.
    auto open = [&](const char* f) { return text::trim(sys::open_secret(key, us.trimmed(f)).value_or("")); };
    em_.txt_email->set_value(Value(us.trimmed("us_email")));
    set_combo(*em_.cbo_esys, number("us_esys"));
    em_.chk_smtp->set_value(Value(number("us_smtp") != 0));
    em_.txt_smtphst->set_value(Value(open("us_smtphst")));
    em_.txt_smtpnme->set_value(Value(open("us_smtpnme")));
    em_.txt_smtppwd->set_value(Value(std::string()));  // the stored password is never shown
    // Reset after the entry has been emptied, so that a save without typing leaves the stored
    // password alone.
    smtp_pw_changed_ = false;
    em_.txt_smtpprt->set_value(Value(Decimal(number("us_smtpprt"))));
    set_combo(*em_.cbo_ssl, number("us_smtpssl"));
    set_combo(*em_.cbo_tls, number("us_smtptls"));
    set_combo(*em_.cbo_auth, number("us_smtpamd"));
    em_.cmd_signature->set_enabled(true);
    address_rule(*em_.txt_email, *em_.cmd_email_user);
    // Calls the handlers by hand so that each list is judged on its loaded value: a stored number
    // missing from a list marks it, and a good one clears an earlier mark.
    for (forms::ComboBox* b : {look_.cbo_window, look_.cbo_bkgrnd}) b->on_interactive_change();
    gen_.cbo_pdf->on_interactive_change();
    // Needs the system and the tick for own settings to be loaded already. With system 3, for
    // example, it takes a stored tick off again and locks the SMTP inputs.
    apply_email_system();  // messages are held back while a user is loaded
}

void setup_users::new_user_options() {
    set_options_editable();
    set_combo(*look_.cbo_window, 1);
    // Matches check_toolbar, which does not take a toolbar letter until the record exists.
    look_.txt_toolbar->set_value(Value("N"));
    look_.txt_theme->set_value(Value("Y"));
    look_.txt_bkurl->set_value(Value(app().program.web_site));
    look_.txt_formdat->set_value(Value("N"));
    set_combo(*look_.cbo_bkgrnd, 0);
    look_.txt_fwidth->set_value(Value(Decimal(1200)));
    // The image and the trace wait for the first save.
    look_.txt_bkimg->set_read_only(true);
    look_.cmd_browse->set_enabled(false);
    gen_.txt_trace->set_read_only(true);
    set_combo(*gen_.cbo_pdf, 1);
    // A new user starts with the e-mail system of the logged-in user, not with a fixed one.
    set_combo(*em_.cbo_esys, app().user.email_system);
    set_combo(*em_.cbo_ssl, 0);
    set_combo(*em_.cbo_tls, 0);
    set_combo(*em_.cbo_auth, 1);
    // Counts the password as typed from the start, so that the first save writes the field, empty
    // if nothing was entered.
    smtp_pw_changed_ = true;
    // set_options_editable leaves the SMTP inputs as they were, so they are locked here until a
    // change of the system or of the tick runs apply_own_smtp.
    for (forms::Control* b : em_.smtp()) b->set_read_only(true);
    em_.txt_test->set_read_only(true);
}

// The fields of the option pages, with the replacement of every input still marked.
void setup_users::option_values(std::vector<db::Assignment>& values) const {
    auto marked = [this](const forms::Control& c) { return mandatory(c); };
    // The replacement applies to a marked input alone. An unmarked blank is saved as a blank, so
    // an empty theme is not turned into "Y".
    auto letter = [&](const forms::TextBox& box, const char* otherwise) {
        return marked(box) ? std::string(otherwise) : entry(box);
    };
    auto list = [&](const forms::ComboBox& c, int otherwise) {
        // A list is replaced when it is marked and also when nothing is chosen: an empty window
        // list gives -1 and is saved as 1.
        int v = combo(c);
        return Decimal(marked(c) || v < 0 ? otherwise : v);
    };
    const Value& fw = look_.txt_fwidth->value();
    // A marked width of 850 is saved as 1400, as is a value that is not a number.
    Decimal width = marked(*look_.txt_fwidth) || fw.kind() != Value::Kind::Number ? Decimal(1400) : fw.number();
    const Value& port = em_.txt_smtpprt->value();
    sys::Bytes key = sys::installation_key(app().program.system_path);
    // Empty text is saved as it is and not sealed, so an unused host or login name stays an empty
    // field.
    auto seal = [&](const std::string& v) { return v.empty() ? std::string() : sys::seal_secret(key, v); };
    const auto& own = *em_.chk_smtp;
    std::string trace = letter(*gen_.txt_trace, "N");
    // Appends to the caller's list and leaves what is already there, so these fields can be
    // written together with those of the other pages.
    values.insert(values.end(), {
        {"us_archive", Value(top_.chk_archived->checked() ? "A" : "")},
        {"us_window", list(*look_.cbo_window, 1)},
        {"us_formdat", Value(letter(*look_.txt_formdat, "N"))},
        {"us_fwidth", width},
        {"us_tooluse", Value(letter(*look_.txt_toolbar, "N"))},
        {"us_bkgrnd", list(*look_.cbo_bkgrnd, 0)},
        {"us_bkimg", Value(letter(*look_.txt_bkimg, ""))},
        {"us_bkurl", Value(entry(*look_.txt_bkurl))},
        {"us_theme", Value(letter(*look_.txt_theme, "Y"))},
        {"us_email", Value(entry(*em_.txt_email))},
        {"us_esys", list(*em_.cbo_esys, 1)},
        {"us_smtp", Decimal(own.enabled() && own.checked() ? 1 : 0)},
        {"us_smtphst", Value(seal(entry(*em_.txt_smtphst)))},
        {"us_smtpnme", Value(seal(entry(*em_.txt_smtpnme)))},
        {"us_smtpamd", list(*em_.cbo_auth, 1)},
        {"us_smtpprt", port.kind() == Value::Kind::Number ? port.number() : Decimal(25)},
        {"us_smtpssl", list(*em_.cbo_ssl, 0)},
        {"us_smtptls", list(*em_.cbo_tls, 0)},
        {"us_company", Value(letter(*gen_.txt_company, ""))},
        {"us_ed_ref", Value(letter(*gen_.txt_ed_ref, ""))},
        {"us_pdf_sys", list(*gen_.cbo_pdf, 1)},
        {"us_trace", Value(trace)},
        {"us_notes", Value(text_of(gen_.edt_notes->value()))},
        {"us_autocom", Value(autocom_)},
        {"us_output", Value(devices_text())},
    });
    // Without typing the field is left out of the list and the stored password stays. An entry
    // that was typed and then emptied is written as empty, which removes the password.
    if (smtp_pw_changed_) values.push_back({"us_smtppwd", Value(seal(entry(*em_.txt_smtppwd)))});
}

// Takes the marks off the inputs that the option pages' checks can mark. An input that gains a
// check must be added here, or its mark would pass to the next user shown and option_values would
// replace a good entry.
void setup_users::clear_option_colours() {
    for (forms::Control* b : Controls{look_.cbo_window, look_.txt_toolbar, look_.txt_theme, look_.txt_formdat, look_.cbo_bkgrnd, look_.txt_fwidth, look_.txt_bkimg})
        set_wrong(*b, false);
    for (forms::Control* b : Controls{gen_.txt_company, gen_.txt_ed_ref, gen_.cbo_pdf, gen_.txt_trace}) set_wrong(*b, false);
    for (forms::Control* b : Controls{em_.txt_email, em_.cbo_esys, em_.cbo_ssl, em_.cbo_tls, em_.cbo_auth, em_.txt_test})
        set_wrong(*b, false);
}

}  // namespace acc::company

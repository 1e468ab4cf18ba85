// The company details window: the inputs of one `sys_co` record with their checks and
// messages, the country rule (payroll module, tax registration, state list, currency),
// OK (save, or create a new data set), Notes, Browse, Delete and Copy From.
#include "company/company_details.h"

#include <algorithm>
#include <filesystem>

#include "company/chart_templates.h"
#include "company/codes/code_window.h"
#include "company/company_copy.h"
#include "company/company_picker.h"
#include "company/company_record.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "company/ledger_setup.h"
#include "company/general_settings.h"
#include "company/reindex_window.h"
#include "company/users/register.h"
#include "frame/procs/open_file.h"
#include "frame/startup/company_open.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

// Maps each window name to its class, so that the runtime can open a window from its name alone;
// create() below relies on this when it calls "app_ledger_setup". The string and the class have to
// stay paired. The code windows and the user windows add their own entries through the two calls
// at the end.
void register_company_windows(forms::Registry& r) {
    r.register_form_class<accounts_company_details>("accounts_company_details");
    r.register_form_class<class find_company>("find_company");
    r.register_form_class<app_ledger_setup>("app_ledger_setup");
    r.register_form_class<setup_reindex>("setup_reindex");
    r.register_form_class<setup_settings>("setup_settings");
    register_code_windows(r);
    register_user_windows(r);
}

// Keeps letters, digits, & - and _, drops everything else including spaces, and turns letters to
// upper case. For example "a b/c-1" becomes "ABC-1". The result can be empty, which callers have
// to test, and its length is not limited here: the code box does that with its maximum of 8.
std::string clean_company_code(std::string_view typed) {
    std::string out;
    // The loop variable is unsigned char because isalnum and toupper are undefined for negative
    // values, which a plain char can hold for accented letters.
    for (unsigned char ch : typed)
        if (std::isalnum(ch) || ch == '&' || ch == '-' || ch == '_') out += static_cast<char>(std::toupper(ch));
    return out;
}

// Checks the shape of an address only; nothing is looked up. After trimming there must be exactly
// one @, not in first place, and none of the listed separators or brackets. The part after the @
// must then pass the dot rules below.
bool valid_email(std::string_view a) {
    const std::string t = text::trim(a);
    const size_t at = t.find('@');
    if (at == std::string::npos || at == 0 || t.find('@', at + 1) != std::string::npos) return false;
    if (t.find_first_of(" \t,;<>()[]\\\"") != std::string::npos) return false;
    const std::string domain = t.substr(at + 1);
    const size_t dot = domain.rfind('.');
    return dot != std::string::npos && dot > 0 && dot + 2 <= domain.size() && domain.find("..") == std::string::npos &&
           domain.front() != '.';
}

namespace {

// The boxes that load_record makes read-only for a user without supervisor status. A new text box
// that holds record data belongs in this list too, or such a user could type in it.
constexpr const char* text_boxes[] = {"txt_company", "txt_name",  "txt_addr1",   "txt_addr2",   "txt_addr3",
                                      "txt_addr4",   "txt_addr5", "txt_addr6",   "txt_tel",     "txt_fax",
                                      "txt_web",     "txt_tax",   "txt_reg",     "txt_email_a", "txt_email_s",
                                      "txt_path",    "txt_bkpath"};
// The buttons that set_buttons switches off together while OK, Delete or Copy From is running. The
// two Browse buttons and the add-country button are not part of the group.
constexpr const char* seven_buttons[] = {"cmd_help",   "cmd_install_guide", "cmd_notes", "cmd_delete",
                                         "cmd_copy",   "cmd_cancel",        "cmd_ok"};

const char* const help_new_code =
    "Please enter a unqiue code to identify the ledgers for this new company/organization.  The code can be upto 8 "
    "characters, and a mix of letters and numbers.";
const char* const help_new_name = "Please enter the name of the new company/organization.";
const char* const help_address =
    "Please enter the address of the new company/organization. This is optional but highly recommended, as this is "
    "your address that will appear in documents such as sales invoices, statements, etc.";
const char* const help_payroll =
    "This payroll was developed specifically for the United Kingdom. However, it may operate in many other countries "
    "depending on their payroll requirements.   If this module is selected, the options will appear in Human "
    "Recourses.";
const char* const help_state_usa =
    "This allows you to specify which state your company/organization operates in.  This will allow the system to set "
    "up the state sales tax for you. Note: you will have to set up any county or city tax required.";
const char* const help_state_other =
    "This allows you to specify which province your company/organization operates in.  This will allow the system to "
    "automatically set up the sales tax for you.";
const char* const not_saved_text =
    "Sorry, but you do not have sufficient access rights to save company/organization details. 'Supervisor' status is "
    "required.";

// Gives the day without a leading zero and two spaces between the parts, so 5 March 2024 becomes
// "5  Mar  2024". A blank date gives an empty string before its month is used, since month() - 1
// indexes the table and must lie between 0 and 11.
std::string day_month_year(Date d) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (d.blank()) return {};
    return std::to_string(d.day()) + "  " + months[d.month() - 1] + "  " + std::to_string(d.year());
}

}  // namespace

// Creates the controls and attaches their handlers; no record is read yet. Load opens the table
// and Init fills the boxes afterwards. The handlers and the load and save code find controls by
// these names, so renaming one here means changing it everywhere below.
accounts_company_details::accounts_company_details() : Window("accounts_company_details") {
    set_caption(caption_text);
    set_tag("dnc");
    set_modal(true);
    set_close_box(false);

    add<forms::Label>("lbl_code", "Code").set_help_text(
        "Please enter a unqiue code to identify the ledgers for this new company/organization.  The code can be upto "
        "8 characters or digits.");
    add<forms::Label>("lbl_code_hint", "(alphanumeric, to identify this set of ledgers)");
    auto& code = add<forms::TextBox>("txt_company");
    // Eight characters is also the width to which the code is padded for each search in sys_co, so
    // a longer entry would not fit the key.
    code.set_max_length(8);
    code.set_format("!");
    code.set_help_text(
        "Please enter a unqiue code to identify the ledgers for this new company/organization.  This code is used to "
        "name a folder that will contain your data.  It can be upto 8 letters and/or digits, including the characters "
        "& - and _");
    code.on_valid = [this] { return valid_code_box(); };
    // Typing only refreshes the colour and the marker. Cleaning the code and searching for a
    // duplicate wait until the box is validated, so no message appears halfway through a code.
    code.on_interactive_change = [this] { refresh_marker("txt_company", "text1_ir"); };
    // over_button_ tells the checks that the pointer rests on a button such as Cancel or Help.
    // While it is true the code, name and email checks are skipped, so leaving a box to press
    // Cancel raises no message. Returning to an input has to clear it, or those checks would stay
    // off.
    code.on_mouse_enter = [this] { over_button_ = false; };
    auto& m1 = add<forms::Label>("text1_ir", "[required]");
    m1.on_click = [this] { runtime().set_focus((*this)["txt_company"]); };

    add<forms::Label>("lbl_name", "Name").set_help_text(help_new_name);
    auto& name = add<forms::TextBox>("txt_name");
    name.set_max_length(40);
    name.set_help_text(
        "Please enter the name of the new company/organization. This is mandatory, you will not be able to create a "
        "new company/organization without entering a name.");
    name.on_valid = [this] { return valid_name_box(); };
    // The name also runs check_ok on each keystroke, so OK becomes available as soon as the first
    // character is typed, provided that the code and the other boxes are in order.
    name.on_interactive_change = [this] {
        refresh_marker("txt_name", "text2_ir");
        check_ok();
    };
    name.on_mouse_enter = [this] { over_button_ = false; };
    auto& m2 = add<forms::Label>("text2_ir", "[input required]");
    m2.on_click = [this] { runtime().set_focus((*this)["txt_name"]); };

    add<forms::Label>("lbl_address", "Address");
    // The boxes are txt_addr1 to txt_addr6, while the record keeps the lines in address[0] to
    // address[5]. load_record and record_from_boxes both add 1 to the index to get from one to the
    // other.
    for (int i = 1; i <= 6; ++i) {
        auto& a = add<forms::TextBox>("txt_addr" + std::to_string(i));
        a.set_max_length(40);
        a.set_help_text(help_address);
    }
    // One row per label and text box that need nothing beyond a caption, a maximum length and a
    // help text. Boxes with checks get their handlers after the loop.
    struct Plain {
        const char* label;
        const char* caption;
        const char* box;
        int width;
        const char* help;
    };
    // The box named txt_fax is captioned Mobile and is tied to the mobile field of the record,
    // both when loading and when saving. Its name is no guide to its content.
    const Plain plain[] = {
        {"lbl_tel", "Tel", "txt_tel", 20,
         "Please enter the telephone number of the new company/organization. This is optional but highly recommended, "
         "as this is the number that will appear in documents such as sales invoices, statements, etc."},
        {"lbl_mobile", "Mobile", "txt_fax", 20,
         "Please enter the fax number of the new company/organization. This is optional but highly recommended, as "
         "this is the number that will appear in documents such as sales invoices, statements, etc."},
        {"lbl_web", "Web", "txt_web", 60,
         "Please enter the web address of the new company/organization. This is optional but highly recommended, as "
         "this is web address that will appear in documents such as sales invoices, statements, etc."},
        {"lbl_tax", "Sales Tax or VAT Registration No.", "txt_tax", 20,
         "Enter your Sales Tax or VAT registration number.  If you do not have it to hand, you can always come back to "
         "this screen and enter it later"},
        {"lbl_reg", "Company/Organization Reg. No.", "txt_reg", 20,
         "Enter your company or organization registration number.  If you do not have it to hand, you can always come "
         "back to this screen and enter it later"},
        {"lbl_email_a", "Email Addr. for Account Queries", "txt_email_a", 60,
         "Enter your email address for account queries.  This can be printed on various documents such as invoices, "
         "statements, etc.  May be left blank."},
        {"lbl_email_s", "Email Addr. for Sales Enquiries", "txt_email_s", 60,
         "Enter your email address for sales enquiries.  This can be printed on various documents such as invoices, "
         "statements, etc.  Can be left blank."},
    };
    for (const Plain& p : plain) {
        add<forms::Label>(p.label, p.caption);
        auto& b = add<forms::TextBox>(p.box);
        b.set_max_length(p.width);
        b.set_help_text(p.help);
    }
    (*this)["lbl_tax"].set_help_text((*this)["txt_tax"].help_text());
    (*this)["lbl_reg"].set_help_text((*this)["txt_reg"].help_text());
    (*this)["txt_email_a"].on_valid = [this] { return valid_email_box("txt_email_a", "Check 'Account Queries' email address"); };
    (*this)["txt_email_s"].on_valid = [this] { return valid_email_box("txt_email_s", "Check 'Sales Enquiries' email address"); };

    const char* const country_help =
        "This allows you to specify which country the company/organization operates in.  This will dictate the "
        "defaults used for things like currency, sales tax/VAT, etc.";
    add<forms::Label>("lbl_country", "Country").set_help_text(country_help);
    auto& country = add<forms::ComboBox>("cbo_country");
    country.set_help_text(std::string(country_help) +
                          "  If your country is not in the list, click 'Add new country to the list' button.");
    // Colours the box while the list is being used; row 0 means that no country is chosen, and
    // real countries start at 1. The full country rule runs on validation only, because it resets
    // the tax and payroll ticks and may show a message.
    country.on_interactive_change = [this] {
        set_colour("cbo_country", get<forms::ComboBox>("cbo_country").list_index() == 0);
    };
    country.on_valid = [this] {
        country_rule();
        return true;
    };
    add<forms::Label>("lbl_state");
    add<forms::Label>("lbl_state_prompt");
    auto& state = add<forms::ComboBox>("cbo_state");
    state.on_valid = [this] { return valid_state_box(); };
    // The text is worked out on each hover because it depends on the country chosen at that
    // moment. A country outside the four handled here clears the help line.
    state.on_mouse_enter = [this] {
        const std::string iso2 = chosen_iso2();
        std::string h = iso2.empty()  ? "Waiting for a valid country to be selected."
                        : iso2 == "US" ? help_state_usa
                        : iso2 == "CA" ? help_state_other
                        : iso2 == "AU" ? "This allows you to specify which territory your company/organization "
                                         "operates in.  This is optional."
                        : iso2 == "NZ" ? "This allows you to specify which region your company/organization operates "
                                         "in.  This is optional."
                                       : "";
        set_help_line(h);
    };
    // Both labels share one handler. It captures only the window, so copying it into two controls
    // is fine after this local variable has gone.
    auto state_caption_help = [this] { set_help_line(chosen_iso3() == "USA" ? help_state_usa : help_state_other); };
    (*this)["lbl_state"].on_mouse_enter = state_caption_help;
    (*this)["lbl_state_prompt"].on_mouse_enter = state_caption_help;

    add<forms::CheckBox>("chk_istax", "Registered for Sales Tax or VAT?")
        .set_help_text("Indicate whether your company or organization is registered for Sales Tax or VAT.  If it is not "
                       "registered, you will not be presented with options for inputting and handling the tax.");

    add<forms::Label>("lbl_path", "Alternative location for data");
    auto& path = add<forms::TextBox>("txt_path");
    path.set_max_length(120);
    path.set_help_text(
        "If you do not want to use the default location, enter a different location here.  If data does not exist in "
        "this location, it will be created.  Please click on 'Help' for further information before using this "
        "feature.");
    // The same check serves both folders: true stands for the data location and false for the
    // backup location, here and in browse.
    path.on_valid = [this] { return valid_location_box(true); };
    auto& b1 = add<forms::Button>("cmd_browse1", " Browse");
    b1.set_help_text("Search for an alternative location for this company/organization's data.");
    b1.on_click = [this] { browse(true); };
    add<forms::Label>("lbl_bkpath", "Alternative location for backups");
    auto& bk = add<forms::TextBox>("txt_bkpath");
    bk.set_max_length(120);
    bk.set_help_text(
        "'Quick' backups go into a 'backups' folder which lives in the 'Velmorant Accounts' folder.  Here you can "
        "select an alternative location for backups for this company/organization.");
    bk.on_valid = [this] { return valid_location_box(false); };
    auto& b2 = add<forms::Button>("cmd_browse2", " Browse");
    b2.set_help_text(
        "Search for an alternative location for 'Quick' backups for this company/organization's data. This can be a "
        "folder that is automatically backed up to the cloud.");
    b2.on_click = [this] { browse(false); };

    add<forms::Label>("lbl_modules", "Additional program modules required:");
    // The position in this table is the meaning of the tick: row i becomes chk_prog(i + 1) and is
    // stored in modules[i] of the record. Row 0 is therefore chk_prog1, the United Kingdom
    // payroll, and row 3 is chk_prog4, the general one. Reordering the rows would attach saved
    // ticks to other modules.
    const std::pair<const char*, const char*> modules[] = {
        {"Payroll (United Kingdom)", help_payroll},
        {"Gearwell",
         "This option was developed specifically for the autotrade. It includes a parts counter option and options for "
         "handling vehicle/equipment servicing.  This module was developed for a large business, and as such is quite "
         "complex."},
        {"Tillcraft",
         "Developed specifically for the small cafe or restaurant. In the main, it is a point of sale module, that "
         "allows multiple tabs to be opened (for each table/customer), goods booked out as they are supplied, and a "
         "bill produced at the end. "},
        {"Payroll", help_payroll},
        {"Sales Prospecting and Sales Order Processing",
         "These two modules module allow you to record details of sales prospects, produce estimates, create "
         "orders/jobs, and manage those order/jobs by creating purchase orders, recording deliveries to customer, "
         "etc."},
    };
    for (int i = 0; i < 5; ++i) {
        auto& chk = add<forms::CheckBox>("chk_prog" + std::to_string(i + 1), modules[i].first);
        // Each module starts unticked. Init then ticks the defaults for a new company, or
        // load_record copies the stored ticks.
        chk.set_value(Value(false));
        chk.set_help_text(modules[i].second);
    }
    // The two payrolls exclude each other.
    (*this)["chk_prog1"].on_interactive_change = [this] {
        // Only ticking has an effect on the other box. Unticking leaves it alone, so both may be
        // off at once, for a company without payroll.
        if (get<forms::CheckBox>("chk_prog1").checked()) (*this)["chk_prog4"].set_value(Value(false));
    };
    (*this)["chk_prog4"].on_interactive_change = [this] {
        if (get<forms::CheckBox>("chk_prog4").checked()) (*this)["chk_prog1"].set_value(Value(false));
    };

    const char* const currency_help =
        "This is the company/organizations base currency.  Click 'Help' for more information.";
    add<forms::Label>("lbl_currency_caption", "Currency:").set_help_text(currency_help);
    add<forms::Label>("lbl_currency").set_help_text(currency_help);
    add<forms::Label>("lbl_cdate_caption", "Date company or organization created on system:");
    add<forms::Label>("lbl_cdate");
    add<forms::Label>("lbl_changeable",
                      "These company/organization details can be changed at any time.  All input fields (except Code, "
                      "Name, and County) are optional.");
    add<forms::Label>("lbl_currency_note",
                      "The ledger base currency is automatically selected based on the country (as setup on the "
                      "left).  If the company/organization is being added, the currency will be automatically "
                      "selected depending on the country.");
    add<forms::Label>("lbl_reminder",
                      "If a new set of ledgers is being created for a company/organization, before entering any "
                      "transactions it is important that you go through the options in the Setup menu to check that "
                      "it is set up correctly.");
    add<forms::Label>("help_text")
        .set_help_text("Click the 'Help' button for more detailed information on setting up a new company/organization.");
    // The background catches the pointer when it leaves a control, so it both turns the checks
    // back on and removes the help text of the control just left.
    add<forms::Image>("img_background").on_mouse_enter = [this] {
        over_button_ = false;
        set_help_line("");
    };

    auto& addc = add<forms::Button>("cmd_add_new_country", "Add new country to the list");
    addc.set_help_text("If your country is not in the list, click this button to add it.");
    addc.on_click = [this] { add_new_country(); };
    auto& help = add<forms::Button>("cmd_help", "Help");
    help.set_help_text("View help information about filling in this form, and creating a new set of ledgers.");
    // Hands over the name of this window, so that the help window can tell where it was called
    // from.
    help.on_click = [this] { runtime().open("app_help", {Value(this->name())}); };
    auto& guide = add<forms::Button>("cmd_install_guide", "Install Guide");
    guide.set_help_text(
        "View the installation gude. This is in the form of a PDF file, which will load in your Windows default PDF "
        "viewer.");
    // The file name is simply appended, so app_system_path has to end with a separator.
    guide.on_click = [this] { frame::open_file(app(), app().app_system_path + "install.pdf"); };
    auto& nb = add<forms::Button>("cmd_notes", "Notes");
    nb.set_help_text("Add or edit notes about this company/organization.");
    nb.on_click = [this] { notes(); };
    auto& del = add<forms::Button>("cmd_delete", "Delete");
    del.on_click = [this] { delete_company(); };
    // The enabled state is read at hover time, since set_buttons and Init change it. The captured
    // reference is to the control that owns this handler, not to a copy, so it shows the current
    // state.
    del.on_mouse_enter = [this, &del] {
        set_help_line(del.enabled()
                          ? "Delete this company/organization.  WARNING: this function will delete, regardless of "
                            "whether the company/organization contains data or not.  All data for this "
                            "company/organization WILL BE LOST."
                          : "This can delete an existing company/organization. But the button is not available when "
                            "entering details for a new company/organization.");
    };
    auto& copy = add<forms::Button>("cmd_copy", "Copy From");
    copy.on_click = [this] { copy_from(); };
    // Sets over_button_ as the other buttons below do, and picks the text from two facts: for an
    // existing record it warns about overwriting, and for a new one it says whether the button can
    // be used yet.
    copy.on_mouse_enter = [this, &copy] {
        over_button_ = true;
        set_help_line(!insert_ ? "Copy all data from another company/organization. WARNING: all data currently in this "
                                 "ledger set (if any) will be overwritten."
                      : copy.enabled() ? "Copy all data from another company/organization."
                                       : "Copy all data from another company/organization. Button not available until "
                                         "a company/organization code and name have been entered.");
    };
    auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
    cancel.set_cancel(true);
    cancel.set_help_text("Quit this option without saving any changes.");
    cancel.on_click = [this] { Release(); };
    auto& okb = add<forms::Button>("cmd_ok", "OK");
    okb.set_default(true);
    okb.on_click = [this] { ok(); };
    // The text depends on the rights of the user and on whether a data set exists in the target
    // folder, so it is built on each hover and not fixed here.
    okb.on_mouse_enter = [this] { set_help_line(ok_help()); };
    // Hovering over one of these three suspends the code, name and email checks, since the user is
    // leaving the window or asking for help. OK is left out on purpose of the rule: moving to it
    // does not suspend the checks that guard a save.
    for (const char* b : {"cmd_help", "cmd_install_guide", "cmd_cancel"}) {
        auto& c = (*this)[b];
        c.on_mouse_enter = [this] { over_button_ = true; };
    }
}

// ---- Opening.

bool accounts_company_details::Load() {
    frame::setup(*this, name(), caption_text);
    frame::declare_company_tables();
    db::Environment& env = app().environment();
    db::Database& sys = env.database(db::Folder::System);
    // On a new system there is no sys_co table yet. It is created from its layout before open_data
    // is called, because that call needs a table to open. Load reports failure when open_data
    // returns anything but 0.
    if (!sys.has_table("sys_co")) sys.create_table(db::Layouts::instance().get("sys_co"), env.date_format);
    return frame::open_data(ctx(), "sys_co") == 0;
}

// The first parameter selects the mode: no code means a new company, a code means that this record
// is edited. A record that can't be found or locked still returns true, with exit_ set, and
// Activate then closes the window.
bool accounts_company_details::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    if (s.company().app_iso3166_3 != "GBR") (*this)["lbl_mobile"].set_caption("Cell");
    // Starts with the country of the company now open. This has to come before load_record, which
    // selects the country of the record in the list that is filled here.
    fill_country_list(s.company().app_iso3166_3);
    notes_.clear();
    db::Cursor& co = session().get("sys_co");
    // The number of registered companies decides about Copy From: with none there is nothing to
    // copy, so check_ok keeps the button off.
    companies_ = static_cast<int>(co.count());

    // A missing parameter, a null, a value that is not text and a text of blanks all end as an
    // empty code, and so open the window for a new company.
    const std::string code = param_count() >= 1 && !param(1).is_null() ? text::trim(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string()) : "";
    if (code.empty()) {
        insert_ = true;
        (*this)["lbl_cdate_caption"].set_visible(false);
        (*this)["lbl_cdate"].set_visible(false);
        set_help_line(
            "Please enter a unique code to identify the ledgers for this new company/organization.  The code can be "
            "upto 8 characters, and a mix of letters and numbers.");
        (*this)["chk_istax"].set_value(Value(true));
        (*this)["chk_prog1"].set_value(Value(s.company().app_iso3166_3 == "GBR"));
        (*this)["chk_prog5"].set_value(Value(true));
        // With no other company Copy From is hidden altogether. Otherwise it is only disabled, and
        // check_ok enables it once the code and the name are filled in and nothing is marked.
        if (companies_ == 0) {
            (*this)["cmd_copy"].set_visible(false);
            set_colour("txt_company", true);
        } else {
            (*this)["cmd_copy"].set_enabled(false);
        }
        (*this)["cmd_delete"].set_enabled(false);
        (*this)["cmd_ok"].set_enabled(false);
    } else {
        set_help_line("");
        co.set_order(1);
        // The code is padded with blanks to 8 characters to match the stored key, so "ABC" is
        // searched as "ABC" and five blanks. An exact search needs the full width.
        if (!co.seek_exact(text::pad_right(code, 8))) {
            s.message_box("Can not locate the record for this company/organization?  ", "Look up failed",
                          forms::Icon::Stop);
            exit_ = true;
            return true;
        }
        // The lock is taken before the boxes are filled and is held while the user edits, so the
        // values shown can't be changed elsewhere in the meantime. create() gives it up earlier,
        // just before its run.
        if (!co.lock_record()) {
            s.message_box("Can not lock the record for this company/organization?  ", "Update not possible",
                          forms::Icon::Stop);
            exit_ = true;
            return true;
        }
        load_record();
    }
    refresh_marker("txt_company", "text1_ir");
    refresh_marker("txt_name", "text2_ir");
    if (get<forms::ComboBox>("cbo_country").list_index() == 0) set_colour("cbo_country", true);
    // The last step for both modes: it reads the colours and texts that the lines above have
    // settled, so it has to follow them.
    check_ok();
    // Switched on only now, so that the location checks made while loading colour the boxes
    // without opening message boxes. From here on the same checks speak to the user.
    show_messages_ = true;
    return true;
}

// Closes a window whose Init gave up. Init has already shown the reason, so nothing is said here.
void accounts_company_details::Activate() {
    if (exit_) Release();
}

void accounts_company_details::Unload() {
    frame::update_form_data(*this);
    frame::close_data(ctx(), "sys_co");  // gives the record lock up
}

// Moving over the bare window ends the suspension of the checks. For a new company the help line
// asks for the first thing still missing: the code, then the name; for an existing record it is
// cleared.
void accounts_company_details::MouseMove() {
    over_button_ = false;
    const bool code_empty = text::trim((*this)["txt_company"].value().text()).empty();
    const bool name_empty = text::trim((*this)["txt_name"].value().text()).empty();
    set_help_line(insert_ && code_empty ? help_new_code : insert_ && name_empty ? help_new_name : "");
}

// Fills five parallel lists and the country box in one order. Row 0 of the box means no choice, so
// row n belongs to entry n - 1: list index 3 reads cu_code_[2]. Adding to one list without the
// others would pair a country with the wrong codes or currency.
void accounts_company_details::fill_country_list(const std::string& iso3) {
    countries_.clear(), iso3166_2_.clear(), iso3166_3_.clear(), cu_code_.clear(), cu_name_.clear();
    std::vector<const defaults::Region*> rows;
    for (const defaults::Region& r : defaults::regions()) rows.push_back(&r);
    // Sorts pointers to the region rows by name, leaving the shared table in its own order. It
    // must happen before the loop below, which gives the box and the lists their common order.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->name < b->name; });
    auto& box = get<forms::ComboBox>("cbo_country");
    box.clear_items();
    for (const defaults::Region* r : rows) {
        countries_.emplace_back(r->name);
        iso3166_2_.emplace_back(r->iso2);
        iso3166_3_.emplace_back(r->iso3);
        cu_code_.emplace_back(r->cu_code);
        cu_name_.emplace_back(r->cu_name);
        box.add_item(std::string(r->name), Value(std::string(r->iso3)));
    }
    box.set_list_index(box.index_of(Value(iso3)));
    // The currency is set here directly because country_rule does so only when insert_ is set, and
    // Init sets that flag after this call.
    if (box.list_index() > 0) {
        currency_code_ = cu_code_[box.list_index() - 1];
        currency_name_ = cu_name_[box.list_index() - 1];
        (*this)["lbl_currency"].set_caption(currency_code_ + " (" + currency_name_ + ")");
    }
    country_rule();
}

// Copies the record under the cursor into the boxes; Init has found and locked it beforehand. The
// order matters: the country comes before the state, the tax tick and the modules, since choosing
// a country resets these.
void accounts_company_details::load_record() {
    db::Cursor& co = session().get("sys_co");
    const CompanyRecord r = load_data(co);
    (*this)["txt_company"].set_value(Value(r.code));
    (*this)["txt_name"].set_value(Value(r.name));
    for (int i = 0; i < 6; ++i) (*this)["txt_addr" + std::to_string(i + 1)].set_value(Value(r.address[i]));
    (*this)["txt_tel"].set_value(Value(r.tel));
    (*this)["txt_fax"].set_value(Value(r.mobile));
    (*this)["txt_web"].set_value(Value(r.web));
    (*this)["txt_tax"].set_value(Value(r.tax_number));
    (*this)["txt_reg"].set_value(Value(r.registration));
    (*this)["txt_email_a"].set_value(Value(r.email_accounts));
    (*this)["txt_email_s"].set_value(Value(r.email_sales));
    (*this)["txt_path"].set_value(Value(r.path));
    (*this)["txt_bkpath"].set_value(Value(r.backup_path));
    valid_location_box(true);  // colour only: show_messages_ is still false
    valid_location_box(false);
    // The currency shown is the one stored with the record, not the one the country table would
    // give. country_rule leaves it alone for an existing record, so a company keeps its base
    // currency even if its country is changed.
    currency_code_ = co.trimmed("co_cu_code");
    currency_name_ = co.trimmed("co_cu_name");
    (*this)["lbl_currency"].set_caption(currency_code_ + " (" + currency_name_ + ")");
    auto& country = get<forms::ComboBox>("cbo_country");
    country.set_list_index(country.index_of(Value(r.iso3166)));
    // Rebuilds the state list for this country and sets the tax and payroll ticks to the defaults
    // of the country. The stored state, tax tick and modules are written after it; if they came
    // first, the defaults would replace them.
    country_rule();
    if (!text::trim(r.state).empty()) {
        auto& state = get<forms::ComboBox>("cbo_state");
        state.set_list_index(state.index_of(Value(text::trim(r.state))));
        if (state.visible()) valid_state_box();
    }
    (*this)["chk_istax"].set_value(Value(r.registered_for_tax));
    // The notes have no box in this window. They wait in notes_, where notes() may change them,
    // and go back into the record when it is saved.
    notes_ = r.notes;
    for (int i = 0; i < 5; ++i) (*this)["chk_prog" + std::to_string(i + 1)].set_value(Value(r.modules[i]));
    (*this)["lbl_reminder"].set_visible(false);
    companies_ = static_cast<int>(co.count());
    // Without supervisor status the details can be read but not saved, and the text boxes and the
    // country are made read-only. ok() tests the status again before it writes.
    if (!app().user_super) {
        for (const char* b : {"cmd_delete", "cmd_copy", "cmd_browse1", "cmd_browse2", "chk_prog1", "chk_prog2",
                              "chk_prog3"})
            (*this)[b].set_enabled(false);
        for (const char* t : text_boxes) (*this)[t].set_read_only(true);
        country.set_read_only(true);
    }
    (*this)["lbl_cdate"].set_caption(day_month_year(co.date("co_cdate")));
    (*this)["txt_company"].set_read_only(true);
    // The code of an existing record is fixed, as it is the search key and names the data folder,
    // so input starts at the name.
    runtime().set_focus((*this)["txt_name"]);
}

// ---- Checks.

bool accounts_company_details::mandatory(const char* box) const {
    // The background colour is itself the flag: a box blocks OK while it is shown in
    // mandatory_colour. A hidden box does not count, so a state box left coloured can't block a
    // country that has no states.
    const auto& c = (*this)[box];
    return c.visible() && c.back_colour() == mandatory_colour;
}

// Since mandatory() reads this colour back, using it for decoration would disable OK when the box
// is one of those that check_ok looks at.
void accounts_company_details::set_colour(const char* box, bool m) {
    (*this)[box].set_back_colour(m ? mandatory_colour : normal_colour);
}

void accounts_company_details::refresh_marker(const char* box, const char* marker) {
    const bool empty = text::trim((*this)[box].value().text()).empty();
    // For most boxes the colour follows whether they are empty. The code box is only coloured here
    // and not cleared, because its colour may stand for a duplicate code; valid_text1 clears it
    // once the code is checked again.
    if (empty || std::string_view(box) != "txt_company") set_colour(box, empty);
    (*this)[marker].set_visible(empty);
}

// Returns true in every case, so the user can leave the box with a bad code. The fault is kept as
// a colour instead, and check_ok turns that into a disabled OK button.
bool accounts_company_details::valid_code_box() {
    auto& box = (*this)["txt_company"];
    // A read-only box holds the code of an existing record. Checking it would find that very
    // record and report it as a duplicate.
    if (over_button_ || box.read_only()) return true;
    if (text::trim(box.value().text()).empty()) {
        set_colour("txt_company", true);
        (*this)["text1_ir"].set_visible(true);
    } else {
        valid_text1();
    }
    check_ok();
    return true;
}

// Cleans the code, then refuses an empty one and one already in use, and finally reports a folder
// that holds data. The colour is cleared first so that an earlier failure does not stay, and each
// refusal sets it again. Callers run check_ok afterwards.
void accounts_company_details::valid_text1() {
    frame::Session& s = app();
    auto& box = (*this)["txt_company"];
    (*this)["lbl_reminder"].set_visible(true);
    set_colour("txt_company", false);
    const std::string code = clean_company_code(box.value().text());
    // The cleaned code goes back into the box, so the user sees the text that will be stored and
    // used for the folder: "a.b" turns into "AB".
    box.set_value(Value(code));
    if (code.empty()) {
        set_colour("txt_company", true);
        (*this)["text1_ir"].set_visible(true);
        s.message_box("You must enter a code to identify the company/organization.\r\n\r\nThe code can be letters "
                      "and/or numbers, up to 8 characters.  As the code is used to name a folder that will contain the "
                      "data, ONLY use letters or numbers, as many symbols can not be used as part of the name of a "
                      "folder.  ",
                      "Valid input required", forms::Icon::Exclamation);
        return;
    }
    (*this)["text1_ir"].set_visible(false);
    db::Cursor& co = session().get("sys_co");
    co.set_order(1);
    // The search moves the sys_co cursor. Both callers skip a read-only code, so it does not
    // happen while the cursor stands on a loaded and locked record.
    if (co.seek_exact(text::pad_right(code, 8))) {
        set_colour("txt_company", true);
        s.message_box("The company/organization must be unique.  The code entered is already used by another "
                      "company/organization.  ",
                      "Input invalid", forms::Icon::Exclamation);
        return;
    }
    // Looks in the default location only, as the alternative is passed empty. Finding data is no
    // refusal: the box stays uncoloured, and ok() will then register the company on the existing
    // data without creating ledgers.
    if (data_set_exists(company_paths(s.app_base_path, code, "").data)) {
        (*this)["lbl_reminder"].set_visible(false);
        s.message_box("A folder containing data already exists for this company/organization.  You can continue, and "
                      "the company/organization will be registered in the accounts system, but it will NOT create a "
                      "new set of ledgers, instead it will use the data that already exists.  ",
                      "Data already there", forms::Icon::Information);
    }
}

bool accounts_company_details::valid_name_box() {
    auto& box = (*this)["txt_name"];
    if (over_button_ || box.read_only()) return true;
    const std::string name = box.value().text();
    refresh_marker("txt_name", "text2_ir");
    auto& code = (*this)["txt_company"];
    // Suggests a code when the name is given first. The first 8 characters are taken before
    // cleaning, so the result can be shorter: "Blue Sky Ltd" gives "BLUE SKY", which valid_text1
    // cleans to "BLUESKY". A code already typed is not replaced.
    if (!text::trim(name).empty() && !code.read_only() && text::trim(code.value().text()).empty()) {
        code.set_value(Value(text::upper(text::left(name, 8))));
        valid_text1();
    }
    check_ok();
    return true;
}

// Row 0 is no choice and gives an empty string; other rows are shifted by one to reach the list.
// chosen_iso3 works the same way on the three-letter codes.
std::string accounts_company_details::chosen_iso2() const {
    int i = get<forms::ComboBox>("cbo_country").list_index();
    return i > 0 ? iso3166_2_[i - 1] : std::string();
}
std::string accounts_company_details::chosen_iso3() const {
    int i = get<forms::ComboBox>("cbo_country").list_index();
    return i > 0 ? iso3166_3_[i - 1] : std::string();
}

// Brings all that depends on the country into line with the chosen row. It first returns to a
// neutral state, then applies the rule of the new country, so nothing of the previous one remains.
// Because it overwrites the tax tick and the United Kingdom payroll tick, it should run only when
// a country has been picked or loaded.
void accounts_company_details::country_rule() {
    for (const char* c : {"lbl_state", "lbl_state_prompt", "cbo_state"}) (*this)[c].set_visible(false);
    (*this)["chk_prog1"].set_value(Value(false));
    set_colour("cbo_country", false);
    auto& box = get<forms::ComboBox>("cbo_country");
    if (box.list_index() == 0) {
        set_colour("cbo_country", true);
        app().message_box("Please click on the down arrow to the right of the input field to select from the list. If "
                          "your country does not appear in the list please click the 'Add new country to the list' "
                          "button on the right.",
                          "Invalid input", forms::Icon::Exclamation);
    } else {
        const std::string iso2 = chosen_iso2();
        // The United Kingdom gets its own payroll, and the general one is cleared in the same step
        // because the two may not be ticked together.
        if (iso2 == "GB") {
            (*this)["chk_prog1"].set_value(Value(true));
            (*this)["chk_prog4"].set_value(Value(false));
        }
        get_local_data(iso2);
        // Only a new company takes the currency of its country. Existing ledgers are already kept
        // in the stored currency.
        if (insert_) {
            currency_code_ = cu_code_[box.list_index() - 1];
            currency_name_ = cu_name_[box.list_index() - 1];
            (*this)["lbl_currency"].set_caption(currency_code_ + " (" + currency_name_ + ")");
        }
    }
    check_ok();
}

// Sets the tax tick according to whether the region names a sales tax, then builds the state list.
// A region that isn't found counts as having no tax.
void accounts_company_details::get_local_data(const std::string& iso2) {
    const defaults::Region* r = find_region(chosen_iso3());
    (*this)["chk_istax"].set_value(Value(r && !text::trim(r->tx_name).empty()));
    // Emptied before the early return below, so that a country without a list does not keep the
    // states of the one before.
    state_code_.clear(), state_name_.clear();
    auto& state = get<forms::ComboBox>("cbo_state");
    state.clear_items();
    const defaults::SubdivisionList* list = subdivision_list(iso2);
    // No list for this country: the state controls stay hidden, as country_rule left them, and
    // record_from_boxes will store an empty state.
    if (!list) return;
    for (const defaults::Subdivision& e : list->entries) {
        // Stops at 100 entries. The test comes before the three additions, so the codes, the names
        // and the rows of the box stay the same length.
        if (state_code_.size() >= 100) break;
        state_code_.emplace_back(e.code);
        state_name_.emplace_back(e.name);
        state.add_item(std::string(e.name), Value(std::string(e.code)));
    }
    (*this)["lbl_state"].set_caption(std::string(list->caption));
    (*this)["lbl_state_prompt"].set_caption(std::string(list->prompt));
    for (const char* c : {"lbl_state", "lbl_state_prompt", "cbo_state"}) (*this)[c].set_visible(true);
    // Preselects the first entry, as row 1 is the first real one; row 0 is used when the list is
    // empty.
    state.set_list_index(state.items().empty() ? 0 : 1);
    set_colour("cbo_state", false);
}

// With a visible list, row 0 marks the box and brings up the prompt, which disables OK through
// check_ok until an entry is chosen. Like the other checks it lets the user leave the box.
bool accounts_company_details::valid_state_box() {
    auto& state = get<forms::ComboBox>("cbo_state");
    set_colour("cbo_state", false);
    if (!state.visible()) {
        (*this)["lbl_state_prompt"].set_visible(false);
    } else if (!state.read_only()) {
        const bool none = state.list_index() == 0;
        (*this)["lbl_state_prompt"].set_visible(none);
        set_colour("cbo_state", none);
    }
    check_ok();
    return true;
}

// Advice only: the box is coloured and a message shown, but check_ok does not look at the email
// boxes, so the record can still be saved. A blank address is accepted.
bool accounts_company_details::valid_email_box(const char* box, const char* title) {
    set_colour(box, false);
    const std::string t = text::trim((*this)[box].value().text());
    if (!t.empty() && !over_button_ && !valid_email(t)) {
        set_colour(box, true);
        app().message_box("Please note, this does not look like a valid email address?  ", title,
                          forms::Icon::Question);
    }
    return true;
}

// Blank stands for the default location and passes. A folder that does not exist colours the box,
// which disables OK. For data, an existing folder without a data set is accepted, with a notice
// that ledgers will be created there.
bool accounts_company_details::valid_location_box(bool data_location) {
    const char* box = data_location ? "txt_path" : "txt_bkpath";
    set_colour(box, false);
    // The path is given a trailing separator because "data/" is appended directly below. The box
    // shows the completed path, which is also what gets saved.
    std::string t = sys::with_separator(text::trim((*this)[box].value().text()));
    (*this)[box].set_value(Value(t));
    if (!t.empty()) {
        std::error_code ec;
        // The form with an error code returns false for an unreachable or malformed path; the
        // other form would throw out of the handler.
        const bool exists = fs::is_directory(t, ec);
        if (!exists) set_colour(box, true);
        if (show_messages_) {
            if (data_location && exists && !data_set_exists(t + "data/"))
                app().message_box("No company/organization data detected in this location. A new set of ledgers will "
                                  "be created.  ",
                                  "Notice", forms::Icon::Question);
            else if (data_location && !exists)
                app().message_box("The location entered does not exist?  ", "Invalid input", forms::Icon::Question);
            else if (!exists)
                app().message_box("The selected folder does not exist?  The 'Quick backup' option for this "
                                  "company/organization will fail.   A valid folder is required in which to save "
                                  "backups.  ",
                                  "WARNING: folder does not exist", forms::Icon::Stop);
        }
    }
    // Skipped while loading, when the boxes are only partly filled; Init calls check_ok once at
    // its end.
    if (show_messages_) check_ok();
    return true;
}

void accounts_company_details::browse(bool data_location) {
    std::string chosen = runtime().ui().get_folder(
        "", data_location ? "Select alternative data location for this company/organization"
                          : "Select alternative location for backups for this company/organization");
    // An empty answer means that no folder was chosen, and the box keeps what it had.
    if (chosen.empty()) return;
    (*this)[data_location ? "txt_path" : "txt_bkpath"].set_value(Value(chosen));
    // Runs the check by hand on the new value, so the colour, the messages and the OK button match
    // the chosen folder at once.
    valid_location_box(data_location);
}

// Works out OK and Copy From anew from the boxes, so it can be called after any change. OK needs a
// code, a name and none of the listed boxes marked. Copy From also needs supervisor status and at
// least one registered company.
void accounts_company_details::check_ok() {
    const bool filled = !text::trim((*this)["txt_company"].value().text()).empty() &&
                        !text::trim((*this)["txt_name"].value().text()).empty();
    bool on = filled;
    for (const char* c : {"txt_company", "cbo_country", "cbo_state", "txt_path", "txt_bkpath"})
        if (mandatory(c)) on = false;
    (*this)["cmd_ok"].set_enabled(on);
    (*this)["cmd_copy"].set_enabled(on && app().user_super && companies_ > 0);
}

// The folder that ok() tests and ok_help() describes. Both use this method so that the announced
// action and the real one agree.
std::string accounts_company_details::target_data_folder() const {
    const std::string alt = text::trim((*this)["txt_path"].value().text());
    const std::string code = text::trim((*this)["txt_company"].value().text());
    return company_paths(app().app_base_path, code, alt).data;
}

// The tests follow the order of ok(): rights first, then existing data, which is saved without a
// question, then the creation of ledgers in the default or the alternative location.
std::string accounts_company_details::ok_help() const {
    if (!app().user_super) return not_saved_text;
    if (!(*this)["cmd_ok"].enabled())
        return "When this option is available, it can save these company/organization details and exit.";
    if (data_set_exists(target_data_folder())) return "Save details and exit this option.";
    if (text::trim((*this)["txt_path"].value().text()).empty())
        return "Software will ask you if if you want to save these company/organization details and create a new set "
               "of ledgers.";
    return "Software will ask you if if you want to save these company/organization details and create a new set of "
           "ledgers using the alternative location you have specified.";
}

void accounts_company_details::set_buttons(bool on) {
    // Switches the whole group on first; the lines below then take back what is not allowed. In
    // the other order this loop would enable Delete for a new company, or OK with a missing name.
    for (const char* b : seven_buttons) (*this)[b].set_enabled(on);
    if (on) {
        (*this)["cmd_delete"].set_enabled(!insert_ && app().user_super);
        check_ok();
    }
}

// ---- Saving.

CompanyRecord accounts_company_details::record_from_boxes() {
    // Collects the boxes into a record without writing anything. The code and both paths are
    // trimmed because folders are built from them; the other texts are taken as typed.
    CompanyRecord r;
    r.code = text::trim((*this)["txt_company"].value().text());
    r.name = (*this)["txt_name"].value().text();
    for (int i = 0; i < 6; ++i) r.address[i] = (*this)["txt_addr" + std::to_string(i + 1)].value().text();
    r.tel = (*this)["txt_tel"].value().text();
    r.mobile = (*this)["txt_fax"].value().text();
    r.web = (*this)["txt_web"].value().text();
    r.tax_number = (*this)["txt_tax"].value().text();
    r.registration = (*this)["txt_reg"].value().text();
    r.email_accounts = (*this)["txt_email_a"].value().text();
    r.email_sales = (*this)["txt_email_s"].value().text();
    r.path = text::trim((*this)["txt_path"].value().text());
    r.backup_path = text::trim((*this)["txt_bkpath"].value().text());
    // The three-letter code is stored, as it is also the value of each row in the country box, by
    // which load_record finds the country again.
    r.iso3166 = chosen_iso3();
    auto& state = get<forms::ComboBox>("cbo_state");
    // Row 2 of the box stands for state_code_[1]. A hidden box or row 0 stores an empty state, so
    // a country without a list doesn't carry one over.
    r.state = state.visible() && state.list_index() > 0 ? state_code_[state.list_index() - 1] : "";
    r.registered_for_tax = get<forms::CheckBox>("chk_istax").checked();
    r.notes = notes_;
    for (int i = 0; i < 5; ++i) r.modules[i] = get<forms::CheckBox>("chk_prog" + std::to_string(i + 1)).checked();
    return r;
}

// Writes the boxes to sys_co in one of two ways. An existing record is updated in place and keeps
// its lock until the window is unloaded; a new one is added with its base currency and then
// unlocked.
void accounts_company_details::save_record(bool insert) {
    CompanyRecord r = record_from_boxes();

    frame::Session& s = app();
    db::Cursor& co = session().get("sys_co");
    if (!insert) {
        save_data(co, r, false, {}, s.now().date());
        return;
    }
    const defaults::Region* region = find_region(r.iso3166);
    // The currency comes from the region table with its code, name, smaller unit and display flag.
    // When the region is not found, the currency code of the open company is used with the name
    // last shown.
    BaseCurrency cur = region ? BaseCurrency{std::string(region->cu_code), std::string(region->cu_name),
                                             std::string(region->cu_pence), region->cu_show}
                              : BaseCurrency{s.company().app_currency, currency_name_, "", false};
    save_data(co, r, true, cur, s.now().date());
    co.unlock_record();
}

// Without supervisor status nothing is written. If the target folder already holds a data set,
// only the record is saved; otherwise the user is asked and the ledgers are created. Every path
// ends by closing the window, also after a No.
void accounts_company_details::ok() {
    frame::Session& s = app();
    // Switched off first, so that a second click can't start another run while a message or the
    // creation is in progress. They are not switched on again because the window closes.
    set_buttons(false);
    if (!s.user_super) {
        s.message_box(std::string(not_saved_text) + "  ", "Company/organization details not saved", forms::Icon::Stop);
        Release();
        return;
    }
    if (data_set_exists(target_data_folder())) {
        save_record(insert_);
    } else {
        const bool alt = !text::trim((*this)["txt_path"].value().text()).empty();
        if (s.message_box(alt ? "Save details of company/organization and create a new set of ledgers in the "
                                "alternative location you have specified?  "
                              : "Save details of company/organization and create a new set of ledgers?  ",
                          "Confirm", forms::Icon::Question, forms::Buttons::YesNo) == forms::Answer::Yes)
            create();
    }
    Release();
}

void accounts_company_details::create() {
    frame::Session& s = app();
    CreateInput in;
    in.company = record_from_boxes();
    in.iso3166_2 = chosen_iso2();
    in.insert = insert_;
    // create_ledgers calls back here to show the ledger setup window. An answer that isn't text,
    // such as from a window that was closed, reaches it as an empty string.
    in.ledger_setup = [&s](const std::string& name) {
        Value v = s.call("app_ledger_setup", {Value(name)});
        return v.kind() == Value::Kind::Text ? v.text() : std::string();
    };
    in.layouts_and_records = default_layouts_and_records;
    in.apply_chart_template = apply_chart_record;
    // The default layouts ship beside the program; the first creation installs them in the
    // system folder, from where every new company takes its copies.
    {
        std::error_code ec;
        const fs::path shipped = fs::path(s.app_default_path) / "layouts";
        const fs::path installed = fs::path(s.app_system_path) / "layouts";
        // Copies only when the program folder is known and has layouts, and the system folder has
        // none or an empty one. Layouts already installed are thus not overwritten. is_empty is
        // reached only for an existing folder, because the test before it ends the condition
        // otherwise.
        if (!s.app_default_path.empty() && fs::is_directory(shipped, ec) &&
            (!fs::is_directory(installed, ec) || fs::is_empty(installed, ec)))
            install_system_layouts(s, shipped.string());
    }
    // The run writes an existing record under its own lock.
    if (!insert_) session().get("sys_co").unlock_record();
    std::string failure;
    // The code is judged again by create_ledgers, whatever the box checks said, so its refusals
    // need messages of their own. Results not named here close without a message. The failure text
    // is used only in the failed case.
    switch (create_ledgers(s, in, &failure)) {
    case CreateResult::failed:
        s.message_box("The new set of ledgers could not be created:\r\n\r\n" + failure +
                          "\r\n\r\nNothing has been written to its data folder.  The error is in the error log.  ",
                      "Ledgers not created", forms::Icon::Stop);
        break;
    case CreateResult::code_in_use:
        s.message_box("The company/organization must be unique.  The code entered is already used by another "
                      "company/organization.  ",
                      "Input invalid", forms::Icon::Exclamation);
        break;
    case CreateResult::invalid_code:
        s.message_box("You must enter a code to identify the company/organization.\r\n\r\nThe code can be letters "
                      "and/or numbers, up to 8 characters.  As the code is used to name a folder that will contain the "
                      "data, ONLY use letters or numbers, as many symbols can not be used as part of the name of a "
                      "folder.  ",
                      "Valid input required", forms::Icon::Exclamation);
        break;
    default: break;
    }
}

// The notes window works on a copy. Changed text comes back into notes_ only, and reaches the
// table when the record is next saved; Cancel here discards it.
void accounts_company_details::notes() {
    frame::Session& s = app();
    const std::string caption = "Notes for " + text::trim((*this)["txt_name"].value().text());
    if (s.user_super) {
        Value v = s.call("app_notes", {Value(notes_), Value(caption)});
        // An answer that is not text leaves the notes as they were, while an empty text clears
        // them.
        if (v.kind() == Value::Kind::Text) notes_ = v.text();
    } else {
        s.call("app_notes_noedit", {Value(notes_), Value(caption)});
    }
}

// ---- Delete and Copy From.

void accounts_company_details::delete_company() {
    // Keeps the other actions off while the deletion and its questions run. The window closes only
    // when the run reports done, since its record is then gone; any other end switches the buttons
    // on again for further editing.
    set_buttons(false);
    CompanyRun run{ctx(), text::trim((*this)["txt_company"].value().text()),
                   (*this)["txt_name"].value().text(), text::trim((*this)["txt_path"].value().text()),
                   insert_};
    if (company_delete(run) == RunEnd::done) {
        Release();
        return;
    }
    set_buttons(true);
}

void accounts_company_details::copy_from() {
    set_buttons(false);
    CompanyRun run{ctx(), text::trim((*this)["txt_company"].value().text()),
                   (*this)["txt_name"].value().text(), text::trim((*this)["txt_path"].value().text()),
                   insert_};
    // The save is passed in as a function, so company_copy_from decides when the record is
    // written. The boxes are read at that moment, not when Copy From was pressed.
    if (company_copy_from(run, [this] { save_record(insert_); }) == RunEnd::done) {
        Release();
        return;
    }
    // Reached when the copy did not finish. set_buttons works out each button again, so Delete
    // stays off for a new company.
    set_buttons(true);
}

// The country list is the system's own region table: a country the picker offers that
// the list already holds is simply chosen.
void accounts_company_details::add_new_country() {
    Value v = app().call("find_country_iso");
    const std::string pick = v.kind() == Value::Kind::Text ? v.text() : std::string();
    // The three-letter code is read from positions 4 to 6, so at least 7 characters are needed;
    // "xxxxusa" would give "USA". A shorter or empty answer means that nothing was picked, and
    // substr would throw if the text had fewer than 4.
    if (pick.size() < 7) return;
    auto& box = get<forms::ComboBox>("cbo_country");
    int i = box.index_of(Value(text::upper(pick.substr(4, 3))));
    // A code that is not in the list, or is already chosen, changes nothing. Running the rule
    // again for the same country would reset the tax and payroll ticks that the user may have
    // altered.
    if (i > 0 && i != box.list_index()) {
        runtime().choose_item(box, Value(text::upper(pick.substr(4, 3))));
        country_rule();
    }
}

}  // namespace acc::company

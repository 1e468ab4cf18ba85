// The company details window: its controls, its opening and the boxes filled from the
// `sys_co` record. The checks and the country rule are in company_details_checks.cpp;
// OK, Notes, Delete and Copy From in company_details_save.cpp.
#include "company/windows/company_details.h"

#include <algorithm>
#include <filesystem>

#include "company/chart_templates.h"
#include "company/windows/codes/code_window.h"
#include "company/company_copy.h"
#include "company/windows/company_picker.h"
#include "company/company_record.h"
#include "company/create_ledgers.h"
#include "company/default_records.h"
#include "company/windows/ledger_setup.h"
#include "company/windows/general_settings.h"
#include "company/windows/reindex_window.h"
#include "company/windows/users/register.h"
#include "data/tables_company.h"
#include "frame/procs/open_file.h"
#include "frame/startup/company_open.h"
#include "frame/window/window_setup.h"
#include "platform/db/session.h"
#include "platform/sys/paths.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace fs = std::filesystem;

// Ties each window class to the name it is created by. The code and user windows add themselves
// through their own functions, so a new window of those groups belongs there and not in this list.
void register_company_windows(forms::Registry& r) {
    r.register_form_class<accounts_company_details>("accounts_company_details");
    // The `class` keyword makes the compiler look up a type here, even where a function or
    // variable called find_company is also in scope.
    r.register_form_class<class find_company>("find_company");
    r.register_form_class<app_ledger_setup>("app_ledger_setup");
    r.register_form_class<setup_reindex>("setup_reindex");
    r.register_form_class<setup_settings>("setup_settings");
    register_code_windows(r);
    register_user_windows(r);
}

// Reduces typed text to a usable company code by dropping what is not allowed instead of refusing
// it: letters and digits, `&`, `-` and `_` stay, and letters go to upper case. "ab c/1" gives
// "ABC1", and input with no allowed character gives an empty string. Length is not limited here;
// the code box does that with its maximum of 8.
std::string clean_company_code(std::string_view typed) {
    std::string out;
    // The loop variable is unsigned because std::isalnum and std::toupper are undefined for
    // negative values, which a plain char can hold for accented letters.
    for (unsigned char ch : typed)
        if (std::isalnum(ch) || ch == '&' || ch == '-' || ch == '_') out += static_cast<char>(std::toupper(ch));
    return out;
}

// A check of form only, made on the trimmed text: exactly one `@` with something before it, none
// of the listed separators, quotes or brackets, and a domain with an inner dot. Empty text fails,
// so a caller that allows a blank address must test for that first.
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

// MouseMove shows this prompt while a new company still has no code, and help_new_name once the
// code is there but the name is not.
const char* const help_new_code =
    "Please enter a unqiue code to identify the ledgers for this new company/organization.  The code can be upto 8 "
    "characters, and a mix of letters and numbers.";
const char* const help_new_name = "Please enter the name of the new company/organization.";
const char* const help_address =
    "Please enter the address of the new company/organization. This is optional but highly recommended, as this is "
    "your address that will appear in documents such as sales invoices, statements, etc.";
const char* const help_tel =
    "Please enter the telephone number of the new company/organization. This is optional but highly recommended, "
    "as this is the number that will appear in documents such as sales invoices, statements, etc.";
const char* const help_mobile =
    "Please enter the fax number of the new company/organization. This is optional but highly recommended, as "
    "this is the number that will appear in documents such as sales invoices, statements, etc.";
const char* const help_web =
    "Please enter the web address of the new company/organization. This is optional but highly recommended, as "
    "this is web address that will appear in documents such as sales invoices, statements, etc.";
const char* const help_tax =
    "Enter your Sales Tax or VAT registration number.  If you do not have it to hand, you can always come back to "
    "this screen and enter it later";
const char* const help_reg =
    "Enter your company or organization registration number.  If you do not have it to hand, you can always come "
    "back to this screen and enter it later";
const char* const help_email_a =
    "Enter your email address for account queries.  This can be printed on various documents such as invoices, "
    "statements, etc.  May be left blank.";
const char* const help_email_s =
    "Enter your email address for sales enquiries.  This can be printed on various documents such as invoices, "
    "statements, etc.  Can be left blank.";
const char* const help_payroll =
    "This payroll was developed specifically for the United Kingdom. However, it may operate in many other countries "
    "depending on their payroll requirements.   If this module is selected, the options will appear in Human "
    "Recourses.";
// The additional program modules, in the order of the record's flags.
struct ModuleBox {
    // Caption and help text of one module check box; add_module turns each entry into a control.
    const char* caption;
    const char* help;
};
// The position is the meaning: entry 0 becomes chk_prog_[0] and is loaded from modules[0] of the
// record, and so on to entry 4. Reordering the table would put captions on the wrong flags, and
// would also break the constructor's rule that boxes 0 and 3, the two payrolls, exclude each
// other.
const ModuleBox modules[] = {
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

// Shared by the state box and its two captions, so that hovering over any of the three gives the
// same text for the United States.
const char* const help_state_usa =
    "This allows you to specify which state your company/organization operates in.  This will allow the system to set "
    "up the state sales tax for you. Note: you will have to set up any county or city tax required.";
const char* const help_state_other =
    "This allows you to specify which province your company/organization operates in.  This will allow the system to "
    "automatically set up the sales tax for you.";

// Formats a date for the "created on system" label with two spaces between the parts and no
// leading zero, so 5 March 2024 reads "5  Mar  2024". A blank date gives an empty string; the test
// has to come before the month is used, since month() - 1 indexes the table and must lie in 0 to
// 11.
std::string day_month_year(Date d) {
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (d.blank()) return {};
    return std::to_string(d.day()) + "  " + months[d.month() - 1] + "  " + std::to_string(d.year());
}

}  // namespace

// Creates the controls in the initialiser list and then wires their help texts and events in the
// body. C++ initialises members in the order the class declares them, whatever order is written
// here. add_box and add_module run while members are still being built, so they may use the Window
// base but no control member. The handlers capture `this`, so they are valid only as long as this
// window object stays where it is.
accounts_company_details::accounts_company_details()
    : Window("accounts_company_details"),
      lbl_code_(add<forms::Label>("lbl_code", "Code")),
      lbl_code_hint_(add<forms::Label>("lbl_code_hint", "(alphanumeric, to identify this set of ledgers)")),
      txt_company_(add<forms::TextBox>("txt_company")),
      text1_ir_(add<forms::Label>("text1_ir", "[required]")),
      lbl_name_(add<forms::Label>("lbl_name", "Name")),
      txt_name_(add<forms::TextBox>("txt_name")),
      text2_ir_(add<forms::Label>("text2_ir", "[input required]")),
      lbl_address_(add<forms::Label>("lbl_address", "Address")),
      txt_addr_{&add_box("txt_addr1", 40, help_address), &add_box("txt_addr2", 40, help_address),
                &add_box("txt_addr3", 40, help_address), &add_box("txt_addr4", 40, help_address),
                &add_box("txt_addr5", 40, help_address), &add_box("txt_addr6", 40, help_address)},
      lbl_tel_(add<forms::Label>("lbl_tel", "Tel")),
      txt_tel_(add_box("txt_tel", 20, help_tel)),
      lbl_mobile_(add<forms::Label>("lbl_mobile", "Mobile")),
      txt_fax_(add_box("txt_fax", 20, help_mobile)),
      lbl_web_(add<forms::Label>("lbl_web", "Web")),
      txt_web_(add_box("txt_web", 60, help_web)),
      lbl_tax_(add<forms::Label>("lbl_tax", "Sales Tax or VAT Registration No.")),
      txt_tax_(add_box("txt_tax", 20, help_tax)),
      lbl_reg_(add<forms::Label>("lbl_reg", "Company/Organization Reg. No.")),
      txt_reg_(add_box("txt_reg", 20, help_reg)),
      lbl_email_a_(add<forms::Label>("lbl_email_a", "Email Addr. for Account Queries")),
      txt_email_a_(add_box("txt_email_a", 60, help_email_a)),
      lbl_email_s_(add<forms::Label>("lbl_email_s", "Email Addr. for Sales Enquiries")),
      txt_email_s_(add_box("txt_email_s", 60, help_email_s)),
      lbl_country_(add<forms::Label>("lbl_country", "Country")),
      cbo_country_(add<forms::ComboBox>("cbo_country")),
      lbl_state_(add<forms::Label>("lbl_state")),
      lbl_state_prompt_(add<forms::Label>("lbl_state_prompt")),
      cbo_state_(add<forms::ComboBox>("cbo_state")),
      chk_istax_(add<forms::CheckBox>("chk_istax", "Registered for Sales Tax or VAT?")),
      lbl_path_(add<forms::Label>("lbl_path", "Alternative location for data")),
      txt_path_(add<forms::TextBox>("txt_path")),
      cmd_browse1_(add<forms::Button>("cmd_browse1", " Browse")),
      lbl_bkpath_(add<forms::Label>("lbl_bkpath", "Alternative location for backups")),
      txt_bkpath_(add<forms::TextBox>("txt_bkpath")),
      cmd_browse2_(add<forms::Button>("cmd_browse2", " Browse")),
      lbl_modules_(add<forms::Label>("lbl_modules", "Additional program modules required:")),
      chk_prog_{&add_module(1), &add_module(2), &add_module(3), &add_module(4), &add_module(5)},
      lbl_currency_caption_(add<forms::Label>("lbl_currency_caption", "Currency:")),
      lbl_currency_(add<forms::Label>("lbl_currency")),
      lbl_cdate_caption_(add<forms::Label>("lbl_cdate_caption", "Date company or organization created on system:")),
      lbl_cdate_(add<forms::Label>("lbl_cdate")),
      lbl_changeable_(add<forms::Label>(
          "lbl_changeable",
          "These company/organization details can be changed at any time.  All input fields (except Code, "
          "Name, and County) are optional.")),
      lbl_currency_note_(add<forms::Label>(
          "lbl_currency_note",
          "The ledger base currency is automatically selected based on the country (as setup on the "
          "left).  If the company/organization is being added, the currency will be automatically "
          "selected depending on the country.")),
      lbl_reminder_(add<forms::Label>(
          "lbl_reminder",
          "If a new set of ledgers is being created for a company/organization, before entering any "
          "transactions it is important that you go through the options in the Setup menu to check that "
          "it is set up correctly.")),
      help_text_(add<forms::Label>("help_text")),
      img_background_(add<forms::Image>("img_background")),
      cmd_add_new_country_(add<forms::Button>("cmd_add_new_country", "Add new country to the list")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_install_guide_(add<forms::Button>("cmd_install_guide", "Install Guide")),
      cmd_notes_(add<forms::Button>("cmd_notes", "Notes")),
      cmd_delete_(add<forms::Button>("cmd_delete", "Delete")),
      cmd_copy_(add<forms::Button>("cmd_copy", "Copy From")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")),
      cmd_ok_(add<forms::Button>("cmd_ok", "OK")) {
    set_caption(caption_text);
    set_tag("dnc");
    set_modal(true);
    set_close_box(false);

    lbl_code_.set_help_text(
        "Please enter a unqiue code to identify the ledgers for this new company/organization.  The code can be upto "
        "8 characters or digits.");
    // Eight characters is also the width to which Init pads a code before it searches sys_co, so
    // the two numbers must change together.
    txt_company_.set_max_length(8);
    txt_company_.set_format("!");
    txt_company_.set_help_text(
        "Please enter a unqiue code to identify the ledgers for this new company/organization.  This code is used to "
        "name a folder that will contain your data.  It can be upto 8 letters and/or digits, including the characters "
        "& - and _");
    txt_company_.on_valid = [this] { return valid_code_box(); };
    txt_company_.on_interactive_change = [this] { refresh_marker(txt_company_, text1_ir_); };
    txt_company_.on_mouse_enter = [this] { over_button_ = false; };
    // The "[required]" marker is a separate label, so a click on it would not reach the text box
    // by itself; the focus is passed on by hand. The name marker works the same way.
    text1_ir_.on_click = [this] { runtime().set_focus(txt_company_); };

    lbl_name_.set_help_text(help_new_name);
    txt_name_.set_max_length(40);
    txt_name_.set_help_text(
        "Please enter the name of the new company/organization. This is mandatory, you will not be able to create a "
        "new company/organization without entering a name.");
    txt_name_.on_valid = [this] { return valid_name_box(); };
    // Each change to the name also reruns check_ok, so the state of the buttons can follow the
    // typing. The code box refreshes only its marker while being typed in.
    txt_name_.on_interactive_change = [this] {
        refresh_marker(txt_name_, text2_ir_);
        check_ok();
    };
    txt_name_.on_mouse_enter = [this] { over_button_ = false; };
    text2_ir_.on_click = [this] { runtime().set_focus(txt_name_); };

    // The captions borrow the help that add_box has already given their boxes, which keeps label
    // and box in step when a text is changed.
    lbl_tax_.set_help_text(txt_tax_.help_text());
    lbl_reg_.set_help_text(txt_reg_.help_text());
    txt_email_a_.on_valid = [this] { return valid_email_box(txt_email_a_, "Check 'Account Queries' email address"); };
    txt_email_s_.on_valid = [this] { return valid_email_box(txt_email_s_, "Check 'Sales Enquiries' email address"); };

    const char* const country_help =
        "This allows you to specify which country the company/organization operates in.  This will dictate the "
        "defaults used for things like currency, sales tax/VAT, etc.";
    lbl_country_.set_help_text(country_help);
    cbo_country_.set_help_text(std::string(country_help) +
                               "  If your country is not in the list, click 'Add new country to the list' button.");
    // List positions start at 1 and 0 means that nothing is chosen, so the box is coloured for as
    // long as no country is selected.
    cbo_country_.on_interactive_change = [this] { set_colour(cbo_country_, cbo_country_.list_index() == 0); };
    // Returns true whatever the country is: leaving the box applies the country rule but never
    // holds the user there.
    cbo_country_.on_valid = [this] {
        country_rule();
        return true;
    };
    cbo_state_.on_valid = [this] { return valid_state_box(); };
    // The text is worked out at each hover and not set once, because it depends on the country
    // chosen at that moment. A country other than the four named clears the help line.
    cbo_state_.on_mouse_enter = [this] {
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
    // One handler is copied to both captions. It tests the three-letter code, where the handler of
    // the box above tests the two-letter one.
    auto state_caption_help = [this] { set_help_line(chosen_iso3() == "USA" ? help_state_usa : help_state_other); };
    lbl_state_.on_mouse_enter = state_caption_help;
    lbl_state_prompt_.on_mouse_enter = state_caption_help;

    chk_istax_.set_help_text(
        "Indicate whether your company or organization is registered for Sales Tax or VAT.  If it is not "
        "registered, you will not be presented with options for inputting and handling the tax.");

    txt_path_.set_max_length(120);
    txt_path_.set_help_text(
        "If you do not want to use the default location, enter a different location here.  If data does not exist in "
        "this location, it will be created.  Please click on 'Help' for further information before using this "
        "feature.");
    // The flag tells the shared location code which box is meant: true for the data folder, false
    // for the backup folder. browse() takes the same flag.
    txt_path_.on_valid = [this] { return valid_location_box(true); };
    cmd_browse1_.set_help_text("Search for an alternative location for this company/organization's data.");
    cmd_browse1_.on_click = [this] { browse(true); };
    txt_bkpath_.set_max_length(120);
    txt_bkpath_.set_help_text(
        "'Quick' backups go into a 'backups' folder which lives in the 'Velmorant Accounts' folder.  Here you can "
        "select an alternative location for backups for this company/organization.");
    txt_bkpath_.on_valid = [this] { return valid_location_box(false); };
    cmd_browse2_.set_help_text(
        "Search for an alternative location for 'Quick' backups for this company/organization's data. This can be a "
        "folder that is automatically backed up to the cloud.");
    cmd_browse2_.on_click = [this] { browse(false); };

    // The two payrolls exclude each other.
    chk_prog_[0]->on_interactive_change = [this] {
        // Acts only when this box has just been ticked, so unticking it leaves the other alone and
        // both payrolls may be off. Clearing the other box cannot bounce back, as that box's
        // handler does nothing when its own box is unticked.
        if (chk_prog_[0]->checked()) chk_prog_[3]->set_value(Value(false));
    };
    chk_prog_[3]->on_interactive_change = [this] {
        if (chk_prog_[3]->checked()) chk_prog_[0]->set_value(Value(false));
    };

    const char* const currency_help =
        "This is the company/organizations base currency.  Click 'Help' for more information.";
    lbl_currency_caption_.set_help_text(currency_help);
    lbl_currency_.set_help_text(currency_help);
    help_text_.set_help_text(
        "Click the 'Help' button for more detailed information on setting up a new company/organization.");
    img_background_.on_mouse_enter = [this] {
        over_button_ = false;
        set_help_line("");
    };

    cmd_add_new_country_.set_help_text("If your country is not in the list, click this button to add it.");
    cmd_add_new_country_.on_click = [this] { add_new_country(); };
    cmd_help_.set_help_text("View help information about filling in this form, and creating a new set of ledgers.");
    // Passes this window's name, from which the help window can tell which form it was opened for.
    cmd_help_.on_click = [this] { runtime().open("app_help", {Value(this->name())}); };
    cmd_install_guide_.set_help_text(
        "View the installation gude. This is in the form of a PDF file, which will load in your Windows default PDF "
        "viewer.");
    // The file name is appended with no separator, so system_path has to end in one.
    cmd_install_guide_.on_click = [this] { frame::open_file(app(), app().program.system_path + "install.pdf"); };
    cmd_notes_.set_help_text("Add or edit notes about this company/organization.");
    cmd_notes_.on_click = [this] { notes(); };
    cmd_delete_.on_click = [this] { delete_company(); };
    // Chooses the text by the button's state at the time of the hover, so the same button can
    // explain either what it destroys or why it is disabled.
    cmd_delete_.on_mouse_enter = [this] {
        set_help_line(cmd_delete_.enabled()
                          ? "Delete this company/organization.  WARNING: this function will delete, regardless of "
                            "whether the company/organization contains data or not.  All data for this "
                            "company/organization WILL BE LOST."
                          : "This can delete an existing company/organization. But the button is not available when "
                            "entering details for a new company/organization.");
    };
    cmd_copy_.on_click = [this] { copy_from(); };
    // Three cases: an existing company is warned that its data will be overwritten, a new one with
    // the button enabled gets the plain text, and a new one with it disabled is told what must be
    // entered first.
    cmd_copy_.on_mouse_enter = [this] {
        over_button_ = true;
        set_help_line(!insert_ ? "Copy all data from another company/organization. WARNING: all data currently in this "
                                 "ledger set (if any) will be overwritten."
                      : cmd_copy_.enabled() ? "Copy all data from another company/organization."
                                            : "Copy all data from another company/organization. Button not available "
                                              "until a company/organization code and name have been entered.");
    };
    cmd_cancel_.set_cancel(true);
    cmd_cancel_.set_help_text("Quit this option without saving any changes.");
    cmd_cancel_.on_click = [this] { Release(); };
    cmd_ok_.set_default(true);
    cmd_ok_.on_click = [this] { ok(); };
    // The help for OK is asked for at each hover, so it can reflect what has been entered so far.
    cmd_ok_.on_mouse_enter = [this] { set_help_line(ok_help()); };
    for (forms::Button* b : {&cmd_help_, &cmd_install_guide_, &cmd_cancel_})
        b->on_mouse_enter = [this] { over_button_ = true; };
}

// Adds a text box whose typed length is capped at the given width and returns a reference to it,
// which the constructor keeps in a member or stores as a pointer in txt_addr_.
forms::TextBox& accounts_company_details::add_box(std::string name, int width, const char* help) {
    auto& b = add<forms::TextBox>(std::move(name));
    b.set_max_length(width);
    b.set_help_text(help);
    return b;
}

// Numbers run from 1 while the table and chk_prog_ start at 0, so n = 4 builds "chk_prog4" from
// modules[3] and is held as chk_prog_[3]. A number outside 1 to 5 would read beyond the table.
forms::CheckBox& accounts_company_details::add_module(int n) {
    const ModuleBox& m = modules[n - 1];
    auto& chk = add<forms::CheckBox>("chk_prog" + std::to_string(n), m.caption);
    chk.set_value(Value(false));
    chk.set_help_text(m.help);
    return chk;
}

// The text boxes of the form as one list; load_record uses it to make them read-only. When a box
// is added, raise the array size and the list together: too many entries will not compile, but too
// few leave null pointers at the end, which such a loop would follow.
std::array<forms::TextBox*, 17> accounts_company_details::text_boxes() {
    return {&txt_company_, &txt_name_,    txt_addr_[0], txt_addr_[1], txt_addr_[2],  txt_addr_[3],
            txt_addr_[4],  txt_addr_[5],  &txt_tel_,    &txt_fax_,    &txt_web_,     &txt_tax_,
            &txt_reg_,     &txt_email_a_, &txt_email_s_, &txt_path_,  &txt_bkpath_};
}

std::array<forms::Button*, 7> accounts_company_details::foot_buttons() {
    return {&cmd_help_, &cmd_install_guide_, &cmd_notes_, &cmd_delete_, &cmd_copy_, &cmd_cancel_, &cmd_ok_};
}

// The parts of the state row, given as base Control pointers because two are labels and one is a
// combo box.
std::array<forms::Control*, 3> accounts_company_details::state_controls() {
    return {&lbl_state_, &lbl_state_prompt_, &cbo_state_};
}

// ---- Opening.

bool accounts_company_details::Load() {
    // Makes sure the company table can be opened before Init reads it. A system folder without
    // sys_co gets an empty one, which Init then sees as a count of zero companies. The result is
    // false when open_data reports anything but 0.
    frame::setup(*this, name(), caption_text);
    frame::declare_company_tables();
    db::Environment& env = app().environment();
    db::Database& sys = env.database(db::Folder::System);
    if (!sys.has_table("sys_co")) sys.create_table(db::Layouts::instance().get("sys_co"), env.date_format);
    return frame::open_data(ctx(), "sys_co") == 0;
}

// Decides between adding and editing from the first parameter: a company code edits that record,
// while nothing, null, blank or a value that is not text starts a new company. Fields filled here
// go through the same validators as typed input, so show_messages_ is raised only at the end. If
// the record cannot be found or locked, exit_ is set and Activate closes the window.
bool accounts_company_details::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    if (s.company().app_iso3166_3 != "GBR") lbl_mobile_.set_caption("Cell");
    // Preselects the country of the current session. For an existing company load_record later
    // replaces it with the country on the record.
    fill_country_list(s.company().app_iso3166_3);
    notes_.clear();
    db::Cursor& co = session().get("sys_co");
    companies_ = static_cast<int>(co.count());

    const std::string code = param_count() >= 1 && !param(1).is_null() ? text::trim(param(1).kind() == Value::Kind::Text ? param(1).text() : std::string()) : "";
    if (code.empty()) {
        insert_ = true;
        // A company still being entered has no creation date to show.
        lbl_cdate_caption_.set_visible(false);
        lbl_cdate_.set_visible(false);
        set_help_line(
            "Please enter a unique code to identify the ledgers for this new company/organization.  The code can be "
            "upto 8 characters, and a mix of letters and numbers.");
        // Starting choices for a new company: registered for tax, the sales prospecting module on,
        // and the United Kingdom payroll on only when the session's country is GBR. The user can
        // change them all.
        chk_istax_.set_value(Value(true));
        (*chk_prog_[0]).set_value(Value(s.company().app_iso3166_3 == "GBR"));
        (*chk_prog_[4]).set_value(Value(true));
        // With no company on file there is nothing to copy from, so the button is hidden
        // altogether. Otherwise it is shown but disabled until a code and a name have been
        // entered.
        if (companies_ == 0) {
            cmd_copy_.set_visible(false);
            set_colour(txt_company_, true);
        } else {
            cmd_copy_.set_enabled(false);
        }
        cmd_delete_.set_enabled(false);
        cmd_ok_.set_enabled(false);
    } else {
        set_help_line("");
        // The order has to be set before the seek, because seek_exact searches by the order in
        // force.
        co.set_order(data::sys_co::by_company);
        // Keys are compared at the full width of 8, so "ABC" is sought as "ABC" followed by five
        // spaces; the unpadded code would not be an exact match.
        if (!co.seek_exact(text::pad_right(code, 8))) {
            s.message_box("Can not locate the record for this company/organization?  ", "Look up failed",
                          forms::Icon::Stop);
            // Returns true even though the opening has failed: the window is let through, and
            // Activate releases it on seeing exit_.
            exit_ = true;
            return true;
        }
        // The lock is taken before the fields are read and kept while the window is open, so the
        // values shown cannot be changed by another user in the meantime. Unload gives it up.
        if (!co.lock_record()) {
            s.message_box("Can not lock the record for this company/organization?  ", "Update not possible",
                          forms::Icon::Stop);
            exit_ = true;
            return true;
        }
        load_record();
    }
    // The fields were filled by code and not by typing, so the markers, the country colour and the
    // buttons are brought into line here for both new and existing companies.
    refresh_marker(txt_company_, text1_ir_);
    refresh_marker(txt_name_, text2_ir_);
    if (cbo_country_.list_index() == 0) set_colour(cbo_country_, true);
    check_ok();
    // Must stay last. Raised earlier, the validators run by load_record could put up message boxes
    // before the user has touched anything.
    show_messages_ = true;
    return true;
}

void accounts_company_details::Activate() {
    if (exit_) Release();
}

void accounts_company_details::Unload() {
    frame::update_form_data(*this);
    frame::close_data(ctx(), "sys_co");  // gives the record lock up
}

// Moving over the bare form puts the help line back to the next thing needed: the code first, then
// the name, then nothing. For an existing company insert_ is false and the line is simply cleared.
void accounts_company_details::MouseMove() {
    over_button_ = false;
    const bool code_empty = text::trim(txt_company_.value().text()).empty();
    const bool name_empty = text::trim(txt_name_.value().text()).empty();
    set_help_line(insert_ && code_empty ? help_new_code : insert_ && name_empty ? help_new_name : "");
}

// Fills the country box and five parallel vectors in the same sorted order, then selects the given
// three-letter code. Whoever reads the vectors must subtract 1 from the list position: the third
// country in the box has its currency in cu_code_[2]. Adding to or sorting one of them alone would
// pair countries with the wrong codes and currencies.
void accounts_company_details::fill_country_list(const std::string& iso3) {
    countries_.clear(), iso3166_2_.clear(), iso3166_3_.clear(), cu_code_.clear(), cu_name_.clear();
    // Sorting pointers leaves the region table itself untouched. They point into what regions()
    // returns, so that table must outlive the loop that collects them.
    std::vector<const defaults::Region*> rows;
    for (const defaults::Region& r : defaults::regions()) rows.push_back(&r);
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->name < b->name; });
    auto& box = cbo_country_;
    box.clear_items();
    for (const defaults::Region* r : rows) {
        countries_.emplace_back(r->name);
        iso3166_2_.emplace_back(r->iso2);
        iso3166_3_.emplace_back(r->iso3);
        cu_code_.emplace_back(r->cu_code);
        cu_name_.emplace_back(r->cu_name);
        // The name is what the user sees, but the item's value is the three-letter code, which is
        // why index_of is always given a code and not a name.
        box.add_item(std::string(r->name), Value(std::string(r->iso3)));
    }
    box.set_list_index(box.index_of(Value(iso3)));
    // A code that is not in the list gives position 0, for which there is no vector entry; the
    // currency is then left as it was.
    if (box.list_index() > 0) {
        currency_code_ = cu_code_[box.list_index() - 1];
        currency_name_ = cu_name_[box.list_index() - 1];
        lbl_currency_.set_caption(currency_code_ + " (" + currency_name_ + ")");
    }
    country_rule();
}

// Copies the record to the controls. Init must have found and locked it first, because the cursor
// is read where it stands. The order inside matters: the country is chosen and its rule applied
// before the state is picked.
void accounts_company_details::load_record() {
    db::Cursor& co = session().get("sys_co");
    const CompanyRecord r = load_data(co);
    txt_company_.set_value(Value(r.code));
    txt_name_.set_value(Value(r.name));
    for (int i = 0; i < 6; ++i) txt_addr_[i]->set_value(Value(r.address[i]));
    txt_tel_.set_value(Value(r.tel));
    // Despite its name, this box holds the record's mobile number, under the caption "Mobile" or
    // "Cell".
    txt_fax_.set_value(Value(r.mobile));
    txt_web_.set_value(Value(r.web));
    txt_tax_.set_value(Value(r.tax_number));
    txt_reg_.set_value(Value(r.registration));
    txt_email_a_.set_value(Value(r.email_accounts));
    txt_email_s_.set_value(Value(r.email_sales));
    txt_path_.set_value(Value(r.path));
    txt_bkpath_.set_value(Value(r.backup_path));
    valid_location_box(true);  // colour only: show_messages_ is still false
    valid_location_box(false);
    // The currency comes from the record and replaces the one fill_country_list took from the
    // session's country, so a company keeps the currency stored for it.
    currency_code_ = co.trimmed("co_cu_code");
    currency_name_ = co.trimmed("co_cu_name");
    lbl_currency_.set_caption(currency_code_ + " (" + currency_name_ + ")");
    auto& country = cbo_country_;
    // A country code that the list does not hold selects position 0, and Init then colours the
    // box.
    country.set_list_index(country.index_of(Value(r.iso3166)));
    country_rule();
    // A blank state leaves the state box as the country rule set it. The check runs only when that
    // box is visible, that is, when the chosen country makes use of it.
    if (!text::trim(r.state).empty()) {
        auto& state = cbo_state_;
        state.set_list_index(state.index_of(Value(text::trim(r.state))));
        if (state.visible()) valid_state_box();
    }
    chk_istax_.set_value(Value(r.registered_for_tax));
    // Keeps the country and tax setting as they were loaded, separately from the controls, which
    // the user may go on to change.
    shown_iso3166_ = r.iso3166;
    shown_istax_ = r.registered_for_tax;
    notes_ = r.notes;
    for (int i = 0; i < 5; ++i) chk_prog_[i]->set_value(Value(r.modules[i]));
    // The reminder is about setting up new ledgers, so it has no place on an existing company.
    lbl_reminder_.set_visible(false);
    companies_ = static_cast<int>(co.count());
    // Users without the super flag may look at the details but not edit the text boxes or the
    // country, nor delete, copy or browse for folders.
    if (!app().user.super) {
        // The element type is written out because the list mixes buttons and check boxes, and a
        // bare braced list of different pointer types has no type to deduce.
        for (forms::Control* b : std::initializer_list<forms::Control*>{&cmd_delete_, &cmd_copy_, &cmd_browse1_,
                                                                         &cmd_browse2_, chk_prog_[0], chk_prog_[1],
                                                                         chk_prog_[2]})
            b->set_enabled(false);
        for (forms::TextBox* t : text_boxes()) t->set_read_only(true);
        country.set_read_only(true);
    }
    lbl_cdate_.set_caption(day_month_year(co.date("co_cdate")));
    // The code is the key of the record and names the data folder, so it is fixed once the company
    // exists, for super users too. The focus therefore starts on the name.
    txt_company_.set_read_only(true);
    runtime().set_focus(txt_name_);
}

// The country list is the system's own region table: a country the picker offers that
// the list already holds is simply chosen.
void accounts_company_details::add_new_country() {
    // A result that is not text becomes an empty string, so the length test below ends the
    // function with nothing changed.
    Value v = app().call("find_country_iso");
    const std::string pick = v.kind() == Value::Kind::Text ? v.text() : std::string();
    // The three-letter code is read from offset 4, so 4 + 3 = 7 characters are needed. A text
    // whose fifth to seventh characters are "gbr" yields "GBR"; a shorter one would give a cut-off
    // code, or make substr throw.
    if (pick.size() < 7) return;
    auto& box = cbo_country_;
    int i = box.index_of(Value(text::upper(pick.substr(4, 3))));
    // Position 0 means the list does not hold the country, and the choice then stays as it is.
    // Picking the country already selected is skipped as well, so the country rule is not applied
    // again for no change.
    if (i > 0 && i != box.list_index()) {
        runtime().choose_item(box, Value(text::upper(pick.substr(4, 3))));
        country_rule();
    }
}

}  // namespace acc::company

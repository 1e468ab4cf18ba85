/*
 * Lets the user narrow down customer accounts with filters, select some of them in a list, and
 * output their statements singly, to the printer in bulk, or as an email shot. The constructor
 * builds the controls and ties them to the methods; Init then fills in defaults and leaves the
 * action buttons off until load_list has filled the list. The loaded records stay in rows_, in the
 * same order as the list, so list row n belongs to rows_[n - 1] in the methods that act on a
 * customer. Printing sets the session's report output first and then calls sl_print_statement. The
 * email run queues its rows in the session's email shot data and hands over to another window.
 */
#include "sales/windows/sl_report_statements.h"

#include <filesystem>
#include <fstream>

#include "data/settings_slots.h"
#include "data/tables_ac_fm.h"
#include "data/tables_em.h"
#include "data/tables_sl.h"
#include "frame/busy_run.h"
#include "frame/procs/settings.h"
#include "frame/report/report_format.h"
#include "frame/startup/login.h"
#include <algorithm>
#include "frame/report/output_selector.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/app_email_shot.h"
#include "sales/windows/sl_access.h"
#include "sales/windows/sl_account_details.h"
#include "sales/windows/sl_print_statement.h"

namespace acc::sales {

namespace fs = std::filesystem;
namespace sl_ct = data::sl_ct;
using forms::Answer;
using forms::Buttons;
using forms::Icon;

namespace {

constexpr const char* caption_text = "Report  -  Customer Statements";
// The offset follows from the column widths set in the constructor: 10 + 34 + 14 = 58 characters
// come before the fourth column, which is 9 wide. Changing those widths means changing these two
// numbers as well, or set_status writes over a neighbouring column.
constexpr int status_at = 58, status_width = 9;  // characters 59 to 67 of a row

// Numbering starts at 1 because the find helper in the constructor takes 0 to mean that the picked
// code needs no check.
enum Filter { business = 1, department = 2, rep = 3 };

}  // namespace

// The comma expressions add a label and then yield the control after it, so the member binds to
// the last item in the brackets. The order of the add calls matters, since a label standing just
// before a control is taken for its caption.
sl_report_statements::sl_report_statements()
    : Window("sl_report_statements"),
      pgf_(add<forms::PageFrame>("pgf")),
      page_select_(pgf_.add_page("page_select", "Select Customer Accounts")),
      page_list_(pgf_.add_page("page_list", "List Customer Accounts")),
      txt_from_((label(page_select_, "lbl_from", "From A/c code"), page_select_.add<forms::TextBox>("txt_from"))),
      cmd_find_from_(page_select_.add<forms::Button>("cmd_find_from", "...")),
      txt_to_((label(page_select_, "lbl_to", "to"), page_select_.add<forms::TextBox>("txt_to"))),
      cmd_find_to_(page_select_.add<forms::Button>("cmd_find_to", "...")),
      txt_business_((label(page_select_, "lbl_note_codes",
                           "You can enter the first part of an account code or all of an account code.  If you leave "
                           "them blank, it will produce statements for all customers."),
                     label(page_select_, "lbl_business_caption", "Business type"),
                     page_select_.add<forms::TextBox>("txt_business"))),
      cmd_find_business_(page_select_.add<forms::Button>("cmd_find_business", "...")),
      lbl_business_(label(page_select_, "lbl_business", "")),
      txt_department_((label(page_select_, "lbl_department_caption", "Department"),
                       page_select_.add<forms::TextBox>("txt_department"))),
      cmd_find_department_(page_select_.add<forms::Button>("cmd_find_department", "...")),
      lbl_department_(label(page_select_, "lbl_department", "")),
      txt_rep_((label(page_select_, "lbl_rep_caption", "Our sales rep."), page_select_.add<forms::TextBox>("txt_rep"))),
      cmd_find_rep_(page_select_.add<forms::Button>("cmd_find_rep", "...")),
      lbl_rep_(label(page_select_, "lbl_rep", "")),
      chk_on_stop_(page_select_.add<forms::CheckBox>("chk_on_stop", "ONLY Include customer accounts on stop")),
      chk_overdue_(page_select_.add<forms::CheckBox>("chk_overdue", "ONLY include customers with an overdue balance")),
      chk_statements_(
          page_select_.add<forms::CheckBox>("chk_statements", "Include customers even if 'Statements' set to 'N'")),
      cmd_load_((label(page_select_, "lbl_load_note", "The 'Load' button will repopulate the customer account list."),
                 page_select_.add<forms::Button>("cmd_load", "Load Customer Accounts"))),
      lbl_count_((label(page_select_, "lbl_count_caption", "Customer accounts selected:"),
                  label(page_select_, "lbl_count", "n/a"))),
      cmd_old_(page_select_.add<forms::Button>("cmd_old", "Run old Customer Statements Option")),
      lst_customers_((label(page_select_, "lbl_note_balance",
                            "A statement will only be produced for a customer where they have an outstanding balance "
                            "on their account, unless a cut off date has been specified, and 'Statements'  on the "
                            "customer record is set to Yes (which is the default)."),
                      page_list_.add<forms::ListBox>("lst_customers"))),
      // The note stands under the list: before it, it would be taken for the list's caption.
      cmd_details_((label(page_list_, "lbl_important",
                          "IMPORTANT: You need to click to select the customers that you want to output a statement "
                          "for.  You can hold down the Ctrl key on your keyboard and click to select multiple "
                          "customers."),
                    page_list_.add<forms::Button>("cmd_details", "Account Details"))),
      cmd_print_(page_list_.add<forms::Button>("cmd_print", "Print Statement for Selected Customer")),
      out_print_(page_list_.add<ui::documentoutput>("out_print")),
      cmd_print_all_(
          page_list_.add<forms::Button>("cmd_print_all", "  Print for all the Selected Customers on the Default Printer")),
      cmd_select_all_(page_list_.add<forms::Button>("cmd_select_all", "Select ALL Customers")),
      cmd_unselect_(page_list_.add<forms::Button>("cmd_unselect", "Un-Select Customers")),
      cmd_print_list_(page_list_.add<forms::Button>("cmd_print_list", "Print List")),
      chk_diary_(page_list_.add<forms::CheckBox>("chk_diary", "Record statement in customer diary.")),
      chk_all_from_(page_list_.add<forms::CheckBox>("chk_all_from", "Print ALL transactions from:")),
      txt_date_from_(page_list_.add<forms::TextBox>("txt_date_from")),
      cmd_find_date_from_(page_list_.add<forms::Button>("cmd_find_date_from", "...")),
      txt_date_to_((label(page_list_, "lbl_up_to", "Print up to"), page_list_.add<forms::TextBox>("txt_date_to"))),
      cmd_find_date_to_(page_list_.add<forms::Button>("cmd_find_date_to", "...")),
      opt_email_form_(page_list_.add<forms::OptionGroup>(
          "opt_email_form", std::vector<std::string>{"Attach PDF file", "Attach HTML file", "Add HTML to body"})),
      cmd_email_(page_list_.add<forms::Button>("cmd_email", "Send Emails for all Selected Customers")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      flags_(frame::normal_colour) {
    uses_tables({"sl_ac", "sl_ct", "sl_th", "ac_wp", "ac_st", "ac_dr", "ac_cd", "em_ed"});
    set_caption(caption_text);
    // Eight characters is the width that filter_check pads a code to before it seeks, so a longer
    // entry could not match a key. An empty string is set at the start so that the filters begin
    // as "not given".
    for (forms::TextBox* t : {&txt_from_, &txt_to_, &txt_business_, &txt_department_, &txt_rep_}) {
        t->set_format("!");
        t->set_max_length(8);
        t->set_value(Value(std::string()));
    }
    for (forms::TextBox* t : {&txt_date_from_, &txt_date_to_}) t->set_input_mask("99/99/9999");
    lst_customers_.set_multi_select(true);
    lst_customers_.set_heading(statement_run_heading);
    // The width is the sum of the column widths below, 10 + 34 + 14 + 9 + 14 + 14 = 95. The "Print
    // List" handler passes the same 95, so the three places have to change together.
    lst_customers_.set_visible_width(95);
    lst_customers_.set_visible_rows(14);
    lst_customers_.set_column_widths({10, 34, 14, 9, 14, 14});
    cmd_close_.set_cancel(true);

    txt_department_.set_help_text(
        "Enter the code of the department (if any) to be used to filter customer accounts.  Only customers "
        "with the specified department code will be selected. This is optional, leave empty if not required.");
    txt_rep_.set_help_text(
        "Enter the code of your sales representative (if any) to be used to filter customer accounts.  Only customers "
        "with the specified sales representative will be selected. This is optional, leave empty if not required.");
    txt_business_.set_help_text(
        "Enter the code of the business type (if any) to be used to filter customers.  Only customers with "
        "the specified business type will be selected. This is optional, leave empty if not required.");
    cmd_find_department_.set_help_text("Find a department code");
    cmd_find_rep_.set_help_text("Find our sales representative code");
    cmd_load_.set_help_text("Load up customer accounts using the selected filters (if any).");
    chk_on_stop_.set_help_text("Only accounts 'on stop' will be selected. But the other filters will still apply if selected.");
    chk_overdue_.set_help_text(
        "Only accounts with an overdue balance will be selected. But the other filters will still apply if selected.");
    chk_statements_.set_help_text("Customer accounts will be selected regardless of the 'Statements' setting in the "
                                  "customer details. But the other filters will still apply if selected.");
    cmd_old_.set_help_text("If you're not sure about using this option to produce customer statements, you can stil "
                           "run the old, simpler option.");
    lst_customers_.set_help_text("List of customers that a statement could be sent out to.");
    cmd_details_.set_help_text("Display customer account details.");
    cmd_print_.set_help_text(
        "Output individual statement for the selected customer to the device below. It only prints one at a time.");
    out_print_.set_help_text("Click to select output type for the 'Print' button.");
    cmd_print_all_.set_help_text("This will print statements for all selected customers in the list to the default "
                                 "Windows printer.");
    cmd_print_list_.set_help_text("Print list of customers to receive statements.");
    opt_email_form_.set_help_text("When emails are sent to the customer, the statement can be in the form of an "
                                  "attached PDF file, an attached HTML file, or added to the email body");
    cmd_email_.set_help_text("Email shot each customer with a copy of their statement. The statement can be in the "
                             "form of an attached PDF file, an attached HTML file, or added to the email body");

    // Runs a picker and puts the chosen code in the text box. A blank answer leaves the box as it
    // was, so backing out of a picker does not wipe a code already typed. The handlers below
    // capture this helper by value because it is local to the constructor and would be gone by the
    // time a button is clicked.
    const auto find = [this](forms::TextBox& t, const char* picker, std::vector<Value> args, int check) {
        const Value v = app().call(picker, std::move(args));
        const std::string code = text::trim(text_of(v));
        if (code.empty()) return;
        t.set_value(Value(code));
        // The check is called here so that the description beside the box follows the picked code.
        // The two account code boxes pass 0, having no description label to refresh.
        if (check) filter_check(check);
    };
    cmd_find_from_.on_click = [this, find] { find(txt_from_, "find_customer", {}, 0); };
    cmd_find_to_.on_click = [this, find] { find(txt_to_, "find_customer", {}, 0); };
    cmd_find_business_.on_click = [this, find] { find(txt_business_, "find_sales_business_type", {}, business); };
    cmd_find_department_.on_click = [this, find] { find(txt_department_, "find_department", {}, department); };
    cmd_find_rep_.on_click = [this, find] { find(txt_rep_, "find_employee", {Value(std::string()), Value("S")}, rep); };
    // These three handlers return true even for an unknown code, so the user can leave the field
    // and correct it later. The refusal comes in load_list, which looks at the flags that
    // filter_check sets.
    txt_business_.on_valid = [this] { filter_check(business); return true; };
    txt_department_.on_valid = [this] { filter_check(department); return true; };
    txt_rep_.on_valid = [this] { filter_check(rep); return true; };
    cmd_load_.on_click = [this] { load_list(); };
    cmd_old_.on_click = [this] {
        app().open("sl_report_statements_basic");
        Release();
    };
    lst_customers_.on_click = [this] { list_clicked(); };
    // list_clicked goes first so that the state of the details button matches the row under the
    // double click; without a valid row the button is off and nothing opens.
    lst_customers_.on_dbl_click = [this] {
        list_clicked();
        if (cmd_details_.enabled()) cmd_details_.Click();
    };
    chk_diary_.on_interactive_change = [this] { store_pref(pref_diary, chk_diary_.checked()); };
    // The start date and its picker can be used just while this box is ticked, the same rule Init
    // applies on opening. dates_check runs again because the mark on the end date depends on the
    // tick.
    chk_all_from_.on_interactive_change = [this] {
        store_pref(pref_all_from, chk_all_from_.checked());
        txt_date_from_.set_enabled(chk_all_from_.checked());
        cmd_find_date_from_.set_enabled(chk_all_from_.checked());
        dates_check();
    };
    txt_date_from_.on_valid = [this] { dates_check(); return true; };
    txt_date_to_.on_valid = [this] { dates_check(); return true; };
    cmd_find_date_from_.on_click = [this] {
        const Value v = app().call("find_date", {txt_date_from_.value(), Value("Print From")});
        // Anything but a real date from the picker is ignored, so the field keeps its earlier
        // date.
        if (v.kind() == Value::Kind::Date && !v.date().blank()) txt_date_from_.set_value(v);
        dates_check();
    };
    cmd_find_date_to_.on_click = [this] {
        const Value v = app().call("find_date", {txt_date_to_.value(), Value("Print Up To")});
        if (v.kind() == Value::Kind::Date && !v.date().blank()) txt_date_to_.set_value(v);
        dates_check();
    };
    cmd_details_.on_click = [this] {
        const int n = lst_customers_.list_index();
        // list_index counts from 1 and rows_ from 0. The range test covers both no current row and
        // an empty list before the subtraction below.
        if (n < 1 || n > static_cast<int>(rows_.size())) return;
        sl_account_details::open(app(), Value(rows_[static_cast<size_t>(n - 1)].acode));
    };
    cmd_print_.on_click = [this] { print_one(false); };
    cmd_print_.on_right_click = [this] { print_one(true); };
    cmd_print_all_.on_click = [this] { print_all(); };
    // Selecting from code sets the buttons by hand instead of going through list_clicked. The
    // single print button goes off because it works on the current row and not on the selection.
    cmd_select_all_.on_click = [this] {
        for (int i = 1; i <= lst_customers_.row_count(); ++i) lst_customers_.set_selected(i, true);
        cmd_print_.set_enabled(false);
        cmd_print_all_.set_enabled(true);
        cmd_email_.set_enabled(true);
        cmd_unselect_.set_enabled(true);
        cmd_select_all_.set_enabled(false);
    };
    cmd_unselect_.on_click = [this] {
        for (int i = 1; i <= lst_customers_.row_count(); ++i) lst_customers_.set_selected(i, false);
        for (forms::Button* b : {&cmd_print_, &cmd_print_all_, &cmd_email_, &cmd_unselect_}) b->set_enabled(false);
        // With nothing selected, "Select ALL" has work to do just when the list has rows, which is
        // why it is tested while the other four are simply switched off.
        cmd_select_all_.set_enabled(lst_customers_.row_count() > 0);
    };
    cmd_print_list_.on_click = [this] {
        frame::print_list(ctx(), caption(), statement_run_heading, lst_customers_.row_count(), 95, lst_customers_.rows());
    };
    cmd_email_.on_click = [this] { email_run(); };
    cmd_help_.on_click = [this] { app().open("app_help", {Value(name()), Value(caption())}); };
    // The chosen email form is kept for next time at the moment of closing. A failed save is
    // reported but does not hold the window open: Release runs either way.
    cmd_close_.on_click = [this] {
        const int form = email_form();
        if (Result<bool> kept = save_statement_email_form(book(), form); !kept)
            app().message_box(kept.reason() + ".  ", "Customer Statements", Icon::Exclamation);
        Release();
    };
}

forms::Label& sl_report_statements::label(forms::Control& page, const std::string& name, const std::string& text) {
    return page.add<forms::Label>(name, text);
}

bool sl_report_statements::Load() {
    frame::setup(*this);
    return true;
}

// Puts the controls in their starting state. Returning false, as happens when sl_may_open refuses
// the user, comes before any setting is read or control filled.
bool sl_report_statements::Init() {
    frame::Session& s = app();
    if (!sl_may_open(s)) return false;
    frame::setup_display(*this);
    frame::use_list_font(s, {&lst_customers_});
    const Date today = s.program.date;
    db::Cursor& st = session().get("ac_st");
    // The age setting is a number of days back from the program date: 30 gives a start date 30
    // days before today, while zero or a negative value gives today itself.
    const int days = static_cast<int>(frame::read_setting(st, data::ac_st::sl_statement_age).round(0).to_int64());
    txt_date_to_.set_value(Value(today));
    txt_date_from_.set_value(Value(days > 0 ? today.add_days(-days) : today));
    const int form = static_cast<int>(frame::read_setting(st, data::ac_st::sl_statement_email_form).round(0).to_int64());
    // The options are numbered 1 to 3. A stored value outside that range, such as 0, selects
    // option 1, in line with the fallback in email_form.
    opt_email_form_.set_value(Value(form >= 1 && form <= 3 ? form : 1));
    const std::string& prefs = s.user.prefs;
    // Preferences are single characters at fixed positions counted from 1. A string too short to
    // reach the position, or holding something other than 'Y' there, reads as off, so a user with
    // no stored preferences starts with both boxes clear.
    const auto pref = [&](int pos) { return pos <= static_cast<int>(prefs.size()) && prefs[pos - 1] == 'Y'; };
    chk_diary_.set_value(Value(pref(pref_diary)));
    chk_all_from_.set_value(Value(pref(pref_all_from)));
    txt_date_from_.set_enabled(chk_all_from_.checked());
    cmd_find_date_from_.set_enabled(chk_all_from_.checked());
    out_print_.Init();
    // The workstation's statement printer, else the printer entry.
    std::string first;
    db::Cursor& wp = session().get("ac_wp");
    wp.set_order(data::ac_wp::by_workstation);
    // Padding to 30 and then cutting to 30 makes the key exactly 30 characters, whether the
    // identity is shorter or longer than that. The order must be set before the seek, as the key
    // is built for that index.
    if (wp.seek_exact(text::left(text::pad_right(frame::workstation_identity(s), 30), 30)))
        first = wp.trimmed(data::ac_wp::wp_stm_dp1);
    // Zero stands for "no entry yet", as device entries count from 1. The loop has no early exit,
    // so if two entries share the printer's name the later one is used.
    int at = 0;
    if (!first.empty() && first != "Default")
        for (int i = 1; i <= s.report.device_top; ++i)
            if (text::trim(frame::report_type_name(s, i)) == first) at = i;
    // Covers a workstation without a record, a blank or "Default" printer, and a name that is no
    // longer in the device list. If there is no print entry either, the output control keeps what
    // its own Init gave it.
    if (at == 0) at = device_index(frame::device::print);
    if (at > 0) out_print_.report_type_current = at;
    // These buttons act on loaded rows, and none exist yet. load_list and list_clicked turn them
    // on as rows and selections appear.
    for (forms::Button* b : {&cmd_details_, &cmd_print_, &cmd_print_all_, &cmd_email_, &cmd_unselect_,
                             &cmd_select_all_, &cmd_print_list_})
        b->set_enabled(false);
    return true;
}

void sl_report_statements::Unload() { frame::update_form_data(*this); }

// Gives the chosen form as 1 to 3: 1 for a PDF file, 2 for an HTML file, 3 for HTML in the body.
// The option group's value may be an integer or another numeric kind, so both are read; a result
// out of range becomes 1, and email_run can rely on one of the three.
int sl_report_statements::email_form() const {
    const Value& v = opt_email_form_.value();
    const int64_t n = v.kind() == Value::Kind::Integer ? v.integer() : v.number().round(0).to_int64();
    return n >= 1 && n <= 3 ? static_cast<int>(n) : 1;
}

// Changes one character of the user's preferences in the session. A string that is too short is
// first filled with spaces: turning on position 5 of "YN" gives "YN  Y". The spaces read as off,
// so the positions in between do not change in meaning.
void sl_report_statements::store_pref(int pos, bool on) {
    std::string& prefs = app().user.prefs;
    if (static_cast<int>(prefs.size()) < pos) prefs.resize(static_cast<size_t>(pos), ' ');
    prefs[static_cast<size_t>(pos - 1)] = on ? 'Y' : 'N';
}

// Finds a device entry by its code and returns its number from 1, or 0 if there is none; callers
// have to test for 0 before using it as an output. The device list is fetched here if it is still
// empty. Just the entry's side is put in capitals, so the code passed in must already be in
// capitals.
int sl_report_statements::device_index(const std::string& code) {
    frame::Session& s = app();
    if (s.report.device.empty()) frame::app_get_report_types(s);
    for (int i = 1; i <= s.report.device_top; ++i)
        if (text::upper(text::trim(frame::report_device_code(s, i))) == code) return i;
    return 0;
}

// Looks a filter code up: its description beside it, or the mandatory colour and the
// "not found" text. A code not found is refused at the load.
void sl_report_statements::filter_check(int which) {
    forms::TextBox& t = which == business ? txt_business_ : which == department ? txt_department_ : txt_rep_;
    forms::Label& l = which == business ? lbl_business_ : which == department ? lbl_department_ : lbl_rep_;
    const std::string code = text::trim(text_of(t.value()));
    if (code.empty()) {
        // An empty filter is valid and means "do not filter", so an earlier mark and description
        // are cleared. For the sales rep the remembered id goes too, or the next load would be
        // handed the id of somebody no longer named in the box.
        flags_.set(t, false);
        l.set_caption("");
        if (which == rep) rep_found_ = false, rep_id_.clear();
        return;
    }
    std::string desc, help;
    bool found = false;
    if (which == rep) {
        db::Cursor& ed = session().get("em_ed");
        ed.set_order(data::em_ed::by_ref);
        found = ed.seek_exact(text::pad_right(code, 8));
        if (found) {
            // The load filters on the employee's id and not on the typed reference, so the id is
            // kept here. It is not cleared on a miss, but load_list turns away a flagged code
            // before it gets to the id.
            rep_id_ = ed.text("ed_id");
            desc = text::trim(ed.trimmed("ed_fname") + " " + ed.trimmed("ed_lname"));
            help = "Our sales representative: " + desc;
            // Someone who has left still counts as found, so statements can be run for a former
            // rep's customers. The leaving date is just added to the help text.
            if (!ed.date("ed_edate").blank()) help += "\rLeft on : " + ed.date("ed_edate").dtoc(app().date_format());
        }
        rep_found_ = found;
    } else {
        db::Cursor& cd = session().get("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // Both kinds of code share one table and are told apart by a leading letter. Business type
        // "RET" is sought as "IRET" followed by five spaces, and a department "RET" as "DRET" with
        // the same padding.
        found = cd.seek_exact(std::string(which == business ? "I" : "D") + text::pad_right(code, 8));
        if (found) {
            desc = cd.trimmed("cd_desc");
            help = std::string(which == business ? "Business type: " : "Department: ") + desc;
        }
    }
    flags_.set(t, !found);
    if (found) {
        l.set_caption(desc);
    } else {
        l.set_caption(which == business     ? "[business type code not found?]"
                      : which == department ? "[department code not found?]"
                                            : "[sales rep. code not found?]");
        help = which == business ? "Business type code not found?"
               : which == department ? "Department code not found?"
                                     : "Sales representative not found?";
    }
    // The help text has a second use: load_list shows it as the error message when the code is
    // flagged. The wording for a miss therefore has to make sense in a message box.
    t.set_help_text(help);
}

// Refills rows_ and the visible list from the current filters. The filters are checked again
// first, so the flags and rep_id_ agree with what is in the boxes now, whatever events ran before
// the click.
void sl_report_statements::load_list() {
    frame::Session& s = app();
    for (int w : {business, department, rep}) filter_check(w);
    // An unknown code is refused here rather than matching nobody.
    for (forms::TextBox* t : {&txt_business_, &txt_department_, &txt_rep_})
        if (flags_(*t)) {
            s.message_box(text::trim(t->help_text()) + "  ", "Customer Statements", Icon::Exclamation);
            return;
        }
    // Off for the length of the load, so the button cannot start a second one. The early return
    // above comes before this line and so leaves it on.
    cmd_load_.set_enabled(false);
    {
        // The inner block limits the busy display to the database work; it ends before the list is
        // filled.
        frame::BusyRun busy(s, "Loading customer list...");
        StatementRunFilter f;
        f.from = text::trim(text_of(txt_from_.value()));
        f.to = text::trim(text_of(txt_to_.value()));
        f.business_type = text::trim(text_of(txt_business_.value()));
        f.department = text::trim(text_of(txt_department_.value()));
        f.rep_given = !text::trim(text_of(txt_rep_.value())).empty();
        // The id comes from the filter_check call at the top of this method, and rep_given says
        // whether a rep was named at all.
        f.rep_id = rep_id_;
        f.on_stop_only = chk_on_stop_.checked();
        f.overdue_only = chk_overdue_.checked();
        f.include_no_statements = chk_statements_.checked();
        f.today = s.program.date;
        rows_ = sl_statement_run_load(book(), f);
    }
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    // One text per record, in the same order. Sorting or skipping here alone would make list row n
    // point at the wrong customer in rows_[n - 1].
    for (const StatementRunRow& r : rows_) texts.push_back(statement_run_row_text(book(), r));
    lst_customers_.set_rows(std::move(texts));
    lbl_count_.set_caption(text::trim(frame::report_format(book().formats, Value(Decimal(static_cast<int64_t>(rows_.size()))), "999,999,999")));
    // New rows arrive unselected, so the buttons that need a row or a selection go off. Printing
    // the list and selecting everything need just some rows, and follow whether any were found.
    for (forms::Button* b : {&cmd_details_, &cmd_print_, &cmd_print_all_, &cmd_email_, &cmd_unselect_})
        b->set_enabled(false);
    cmd_print_list_.set_enabled(!rows_.empty());
    cmd_select_all_.set_enabled(!rows_.empty());
    cmd_load_.set_enabled(true);
}

// Last date a statement covers. A blank or non-date entry falls back to the program date, so
// callers get a usable date either way.
Date sl_report_statements::cutoff() const {
    const Value& v = txt_date_to_.value();
    return v.kind() == Value::Kind::Date && !v.date().blank() ? v.date() : app().program.date;
}

Date sl_report_statements::from() const {
    const Value& v = txt_date_from_.value();
    // Without the tick or a proper date, the start is placed one day after the cut off: a cut off
    // on the 31st gives the 1st of the next month. No date lies between such a start and the cut
    // off, so the pair selects no extra transactions.
    if (!chk_all_from_.checked() || v.kind() != Value::Kind::Date || v.date().blank()) return cutoff().add_days(1);
    return v.date();
}

void sl_report_statements::dates_check() {
    const Value& f = txt_date_from_.value();
    const Value& t = txt_date_to_.value();
    const bool both = f.kind() == Value::Kind::Date && t.kind() == Value::Kind::Date;
    // The comparison is strict, so a range of a single day is accepted. If either field does not
    // hold a date value, nothing is compared and the marks are cleared.
    const bool wrong = both && f.date() > t.date();
    flags_.set(txt_date_from_, wrong);
    flags_.set(txt_date_to_, wrong && chk_all_from_.checked());
}

// Brings the buttons into line with the list after a click. The current row and the selection are
// separate matters: the first decides on details and the single print, the second on the bulk
// print, the emails and un-selecting.
void sl_report_statements::list_clicked() {
    const int n = lst_customers_.list_index();
    const bool row = n >= 1 && n <= static_cast<int>(rows_.size());
    cmd_details_.set_enabled(row);
    cmd_print_.set_enabled(row);
    int selected = 0;
    for (int i = 1; i <= lst_customers_.row_count(); ++i) selected += lst_customers_.selected(i) ? 1 : 0;
    for (forms::Button* b : {&cmd_email_, &cmd_print_all_, &cmd_unselect_}) b->set_enabled(selected > 0);
    // Comparing with the row count turns the button off once everything is selected, and also for
    // an empty list, where 0 < 0 is false.
    cmd_select_all_.set_enabled(selected < lst_customers_.row_count());
}

// Writes a status into the fourth column of one list row. Just the displayed text changes, not
// rows_, so the next load builds the rows afresh without it.
void sl_report_statements::set_status(int row, const std::string& status) {
    if (row < 1 || row > lst_customers_.row_count()) return;
    std::vector<std::string> texts = lst_customers_.rows();
    std::string& t = texts[static_cast<size_t>(row - 1)];
    // A text shorter than 67 characters is filled with spaces first, since replace needs position
    // 58 to exist.
    if (t.size() < status_at + status_width) t.resize(status_at + status_width, ' ');
    // The two leading spaces leave seven characters for the word: "Printed" fills the column
    // exactly.
    t.replace(status_at, status_width, text::pad_right("  " + status, status_width));
    // Selection and current row are saved before the texts are replaced and put back afterwards.
    // The loop in print_all depends on this, as it asks whether later rows are selected after
    // earlier ones have had their status changed.
    std::vector<bool> sel;
    for (int i = 1; i <= lst_customers_.row_count(); ++i) sel.push_back(lst_customers_.selected(i));
    const int at = lst_customers_.list_index();
    lst_customers_.set_rows(std::move(texts));
    for (int i = 1; i <= static_cast<int>(sel.size()); ++i) lst_customers_.set_selected(i, sel[static_cast<size_t>(i - 1)]);
    lst_customers_.set_list_index(at);
}

// Outputs the statement of the current row to the device chosen in the window. A right click comes
// here with choose_layout set, which asks for a layout first.
void sl_report_statements::print_one(bool choose_layout) {
    frame::Session& s = app();
    const int n = lst_customers_.list_index();
    if (n < 1 || n > static_cast<int>(rows_.size())) return;
    s.report.output = out_print_.report_type_current;
    if (choose_layout) {
        // Clearing the layout first lets a blank one afterwards mean that nothing was picked; a
        // layout left from an earlier report would otherwise pass as a choice. Backing out returns
        // before a status is written.
        s.report.layout.clear();
        s.call("app_print_layout_select", {Value("SLS")});
        if (text::trim(s.report.layout).empty()) return;
    }
    set_status(n, "Output ");
    sl_print_statement(s, rows_[static_cast<size_t>(n - 1)].acode, "L", from(), cutoff());
    if (chk_diary_.checked()) record_in_diary(n, text::trim(frame::report_type_name(s, s.report.output)));
}

void sl_report_statements::print_all() {
    frame::Session& s = app();
    cmd_print_all_.set_enabled(false);
    if (s.message_box("Ready to print statements?  ", "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) return;
    // Looked up once before the loop, so a missing entry stops the run before a row is marked or
    // printed.
    const int printer = device_index(frame::device::print);
    if (printer == 0) {
        // The device list is the user's: it is not rewritten to make a printer entry.
        s.message_box("The output list has no 'Print' entry, so the statements cannot be printed.  ",
                      "Can not print", Icon::Stop);
        return;
    }
    frame::BusyRun busy(s, "Printing statements ...");
    const int count = lst_customers_.row_count();
    for (int i = 1; i <= count; ++i) {
        busy.progress(i, count);
        // Row i can be tested and used as an index throughout because set_status changes neither
        // the number of rows nor the selection.
        if (!lst_customers_.selected(i)) continue;
        set_status(i, "Printed");
        // Set again for each statement, so one that leaves a different output behind does not
        // redirect the next.
        s.report.output = printer;
        sl_print_statement(s, rows_[static_cast<size_t>(i - 1)].acode, "L", from(), cutoff());
        if (chk_diary_.checked()) record_in_diary(i, "Printed");
    }
}

// Builds one queue entry per selected customer that has an address and a finished statement, then
// opens the email shot window on the queue. No message is sent here; the queue has to be complete
// before that window opens, as it is given the number of entries.
void sl_report_statements::email_run() {
    frame::Session& s = app();
    cmd_email_.set_enabled(false);
    if (s.message_box("Ready to output statements for all selected customers to the email shot facility?  \r\r"
                      "(it won't start emailing right away, it will require further input, such the email text, "
                      "email subject, etc.)   ",
                      "Confirm", Icon::Question, Buttons::YesNo) != Answer::Yes) {
        cmd_email_.set_enabled(true);
        return;
    }
    // The test asks whether a status is present, not whether it is nonzero. A status of 0
    // therefore counts as a running email shot, which is how the assignment further down claims
    // the facility.
    if (email_shot(s).email_data_status) {
        s.message_box("The email shot option for statements is already running. Please close it before attempting "
                      "another email shot.  ",
                      "Cannot start email shot at this time", Icon::Stop);
        cmd_email_.set_enabled(true);
        return;
    }
    const int form = email_form();
    int filep = 0;
    // The device entry is needed just for PDF files, so the two HTML forms skip the lookup and
    // work without one. The assignment inside the condition keeps the number for the loop below.
    if (form == 1 && (filep = device_index(frame::device::file_pdf)) == 0) {
        s.message_box("The output list has no 'PDF File' entry, so no statement can be attached as a PDF.  ",
                      "Cannot start email shot at this time", Icon::Stop);
        cmd_email_.set_enabled(true);
        return;
    }
    // Claims the facility and empties the queue, so entries from an earlier shot are not sent
    // again. From here on, an empty result has to release the claim, as is done after the loop.
    email_shot(s).email_data_status = 0;
    email_shot(s).email_data.clear();
    std::vector<std::string> without;
    {
        frame::BusyRun busy(s, form == 1 ? "Generating statement PDF files ..." : "Generating statement HTML ...");
        const std::string folder = s.program.reptemp_path;
        std::error_code ec;
        // The error code overload is used so that a folder that cannot be made does not throw out
        // of the run.
        fs::create_directories(folder, ec);
        const int days = read_output_settings(book()).statement_days;
        const int count = lst_customers_.row_count();
        for (int i = 1; i <= count; ++i) {
            busy.progress(i, count);
            if (!lst_customers_.selected(i)) continue;
            const StatementRunRow& r = rows_[static_cast<size_t>(i - 1)];
            // Starts with the account's record number and no contact, address, file or HTML. The
            // list row number goes along in the same counting from 1 that record_in_diary takes.
            EmailDataRow row{r.recno, 0, "", "", "", 0, i};
            {
                db::Cursor& ac = session().get("sl_ac");
                if (ac.go(r.recno)) row.address = ac.trimmed("ac_email");
            }
            if (row.address.empty()) {
                db::Cursor& ct = session().get("sl_ct");
                ct.set_order(sl_ct::by_account_address);
                // Falls back to the account's contacts when the account has no address of its own.
                // Returning true moves on to the next contact and false ends the scan, so the
                // first contact with an address is used and its record number kept.
                ct.scan(text::pad_right(r.acode, 8), [&](db::Cursor& c) {
                    if (c.trimmed(sl_ct::ct_email).empty()) return true;
                    row.address = c.trimmed(sl_ct::ct_email);
                    row.contact = c.recno();
                    return false;
                });
            }
            if (row.address.empty()) {
                without.push_back(r.accno + "  " + r.name);
                // Customers without an address are collected and named in one message after the
                // loop, so a long run is not halted for each of them.
                continue;
            }
            Result<std::string> file =
                file_in_folder(folder, "Statement " + clean_file_part(r.accno) + (form == 1 ? ".pdf" : ".html"));
            // Putting HTML in the message body needs no file, so a file name that cannot be formed
            // matters just for forms 1 and 2. One bad name skips that customer and the run goes
            // on.
            if (form != 3 && !file) {
                s.message_box(file.reason() + ".  ", "Statement not output", Icon::Exclamation);
                continue;
            }
            if (form == 1) {
                s.report.pdf_name = *file;
                s.report.output = filep;
                // A file left from an earlier run has to go first, or the existence test below
                // would accept it and the customer would be sent an old statement.
                fs::remove(*file, ec);
                // A statement refused writes no file: its customer gets no message.
                if (!sl_print_statement(s, r.acode, "L", from(), cutoff()) || !fs::exists(*file)) continue;
                row.file = *file;
            } else {
                // The HTML forms take the statement as a string instead of through a device, so no
                // output entry is set. An empty string means there is nothing to send, and the
                // customer is left out of the queue.
                s.report.output = 0;
                const std::string html = sl_print_statement_html(s, r.acode, "L", {}, from(), cutoff(), days);
                if (html.empty()) continue;
                if (form == 2) {
                    // Binary mode writes the line ends as they stand in the string, and truncation
                    // drops the contents of an earlier file of the same name.
                    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
                    out << html;
                    if (!out) {
                        s.message_box("The file " + *file + " could not be written.  ", "Statement not output",
                                      Icon::Exclamation);
                        continue;
                    }
                    row.file = *file;
                } else {
                    row.html = html;
                }
            }
            // Reached just when a statement was produced, so a queued entry has either a file or
            // HTML to send. The entry is moved, and row must not be read after this.
            email_shot(s).email_data.push_back(std::move(row));
        }
    }
    if (!without.empty()) {
        std::string list;
        for (const std::string& w : without) list += "\r" + w;
        s.message_box("These customers have no e-mail address and are not sent a statement:" + list + "  ",
                      "Statements not sent", Icon::Information);
    }
    if (email_shot(s).email_data.empty()) {
        // With nothing to send, the claim is dropped by removing the status; setting it to 0 would
        // still count as running and block the next attempt.
        email_shot(s).email_data_status.reset();
    } else {
        // The window's name and the diary tick are passed along because this method makes no diary
        // entries itself, unlike the two print methods.
        s.open("app_email_shot", {Value("SLSP"), Value(Decimal(static_cast<int64_t>(email_shot(s).email_data.size()))),
                                  Value(name()), Value(chk_diary_.checked())});
    }
    cmd_email_.set_enabled(true);
}

// Records one statement for the customer on a list row, numbered from 1; a number outside rows_ is
// ignored. The entry is dated from app().now(), not from the program date that cutoff falls back
// on.
void sl_report_statements::record_in_diary(int list_row, const std::string& output) {
    if (list_row < 1 || list_row > static_cast<int>(rows_.size())) return;
    record_statement_in_diary(book(), rows_[static_cast<size_t>(list_row - 1)].acode, output, app().now().date());
}

}  // namespace acc::sales

/*
 * Gathers nine purchase reports in one window, with a button for each on the left and a page of
 * choices for each on the right. The constructor builds buttons and pages from one table, and
 * Init() fills in what depends on the company and the working date. The arrays dates_, options_
 * and outputs_ are indexed by page number, so a page's parts are found without a separate lookup.
 * The code checks set flags that enable_runs() turns into enabled or disabled outputs, and
 * run_section() tests the same flags again before it calls the page's report.
 */
#include "purchase/windows/pl_report_misc.h"

#include <cstdlib>

#include "data/tables_ac_fm.h"
#include "data/tables_pl_po.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "purchase/windows/pl_payment_terms_print.h"
#include "purchase/windows/pl_payments_by_type_print.h"
#include "purchase/windows/pl_purchase_analysis_print.h"
#include "purchase/windows/pl_purchase_tax_print.h"
#include "purchase/windows/pl_purchases_by_area_print.h"
#include "purchase/windows/pl_purchases_by_dept_print.h"
#include "purchase/windows/pl_supplier_activity_print.h"
#include "purchase/windows/pl_supplier_purchase_types_print.h"
#include "purchase/windows/pl_suppliers_by_purchases_print.h"
#include "sales/windows/daybook_window.h"
#include "sales/windows/sl_batch_aids.h"

namespace acc::purchase {

namespace {

constexpr int department_kind = 13, supplier_kind = 3;  // the remembered entries

// One row serves both sides of the window: the button with its help line, and the heading and text
// of the page. The page number ties the two together.
struct ReportText {
    int page;
    const char* button_name;
    const char* button;
    const char* title;
    const char* description;
};
// The order of the rows is the order of the buttons down the window; the order of the pages comes
// from the page numbers instead. The button handlers keep references to these rows, so the table
// has to outlive the window.
constexpr ReportText reports[] = {
    {pl_report_misc::analysis, "cmd_purchase_analysis", "Analysis: Purchases by Purchase Type Code", "PURCHASE ANALYSIS",
     "This will  produce an analysis of purchases by Purchase Analysis code .  All invoices and credits will be "
     "processed for the specified period."},
    {pl_report_misc::by_value, "cmd_suppliers_by_value", "Suppliers by Purchase Value", "SUPPLIERS BY PURCHASE VALUE",
     "This will list suppliers ranked in total amount purchased  order.  This is based on purchases for this "
     "financial year to date, and purchases in the previous three financial years.  "},
    {pl_report_misc::tax, "cmd_tax_analysis", "Purchase Tax Analysis", "PURCHASE TAX ANALYSIS",
     "This will  produce an analysis of purchases by 'sales tax/VAT' code for the specified period.  If you click on "
     "'Show each Item' every line in each transaction will be reported."},
    {pl_report_misc::by_area, "cmd_analysis_by_area", "Analysis: Purchases by Area/Country",
     "ANALYSIS: PURCHASES BY AREA/COUNTRY",
     "This will  produce an analysis of purchases by area/country code .  All invoices and credits will be processed "
     "for the specified period."},
    {pl_report_misc::by_dept, "cmd_analysis_by_dept", "Analysis: Purchases by Department",
     "ANALYSIS: PURCHASES BY DEPARTMENT",
     "This will  produce an analysis of purchases by department for the specified period.  If you click on 'Show "
     "each Item' every line in each transaction will be reported."},
    {pl_report_misc::terms, "cmd_analysis_payment_to_terms", "Analysis: Payment to Terms", "ANALYSIS: PAYMENT TO TERMS",
     "This will  produce an analysis showing whether payments to suppliers are over or under terms.  Invoices where "
     "the payment terms are 0 days will be ignored."},
    {pl_report_misc::payments, "cmd_payments_by_payment_type", "Analysis: Payments by Payment Type",
     "ANALYSIS: PAYMENTS BY PAYMENT TYPE",
     "This will  produce an analysis of payments by payment type to all suppliers for the specified period.  It "
     "will also include refunds, and any bounced/dishonored payments."},
    {pl_report_misc::by_supplier_type, "cmd_suppliers_by_purchase_analysis", "  Suppliers by Purchase Type Analysis",
     "SUPPLIERS BY PURCHASE TYPE ANALYSIS",
     "This will  produce a list of suppliers for each Purchase Analysis code, listed in supplier turnover order.  So "
     "you can see what you are buying from who."},
    {pl_report_misc::activity, "cmd_supplier_activity_analysis", "  Supplier Activity   Analysis",
     "SUPPLIER ACTIVITY ANALYSIS",
     "This will  produce a list of suppliers who have the specified activity over the given date range.  To list "
     "suppliers with no activity, put a zero in the 'Maximum' input field."},
};

constexpr const char* department_not_found = "Department code not found?     ";
constexpr const char* type_not_chosen =
    "Click the small down arrow head to the right hand side to select a valid type from the list.  ";
constexpr const char* supplier_not_found = "No supplier with this account code found?  ";

// A box that holds something other than a date counts as blank, so callers need to test only for a
// blank date.
Date date_of(const forms::TextBox* t) {
    const Value v = t->value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

pl_report_misc::pl_report_misc()
    : ReportOptionsBase("pl_report_misc"),
      pgf_(add<forms::PageFrame>("Pageframe1")),
      lbl_processing_(add<forms::Label>("lbl_processing", "      Processing.....")),
      cmd_help_(add<forms::Button>("cmd_help", "  Help  ")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "  Close  ")) {
    set_width(900);
    set_height(600);
    pgf_.move(300, 10, 590, 540);
    pgf_.set_tabs(false);
    lbl_processing_.move(10, 470, 280, 20);
    cmd_help_.move(10, 560, 90, 28);
    cmd_cancel_.move(800, 560, 90, 28);
    // The opening page holds only instructions. It has to be added first, because the report pages
    // are numbered from 2.
    forms::Page& start = pgf_.add_page("Page1");
    start.add<forms::Label>("Label1",
                            "Just left click on any of the report buttons, and you'll see a short description of that "
                            "report along with any parameters you may select in order to tailor the output to your "
                            "requirements.");
    int row = 0;
    for (const ReportText& r : reports) {
        forms::Button& b = add<forms::Button>(r.button_name, r.button);
        // Each button starts 44 below the one before. The first is at 10 and the ninth at 10 + 8 *
        // 44 = 362, ending at 398, clear of the processing label at 470. About two more rows would
        // fit before they meet.
        b.move(10, 10 + row++ * 44, 280, 36);
        // Kept because Init() renames this button after the company's tax and hides it where tax
        // is not used.
        if (r.page == tax) cmd_tax_analysis_ = &b;
        const int page = r.page;
        b.on_click = [this, page] { pgf_.set_active_page(page); };
        // The flag tells supplier_check() that the pointer is on a report button, so that leaving
        // a wrong code on the way to another report brings up no message box.
        b.on_mouse_enter = [this, &r] {
            over_button_ = true;
            set_help_line(r.description);
        };
        b.on_mouse_leave = [this] {
            over_button_ = false;
            set_help_line("");
        };
    }
    // Pages 2 to 10 in page-frame order; a page whose report is not in this window stays empty.
    for (int page = 2; page <= 10; ++page) {
        // The page is added before its row is looked up, so a number without a report still takes
        // its place and the later page numbers stay right.
        forms::Page& p = report_page(page);
        const ReportText* r = nullptr;
        for (const ReportText& t : reports)
            if (t.page == page) r = &t;
        if (!r) continue;
        p.add<forms::Label>("Label1", r->title);
        p.add<forms::Label>("Label2", r->description);
        switch (page) {
            case analysis: {
                DatePair& d = dates(p, page);
                p.add<forms::Label>("lbl_dept", "Dept");
                // Eight spaces stand for no department, which the report page offers as all
                // departments. Eight is also the width to which codes are padded for the lookup
                // and the report.
                txt_dept_ = &p.add<forms::TextBox>("txt_dept", Value(std::string(8, ' ')));
                txt_dept_->set_format("!");
                txt_dept_->set_max_length(8);
                forms::Button& find = p.add<forms::Button>("cmd_find_department", "...");
                p.add<forms::Label>("lbl_dept_hint", "(leave empty for ALL departments)");
                p.add<forms::Label>("lbl_type", "Type");
                cbo_type_ = &p.add<forms::ComboBox>("cbo_type");
                for (const char* t : {"All", "Goods Only", "Labour Only", "Service Only"}) cbo_type_->add_item(t);
                // The list also accepts typed text, which is why type_check() has to test that the
                // text matches a row.
                cbo_type_->set_editable(true);
                cbo_type_->set_list_index(1);
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1", std::vector<std::string>{"Summary Only", "Show each transaction"});
                // The handler answers true even for an unknown code. The check marks the box and
                // disables the run, and the user is free to move on.
                txt_dept_->on_valid = [this] { return department_check(), true; };
                // The last argument reads dept_ok_ when it is called, so it gives the outcome of
                // the latest department_check().
                frame::remember_entries(*this, *txt_dept_, department_kind, {}, [this] { return dept_ok_; });
                quiet_over(find);
                // An empty answer from the search leaves the box as it was. Otherwise the handler
                // runs the check itself after setting the value, so that the mark and the run
                // button match the new code before the focus moves on.
                find.on_click = [this] {
                    const std::string code = text::trim(text_of(app().call("find_department")));
                    if (code.empty()) return;
                    txt_dept_->set_value(Value(text::pad_right(code, 8)));
                    department_check();
                    app().set_focus(*cbo_type_);
                };
                cbo_type_->on_valid = [this] { return type_check(), true; };
                quiet_over(*d.find_from);
                quiet_over(*d.find_to);
                break;
            }
            case by_value:
                p.add<forms::Label>("lbl_year", "Financial Year");
                txt_year_ = &p.add<forms::TextBox>("txt_year");
                txt_year_->set_input_mask("9999");
                txt_year_->set_max_length(4);
                p.add<forms::Label>("lbl_include", "  Include suppliers....");
                // The option number is one more than the number of earlier years taken in: 1 is
                // the selected year alone, 4 adds the previous three.
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1",
                    std::vector<std::string>{"only with purchases this year (selected year above)",
                                             "with purchases this year or in previous year",
                                             "with purchases this year or in previous two years",
                                             "with purchases this year or in previous three years"});
                break;
            case tax: {
                DatePair& d = dates(p, page);
                p.add<forms::Label>("lbl_tax", "");
                txt_tax_ = &p.add<forms::TextBox>("txt_tax", Value(std::string(" ")));
                txt_tax_->set_max_length(2);
                forms::Button& find = p.add<forms::Button>("cmd_find_vat", "...");
                lbl_tax_ = &p.add<forms::Label>("lbl_tax_desc", "Leave blank for all tax codes");
                options_[page] = &p.add<forms::OptionGroup>("Optiongroup1",
                                                            std::vector<std::string>{"Summary Only", "Show each item"});
                txt_tax_->on_valid = [this] { return tax_check(), true; };
                quiet_over(find);
                quiet_over(*d.find_from);
                quiet_over(*d.find_to);
                find.on_click = [this] {
                    const std::string code = text_of(app().call("find_sales_tax_code"));
                    if (text::trim(code).empty()) return;
                    txt_tax_->set_value(Value(code));
                    tax_check();
                    // outputs_[tax] is still unset while this handler is being made, because
                    // output() fills it after the switch. It is therefore read at the click and
                    // not captured here.
                    app().set_focus(outputs_[tax]->button());
                };
                break;
            }
            case by_area:
                dates(p, page);
                chk_home_ = &p.add<forms::CheckBox>("chk_home", "Include your country/area?");
                // These three options lead to three different report procedures in run_section(),
                // so their order must match the numbers tested there.
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1", std::vector<std::string>{"Summary Only", "List Purch. Codes", "List Accounts"});
                break;
            case by_dept:
                dates(p, page);
                options_[page] = &p.add<forms::OptionGroup>("Optiongroup1",
                                                            std::vector<std::string>{"Summary Only", "Show each item"});
                break;
            case payments: {
                dates(p, page);
                p.add<forms::Label>("lbl_supplier", "A/c.");
                txt_supplier_ = &p.add<forms::TextBox>("txt_supplier", Value(std::string(8, ' ')));
                txt_supplier_->set_format("!");
                txt_supplier_->set_max_length(8);
                forms::Button& find = p.add<forms::Button>("cmd_find_supplier", "...");
                lbl_supplier_ = &p.add<forms::Label>("lbl_supplier_name", "");
                p.add<forms::Label>("lbl_supplier_hint",
                                    "Select specific supplier, leave blank to select all suppliers.");
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1", std::vector<std::string>{"Summary Only", "Show each transaction"});
                txt_supplier_->on_valid = [this] { return supplier_check(), true; };
                // As with the department, supplier_ok_ is read at the time of the call, after
                // supplier_check() has set it.
                frame::remember_entries(*this, *txt_supplier_, supplier_kind, {}, [this] { return supplier_ok_; });
                quiet_over(find);
                find.on_click = [this] {
                    const std::string code = text::trim(text_of(app().call("find_supplier")));
                    if (code.empty()) return;
                    txt_supplier_->set_value(Value(text::pad_right(code, 8)));
                    supplier_check();
                    app().set_focus(outputs_[payments]->button());
                };
                break;
            }
            case terms: {
                // The one date: only its weekday name follows it.
                DatePair& d = dates_[static_cast<size_t>(page)];
                p.add<forms::Label>("lbl_to", "To");
                // Only the To side of the pair is filled. Init() and run_section() recognise this
                // page by its missing From box, and check_dates() must not be called for it
                // because it uses both boxes.
                d.to = &p.add<forms::TextBox>("txt_to", Value(Date()));
                d.to->set_input_mask("99/99/9999");
                d.find_to = &p.add<forms::Button>("cmd_find_date_to", "F");
                d.to_day = &p.add<forms::Label>("lbl_to_day", "");
                p.add<forms::Label>("lbl_to_note", "(The date is based on the Invoice date.)");
                // The reference d is to an element of dates_, not to a local object, so the
                // handler can go on using it after the constructor has ended.
                d.to->on_valid = [this, &d] {
                    d.to_day->set_caption(sales::batch_day_name(date_of(d.to)));
                    return true;
                };
                d.find_to->on_click = [this, &d] {
                    const Value v = app().call("find_date");
                    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
                    d.to->set_value(v);
                    d.to_day->set_caption(sales::batch_day_name(date_of(d.to)));
                    app().set_focus(outputs_[terms]->button());
                };
                p.add<forms::Label>("lbl_by", "Analyse by:");
                options_[page] =
                    &p.add<forms::OptionGroup>("Optiongroup1", std::vector<std::string>{"Month", "Quarter", "Year"});
                break;
            }
            case by_supplier_type:
                dates(p, page);
                p.add<forms::Label>("lbl_minimum", "Min.");
                // Starts as the text 0, which amount() turns into a minimum of zero.
                txt_minimum_ = &p.add<forms::TextBox>("txt_minimum", Value(std::string("0")));
                txt_minimum_->set_input_mask("999999999999");
                txt_minimum_->set_max_length(12);
                p.add<forms::Label>("lbl_minimum_hint", "(minimum purchase value to report)");
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1", std::vector<std::string>{"Summary Only", "Show each transaction"});
                break;
            case activity: {
                dates(p, page);
                // Builds a caption, a box and a hint from one stem: "min" gives lbl_min, txt_min
                // and lbl_min_hint. Both boxes run the same check, since a change to either can
                // put the pair in the wrong order. That check uses both pointers, so both must be
                // assigned before it can run.
                const auto amount_box = [&](const char* name, const char* caption, const char* hint) {
                    p.add<forms::Label>(std::string("lbl_") + name, caption);
                    forms::TextBox& b = p.add<forms::TextBox>(std::string("txt_") + name, Value(std::string("0")));
                    b.set_input_mask("999999999999");
                    b.set_max_length(12);
                    p.add<forms::Label>(std::string("lbl_") + name + "_hint", hint);
                    b.on_valid = [this] { return check_amounts(), true; };
                    return &b;
                };
                txt_min_ = amount_box("min", "Min.", "(lower total value to include in report)");
                txt_max_ = amount_box("max", "Max.", "(upper total value to include in report)");
                options_[page] = &p.add<forms::OptionGroup>(
                    "Optiongroup1", std::vector<std::string>{"Purchases", "Payments", "Refunds", "Early Settlements",
                                                             "Write Offs", "Any transactions"});
                break;
            }
            default: break;
        }
        // The first option is chosen to begin with, such as the summary on most pages or the month
        // on the terms page.
        if (options_[page]) options_[page]->set_value(Value(int64_t{1}));
        // The output control is added last, after the page's inputs.
        output(p, page);
    }
    pgf_.on_mouse_move = [this] { set_help_line(""); };
    lbl_processing_.set_visible(false);
    help_and_close(cmd_help_, cmd_cancel_);
    quiet_over(cmd_help_);
    quiet_over(cmd_cancel_);
}

forms::Page& pl_report_misc::report_page(int page) { return pgf_.add_page("Page" + std::to_string(page)); }

// Builds the From and To boxes of a page with their search buttons and weekday labels, and stores
// them under the page number. The caller gets the stored element itself, so changes made through
// the reference are seen by Init() and run_section().
pl_report_misc::DatePair& pl_report_misc::dates(forms::Page& p, int page) {
    DatePair& d = dates_[static_cast<size_t>(page)];
    p.add<forms::Label>("lbl_from", "From");
    d.from = &p.add<forms::TextBox>("txt_from", Value(Date()));
    d.find_from = &p.add<forms::Button>("cmd_find_date_from", "F");
    d.from_day = &p.add<forms::Label>("lbl_from_day", "");
    p.add<forms::Label>("lbl_to", "To");
    d.to = &p.add<forms::TextBox>("txt_to", Value(Date()));
    d.find_to = &p.add<forms::Button>("cmd_find_date_to", "F");
    d.to_day = &p.add<forms::Label>("lbl_to_day", "");
    for (forms::TextBox* t : {d.from, d.to}) {
        t->set_input_mask("99/99/9999");
        // Either box checks the pair, because a change to one can make the other wrong.
        t->on_valid = [this, &d] { return check_dates(d), true; };
    }
    // A search that gives back no date changes nothing. A chosen date is checked against the other
    // one, and the focus then goes to the To box.
    d.find_from->on_click = [this, &d] {
        const Value v = app().call("find_date");
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        d.from->set_value(v);
        check_dates(d);
        app().set_focus(*d.to);
    };
    d.find_to->on_click = [this, &d, page] {
        const Value v = app().call("find_date");
        if (v.kind() != Value::Kind::Date || v.date().blank()) return;
        d.to->set_value(v);
        check_dates(d);
        // The focus goes on to the page's next input, or to its output.
        if (page == analysis) app().set_focus(*txt_dept_);
        else if (page == tax) app().set_focus(*txt_tax_);
        else if (page == payments) app().set_focus(*txt_supplier_);
        else if (page == by_supplier_type) app().set_focus(*txt_minimum_);
        else if (page == activity) app().set_focus(*txt_min_);
        else app().set_focus(outputs_[static_cast<size_t>(page)]->button());
    };
    return d;
}

// Adds the page's output control and records it under the page number, where enable_runs(),
// run_section() and the search handlers look for it.
ui::reportoutput& pl_report_misc::output(forms::Page& p, int page) {
    ui::reportoutput& o = p.add<ui::reportoutput>("cmd_report");
    outputs_[static_cast<size_t>(page)] = &o;
    section_selector(o, page);
    return o;
}

bool pl_report_misc::Init() {
    frame::setup_display(*this);
    frame::Session& s = app();
    const frame::CompanyContext& co = s.company();
    set_caption(co.app_pl + "  -  Miscellaneous Reports");
    cmd_tax_analysis_->set_caption("Purchase " + text::trim(co.app_tax_short) + " Analysis");
    cmd_tax_analysis_->set_visible(co.app_istax);
    // The date pages start with the whole month before the working date: 15 March 2023 gives 1 to
    // 28 February 2023.
    const Date last_month = frame::sub_month(s.program.date, 1);
    for (DatePair& d : dates_) {
        // Pages without dates have no To box and are passed over. The terms page has To alone, so
        // it gets its weekday name directly instead of through check_dates().
        if (!d.to) continue;
        if (d.from) d.from->set_value(Value(frame::start_month(last_month)));
        d.to->set_value(Value(frame::end_month(last_month)));
        if (d.from) check_dates(d);
        else d.to_day->set_caption(sales::batch_day_name(date_of(d.to)));
    }
    // A company year that does not begin with a number comes out of atoi as 0.
    set_num(*txt_year_, std::atoi(co.app_year.c_str()));
    // The activity's year back to the working date.
    DatePair& year = dates_[activity];
    // Has to follow the loop above, which has just given this page last month's dates like the
    // others.
    year.from->set_value(Value(frame::sub_month(s.program.date, 12)));
    year.to->set_value(Value(s.program.date));
    check_dates(year);
    // The label was made with an empty caption and no member keeps it, so it is found again by
    // name. The cast depends on lbl_tax being the name of a Label on that page.
    if (forms::Control* c = pgf_.page(tax).find("lbl_tax")) static_cast<forms::Label*>(c)->set_caption(co.app_tax_short);
    for (ui::reportoutput* o : outputs_)
        if (o) o->Init();
    s.formpos(*this);
    set_help_line("");
    return true;
}

// Shows both weekday names and marks both boxes when To lies before From, as with 10 May to 9 May.
// Equal dates pass, and so does a pair with one side blank. It only colours the boxes: the flags
// read by enable_runs() stay as they are, so a marked pair does not disable the run.
void pl_report_misc::check_dates(DatePair& d) {
    const Date from = date_of(d.from), to = date_of(d.to);
    d.from_day->set_caption(sales::batch_day_name(from));
    d.to_day->set_caption(sales::batch_day_name(to));
    const bool wrong = !from.blank() && !to.blank() && to < from;
    for (forms::TextBox* t : {d.from, d.to}) t->set_back_colour(wrong ? frame::mandatory_colour : frame::normal_colour);
}

// Takes whole numbers only: "1500" gives 1500, while an empty box, "12.50" or "-5" gives a default
// Decimal. Testing the characters first means that parse() sees nothing but digits.
Decimal pl_report_misc::amount(const forms::TextBox& b) {
    const std::string t = text::trim(text(b));
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return Decimal();
    return Decimal::parse(t);
}

// Max below Min marks both, and warns no further: the report lists nobody then.
void pl_report_misc::check_amounts() {
    // Min 100 with Max 50 is wrong. Equal values pass, so 0 in both boxes stays valid, which the
    // listing of suppliers without activity relies on.
    const bool wrong = amount(*txt_max_) < amount(*txt_min_);
    for (forms::TextBox* t : {txt_min_, txt_max_})
        t->set_back_colour(wrong ? frame::mandatory_colour : frame::normal_colour);
}

// Assumes the code is good and withdraws that only when the lookup fails, so an empty box passes
// as all departments. A mark left by an earlier wrong code is removed at the start.
void pl_report_misc::department_check() {
    dept_ok_ = true;
    txt_dept_->set_back_colour(frame::normal_colour);
    const std::string code = text::trim(text(*txt_dept_));
    if (!code.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // Departments share this table with other kinds of code, told apart by the first letter of
        // the key. SALES is sought as D, then SALES, then three spaces, nine characters in all.
        if (!cd.seek_exact("D" + text::pad_right(code, 8))) {
            dept_ok_ = false;
            txt_dept_->set_back_colour(frame::mandatory_colour);
            tell(department_not_found, "Invalid input");
        }
    }
    enable_runs();
}

// Goes by the text in the box, not by the selected row, because the two can differ once the user
// types. Rows count from 1: "All" gives 1 and "Service Only" gives 4.
int pl_report_misc::type_choice() const {
    // The row whose text the list shows; typed text that matches none chooses no row.
    return cbo_type_->index_of(cbo_type_->value());
}

void pl_report_misc::type_check() {
    type_ok_ = type_choice() > 0;
    cbo_type_->set_back_colour(type_ok_ ? frame::normal_colour : frame::mandatory_colour);
    if (!type_ok_) tell(type_not_chosen, "Invalid selection");
    enable_runs();
}

// Sets tax_ok_ and shows the description of the code. An empty box passes and leaves the label
// blank, since it asks for all tax codes.
void pl_report_misc::tax_check() {
    tax_ok_ = true;
    txt_tax_->set_back_colour(frame::normal_colour);
    lbl_tax_->set_caption("");
    const std::string typed = text::trim(text(*txt_tax_));
    if (!typed.empty()) {
        // Tested before atoi, which would turn letters into 0 and could look up a code the user
        // did not enter.
        const bool digits = typed.find_first_not_of("0123456789") == std::string::npos;
        frame::Borrowed tables(session());
        db::Cursor& cd = tables.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The number is brought to one form before the lookup, so 7 and 07 find the same record:
        // T, a space, 7 and six more spaces. With other characters in the box the seek is skipped
        // and the code counts as not found.
        if (digits && cd.seek_exact("T" + text::pad_right(text::pad_left(std::to_string(std::atoi(typed.c_str())), 2), 8))) {
            lbl_tax_->set_caption(cd.trimmed("cd_desc"));
        } else {
            tax_ok_ = false;
            txt_tax_->set_back_colour(frame::mandatory_colour);
            lbl_tax_->set_caption("not found?");
            tell(app().company().app_tax + " code not found?    ", "Invalid Input");
        }
    }
    enable_runs();
}

// Follows the same pattern as the department check, but also shows the supplier's name. An empty
// box clears the name and passes, since it selects all suppliers.
void pl_report_misc::supplier_check() {
    supplier_ok_ = true;
    txt_supplier_->set_back_colour(frame::normal_colour);
    const std::string code = text::trim(text(*txt_supplier_));
    if (code.empty()) {
        lbl_supplier_->set_caption("");
    } else {
        frame::Borrowed tables(session());
        db::Cursor& ac = tables.open("pl_ac");
        ac.set_order(data::pl_ac::by_number);
        if (ac.seek_exact(text::pad_right(code, 8))) {
            lbl_supplier_->set_caption(ac.trimmed("ac_name"));
        } else {
            supplier_ok_ = false;
            lbl_supplier_->set_caption("A/C NOT FOUND?");
            txt_supplier_->set_back_colour(frame::mandatory_colour);
            // Only the message is held back while the pointer is on a report button. The mark, the
            // label and the flag are set regardless, so the payments report stays disabled.
            if (!over_button_) app().message_box(supplier_not_found, "Invalid input", forms::Icon::Stop);
        }
    }
    enable_runs();
}

// Only these three pages have codes to look up. Each code check ends here, so flags and outputs
// change together. All three outputs must exist by then, so it cannot be called before the
// constructor has built those pages.
void pl_report_misc::enable_runs() {
    outputs_[analysis]->enable(dept_ok_ && type_ok_);
    outputs_[tax]->enable(tax_ok_);
    outputs_[payments]->enable(supplier_ok_);
}

// Reads the choices of the page in front and calls its report, collecting a refusal on the way. A
// call for another page does nothing.
void pl_report_misc::run_section(int page) {
    if (page != pgf_.active_page()) return;
    // The checks that keep Run Report off, made again: nothing runs on a code not on file.
    if ((page == analysis && !(dept_ok_ && type_ok_)) || (page == tax && !tax_ok_) ||
        (page == payments && !supplier_ok_))
        return;
    const size_t k = static_cast<size_t>(page);
    const DatePair& d = dates_[k];
    // Boxes that a page does not have give blank dates: both for the suppliers by value, From
    // alone for payment to terms.
    const Date from = d.from ? date_of(d.from) : Date(), to = d.to ? date_of(d.to) : Date();
    const int option = options_[k] ? sales::option_choice(*options_[k]) : 1;
    lbl_processing_.set_visible(true);
    std::string refused;
    // The function passed here holds references to local variables, among them refused, so
    // running() has to be done with it before this method goes on.
    running(*outputs_[k], cmd_cancel_, [&] {
        switch (page) {
            case analysis: {
                // The report counts the types from 0, the list from 1: "All" becomes 0, "Goods
                // Only" 1, "Labour Only" 2 and "Service Only" 3. type_ok_ was tested above, so the
                // result cannot fall below 0 unless the text has changed since its check.
                auto r = pl_purchase_analysis(ctx(), from, to, option, text::pad_right(text(*txt_dept_), 8),
                                              type_choice() - 1);
                if (!r) refused = r.reason();
                break;
            }
            case by_value: {
                auto r = pl_suppliers_by_purchases(ctx(), num(*txt_year_), option);
                if (!r) refused = r.reason();
                break;
            }
            case tax: {
                auto r = pl_purchase_tax(ctx(), from, to, text(*txt_tax_), option);
                if (!r) refused = r.reason();
                break;
            }
            case by_area: {
                const int home = chk_home_->checked() ? 1 : 0;
                std::string why;
                // Option 2 lists purchase codes, 3 lists accounts, and the remaining choice gives
                // the summary.
                if (option == 2) {
                    auto r = pl_purchase_by_area_panal(ctx(), from, to, home);
                    if (!r) why = r.reason();
                } else {
                    auto r = option == 3 ? pl_purchase_by_area_account(ctx(), from, to, home)
                                         : pl_purchase_by_area_summary(ctx(), from, to, home);
                    if (!r) why = r.reason();
                }
                refused = why;
                break;
            }
            case by_dept: {
                auto r = pl_purchases_by_dept(ctx(), from, to, option);
                if (!r) refused = r.reason();
                break;
            }
            case payments: {
                auto r = pl_payments_by_payment_type(ctx(), from, to, text::pad_right(text(*txt_supplier_), 8),
                                                     option);
                if (!r) refused = r.reason();
                break;
            }
            case terms: {
                // This report takes only the closing date; the option chooses month, quarter or
                // year.
                auto r = pl_payment_to_terms_analysis(ctx(), to, option);
                if (!r) refused = r.reason();
                break;
            }
            case by_supplier_type: {
                auto r = pl_supplier_purchase_analysis(ctx(), from, to, option, amount(*txt_minimum_));
                if (!r) refused = r.reason();
                break;
            }
            case activity: {
                // The two limits go through amount(), so an entry that is not a plain whole number
                // reaches the report in the same form as an empty box.
                auto r = pl_supplier_activity_analysis(ctx(), from, to, amount(*txt_min_), amount(*txt_max_), option);
                if (!r) refused = r.reason();
                break;
            }
            default: break;
        }
    });
    lbl_processing_.set_visible(false);
    // The reason is shown only after the processing label has gone. An empty text means that there
    // is nothing to tell.
    if (!refused.empty()) app().message_box(refused, "Invalid input", forms::Icon::Exclamation);
}

}  // namespace acc::purchase

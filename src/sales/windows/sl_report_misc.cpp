/*
 * Offers the miscellaneous sales reports in one window: a column of buttons, and a page frame with
 * one page of parameters for each report. A `Report` value is the common key: it indexes the
 * button, the row of texts and the `ReportPage`, and its frame page is that value plus 2. The
 * constructor builds the pages, `Init` fills in the defaults, and a button click brings up its
 * page. The checks on a page set that page's flags, from which `check_ok` enables the output
 * control. `run_section` asks the flags again, and `run` passes the page's values to the report's
 * procedure and shows the reason if it refuses.
 */
#include "sales/windows/sl_report_misc.h"

#include <cstdlib>

#include "data/tables_ac_fm.h"
#include "data/tables_sl.h"
#include "frame/procs/data_access.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/remembered_inputs.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "data/tables_em.h"
#include "frame/procs/employees.h"
#include "sales/windows/daybook_window.h"
#include "sales/windows/sc_sales_commission.h"
#include "sales/windows/sl_analysis_print.h"
#include "sales/windows/sl_batch_aids.h"
#include "sales/windows/tax_analysis_print.h"

namespace acc::sales {

namespace {

constexpr int customer_kind = 2;     // the remembered entries of customer codes
constexpr int department_kind = 13;  // and of department codes

// The rows must stand in the order of the `Report` values, because the constructor and `build`
// pick a row by that number. The tax row's button and title texts begin with a blank, since `Init`
// puts the company's name for the tax in front of them.
constexpr frame::ReportButtonText reports[] = {
    {"cmd_profit", "Profit Analysis", "PROFIT ANALYSIS",
     "This will only produce useful profit information if sales invoices and credit notes have the correct costs "
     "associated with them."},
    {"cmd_costs", "Costs Analysis", "COST ANALYSIS",
     "This will only produce useful information if you always allocate costs when raising invoices and credit notes "
     "(there is a 'costs' tab on the invoicing form).  All invoices and credits will be processed for the specified "
     "period."},
    {"cmd_customers_by_sales", "Customers by Sales", "CUSTOMERS BY SALES",
     "This will list customers ranked in sales turnover order.  This is based on sales for the specified financial "
     "year, and sales in the previous three financial years."},
    {"cmd_customers_by_profit", "Customers by Profit", "CUSTOMERS BY PROFIT",
     "This will list customers ranked in profit order.  This is based on profit for the selected financial year, "
     "and profit in the previous two years.  Will only produce useful information if costs are allocated when "
     "invoicing."},
    {"cmd_sales_analysis", "Analysis: Sales by Sales Analysis Code", "ANALYSIS: SALES BY SALES ANALYSIS CODE",
     "This will  produce an analysis of sales by 'Sales Analysis' code .  All invoices and credits will be "
     "processed for the specified period."},
    {"cmd_sales_by_rep", "Analysis: Sales by Sales Person", "ANALYSIS: SALES BY SALES PERSON",
     "This will  produce an analysis of sales by sales person .  All invoices and credits for all customers will "
     "be processed for the specified period."},
    {"cmd_sales_by_area", "Analysis: Sales by Area/Country", "ANALYSIS: SALES BY AREA/COUNTRY",
     "This will produce a list of all customers and the total sales (less any credits) and tax charged over the "
     "specified period.  In some countries, this information is required by law.  If you're in the EU, there is a "
     "seperate option for EC Sales List."},
    {"cmd_tax_analysis", " Analysis", " Analysis",
     "This will  produce an analysis of sales by 'Sales tax/VAT' code for the specified period.  If you click on "
     "'Show each Item' every line in each transaction will be reported."},
    {"cmd_sales_by_dept", "Analysis: Sales by Department", "ANALYSIS: SALES BY DEPARTMENT",
     "This will  produce an analysis of sales by department .  All invoices and credits for all customers will be "
     "processed for the specified period."},
    {"cmd_payments", "Analysis: Payments by Payment Type", "ANALYSIS: PAYMENTS BY PAYMENT TYPE",
     "This will  produce an analysis of payments by payment type for all customers for the specified period.  It "
     "will also include refunds."},
    {"cmd_customer_sales_analysis", "Customers by Sales Type Analysis", "CUSTOMERS BY SALES TYPE ANALYSIS",
     "This will  produce a list of customers for each Sales Analysis code, listed in customer turnover order.  So "
     "you can see who is buying what."},
    {"cmd_activity", "Customer Activity Analysis", "CUSTOMER ACTIVITY ANALYSIS",
     "This will  produce a list of customers who have the specified activity over the given date range.  To list "
     "customers with no activity, put a zero in the 'Maximum' input field."},
    {"cmd_terms", "Analysis: Payment to Terms", "ANALYSIS: PAYMENT TO TERMS",
     "This will  produce an analysis showing whether payments from customers are over or under terms.  Invoices "
     "where the payment terms are 0 days will be ignored."},
    {"cmd_business_types", "List Customers by Business Type", "LIST CUSTOMERS BY BUSINESS TYPE",
     "This will  produce a list of customer accounts by business type code.  It will show turnover, and total the "
     "turnover for each business type."},
    {"cmd_estimates", "Estimates Analysis", "ESTIMATES ANALYSIS",
     "This will only produce useful potential profit information if the estimates have the correct costs "
     "associated with them."},
    {"cmd_commission", "Sales Commission", "SALES COMMISSION",
     "This will produce a report detailing staff sales commission due on sales over a given period.  You can specify "
     "a particular staff member, or leave blank to produce a report for all staff.  Staff with no commission will "
     "not be included."},
};
// Catches a missing or extra row but not two rows in the wrong order, which would compile and put
// one report's texts on another's button.
static_assert(std::size(reports) == sl_report_misc::report_count);

constexpr const char* type_not_chosen_text =
    "Please select a valid type by clicking on the small down arrow head to the right "
    "and selecting form the drop down list.";
constexpr const char* department_not_found_text = "Department code not found?";
constexpr const char* customer_not_found_text = "No customer with this account code found?  ";
constexpr const char* staff_not_found_text = "Not found?";
std::string list_not_chosen_text(const char* list) {
    return std::string("Please click on the down arrow to the right of the ") + "'" + list +
           "' selection to select from the list.";
}

// A value that is not a date becomes a blank `Date`, which callers recognise with `blank()`.
Date date_of(const forms::TextBox* t) {
    const Value v = t->value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

std::string typed(const forms::TextBox* t) { return text::trim(text_of(t->value(), NonText::shown)); }

// An amount box's whole number; empty counts as 0.
Decimal amount(const forms::TextBox* t) {
    // Text that `try_parse` can't read falls back to 0 as well, so a report still gets a number.
    const auto n = Decimal::try_parse(typed(t));
    return n ? *n : Decimal(0);
}

// An option group's choice; none chosen counts as the first.
int choice(const forms::OptionGroup* g) { return g ? option_choice(*g) : 1; }

// A code's name in its table, the table borrowed for the look-up; nothing when not on file.
std::optional<std::string> on_file(db::DataSession& data, const char* table, const db::IndexOrder& order,
                                   const std::string& key, std::string_view field) {
    // The name is returned as a string of its own, made while the cursor is still open, so the
    // table can be given back on return. The seek is exact, so callers must pass a key already
    // padded to the width they need.
    frame::Borrowed tables(data);
    db::Cursor& c = tables.open(table);
    c.set_order(order);
    if (!c.seek_exact(key)) return std::nullopt;
    return text::trim(c.text(field));
}

}  // namespace

sl_report_misc::sl_report_misc()
    : ReportOptionsBase("sl_report_misc"),
      pgf_(([this] {
          // Runs inside the initialiser of `pgf_` through the comma operator, so the report
          // buttons are added to the window before the page frame and the controls after it.
          // `cmd_reports_` has to be declared ahead of `pgf_`, because members are initialised in
          // the order of declaration.
          for (size_t i = 0; i < cmd_reports_.size(); ++i)
              cmd_reports_[i] = &add<forms::Button>(reports[i].button_name, reports[i].button);
      }(), add<forms::PageFrame>("Pageframe1"))),
      help_text_(add<forms::Label>("help_text")),
      processing_(add<forms::Label>("processing", "Processing.....")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    set_width(900);
    set_height(640);
    // Buttons are 26 high and 29 apart. The sixteenth, index 15, starts at 10 + 15 * 29 = 445 and
    // ends at 471, just above the processing label at 480; one more would overlap that label.
    for (size_t i = 0; i < cmd_reports_.size(); ++i) cmd_reports_[i]->move(10, 10 + static_cast<int>(i) * 29, 270, 26);
    pgf_.move(290, 10, 600, 460);
    pgf_.set_tabs(false);
    help_text_.move(290, 478, 600, 60);
    processing_.move(10, 480, 200, 20);
    cmd_report_.move(290, 550, 300, 70);
    cmd_help_.move(10, 600, 90, 28);
    cmd_close_.move(800, 600, 90, 28);
    processing_.set_visible(false);

    // The introduction takes frame page 1, which is why the reports start at page 2.
    forms::Page& intro = pgf_.add_page("Page1");
    intro.add<forms::Label>("Label1", "Just left click on any of the report buttons, and you'll see a short description "
                                      "of that report along with any parameters you may need  to select in order to "
                                      "tailor the output to your requirements.");
    for (int r = 0; r < report_count; ++r) {
        const Report rep = static_cast<Report>(r);
        // Report 0 becomes "Page2", report 1 "Page3" and so on. `active` and `run_section`
        // subtract the same 2, so a page added before or between these would shift the reports.
        build(rep, pgf_.add_page("Page" + std::to_string(r + 2)));
        forms::Button& b = *cmd_reports_[static_cast<size_t>(r)];
        // `rep` is captured by value, since it ends with this turn of the loop while the handler
        // stays with the button.
        b.on_click = [this, rep] { choose(rep); };
        b.on_mouse_enter = [this, r] {
            // While this flag is set, `check_customer` and `check_staff` hold back their message
            // boxes, so going from a half-typed code to another report button is not interrupted
            // by one.
            over_button_ = true;
            help_text_.set_caption(reports[r].description);
        };
        b.on_mouse_leave = [this] {
            over_button_ = false;
            help_text_.set_caption("");
        };
    }
    pgf_.on_mouse_move = [this] { help_text_.set_caption(""); };
    help_and_close(cmd_help_, cmd_close_);
    for (forms::Button* b : {&cmd_help_, &cmd_close_}) quiet_over(*b);
}

// Creates the controls one report uses and leaves the other pointers of its `ReportPage` unset, so
// `Init` and `run` test a pointer before using a control that not all reports have. The handlers
// refer to the element of `pages_` itself, not to the local name `p`, so they remain valid after
// this method returns as long as that element stays at its address.
void sl_report_misc::build(Report r, forms::Page& page) {
    ReportPage& p = pages_[static_cast<size_t>(r)];
    p.title = &page.add<forms::Label>("lbl_title", reports[r].title);
    page.add<forms::Label>("lbl_description", reports[r].description);
    // Leads to three layouts: no dates at all for the two yearly rankings and the business types,
    // a single end date for `terms`, and a pair for the rest. `p.from` can therefore be null while
    // `p.to` is set, but not the other way round.
    const bool dated = r != customers_by_sales && r != customers_by_profit && r != business_types;
    if (dated && r != terms) {
        page.add<forms::Label>("lbl_from", "From");
        p.from = &page.add<forms::TextBox>("txt_from", Value(Date()));
        p.from_day = &page.add<forms::Label>("lbl_from_day");
        p.find_from = &page.add<forms::Button>("cmd_find_from", "...");
    }
    if (dated) {
        page.add<forms::Label>("lbl_to", "To");
        p.to = &page.add<forms::TextBox>("txt_to", Value(Date()));
        p.to_day = &page.add<forms::Label>("lbl_to_day");
        p.find_to = &page.add<forms::Button>("cmd_find_to", "...");
        if (r == terms) page.add<forms::Label>("lbl_to_hint", "(The date is based on the Invoice date.)");
        for (forms::TextBox* t : {p.from, p.to}) {
            // On the `terms` page `p.from` is null, so the loop sets up the end date alone.
            if (!t) continue;
            t->set_input_mask("99/99/9999");
            t->on_valid = [this, &p] { return check_dates(p), true; };
        }
    }
    const char* item = r == costs ? "Show each cost item" : r == tax_analysis ? "Show each item" : "Show each transaction";
    const char* summary = r == profit || r == costs || r == estimates ? "Summary only" : "Summary Only";
    // The dated reports left out have no such choice or make it elsewhere: `sales_by_area` has its
    // layout group and `commission` its two lists. Summary is option 1 and the itemised form
    // option 2; `run` passes that number on.
    if (dated && r != sales_by_area && r != activity && r != terms && r != commission)
        p.detail = &page.add<forms::OptionGroup>("opt_detail", std::vector<std::string>{summary, item});
    if (r == profit || r == estimates)
        p.subtotals = &page.add<forms::OptionGroup>(
            "opt_subtotals", std::vector<std::string>{"Daily subtotals", "Weekly subtotals", "Monthly subtotals",
                                                      "Quarterly subtotals"});
    if (r == profit || r == costs || r == sales_analysis || r == estimates) {
        page.add<forms::Label>("lbl_dept", "Dept");
        p.dept = &page.add<forms::TextBox>("txt_dept");
        p.dept->set_format("!");
        p.dept->set_max_length(8);
        p.find_dept = &page.add<forms::Button>("cmd_find_dept", "...");
        p.dept_desc = &page.add<forms::Label>("lbl_dept_desc", "(leave empty for ALL departments)");
        p.dept->on_valid = [this, &p] { return check_dept(p), true; };
        // The last argument reads `dept_ok` at the time it is called, so it gives the outcome of
        // the latest `check_dept`.
        frame::remember_entries(*this, *p.dept, department_kind, {}, [&p] { return p.dept_ok; });
        quiet_over(*p.find_dept);
        p.find_dept->on_click = [this, &p] {
            const std::string code = text::trim(text_of(app().call("find_department")));
            // An empty answer means nothing was picked, and the box keeps what it had. After a
            // pick the check is called directly, so that description, colour and flag belong to
            // the new code.
            if (code.empty()) return;
            p.dept->set_value(Value(code));
            check_dept(p);
            // `p.from` exists here: the four reports with a department box are all dated, and
            // `terms` is not among them.
            app().set_focus(*p.from);
        };
    }
    if (r == customers_by_sales || r == customers_by_profit) {
        page.add<forms::Label>("lbl_year", "Financial Year");
        p.year = &page.add<forms::TextBox>("txt_year");
        p.year->set_input_mask("9999");
        p.year->set_max_length(4);
        page.add<forms::Label>("lbl_include", "Include customers....");
        // The option's number is the count of years taken in, this year included: option 1 is the
        // selected year alone, option 3 reaches two years back.
        std::vector<std::string> inc{"who've only had sales this year (selected year above)",
                                     "who've had sales this year or in previous year",
                                     "who've had sales this year or in previous two years"};
        // The sales ranking goes back three years and the profit ranking two, so only the former
        // gets a fourth option.
        if (r == customers_by_sales) inc.emplace_back("who've had sales this year or in previous three years");
        p.include = &page.add<forms::OptionGroup>("opt_include", inc);
    }
    if (r == sales_analysis) {
        page.add<forms::Label>("lbl_type", "Type");
        p.type = &page.add<forms::ComboBox>("cbo_type");
        // Entries are counted from 1, and `run` passes the position less 1: "All" goes out as 0
        // and "Service Only", the fourth, as 3. A new entry belongs at the end, or the numbers of
        // those after it change.
        for (const char* e : {"All", "Goods Only", "Labour Only", "Service Only"}) p.type->add_item(e);
        // Being editable, the list can hold text that is none of its entries, which is what
        // `check_type` looks for.
        p.type->set_editable(true);
        p.type->on_valid = [this, &p] { return check_type(p), true; };
    }
    if (r == sales_by_area) {
        p.own_country = &page.add<forms::CheckBox>("chk_own_country", "Include your country/area?");
        p.layout = &page.add<forms::OptionGroup>(
            "opt_layout", std::vector<std::string>{"Summary Only", "List By Sales Codes", "List Accounts"});
    }
    if (r == tax_analysis) {
        p.tax_label = &page.add<forms::Label>("lbl_tax", "");
        p.tax = &page.add<forms::TextBox>("txt_tax");
        p.tax->set_input_mask("##");
        p.tax->set_max_length(2);
        p.find_tax = &page.add<forms::Button>("cmd_find_tax", "...");
        p.tax_desc = &page.add<forms::Label>("lbl_tax_desc");
        p.tax->on_valid = [this, &p] { return check_tax(p), true; };
        quiet_over(*p.find_tax);
        p.find_tax->on_click = [this, &p] {
            const std::string code = text::trim(text_of(app().call("find_sales_tax_code")));
            if (code.empty()) return;
            p.tax->set_value(Value(code));
            check_tax(p);
        };
    }
    if (r == payments) {
        page.add<forms::Label>("lbl_customer", "A/c.");
        p.customer = &page.add<forms::TextBox>("txt_customer");
        p.customer->set_format("!");
        p.customer->set_max_length(8);
        p.find_customer = &page.add<forms::Button>("cmd_find_customer", "...");
        p.customer_name = &page.add<forms::Label>("lbl_customer_name");
        page.add<forms::Label>("lbl_customer_hint", "Select specific customer, leave blank to select all customers.");
        p.customer->on_valid = [this, &p] { return check_customer(p), true; };
        frame::remember_entries(*this, *p.customer, customer_kind, {}, [&p] { return p.customer_ok; });
        quiet_over(*p.find_customer);
        p.find_customer->on_click = [this, &p] {
            const std::string code = text::trim(text_of(app().call("find_customer")));
            if (code.empty()) return;
            p.customer->set_value(Value(code));
            check_customer(p);
        };
    }
    if (r == activity) {
        page.add<forms::Label>("lbl_min", "Min.");
        p.minimum = &page.add<forms::TextBox>("txt_min");
        page.add<forms::Label>("lbl_min_hint", "(lower total value to include in report)");
        page.add<forms::Label>("lbl_max", "Max.");
        p.maximum = &page.add<forms::TextBox>("txt_max");
        page.add<forms::Label>("lbl_max_hint", "(upper total value to include in report)");
        // Both boxes get the same check, as a change to either can put the two the wrong way
        // round. The mask of twelve nines matches the length limit of 12.
        for (forms::TextBox* t : {p.minimum, p.maximum}) {
            t->set_input_mask(std::string(12, '9'));
            t->set_max_length(12);
            t->on_valid = [this, &p] { return check_bounds(p), true; };
        }
        p.kind = &page.add<forms::OptionGroup>(
            "opt_activity", std::vector<std::string>{"Sales", "Payments", "Refunds", "Early Settlements", "Write Offs",
                                                     "Any transactions"});
        page.add<forms::Label>("lbl_note", "All transactions are treated as having a positive value. This is not an "
                                           "accounting report, but is simply to indicate the degree of activity in "
                                           "some customer accounts.");
    }
    if (r == terms) {
        page.add<forms::Label>("lbl_period", "Analyse by:");
        // `p.kind` serves two reports with different meanings: 1 is "Sales" on the `activity` page
        // and "Month" here. The number makes sense only together with the report it was chosen
        // for.
        p.kind = &page.add<forms::OptionGroup>("opt_period", std::vector<std::string>{"Month", "Quarter", "Year"});
    }
    if (r == business_types)
        page.add<forms::Label>("lbl_note",
                               "Note: as each customer can have up to five business type codes, some customer accounts "
                               "may appear more than once under different business type codes.  The turnover figures "
                               "are for the customer, and not necessarily for the specific business type.");
    if (r == customer_sales_analysis) {
        page.add<forms::Label>("lbl_min", "Min.");
        // There is no maximum beside this box, so it gets no `check_bounds`, which would need
        // both; `amount` turns its text into a number at the run.
        p.minimum = &page.add<forms::TextBox>("txt_min");
        p.minimum->set_input_mask(std::string(12, '9'));
        p.minimum->set_max_length(12);
        page.add<forms::Label>("lbl_min_hint", "(minimum sales value to report)");
    }
    if (r == commission) {
        page.add<forms::Label>("lbl_detail", "Detail");
        p.detail_list = &page.add<forms::ComboBox>("cbo_detail");
        for (const char* e : {"Summary Only", "Detail each Sale"}) p.detail_list->add_item(e);
        page.add<forms::Label>("lbl_total", "Total");
        p.total_list = &page.add<forms::ComboBox>("cbo_total");
        // The position in this list, from 1 for "Grand Total Only" to 6 for "Annually", is handed
        // to `sc_sales_commission` as it is, so the order of the entries matters.
        for (const char* e : {"Grand Total Only", "Daily", "Weekly", "Monthly", "Quarterly", "Annually"})
            p.total_list->add_item(e);
        for (forms::ComboBox* l : {p.detail_list, p.total_list}) l->set_editable(true);
        // The two flags say which list may bring up a message. Leaving "Detail" complains about
        // that list alone, even when "Total" has no entry chosen either.
        p.detail_list->on_valid = [this, &p] { return check_lists(p, true, false), true; };
        p.total_list->on_valid = [this, &p] { return check_lists(p, false, true), true; };
        page.add<forms::Label>("lbl_staff", "Staff");
        p.staff = &page.add<forms::TextBox>("txt_staff");
        p.staff->set_format("!");
        p.staff->set_max_length(6);
        p.find_staff = &page.add<forms::Button>("cmd_find_staff", "...");
        p.staff_name = &page.add<forms::Label>("lbl_staff_name");
        p.staff->on_valid = [this, &p] { return check_staff(p), true; };
        for (forms::Button* b : {p.find_staff, p.find_from, p.find_to}) quiet_over(*b);
        p.find_staff->on_click = [this, &p] {
            const std::string ref = text::trim(text_of(app().call("find_employee", {Value(std::string()), Value("S")})));
            if (ref.empty()) return;
            p.staff->set_value(Value(ref));
            check_staff(p);
            app().set_focus(*p.detail_list);
        };
        // This page has its own picker because it passes the box's present value and a caption to
        // `find_date`, which `pick_date` does not. The handlers below hold a copy of it, as the
        // local one ends with this block. A blank or non-date answer leaves the box alone.
        auto pick = [this, &p](forms::TextBox* box, const char* caption, forms::Control& next) {
            const Value v = app().call("find_date", {box->value(), Value(caption)});
            if (v.kind() != Value::Kind::Date || v.date().blank()) return;
            box->set_value(v);
            check_dates(p);
            app().set_focus(next);
        };
        p.find_from->on_click = [&p, pick] { pick(p.from, "Sales Commission From", *p.to); };
        p.find_to->on_click = [&p, pick] { pick(p.to, "Sales Commission To", *p.staff); };
    } else if (dated) {
        // The test leaves out `terms`, which has no start date and so no button for it.
        if (p.find_from) p.find_from->on_click = [this, &p] { pick_date(p, true, *p.to); };
        // After the end date the focus moves to the tax code where the page has one, otherwise to
        // the output control's button. The handler captures the control itself through this
        // reference, not a local copy.
        forms::Control& after_to = p.tax ? static_cast<forms::Control&>(*p.tax) : cmd_report_.button();
        p.find_to->on_click = [this, &p, &after_to] { pick_date(p, false, after_to); };
    }
}

// Sets the defaults in layers: values common to many pages first, then those of single reports,
// then the checks that bring captions and colours into line with them. The window opens on the
// introduction with the output control hidden.
bool sl_report_misc::Init() {
    frame::Session& s = app();
    const auto& co = s.company();
    const Date month = frame::sub_month(s.program.date, 1);
    for (ReportPage& p : pages_) {
        if (p.to) {
            // Dated pages start with the whole month before the working date: a working date of 15
            // March gives 1 March less one month, 1 February, to the last day of February.
            p.to->set_value(Value(frame::end_month(month)));
            if (p.from) p.from->set_value(Value(frame::start_month(month)));
        }
        // Option 1 is also what `choice` returns for a page without the group, so both cases start
        // from the same number.
        for (forms::OptionGroup* g : {p.detail, p.subtotals, p.include, p.layout, p.kind})
            if (g) g->set_value(Value(int64_t{1}));
        if (p.dept) p.dept->set_value(Value(std::string()));
        if (p.year) p.year->set_value(Value(text::trim(co.app_year)));
        // List positions count from 1, so this chooses "All"; 0 would mean that no entry is
        // chosen.
        if (p.type) p.type->set_list_index(1);
        if (p.own_country) p.own_country->set_value(Value(false));
        if (p.customer) p.customer->set_value(Value(std::string()));
        if (p.minimum) set_num(*p.minimum, 0);
        if (p.maximum) set_num(*p.maximum, 0);
    }
    ReportPage& comm = pages_[commission];
    comm.detail_list->set_list_index(1);
    comm.total_list->set_list_index(1);
    comm.staff->set_value(Value(std::string()));
    // With both flags false the lists are coloured and the totals list is enabled without a
    // message. `check_staff` on the emptied box then clears the staff id and name.
    check_lists(comm, false, false);
    check_staff(comm);
    // The activity over the twelve months up to the working date, the terms up to it.
    pages_[activity].from->set_value(Value(frame::sub_month(s.program.date, 12)));
    // These have to follow the loop above, which gave the same boxes the previous month.
    pages_[activity].to->set_value(Value(s.program.date));
    pages_[terms].to->set_value(Value(s.program.date));
    // Runs once the dates are final, because the day names beside the boxes are read from them.
    for (ReportPage& p : pages_)
        if (p.to) check_dates(p);
    frame::setup_display(*this);
    s.formpos(*this);
    set_caption(co.app_sl + "  -  Miscellaneous Reports");
    ReportPage& tax = pages_[tax_analysis];
    // The leading blank of " Analysis" separates it from the company's name for the tax: a company
    // that calls it "VAT" gets "VAT Analysis".
    const std::string tax_title = co.app_tax + " Analysis";
    cmd_reports_[tax_analysis]->set_caption(tax_title);
    tax.title->set_caption(tax_title);
    tax.tax_label->set_caption(co.app_tax_short);
    tax.tax_desc->set_caption("");
    if (!co.app_istax) {
        // The department analysis button moves up into the tax button's place.
        forms::Button& tax_button = *cmd_reports_[tax_analysis];
        tax_button.set_visible(false);
        forms::Button& dept = *cmd_reports_[sales_by_dept];
        // Takes over only the tax button's top and keeps its own left edge and size. By the
        // constructor's layout it goes up one step of 29, from 242 to 213.
        dept.move(dept.left(), tax_button.top(), dept.width(), dept.height());
    }
    help_text_.set_caption("");
    pgf_.set_active_page(1);
    cmd_report_.Init();
    cmd_report_.set_visible(false);
    return true;
}

// The page has to be switched before `check_ok`, which looks at the flags of the page now showing.
void sl_report_misc::choose(Report r) {
    // The button is hidden for a company without the tax; this test also covers a call that does
    // not come from a click.
    if (r == tax_analysis && !app().company().app_istax) return;
    pgf_.set_active_page(page_of(r));
    cmd_report_.set_visible(true);
    check_ok();
}

sl_report_misc::ReportPage* sl_report_misc::active() {
    const int page = pgf_.active_page();
    // Page 1, the introduction, has no `ReportPage` and gives null. With sixteen reports the
    // accepted pages are 2 to 17, page 2 leading to `pages_[0]`.
    if (page < 2 || page >= 2 + report_count) return nullptr;
    return &pages_[static_cast<size_t>(page - 2)];
}

void sl_report_misc::check_ok() {
    const ReportPage* p = active();
    // Only the page showing is asked, so a refused code left on one page does not keep another
    // report from running. With no report chosen the control is disabled.
    cmd_report_.enable(p && p->ok());
}

void sl_report_misc::check_dates(ReportPage& p) {
    const Date to = date_of(p.to);
    // Comes before the return below, since the single date of `terms` needs its day name too.
    p.to_day->set_caption(batch_day_name(to));
    if (!p.from) return;  // the terms' single date
    const Date from = date_of(p.from);
    p.from_day->set_caption(batch_day_name(from));
    // A blank date on either side is not compared, and equal dates are in order, being a period of
    // one day. From 10 May to 9 May colours both boxes; this method shows no message and sets no
    // flag.
    const bool reversed = !from.blank() && !to.blank() && to < from;
    for (forms::TextBox* t : {p.from, p.to}) t->set_back_colour(reversed ? frame::mandatory_colour : frame::normal_colour);
}

void sl_report_misc::check_dept(ReportPage& p) {
    p.dept_ok = true;
    p.dept->set_back_colour(frame::normal_colour);
    const std::string code = typed(p.dept);
    // An empty box is a valid choice, meaning all departments, so `dept_ok` stays true. Otherwise
    // the key is the type letter "D" and the code padded to eight: "12" is sought as "D12" and six
    // blanks.
    if (code.empty()) {
        p.dept_desc->set_caption("(leave empty for ALL departments)");
    } else if (auto desc = on_file(session(), "ac_cd", data::ac_cd::by_type_code, "D" + text::pad_right(code, 8),
                                   data::ac_cd::cd_desc)) {
        p.dept_desc->set_caption(*desc);
    } else {
        p.dept_ok = false;
        p.dept->set_back_colour(frame::mandatory_colour);
        tell(department_not_found_text, "Invalid input");
    }
    check_ok();
}

void sl_report_misc::check_tax(ReportPage& p) {
    p.tax_ok = true;
    p.tax->set_back_colour(frame::normal_colour);
    p.tax_desc->set_caption("");
    const std::string code = typed(p.tax);
    // A code is first set to the right in two places and then padded to eight after the letter
    // "T", so "1" is sought as "T", a blank, "1" and six blanks. An empty box passes with no
    // description.
    if (!code.empty()) {
        if (auto desc = on_file(session(), "ac_cd", data::ac_cd::by_type_code,
                                "T" + text::pad_right(text::pad_left(code, 2), 8), data::ac_cd::cd_desc)) {
            p.tax_desc->set_caption(*desc);
        } else {
            p.tax_ok = false;
            p.tax->set_back_colour(frame::mandatory_colour);
            tell(app().company().app_tax + " code not found?", "Invalid Input");
        }
    }
    check_ok();
}

void sl_report_misc::check_customer(ReportPage& p) {
    p.customer_ok = true;
    p.customer->set_back_colour(frame::normal_colour);
    const std::string code = typed(p.customer);
    // No code means all customers and passes. A code is put in upper case and padded to eight for
    // the look-up, so "ab1" finds "AB1"; `run` also puts it in upper case, so the report gets the
    // account that was checked.
    if (code.empty()) {
        p.customer_name->set_caption("");
    } else if (auto name = on_file(session(), "sl_ac", data::sl_ac::by_number, text::pad_right(text::upper(code), 8),
                                   data::sl_ac::ac_name)) {
        p.customer_name->set_caption(*name);
    } else {
        p.customer_ok = false;
        p.customer_name->set_caption("A/C NOT FOUND?");
        p.customer->set_back_colour(frame::mandatory_colour);
        // Over a report button just the message is dropped: the flag, the colour and the caption
        // are set above, so the run stays off for this page.
        if (!over_button_) app().message_box(customer_not_found_text, "Invalid input", forms::Icon::Stop);
    }
    check_ok();
}

void sl_report_misc::check_type(ReportPage& p) {
    // Text typed that is no entry chooses none.
    p.type_ok = p.type->index_of(p.type->value()) != 0;
    p.type->set_back_colour(p.type_ok ? frame::normal_colour : frame::mandatory_colour);
    if (!p.type_ok) tell(type_not_chosen_text, "Invalid selection");
    check_ok();
}

// A list without a chosen entry colours and tells; "Summary Only" enables the totals list.
void sl_report_misc::check_lists(ReportPage& p, bool tell_detail, bool tell_total) {
    // `index_of` gives 0 for text that is not an entry, and both lists are looked up at each call
    // because `lists_ok` depends on the pair.
    const int detail = p.detail_list->index_of(p.detail_list->value());
    const int total = p.total_list->index_of(p.total_list->value());
    p.detail_list->set_back_colour(detail != 0 ? frame::normal_colour : frame::mandatory_colour);
    p.total_list->set_back_colour(total != 0 ? frame::normal_colour : frame::mandatory_colour);
    // Totals can be chosen with "Summary Only", position 1, and not with "Detail each Sale". With
    // no valid detail chosen the totals list stays as it was.
    if (detail != 0) p.total_list->set_enabled(detail == 1);
    if (detail == 0 && tell_detail) tell(list_not_chosen_text("Detail"), "Invalid selection");
    if (total == 0 && tell_total) tell(list_not_chosen_text("Total"), "Invalid selection");
    // The totals list must hold an entry even while disabled, as `run` passes its position in both
    // cases.
    p.lists_ok = detail != 0 && total != 0;
    check_ok();
}

// A reference not on file shows "Not found?" and chooses nobody; one who left is named
// with a question, the run allowed.
void sl_report_misc::check_staff(ReportPage& p) {
    p.staff->set_back_colour(frame::normal_colour);
    // Cleared before the look-up, so that a reference not on file, or an emptied box, can't leave
    // the previous person's id for the run. An empty id with `staff_ok` true stands for all staff.
    p.staff_id.clear();
    p.staff_ok = true;
    const std::string ref = text::upper(typed(p.staff));
    p.staff_name->set_caption("");
    if (!ref.empty()) {
        frame::Borrowed tables(session());
        db::Cursor& ed = tables.open("em_ed");
        ed.set_order(data::em_ed::by_ref);
        if (ed.seek_exact(text::pad_right(ref, 8))) {
            p.staff_name->set_caption(frame::em_display_name(ed.trimmed("ed_fname"), ed.trimmed("ed_lname"), ref));
            // The run uses this id and not the typed reference, so the check must have been made
            // on the reference now in the box.
            p.staff_id = text::trim(ed.text("ed_id"));
            const Date left = ed.date(data::em_ed::ed_edate);
            // A leaving date brings up a notice and nothing more: `staff_ok` and the id stay as
            // set, so commission can still be reported for someone who has left.
            if (!left.blank() && !over_button_)
                app().message_box("Please be aware this sales representative left on " + left.dtoc(app().date_format()),
                                  "Check input", forms::Icon::Question);
        } else {
            p.staff_ok = false;
            p.staff_name->set_caption(staff_not_found_text);
            p.staff->set_back_colour(frame::mandatory_colour);
        }
    }
    check_ok();
}

// Max below Min colours both; the run goes ahead (nothing lies in the band).
void sl_report_misc::check_bounds(ReportPage& p) {
    // Compared only when both texts can be read as numbers; if either can't, the boxes get the
    // normal colour. Min 10 with Max 5 colours both, while equal amounts are accepted.
    const auto min = Decimal::try_parse(typed(p.minimum)), max = Decimal::try_parse(typed(p.maximum));
    const bool wrong = min && max && *max < *min;
    for (forms::TextBox* t : {p.minimum, p.maximum}) t->set_back_colour(wrong ? frame::mandatory_colour : frame::normal_colour);
}

// `from` chooses the box, so it may be true only on a page with a start date; `build` sees to this
// by giving the other pages no such handler. A blank or non-date answer changes neither the box
// nor the focus.
void sl_report_misc::pick_date(ReportPage& p, bool from, forms::Control& next) {
    const Value v = app().call("find_date");
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    (from ? p.from : p.to)->set_value(v);
    check_dates(p);
    app().set_focus(next);
}

void sl_report_misc::run_section(int) {
    ReportPage* p = active();
    // The checks that keep Run Report off, made again: nothing runs on a code not on file.
    if (!p || !p->ok()) return;
    processing_.set_visible(true);
    // The lambda refers to the local `p`, and the label is hidden straight afterwards, so the
    // report must be finished when `running` returns. Subtracting 2 turns the frame page back into
    // its `Report`.
    running(cmd_report_, cmd_close_, [&] { run(static_cast<Report>(pgf_.active_page() - 2), *p); });
    processing_.set_visible(false);
}

// Reads the values shared by several reports first, using a blank date, an empty string or 0 where
// the page lacks the control, then calls the one procedure that belongs to `r`.
void sl_report_misc::run(Report r, ReportPage& p) {
    frame::Ctx c = ctx();
    const Date from = p.from ? date_of(p.from) : Date(), to = p.to ? date_of(p.to) : Date();
    const int detail = choice(p.detail);
    const std::string dept = p.dept ? text::upper(typed(p.dept)) : std::string();
    const int year = p.year ? num(*p.year) : 0;
    std::string reason;
    // Takes `auto` so that it accepts the results of all the procedures, whatever they hold on
    // success. It keeps nothing but the reason of a refusal, which is shown in one place after the
    // switch.
    auto keep = [&reason](const auto& result) {
        if (!result) reason = result.reason();
    };
    switch (r) {
        case profit: keep(sl_profit_analysis(c, from, to, detail, choice(p.subtotals), dept)); break;
        case costs: keep(sl_cost_analysis(c, from, to, detail, dept)); break;
        case customers_by_sales: keep(sl_customers_by_sales(c, year, choice(p.include))); break;
        case customers_by_profit: keep(sl_customers_by_profit(c, year, choice(p.include))); break;
        // Passes the list position less 1, so "All" is 0 and "Goods Only" 1. `check_type` has
        // ruled out position 0, which would come out as -1.
        case sales_analysis: keep(sl_sales_analysis(c, from, to, detail, dept, p.type->index_of(p.type->value()) - 1)); break;
        case sales_by_rep: keep(sl_sales_by_rep(c, from, to, detail)); break;
        case sales_by_area: {
            const int own = p.own_country->checked() ? 1 : 0;
            // Layout 1, "Summary Only", is handled by the default branch; 2 and 3 are the lists by
            // sales code and by account.
            switch (choice(p.layout)) {
                case 2: keep(sl_sales_by_area_sanal(c, from, to, own)); break;
                case 3: keep(sl_sales_by_area_account(c, from, to, own)); break;
                default: keep(sl_sales_by_area_summary(c, from, to, own)); break;
            }
            break;
        }
        case tax_analysis: {
            // Read without the trim of `typed`, so a leading blank survives: " 1" is passed as "
            // 1". The result has exactly two characters, and an empty box gives two blanks.
            std::string code = text_of(p.tax->value(), NonText::shown);
            code = text::pad_right(code.substr(0, std::min<size_t>(code.size(), 2)), 2);
            keep(sl_sales_tax(c, from, to, code, detail));
            break;
        }
        case sales_by_dept: keep(sl_sales_by_dept(c, from, to, detail)); break;
        // An empty customer code is passed on as an empty string, which selects all customers.
        case payments: keep(sl_payments_by_payment_type(c, from, to, text::upper(typed(p.customer)), detail)); break;
        case customer_sales_analysis: keep(sl_customer_sales_analysis(c, from, to, detail, amount(p.minimum))); break;
        case activity: keep(sl_customer_activity_analysis(c, from, to, amount(p.minimum), amount(p.maximum), choice(p.kind))); break;
        case terms: keep(sl_payment_to_terms_analysis(c, to, choice(p.kind))); break;
        case business_types: keep(sl_customers_by_business_type(c)); break;
        case estimates: keep(sl_estimates_analysis(c, from, to, detail, choice(p.subtotals), dept)); break;
        case commission:
            // Both positions are passed counted from 1, unlike the type in `sales_analysis`:
            // "Summary Only" with "Monthly" goes out as 1 and 4.
            keep(sc_sales_commission(c, p.detail_list->index_of(p.detail_list->value()),
                                     p.total_list->index_of(p.total_list->value()), from, to, p.staff_id));
            break;
        // The count is an enumerator but no report; naming it keeps the switch complete without a
        // default, so a compiler that warns about unhandled enumerators can point out a report
        // added without a case.
        case report_count: break;
    }
    if (!reason.empty()) app().message_box(reason, "Invalid input", forms::Icon::Exclamation);
}

}  // namespace acc::sales

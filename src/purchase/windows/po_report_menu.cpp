/*
 * Builds a window with four report buttons beside a frame of five pages, an introduction and one
 * page for each report, and runs the report whose page is in front. One number ties a report
 * together: its Report value r picks its texts, its button and its controls in pages_, and its
 * page in the frame is r + 2. The constructor creates the controls, and Init then fills in the
 * dates and prepares the output selectors. Typed and picked dates both end in check_dates, which
 * shows the weekdays and marks a wrong range. run_report reads the front page's dates and choices
 * and hands them to the print functions.
 */
#include "purchase/windows/po_report_menu.h"

#include <cstdlib>

#include "frame/procs/dates.h"
#include "frame/report/report_options.h"
#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"
#include "sales/windows/sl_batch_aids.h"
#include "purchase/windows/po_reports_print.h"

namespace acc::purchase {

namespace {

// The entries must stand in the order of the Report enum, whose values index them. Each
// description is used twice, on the report's page and as the help line of its button.
constexpr frame::ReportButtonText reports[] = {
    {"cmd_po_by_order_date", "    List Purchase Orders by Order Date", "LIST PURCHASE ORDERS BY ORDER DATE",
     "This will  produce a list of purchase orders by order date."},
    {"cmd_po_by_supplier", "    List Purchase Orders by Supplier", "LIST PURCHASE ORDERS BY SUPPLIER",
     "Lists Purchase Orders by supplier. selectable by date and P/O status."},
    {"cmd_supplier_reliability", "Supplier Reliability Analysis", "SUPPLIER RELIABILITY ANALYSIS",
     "This will analyse P/O's sent to each supplier and check whether they were delivered on time or late, and "
     "whether they delivered the correct quantity or short delivered."},
    {"cmd_stock_on_order", "    List Stock Items On Order", "LIST STOCK ITEMS ON ORDER",
     "List stock items on order, selectable by date and P/O status."},
};

// A box without a date gives a blank Date, so callers can compare the result without checking its
// kind.
Date date_of(const forms::TextBox* t) {
    const Value v = t->value();
    return v.kind() == Value::Kind::Date ? v.date() : Date();
}

}  // namespace

po_report_menu::po_report_menu(int page)
    : Window("po_report_menu"),
      cmd_reports_{&add<forms::Button>(reports[0].button_name, reports[0].button),
                   &add<forms::Button>(reports[1].button_name, reports[1].button),
                   &add<forms::Button>(reports[2].button_name, reports[2].button),
                   &add<forms::Button>(reports[3].button_name, reports[3].button)},
      pgf_(add<forms::PageFrame>("Pageframe1")),
      lbl_processing_(add<forms::Label>("Processing", "Processing.....")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_cancel_(add<forms::Button>("cmd_cancel", "Close")),
      page_(page) {
    set_caption("Purchase Order Reports");
    set_width(860);
    set_height(620);
    // The buttons stand 44 apart, at 10, 54, 98 and 142 from the top.
    for (size_t i = 0; i < cmd_reports_.size(); ++i) cmd_reports_[i]->move(10, 10 + static_cast<int>(i) * 44, 260, 36);
    pgf_.move(280, 10, 570, 560);
    pgf_.set_tabs(false);
    lbl_processing_.move(10, 200, 200, 20);
    cmd_help_.move(10, 580, 90, 28);
    cmd_cancel_.move(760, 580, 90, 28);
    forms::Page& intro = pgf_.add_page("Page1");
    intro.add<forms::Label>("Label1", "These are ALL the Purchase Order related reports.");
    intro.add<forms::Label>("Label2", "Just left click on any of the report buttons, and you'll see a short description of "
                                      "that report along with any parameters you may select in order to tailor the "
                                      "output to your requirements.");
    for (int r = 0; r < 4; ++r) {
        // The introduction was added first as page 1, so report 0 becomes "Page2" and report 3
        // "Page5". Adding a page ahead of these would break the r + 2 used here and the page - 2
        // in run_report.
        build(static_cast<Report>(r), pgf_.add_page("Page" + std::to_string(r + 2)));
        forms::Button& b = *cmd_reports_[static_cast<size_t>(r)];
        // r is captured by value because the handler runs long after the loop variable is gone.
        b.on_click = [this, r] { pgf_.set_active_page(r + 2); };
        b.on_mouse_enter = [this, r] { set_help_line(reports[r].description); };
        b.on_mouse_leave = [this] { set_help_line(""); };
    }
    pgf_.on_mouse_move = [this] { set_help_line(""); };
    lbl_processing_.set_visible(false);
    cmd_cancel_.set_cancel(true);
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_cancel_.on_click = [this] { Release(); };
}

void po_report_menu::build(Report r, forms::Page& page) {
    // The entry lives in the window's own array, which is why the handlers below may keep a
    // reference to it after build returns.
    ReportPage& p = pages_[static_cast<size_t>(r)];
    page.add<forms::Label>("Label1", reports[r].title);
    page.add<forms::Label>("Label2", reports[r].description);
    page.add<forms::Label>("lbl_from", "From");
    p.from = &page.add<forms::TextBox>("Text1", Value(Date()));
    p.from_day = &page.add<forms::Label>("Label5");
    p.find_from = &page.add<forms::Button>("cmd_find1", "F");
    page.add<forms::Label>("lbl_to", "To");
    p.to = &page.add<forms::TextBox>("Text2", Value(Date()));
    p.to_day = &page.add<forms::Label>("Label6");
    p.find_to = &page.add<forms::Button>("cmd_find2", "F");
    // Groups that a report does not offer keep their null pointers, which choice() reads as 1. The
    // reliability page ends up with none of the three.
    if (r != reliability) {
        page.add<forms::Label>("lbl_status", "Select: Order Status:");
        p.status = &page.add<forms::OptionGroup>(
            "Optiongroup1", std::vector<std::string>{"Current Orders", "All Orders", "Not Yet On Order", "On Order",
                                                     "Part Received", "Completed/All Received", "Cancelled"});
    }
    if (r == by_date || r == by_supplier) {
        page.add<forms::Label>("lbl_instat", "Select: Invoice Status:");
        p.instat = &page.add<forms::OptionGroup>(
            "Optiongroup2", std::vector<std::string>{"Invoiced or Not", "Not Invoiced", "Part Invoiced", "Fully Invoiced"});
        p.detail = &page.add<forms::OptionGroup>("Optiongroup3",
                                                 std::vector<std::string>{"List P/O's Only", "List Item Details"});
    }
    // Starts each group on its first choice, such as "Current Orders", and skips those this page
    // lacks.
    for (forms::OptionGroup* g : {p.status, p.instat, p.detail})
        if (g) g->set_value(Value(1));
    p.output = &page.add<ui::reportoutput>("cmd_report");
    for (forms::TextBox* t : {p.from, p.to}) {
        t->set_input_mask("99/99/9999");
        // The handler accepts the entry whatever check_dates finds, so a wrong range is marked but
        // does not hold the user in the box. That allows both dates to be changed one after the
        // other.
        t->on_valid = [this, &p] {
            check_dates(p);
            return true;
        };
    }
    p.find_from->on_click = [this, &p] { pick(p, true); };
    p.find_to->on_click = [this, &p] { pick(p, false); };
}

bool po_report_menu::Load() {
    frame::setup(*this);
    return true;
}

bool po_report_menu::Init() {
    frame::Session& s = app();
    // The ranges start as the whole of last month: opened on 15 March, they run from 1 February to
    // the end of February.
    const Date month = frame::sub_month(s.now().date(), 1);
    for (ReportPage& p : pages_) {
        p.from->set_value(Value(frame::start_month(month)));
        p.to->set_value(Value(frame::end_month(month)));
        // Called directly, so that the weekday labels and marks match the dates just set from
        // code.
        check_dates(p);
        p.output->Init();
    }
    // Opened on one report's page (2 to 5) when asked, as the stock menu opens the
    // report of the items on order.
    const Value asked = param(1);
    // Text and numbers are both taken as a page number, so "5" and 5 open the items on order. With
    // any other kind of value, or none, the page given to the constructor applies. Text that is no
    // number gives 0 through atoi and leaves the introduction in front; it does not fall back to
    // page_.
    const int page = asked.kind() == Value::Kind::Text ? std::atoi(text::trim(asked.text()).c_str())
                     : asked.kind() == Value::Kind::Number || asked.kind() == Value::Kind::Integer
                         ? static_cast<int>(asked.number().to_int64())
                         : page_;
    if (page >= 2 && page <= 5) pgf_.set_active_page(page);
    frame::setup_display(*this);
    s.formpos(*this);
    set_help_line("");
    return true;
}

void po_report_menu::Unload() { frame::update_form_data(*this); }

// A group the page does not have, or one with no value, counts as 1, its first choice, so
// run_report always has a number to pass.
int po_report_menu::choice(const forms::OptionGroup* g) {
    if (!g) return 1;
    const Value& v = g->value();
    return v.kind() == Value::Kind::Null ? 1 : static_cast<int>(v.integer());
}

void po_report_menu::check_dates(ReportPage& p) {
    const Date from = date_of(p.from), to = date_of(p.to);
    p.from_day->set_caption(sales::batch_day_name(from));
    p.to_day->set_caption(sales::batch_day_name(to));
    // An empty "To" is earlier than any "From".
    const bool wrong = to.blank() || to < from;
    // An empty "To" needs its own test above because two empty dates are equal and neither is
    // earlier. Both boxes are marked and cleared together: with From 10 March and To 1 March,
    // correcting either one clears the two marks.
    flags_.set(*p.from, wrong);
    flags_.set(*p.to, wrong);
}

void po_report_menu::pick(ReportPage& p, bool from) {
    const Value v = app().call("find_date");
    // Closing the calendar without a date leaves the box, the marks and the focus alone.
    if (v.kind() != Value::Kind::Date || v.date().blank()) return;
    (from ? p.from : p.to)->set_value(v);
    check_dates(p);
    // The focus moves on to the next step, from the first date to the second and from there to the
    // output button.
    if (from) app().set_focus(*p.to);
    else app().set_focus(p.output->button());
}

void po_report_menu::run_report() {
    const int page = pgf_.active_page();
    // The introduction has no report to run, and the check also keeps the index below within 0 to
    // 3: page 4 gives 2, the reliability analysis.
    if (page < 2 || page > 5) return;
    ReportPage& p = pages_[static_cast<size_t>(page - 2)];
    const Date from = date_of(p.from), to = date_of(p.to);
    lbl_processing_.set_visible(true);
    // The selector is switched off while the report runs, so that a second run cannot be started
    // from it, and comes back once the print function returns.
    p.output->enable(false);
    switch (static_cast<Report>(page - 2)) {
        case by_date:
            // Option values are passed on as chosen, counted from 1: "Not Invoiced" goes out as 2.
            po_list_orders_by_date(ctx(), from, to, choice(p.status), choice(p.instat), choice(p.detail));
            break;
        case by_supplier:
            po_list_orders_by_supp(ctx(), from, to, choice(p.status), choice(p.instat), choice(p.detail));
            break;
        case reliability: po_supplier_reliability(ctx(), from, to); break;
        // This page has a status group but no invoice or detail group, so only the status goes
        // along with the dates.
        case on_order: po_list_items_on_order(ctx(), from, to, choice(p.status)); break;
    }
    p.output->enable(true);
    lbl_processing_.set_visible(false);
}

}  // namespace acc::purchase

/*
 * Runs the stages of the tax return into text rows while the window opens and shows them in a
 * list. Init calls build, which puts the window's three parameters into a ReturnRun, lets
 * read_period_settings accept or refuse it, and has return_stages write through a RowWriter. The
 * rows then go to both rows_ and List1_. Printing reads the list back row by row, so it needs no
 * second run of the stages.
 */
#include "tax/windows/nl_report_sales_tax_summary.h"

#include "frame/busy_run.h"
#include "frame/report/report_run.h"
#include "frame/session.h"
#include "frame/window/placement.h"
#include "frame/window/window_setup.h"
#include "sales/sl_doc_output.h"
#include "tax/tax_return.h"

namespace acc::tax {

namespace {
// Characters of a printed row. The list is made two wider, 100, on screen.
constexpr int list_width = 98;
// A parameter that is missing or of another kind becomes a blank Date instead of a failed read.
Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
}  // namespace

nl_report_sales_tax_summary::nl_report_sales_tax_summary()
    : Window("nl_report_sales_tax_summary"),
      List1_(add<forms::ListBox>("List1")),
      cmd_help_(add<forms::Button>("cmd_help", "   Help   ")),
      cmd_ok_(add<forms::Button>("cmd_ok", "    OK    ")),
      Label2_(add<forms::Label>("Label2", "Note: You must run a full report before you will be able to run the tax "
                                          "period end.  This report is for quick reference only.")),
      cmd_print_list_(add<forms::Button>("cmd_print_list", "  Print List")) {
    set_caption("Sales tax summary report");
    List1_.set_visible_width(list_width + 2);
    List1_.set_visible_rows(24);
    cmd_help_.set_picture("graphics\\help.ico");
    cmd_ok_.set_picture("graphics\\exit 2.ico");
    cmd_print_list_.set_picture("graphics\\print.ico");
    cmd_ok_.set_cancel(true);  // Esc alone acts as OK
    set_width(760);
    set_height(500);
    frame::place({{List1_, 8, 8, 744, 420},
                  {Label2_, 8, 436, 400, 56},
                  {cmd_help_, 424, 436, 104, 40},
                  {cmd_print_list_, 536, 436, 104, 40},
                  {cmd_ok_, 648, 436, 104, 40}});
    cmd_help_.on_click = [this] { app().open("app_help"); };
    cmd_ok_.on_click = [this] { Release(); };
    cmd_print_list_.on_click = [this] { print(); };
}

bool nl_report_sales_tax_summary::Load() {
    frame::setup(*this);
    return true;
}

bool nl_report_sales_tax_summary::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    frame::use_list_font(app(), {&List1_});
    build();
    return true;
}

void nl_report_sales_tax_summary::Unload() { frame::update_form_data(*this); }

// The window run: the prelude, the stages into the rows, the list.
void nl_report_sales_tax_summary::build() {
    frame::Session& s = app();
    const frame::Book book = ctx();
    const frame::CompanyContext& co = s.company();
    const std::string tax_no = sales::read_company_details(book).tax_no;
    set_caption(tax_no.empty() ? co.app_tax + " summary" : co.app_tax + " summary for registration number: " + tax_no);
    frame::BusyRun busy(s, "Building summary...");
    ReturnRun run;
    run.m_date1 = date_of(param(1));
    run.m_date2 = date_of(param(2));
    const Value rate = param(3);
    // Both numeric kinds are accepted; with any other kind the run keeps the exchange rate it was
    // constructed with.
    if (rate.kind() == Value::Kind::Number || rate.kind() == Value::Kind::Integer) run.m_exchange_rate = rate.number();
    // On refusal the reason is shown and the list stays without rows, but Init still returns true.
    if (auto ok = read_period_settings(book, run); !ok) {
        s.message_box(ok.reason(), lookup_failed_title, forms::Icon::Stop);
        return;
    }
    RowWriter out(book.formats);
    Accumulators acc;
    return_stages(book, run, acc, out, Host::window, nullptr);
    rows_ = out.shown();
    List1_.set_rows(rows_);
}

void nl_report_sales_tax_summary::print() {
    std::vector<std::string> lines;
    // List rows count from 1. substr(1) drops the one-character margin and throws on an empty
    // string, so a row must hold at least that character.
    for (int i = 1; i <= List1_.row_count(); ++i) lines.push_back(List1_.row(i).substr(1));
    frame::print_list(ctx(), caption(), "", static_cast<int>(lines.size()), list_width, lines);
}

}  // namespace acc::tax

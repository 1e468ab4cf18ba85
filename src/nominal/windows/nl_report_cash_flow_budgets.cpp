/*
 * Two options windows, for the cash flow statement and for budgets, each with a single output.
 * Both start from the company's current period and year and check the two as a pair whenever
 * either box is left or a pair is picked. The result decides whether the output selector is
 * enabled; the budgets window also needs a good department. On a run, span_ok has the last word
 * before the boxes are turned into the report's arguments.
 */
#include "nominal/windows/nl_report_cash_flow_budgets.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {
constexpr const char* not_exist = " does not exist?  ";
}  // namespace

// ---- Cash flow statement.

nl_report_cash_flow::nl_report_cash_flow()
    : ReportOptionsWindow("nl_report_cash_flow"),
      Text1_((add<forms::Label>("lbl_period", "Period"), number_box("Text1", 2))),
      cmd_find_prd_(add<forms::Button>("cmd_find_prd", "Find Prd")),
      Text2_((add<forms::Label>("lbl_year", "Year"), number_box("Text2", 4))),
      opt_layout_(add<forms::OptionGroup>("opt_layout", std::vector<std::string>{"One column", "Three columns"})),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"nl_pd"});
    for (forms::Button* b : {&cmd_close_, &cmd_help_, &cmd_find_prd_}) quiet_over(*b);
    // Both boxes share one handler because a period is only right or wrong for a given year.
    for (forms::TextBox* b : {&Text1_, &Text2_})
        b->on_valid = [this] {
            check_period();
            return true;
        };
    cmd_find_prd_.on_click = [this] {
        if (auto p = pick_period()) {
            set_num(Text1_, p->first);
            Text2_.set_value(Value(p->second));
            check_period();
        }
    };
    help_and_close(cmd_help_, cmd_close_);
}

bool nl_report_cash_flow::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  Report  -  Cash Flow Statement");
    Text1_.set_value(Value(text::trim(co.app_period)));
    Text2_.set_value(Value(year_key(co.app_year)));
    // Options count from 1, so this starts on "One column".
    opt_layout_.set_value(Value(1));
    cmd_report_.Init();
    return true;
}

// The one lookup settles both flags. Copying the result to f1_ means that correcting either box
// clears the pair; with separate results, a wrong period put right by changing the year would keep
// the report disabled.
void nl_report_cash_flow::check_period() {
    check_year(f2_, text(Text2_), num(Text1_), not_exist);
    mark(f1_, f2_.ok);
    cmd_report_.enable(f1_.ok && f2_.ok);
}

// The section number is ignored, as the window has one output.
void nl_report_cash_flow::run_section(int) {
    const int p = num(Text1_);
    if (!span_ok(p, 0, Text1_, Text2_, 1)) return;
    // The option's value is read as text and turned into a number. Option 1 gives layout 1 and
    // anything else gives 2, so no other number reaches the report.
    const int layout = period_number(text_of(opt_layout_.value(), NonText::shown));
    running(cmd_report_, cmd_close_,
            [&] { nl_cash_flow_statement(ctx(), text(Text2_), period_key(p), layout == 1 ? 1 : 2); });
}

// ---- Budgets.

nl_report_budgets::nl_report_budgets()
    : ReportOptionsWindow("nl_report_budgets"),
      Text1_((add<forms::Label>("lbl_period", "Period"), number_box("Text1", 2))),
      cmd_find_prd_(add<forms::Button>("cmd_find_prd", "Find Prd")),
      Text2_((add<forms::Label>("lbl_year", "Year"), number_box("Text2", 4))),
      Text3_((add<forms::Label>("lbl_dept", "Dept."), code_box("Text3"))),
      cmd_find_dept_(add<forms::Button>("cmd_find_dept", "F")),
      Label5_(add<forms::Label>("Label5", all_departments_text)),
      opt_layout_(add<forms::OptionGroup>("opt_layout", std::vector<std::string>{"Budget groups", "Groups and accounts",
                                                                                "Groups, accounts and postings"})),
      Check1_(add<forms::CheckBox>("Check1", "Year to date")),
      cmd_report_(add<ui::reportoutput>("cmd_report")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"nl_pd"});
    for (forms::Button* b : {&cmd_close_, &cmd_help_, &cmd_find_prd_, &cmd_find_dept_}) quiet_over(*b);
    for (forms::TextBox* b : {&Text1_, &Text2_})
        b->on_valid = [this] {
            check_period();
            return true;
        };
    // The department has its own flag, so leaving this box does not repeat the period check.
    Text3_.on_valid = [this] {
        check_department(f3_, Label5_);
        check_ok();
        return true;
    };
    cmd_find_prd_.on_click = [this] {
        if (auto p = pick_period()) {
            set_num(Text1_, p->first);
            Text2_.set_value(Value(p->second));
            check_period();
        }
    };
    // A picker closed without a choice leaves the department and the selector as they were.
    cmd_find_dept_.on_click = [this] {
        if (pick_department_into(f3_, Label5_)) check_ok();
    };
    help_and_close(cmd_help_, cmd_close_);
}

bool nl_report_budgets::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  Report  -  Budgets");
    Text1_.set_value(Value(text::trim(co.app_period)));
    Text2_.set_value(Value(year_key(co.app_year)));
    opt_layout_.set_value(Value(1));
    // Year to date is ticked to begin with.
    Check1_.set_value(Value(true));
    cmd_report_.Init();
    return true;
}

// Ends in check_ok and does not enable the selector itself, so a good period cannot override a bad
// department.
void nl_report_budgets::check_period() {
    check_year(f2_, text(Text2_), num(Text1_), not_exist);
    mark(f1_, f2_.ok);
    check_ok();
}

void nl_report_budgets::check_ok() { cmd_report_.enable(f1_.ok && f2_.ok && f3_.ok); }

void nl_report_budgets::run_section(int) {
    const int p = num(Text1_);
    if (!span_ok(p, 0, Text1_, Text2_, 1)) return;
    const int layout = period_number(text_of(opt_layout_.value(), NonText::shown));
    // The code is brought to one form whatever was typed: " ab " becomes "AB" and six spaces. A
    // blank box becomes eight spaces.
    const std::string dept = text::pad_right(text::upper(text::trim(text(Text3_))), 8);
    // For a blank department the name is left empty; otherwise the label's caption, such as the
    // all-departments text set at the start, would go to the report as a department's name.
    const std::string name = text::trim(dept).empty() ? std::string() : Label5_.caption();
    running(cmd_report_, cmd_close_, [&] {
        // The max turns a layout of 0 or less into 1, the budget groups alone; 2 and 3 pass
        // unchanged.
        nl_budgets(ctx(), year_key(text(Text2_)), period_key(p), dept, name, std::max(layout, 1), Check1_.checked());
    });
}

}  // namespace acc::nominal

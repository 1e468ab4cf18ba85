/*
 * Runs one options window that holds two independent report sections: one over a span of periods,
 * the other two-column at a single period. The constructor builds the controls and wires them, and
 * Init fills in the company's current period and year. When a box is left or a picker returns, the
 * handler updates that field's ok flag or adjusts the span, then check_ok turns each section's
 * output selector on or off from its own flags. A run arrives at run_section with the section's
 * number, passes span_ok once more and only then starts the report inside running.
 */
#include "nominal/windows/nl_report_balance_sheet.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {
constexpr const char* not_found = " not found?  ";
}  // namespace

// Where an initialiser has a comma expression, the label is added first and the reference binds to
// the box, the last operand. Members initialise in the header's declaration order, so that order
// is also the order in which the controls are added.
nl_report_balance_sheet::nl_report_balance_sheet()
    : ReportOptionsWindow("nl_report_balance_sheet"),
      Label1_(add<forms::Label>(
          "Label1", "Produce a Statement of Financial Position report based on selected account period/s and year. ")),
      Text1_((add<forms::Label>("lbl_period1", "Period"), number_box("Text1", 2))),
      cmd_find1_period_(add<forms::Button>("cmd_find1_period", "F")),
      Text4_((add<forms::Label>("lbl_for1", "for"), number_box("Text4", 2))),
      Text2_((add<forms::Label>("lbl_periods1", "periods"), add<forms::Label>("lbl_year1", "Year"), number_box("Text2", 4))),
      Text3_((add<forms::Label>("lbl_dept1", "Dept."), code_box("Text3"))),
      cmd_find1_department_(add<forms::Button>("cmd_find1_department", "F")),
      Label6_(add<forms::Label>("Label6", all_departments_text)),
      Check1_(add<forms::CheckBox>("Check1", "Include accounts with no balance")),
      Check2_(add<forms::CheckBox>("Check2", "Include transactions")),
      cmd_report1_(add<ui::reportoutput>("cmd_report1")),
      Label8_(add<forms::Label>("Label8", "Produce a TWO Column Statement of Financial Position report as at the "
                                          "selected account period (year to date). ")),
      Text5_((add<forms::Label>("lbl_period2", "Period"), number_box("Text5", 2))),
      cmd_find2_period_(add<forms::Button>("cmd_find2_period", "F")),
      Text6_((add<forms::Label>("lbl_year2", "Year"), number_box("Text6", 4))),
      Text7_((add<forms::Label>("lbl_dept2", "Dept."), code_box("Text7"))),
      cmd_find2_department_(add<forms::Button>("cmd_find2_department", "F")),
      Label12_(add<forms::Label>("Label12", all_departments_text)),
      cmd_report2_(add<ui::reportoutput>("cmd_report2")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"nl_pd"});
    // These numbers come back as run_section's argument, so they must match its branches.
    section_selector(cmd_report1_, 1);
    section_selector(cmd_report2_, 2);
    for (forms::Button* b : {&cmd_close_, &cmd_help_, &cmd_find1_period_, &cmd_find2_period_, &cmd_find1_department_,
                             &cmd_find2_department_})
        quiet_over(*b);
    // The handlers return true whatever the check found; a bad entry shows in its flag and a
    // disabled selector.
    for (forms::TextBox* b : {&Text1_, &Text4_})
        b->on_valid = [this] {
            span_rule();
            check_ok();
            return true;
        };
    Text2_.on_valid = [this] {
        check_year(f2_, text(Text2_), num(Text1_), not_found);
        // The span limit is taken from the year, so the period and span are adjusted only once the
        // year has passed.
        if (f2_.ok) span_rule();
        check_ok();
        return true;
    };
    Text5_.on_valid = [this] {
        two_column_lookup(f5_);
        return true;
    };
    Text6_.on_valid = [this] {
        two_column_lookup(f6_);
        return true;
    };
    Text3_.on_valid = [this] {
        check_department(f3_, Label6_);
        check_ok();
        return true;
    };
    Text7_.on_valid = [this] {
        check_department(f7_, Label12_);
        check_ok();
        return true;
    };
    remember_departments(f3_);
    remember_departments(f7_);
    // A picked pair is marked good without check_year. The span rule still has to run, as a later
    // period may leave the old span too long: with 12 periods, a span of 6 fits from period 7 but
    // not from period 9.
    cmd_find1_period_.on_click = [this] {
        if (auto p = pick_period()) {
            set_num(Text1_, p->first);
            Text2_.set_value(Value(p->second));
            mark(f2_, true);
            span_rule();
            check_ok();
            app().set_focus(Text4_);
        }
    };
    // Unlike the first picker, this one sends the picked pair through the same lookup as typed
    // values.
    cmd_find2_period_.on_click = [this] {
        if (auto p = pick_period()) {
            set_num(Text5_, p->first);
            Text6_.set_value(Value(p->second));
            two_column_lookup(f5_);
            app().set_focus(Text6_);
        }
    };
    // When the picker gives no department, the flags and focus stay as they are. The click
    // handlers below capture this lambda by copy because the local is gone once the constructor
    // returns.
    auto department = [this](Field& f, forms::Label& name, ui::reportoutput& sel) {
        if (!pick_department_into(f, name)) return;
        check_ok();
        app().set_focus(sel.button());
    };
    cmd_find1_department_.on_click = [this, department] { department(f3_, Label6_, cmd_report1_); };
    cmd_find2_department_.on_click = [this, department] { department(f7_, Label12_, cmd_report2_); };
    help_and_close(cmd_help_, cmd_close_);
}

bool nl_report_balance_sheet::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    set_caption(co.app_nl + "  -  Report  -  Statement of Financial Position");
    const std::string period = period_key(co.app_period), year = year_key(co.app_year);
    for (forms::TextBox* b : {&Text1_, &Text5_}) b->set_value(Value(period));
    for (forms::TextBox* b : {&Text2_, &Text6_}) b->set_value(Value(year));
    Text4_.set_value(Value("1"));
    // Eight spaces are the blank department, the same width run_section pads the code to.
    for (forms::TextBox* b : {&Text3_, &Text7_}) b->set_value(Value(std::string(8, ' ')));
    for (forms::CheckBox* c : {&Check1_, &Check2_}) c->set_value(Value(false));
    cmd_report1_.Init();
    cmd_report2_.Init();
    return true;
}

// Keeps the span inside the year. With m = 12, period 10 and span 5, 10 + 5 is over 13, so the
// span becomes 12 - 10 + 1 = 3, covering periods 10 to 12. A period of 14 becomes 12 with a span
// of 1.
void nl_report_balance_sheet::span_rule() {
    const int m = max_period(text(Text2_)), p = num(Text1_), n = num(Text4_);
    if (p > m) {
        set_num(Text1_, m);
        Text4_.set_value(Value("1 "));
    } else if (p + n > m + 1) {
        set_num(Text4_, m - p + 1);
    }
}

// Period and year are checked as a pair whichever box was left; the result goes to the field
// passed in.
void nl_report_balance_sheet::two_column_lookup(Field& left) {
    check_year(left, text(Text6_), num(Text5_), not_found);
    check_ok();
}

void nl_report_balance_sheet::check_ok() {
    cmd_report1_.enable(f1_.ok && f4_.ok && f2_.ok && f3_.ok);
    cmd_report2_.enable(f5_.ok && f6_.ok && f7_.ok);
}

void nl_report_balance_sheet::run_section(int section) {
    if (section == 1) {
        // The period is read once, so the value that passed span_ok is the one reported.
        const int p = num(Text1_);
        if (!span_ok(p, num(Text4_), Text1_, Text2_, 1)) return;
        running(cmd_report1_, cmd_close_, [&] {
            nl_balance_sheet(ctx(), text(Text2_), period_key(p), text(Text4_), text::pad_right(text(Text3_), 8),
                             Check1_.checked() ? "Y" : "N", Check2_.checked());
        });
    } else if (section == 2) {
        // There is no span box here: span_ok gets 0 and the report a fixed "1" in the place where
        // the first section passes its number of periods.
        const int p = num(Text5_);
        if (!span_ok(p, 0, Text5_, Text6_, 1800)) return;
        running(cmd_report2_, cmd_close_, [&] {
            nl_balance_sheet_2col(ctx(), text(Text6_), period_key(p), "1", text::pad_right(text(Text7_), 8));
        });
    }
}

}  // namespace acc::nominal

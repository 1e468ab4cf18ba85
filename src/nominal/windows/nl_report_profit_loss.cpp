/*
 * Builds one window holding three separate profit and loss requests, checks what is entered in
 * each, and hands the choices to the report procedures. The constructor creates and places the
 * controls and wires their events; Init then fills the boxes from the company's current year and
 * period. Validation handlers cut period counts to fit the year or mark a field good or bad, and
 * check_sections turns those marks into enabled or disabled report buttons. A run arrives at
 * run_section with the section's number, where the entries are tested once more before a report is
 * called.
 */
#include "nominal/windows/nl_report_profit_loss.h"

#include "frame/session.h"
#include "frame/window/window_setup.h"
#include "nominal/reports/nl_report_keys.h"
#include "nominal/windows/nl_report_print.h"
#include "platform/sys/text.h"

namespace acc::nominal {

namespace {
constexpr const char* separate_columns = "Periods in Separate Cols";
constexpr const char* one_column = "All Periods in One Column";
// Joined straight onto a period key, hence the leading space: year 2023 and period 13 give
// "Account period 2023/13 does not exist?".
constexpr const char* not_exist = " does not exist?  ";
}  // namespace

// The control members are references, so each must be bound here as its control is added. C++ runs
// these initialisers in the order the members are declared in the class, whatever order is written
// here; keep the two lists in step.
nl_report_profit_loss::nl_report_profit_loss()
    : ReportOptionsWindow("nl_report_profit_loss"),
      Label1_(add<forms::Label>("Label1")),
      Text1_(number_box("Text1", 2)),
      cmd_find_prd1_(add<forms::Button>("cmd_find_prd1", "F")),
      Text4_(number_box("Text4", 2)),
      Text2_(number_box("Text2", 4)),
      Text3_(code_box("Text3")),
      cmd_find_dept1_(add<forms::Button>("cmd_find_dept1", "F")),
      Label5_(add<forms::Label>("Label5", all_departments_text)),
      Combo1_(add<forms::ComboBox>("Combo1")),
      Check1_(add<forms::CheckBox>("Check1", "Include accounts with no balance")),
      Check3_(add<forms::CheckBox>("Check3", "Include transactions")),
      cmd_report1_(add<ui::reportoutput>("cmd_report1")),
      Label2_(add<forms::Label>("Label2")),
      Text6_(number_box("Text6", 2)),
      cmd_find_prd2_(add<forms::Button>("cmd_find_prd2", "F")),
      Text8_(number_box("Text8", 2)),
      Text7_(number_box("Text7", 4)),
      Text9_(number_box("Text9", 4)),
      Text5_(code_box("Text5")),
      cmd_find_dept2_(add<forms::Button>("cmd_find_dept2", "F")),
      Label13_(add<forms::Label>("Label13", all_departments_text)),
      Check2_(add<forms::CheckBox>("Check2", "Include accounts with no balance")),
      cmd_report2_(add<ui::reportoutput>("cmd_report2")),
      Label3_(add<forms::Label>("Label3", "Produce a Profit && Loss 2 column report based on selected period/s, and year.")),
      Text11_(number_box("Text11", 2)),
      cmd_find_prd3_(add<forms::Button>("cmd_find_prd3", "F")),
      Text13_(number_box("Text13", 2)),
      Text12_(number_box("Text12", 4)),
      Reportoutput1_(add<ui::reportoutput>("Reportoutput1")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")),
      cmd_close_(add<forms::Button>("cmd_close", "Close")) {
    uses_tables({"nl_pd"});

    // Three sections side by side: periods of a year, years side by side, two columns.
    struct Place {
        forms::Control& c;
        int x, y, w, h;
    };
    // Left edges of the second and third sections. The first starts at 10, so each section is 310
    // further right: an output block 300 wide plus a gap of 10. The third block ends at 930,
    // inside the window width of 940.
    const int s2 = 320, s3 = 630;
    auto label = [this](const char* name, const char* caption) -> forms::Control& { return add<forms::Label>(name, caption); };
    // Filling this array also creates the fixed caption labels, through the label helper. Braced
    // initialisers are evaluated left to right, so the labels are added in the order listed;
    // moving an entry changes that order as well as the table.
    const Place places[] = {
        {Label1_, 10, 10, 280, 36}, {label("lbl_period1", "Period"), 10, 56, 50, 20}, {Text1_, 65, 54, 36, 22},
        {cmd_find_prd1_, 105, 54, 24, 22}, {label("lbl_for1", "for"), 135, 56, 24, 20}, {Text4_, 162, 54, 36, 22},
        {label("lbl_periods1", "periods"), 203, 56, 60, 20}, {label("lbl_year1", "Year"), 10, 84, 50, 20},
        {Text2_, 65, 82, 56, 22}, {label("lbl_dept1", "Dept."), 10, 112, 50, 20}, {Text3_, 65, 110, 90, 22},
        {cmd_find_dept1_, 160, 110, 24, 22}, {Label5_, 10, 138, 280, 20}, {label("lbl_show", "Show"), 10, 166, 50, 20},
        {Combo1_, 65, 164, 220, 22}, {Check1_, 10, 194, 280, 20}, {Check3_, 10, 218, 280, 20},
        {cmd_report1_, 10, 252, 300, 72},
        {Label2_, s2, 10, 280, 52}, {label("lbl_period2", "Period"), s2, 72, 50, 20}, {Text6_, s2 + 55, 70, 36, 22},
        {cmd_find_prd2_, s2 + 95, 70, 24, 22}, {label("lbl_for2", "for"), s2 + 125, 72, 24, 20},
        {Text8_, s2 + 152, 70, 36, 22}, {label("lbl_periods2", "periods"), s2 + 193, 72, 60, 20},
        {label("lbl_year2", "Year"), s2, 100, 50, 20}, {Text7_, s2 + 55, 98, 56, 22},
        {label("lbl_to2", "to"), s2 + 118, 100, 20, 20}, {Text9_, s2 + 140, 98, 56, 22},
        {label("lbl_dept2", "Dept."), s2, 128, 50, 20}, {Text5_, s2 + 55, 126, 90, 22},
        {cmd_find_dept2_, s2 + 150, 126, 24, 22}, {Label13_, s2, 154, 280, 20}, {Check2_, s2, 194, 280, 20},
        {cmd_report2_, s2, 252, 300, 72},
        {Label3_, s3, 10, 280, 36}, {label("lbl_period3", "Period"), s3, 56, 50, 20}, {Text11_, s3 + 55, 54, 36, 22},
        {cmd_find_prd3_, s3 + 95, 54, 24, 22}, {label("lbl_for3", "for"), s3 + 125, 56, 24, 20},
        {Text13_, s3 + 152, 54, 36, 22}, {label("lbl_periods3", "periods"), s3 + 193, 56, 60, 20},
        {label("lbl_year3", "Year"), s3, 84, 50, 20}, {Text12_, s3 + 55, 82, 56, 22},
        {Reportoutput1_, s3, 252, 300, 72},
        {cmd_help_, 10, 340, 80, 26}, {cmd_close_, s3 + 220, 340, 80, 26},
    };
    for (const Place& p : places) p.c.move(p.x, p.y, p.w, p.h);
    set_width(940);
    set_height(380);
    // List positions count from 1, so the order of these two calls fixes separate columns as 1 and
    // one column as 2. Later code tests those positions, not the texts.
    Combo1_.add_item(separate_columns);
    Combo1_.add_item(one_column);
    // The numbers given here are the ones run_section branches on.
    section_selector(cmd_report1_, 1);
    section_selector(cmd_report2_, 2);
    section_selector(Reportoutput1_, 3);
    for (forms::Button* b : {&cmd_close_, &cmd_help_, &cmd_find_dept1_, &cmd_find_dept2_}) quiet_over(*b);

    // The span limits: m is the last period of the section's year.
    auto limit = [this](forms::TextBox& p_box, forms::TextBox& n_box, const std::string& year, bool cut_n, bool always) {
        // A start at p leaves room for m - p + 1 periods. With m = 12, p = 10 and n = 5, the sum
        // 15 is above 13, so n becomes 3 and the span covers periods 10 to 12.
        const int m = max_period(year), p = num(p_box), n = num(n_box);
        // A start beyond the year is pulled back to its last period. From there just one period
        // fits, which is what cut_n sets the count to.
        if (p > m) {
            set_num(p_box, m);
            if (cut_n) set_num(n_box, 1);
        } else if (always || p + n > m + 1) {
            set_num(n_box, m - p + 1);
        }
    };
    // The handlers hold their own copy of limit, because it is a local of the constructor and they
    // run long after it has returned. Capturing it by reference would leave them with a dangling
    // one.
    Text1_.on_valid = [this, limit] {
        limit(Text1_, Text4_, text(Text2_), true, false);
        check_sections();
        return true;
    };
    Text4_.on_valid = [this, limit] {
        limit(Text1_, Text4_, text(Text2_), false, false);
        return true;
    };
    // Reacts while the count is being changed, so the layout list and the transactions box already
    // suit the new span before the field is validated.
    Text4_.on_interactive_change = [this] { layout_follows_span(); };
    Text2_.on_valid = [this] {
        year1();
        return true;
    };
    Text3_.on_valid = [this] {
        check_department(f3_, Label5_);
        check_sections();
        return true;
    };
    remember_departments(f3_);
    Combo1_.on_interactive_change = [this] {
        // Transactions can be listed in the one-column layout but not in separate columns. The box
        // is cleared as well as disabled, since run_section reads its tick without asking whether
        // it is enabled.
        const bool one = Combo1_.list_index() == 2;
        if (!one) Check3_.set_value(Value(false));
        Check3_.set_enabled(one);
    };
    // Here the last argument makes limit reset the count even when the old one would fit: a new
    // start of 4 in a year of 12 periods sets it to 9, the rest of the year. Editing the count
    // itself, below, just trims it.
    Text6_.on_valid = [this, limit] {
        limit(Text6_, Text8_, text(Text7_), true, true);
        check_sections();
        return true;
    };
    Text8_.on_valid = [this, limit] {
        limit(Text6_, Text8_, text(Text7_), true, false);
        return true;
    };
    Text7_.on_valid = [this] {
        first_year2();
        return true;
    };
    Text9_.on_valid = [this] {
        last_year2();
        return true;
    };
    Text5_.on_valid = [this] {
        check_department(f5_, Label13_);
        check_sections();
        return true;
    };
    remember_departments(f5_);
    Text11_.on_valid = [this, limit] {
        limit(Text11_, Text13_, text(Text12_), true, false);
        check_sections();
        return true;
    };
    Text13_.on_valid = [this, limit] {
        limit(Text11_, Text13_, text(Text12_), true, false);
        return true;
    };
    Text12_.on_valid = [this] {
        year3();
        return true;
    };

    // A picked period brings its own year, so the year field is marked good without another
    // lookup. The count is limited after both boxes are set, because the limit depends on the new
    // year and the new start. If nothing is picked, the section stays as it was.
    cmd_find_prd1_.on_click = [this, limit] {
        if (auto p = pick_period()) {
            set_num(Text1_, p->first);
            Text2_.set_value(Value(p->second));
            mark(f2_, true);
            limit(Text1_, Text4_, text(Text2_), true, false);
            check_sections();
            app().set_focus(cmd_report1_.button());
        }
    };
    // Unlike the other two period pickers, this one still goes through first_year2, because the
    // picked year also has to be compared with the end year. That call refreshes the report
    // buttons too.
    cmd_find_prd2_.on_click = [this, limit] {
        if (auto p = pick_period()) {
            set_num(Text6_, p->first);
            Text7_.set_value(Value(p->second));
            limit(Text6_, Text8_, text(Text7_), true, true);
            first_year2();
            app().set_focus(Text8_);
        }
    };
    cmd_find_prd3_.on_click = [this, limit] {
        if (auto p = pick_period()) {
            set_num(Text11_, p->first);
            Text12_.set_value(Value(p->second));
            mark(f12_, true);
            limit(Text11_, Text13_, text(Text12_), true, false);
            check_sections();
            app().set_focus(Reportoutput1_.button());
        }
    };
    // When no department is picked the handler leaves at once, keeping the buttons and the focus
    // as they are.
    cmd_find_dept1_.on_click = [this] {
        if (!pick_department_into(f3_, Label5_)) return;
        check_sections();
        app().set_focus(Text1_);
    };
    cmd_find_dept2_.on_click = [this] {
        if (!pick_department_into(f5_, Label13_)) return;
        check_sections();
        app().set_focus(cmd_report2_.button());
    };
    help_and_close(cmd_help_, cmd_close_);
}

bool nl_report_profit_loss::Init() {
    frame::setup_display(*this);
    app().formpos(*this);
    const frame::CompanyContext& co = app().company();
    const std::string term = co.app_term_p_and_l;
    set_caption(co.app_nl + "  -  Report " + term);
    Label1_.set_caption("Produce a " + term + " based on selected period/s, and year.");
    Label2_.set_caption("Produce a " + term +
                        " report based on selected department (optional) and period/s, for a range of years.");
    // The year is needed as a number for the range of years in the second section; the single-year
    // boxes take the key form from year_key instead.
    const int year = std::atoi(text::trim(co.app_year).c_str());
    const std::string period = text::trim(co.app_period);
    Text1_.set_value(Value(period));
    Text4_.set_value(Value("1"));
    Text2_.set_value(Value(year_key(co.app_year)));
    Text3_.set_value(Value(""));
    // Position 0 selects neither layout. The span starts at one period, where the layout makes no
    // difference, so the list is also locked until the count rises above 1.
    Combo1_.set_list_index(0);
    Combo1_.set_read_only(true);
    Check1_.set_value(Value(false));
    Check3_.set_value(Value(false));
    Text6_.set_value(Value("1"));
    // The year range opens on three years, full length: with a current year of 2024 it runs from
    // 2022 to 2024, and the count is the number of periods in 2022.
    set_num(Text8_, max_period(std::to_string(year - 2)));
    Text7_.set_value(Value(std::to_string(year - 2)));
    Text9_.set_value(Value(std::to_string(year)));
    Text5_.set_value(Value(""));
    Check2_.set_value(Value(false));
    // Start 1 with the current period as the count gives the year to date: in period 7 the
    // two-column report covers periods 1 to 7.
    Text11_.set_value(Value("1"));
    Text13_.set_value(Value(period));
    Text12_.set_value(Value(year_key(co.app_year)));
    for (ui::reportoutput* r : {&cmd_report1_, &cmd_report2_, &Reportoutput1_}) r->Init();
    return true;
}

// Keeps the layout list in step with the count. More than one period unlocks it and selects
// separate columns, which rules out transactions; a single period empties and locks it and allows
// transactions again.
void nl_report_profit_loss::layout_follows_span() {
    if (num(Text4_) > 1) {
        Combo1_.set_read_only(false);
        Combo1_.set_list_index(1);
        Check3_.set_value(Value(false));
        Check3_.set_enabled(false);
    } else {
        Combo1_.set_list_index(0);
        Combo1_.set_read_only(true);
        Check3_.set_enabled(true);
    }
}

// Each button depends on the marks of its own section alone, so a bad entry in one section does
// not block the other two. Call this after any change to a mark, or the buttons will show the old
// state.
void nl_report_profit_loss::check_sections() {
    cmd_report1_.enable(f1_.ok && f4_.ok && f2_.ok && f3_.ok);
    cmd_report2_.enable(f5_.ok && f6_.ok && f7_.ok && f8_.ok && f9_.ok);
    Reportoutput1_.enable(f11_.ok && f13_.ok && f12_.ok);
}

void nl_report_profit_loss::year1() {
    check_year(f2_, text(Text2_), num(Text1_), not_exist);
    check_sections();
}

// The new year may have fewer periods than the old one, so the count is validated again against
// it. That waits until the year has passed its check, since the limit is taken from that year.
void nl_report_profit_loss::year3() {
    check_year(f12_, text(Text12_), num(Text11_), not_exist);
    if (f12_.ok) Text13_.Valid();
    check_sections();
}

// Both year marks are reset first, because the order of the years is judged on the pair and a
// change to either box can settle it. The start year must contain the chosen period and must not
// be later than the end year.
void nl_report_profit_loss::first_year2() {
    mark(f7_, true);
    mark(f9_, true);
    const int p = num(Text6_);
    if (!period_exists(text(Text7_), p)) {
        mark(f7_, false);
        tell("Account period " + text::trim(text(Text7_)) + "/" + std::to_string(p) + not_exist, "Invalid input", true);
    } else if (num(Text7_) > num(Text9_)) {
        mark(f7_, false);
        Text8_.Valid();
    }
    check_sections();
}

// Mirror of first_year2 for the end year, putting the fault on the end box. Equal years pass, so a
// range of one year is accepted.
void nl_report_profit_loss::last_year2() {
    mark(f7_, true);
    mark(f9_, true);
    const int p = num(Text6_);
    if (!period_exists(text(Text9_), p)) {
        mark(f9_, false);
        tell("Account period " + text::trim(text(Text9_)) + "/" + std::to_string(p) + not_exist, "Invalid input");
    } else if (num(Text9_) < num(Text7_)) {
        mark(f9_, false);
        tell("The report end year must be after the start year.  ", "Invalid input");
    }
    check_sections();
}

// Each branch stops at the first entry that fails, before any report is started.
void nl_report_profit_loss::run_section(int section) {
    if (section == 1) {
        const int p = num(Text1_);
        if (!span_ok(p, num(Text4_), Text1_, Text2_, 1)) return;
        const std::string year = text(Text2_), period = period_key(p), span = text(Text4_);
        const std::string dept = text(Text3_), zero = Check1_.checked() ? "Y" : "N";
        // For a single period the list is at 0, so this is false and the ordinary report is used,
        // which is also the one that can show transactions.
        const bool columns = Combo1_.list_index() == 1, trans = Check3_.checked();
        const bool by_dept = !text::trim(dept).empty();
        running(cmd_report1_, cmd_close_, [&] {
            // Layout and department together choose one of four reports. The two with a column per
            // period take no transactions argument, which is why the window clears that box for
            // them.
            if (columns) by_dept ? nl_profit_loss_periods_by_dept(ctx(), year, period, span, dept, zero)
                                 : nl_profit_loss_periods(ctx(), year, period, span, zero);
            else by_dept ? nl_profit_loss_by_dept(ctx(), year, period, span, dept, zero, trans)
                         : nl_profit_loss(ctx(), year, period, span, zero, trans);
        });
    } else if (section == 2) {
        if (num(Text6_) == 0) return required(need_period_text, Text6_);
        if (num(Text8_) < 1) return required("You must enter a valid number of account periods.  ", Text8_);
        if (num(Text7_) == 0) return required("You must enter a valid financial year start.  ", Text7_);
        if (num(Text9_) == 0) return required("You must enter a valid financial year end.  ", Text9_);
        // One report serves both cases here: the department is passed on even when blank, unlike
        // the first section, which picks a different report for it.
        running(cmd_report2_, cmd_close_, [&] {
            nl_profit_loss_by_dept_annual(ctx(), text(Text7_), text(Text9_), period_key(num(Text6_)), text(Text8_),
                                          text(Text5_), Check2_.checked() ? "Y" : "N");
        });
    } else if (section == 3) {
        const int p = num(Text11_);
        if (!span_ok(p, num(Text13_), Text11_, Text12_, 1800)) return;
        running(Reportoutput1_, cmd_close_,
                [&] { nl_profit_loss_2col(ctx(), text(Text12_), period_key(p), text(Text13_)); });
    }
}

}  // namespace acc::nominal

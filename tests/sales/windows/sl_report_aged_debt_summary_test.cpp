// The aged debtors report window driven as a user would: its opening from the menu and
// from credit control, the compact, wide and date rules, the date picker, the department
// check, the report each choice runs, and the options kept on closing.
#include <gtest/gtest.h>

#include "sales/windows/sl_report_aged_debt_summary.h"
#include "sales/windows/sl_windows.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Opens the window through the fixture's app object, works its controls by click, focus or direct
// setting, and then reads back control state, message texts and the title of the last run in
// ac_rh. SetUp gives each test the departments NORTH and SOUTH, the program date 14 March 2025 and
// empty preferences, and the expected list positions, dates and titles rest on these. A test that
// needs other preferences or another date must set them before it calls open, because the window
// takes its starting state while it opens.
class SlReportAgedDebtTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        register_sales_windows(registry);
        department("NORTH");
        department("SOUTH");
        app->program.date = d(2025, 3, 14);
        app->user.prefs = "";
    }
    // Puts the messages shown so far into the failure text, so a refused opening reports its
    // reason. The cast is to a reference, so a form of another class under this name throws
    // instead of giving null.
    sl_report_aged_debt_summary& open(std::vector<Value> params = {}) {
        forms::Form* f = app->open("sl_report_aged_debt_summary", std::move(params));
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<sl_report_aged_debt_summary&>(*f);
    }
    static forms::CheckBox& tick(forms::Form& w, const char* n) { return w.get<forms::CheckBox>(n); }
    static forms::ComboBox& list(forms::Form& w, const char* n) { return w.get<forms::ComboBox>(n); }
    static forms::TextBox& date_box(forms::Form& w) { return w.get<forms::TextBox>("txt_date"); }
    void run(forms::Form& w) { app->click(w.get<ui::reportoutput>("cmd_report").button()); }
    // Reads through a new session of its own and takes the record at position reccount as the
    // latest run. An empty table gives an empty string, so a run that was never kept fails the
    // title comparison without a read past the end.
    std::string last_title() {
        db::DataSession s(app->environment());
        db::Cursor& rh = s.open("ac_rh");
        if (rh.reccount() == 0) return {};
        rh.go(rh.reccount());
        return rh.trimmed("rh_name");
    }
};

TEST_F(SlReportAgedDebtTest, OpenedFromTheMenuByANewUser) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Report Aged Debtors Summary");
    EXPECT_EQ(tick(w, "chk_pence").caption(), "Include Pence");
    EXPECT_TRUE(tick(w, "chk_pence").checked());
    for (const char* n : {"chk_credit", "chk_detail", "chk_compact", "chk_dispute", "chk_wide"})
        EXPECT_FALSE(tick(w, n).checked()) << n;
    EXPECT_EQ(list(w, "cbo_method").list_index(), 1);
    EXPECT_EQ(list(w, "cbo_department").list_index(), 1);
    // List positions count from 1, so index 1 is All and SOUTH is 4; the tests that pass or set an
    // index rely on this order.
    EXPECT_EQ(w.departments, (std::vector<std::string>{"All", "None", "NORTH", "SOUTH"}));
    EXPECT_EQ(date_box(w).value().date(), d(2025, 3, 14));
    EXPECT_FALSE(list(w, "cbo_department").read_only());
    // The menu rows open it.
    app->release_all();
    EXPECT_NE(app->open("sl_report_aged_debt_summary"), nullptr);
}

TEST_F(SlReportAgedDebtTest, ArgumentsFromCreditControlAndTheWorkingDate) {
    // The arguments are, in order, credit, pence, method and department. The values 1, 0, 5 and 4
    // tick credit, clear pence, which a new user has ticked, choose method 5 and pick the fourth
    // department, SOUTH.
    auto& w = open({Value(Decimal(1)), Value(Decimal(0)), Value(Decimal(5)), Value(Decimal(4))});
    EXPECT_TRUE(tick(w, "chk_credit").checked());
    EXPECT_FALSE(tick(w, "chk_pence").checked());
    EXPECT_EQ(list(w, "cbo_method").list_index(), 5);
    EXPECT_EQ(w.department_choice(), "SOUTH");
    app->release_all();
    // A working date other than today: the rule holds from the opening on.
    app->program.date_use_todays_date = false;
    app->program.date = d(2025, 2, 28);
    // Department 3 would be NORTH, but the working date lies in the past, so the rule overrides
    // the argument with ##ALL## and locks the list. Method 2 is still taken.
    auto& past = open({Value("x"), Value("y"), Value(Decimal(2)), Value(Decimal(3))});
    EXPECT_EQ(list(past, "cbo_method").list_index(), 2);
    EXPECT_EQ(past.department_choice(), "##ALL##");
    EXPECT_TRUE(list(past, "cbo_department").read_only());
    EXPECT_TRUE(tick(past, "chk_dispute").read_only());
    run(past);
    EXPECT_EQ(last_title(), "Aged Debtors Summary (as of 28/02/25)");
}

TEST_F(SlReportAgedDebtTest, CompactWideAndDateRules) {
    // The closing 3 is the remembered method that must come back once compact is cleared further
    // down.
    app->user.prefs = "YNNNNNN3";
    auto& w = open();
    // Date and detail are given values that compact has to change; without them the later checks
    // for a cleared tick and a restored date would prove nothing.
    date_box(w).set_value(Value(d(2025, 3, 1)));
    app->set_value_as_user(tick(w, "chk_detail"), Value(true));
    app->click(tick(w, "chk_compact"));
    EXPECT_EQ(list(w, "cbo_method").list_index(), 0);
    EXPECT_TRUE(list(w, "cbo_method").read_only());
    EXPECT_FALSE(tick(w, "chk_detail").checked());
    EXPECT_FALSE(tick(w, "chk_detail").enabled());
    EXPECT_FALSE(tick(w, "chk_wide").enabled());
    EXPECT_EQ(date_box(w).value().date(), d(2025, 3, 14)) << "the working date";
    EXPECT_TRUE(date_box(w).read_only());
    run(w);
    EXPECT_EQ(last_title(), "Aged Debtors Summary (Compact)");
    EXPECT_TRUE(date_box(w).read_only()) << "still compact after the run";
    EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());
    // The second click clears compact. The box returns to 1 March, which is before the working
    // date of 14 March, so the department list stays locked for the date although compact no
    // longer applies.
    app->click(tick(w, "chk_compact"));
    EXPECT_EQ(date_box(w).value().date(), d(2025, 3, 1)) << "the date it held";
    EXPECT_EQ(list(w, "cbo_method").list_index(), 3) << "the remembered method";
    EXPECT_FALSE(date_box(w).read_only());
    EXPECT_TRUE(list(w, "cbo_department").read_only()) << "a past date";
    app->click(tick(w, "chk_wide"));
    EXPECT_FALSE(tick(w, "chk_compact").enabled());
    // The picker: a date chosen is put in the box and the rule applied.
    ui.answer_modal("find_date", Value(d(2025, 3, 14)));
    app->click(w.get<forms::Button>("cmd_date"));
    EXPECT_EQ(date_box(w).value().date(), d(2025, 3, 14));
    EXPECT_FALSE(list(w, "cbo_department").read_only());
    EXPECT_FALSE(tick(w, "chk_dispute").read_only());
    // While the run goes on (the device receiving it) the controls are locked.
    output_to(frame::device::spreadsheet);
    w.get<ui::reportoutput>("cmd_report").combo().set_list_index(app->report.output);
    bool locked = false;
    // The delivery hook is called in the middle of the run, the one moment when the lock can be
    // seen. As locked starts false, the later check also fails if the hook is never reached.
    frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet&, const frame::SheetFormats&,
                                                        const std::string&) {
        locked = !w.get<forms::Button>("cmd_close").enabled() && !w.get<forms::Button>("cmd_date").enabled() &&
                 date_box(w).read_only() && !w.get<ui::reportoutput>("cmd_report").enable();
        return true;
    };
    run(w);
    EXPECT_EQ(last_title(), "Aged Debtors Summary");
    EXPECT_TRUE(locked);
    EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());
    EXPECT_FALSE(date_box(w).read_only());
}

TEST_F(SlReportAgedDebtTest, NoDepartmentRunsNothingAndClosingKeepsFourOptions) {
    auto& w = open();
    const int64_t before = runs_kept();
    // Index 0 means no selection. Moving the focus into the list and out again is what sets off
    // its check.
    list(w, "cbo_department").set_list_index(0);
    app->set_focus(list(w, "cbo_department"));
    app->set_focus(tick(w, "chk_wide"));
    EXPECT_EQ(ui.message_texts().back(), "You must make a valid 'Department' selection from the list.  ");
    EXPECT_FALSE(w.get<ui::reportoutput>("cmd_report").enable()) << "Run Report stays disabled";
    // A second run while one is in progress is refused by the output control.
    list(w, "cbo_department").set_list_index(1);
    app->set_focus(list(w, "cbo_department"));
    app->set_focus(tick(w, "chk_wide"));
    // The flag is set by hand to stand for a run in progress and cleared straight afterwards, so
    // the clicks and the closing below work without one.
    app->report.running = true;
    run(w);
    app->report.running = false;
    EXPECT_EQ(ui.message_texts().back(),
              "Sorry, you can not run a report while another report is in progress (even if it is paused).  ");
    EXPECT_EQ(runs_kept(), before);
    EXPECT_EQ(app->user.prefs, "") << "nothing kept before Close";
    app->click(tick(w, "chk_detail"));
    app->click(tick(w, "chk_wide"));
    app->click(w.get<forms::Button>("cmd_close"));
    EXPECT_FALSE(app->is_open(&w));
    // The whole text is compared, so the blanks that hold the options at their positions count as
    // much as the letters.
    EXPECT_EQ(app->user.prefs, "             NYY N");
}

}  // namespace
}  // namespace acc::sales

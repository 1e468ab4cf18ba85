// The profit and loss and statement of financial position windows driven as a user
// would: the span limits, the year and department checks and their colours, the
// layout choice, the refusals of Run Report and the report each section runs.
#include "support/nl_reports_fixture.h"
#include "frame/menu/main_menu.h"
#include "frame/report/output_selector.h"
#include "nominal/reports/nl_reports.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/menu.h"
#include "frame/window/input_flags.h"

namespace acc::nominal::testing {
namespace {

// Drives the ledger's report windows and the budget details window through the app object, then
// checks boxes, messages, button states and the text that a run leaves on the clipboard. A test
// posts its journals first, opens a window into the shared pointer w, types into boxes and runs a
// section; the other helpers read through w, so a window must be open before they are called.
// Reports add to the same clipboard text, and the last message stays until cleared. A test
// therefore clears these between steps where an older result could satisfy a later check.
class ReportWindowTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        register_nominal_windows(registry);
    }
    forms::Form& open(const char* name) {
        w = app->open(name);
        EXPECT_NE(w, nullptr);
        // Every selector delivers to the clipboard.
        for (const char* sel : {"cmd_report1", "cmd_report2", "Reportoutput1"})
            if (w->find(sel)) w->get<forms::ComboBox>(std::string(sel) + ".Combo1").set_list_index(app->report.output);
        return *w;
    }
    // The pointer w must be set first; a window released through w leaves it stale until the next
    // open.
    forms::TextBox& box(const std::string& name) { return w->get<forms::TextBox>(name); }
    // Trims the padding, so a period held as " 3" compares equal to "3". Tests that care about the
    // padding read the box's value directly.
    std::string value(const std::string& name) { return text::trim(text_of(box(name).value(), NonText::shown)); }
    // Setting the value alone does not finish an entry: the cuts, messages and colours checked
    // after a call come when focus moves away, here to the help button.
    void type(const std::string& name, const std::string& v) {
        app->set_value_as_user(box(name), Value(v));
        app->set_focus(w->get<forms::Button>("cmd_help"));  // leaves the box: its Valid runs
    }
    bool runs(const std::string& sel) { return w->get<forms::Button>(sel + ".cmd_report").effectively_enabled(); }
    void run(const std::string& sel) { app->click(w->get<forms::Button>(sel + ".cmd_report")); }
    // Gives an empty string when there is no message, so a comparison fails cleanly instead of
    // reading through null.
    std::string last_text() { return ui.last_message() ? ui.last_message()->message.text : ""; }

    forms::Form* w = nullptr;
};

TEST_F(ReportWindowTest, ProfitAndLossSections) {
    dept_journal(d(2025, 3, 3), bank, sales, "70.00", "NORTH");
    open("nl_report_profit_loss");
    EXPECT_EQ(w->caption(), "Nominal Ledger  -  Report Profit and Loss");
    EXPECT_EQ(value("Text1"), "3");
    EXPECT_EQ(value("Text4"), "1");
    EXPECT_EQ(value("Text13"), "3");
    EXPECT_EQ(value("Text7"), "2023");
    forms::ComboBox& layout = w->get<forms::ComboBox>("Combo1");
    EXPECT_EQ(layout.list_index(), 0);
    EXPECT_TRUE(layout.read_only());

    // Period 10 for 5 periods of a 12-period year is cut to 3; period 15 becomes 12 for 1.
    type("Text1", "10");
    // Periods 10, 11 and 12 are what the year has left: 12 - 10 + 1 = 3.
    type("Text4", "5");
    EXPECT_EQ(value("Text4"), "3");
    // With the period brought back to 12, one period is left, 12 - 12 + 1 = 1, so the 3 kept from
    // the step before drops to 1.
    type("Text1", "15");
    EXPECT_EQ(value("Text1"), "12");
    EXPECT_EQ(value("Text4"), "1");
    // More than one period: a column per period, no postings; one column lets them in again.
    app->type_as_user(box("Text4"), Value("2"));
    EXPECT_EQ(layout.list_index(), 1);
    EXPECT_FALSE(w->get<forms::CheckBox>("Check3").enabled());
    app->choose_item(layout, Value("All Periods in One Column"));
    EXPECT_TRUE(w->get<forms::CheckBox>("Check3").enabled());

    // An unknown department: the message, the mandatory colour, Run Report off.
    type("Text3", "west");
    EXPECT_EQ(last_text(), "Department code not found?     ");
    EXPECT_EQ(box("Text3").back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(runs("cmd_report1"));
    // The code is accepted in lower case, and a good department turns the run on again after the
    // refusal.
    type("Text3", "north");
    EXPECT_EQ(w->get<forms::Label>("Label5").caption(), "NORTH");
    EXPECT_TRUE(runs("cmd_report1"));
    // Back to March alone, the period of the NORTH journal; Check3 then lists the postings, which
    // is how the journal's own line of 03/03/25 comes to be printed.
    type("Text1", "3");
    type("Text4", "1");
    app->click(w->get<forms::CheckBox>("Check3"));
    run("cmd_report1");
    EXPECT_TRUE(has("Department: NORTH"));
    EXPECT_EQ(at(line_of("4000"), 49, 18), "70.00");
    EXPECT_NE(line_of("03/03/25").find("Dept journal"), std::string::npos);

    // Years: a first year after the last is only coloured; the last year before it says so.
    ui.clear_messages();
    type("Text7", "2026");
    EXPECT_EQ(last_text(), "Account period 2026/1 does not exist?  ");
    type("Text7", "2025");
    type("Text9", "2024");
    EXPECT_EQ(last_text(), "The report end year must be after the start year.  ");
    EXPECT_FALSE(runs("cmd_report2"));
    // The same year at both ends is accepted, whatever the wording of the message suggests: 2025
    // to 2025 runs, 2025 to 2024 does not.
    type("Text9", "2025");
    EXPECT_TRUE(runs("cmd_report2"));

    // The two-column section: a period 0 is refused at Run Report.
    type("Text11", "0");
    run("Reportoutput1");
    EXPECT_EQ(last_text(), "You must enter a valid account period number.  ");
}

TEST_F(ReportWindowTest, StatementOfFinancialPositionLayouts) {
    journal(d(2025, 3, 3), bank, capital, "900.00");
    open("nl_report_balance_sheet");
    EXPECT_EQ(w->caption(), "Nominal Ledger  -  Report  -  Statement of Financial Position");
    // Read untrimmed to pin the padding: the period is padded on the left to two characters, the
    // number of periods, checked below as "1 ", on the right.
    EXPECT_EQ(text_of(box("Text1").value()), " 3");
    type("Text1", "10");
    type("Text4", "5");
    EXPECT_EQ(value("Text4"), "3");
    type("Text1", "14");
    EXPECT_EQ(value("Text1"), "12");
    EXPECT_EQ(text_of(box("Text4").value()), "1 ");

    // A year without periods: coloured, told, and only the one-column run is stopped.
    type("Text2", "2030");
    EXPECT_EQ(last_text(), "Account period 2030/12 not found?  ");
    EXPECT_FALSE(runs("cmd_report1"));
    EXPECT_TRUE(runs("cmd_report2"));
    // Left for Close: no message.
    ui.clear_messages();
    // The pointer rests on Close while focus leaves the year box, which is what keeps the bad year
    // 2031 silent. The pointer is moved off afterwards so that later entries are checked as usual.
    app->mouse_enter(w->get<forms::Button>("cmd_close"));
    app->set_value_as_user(box("Text2"), Value("2031"));
    app->mouse_enter(w->get<forms::Button>("cmd_close"));
    app->set_focus(w->get<forms::CheckBox>("Check1"));
    EXPECT_TRUE(ui.messages().empty());
    app->mouse_leave(w->get<forms::Button>("cmd_close"));

    type("Text2", "2025");
    type("Text1", "3");
    EXPECT_TRUE(runs("cmd_report1"));
    run("cmd_report1");
    EXPECT_EQ(at(line_of("1200"), 62, 16), "900.00");
    // Cleared so that the Total Assets line can come from the second run alone.
    ui.clipboard.clear();
    type("Text6", "1799");
    type("Text6", "2025");
    run("cmd_report2");
    EXPECT_TRUE(has("Total Assets:"));
}

}  // namespace
}  // namespace acc::nominal::testing

namespace acc::nominal::testing {
namespace {

TEST_F(ReportWindowTest, TheReportBarsOpenTheirWindowsAndRestrictedUsersHaveNone) {
    frame::install_main_menu(*app);
    app->program.menu = true;
    app->program.menu_trad();
    const std::pair<const char*, const char*> bars[] = {{"41", "nl_report_trial_balance"},
                                                        {"42", "nl_report_profit_loss"},
                                                        {"44", "nl_report_balance_sheet"},
                                                        {"46", "nl_report_cash_flow"},
                                                        {"51", "nl_report_budgets"}};
    for (const auto& [bar, window] : bars) {
        // The keys give the path through the menu: the pad first, then the bar on it.
        std::vector<std::string_view> keys{"_pad_nl", bar};
        EXPECT_TRUE(app->program.menubar->choose(*app, keys)) << bar;
        forms::Form* f = app->find_form(window);
        ASSERT_NE(f, nullptr) << window;
        EXPECT_NE(dynamic_cast<ui::ReportHost*>(f), nullptr) << window;  // the built window, no placeholder
        // Released here because the second loop expects find_form to give nullptr; a window left
        // open from this loop would fail it.
        f->Release();
    }
    // Position 23, the 24th character of the profile, withholds these bars when it is Y. The menu
    // is set up again afterwards, and choosing a bar must then throw and open no window.
    change([](CompanyContext& c) { c.user_profile[23] = 'Y'; });
    app->program.menu_trad();
    for (const auto& [bar, window] : bars) {
        std::vector<std::string_view> keys{"_pad_nl", bar};
        EXPECT_ANY_THROW(app->program.menubar->choose(*app, keys)) << bar;
        EXPECT_EQ(app->find_form(window), nullptr);
    }
}

TEST_F(ReportWindowTest, CashFlowAndBudgetsWindows) {
    group("F", "RECEIPTS", "Cash from customers", 1, 1);
    // Ties account 4000 to the RECEIPTS group; the journal's 30.00 reaches the cash flow line
    // through this code.
    account(sales).replace("ac_ccode", Value("RECEIPTS"));
    journal(d(2025, 3, 5), bank, sales, "30.00");
    open("nl_report_cash_flow");
    EXPECT_EQ(value("Text1"), "3");
    type("Text2", "2031");
    EXPECT_EQ(last_text(), "Account period 2031/3 does not exist?  ");
    EXPECT_FALSE(runs("cmd_report"));
    type("Text2", "2025");
    // Layout 2 prints opening, period and closing columns; the field read at 57 is the period's
    // 30.00.
    app->set_value_as_user(w->get<forms::OptionGroup>("opt_layout"), Value(2));
    run("cmd_report");
    EXPECT_EQ(at(line_of("Cash from customers"), 57, 22), "30.00");
    EXPECT_NE(line_of("Opening Balance").find("Period: 3/2025"), std::string::npos);
    w->Release();

    group("B", "SELL", "Sales budget", 2, 0);
    // The group must exist before its budget is set, since an unknown group is refused.
    ASSERT_TRUE(set_budget(ctx(), "2025", "SELL", "NORTH", Decimal(120)).ok());
    ui.clipboard.clear();
    open("nl_report_budgets");
    type("Text3", "EAST");
    EXPECT_EQ(last_text(), "Department code not found?     ");
    EXPECT_FALSE(runs("cmd_report"));
    type("Text3", "NORTH");
    EXPECT_TRUE(runs("cmd_report"));
    app->click(w->get<forms::CheckBox>("Check1"));  // the period alone
    run("cmd_report");
    EXPECT_NE(line_of("Department code: NORTH").find("   Description: NORTH"), std::string::npos);
    // The period's share of the yearly figure: 120.00 / 12 = 10.00. To the end of March it would
    // be 30.00.
    EXPECT_EQ(at(line_of("SELL"), 63, 16), "10.00");
    EXPECT_NE(line_of("Group").find("this period"), std::string::npos);
}

}  // namespace
}  // namespace acc::nominal::testing

namespace acc::nominal::testing {
namespace {

TEST_F(ReportWindowTest, BudgetDetailsKeepGroupsAndYearlyBudgets) {
    w = app->open("nl_budget_details_1");
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(box("txt_group"), Value("sell"));
    app->set_value_as_user(box("txt_desc"), Value("Sales budget"));
    app->click(w->get<forms::Button>("cmd_save_group"));
    EXPECT_EQ(last_text(), "Please choose the group's type.  ");
    // The refused save left the code and description in their boxes, so choosing the type is
    // enough for the second save.
    app->choose_item(w->get<forms::ComboBox>("cbo_sign"), Value("Income"));
    app->click(w->get<forms::Button>("cmd_save_group"));
    app->set_value_as_user(box("txt_dept"), Value("WEST"));
    app->set_value_as_user(box("txt_budget"), Value("120.00"));
    app->click(w->get<forms::Button>("cmd_save"));
    EXPECT_EQ(last_text(), department_not_found_text);
    app->set_value_as_user(box("txt_dept"), Value("NORTH"));
    app->set_value_as_user(box("txt_budget"), Value("120.00"));
    app->click(w->get<forms::Button>("cmd_save"));
    // One row shows that the refused WEST entry was not kept. Stopping here on any other count
    // also protects the read of row 1, the first row.
    ASSERT_EQ(w->get<forms::ListBox>("lst_budgets").row_count(), 1);
    // Eleven characters cover the year, two blanks and the department: 4 + 2 + 5.
    EXPECT_EQ(text::trim(w->get<forms::ListBox>("lst_budgets").row(1)).substr(0, 11), "2025  NORTH");
    // The report reads what the window kept.
    const frame::Result<Budgets> b = budgets(ctx(), {.year = "2025", .period = "3", .dept = "NORTH", .ytd = true});
    ASSERT_TRUE(b.ok());
    ASSERT_EQ(b->groups.size(), 1u);
    EXPECT_EQ(b->groups[0].desc, "Sales budget");
    EXPECT_EQ(b->groups[0].sign, 2);
    // Three periods of twelve: 120.00 x 3 / 12 = 30.00.
    EXPECT_EQ(b->groups[0].pro_rata, Decimal(30));
}

}  // namespace
}  // namespace acc::nominal::testing

// The trial balance window driven as a user would: its period lists, the rules that
// keep the start and end in one year, the span buttons, the options kept for the user
// only on Close or Esc, and a run to the output.
#include "frame/menu/menu_tables.h"
#include "frame/window/input_flags.h"
#include "support/menu_row.h"
#include "support/nl_reports_fixture.h"
#include "nominal/windows/nl_report_trial_balance.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/keys.h"

namespace acc::nominal::testing {
namespace {

class TrialBalanceWindowTest : public ReportsTest {
protected:
    void SetUp() override {
        ReportsTest::SetUp();
        register_nominal_windows(registry);
        app->user.prefs = std::string(30, 'N');
    }
    nl_report_trial_balance& open() {
        w = dynamic_cast<nl_report_trial_balance*>(app->open("nl_report_trial_balance"));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    forms::ComboBox& start() { return w->get<forms::ComboBox>("Combo1"); }
    forms::ComboBox& end() { return w->get<forms::ComboBox>("Combo2"); }
    std::string chosen(forms::ComboBox& c) { return c.list_index() ? c.items()[c.list_index() - 1].text : ""; }
    void choose(forms::ComboBox& c, const std::string& item) { ASSERT_TRUE(app->choose_item(c, Value(item))); }
    bool runs() { return w->get<forms::Button>("cmd_report.cmd_report").effectively_enabled(); }

    nl_report_trial_balance* w = nullptr;
};

TEST_F(TrialBalanceWindowTest, TheListsKeepTheSpanInOneYear) {
    open();
    EXPECT_EQ(w->caption(), "Nominal Ledger  -  Report  -  Trial Balance");
    // The periods of 2025 and 2024, newest first; the current period chosen in both lists.
    ASSERT_EQ(start().items().size(), 24u);
    EXPECT_EQ(start().items()[0].text, "2025 Dec 1  (2025/12)");
    EXPECT_EQ(chosen(start()), "2025 Mar 1  (2025/ 3)");
    EXPECT_EQ(chosen(end()), "2025 Mar 31  (2025/ 3)");
    EXPECT_TRUE(runs());

    // A start in an earlier year moves the end to that year's last period.
    choose(start(), "2024 Jun 1  (2024/ 6)");
    EXPECT_EQ(chosen(end()), "2024 Dec 31  (2024/12)");
    // An end in a later year moves the start to that year's first period.
    choose(end(), "2025 Feb 28  (2025/ 2)");
    EXPECT_EQ(chosen(start()), "2025 Jan 1  (2025/ 1)");
    // A start later than the end moves the end to it; an end earlier than the start, the start.
    choose(start(), "2025 Apr 1  (2025/ 4)");
    EXPECT_EQ(chosen(end()), "2025 Apr 30  (2025/ 4)");
    app->click(w->get<forms::Button>("cmd_prev_prd2"));
    EXPECT_EQ(chosen(end()), "2025 Mar 31  (2025/ 3)");
    EXPECT_EQ(chosen(start()), "2025 Mar 1  (2025/ 3)");

    app->click(w->get<forms::Button>("cmd_whole_year"));
    EXPECT_EQ(chosen(start()), "2025 Jan 1  (2025/ 1)");
    EXPECT_EQ(chosen(end()), "2025 Dec 31  (2025/12)");
    choose(start(), "2024 May 1  (2024/ 5)");
    app->click(w->get<forms::Button>("cmd_whole_year"));
    EXPECT_EQ(chosen(start()), "2024 Jan 1  (2024/ 1)");
    EXPECT_EQ(chosen(end()), "2024 Dec 31  (2024/12)");
    app->click(w->get<forms::Button>("cmd_year_to_date"));
    EXPECT_EQ(chosen(end()), "2024 Mar 31  (2024/ 3)");

    // A period of a later year found with the picker changes nothing.
    ui.answer_modal("find_period", Value(" 12026"));
    app->click(w->get<forms::Button>("cmd_find_prd1"));
    EXPECT_EQ(chosen(start()), "2024 Jan 1  (2024/ 1)");
    ui.answer_modal("find_period", Value(" 22024"));
    app->click(w->get<forms::Button>("cmd_find_prd2"));
    EXPECT_EQ(chosen(end()), "2024 Feb 29  (2024/ 2)");
}

TEST_F(TrialBalanceWindowTest, WithoutTheCurrentPeriodNothingRunsUntilAStartIsChosen) {
    change([](CompanyContext& c) {
        c.app_year = "2026";
        c.app_period = " 1";
    });
    open();
    EXPECT_EQ(start().list_index(), 0);
    EXPECT_EQ(start().back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(runs());
    EXPECT_FALSE(w->get<forms::Button>("cmd_year_to_date").enabled());
    app->click(w->get<forms::Button>("cmd_next_prd1"));
    EXPECT_EQ(start().list_index(), 0);
    // An end alone makes the start too and lets the report run; the span buttons wait for a start check.
    choose(end(), "2025 Nov 30  (2025/11)");
    EXPECT_EQ(chosen(start()), "2025 Nov 1  (2025/11)");
    EXPECT_TRUE(runs());
    EXPECT_FALSE(w->get<forms::Button>("cmd_whole_year").enabled());
    app->click(w->get<forms::Button>("cmd_prev_prd1"));
    EXPECT_EQ(chosen(start()), "2025 Oct 1  (2025/10)");
    EXPECT_TRUE(w->get<forms::Button>("cmd_whole_year").enabled());
}

TEST_F(TrialBalanceWindowTest, TheOptionsRunTheirReportAndAreKeptOnlyOnClose) {
    journal(d(2025, 3, 5), purchases, bank, "25.00", "Paper");
    open();
    for (const char* box : {"Check3", "Check4", "Check5"}) app->click(w->get<forms::CheckBox>(box));
    w->run_report();
    // Opening balances, postings listed, account-code order: no type headings.
    EXPECT_TRUE(has("JnrlDate"));
    EXPECT_FALSE(has("TYPE:"));
    EXPECT_NE(line_of("A/c.").find("Net Change"), std::string::npos);
    EXPECT_TRUE(w->get<forms::Button>("cmd_close").enabled());
    // Closed otherwise, nothing is kept; Esc keeps the four options, not the code order.
    w->Release();
    EXPECT_EQ(app->user.prefs.substr(18, 4), "NNNN");
    open();
    EXPECT_FALSE(w->get<forms::CheckBox>("Check3").checked());
    for (const char* box : {"Check3", "Check1", "Check5"}) app->click(w->get<forms::CheckBox>(box));
    app->press_key(*w, forms::key::escape);
    EXPECT_EQ(app->user.prefs.substr(18, 4), "YNYN");
    open();
    EXPECT_TRUE(w->get<forms::CheckBox>("Check3").checked());
    EXPECT_TRUE(w->get<forms::CheckBox>("Check1").checked());
    EXPECT_FALSE(w->get<forms::CheckBox>("Check5").checked());
}

}  // namespace
}  // namespace acc::nominal::testing

namespace acc::nominal::testing {
namespace {

// The menu's two trial balance lists open the report on the current period and on the
// financial year to it.
TEST_F(TrialBalanceWindowTest, TheMenusTrialBalanceListsOpenTheReportOnTheirSpan) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Trial Balance by Period", "2025 Mar 1  (2025/ 3)", "2025 Mar 31  (2025/ 3)"},
        {"Trial Balance Year to Date", "2025 Jan 1  (2025/ 1)", "2025 Mar 31  (2025/ 3)"}};
    for (const auto& [caption, from, to] : cases) {
        SCOPED_TRACE(caption);
        w = dynamic_cast<nl_report_trial_balance*>(acc::testing::open_menu_row(*app, frame::menu::nominalled, caption));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(chosen(start()), from);
        EXPECT_EQ(chosen(end()), to);
        EXPECT_TRUE(runs());
        app->release(*w);
    }
}

}  // namespace
}  // namespace acc::nominal::testing

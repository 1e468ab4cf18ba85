// The aged creditors report window and its reports: opened from the menu and from
// supplier credit control, the age limit and its days, the date rule, the report each
// date runs with its heading, and the options kept on closing.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "purchase/reports/pl_aged_creditors.h"
#include "purchase/windows/pl_aged_credit_print.h"
#include "purchase/windows/pl_report_aged_credit_summary.h"
#include "purchase/windows/pl_windows.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

// Opens the aged creditors window, runs its reports and compares the printed lines at fixed
// columns. SetUp registers the purchase windows before a test opens one and fixes the working
// date, the default days and empty preferences, so the opening state is known. The window tests go
// through the controls, while the last test calls the report function directly to look at its
// layout.
class PlReportAgedCreditTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        register_purchase_windows(registry);
        department("NORTH");
        set_slot(94, 45);
        app->program.date = d(2025, 3, 14);
        app->user.prefs = "";
    }
    pl_report_aged_credit_summary& open(std::vector<Value> params = {}) {
        forms::Form* f = app->open("pl_report_aged_credit_summary", std::move(params));
        // Checks that the form is still open as well as created, and prints the messages shown,
        // which usually tell why an opening failed.
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<pl_report_aged_credit_summary&>(*f);
    }
    static forms::CheckBox& tick(forms::Form& w, const char* n) { return w.get<forms::CheckBox>(n); }
    static forms::TextBox& box(forms::Form& w, const char* n) { return w.get<forms::TextBox>(n); }
    void run(forms::Form& w) { app->click(w.get<ui::reportoutput>("cmd_report").button()); }
};

TEST_F(PlReportAgedCreditTest, OpeningsAndTheAgeLimit) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Report Aged Creditors Summary");
    EXPECT_TRUE(tick(w, "chk_pence").checked());
    EXPECT_FALSE(tick(w, "chk_older").checked());
    EXPECT_EQ(text_of(box(w, "txt_days").value()), "45") << "settings slot 94";
    EXPECT_TRUE(box(w, "txt_days").read_only());
    EXPECT_EQ(w.age_limit(), no_age_limit) << "not ticked: the days are ignored";
    app->click(tick(w, "chk_older"));
    EXPECT_FALSE(box(w, "txt_days").read_only());
    EXPECT_EQ(w.age_limit(), 45);
    // A negative number of days becomes 0 when the box is left, and 0 in turn means that there is
    // no age limit even though the box is ticked.
    app->set_value_as_user(box(w, "txt_days"), Value(std::string("-3")));
    app->set_focus(tick(w, "chk_wide"));
    EXPECT_EQ(text_of(box(w, "txt_days").value()), "0");
    EXPECT_EQ(w.age_limit(), no_age_limit) << "0 days: no limit";
    app->release_all();

    // Called with values, the window starts from them and not from the settings: the last one
    // gives 60 days where slot 94 holds 45.
    auto& cc = open({Value(Decimal(0)), Value(Decimal(1)), Value(Decimal(3)), Value(Decimal(3)), Value(Decimal(1)),
                     Value(Decimal(60))});
    EXPECT_TRUE(tick(cc, "chk_older").checked());
    EXPECT_EQ(cc.age_limit(), 60);
    EXPECT_EQ(cc.get<forms::ComboBox>("cbo_method").list_index(), 3);
    EXPECT_EQ(cc.department_choice(), "NORTH");
}

TEST_F(PlReportAgedCreditTest, TodayAndAnEarlierDateRunTheirReports) {
    auto& w = open();
    app->click(tick(w, "chk_detail"));
    run(w);
    auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0][0], 35, 30), "AGED CREDITORS SUMMARY");
    EXPECT_EQ(at(p[0][2], 0, 8), "A/c");
    EXPECT_EQ(at(p[0][3], 8, 20), "Supplier");
    EXPECT_EQ(at(p[0][4], 0, 8), "FEN001") << "the first detail line";
    EXPECT_EQ(at(p[0][6], 23, 15), "Type");
    EXPECT_EQ(at(p[0][7], 23, 15), "Invoice");
    const std::string closing = "***  end of Aged Creditors Summary report  ***";
    // The closing line has 46 characters, so a 95 column page puts (95 - 46) / 2 = 24 blanks
    // before it. The wide report below has 119 columns and 36 blanks.
    EXPECT_EQ(p.back().back(), std::string((95 - closing.size()) / 2, ' ') + closing);

    // An earlier date: the department goes to "All", the past report runs, wide.
    box(w, "txt_date").set_value(Value(d(2025, 1, 31)));
    // The date was set from code, so the focus is moved into the box and out again to make the
    // window apply its date rule.
    app->set_focus(box(w, "txt_date"));
    app->set_focus(tick(w, "chk_wide"));
    EXPECT_TRUE(w.get<forms::ComboBox>("cbo_department").read_only());
    EXPECT_TRUE(tick(w, "chk_dispute").read_only());
    app->click(tick(w, "chk_wide"));
    run(w);
    p = pages();
    EXPECT_EQ(at(p[0][0], 35, 50), "AGED CREDITORS SUMMARY as of 31/01/25");
    EXPECT_EQ(at(p[0][4], 0, 8), "FEN001");
    EXPECT_EQ(p.back().back(), std::string((119 - closing.size()) / 2, ' ') + closing);
    // Running reports does not store the options. They are written when the window is closed, as
    // the next check shows.
    EXPECT_EQ(app->user.prefs, "");
    app->click(w.get<forms::Button>("cmd_close"));
    EXPECT_EQ(app->user.prefs, "           YY   N");
}

TEST_F(PlReportAgedCreditTest, DepartmentLineMovesTheCaptions) {
    pl_aged_credit_summary(ctx(), true, false, false, 2, false, false, "NORTH   ", no_age_limit);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    // The department line and the blank row after it push the captions from row 2 to row 4, and
    // the rows below move with them.
    EXPECT_EQ(at(p[0][2], 0, 30), "For department: NORTH");
    EXPECT_EQ(p[0][3], "");
    EXPECT_EQ(at(p[0][4], 0, 8), "A/c");
    // Four columns of 12 places, right-aligned: the month of the working date, the two months
    // before it, and everything older.
    EXPECT_EQ(p[0][5].substr(35, 48), "       March    February     January       Older");
    EXPECT_EQ(at(p[0][7], 0, 10), "Totals:") << "nothing in the department";
}

}  // namespace
}  // namespace acc::purchase

// The option windows of the audit trail, the account activity, the chart of accounts,
// the unreconciled legs and the edited legs, driven as a user would.
#include <gtest/gtest.h>

#include "frame/window/input_flags.h"
#include "support/nl_audit_fixture.h"
#include "nominal/windows/nl_report_audit.h"
#include "nominal/windows/nl_windows.h"
#include "platform/forms/runtime.h"

namespace acc::nominal::testing {
namespace {

// The report options are set as a user would set them, the report is run from its button, and the
// output is searched with `line_with`, which gives an empty string when no line holds the text.
// The tests share one small balanced journal, so the filters can be judged by the number of legs a
// report counts.
class AuditWindowTest : public AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        register_nominal_windows(registry);
        // The audit trail window reads and writes single characters of this string at offsets 28
        // and 29, so it must be long enough to hold them. With '1' there, negative credits are off
        // and the first width is chosen.
        app->user.prefs = std::string(40, '1');
        ds->get("ac_cd").append({{"cd_type", Value("D")}, {"cd_code", Value("SHOP")}, {"cd_desc", Value("The shop")}});
        // The bank leg belongs to the department SHOP and the sales leg to none, so a filter by
        // department or by account leaves exactly one of the two. The date lies in the current
        // period, March 2025, which the trail offers by default.
        group("JN", d(2025, 3, 3), "", {{bank, "10.00", "0", "SHOP"}, {sales, "0", "10.00"}});
    }
    forms::Form& open(const char* name, std::vector<Value> params = {}) {
        forms::Form* f = app->open(name, std::move(params));
        EXPECT_NE(f, nullptr);
        return *f;
    }
    // The button sits inside a control of the same name, hence the doubled name. `selector_on`
    // asks that outer control whether it can be used.
    void run(forms::Form& f) { app->click(f["cmd_report.cmd_report"]); }
    bool selector_on(forms::Form& f) { return f.get<ui::reportoutput>("cmd_report").enable(); }
};

TEST_F(AuditWindowTest, TheSourceBoxesBuildTheSourcesTheTrailReports) {
    forms::Form& f = open("nl_report_audit_trail");
    EXPECT_EQ(f.caption(), "Nominal Ledger  -  Report  -  Audit Trail");
    EXPECT_EQ(f["Text1"].value(), Value(d(2025, 3, 1)));  // the current account period
    EXPECT_EQ(f["Text2"].value(), Value(d(2025, 3, 31)));
    run(f);
    EXPECT_EQ(line_with("Only journals from"), "");  // all ten: "ALL"

    // One box unticked is enough for the report to name its sources; with all of them ticked the
    // line is left out.
    app->set_value_as_user(f["Check14"], Value(false));
    run(f);
    EXPECT_NE(line_with("Only journals from: JN JNSRJ SJ ASR " + sl + " " + pl + " STK POS WS PR JNP"), "");

    app->click(f["cmd_untick"]);
    // These nine and Check14, which was unticked above, make up the ten boxes.
    for (const char* box : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check12", "Check13"})
        EXPECT_EQ(f[box].value(), Value(false)) << box;
    run(f);
    // No box ticked means no sources and not all of them: the line is printed with nothing after
    // the colon, and no journals are counted.
    EXPECT_EQ(text::rtrim(line_with("Only journals from:")), "Only journals from:");
    EXPECT_NE(line_with("Number of journals:          0"), "");
    EXPECT_TRUE(selector_on(f));  // on again after the run
    EXPECT_TRUE(f["cmd_close"].enabled());
}

TEST_F(AuditWindowTest, AnUnknownCodeStopsTheRunUntilItIsMended) {
    forms::Form& f = open("nl_report_audit_trail");
    struct Case {
        const char* box;
        const char* hint;
        const char* message;
    };
    const Case cases[] = {{"Text7", "Label13", "Department code not found?     "},
                          {"Text10", "Label16", "Customer code not found?     "},
                          {"Text11", "Label18", "Supplier code not found?     "}};
    // Each box is emptied before the next one is tried, as a blank code is no filter and lets the
    // report run again. Only one code is wrong at a time, so the disabled selector can be put down
    // to that box.
    for (const Case& c : cases) {
        app->set_value_as_user(f[c.box], Value("NOPE"));
        EXPECT_EQ(ui.message_texts().back(), c.message);
        EXPECT_EQ(f[c.hint].caption(), "Not found?");
        EXPECT_FALSE(selector_on(f)) << c.box;
        EXPECT_EQ(f[c.box].back_colour(), frame::mandatory_colour);
        app->set_value_as_user(f[c.box], Value(""));
        EXPECT_TRUE(selector_on(f)) << c.box;
    }
    // The code is found although it is typed in small letters.
    app->set_value_as_user(f["Text7"], Value("shop"));
    EXPECT_EQ(f["Label13"].caption(), "The shop");
}

TEST_F(AuditWindowTest, TheNoDepartmentBoxClearsTheDepartmentAndListsLegsWithoutOne) {
    forms::Form& f = open("nl_report_audit_trail");
    // Filled in first so that ticking the box has something to clear.
    app->set_value_as_user(f["Text7"], Value("SHOP"));
    app->set_value_as_user(f["Check11"], Value(true));
    EXPECT_EQ(text::trim(f["Text7"].value().text()), "");
    EXPECT_TRUE(f["Text7"].read_only());
    EXPECT_FALSE(f["cmd_find_dept"].enabled());
    run(f);
    EXPECT_EQ(line_with("Only journals for department"), "");
    EXPECT_NE(line_with("Number of journals:          1"), "");  // the sales leg; the bank leg is the shop's
    app->set_value_as_user(f["Check11"], Value(false));
    EXPECT_FALSE(f["Text7"].read_only());
}

TEST_F(AuditWindowTest, TheWidthAndNegativeCreditsAreRememberedAsTheUserLeftThem) {
    {
        forms::Form& f = open("nl_report_audit_trail");
        EXPECT_EQ(f["Check10"].value(), Value(false));
        EXPECT_EQ(f["Optiongroup1"].value(), Value(int64_t{1}));
        app->set_value_as_user(f["Check10"], Value(true));
        app->set_value_as_user(f["Optiongroup1"], Value(int64_t{3}));
        // Offset 28 holds the negative credits setting and offset 29 the width. The third choice
        // is stored as "2", so the window opened again below shows the second choice.
        EXPECT_EQ(app->user.prefs.substr(28, 2), "Y2");  // "162 Column Report" is kept as "2"
        run(f);
        EXPECT_NE(line_with("Number of journals:").find("Balances:"), std::string::npos);
        // The credit of 10.00 on the sales leg is printed with a minus sign once the option is on.
        EXPECT_NE(line_with("-10.00"), "");
        app->click(f["cmd_close"]);
    }
    forms::Form& again = open("nl_report_audit_trail");
    EXPECT_EQ(again["Check10"].value(), Value(true));
    EXPECT_EQ(again["Optiongroup1"].value(), Value(int64_t{2}));
}

TEST_F(AuditWindowTest, PrintJournalsGivesTheOneAccountReport) {
    // Given an account code and name, the window shows them as labels in place of the box for
    // choosing an account, and the report covers that account alone. Of the journal's two legs
    // only the bank leg is counted.
    forms::Form& f = open("nl_report_audit_trail", {Value("1200"), Value("Bank current account")});
    EXPECT_FALSE(f["Text5"].visible());
    EXPECT_TRUE(f["Label10"].visible());
    EXPECT_EQ(f["Label10"].caption(), "1200");
    EXPECT_EQ(f["Label12"].caption(), "Bank current account");
    run(f);
    EXPECT_NE(line_with("Nominal Ledger account 1200"), "");
    EXPECT_NE(line_with("Description/reference"), "");
    EXPECT_NE(line_with("Number of journals:          1"), "");
}

TEST_F(AuditWindowTest, TheActivityWindowRunsTheActivityWithoutTheTrailsExtras) {
    forms::Form& f = open("nl_report_account_activity");
    EXPECT_EQ(f.caption(), "Nominal Ledger  -  Report  -  Account Activity");
    // `find` is used because these boxes are expected to be absent from this window, and it
    // answers null for them.
    EXPECT_EQ(f.find("Check9"), nullptr);
    EXPECT_EQ(f.find("Check10"), nullptr);
    EXPECT_EQ(f.find("Check11"), nullptr);
    EXPECT_EQ(f.get<forms::OptionGroup>("Optiongroup1").options().back(), "145 Column Report");
    // The same account at both ends narrows the range to that one.
    app->set_value_as_user(f["Text5"], Value("1200"));
    app->set_value_as_user(f["Text6"], Value("1200"));
    run(f);
    EXPECT_NE(line_with("N/L ACCOUNT ACTIVITY"), "");
    EXPECT_NE(line_with("Nominal Ledger account 1200    Bank current account"), "");
}

TEST_F(AuditWindowTest, TheDatedWindowsRefuseAReversedRangeAndTheUnreconciledANonCashCode) {
    forms::Form& u = open("nl_report_unreconciled_transactions");
    EXPECT_EQ(u["txt_date1"].value(), Value(d(2025, 1, 1)));
    EXPECT_EQ(u["txt_date2"].value(), Value(app->program.date));
    // 4000 is the sales account: it is in the chart, but it is not a cash or bank account, and the
    // window answers as if the code were unknown.
    app->set_value_as_user(u["txt_account"], Value("4000"));
    run(u);
    EXPECT_EQ(ui.message_texts().back(), "Cash/bank account not found?  ");
    app->set_value_as_user(u["txt_account"], Value("1200"));
    // Narrowed to March, the month of the fixture's journal, whose bank leg is the one transaction
    // counted.
    app->set_value_as_user(u["txt_date1"], Value(d(2025, 3, 1)));
    app->set_value_as_user(u["txt_date2"], Value(d(2025, 3, 31)));
    run(u);
    EXPECT_NE(line_with("Number of transactions: 1    Balances:"), "");

    forms::Form& e = open("setup_edited_transactions");
    EXPECT_EQ(e["txt_date1"].value(), Value(d(2025, 1, 1)));
    EXPECT_EQ(e["txt_date2"].value(), Value(d(2025, 12, 31)));
    // Only the first date is changed; it is now one day after the last date of 31 December 2025.
    app->set_value_as_user(e["txt_date1"], Value(d(2026, 1, 1)));
    // Emptied beforehand so that anything found in it afterwards would have come from this refused
    // run.
    ui.clipboard.clear();
    run(e);
    EXPECT_EQ(ui.message_texts().back(), "The first date must not be after the last date.  ");
    EXPECT_TRUE(ui.clipboard.empty());
}

TEST_F(AuditWindowTest, TheListWindowPrintsTheChart) {
    forms::Form& f = open("nl_report_accounts_list");
    run(f);
    EXPECT_NE(line_with("LIST OF ACCOUNTS"), "");
    EXPECT_NE(line_with("9999     Suspense"), "");
}

}  // namespace
}  // namespace acc::nominal::testing

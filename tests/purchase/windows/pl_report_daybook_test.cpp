// The purchase daybook window driven as a user would: opened from the menu (last month)
// and from the transaction list (type index, department, outstanding only), the date and
// department checks with their messages, Untick All, the no-department tick that lets
// Report run again, the print option, and the run.
#include <gtest/gtest.h>

#include "frame/window/input_flags.h"
#include "purchase/windows/pl_report_daybook.h"
#include "purchase/windows/pl_windows.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

class PlReportDaybookTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_purchase_windows(registry);
        department("NORTH");
        app->program.date = d(2025, 3, 14);
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax_pl = true;
            c.app_tax_short = "VAT";
        });
    }
    pl_report_daybook& open(std::vector<Value> params = {}) {
        forms::Form* f = app->open("pl_report_daybook", std::move(params));
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<pl_report_daybook&>(*f);
    }
};

TEST_F(PlReportDaybookTest, OpenedFromTheMenuForLastMonth) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Report  -  Purchases Daybook");
    EXPECT_EQ(box(w, "Text1").value().date(), d(2025, 2, 1));
    EXPECT_EQ(box(w, "Text2").value().date(), d(2025, 2, 28));
    EXPECT_EQ(ticked(w), "1111111111");
    EXPECT_EQ(w.selection(), "111111111111");
    EXPECT_TRUE(w.all_departments());
    EXPECT_EQ(tick(w, "Check11").caption(), "Include suppliers VAT registration number");
    EXPECT_EQ(tick(w, "Check4").caption(), "Payments Made");
    EXPECT_TRUE(can_run(w));
    run(w);
    auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][0].substr(38, 16), "PURCHASE DAYBOOK");
    EXPECT_EQ(text::substr(p[0][3], 18, 8), "Supplier");
    EXPECT_EQ(text::substr(p[0][4], 0, 15), "03/02/25 FEN001");
    EXPECT_FALSE(w.get<forms::Label>("Label6").visible());
    EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());

    // The description instead of the name, with the registration column.
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup3"), Value(int64_t{2}));
    app->click(tick(w, "Check11"));
    run(w);
    p = pages();
    EXPECT_EQ(p[0][0].substr(50, 16), "PURCHASE DAYBOOK");
    EXPECT_EQ(text::substr(p[0][3], 18, 8), "TranDesc");
    EXPECT_EQ(at(p[0][4], 18, 15), "Envelopes");
}

TEST_F(PlReportDaybookTest, OpenedFromTheTransactionList) {
    auto& w = open({Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(4)), Value("NORTH"), Value(Decimal(1))});
    EXPECT_EQ(ticked(w), "0010000000") << "type index 4: credit notes only";
    EXPECT_EQ(w.selection(), "120010000000");
    EXPECT_EQ(w.department(), "NORTH   ");
    EXPECT_FALSE(w.all_departments());
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "NORTH");
    EXPECT_TRUE(ui.message_texts().empty());
    run(w);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][2], "Transactions with outstanding balances only.");
    EXPECT_EQ(p[0][3], "Report for Department: NORTH");
    app->release_all();
    // A department not on file handed in: the message with its five blanks, the box
    // marked, the description kept, Report off.
    auto& bad = open({Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(1)), Value("GONE"), Value(Decimal(0))});
    EXPECT_EQ(ticked(bad), "1111111111");
    EXPECT_EQ(last_message(), "Department code not found?     ");
    EXPECT_EQ(box(bad, "Text3").back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(bad));
}

TEST_F(PlReportDaybookTest, ChecksMessagesAndTicks) {
    auto& w = open();
    app->set_value_as_user(box(w, "Text1"), Value(d(2025, 3, 10)));
    EXPECT_FALSE(can_run(w));
    EXPECT_EQ(box(w, "Text1").back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(ui.message_texts().empty()) << "From tells nothing";
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 1)));
    EXPECT_EQ(last_message(), "The 'From' date can not be later than the 'To' date.  ");
    EXPECT_FALSE(can_run(w));
    // Over Close: marked, no message.
    const size_t shown = ui.message_texts().size();
    app->mouse_enter(w.get<forms::Button>("cmd_close"));
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 2)));
    EXPECT_EQ(ui.message_texts().size(), shown);
    app->mouse_leave(w.get<forms::Button>("cmd_close"));
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 31)));
    EXPECT_TRUE(can_run(w));

    // The department: found shows its description; not found tells and blocks, and
    // leaves the description as it was.
    ui.answer_modal("find_department", Value("NORTH   "));
    app->click(w.get<forms::Button>("cmd_find_department"));
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "NORTH");
    app->set_value_as_user(box(w, "Text3"), Value("GONE"));
    EXPECT_EQ(last_message(), "Department code not found?     ");
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "NORTH");
    EXPECT_FALSE(can_run(w));
    // The no-department tick: the box blanked and locked, Report enabled again.
    app->click(tick(w, "Check12"));
    EXPECT_EQ(w.department(), std::string(8, ' '));
    EXPECT_TRUE(box(w, "Text3").read_only());
    EXPECT_FALSE(w.get<forms::Button>("cmd_find_department").enabled());
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "");
    EXPECT_EQ(box(w, "Text3").back_colour(), frame::normal_colour);
    EXPECT_FALSE(w.all_departments());
    EXPECT_TRUE(can_run(w));
    app->click(tick(w, "Check12"));
    EXPECT_FALSE(box(w, "Text3").read_only());
    EXPECT_TRUE(w.get<forms::Button>("cmd_find_department").enabled());
    EXPECT_TRUE(w.all_departments());

    app->click(w.get<forms::Button>("cmd_untick"));
    EXPECT_EQ(ticked(w), "0000000000");
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup1"), Value(int64_t{6}));
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup2"), Value(int64_t{3}));
    EXPECT_EQ(w.selection(), "630000000000");
}

}  // namespace
}  // namespace acc::purchase

// The sales daybook window driven as a user would: opened from the menu (last month) and
// from the transaction list (type index, department, outstanding only), the date,
// department, employee and currency checks with their messages and Run Report, the
// quiet checks over a button, Untick All, the no-department tick, and the run.
#include <gtest/gtest.h>

#include "frame/window/input_flags.h"
#include "sales/windows/sl_report_daybook.h"
#include "sales/windows/sl_windows.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

class SlReportDaybookTest : public acc::testing::DaybookWindowTest {
protected:
    void SetUp() override {
        DaybookWindowTest::SetUp();
        register_sales_windows(registry);
        create("em_ed");
        ds->open("em_ed").append({{"ed_id", Value(std::string("       7"))}, {"ed_ref", Value("JS")},
                                  {"ed_fname", Value("Jo")}, {"ed_lname", Value("Smith")}});
        department("NORTH");
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("EUR")}, {"cd_desc", Value("Euro")}});
        app->program.date = d(2025, 3, 14);
        frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_currency = "GBP"; });
    }
    sl_report_daybook& open(std::vector<Value> params = {}) {
        forms::Form* f = app->open("sl_report_daybook", std::move(params));
        EXPECT_TRUE(f && app->is_open(f)) << ::testing::PrintToString(ui.message_texts());
        return dynamic_cast<sl_report_daybook&>(*f);
    }
};

TEST_F(SlReportDaybookTest, OpenedFromTheMenuForLastMonth) {
    auto& w = open();
    EXPECT_EQ(w.caption(), "Report - Sales Daybook");
    EXPECT_EQ(box(w, "Text1").value().date(), d(2025, 2, 1));
    EXPECT_EQ(box(w, "Text2").value().date(), d(2025, 2, 28));
    EXPECT_EQ(ticked(w), "1111111111");
    EXPECT_EQ(w.selection(), "111111111111");
    EXPECT_TRUE(w.all_departments());
    EXPECT_EQ(tick(w, "Check11").caption(), "Include customers VAT registration number");
    EXPECT_FALSE(w.get<forms::Label>("Label6").visible());
    EXPECT_TRUE(can_run(w));
    run(w);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][2], "Date range of report: from 01/02/25 to 28/02/25");
    EXPECT_FALSE(w.get<forms::Label>("Label6").visible());
    EXPECT_TRUE(w.get<forms::Button>("cmd_close").enabled());
    // The menu rows open it.
    app->release_all();
    EXPECT_NE(app->open("sl_report_daybook"), nullptr);
}

TEST_F(SlReportDaybookTest, OpenedFromTheTransactionList) {
    auto& w = open({Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(4)), Value("NORTH"), Value(Decimal(1))});
    EXPECT_EQ(ticked(w), "0010000000") << "type index 4: credit notes only";
    EXPECT_EQ(w.selection(), "120010000000");
    EXPECT_EQ(w.department(), "NORTH   ");
    EXPECT_FALSE(w.all_departments());
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "NORTH");
    EXPECT_TRUE(ui.message_texts().empty());
    app->release_all();
    auto& all = open({Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(1)), Value(""), Value(Decimal(0))});
    EXPECT_EQ(ticked(all), "1111111111");
    EXPECT_TRUE(ui.message_texts().empty()) << "a blank department is not looked up";
    app->release_all();
    // A department not on file handed in: the message, the box marked, Run Report off.
    auto& bad = open({Value(d(2025, 1, 1)), Value(d(2025, 1, 31)), Value(Decimal(1)), Value("GONE"), Value(Decimal(0))});
    EXPECT_EQ(last_message(), "Department code not found?  ");
    EXPECT_EQ(box(bad, "Text3").back_colour(), frame::mandatory_colour);
    EXPECT_FALSE(can_run(bad));
}

TEST_F(SlReportDaybookTest, ChecksMessagesAndTicks) {
    auto& w = open();
    // The dates: a From after To marks From quietly; a To before From tells.
    app->set_value_as_user(box(w, "Text1"), Value(d(2025, 3, 10)));
    EXPECT_FALSE(can_run(w));
    EXPECT_EQ(box(w, "Text1").back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(ui.message_texts().empty());
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 1)));
    EXPECT_EQ(last_message(), "The 'From' date can not be later than the 'To' date.  ");
    EXPECT_EQ(box(w, "Text1").back_colour(), frame::normal_colour);
    EXPECT_FALSE(can_run(w));
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 31)));
    EXPECT_TRUE(can_run(w));
    // Over Close: marked, no message.
    const size_t shown = ui.message_texts().size();
    app->mouse_enter(w.get<forms::Button>("cmd_close"));
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 1)));
    EXPECT_EQ(ui.message_texts().size(), shown);
    EXPECT_FALSE(can_run(w));
    app->mouse_leave(w.get<forms::Button>("cmd_close"));
    app->set_value_as_user(box(w, "Text2"), Value(d(2025, 3, 31)));

    // The employee: found fills the name and the id; not found tells and blocks.
    app->set_value_as_user(box(w, "txt_employee"), Value("JS"));
    EXPECT_EQ(w.get<forms::Label>("lbl_employee_name").caption(), "Jo Smith");
    EXPECT_EQ(w.employee_id(), "       7");
    app->set_value_as_user(box(w, "txt_employee"), Value("NOBODY"));
    EXPECT_EQ(last_message(), "Employee not found?  ");
    EXPECT_EQ(w.employee_id(), "");
    EXPECT_FALSE(can_run(w));
    app->set_value_as_user(box(w, "txt_employee"), Value(""));
    EXPECT_TRUE(can_run(w));
    // The currency and the department, by typing and by picker.
    app->set_value_as_user(box(w, "txt_currency"), Value("XXX"));
    EXPECT_EQ(last_message(), "Currency code not found?  ");
    EXPECT_FALSE(can_run(w));
    ui.answer_modal("find_currency_type", Value("EUR     "));
    app->click(w.get<forms::Button>("cmd_find_currency"));
    EXPECT_EQ(w.get<forms::Label>("lbl_currency_desc").caption(), "Euro");
    EXPECT_TRUE(can_run(w));
    app->set_value_as_user(box(w, "Text3"), Value("GONE"));
    EXPECT_EQ(last_message(), "Department code not found?  ");
    EXPECT_FALSE(can_run(w));
    // The no-department tick: the box blanked and locked, its check passed.
    app->click(tick(w, "Check12"));
    EXPECT_EQ(w.department(), std::string(8, ' '));
    EXPECT_TRUE(box(w, "Text3").read_only());
    EXPECT_FALSE(w.get<forms::Button>("cmd_find_department").enabled());
    EXPECT_FALSE(w.all_departments());
    EXPECT_TRUE(can_run(w));
    app->click(tick(w, "Check12"));
    EXPECT_FALSE(box(w, "Text3").read_only());
    EXPECT_TRUE(w.all_departments());
    ui.answer_modal("find_department", Value("NORTH   "));
    app->click(w.get<forms::Button>("cmd_find_department"));
    EXPECT_EQ(w.get<forms::Label>("Label9").caption(), "NORTH");

    // Untick All, the sub-total and balance choices, and the run: the heading names the
    // currency and the department.
    app->click(w.get<forms::Button>("cmd_untick"));
    EXPECT_EQ(ticked(w), "0000000000");
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup1"), Value(int64_t{4}));
    app->set_value_as_user(w.get<forms::OptionGroup>("Optiongroup2"), Value(int64_t{3}));
    EXPECT_EQ(w.selection(), "430000000000");
    EXPECT_TRUE(can_run(w));
    run(w);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p[0][3], "Transactions with NO outstanding balances.");
    EXPECT_EQ(p[0][4], "Report for Department: NORTH");
    EXPECT_EQ(p[0][5], "Report for Currency: EUR   (but all amounts shown are in GBP)");
}

}  // namespace
}  // namespace acc::sales

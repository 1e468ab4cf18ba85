// The ledger set-up window: the answer it hands back, and cancelling.
#include <gtest/gtest.h>

#include "company/create_ledgers.h"
#include "company/windows/ledger_setup.h"
#include "support/company_test_fixture.h"
#include "platform/forms/keys.h"

namespace acc::company::testing {
namespace {

// Drives the ledger set-up form with a scripted user: a test queues a handler that works the open
// form, calls the form by name, then checks the text value it hands back.
class LedgerSetupTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        registry.register_form_class<app_ledger_setup>("app_ledger_setup");
    }
};

TEST_F(LedgerSetupTest, AnswerCarriesPeriodsAndStartOfTheYear) {
    // Queued before the call below, since the handler runs while that call has the form open.
    ui.on_modal("app_ledger_setup", [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_company").caption(), "Demo Trading Ltd");
        EXPECT_EQ(f["txt_start"].value().date().day(), 1);  // the first day of the current month
        app->choose_item(f.get<forms::ComboBox>("cbo_type"), Value(4));  // quarterly
        // Nobody types the periods here: choosing type 4 alone must fill in 4.
        EXPECT_EQ(f["txt_periods"].value(), Value(int64_t{4}));
        app->set_value_as_user(f["txt_start"], Value(Date::from_ymd(2027, 4, 1)));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    Value v = app->call("app_ledger_setup", {Value("Demo Trading Ltd")});
    // Both ASSERTs guard what follows: text() needs a text value, and setup is dereferenced only
    // once parsing succeeded.
    ASSERT_EQ(v.kind(), Value::Kind::Text);
    auto setup = LedgerSetup::parse(v.text());
    ASSERT_TRUE(setup) << v.text();
    EXPECT_EQ(setup->period_type, 4);
    EXPECT_EQ(setup->periods, 4);
    // No year is entered separately; 2027 matches the start date typed above.
    EXPECT_EQ(setup->year, 2027);
    EXPECT_EQ(setup->start, Date::from_ymd(2027, 4, 1));
    EXPECT_EQ(setup->chart, 0);
}

TEST_F(LedgerSetupTest, BadPeriodsKeepOkDisabledAndEscapeCancels) {
    ui.on_modal("app_ledger_setup", [&](forms::Form& f) {
        // Zero periods is refused as an entry, hence the false result.
        EXPECT_FALSE(app->set_value_as_user(f["txt_periods"], Value(int64_t{0})));
        EXPECT_FALSE(f.get<forms::Button>("cmd_ok").enabled());
        app->press_key(f, forms::key::escape);
    });
    EXPECT_EQ(app->call("app_ledger_setup", {Value("X")}), Value(std::string()));
}

}  // namespace
}  // namespace acc::company::testing

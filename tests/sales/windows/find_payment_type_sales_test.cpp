// The sales payment-type picker driven as a user would: the payment types listed, a
// click handing back a code, a type added while it is open listed when it has the focus
// again, Setup for the users who may change the set-up.
#include <gtest/gtest.h>

#include "sales/windows/find_payment_type_sales.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::SalesLedgerTest;
using acc::testing::change_company;

class FindPaymentTypeTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        create("ac_cd");
        ds->open("ac_cd");
        add("CHQ", "Cheque");
        add("CASH", "Cash");
        ds->get("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")}});
    }
    void add(const char* code, const char* desc) {
        ds->get("ac_cd").append({{"cd_type", Value("P")}, {"cd_code", Value(code)}, {"cd_desc", Value(desc)}});
    }
    Value pick(const std::function<void(forms::Form&)>& script) {
        ui.on_modal("find_payment_type_sales", [&](forms::Form& f) {
            script(f);
            if (app->is_open(&f)) app->click(f["cmd_cancel"]);
        });
        return app->call("find_payment_type_sales");
    }
    static std::vector<std::string> rows(forms::Form& f) { return f.get<forms::ListBox>("list1").rows(); }
};

TEST_F(FindPaymentTypeTest, ListsThePaymentTypesAndHandsBackTheOneClicked) {
    const Value chosen = pick([&](forms::Form& f) {
        EXPECT_EQ(f.caption(), "Sales  -  Types of Payment Received");
        EXPECT_EQ(rows(f), (std::vector<std::string>{"CASH      Cash", "CHQ       Cheque"}));
        EXPECT_TRUE(f["cmd_setup"].enabled());
        // A type added in the codes' window opened by Setup is listed when the user is back.
        ui.on_modal("setup_payment_type", [&](forms::Form& codes) {
            add("BACS", "Bank transfer");
            app->release(codes);
        });
        app->click(f["cmd_setup"]);
        EXPECT_EQ(rows(f).front(), "BACS      Bank transfer");
        app->select_row(f.get<forms::ListBox>("list1"), 3);
    });
    EXPECT_EQ(chosen, Value("CHQ     "));
    EXPECT_EQ(pick([](forms::Form&) {}), Value(""));  // cancelled
}

TEST_F(FindPaymentTypeTest, SetupOnlyForUsersWhoMayChangeTheSetUp) {
    for (char digit : {'2', '3'}) {
        change_company(*app, [&](frame::CompanyContext& c) { c.user_profile[0] = digit; });
        pick([&](forms::Form& f) { EXPECT_FALSE(f["cmd_setup"].enabled()) << digit; });
    }
}

}  // namespace
}  // namespace acc::sales

// The tax calculator as its callers use it: the worked figures of the tax procedures
// through the window from a net or a gross amount, the 62-character text OK hands back,
// Cancel, a code changed or refused in the window, and the modeless one.
#include <gtest/gtest.h>

#include "frame/window/tax_calculator.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

// Gives the company two named tax levels and two codes with rates, and runs the modal window with
// a function that plays the user.
class TaxCalculatorTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_tax_calculator_windows(registry);
        change_company(*app, [&](CompanyContext& c) {
            c.app_tax_level = {"GST", "PST", "", ""};
            TaxTables& t = c.app_tax_tables;
            // Levels are indexed from 0, so this makes level 2 taxable on the net plus the level 1
            // tax. The rate table below is indexed by the tax code itself.
            t.app_tax_desc[1].basis = "2";
            t.app_tax_rate[1].rate = {Decimal(20), Decimal(0), Decimal(0), Decimal(0)};
            t.app_tax_rate[1].desc = "Standard";
            t.app_tax_rate[2].rate = {Decimal(5), Decimal::parse("8.5"), Decimal(0), Decimal(0)};
        });
    }
    // The user's part has to be registered before the call, which gives back the window's text
    // once the window has closed.
    Value calculate(const std::vector<Value>& params, const std::function<void(forms::Form&)>& user) {
        ui.on_modal("app_tax_calculator", user);
        return app->call("app_tax_calculator", params);
    }
    // The reply is a two-character code and five amounts of 12 characters, net first and then four
    // levels: 2 + 5 x 12 = 62. The last two are zero as the company uses two levels.
    static std::string text(const std::string& code, const char* net, const char* l1, const char* l2) {
        auto at12 = [](const char* n) { return Decimal::parse(n).str(12, 2); };
        return code + at12(net) + at12(l1) + at12(l2) + at12("0") + at12("0");
    }
};

TEST_F(TaxCalculatorTest, GivesTheLevelTaxesOfANetOrAGrossAmountAsItsCallersReadThem) {
    struct Case {
        Value code;
        const char* net;
        const char* gross;
        std::string expected;
    };
    // With a zero net the window works back from the gross: 10.00 / 1.20 = 8.33, and the tax is
    // the remaining 1.67. For code 2, level 1 is 1.29 x 5% = 0.0645, given as 0.06, and level 2 is
    // 1.3545 x 8.5% = 0.1151, given as 0.12; starting from the rounded 0.06 would give 0.11.
    const Case cases[] = {
        {Value(" 1"), "10.00", "0", text(" 1", "10.00", "2.00", "0")},
        {Value(" 1"), "0", "12.00", text(" 1", "10.00", "2.00", "0")},
        {Value(" 1"), "0", "10.00", text(" 1", "8.33", "1.67", "0")},
        // Level 2 on the net plus the unrounded level 1 tax.
        {Value(Decimal(2)), "1.29", "0", text(" 2", "1.29", "0.06", "0.12")},
        {Value(" 1"), "-10.00", "0", text(" 1", "-10.00", "-2.00", "0")},
        {Value(" 0"), "50.00", "0", text(" 0", "50.00", "0", "0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Value got = calculate({c.code, Value(Decimal::parse(c.net)), Value(Decimal::parse(c.gross))},
                                    [&](forms::Form& f) {
                                        // A level shows its label when the company has named it;
                                        // here that is levels 1 and 2.
                                        EXPECT_TRUE(f["lbl_level2"].visible());
                                        EXPECT_FALSE(f["lbl_level3"].visible());
                                        app->click(f["cmd_ok"]);
                                    });
        ASSERT_EQ(got.kind(), Value::Kind::Text);
        EXPECT_EQ(got.text().size(), 62u);
        EXPECT_EQ(got.text(), c.expected);
    }
}

TEST_F(TaxCalculatorTest, TheUserChangesTheCodeAndAmountOrCancels) {
    const Value got = calculate({Value(" 0"), Value(Decimal(0)), Value(Decimal(0))}, [&](forms::Form& f) {
        app->set_value_as_user(f["txt_code"], Value("7x"));
        EXPECT_EQ(ui.message_texts().back(), "A tax code is a number from 0 to 99.  ");
        app->set_value_as_user(f["txt_code"], Value("1"));
        EXPECT_EQ(f["lbl_code_desc"].caption(), "Standard");
        // A gross typed in recalculates the net: 24.00 / 1.20 = 20.00, leaving 4.00 as tax.
        app->set_value_as_user(f["txt_gross"], Value(Decimal::parse("24.00")));
        EXPECT_EQ(f["txt_net"].value(), Value(Decimal::parse("20.00")));
        app->click(f["cmd_ok"]);
    });
    // The code typed as "1" comes back padded to two characters, as callers expect it.
    EXPECT_EQ(got, Value(text(" 1", "20.00", "4.00", "0")));
    // Cancel hands back an empty text, which a caller can tell from the 62 characters of OK.
    EXPECT_EQ(calculate({Value(" 1"), Value(Decimal(10)), Value(Decimal(0))},
                        [&](forms::Form& f) { app->click(f["cmd_cancel"]); }),
              Value(""));
}

TEST_F(TaxCalculatorTest, TheModelessOneOpensWithoutArgumentsBesideItsCaller) {
    // Opened with open instead of call, so the test carries on while the window is up. There is no
    // caller to take a reply, hence the hidden OK button.
    forms::Form* f = app->open("app_tax_calculator_modeless");
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE((*f)["cmd_ok"].visible());
    app->set_value_as_user((*f)["txt_code"], Value("1"));
    app->set_value_as_user((*f)["txt_net"], Value(Decimal(100)));
    EXPECT_EQ((*f)["lbl_total_tax"].caption(), Decimal(20).str(12, 2));
    app->click((*f)["cmd_cancel"]);
    EXPECT_FALSE(f->is_open());
}

}  // namespace
}  // namespace acc::frame::testing

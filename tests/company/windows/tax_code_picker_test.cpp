// The tax code picker as a user drives it: the heading and rows by the tax levels in
// use, a pick handing back the stored code, notes on right-click, Setup's new codes
// listed at once, Cancel and Esc, the setup right and a second copy.
#include <gtest/gtest.h>

#include "company/windows/codes/find_sales_tax_code.h"
#include "support/company_test_fixture.h"
#include "platform/forms/keys.h"

namespace acc::company::testing {
namespace {

using forms::Form;

// Tests seed ac_cd through short-lived sessions, then pick registers a handler for the modal form
// and calls the picker by name. The handler plays the user while the call is running, and the
// value the call returns is what the test compares. Level names sit in the company context, so
// levels has to run before the picker opens for its heading to follow them.
class TaxCodePickerTest : public CompanyWindowTest {
protected:
    void SetUp() override {
        CompanyWindowTest::SetUp();
        // No tax code exists until a test adds one; the test that starts from an empty list relies
        // on this.
        for (const char* t : {"ac_cd", "ac_st"}) create(t);
        levels({"Rate", "", "", ""});
    }
    // An empty name marks a level as not in use. Positions matter: names[0] goes to the first
    // level and gaps are allowed.
    void levels(std::array<std::string, 4> names) {
        change_company(*app, [&](CompanyContext& c) {
            c.app_tax = "VAT";
            for (size_t k = 0; k < 4; ++k) c.app_tax_level[k] = names[k];
        });
    }
    // The code is stored as right-aligned two-character text, so 1 becomes " 1" and 12 stays "12".
    // The picker hands back this text, which is why expected values carry the leading space.
    void add_code(int code, const std::string& desc, std::array<int, 4> rates, const std::string& notes = "") {
        db::DataSession ds(app->environment());
        ds.open("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(Decimal(code).str(2))},
                                 {"cd_desc", Value(desc)}, {"cd_rate1", Value(Decimal(rates[0]))},
                                 {"cd_rate2", Value(Decimal(rates[1]))}, {"cd_rate3", Value(Decimal(rates[2]))},
                                 {"cd_rate4", Value(Decimal(rates[3]))}, {"cd_text", Value(notes)}});
    }
    // These rows share ac_cd with the tax codes but have types S and U; the list must leave them
    // out.
    void add_other_types() {
        db::DataSession ds(app->environment());
        ds.open("ac_cd").append({{"cd_type", Value("S")}, {"cd_code", Value("GOODS")}, {"cd_desc", Value("Goods")}});
        ds.get("ac_cd").append({{"cd_type", Value("U")}, {"cd_code", Value("GB")}, {"cd_desc", Value("UK")}});
    }
    // Opens the picker, runs `drive` in it and gives back what the caller receives.
    Value pick(const std::function<void(find_sales_tax_code&)>& drive) {
        // The handler has to be in place before the call, which returns only after the modal form
        // has ended. The cast to a reference throws if another form turns up under this name.
        ui.on_modal("find_sales_tax_code", [&](Form& f) { drive(dynamic_cast<find_sales_tax_code&>(f)); });
        return app->call("find_sales_tax_code");
    }
};

TEST_F(TaxCodePickerTest, ListsTheTaxCodesWithTheRatesOfTheLevelsInUseAndHandsBackThePick) {
    add_other_types();
    add_code(0, "Zero rated", {0, 0, 0, 0});
    add_code(1, "Standard", {20, 5, 0, 0}, "  Most goods and services  ");
    add_code(12, "Reduced", {5, 0, 0, 0});
    struct Case {
        std::array<std::string, 4> levels;
        std::string heading;
        int visible;
    };
    // The first named level ends at column 45 and each further named one adds ten: one name gives
    // 45, two give 55, and three give 65 even with an empty level between them.
    const Case cases[] = {
        {{"Rate", "", "", ""}, "Code  Description                       Rate%", 45},
        {{"Federal", "State", "", ""}, "Code  Description                    Federal%    State%", 55},
        {{"A", "", "Third", "D"}, "Code  Description                          A%    Third%        D%", 65},
    };
    for (const Case& c : cases) {
        levels(c.levels);
        const Value got = pick([&](find_sales_tax_code& p) {
            EXPECT_EQ(p.caption(), "VAT codes");
            EXPECT_EQ(p.heading().caption(), c.heading);
            EXPECT_EQ(p.list().visible_width(), c.visible) << c.heading;
            EXPECT_EQ(p.focus(), &p.list());
            // Five rows are in the table but two are not tax codes. A failed ASSERT leaves only
            // this lambda, not the whole test.
            ASSERT_EQ(p.list().row_count(), 3);
            // Every row holds all four rates; those of unnamed levels lie past the width.
            EXPECT_EQ(p.list().row(2),
                      " 1    Standard                        20.0000    5.0000    0.0000    0.0000");
            // Cutting at 45 keeps the text up to the first rate, so one expectation serves all
            // three widths.
            EXPECT_EQ(p.list().visible_text(1).substr(0, 45), " 0    Zero rated                       0.0000");
            // List rows count from 1, so index 2 is code 1, after code 0.
            p.list().set_list_index(2);
            app->click(p.list());
        });
        EXPECT_EQ(got, Value(" 1"));
    }
    EXPECT_EQ(pick([&](find_sales_tax_code& p) {
                  p.list().set_list_index(3);
                  app->click(p.list());
              }),
              Value("12"));
    // The modal count must be back at zero after four pickers have opened and closed.
    EXPECT_EQ(app->app_modal, 0);
}

TEST_F(TaxCodePickerTest, RightClickWidensOnceAndShowsTheNotesOfTheCurrentRow) {
    add_code(1, "Standard", {20, 0, 0, 0}, "  Most goods and services  ");
    add_code(2, "Exempt", {0, 0, 0, 0});
    const Value got = pick([&](find_sales_tax_code& p) {
        EXPECT_FALSE(p.notes().visible());
        EXPECT_FALSE(p.notes_shown());
        p.list().set_list_index(1);
        app->right_click(p.list());
        EXPECT_TRUE(p.notes_shown());
        EXPECT_TRUE(p.notes().visible());
        EXPECT_TRUE(p.notes().read_only());
        EXPECT_EQ(p.notes().value(), Value("Most goods and services"));
        // Exempt was added without notes, so the text shown for Standard has to be cleared, not
        // left standing.
        p.list().set_list_index(2);
        app->right_click(p.list());  // a second right-click: the note of the row now current
        EXPECT_EQ(p.notes().value(), Value(""));
        EXPECT_TRUE(p.is_open());  // a right-click picks nothing
        app->click(p.cancel_button());
    });
    EXPECT_EQ(got, Value(""));
}

TEST_F(TaxCodePickerTest, WithoutCodesOnlyCancelSetupAndHelpActAndSetupsCodesAppearAtOnce) {
    const Value got = pick([&](find_sales_tax_code& p) {
        EXPECT_EQ(p.list().row_count(), 0);
        app->click(p.list());  // no row: nothing
        EXPECT_TRUE(p.is_open());
        EXPECT_TRUE(p.setup_button().enabled());
        // Stands in for the setup window: it writes a code straight to the table and closes. The
        // picker must then read its list again, going from no rows to one.
        ui.on_modal("setup_sales_tax", [&](Form& w) {
            add_code(5, "Imports", {20, 0, 0, 0});
            w.Release();
        });
        app->click(p.setup_button());
        ASSERT_EQ(p.list().row_count(), 1);
        p.list().set_list_index(1);
        app->click(p.list());
    });
    EXPECT_EQ(got, Value(" 5"));
}

TEST_F(TaxCodePickerTest, EscCancelsAViewOnlyUserHasNoSetupAndASecondCopyGoesAtOnce) {
    add_code(1, "Standard", {20, 0, 0, 0});
    change_company(*app, [&](CompanyContext& c) { c.user_profile[0] = '2'; });
    // A starting value the picker would not return, so the check for empty text fails if the
    // second call never happens.
    Value second = Value("not run");
    const Value got = pick([&](find_sales_tax_code& p) {
        EXPECT_FALSE(p.setup_button().enabled());
        ui.on_modal("find_sales_tax_code", [&](Form&) {});
        // Called while the first picker is still open: it must return empty text and leave one
        // form open.
        second = app->call("find_sales_tax_code");
        EXPECT_EQ(app->forms_open("find_sales_tax_code"), 1);
        // Shift+Esc is tried first because plain Esc closes the picker and would end the check.
        app->press_key(p, forms::key::escape, forms::mod::shift);  // Shift+Esc is not Cancel
        EXPECT_TRUE(p.is_open());
        app->press_key(p, forms::key::escape);
    });
    EXPECT_EQ(second, Value(""));
    EXPECT_EQ(got, Value(""));
    EXPECT_EQ(app->app_modal, 0);
}

}  // namespace
}  // namespace acc::company::testing

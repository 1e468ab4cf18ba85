// The sales ledger's settings map: what loading shows, what OK corrects and what saving
// stores, slot by slot; and the discount rounding the company context keeps.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "frame/company/company_context.h"
#include "sales/sl_settings.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

namespace ST = data::ac_st;

class SlSettingsTest : public acc::testing::SalesBookTest {
protected:
    std::string str(data::SettingSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.text(slot.field_name());
    }
    Decimal num(data::SettingSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return st.number("st_num");
    }
    void set_num(data::NumberSlot slot, Decimal v) {
        db::Cursor& st = ds->get("ac_st");
        st.go(slot);
        st.replace("st_num", Value(v));
    }
    void gb_taxed(bool on) {
        change([&](frame::CompanyContext& c) {
            c.app_iso3166_3 = on ? "GBR" : "FRA";
            c.app_istax = on;
        });
    }
};

TEST_F(SlSettingsTest, SavingWithoutChangeStoresWhatTheMapPrescribes) {
    gb_taxed(true);
    set_num(ST::sl_after_invoice, 2);
    set_text(ST::sl_debtors_control, debtors);
    SlSettings s = sl_settings_load(book());
    EXPECT_EQ(s.ecsl_test, "Y");              // never saved: 0, the test service
    EXPECT_EQ(s.after_invoice.item, 3);       // stored 2: "always allocate"
    EXPECT_EQ(s.debtors_control, "1100");     // shown by its visible code
    EXPECT_EQ(s.discount_rounding.item, 0);   // 0: no item
    EXPECT_EQ(s.list_dates[0].item, 0);       // blank: no item
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(0));
    EXPECT_EQ(num(ST::sl_after_invoice), Decimal(2));
    EXPECT_EQ(text::left(str(ST::sl_debtors_control), 8), debtors);
    EXPECT_EQ(num(ST::sl_discount_rounding), Decimal(1));  // "No rounding"
    std::string lists;
    for (int k = 0; k < 10; ++k) lists += "11 1";
    EXPECT_EQ(text::left(str(ST::sl_list_dates), 40), lists);
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), "  ");
    EXPECT_EQ(text::left(str(ST::sl_edit_flags), 4), "YYYY");  // four missing flags: OK's "Y"
}

TEST_F(SlSettingsTest, OkCorrectsWhatIsMissingOrWrong) {
    SlSettings s = sl_settings_load(book());
    s.after_invoice = {1, false};                 // "Do not allocate"
    s.concerned_action = {0, true};               // typed text matching no item: invalid wins
    s.stopped_action = {0, false};                // none chosen
    s.markup_cost_method = {0, true};
    s.cis_rate = Decimal::parse("17.5");
    s.esd_tax_code = "5";
    s.statement_age = Decimal(10000);             // out of 0..9999
    s.account_months = Decimal(0);                // out of 1..999
    s.debit_note_account = "NOSUCH";              // no such account: 8 blanks
    s.quantity_format = "999.999";                // three decimals: blank
    s.price_format = "9999.9999";
    s.account_code_format = "AA99X";
    s.batch_invoice_carry = "YxY";
    s.minimum_postings = "y";
    s.list_dates[0] = {3, false};
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(num(ST::sl_after_invoice), Decimal(0));
    EXPECT_EQ(num(ST::sl_concerned_action), Decimal(2));
    EXPECT_EQ(num(ST::sl_stopped_action), Decimal(1));
    EXPECT_EQ(num(ST::sl_markup_cost_method), Decimal(4));
    EXPECT_EQ(num(ST::sl_cis_rate).to_string(2), "17.50");
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), " 5");
    EXPECT_EQ(num(ST::sl_statement_age), Decimal(30));
    EXPECT_EQ(num(ST::sl_account_months), Decimal(24));
    EXPECT_EQ(text::left(str(ST::sl_debit_note_account), 8), std::string(8, ' '));
    EXPECT_EQ(text::trim(str(ST::sl_quantity_format)), "");
    EXPECT_EQ(text::trim(str(ST::sl_price_format)), "9999.9999");
    EXPECT_EQ(text::trim(str(ST::sl_account_code_format)), "");
    EXPECT_EQ(text::left(str(ST::sl_batch_invoice_carry), 5), "YNYNN");
    EXPECT_EQ(text::left(str(ST::sl_minimum_postings), 1), "Y");
    EXPECT_EQ(text::left(str(ST::sl_list_dates), 4), " 3 1");
    // Loaded again, as the window shows it.
    const SlSettings again = sl_settings_load(book());
    EXPECT_EQ(again.esd_tax_code, "5");
    EXPECT_EQ(again.after_invoice.item, 1);
    EXPECT_EQ(again.cis_rate.to_string(2), "17.50");
}

TEST_F(SlSettingsTest, TheEcSalesListSlotsAndTheEarlySettlementFollowTheCompany) {
    set_text(ST::sl_ecsl_user, "kept");
    gb_taxed(false);
    change([](frame::CompanyContext& c) { c.app_notax = true; });
    SlSettings s = sl_settings_load(book());
    s.ecsl_user_sealed = "changed";
    s.ecsl_test = "N";
    s.esd_tax_code = "1";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_user)), "kept");  // not a GB company registered for tax
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(0));
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), "  ");  // no sales tax: fixed
    EXPECT_EQ(num(ST::sl_esd_method), Decimal(2));
    EXPECT_EQ(num(ST::sl_esd_posting), Decimal(2));
    gb_taxed(true);
    change([](frame::CompanyContext& c) { c.app_notax = false; });
    s.ecsl_branch = "012";
    s.ecsl_postcode = "ab1 2cd";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_user)), "changed");
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(1));  // "N" shown: live
    EXPECT_EQ(text::left(str(ST::sl_ecsl_branch_postcode), 11), "012AB1 2CD ");
}

TEST(SlDiscountRounding, EachChoiceGivesItsDivisorAndDecimals) {
    struct Case {
        int choice;
        int round;
        const char* dec;
    };
    for (const Case& c : std::vector<Case>{{0, 100, ".99"}, {1, 100, ".99"}, {2, 1, ""}, {3, 2, ".9"}, {4, 4, ".99"},
                                           {5, 10, ".9"}, {9, 10, ".9"}}) {
        SCOPED_TRACE(c.choice);
        frame::CompanyContext co;
        frame::set_sl_discount_rounding(co, 5);  // any other value leaves the last one
        frame::set_sl_discount_rounding(co, c.choice);
        EXPECT_EQ(co.app_sl_disc_round, c.round);
        EXPECT_EQ(co.app_sl_disc_dec, c.dec);
    }
}

}  // namespace
}  // namespace acc::sales

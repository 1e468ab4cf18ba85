// The sales ledger's settings map: what loading shows, what OK corrects and what saving
// stores, slot by slot; and the discount rounding the company context keeps.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_nl.h"
#include "frame/company/company_context.h"
#include "frame/company/company_key.h"
#include "sales/sl_settings.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

namespace ST = data::ac_st;

// The checks read ac_st through a new session each time, so they compare what a save stored and
// not what the SlSettings object holds.
class SlSettingsTest : public acc::testing::SalesBookTest {
protected:
    // The slot itself names the field to read. The text comes back with its padding, so callers
    // cut it with text::left or trim it; that way a test can tell stored blanks from an "N".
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
    void SetUp() override {
        SalesBookTest::SetUp();
        // The accounts the ledger needs, so that a save is not refused for them.
        set_text(ST::sl_debit_note_account, sales);
        set_text(ST::sl_write_off_account, sales);
        set_text(ST::sl_esd_account, sales);
    }
    // Moves country and tax registration together. Only the true case, a GB company registered for
    // tax, has its EC sales list slots saved.
    void gb_taxed(bool on) {
        change([&](frame::CompanyContext& c) {
            c.app_iso3166_3 = on ? "GBR" : "FRA";
            c.app_istax = on;
        });
    }
};

// Saving an untouched window is not a plain copy back: a choice that loads as item 0 is stored as
// its default, while blank flags stay blank.
TEST_F(SlSettingsTest, SavingWithoutChangeStoresWhatTheMapPrescribes) {
    gb_taxed(true);
    set_num(ST::sl_after_invoice, 2);
    set_text(ST::sl_debtors_control, debtors);
    SlSettings s = sl_settings_load(book());
    // The window shows the opposite of the stored flag: sl_ecsl_live 0 loads as "Y" and is saved
    // as 0 again.
    EXPECT_EQ(s.ecsl_test, "Y");              // never saved: 0, the test service
    // Items count from 1 but this slot stores from 0, so stored 2 is item 3, and the save turns it
    // back into 2.
    EXPECT_EQ(s.after_invoice.item, 3);       // stored 2: "always allocate"
    EXPECT_EQ(s.debtors_control, "1100");     // shown by its visible code
    EXPECT_EQ(s.discount_rounding.item, 0);   // 0: no item
    EXPECT_EQ(s.list_dates[0].item, 0);       // blank: no item
    auto saved = sl_settings_save(book(), s);
    ASSERT_TRUE(saved.ok()) << saved.reason();
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(0));
    EXPECT_EQ(num(ST::sl_after_invoice), Decimal(2));
    // The window holds the visible code "1100", but the slot must get back the account's internal
    // 8-character code.
    EXPECT_EQ(text::left(str(ST::sl_debtors_control), 8), debtors);
    EXPECT_EQ(num(ST::sl_discount_rounding), Decimal(1));  // "No rounding"
    // The ten lists share one text, four characters each. The first two are the chosen item,
    // right-aligned, and 11 stands in where none was chosen.
    std::string lists;
    for (int k = 0; k < 10; ++k) lists += "11 1";
    EXPECT_EQ(text::left(str(ST::sl_list_dates), 40), lists);
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), "  ");
    EXPECT_EQ(text::left(str(ST::sl_edit_flags), 4), "    ");  // stored blank and left alone: kept
}

// Wrong choices, numbers and formats do not stop a save: each is replaced by its slot's fallback
// and the rest is stored. Accounts are the exception and refuse it, as a later test shows.
TEST_F(SlSettingsTest, OkCorrectsWhatIsMissingOrWrong) {
    SlSettings s = sl_settings_load(book());
    s.after_invoice = {1, false};                 // "Do not allocate"
    // The second member marks typed text that matched no item. It leads to a fallback of its own,
    // here 2, whatever the item number says.
    s.concerned_action = {0, true};               // typed text matching no item: invalid wins
    s.stopped_action = {0, false};                // none chosen
    s.markup_cost_method = {0, true};
    s.cis_rate = Decimal::parse("17.5");
    s.esd_tax_code = "5";
    // An out-of-range number goes to the slot's default and not to the nearest limit: 10000
    // becomes 30, not 9999, and 0 months become 24, not 1.
    s.statement_age = Decimal(10000);             // out of 0..9999
    s.account_months = Decimal(0);                // out of 1..999
    s.adjustment_account = "";                    // may be empty: 8 blanks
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
    // Codes of one character are right-aligned in two, and loading strips the blank again.
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), " 5");
    EXPECT_EQ(num(ST::sl_statement_age), Decimal(30));
    EXPECT_EQ(num(ST::sl_account_months), Decimal(24));
    EXPECT_EQ(text::left(str(ST::sl_adjustment_account), 8), std::string(8, ' '));
    EXPECT_EQ(text::trim(str(ST::sl_quantity_format)), "");
    EXPECT_EQ(text::trim(str(ST::sl_price_format)), "9999.9999");
    EXPECT_EQ(text::trim(str(ST::sl_account_code_format)), "");
    EXPECT_EQ(text::left(str(ST::sl_batch_invoice_carry), 5), "YNY  ");  // the typed "x" corrected, untouched blanks kept
    EXPECT_EQ(text::left(str(ST::sl_minimum_postings), 1), "Y");
    EXPECT_EQ(text::left(str(ST::sl_list_dates), 4), " 3 1");
    // Loaded again, as the window shows it.
    const SlSettings again = sl_settings_load(book());
    EXPECT_EQ(again.esd_tax_code, "5");
    EXPECT_EQ(again.after_invoice.item, 1);
    EXPECT_EQ(again.cis_rate.to_string(2), "17.50");
}

// The same edits are saved twice: first for a company where these slots do not apply, where the
// save succeeds but ignores them, then for one where they do.
TEST_F(SlSettingsTest, TheEcSalesListSlotsAndTheEarlySettlementFollowTheCompany) {
    set_text(ST::sl_ecsl_user, "kept");
    gb_taxed(false);
    change([](frame::CompanyContext& c) { c.app_notax = true; });
    SlSettings s = sl_settings_load(book());
    // Text put in the sealed member is stored as it stands, so no data key is needed here; only
    // the typed members have to be sealed.
    s.ecsl_user_sealed = "changed";
    s.ecsl_test = "N";
    s.esd_tax_code = "1";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_user)), "kept");  // not a GB company registered for tax
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(0));
    EXPECT_EQ(text::left(str(ST::sl_esd_tax_code), 2), "  ");  // no sales tax: fixed
    // Without sales tax the method and the posting are both forced to 2, along with the blank tax
    // code.
    EXPECT_EQ(num(ST::sl_esd_method), Decimal(2));
    EXPECT_EQ(num(ST::sl_esd_posting), Decimal(2));
    gb_taxed(true);
    change([](frame::CompanyContext& c) { c.app_notax = false; });
    s = sl_settings_load(book());  // the window opened again
    s.ecsl_user_sealed = "changed";
    s.ecsl_test = "N";
    s.ecsl_branch = "012";
    s.ecsl_postcode = "ab1 2cd";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_user)), "changed");
    EXPECT_EQ(num(ST::sl_ecsl_live), Decimal(1));  // "N" shown: live
    // Branch and postcode share one slot: three characters of branch, then the postcode in upper
    // case, padded with blanks.
    EXPECT_EQ(text::left(str(ST::sl_ecsl_branch_postcode), 11), "012AB1 2CD ");
}

// Another workstation writing a field of ac_st without the window's knowledge.
#define OTHER_SESSION_WRITES(slot, field, value)             \
    do {                                                     \
        db::DataSession other(environment());                \
        db::Cursor& st = other.open("ac_st");                \
        st.go(slot);                                         \
        st.replace(field, Value(value));                     \
    } while (false)

// Each case pairs one bad account with two valid edits, the wide form and the counter. Neither may
// be stored, so the accounts have to be checked before anything is written.
TEST_F(SlSettingsTest, AnAccountThatIsUnknownOrMissingRefusesTheWholeSave) {
    struct Case {
        // A pointer to member lets one loop put the typed text into a different account field each
        // time.
        std::string SlSettings::*field;
        const char* typed;
        const char* message;
    };
    // An empty code is refused only for accounts the ledger requires. The adjustment and CIS
    // accounts may stay empty, but a code typed there has to exist.
    for (const Case& c : std::vector<Case>{
             {&SlSettings::debtors_control, "", "Account for Debtors Control: Required!  "},
             {&SlSettings::write_off_account, "", "Account for Bad Debt Write Offs: Required!  "},
             {&SlSettings::adjustment_account, "NOSUCH", "Account for Adjustments: NOSUCH [not found?]  "},
             {&SlSettings::cis_account, "9998", "Account for CIS Deductions: 9998 [not found?]  "}}) {
        SCOPED_TRACE(c.message);
        SlSettings s = sl_settings_load(book());
        s.*c.field = c.typed;
        s.wide_form = "Y";
        s.next_invoice = Decimal(500);
        auto r = sl_settings_save(book(), s);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), c.message);
        EXPECT_NE(num(data::counter::sl_invoice), Decimal(500));
        EXPECT_NE(text::left(str(ST::sl_wide_invoice_form), 1), "Y");
    }
}

// A save compares three values: what was loaded, what the window holds now and what is stored.
// Only fields edited in the window are written, and only those can clash with another session.
TEST_F(SlSettingsTest, OnlyChangedFieldsAreWrittenAndAChangeByAnotherSessionRefusesTheSave) {
    set_text(ST::sl_names_upper_case, "N");
    SlSettings s = sl_settings_load(book());
    OTHER_SESSION_WRITES(ST::sl_names_upper_case.number, "st_str", "Y");  // a field this save leaves alone
    s.wide_form = "Y";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::left(str(ST::sl_names_upper_case), 1), "Y");  // the other session's value stays
    EXPECT_EQ(text::left(str(ST::sl_wide_invoice_form), 1), "Y");

    s = sl_settings_load(book());
    // Both sides write "N", yet the save is refused: the stored value is compared with the "Y"
    // that was loaded, not with the new value.
    OTHER_SESSION_WRITES(ST::sl_wide_invoice_form.number, "st_str", "N");
    s.wide_form = "N";
    s.close_after_posting = "N";
    auto r = sl_settings_save(book(), s);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.reason(),
              "The settings were changed by another user while this window was open, so nothing was saved.  Close the "
              "window and open it again to see their changes.  ");
    // Nobody else touched this field, but it is not stored either: one clash refuses the whole
    // save.
    EXPECT_NE(text::left(str(ST::sl_close_after_posting), 1), "N");
}

// Counters follow a looser rule than other fields, since invoicing moves them while the window is
// open. A change from outside is no clash; only a number below the stored one is refused.
TEST_F(SlSettingsTest, ACounterIsRaisedButNeverSetBelowTheNumberItReached) {
    const data::NumberSlot invoices = data::counter::sl_invoice;
    set_num(invoices, 100);
    SlSettings s = sl_settings_load(book());
    OTHER_SESSION_WRITES(invoices.number, "st_num", Decimal(105));  // invoices numbered meanwhile
    s.wide_form = "Y";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(num(invoices), Decimal(105));  // not put back to the 100 shown

    s = sl_settings_load(book());
    EXPECT_EQ(s.next_invoice, Decimal(105));
    // Two below the stored 105, so 103 and 104 would be given out a second time.
    s.next_invoice = Decimal(103);
    s.wide_form = "N";
    auto r = sl_settings_save(book(), s);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.reason(), "The next invoice number can not be set below 105: the numbers before it have already been used.  ");
    EXPECT_EQ(text::left(str(ST::sl_wide_invoice_form), 1), "Y");

    // 2000 is above the 105 that was loaded but below the 2001 stored by then, so the limit has to
    // be read at the save.
    s.next_invoice = Decimal(2000);
    OTHER_SESSION_WRITES(invoices.number, "st_num", Decimal(2001));  // overtaken before the save
    EXPECT_FALSE(sl_settings_save(book(), s).ok());
    // The same object saves without being loaded again, although the counter has moved since: 3000
    // is above 2001, and that is enough.
    s.next_invoice = Decimal(3000);
    s.next_estimate = Decimal(7);
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(num(invoices), Decimal(3000));
    EXPECT_EQ(num(data::counter::sl_estimate), Decimal(7));
}

// The login has two forms in SlSettings: the typed members carry new clear text to be sealed by
// the save, the sealed members what is already stored.
TEST_F(SlSettingsTest, TheGatewayLoginIsKeptSealedUnderTheCompanysKey) {
    gb_taxed(true);
    SlSettings s = sl_settings_load(book());
    s.ecsl_user_typed = "GATEUSER";
    s.ecsl_password_typed = "Pass word 1";
    // With no key to seal under, the save is refused rather than storing the password in clear.
    auto refused = sl_settings_save(book(), s);  // no data key yet
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_password)), "");

    // The key is itself stored sealed, with the help of the system folder. The object still holds
    // the typed login, so the same save can simply be repeated.
    set_text(ST::company_data_key,
             frame::seal_company_data_key(environment().folders().system, frame::make_company_data_key()));
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    const std::string sealed = text::trim(str(ST::sl_ecsl_password));
    EXPECT_EQ(sealed.find("Pass"), std::string::npos);
    EXPECT_EQ(nominal::open_setting(book(), sealed), "Pass word 1");
    EXPECT_EQ(nominal::open_setting(book(), text::trim(str(ST::sl_ecsl_user))), "GATEUSER");

    // Loaded again, the login is only its sealed text; saved untouched it stays as it is.
    s = sl_settings_load(book());
    EXPECT_EQ(s.ecsl_password_sealed, sealed);
    EXPECT_FALSE(s.ecsl_password_typed);
    // An empty typed text is not the same as none: "" clears the stored user, while the password,
    // never typed, is kept.
    s.ecsl_user_typed = "";  // cleared
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_password)), sealed);
    EXPECT_EQ(text::trim(str(ST::sl_ecsl_user)), "");
}

TEST_F(SlSettingsTest, TheDeductionAccountIsMadeInTheSaveUnderTheFirstFreeCode) {
    add_account("1600", "Taken", nominal::asset);
    add_account("16010", "Begins with 1601", nominal::asset);
    // 1600 exists, and 1601 is passed over because 16010 begins with it, although no account 1601
    // exists. That leaves 1602.
    EXPECT_EQ(sl_cis_account_code(book()), "1602");
    SlSettings s = sl_settings_load(book());
    s.cis_account = "1602";
    // Without this flag the save would treat 1602 as an unknown account and refuse it.
    s.create_cis_account = true;
    s.cis_rate = Decimal(20);
    s.debtors_control = "";  // refused: no account made
    ASSERT_FALSE(sl_settings_save(book(), s).ok());
    // The code is still free, so the refused save left no account behind.
    EXPECT_EQ(sl_cis_account_code(book()), "1602");

    s.debtors_control = "1100";
    ASSERT_TRUE(sl_settings_save(book(), s).ok());
    db::DataSession check(environment());
    db::Cursor& ac = check.open("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    ASSERT_TRUE(ac.seek_exact("1602"));
    EXPECT_EQ(text::trim(ac.text("ac_desc")), "CIS deduction control");
    EXPECT_EQ(ac.number("ac_type"), Decimal(3));
    EXPECT_EQ(text::trim(ac.text("ac_rcode")), "ASSETS");
    // The slot refers to the new account by its internal code, not by the visible 1602.
    EXPECT_EQ(text::left(str(ST::sl_cis_account), 8), ac.text("ac_ncode"));
    EXPECT_EQ(num(ST::sl_cis_rate), Decimal(20));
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
        // Starting from 5, choice 9 must still show 10 and ".9", whereas 0 is no such other value
        // and gives 100 and ".99" like choice 1. A divisor of 4 means steps of 0.25, hence two
        // decimals; 2 means steps of 0.5, hence one.
        frame::set_sl_discount_rounding(co, 5);  // any other value leaves the last one
        frame::set_sl_discount_rounding(co, c.choice);
        EXPECT_EQ(co.app_sl_disc_round, c.round);
        EXPECT_EQ(co.app_sl_disc_dec, c.dec);
    }
}

}  // namespace
}  // namespace acc::sales

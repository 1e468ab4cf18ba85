// The sales ledger settings window driven as a user would: settings kept across the
// pages and read back through the slot map, the messages and red tabs of wrong inputs,
// an OK refused for an unknown account or for a slot another session changed meanwhile,
// the view-only user, the deduction account made by OK and the sealed gateway login.
#include <gtest/gtest.h>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/company/company_key.h"
#include "support/company_for_test.h"
#include "support/company_record_fixture.h"
#include "nominal/nl_settings_store.h"
#include "sales/windows/setup_sl_settings.h"

namespace acc::sales {
namespace {

using forms::Answer;
using forms::Form;
namespace ST = data::ac_st;
// Opens the settings window modally, lets a script act on it as the user, and afterwards reads the
// stored slots back in a separate data session. Each test sets its starting slots and company
// before the window opens, because the window shows what it finds at that moment. A script has to
// close the window itself, with an OK that is accepted or with Cancel, or the modal run would not
// end. SetUp fills in the accounts and department so that an OK fails on what the test typed and
// not on a gap in the data.
constexpr forms::Colour red = forms::rgb(255, 0, 0);

// The nominal test company in the United Kingdom, registered for tax, with the accounts
// the sales ledger needs and the department "ANY".
class SlSettingsWindow : public nominal::testing::CompanyRecordTest {
protected:
    // Slots are addressed by row number, so the settings table is filled up to 458 rows before the
    // first put(). The base SetUp has to come first, as it supplies the data session and the sales
    // and debtors account codes.
    void SetUp() override {
        CompanyRecordTest::SetUp();
        data::declare_all_tables();
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 458;) st.append({});
        for (auto slot : {ST::sl_debit_note_account, ST::sl_write_off_account, ST::sl_internal_control,
                          ST::sl_esd_account})
            put(slot, Value(sales));
        put(ST::sl_debtors_control, Value(debtors));
        put(ST::sl_default_department, Value("ANY"));
        // Five flags in one text, all off, so that a single one changed by the window shows up by
        // its position.
        put(ST::sl_batch_invoice_carry, Value("NNNNN"));
        // The base fixture may have this table open already, so it is opened just when needed.
        db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
        cd.append({{"cd_type", Value("D")}, {"cd_code", Value("ANY")}, {"cd_desc", Value("Any department")}});
        register_sl_settings_windows(registry);
    }
    // A slot knows both its row and its field, so one call serves numbers and texts alike. It
    // writes through the application's own cursor.
    void put(data::SettingSlot slot, Value v) {
        db::Cursor& c = ds->get("ac_st");
        c.go(slot);
        c.replace(slot.field_name(), std::move(v));
    }
    // Reads through a fresh session, so the result is what the table holds and not what the
    // application's cursor still has in hand.
    Value stored(data::SettingSlot slot) {
        db::DataSession s(app->environment());
        db::Cursor& c = s.open("ac_st");
        c.go(slot);
        return c.get(slot.field_name());
    }
    // Trims on the right only: leading blanks count in slots such as the list dates, where a
    // single digit is padded to two places.
    std::string text_at(data::SettingSlot slot) { return text::rtrim(stored(slot).text()); }
    // Opens the window (modal) and acts on it as the user; the script ends with OK or Cancel.
    void run(const std::function<void(Form&)>& script) {
        // Without this flag a window that failed to open would let the test pass, since the checks
        // inside the script would not run.
        bool ran = false;
        // Registered before open(), which is modal and returns after the script has closed the
        // window.
        ui.on_modal("setup_sl_settings", [&](Form& f) {
            ran = true;
            script(f);
        });
        app->open("setup_sl_settings");
        EXPECT_TRUE(ran);
    }
    // Types into an input, on its page (the user clicks the page's tab first).
    void type(Form& w, const char* name, Value v) {
        show_page_of(w, name);
        app->set_value_as_user(w[name], std::move(v));
    }
    // Finds the page whose direct child the input is and brings it to the front. For an input that
    // sits elsewhere no page matches and the front page stays as it is.
    void show_page_of(Form& w, const char* name) {
        auto& pgf = w.get<forms::PageFrame>("pgf");
        for (int i = 1; i <= pgf.page_count(); ++i)
            if (w[name].parent() == &pgf.page(i)) { ASSERT_TRUE(app->activate_page(pgf, pgf.page(i).name())); }
    }
    // Chooses by item number, the same number that the combo's list_index() and the stored slot
    // show later.
    void choose(Form& w, const char* name, int item) {
        show_page_of(w, name);
        app->choose_item(w.get<forms::ComboBox>(name), Value(item));
    }
    // The tab's colour is optional, so it is compared as an optional: a tab without a colour of
    // its own counts as not red.
    bool red_tab(Form& w, const char* page) {
        return w.get<forms::PageFrame>("pgf").page(w.get<forms::PageFrame>("pgf").page_index(page)).fore_colour() ==
               std::optional<forms::Colour>(red);
    }
};

// Goes through inputs of different kinds and follows each from typing to its slot, then opens the
// window again to see that the slot is shown as it was entered.
TEST_F(SlSettingsWindow, SettingsKeptOnEveryPageReadBackAsShown) {
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), "Sales Ledger  -  Ledger Settings");
        EXPECT_EQ(w.get<forms::PageFrame>("pgf").page(1).caption(), "Counters && ECSL");
        type(w, "txt_next_invoice", Value(Decimal(250)));
        // The user types the account number 4000, but the slot receives the account's own code,
        // which the check after OK compares with sales.
        type(w, "txt_adjustments", Value("4000"));
        EXPECT_EQ(w.get<forms::Label>("lbl_adjustments_desc").caption(), "Sales");
        // Typed in lower case and stored as 'Y'.
        type(w, "txt_wide_form", Value("y"));
        app->mouse_enter(w["lbl_wide_form_hint"]);
        EXPECT_EQ(w.help_line().substr(0, 60), "'Y' will increase the width of the invoice/credit note form.");
        // Moving the mouse onto the page itself clears the help line that the hint label had set.
        app->mouse_enter(w.get<forms::PageFrame>("pgf").page(4));
        EXPECT_EQ(w.help_line(), "");
        choose(w, "cbo_markup_method", 3);
        // List 1 is the one list given a choice here; the other nine are left alone to show their
        // defaults after OK.
        choose(w, "cbo_list1_from", 3);
        // This switch is the second of the five flags, so the stored text goes from NNNNN to
        // NYNNN.
        type(w, "txt_carry_tax_date", Value("y"));
        // The surrounding blanks are dropped before storing, leaving 9999.99.
        type(w, "txt_qty_format", Value(" 9999.99 "));
        // What one input does to another: the advice-note text, the discount's tax code.
        type(w, "txt_advice_lines", Value("n"));
        EXPECT_TRUE(w["txt_advice_text"].read_only());
        type(w, "txt_advice_lines", Value("Y"));
        EXPECT_FALSE(w["txt_advice_text"].read_only());
        // Typed so that there is something to lose: posting method 2 blanks the tax code and locks
        // both the input and its button. Going back to 1 unlocks them but does not bring the 5
        // back, so the slot ends up blank.
        type(w, "txt_esd_tax", Value("5"));
        choose(w, "cbo_esd_posting", 2);
        EXPECT_EQ(w["txt_esd_tax"].value().text(), "");
        EXPECT_TRUE(w["txt_esd_tax"].read_only());
        EXPECT_FALSE(w["cmd_esd_tax"].enabled());
        choose(w, "cbo_esd_posting", 1);
        EXPECT_FALSE(w["txt_esd_tax"].read_only());
        show_page_of(w, "lbl_field_to_pay");
        app->click(w["lbl_field_to_pay"]);
        // Clicking the label copies the field's placeholder to the clipboard, ready to be pasted
        // into a text.
        EXPECT_EQ(ui.clipboard, "#topay#");
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(data::counter::sl_invoice).number(), Decimal(250));
    // Only the first eight characters are compared, the width of an account code in the slot.
    EXPECT_EQ(text::left(stored(ST::sl_adjustment_account).text(), 8), sales);
    EXPECT_EQ(text_at(ST::sl_wide_invoice_form), "Y");
    EXPECT_EQ(stored(ST::sl_markup_cost_method).number(), Decimal(3));
    // Ten lists of four characters each: "from" and "to", both right-aligned in two places. List 1
    // gives " 3" and " 1"; each of the others gives "11" and " 1".
    std::string lists = " 3 1";
    for (int k = 1; k < 10; ++k) lists += "11 1";  // the rows left without a choice get the defaults
    EXPECT_EQ(text_at(ST::sl_list_dates), lists);
    EXPECT_EQ(text_at(ST::sl_batch_invoice_carry), "NYNNN");
    EXPECT_EQ(text_at(ST::sl_quantity_format), "9999.99");
    EXPECT_EQ(stored(ST::sl_esd_posting).number(), Decimal(1));
    EXPECT_EQ(text_at(ST::sl_esd_tax_code), "");
    EXPECT_EQ(app->company().sl_list_date_from_to, lists);  // the company context read again

    run([&](Form& w) {  // opened again: what OK wrote, as the window shows it
        EXPECT_EQ(amount_of(w["txt_next_invoice"].value()), Decimal(250));
        EXPECT_EQ(text::trim(w["txt_adjustments"].value().text()), "4000");
        EXPECT_EQ(w["txt_wide_form"].value().text(), "Y");
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_markup_method").list_index(), 3);
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_list1_from").list_index(), 3);
        // List 2 was left without a choice in the first run, so it now shows the default 11 that
        // OK wrote.
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_list2_from").list_index(), 11);
        EXPECT_EQ(w["txt_carry_tax_date"].value().text(), "Y");
        app->click(w["cmd_cancel"]);
    });
}

// Shows three outcomes of OK: refused for an unknown account, refused because a slot has changed
// in the meantime, and accepted with the wrong inputs corrected.
TEST_F(SlSettingsWindow, WrongInputsAreToldAndTurnTheirTabRedAndOkRefusesAnUnknownAccount) {
    // A known start, so that the later 'N' proves the refused OK wrote nothing.
    put(ST::sl_wide_invoice_form, Value("N"));
    run([&](Form& w) {
        EXPECT_FALSE(red_tab(w, "page_invoices1"));
        // A wrong value gets its message when the input is left. It stays in the box and the
        // page's tab turns red.
        ui.expect_message("Do you require a width invoice/credit note form to allow extra width for the descriptions?",
                          Answer::Ok);
        type(w, "txt_wide_form", Value("X"));
        EXPECT_TRUE(red_tab(w, "page_invoices1"));
        ui.expect_message("At this time, there is a maximum of 2 decimal places allowed.  ", Answer::Ok);
        // Three decimals, one more than the format may have.
        type(w, "txt_qty_format", Value("99.999"));
        ui.expect_message("Do you require the minimum number of N/L postings when posting invoices, debit or credit "
                          "notes?  You must select 'Y' or 'N'",
                          Answer::Ok);
        type(w, "txt_minimum", Value("Q"));
        EXPECT_TRUE(red_tab(w, "page_accounts"));
        // Corrected here, so that the red tab checked next is due to the debtors account alone.
        type(w, "txt_minimum", Value("N"));
        ui.expect_message("It is very unusual to have a negative estimate number?  ", Answer::Ok);
        type(w, "txt_next_estimate", Value(Decimal(-1)));
        type(w, "txt_debtors", Value("9998"));
        EXPECT_EQ(w.get<forms::Label>("lbl_debtors_desc").caption(), "[not found?]");
        EXPECT_TRUE(red_tab(w, "page_accounts"));
        ui.expect_message("Account for Debtors Control: 9998 [not found?]  ", Answer::Ok);
        app->click(w["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&w));  // refused: still open, nothing written
        // Read while the window is still open; stored() has its own session, so this is the
        // table's content and not the window's.
        EXPECT_EQ(text_at(ST::sl_wide_invoice_form), "N");
        type(w, "txt_debtors", Value(""));
        // Blank and unknown are told apart: "[not found?]" for 9998, "Required!" for no account at
        // all.
        EXPECT_EQ(w.get<forms::Label>("lbl_debtors_desc").caption(), "Required!");
        type(w, "txt_debtors", Value("1100"));
        // With a known account and the minimum postings switch already put right, nothing on the
        // page is wrong and its tab loses the red.
        EXPECT_FALSE(red_tab(w, "page_accounts"));
        // Meanwhile another workstation changes a setting this OK changes too.
        {
            // A second session stands for the other workstation. The block closes it before OK is
            // clicked, so the change is already in the table by then.
            db::DataSession other(app->environment());
            db::Cursor& st = other.open("ac_st");
            st.go(ST::sl_wide_invoice_form);
            st.replace("st_str", Value("Y"));
        }
        ui.expect_message("The settings were changed by another user while this window was open", Answer::Ok);
        app->click(w["cmd_ok"]);
        // The refusal leaves the window open, so the script has to cancel to end the modal run.
        EXPECT_TRUE(app->is_open(&w));
        app->click(w["cmd_cancel"]);
    });
    EXPECT_EQ(text_at(ST::sl_wide_invoice_form), "Y");  // the other workstation's
    // The negative estimate number was told to the user but not blocked, so it is the refused OK
    // and the Cancel that keep it out of the counter.
    EXPECT_NE(stored(data::counter::sl_estimate).number(), Decimal(-1));

    run([&](Form& w) {  // the invalid inputs corrected by OK
        ui.expect_message("Do you require a width invoice/credit note form", Answer::Ok);
        type(w, "txt_wide_form", Value("X"));
        ui.expect_message("At this time, there is a maximum of 2 decimal places allowed.  ", Answer::Ok);
        type(w, "txt_qty_format", Value("99.999"));
        app->click(w["cmd_ok"]);
    });
    // OK puts 'N' for the invalid X. It does not fall back to the 'Y' the other workstation had
    // stored.
    EXPECT_EQ(text_at(ST::sl_wide_invoice_form), "N");
    EXPECT_EQ(text_at(ST::sl_quantity_format), "");
}

// The minimum postings switch stored blank (which postings read as "N") is written back
// blank by an OK that leaves it alone, and corrected only once the user leaves it wrong.
TEST_F(SlSettingsWindow, AFlagStoredBlankStaysBlankUnlessTheUserLeavesItWrong) {
    put(ST::sl_minimum_postings, Value(""));
    run([&](Form& w) {
        // A blank read from the table is not treated as wrong, so the tab isn't red on opening.
        EXPECT_FALSE(red_tab(w, "page_accounts"));
        // Another setting is changed, so OK has something to write while the blank flag is left
        // alone.
        type(w, "txt_wide_form", Value("Y"));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::sl_minimum_postings), "");
    run([&](Form& w) {
        ui.expect_message("Do you require the minimum number of N/L postings", Answer::Ok);
        // The same blank, but now left there by the user: this brings the message and the red tab,
        // and OK corrects it to 'Y'.
        type(w, "txt_minimum", Value(""));
        EXPECT_TRUE(red_tab(w, "page_accounts"));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::sl_minimum_postings), "Y");
}

// The three slots set first hold values that do not suit such a company, to show which of them OK
// replaces and which it leaves.
TEST_F(SlSettingsWindow, ACompanyOutsideTheUkWithoutSalesTaxHidesItsRowsAndFixesTheDiscountSettings) {
    put(ST::sl_cis_account, Value(debtors));
    put(ST::sl_esd_tax_code, Value(" 1"));
    put(ST::sl_esd_method, Value(Decimal(1)));
    // Changed before the window opens, because captions, visible rows and locked inputs are
    // settled by the time the script starts.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) {
        c.app_iso3166_3 = "FRA";
        c.app_istax = false;
        c.app_notax = true;
    });
    run([&](Form& w) {
        EXPECT_EQ(w.get<forms::PageFrame>("pgf").page(1).caption(), "Counters");
        for (const char* hidden : {"txt_cis", "txt_cis_rate", "txt_print_cis", "cbo_list9_from", "txt_ecsl_user",
                                   "edt_reverse"})
            EXPECT_FALSE(w[hidden].visible()) << hidden;
        // The slot holds 1, but the window already shows 2. The OK below stores the 2 although the
        // user touched nothing.
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_esd_method").list_index(), 2);
        EXPECT_TRUE(w["cbo_esd_posting"].read_only());
        EXPECT_EQ(w["txt_esd_tax"].value().text(), "");
        EXPECT_FALSE(w["cmd_esd_tax"].enabled());
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(ST::sl_esd_method).number(), Decimal(2));
    EXPECT_EQ(stored(ST::sl_esd_posting).number(), Decimal(2));
    EXPECT_EQ(text_at(ST::sl_esd_tax_code), "");
    // An input that is merely hidden keeps its slot, unlike the discount's tax code, which is
    // cleared.
    EXPECT_EQ(text::left(stored(ST::sl_cis_account).text(), 8), debtors);  // hidden, kept
}

// The password slot holds a recognisable text, so the test can tell that the window neither shows
// it nor writes over it.
TEST_F(SlSettingsWindow, AViewOnlyUserSeesNoLoginAndWritesNothing) {
    put(ST::sl_ecsl_password, Value("sealed-text"));
    app->user.super = false;
    // A profile of 100 characters, a '2' followed by 99 zeros, for a user who is no longer super.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile = "2" + std::string(99, '0'); });
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), "Sales Ledger  -  Ledger Settings  (VIEW ONLY)");
        EXPECT_EQ(w["txt_ecsl_password"].value().text(), "");
        EXPECT_TRUE(w["txt_ecsl_password"].read_only());
        type(w, "txt_next_invoice", Value(Decimal(999)));
        type(w, "txt_wide_form", Value("Y"));
        // OK closes the window here without a message; the slots read afterwards show that neither
        // typed value was written.
        app->click(w["cmd_ok"]);
    });
    EXPECT_NE(stored(data::counter::sl_invoice).number(), Decimal(999));
    EXPECT_NE(text_at(ST::sl_wide_invoice_form), "Y");
    EXPECT_EQ(text_at(ST::sl_ecsl_password), "sealed-text");
}

// Two things that OK settles: the account agreed to earlier is created at that point and not on
// the Yes, and a login counts as changed only if the text differs from the mask.
TEST_F(SlSettingsWindow, TheDeductionAccountIsMadeByOkAndTheLoginTypedOverItsMaskIsSealed) {
    // The company key is stored before the login is sealed on the next line, since sealing and
    // opening settings depend on it.
    put(ST::company_data_key, Value(frame::seal_company_data_key(app->program.system_path, frame::make_company_data_key())));
    put(ST::sl_ecsl_password, Value(*nominal::seal_setting(ctx(), "Old secret")));
    // Looks the account up by number in a session of its own, so it finds accounts that are in the
    // table and not ones the window merely proposes.
    auto account_exists = [&](const char* code) {
        db::DataSession s(app->environment());
        db::Cursor& ac = s.open("nl_ac");
        ac.set_order(data::nl_ac::by_number);
        return ac.seek_exact(code);
    };
    run([&](Form& w) {  // Yes, then Cancel: nothing is made
        ui.expect_message("Automatically create a Nominal Ledger account for CIS deductions?  ", Answer::Yes);
        type(w, "txt_cis_rate", Value(Decimal(20)));
        // Yes fills in the number of the account to be made, 1600, but creates nothing yet.
        EXPECT_EQ(text::trim(w["txt_cis"].value().text()), "1600");
        app->click(w["cmd_cancel"]);
    });
    EXPECT_FALSE(account_exists("1600"));
    run([&](Form& w) {
        // The window shows a fixed mask in place of the stored login, so the login itself isn't
        // put in the box.
        EXPECT_EQ(w["txt_ecsl_password"].value().text(), setup_sl_settings::login_mask);
        ui.expect_message("Automatically create a Nominal Ledger account for CIS deductions?  ", Answer::Yes);
        type(w, "txt_cis_rate", Value(Decimal(20)));
        EXPECT_EQ(w.get<forms::Label>("lbl_cis_desc").caption(), "CIS deduction control");
        EXPECT_FALSE(red_tab(w, "page_accounts"));
        EXPECT_FALSE(account_exists("1600"));  // not on the Yes
        // The user name is typed while the password keeps its mask, so this OK has one login field
        // to seal and one to leave as it was.
        type(w, "txt_ecsl_user", Value("GATEUSER"));
        app->click(w["cmd_ok"]);
    });
    ASSERT_TRUE(account_exists("1600"));
    // The slot holds the new account's code, looked up from number 1600 and padded on the left to
    // eight places.
    EXPECT_EQ(text::left(stored(ST::sl_cis_account).text(), 8), text::pad_left(text::trim(nominal::get_nl_ncode(ctx(), "1600")), 8));
    EXPECT_EQ(stored(ST::sl_cis_rate).number(), Decimal(20));
    const std::string user = text_at(ST::sl_ecsl_user);
    // The stored text must not contain the typed name; the next line opens it again to GATEUSER.
    EXPECT_EQ(user.find("GATEUSER"), std::string::npos);
    EXPECT_EQ(nominal::open_setting(ctx(), user), "GATEUSER");
    EXPECT_EQ(nominal::open_setting(ctx(), text_at(ST::sl_ecsl_password)), "Old secret");  // untouched mask: kept

    // Typed after the mask rather than over it: the new login alone.
    run([&](Form& w) {
        // The box ends up with the mask followed by the new text, and the mask is stripped before
        // sealing, so opening the slot gives "New secret" alone.
        type(w, "txt_ecsl_password", Value(std::string(setup_sl_settings::login_mask) + "New secret"));
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(nominal::open_setting(ctx(), text_at(ST::sl_ecsl_password)), "New secret");
    // The user name was not touched in this run and still opens to the value from the run before.
    EXPECT_EQ(nominal::open_setting(ctx(), text_at(ST::sl_ecsl_user)), "GATEUSER");
}

}  // namespace
}  // namespace acc::sales

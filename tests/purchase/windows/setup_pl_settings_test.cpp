// The purchase ledger settings window driven as a user would: settings kept across the
// pages and read back through the slot map and the company context, the messages and
// marks of wrong inputs, an OK refused for an unknown account, the country's variants,
// the view-only user and the sealed gateway login.
#include <gtest/gtest.h>

#include <fstream>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/company/company_key.h"
#include "nominal/nl_settings_store.h"
#include "purchase/pl_account.h"
#include "purchase/windows/setup_pl_settings.h"
#include "purchase/windows/setup_pl_supplier_defaults.h"
#include "support/company_for_test.h"
#include "support/company_record_fixture.h"
#include "support/settings_window_fixture.h"
#include "support/temp_folder.h"

namespace acc::purchase {
namespace {

using forms::Answer;
using forms::Form;
namespace ST = data::ac_st;

// The nominal test company in the United Kingdom with the accounts the purchase ledger
// needs, two remittance advice layouts and a cheque layout.
class PlSettingsWindow : public acc::testing::SettingsWindowTest {
protected:
    // The base fixture is set up first because the accounts, slots and cursors below are made
    // through what it provides. The values put here leave the settings window in a state where OK
    // is accepted, so a test that wants a refusal has to spoil an input itself.
    void SetUp() override {
        SettingsWindowTest::SetUp();
        creditors = add_account("2100", "Creditors control", nominal::liability);
        expense = add_account("5000", "Purchases", nominal::expense);
        // Each of these slots gets an account that exists, as OK refuses an unknown one. The
        // adjustment account is left out, and the first test types it.
        for (auto slot : {ST::pl_debit_note_account, ST::pl_write_off_account, ST::pl_esd_account,
                          ST::pl_opening_balances, ST::pl_accruals_account, ST::pl_prepayments_account})
            put(slot, Value(expense));
        put(ST::pl_creditors_control, Value(creditors));
        // One letter for each carry choice: turning on txt_carry_tax_date alone changes NNNNN to
        // NYNNN.
        put(ST::pl_batch_invoice_carry, Value("NNNNN"));
        put(ST::pl_batch_payment_carry, Value("YNYN"));
        put(ST::pl_esd_auto, Value("Y"));
        create("ac_dl");
        // The table may already be open in this session, in which case its cursor is fetched
        // instead of being opened again.
        db::Cursor& dl = ds->is_open("ac_dl") ? ds->get("ac_dl") : ds->open("ac_dl");
        // The order of the remittance rows matters. With nothing chosen, the first one, 00001, is
        // stored, and 00002 is expected at list index 2 when the window is opened again.
        for (auto [code, kind, form, desc] : {std::tuple{"00001", "R", "", "Remittance boxed"},
                                              std::tuple{"00002", "R", "", "Remittance plain"},
                                              std::tuple{"00009", "C", "P", "Cheque"}})
            dl.append({{"dl_code", Value(code)}, {"dl_type1", Value("PL")}, {"dl_type2", Value(kind)},
                       {"dl_type3", Value(form)}, {"dl_desc", Value(desc)}});
        // Both windows are registered because run opens either of them by name.
        register_pl_settings_windows(registry);
        register_pl_supplier_defaults_windows(registry);
    }
    // Most tests drive the settings window, hence the default; the supplier defaults test passes
    // its own window name.
    void run(const std::function<void(Form&)>& script, const char* window = "setup_pl_settings") {
        SettingsWindowTest::run(script, window);
    }
    // Picks an entry by its number, after bringing up the page that holds the drop-down. A layout
    // has to go through choose_layout instead, because its entries are identified by text such as
    // 00002 and not by a number.
    void choose(Form& w, const char* name, int item) {
        show_page_of(w, name);
        app->choose_item(w.get<forms::ComboBox>(name), Value(item));
    }
    void choose_layout(Form& w, const char* name, const char* code) {
        show_page_of(w, name);
        app->choose_item(w.get<forms::ComboBox>(name), Value(std::string(code)));
    }
    std::string creditors, expense;
};

// The first run types and presses OK, the slots and the company context are then read directly,
// and a second run checks that the window turns the stored forms back into what was typed. The
// second run ends with Cancel, so it depends wholly on what the first one wrote.
TEST_F(PlSettingsWindow, SettingsKeptOnEveryPageReadBackAsShown) {
    acc::testing::TempFolder dir;
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), app->company().app_pl + "  -  Settings");
        EXPECT_EQ(w.get<forms::PageFrame>("pgf").page(1).caption(), "Counters && CIS");
        EXPECT_TRUE(marked(w, "cbo_status"));  // a GB company without a status
        type(w, "txt_debit_note", Value(Decimal(250)));
        type(w, "txt_cis", Value("y"));
        EXPECT_TRUE(marked(w, "txt_cis_acc"));  // the deduction account is needed now
        EXPECT_EQ(w.get<forms::Label>("lbl_cis_acc_desc").caption(), "[Required!]");
        type(w, "txt_utr", Value("0123456789"));
        EXPECT_FALSE(marked(w, "txt_utr"));
        type(w, "txt_tax_office", Value("12"));  // marked, no message, stored as typed
        EXPECT_TRUE(marked(w, "txt_tax_office"));
        type(w, "txt_cis_acc", Value("2100"));
        EXPECT_EQ(w.get<forms::Label>("lbl_cis_acc_desc").caption(), "Creditors control");
        type(w, "txt_adjustments", Value("5000"));
        choose_layout(w, "cbo_rem_print", "00002");
        choose_layout(w, "cbo_chq_pdf", "00009");
        type(w, "txt_rem_pdf_folder", Value(dir.path()));
        type(w, "txt_last_cost", Value("y"));
        type(w, "txt_stock_select", Value("N"));
        // This input is not typed by the script. It has to read N once stock selection is N, and
        // it is stored as the number 0, not as a letter.
        EXPECT_EQ(w["txt_stock_update"].value().text(), "N");
        // The closing slash is dropped on the way to the slot, which ends up holding /scans.
        type(w, "txt_images", Value("/scans/"));
        choose(w, "cbo_list1_from", 3);
        type(w, "txt_carry_tax_date", Value("y"));
        show_page_of(w, "lbl_last_cost");
        // Only the start of each help text is compared, so the rest of the wording can change
        // without breaking the test.
        app->mouse_enter(w["lbl_last_cost"]);
        EXPECT_EQ(w.help_line().substr(0, 40), "When entering a purchase invoice, if 'Al");
        app->mouse_enter(w.get<forms::PageFrame>("pgf").page(4));
        EXPECT_EQ(w.help_line().substr(0, 13), "Settings for ");
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(stored(data::counter::pl_debit_note).number(), Decimal(250));
    EXPECT_EQ(text_at(ST::pl_cis_operated), "Y");
    // The slot holds a number, so the typed 0123456789 becomes 123456789. The window has to pad it
    // again when it is next opened, as the second run checks.
    EXPECT_EQ(stored(ST::pl_cis_utr).number(), Decimal(123456789));
    EXPECT_EQ(text_at(ST::pl_cis_tax_office), "12");
    // The script never picks a status, and the input stood marked on opening; after OK the slot
    // holds 1.
    EXPECT_EQ(stored(ST::pl_cis_status).number(), Decimal(1));
    // Only the first eight characters are the account key, so the slot's text is cut before it is
    // compared.
    EXPECT_EQ(text::left(stored(ST::pl_cis_account).text(), 8), creditors);
    EXPECT_EQ(text::left(stored(ST::pl_adjustment_account).text(), 8), expense);
    // Layout codes are text in ac_dl but numbers in the slots: 00002 is stored as 2 and the cheque
    // layout 00009 as 9.
    EXPECT_EQ(stored(ST::layout_plrp_print).number(), Decimal(2));
    EXPECT_EQ(stored(ST::layout_plrp_pdf).number(), Decimal(1));  // none chosen: the first
    EXPECT_EQ(stored(ST::pl_cheque_layout_pdf).number(), Decimal(9));
    EXPECT_EQ(stored(ST::pl_remittance_pdf_folder).text(), dir.path());
    EXPECT_EQ(text_at(ST::pl_last_cost), "Y");
    EXPECT_EQ(stored(ST::pl_stock_update).number(), Decimal(0));
    EXPECT_EQ(text_at(ST::pl_images_folder), "/scans");
    EXPECT_EQ(text_at(ST::pl_batch_invoice_carry), "NYNNN");
    // The 3 near the front is the choice made in cbo_list1_from, the only list date the script
    // touches. The same text must arrive in the slot and in the company context.
    const std::string lists = " 3 111 111 111 111 1";
    EXPECT_EQ(text_at(ST::pl_list_dates), lists);
    // The company context read again.
    EXPECT_EQ(app->company().pl_list_date_from_to, lists);
    EXPECT_TRUE(app->company().app_pl_cis);
    EXPECT_TRUE(app->company().app_uk_cis_return_test);

    run([&](Form& w) {  // opened again: what OK wrote, as the window shows it
        EXPECT_EQ(amount_of(w["txt_debit_note"].value()), Decimal(250));
        EXPECT_EQ(w["txt_utr"].value().text(), "0123456789");  // the leading zero kept
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_rem_print").list_index(), 2);
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_list1_from").list_index(), 3);
        EXPECT_EQ(w["txt_carry_tax_date"].value().text(), "Y");
        EXPECT_EQ(text::trim(w["txt_adjustments"].value().text()), "5000");
        app->click(w["cmd_cancel"]);
    });
}

TEST_F(PlSettingsWindow, WrongInputsAreToldAndOkRefusesAnUnknownAccount) {
    // A known N makes the refused OK testable: the slot must still read N after the refusal and Y
    // only after the accepted OK.
    put(ST::pl_last_cost, Value("N"));
    // A gateway password is typed below and such logins are stored sealed, so the company needs
    // its data key before OK is pressed.
    put(ST::company_data_key, Value(frame::seal_company_data_key(app->program.system_path, frame::make_company_data_key())));
    run([&](Form& w) {
        // Each message is announced before the input that raises it, because it comes up while
        // type is still running. Here the space in "A 9" is the character that is not allowed.
        ui.expect_message("Invalid characters entered.  You can only use the characters 'A' or '9', or leave blank.   ",
                          Answer::Ok);
        type(w, "txt_code_format", Value("A 9"));
        ui.expect_message("At this time, there is a maximum of 2 decimal places allowed.  ", Answer::Ok);
        type(w, "txt_qty_format", Value("999.999"));
        // The same text with three decimals was refused for quantities one step earlier; for
        // prices it is accepted and stored unchanged.
        type(w, "txt_each_format", Value("999.999"));  // any decimals
        EXPECT_FALSE(marked(w, "txt_each_format"));
        ui.expect_message("The value can not be less than zero.   ", Answer::Ok);
        type(w, "txt_cheque", Value(Decimal(-4)));
        ui.expect_message("HMRC recommend a minimum password length of 10 characters.  ", Answer::Ok);
        type(w, "txt_cis_password", Value("short"));
        type(w, "txt_last_cost", Value("Y"));
        type(w, "txt_creditors", Value("9998"));
        EXPECT_EQ(w.get<forms::Label>("lbl_creditors_desc").caption(), "[Not found?]");
        // Typing the unknown account only changed the label beside it. The message box belongs to
        // OK, so it is announced just before the click.
        ui.expect_message("Account for Creditors Control: 9998 [not found?]  ", Answer::Ok);
        // OK is pressed from the page of another input, so the active page read afterwards is not
        // simply the one left over from typing the account.
        show_page_of(w, "txt_last_cost");
        app->click(w["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&w));  // refused: still open, its page shown, nothing written
        EXPECT_EQ(w.get<forms::PageFrame>("pgf").active_page(), 2);
        EXPECT_EQ(text_at(ST::pl_last_cost), "N");
        type(w, "txt_creditors", Value("2100"));
        // Correcting the account is enough for OK to go through. The code format, quantity format
        // and cheque number were never put right, and they end up as empty, empty and 0 instead of
        // holding the wrong text or -4.
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::pl_last_cost), "Y");
    EXPECT_EQ(text_at(ST::pl_account_code_format), "");  // marked: emptied
    EXPECT_EQ(text_at(ST::pl_quantity_format), "");
    EXPECT_EQ(text_at(ST::pl_price_format), "999.999");
    EXPECT_EQ(stored(data::counter::pl_cheque_sequence).number(), Decimal(0));
}

TEST_F(PlSettingsWindow, ASignatureFileDroppedOnItsInputIsTakenByItsType) {
    acc::testing::TempFolder dir("signature");
    // The content is a single letter in every file, so the drop can only be judged by the file
    // name.
    for (const char* name : {"sign.ico", "sign.png", "sign.jpeg", "SIGN.GIF", "notes.txt"})
        std::ofstream(dir.file(name)) << "x";
    run([&](Form& w) {
        show_page_of(w, "txt_signature");
        forms::Control& box = w["txt_signature"];
        struct Case {
            std::vector<std::string> dropped;
            std::string shown;  // the input afterwards
        };
        // The cases build on each other: an ignored drop must leave the path of the last accepted
        // one. That is why sign.ico is still expected after the second and third drops, and
        // reordering the rows would change the expected values.
        const Case cases[] = {
            {{dir.file("sign.ico")}, dir.file("sign.ico")},       // not offered by Browse, taken
            {{dir.file("sign.jpeg")}, dir.file("sign.ico")},      // offered by Browse, ignored
            {{dir.file("notes.txt"), dir.file("sign.png")}, dir.file("sign.ico")},  // the first decides
            {{dir.file("SIGN.GIF")}, dir.file("SIGN.GIF")},       // the extension in small letters
            {{dir.file("sign.png"), dir.file("notes.txt")}, dir.file("sign.png")},
        };
        for (const Case& c : cases) {
            app->drop_files(box, c.dropped);
            EXPECT_EQ(text_of(box.value()), c.shown) << c.dropped.front();
        }
        // The picture has to follow the input, so it shows the file accepted in the last case.
        EXPECT_EQ(w.get<forms::Image>("img_signature").picture(), dir.file("sign.png"));
        EXPECT_FALSE(w["lbl_signature_missing"].visible());
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::pl_signature_image), dir.file("sign.png"));
}

TEST_F(PlSettingsWindow, ACompanyOutsideTheUkHidesTheSchemeAndKeepsItsSlots) {
    // These slots belong to inputs that will be hidden. They are filled beforehand so that the
    // checks after OK can tell a kept value from one that was cleared or overwritten.
    put(ST::pl_cis_operated, Value("Y"));
    put(ST::pl_cis_account, Value(creditors));
    put(ST::pl_cis_return_live, Value(Decimal(1)));
    {  // the company record says so too, as the context is read again after OK
        db::DataSession s(app->environment());
        db::Cursor& co = s.open("sys_co");
        co.go_top();
        co.replace("co_iso3166", Value("FRA"));
    }
    // This changes the context the window opens with, while the record above serves the reading
    // after OK. With only one of them changed, the window and the flags checked at the end would
    // be working from different countries.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) {
        c.app_iso3166_3 = "FRA";
        c.app_notax_pl = true;
    });
    // Stored as 1, but for this company the window opens on 2 with the posting choice locked, and
    // OK writes the 2 to the slot and on to the context.
    put(ST::pl_esd_method, Value(Decimal(1)));
    run([&](Form& w) {
        EXPECT_EQ(w.get<forms::PageFrame>("pgf").page(1).caption(), "Counters");
        for (const char* hidden : {"txt_cis", "txt_utr", "cbo_status", "txt_cis_acc", "txt_carry_tax_code"})
            EXPECT_FALSE(w[hidden].visible()) << hidden;
        EXPECT_EQ(w.get<forms::ComboBox>("cbo_esd_method").list_index(), 2);
        EXPECT_TRUE(w["cbo_esd_posting"].read_only());
        app->click(w["cmd_ok"]);
    });
    EXPECT_EQ(text_at(ST::pl_cis_operated), "Y");
    EXPECT_EQ(stored(ST::pl_cis_return_live).number(), Decimal(1));
    EXPECT_EQ(text::left(stored(ST::pl_cis_account).text(), 8), creditors);
    EXPECT_EQ(stored(ST::pl_esd_method).number(), Decimal(2));
    EXPECT_EQ(app->company().app_esd_pl_tax, 2);
    // The slot still holds Y and the live return slot still holds 1, yet both flags are off, so
    // the context does not simply copy the slots.
    EXPECT_FALSE(app->company().app_pl_cis);
    EXPECT_FALSE(app->company().app_uk_cis_return_test);
}

TEST_F(PlSettingsWindow, AViewOnlyUserSeesNoLoginAndWritesNothing) {
    // This is not a really sealed value. It only has to come through OK unchanged.
    put(ST::pl_cis_password, Value("sealed-text"));
    app->user.super = false;
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile = "2" + std::string(99, '0'); });
    run([&](Form& w) {
        EXPECT_EQ(w.caption(), app->company().app_pl + "  -  Settings  (VIEW ONLY)");
        // A user who may edit sees the mask over a stored password; here the input is empty, so
        // not even the presence of a login shows.
        EXPECT_EQ(w["txt_cis_password"].value().text(), "");
        EXPECT_TRUE(w["txt_cis_password"].read_only());
        type(w, "txt_debit_note", Value(Decimal(999)));
        type(w, "txt_last_cost", Value("Y"));
        app->click(w["cmd_ok"]);
    });
    // The test sets neither value beforehand, so it checks only that what was typed did not
    // arrive.
    EXPECT_NE(stored(data::counter::pl_debit_note).number(), Decimal(999));
    EXPECT_NE(text_at(ST::pl_last_cost), "Y");
    EXPECT_EQ(text_at(ST::pl_cis_password), "sealed-text");
}

TEST_F(PlSettingsWindow, TheLoginTypedOverItsMaskIsSealed) {
    // The key goes in before the old password is sealed, so that the password can be opened again
    // at the end.
    put(ST::company_data_key, Value(frame::seal_company_data_key(app->program.system_path, frame::make_company_data_key())));
    put(ST::pl_cis_password, Value(*nominal::seal_setting(ctx(), "Old secret 12")));
    run([&](Form& w) {
        // The window shows a fixed mask in place of the stored password. OK must recognise the
        // untouched mask and not seal it as if it were a new password.
        EXPECT_EQ(w["txt_cis_password"].value().text(), setup_pl_settings::login_mask);
        type(w, "txt_cis_user", Value("CISUSER"));
        app->click(w["cmd_ok"]);
    });
    const std::string user = text_at(ST::pl_cis_user);
    // Two checks are needed: the plain name must not appear in the slot, and opening the slot must
    // give it back.
    EXPECT_EQ(user.find("CISUSER"), std::string::npos);
    EXPECT_EQ(nominal::open_setting(ctx(), user), "CISUSER");
    EXPECT_EQ(nominal::open_setting(ctx(), text_at(ST::pl_cis_password)), "Old secret 12");  // untouched mask: kept
}

TEST_F(PlSettingsWindow, SupplierDefaultsSavedAreWhatANewSupplierStartsWith) {
    db::Cursor& cd = ds->is_open("ac_cd") ? ds->get("ac_cd") : ds->open("ac_cd");
    // Countries are looked up among the ac_cd rows of type U. GB is the one added here, so ZZ is
    // unknown.
    cd.append({{"cd_type", Value("U")}, {"cd_code", Value("GB")}, {"cd_desc", Value("United Kingdom")}});
    run(
        [&](Form& w) {
            // Typed in small letters, but the message names ZZ and the saved country is GB, so the
            // input is put into capitals.
            app->set_value_as_user(w["txt_country"], Value("zz"));
            EXPECT_EQ(w.get<forms::Label>("lbl_country_desc").caption(), "[Not found?]");
            ui.expect_message("Country code ZZ not found?  ", Answer::Ok);
            // The refused OK leaves the window open, and the same script goes on to correct the
            // country and press OK again.
            app->click(w["cmd_ok"]);
            EXPECT_TRUE(app->is_open(&w));
            app->set_value_as_user(w["txt_country"], Value("gb"));
            EXPECT_EQ(w.get<forms::Label>("lbl_country_desc").caption(), "United Kingdom");
            app->choose_item(w.get<forms::ComboBox>("cbo_terms"), Value(2));
            app->set_value_as_user(w["txt_days"], Value(Decimal(30)));
            app->set_value_as_user(w["txt_limit"], Value(Decimal(2500)));
            app->set_value_as_user(w["chk_mandatory2"], Value(true));
            app->click(w["cmd_ok"]);
        },
        "setup_pl_supplier_defaults");
    // Read after the window has closed, through the function that prepares a new supplier, so the
    // test covers the use of the defaults as well as their storage.
    const NewSupplier n = pl_new_supplier(ctx());
    EXPECT_EQ(n.supplier.country, "GB");
    EXPECT_EQ(n.supplier.termst, 2);
    EXPECT_EQ(n.supplier.terms, 30);
    EXPECT_EQ(n.supplier.credit, Decimal(2500));
    // The check boxes count from 1 and the array from 0, so chk_mandatory2 is mandatory[1]. The
    // unticked first entry shows that the tick did not land one place off.
    EXPECT_TRUE(n.mandatory[1]);
    EXPECT_FALSE(n.mandatory[0]);
    run([&](Form& w) {  // opened again: as saved
        EXPECT_EQ(w["txt_country"].value().text(), "GB");
        EXPECT_TRUE(w.get<forms::CheckBox>("chk_mandatory2").checked());
        app->click(w["cmd_cancel"]);
    }, "setup_pl_supplier_defaults");
}

}  // namespace
}  // namespace acc::purchase

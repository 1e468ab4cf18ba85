// The asset details window and the register list driven as a user would: a new asset
// taking its type's defaults and the next code, an existing one held under its lock
// (a second window and the depreciation run leave it alone), the history of a save,
// free text under "Purchased From", the purchase invoice located through the
// transaction picker, the rights, deletion, and the list by department with its
// totals, its check box and its pages.
#include <gtest/gtest.h>

#include "assets/windows/asset_windows.h"
#include "assets/windows/nl_asset_details.h"
#include "support/assets_fixture.h"
#include "nominal/windows/nl_windows.h"
#include "office/windows/find_transaction.h"

namespace acc::assets::testing {
namespace {

using forms::Answer;

// The windows are opened by name, filled box by box and closed with their own buttons. What they
// saved is then read from the register record, the postings or the messages shown. The office
// windows are registered too, because the details window calls the transaction picker to locate an
// invoice.
class AssetWindowsTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        register_asset_windows(registry);
        office::register_office_windows(registry);
    }
    // The parameters are the asset code and then the department. No parameters, or a code of eight
    // spaces, open the window for a new asset.
    forms::Form* open_details(std::vector<Value> p = {}) { return app->open("nl_asset_details", std::move(p)); }
    void type(forms::Form& w, const char* box, Value v) { app->set_value_as_user(w[box], std::move(v)); }
    // Wraps a literal as text and passes it to the version above, so that both kinds of value take
    // the path of a user's entry.
    void type(forms::Form& w, const char* box, const char* v) { type(w, box, Value(std::string(v))); }
    // Text is trimmed because codes are padded to a fixed width. Other kinds are given as
    // displayed, which is why the amounts compared below have thousands separators and two
    // decimals.
    std::string shown(forms::Form& w, const char* box) {
        const Value& v = w[box].value();
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
};

TEST_F(AssetWindowsTest, ANewAssetTakesItsTypesDefaultsAndTheNextCode) {
    // Eight spaces stand for no code yet, and the second parameter preselects the department that
    // is later saved as ar_dept.
    forms::Form* w = open_details({Value(std::string(8, ' ')), Value("ADMIN   ")});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Nominal Ledger  -  Asset Details  -  for depreciation each period");
    EXPECT_EQ(shown(*w, "txt_code"), "New");
    EXPECT_EQ((*w)["txt_dept_name"].caption(), "Administration");
    EXPECT_FALSE((*w)["cmd_ok"].enabled());
    type(*w, "txt_desc", "Milling machine");
    // Choosing the type of a new asset fills in the method, the life and the accounts from the
    // type record. The test with an existing asset below shows that they are left alone there.
    type(*w, "txt_atype", "LIFE");
    EXPECT_EQ((*w)["txt_type_name"].caption(), "Five year kit");
    // The list position is compared with the method constant itself, so the order of the items in
    // this box must follow the values of those constants.
    EXPECT_EQ(w->get<forms::ComboBox>("cbo_dtype").list_index(), sum_of_digits);
    EXPECT_EQ((*w)["lbl_rate"].caption(), "Asset Life");
    EXPECT_EQ((*w)["lbl_rate_hint"].caption(), "   (life time of asset, in years)");
    EXPECT_EQ(shown(*w, "txt_ncode2"), "8001");
    EXPECT_EQ((*w)["txt_name3"].caption(), "Plant depreciation");
    type(*w, "txt_cost", Value(Decimal(1500)));
    // Book value is cost less total depreciation and follows each entry at once: 1,500 less 0
    // here, and 1,500 less 100 gives the 1,400.00 further down.
    EXPECT_EQ(shown(*w, "txt_book"), "1,500.00");
    // A negative total keeps OK off until it is put right.
    ui.expect_message("Total depreciation charged can not be less than zero?     ", Answer::Ok);
    type(*w, "txt_dtot", Value(Decimal(-1)));
    EXPECT_FALSE((*w)["cmd_ok"].enabled());
    type(*w, "txt_dtot", Value(Decimal(100)));
    EXPECT_EQ(shown(*w, "txt_book"), "1,400.00");
    ASSERT_TRUE((*w)["cmd_ok"].enabled());
    type(*w, "txt_pdate", Value(d(2025, 1, 1)));
    app->click((*w)["cmd_ok"]);
    // The code is given out at the save; until then the box reads "New". The register was empty,
    // so the first code is 1.
    EXPECT_EQ(ui.message_texts().back(), "New asset has been given the code: 1     ");
    db::Cursor& ar = asset("1");
    EXPECT_EQ(ar.trimmed("ar_desc"), "Milling machine");
    EXPECT_EQ(ar.trimmed("ar_dept"), "ADMIN");
    EXPECT_EQ(ar.integer("ar_dtype"), sum_of_digits);
    // The 5 was not typed: it is the life taken from the type LIFE. The account below it was shown
    // as 8001 and is stored as its internal number.
    EXPECT_EQ(ar.number("ar_dep"), Decimal(5));
    EXPECT_EQ(ar.text("ar_ncode2"), expense);
    EXPECT_EQ(ar.number("ar_dtot"), Decimal(100));
    EXPECT_EQ(ar.date("ar_pdate"), d(2025, 1, 1));
}

TEST_F(AssetWindowsTest, AnOpenAssetIsHeldFromASecondWindowAndTheRunAndSavesItsHistory) {
    // No method is given, so the fixture's default applies, which is straight line as the check
    // further down shows.
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    forms::Form* w = open_details({Value(code)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE((*w)["cmd_delete"].enabled());
    // Nothing has been changed on this asset yet, so there is no history to show.
    EXPECT_FALSE((*w)["cmd_history"].enabled());
    ui.expect_message("Can't lock asset record, muct be in use by another form or user", Answer::Ok);
    // The first window still holds the record lock, so the second gives its message and comes back
    // as a null form.
    EXPECT_EQ(open_details({Value(code)}), nullptr);
    // The run does not stop on the locked asset. It names the asset among the refused items and
    // posts nothing for it.
    const DepreciationRun run = nl_depreciation_run(ctx(), d(2025, 3, 31));
    EXPECT_EQ(run.refused, (std::vector<std::string>{"Asset register, item 1 locked?"}));
    EXPECT_TRUE(legs(code).empty());
    // Changing the type of an existing asset changes only the type.
    type(*w, "txt_atype", "LIFE");
    EXPECT_EQ(w->get<forms::ComboBox>("cbo_dtype").list_index(), straight_line);
    type(*w, "txt_cost", Value(Decimal(1000)));
    app->click((*w)["cmd_ok"]);
    // Closing the window also gives up the lock, which is what lets the run at the end charge the
    // asset.
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& ar = asset(code);
    EXPECT_EQ(ar.trimmed("ar_atype"), "LIFE");
    // The whole text is compared, so it also proves that the change of type made in the same save
    // adds no line. The date and time come from the fixture's fixed clock.
    EXPECT_EQ(ar.text("ar_hist"), "14/03/25 10:30 TEST   changed cost from 960.00 to 1,000.00\r\n");
    // Closed, the asset is charged.
    EXPECT_EQ(nl_depreciation_run(ctx(), d(2025, 3, 31)).charged, 1);
}

TEST_F(AssetWindowsTest, AMissingAssetIsToldAndNoWindowStays) {
    ui.expect_message("Asset not found?", Answer::Ok);
    // Codes are right-aligned in eight characters, hence the leading spaces. The count of open
    // forms below makes sure that no half-opened window is left behind.
    EXPECT_EQ(open_details({Value("      17")}), nullptr);
    EXPECT_EQ(app->forms_open("nl_asset_details"), 0);
}

TEST_F(AssetWindowsTest, FreeTextStaysAndALocatedInvoiceIsSaved) {
    db::Cursor& pl = ds->open("pl_ac");
    // The supplier has an internal number, 4, and an account code, TOOLS. The user types the code,
    // while the transaction and the saved asset refer to the number.
    pl.append({{"ac_acode", Value("       4")}, {"ac_accno", Value("TOOLS")}, {"ac_name", Value("Tool Supplies")},
               {"ac_addr1", Value("1 High Street")}, {"ac_pcode", Value("AB1 2CD")}});
    ds->open("pl_th").append({{"th_tcode", Value("      55")}, {"th_acode", Value("       4")}, {"th_type", Value(Decimal(1))},
                              {"th_hist", Value("C")}, {"th_tdate", Value(d(2025, 2, 1))}, {"th_ref", Value("T-100")}});
    forms::Form* w = open_details();
    ASSERT_NE(w, nullptr);
    type(*w, "txt_desc", "Drill");
    type(*w, "txt_atype", "PLANT");
    type(*w, "edt_pnote", "Bought at auction");
    // An empty account code leaves the free text as it is. An unknown code replaces it with a
    // notice and turns OK off, and a known one replaces it with the supplier's name and address.
    type(*w, "txt_pncode", "");
    EXPECT_EQ(shown(*w, "edt_pnote"), "Bought at auction");
    type(*w, "txt_pncode", "NOBODY");
    EXPECT_EQ(shown(*w, "edt_pnote"), "Account not found?");
    EXPECT_FALSE((*w)["cmd_ok"].enabled());
    type(*w, "txt_pncode", "TOOLS");
    // Each line of the address block ends in a carriage return, the last one included.
    EXPECT_EQ(shown(*w, "edt_pnote"), "Tool Supplies\r1 High Street\rAB1 2CD\r");
    ui.on_modal("find_transaction", [&](forms::Form& p) {
        auto& list = p.get<forms::ListBox>("lst_trans");
        EXPECT_EQ(p.caption(), "Transactions for Tool Supplies");
        ASSERT_EQ(list.row_count(), 1);
        // The first 23 characters hold the date, the kind and the reference; a transaction with
        // th_type 1 is listed as "Inv".
        EXPECT_EQ(list.row(1).substr(0, 23), "01/02/25  Inv  T-100   ");
        app->select_row(list, 1);
    });
    app->click((*w)["cmd_locate_p"]);
    // Selecting the row closed the picker and linked the invoice, so the button to view it comes
    // on without a save.
    EXPECT_TRUE((*w)["cmd_view_p"].enabled());
    app->click((*w)["cmd_ok"]);
    db::Cursor& ar = asset("1");
    EXPECT_EQ(ar.text("ar_pncode"), "       4");
    EXPECT_EQ(ar.text("ar_ptcode"), "      55");
}

TEST_F(AssetWindowsTest, RightsDecideWhatTheWindowMayDo) {
    const std::string code = add_asset({.desc = "Press", .cost = Decimal(10), .pdate = d(2025, 1, 1)});
    // The right is the character at index 4 of the profile. With '1' the asset opens for editing
    // but can not be deleted; with '2' it can only be viewed.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[4] = '1'; });
    forms::Form* w = open_details({Value(code)});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE((*w)["cmd_delete"].enabled());
    // This window must close before the asset is opened again, since an open one holds the record
    // and the second would be refused.
    app->click((*w)["cmd_cancel"]);
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[4] = '2'; });
    w = open_details({Value(code)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->caption().ends_with("  (VIEW ONLY)"));
    EXPECT_TRUE((*w)["txt_desc"].read_only());
    (*w)["txt_cost"].set_value(Value(Decimal(99)));
    app->click((*w)["cmd_ok"]);
    EXPECT_EQ(asset(code).number("ar_cost"), Decimal(10));
    EXPECT_TRUE(asset(code).date("ar_udate").blank());
}

TEST_F(AssetWindowsTest, TheDepreciationPostingsListAndDeleteAssetLeavesThem) {
    // The postings button opens a window that belongs to the nominal ledger, so those windows have
    // to be registered for this test.
    nominal::register_nominal_windows(registry);
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    ASSERT_TRUE(charge(code, d(2025, 3, 31)));
    forms::Form* w = open_details({Value(code)});
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_postings"]);
    ASSERT_EQ(app->forms_open("nl_journal_list"), 1);
    // One charge makes two postings, a debit and a credit.
    EXPECT_EQ(app->front()->get<forms::ListBox>("list1").row_count(), 2);
    app->front()->Release();
    // The user is told that the ledger is not adjusted and agrees to go on. The two postings
    // counted at the end are therefore still there after the asset is gone.
    ui.expect_message("If any postings are required, you will need to do them manually.  ", Answer::Yes);
    app->click((*w)["cmd_delete"]);
    EXPECT_FALSE(app->is_open(w));
    db::Cursor& ar = ds->get("nl_ar");
    // Order 2 is the index searched by asset code, so it must be set before the seek for the
    // result to mean anything.
    ar.set_order(2);
    EXPECT_FALSE(ar.seek_exact(code));
    EXPECT_EQ(legs(code).size(), 2u);
}

TEST_F(AssetWindowsTest, TheRegisterListsByDepartmentWithTotalsAndPages) {
    // Seventeen chairs at 100 less 10 and one kit at 50 make eighteen assets. Cost is 1,700 plus
    // 50, or 1,750, and book value is 1,530 plus 50, or 1,580. Chairs 1 and 2 are in ADMIN, and
    // chair 3 was sold in the year before.
    for (int i = 1; i <= 17; ++i)
        add_asset({.desc = "Chair " + std::to_string(i), .dept = i <= 2 ? "ADMIN" : "", .dep = Decimal(25),
                   .cost = Decimal(100), .dtot = Decimal(10), .pdate = d(2024, 1, 1),
                   .sdate = i == 3 ? d(2024, 6, 30) : Date()});
    add_asset({.desc = "Kit", .dtype = sum_of_digits, .dep = Decimal(5), .cost = Decimal(50), .pdate = d(2024, 5, 6),
               .sdate = d(2025, 2, 1)});
    forms::Form* w = app->open("nl_asset_register");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Nominal Ledger  -  Asset Register");
    auto& list = w->get<forms::ListBox>("lst_assets");
    // A page holds 15 rows, so the 18 assets leave 3 for the second page, while the totals cover
    // the whole selection.
    EXPECT_EQ(list.row_count(), 15);
    // A row shows its book value and method, however narrow the window.
    EXPECT_NE(list.visible_text(1).find("90.00  Straight line at 25.00%"), std::string::npos) << list.visible_text(1);
    EXPECT_TRUE((*w)["cmd_page_down"].enabled());
    EXPECT_EQ((*w)["txt_total_cost"].caption(), "1,750.00");
    EXPECT_EQ((*w)["txt_total_book"].caption(), "1,580.00");
    app->click((*w)["cmd_page_down"]);
    EXPECT_EQ(list.row_count(), 3);
    // Assets without a department come first, then by code.
    EXPECT_EQ(list.row(1).substr(0, 48), text::pad_right("18", 8) + text::pad_right("Kit", 40));
    EXPECT_NE(list.row(1).find("Sum of digits 5.00 years"), std::string::npos);
    EXPECT_EQ(list.row(3).substr(0, 16), text::pad_right("2", 8) + "Chair 2 ");
    // Assets sold before this financial year go when the box is cleared; this year's stay.
    app->click((*w)["chk_all"]);
    // Chair 3, sold in June 2024, takes its 100 out of the total. The kit was sold in February
    // 2025, within the year, and is still counted.
    EXPECT_EQ((*w)["txt_total_cost"].caption(), "1,650.00");
    app->choose_item(w->get<forms::ComboBox>("cbo_dept"), Value(std::string("ADMIN   ")));
    EXPECT_EQ((*w)["lbl_dept_name"].caption(), "Administration");
    EXPECT_EQ(list.row_count(), 2);
    EXPECT_NE(list.row(1).find("Straight line at 25.00%"), std::string::npos);
    // Two chairs at 90 each.
    EXPECT_EQ((*w)["txt_total_book"].caption(), "180.00");
    app->select_row(list, 2);
    app->click((*w)["cmd_details"]);
    ASSERT_EQ(app->forms_open("nl_asset_details"), 1);
    // Saved in the asset window, the change shows when the list is in front again.
    forms::Form* details = app->front();
    ASSERT_EQ(details->name(), "nl_asset_details");
    type(*details, "txt_cost", Value(Decimal(300)));
    app->click((*details)["cmd_ok"]);
    // The list reads its figures again when it is activated. Chair 2 now stands at 300 less 10,
    // which with the 90 of chair 1 gives 380.00.
    app->activate(*w);
    EXPECT_EQ((*w)["txt_total_book"].caption(), "380.00");
}

TEST_F(AssetWindowsTest, ApplyRegularPostingsChargesTheAssetsAndTheRegisterShowsIt) {
    const std::string code = add_asset({.dep = Decimal(25), .cost = Decimal(960), .pdate = d(2024, 1, 1)});
    // With depreciation charged up to the end of February, the run to 31 March has one month to
    // charge: 960 at 25% over twelve months is 20, which leaves the book value of 940.00 checked
    // below.
    asset(code).replace("ar_ldate", Value(d(2025, 2, 28)));
    forms::Form* w = app->open("nl_regular_postings");
    ASSERT_NE(w, nullptr);
    // The window proposes the last day of the current month; the fixture's clock stands at 14
    // March 2025.
    EXPECT_EQ((*w)["txt_date"].value().date(), d(2025, 3, 31));
    app->click((*w)["cmd_apply"]);
    EXPECT_EQ((*w)["lbl_result"].caption(), "0 recurring journal(s) run, 1 asset(s) charged.");
    EXPECT_EQ(legs(code).size(), 2u);
    forms::Form* list = app->open("nl_asset_register");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ((*list)["txt_total_book"].caption(), "940.00");
    // A user who may only view the ledger is not let in.
    app->click((*w)["cmd_close"]);
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[4] = '2'; });
    ui.expect_message("Sorry, you are not allowed to apply the regular postings.  ", Answer::Ok);
    // The check is made on opening, so a user with view rights gets the message and no form at
    // all.
    EXPECT_EQ(app->open("nl_regular_postings"), nullptr);
}

}  // namespace
}  // namespace acc::assets::testing

// Asset types in their window and picker, driven as a user would: a new type from the
// company's default accounts, accounts kept only as whole existing codes, two equal
// accounts refused, the method required, a type that assets carry kept from deletion,
// and the picker handing back the code clicked.
#include <gtest/gtest.h>

#include "support/assets_fixture.h"

namespace acc::assets::testing {
namespace {

using forms::Answer;

// Each test sets the window up through the app object as a user would, then checks what was stored
// by reading the code table in a session of its own. The base fixture supplies the two types on
// show, LIFE and PLANT, and the three account numbers put into the default slots here.
class AssetTypesTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        register_asset_windows(registry);
        // The three defaults must be in their slots before a window opens, because the New button
        // fills the account boxes from them. The values are internal numbers; the boxes show the
        // account codes instead.
        set_slot(data::ac_st::nl_asset_account, 0, plant);
        set_slot(data::ac_st::nl_depreciation_account, 0, expense);
        set_slot(data::ac_st::nl_accumulated_account, 0, accumulated);
    }
    forms::Form& open() {
        forms::Form* f = app->open("setup_nl_asset_type");
        EXPECT_NE(f, nullptr);
        return *f;
    }
    void type(forms::Form& w, const char* box, const std::string& v) { app->set_value_as_user(w[box], Value(v)); }
    bool save_on(forms::Form& w) { return w["cmd_save"].enabled(); }
    // Reads the stored record, not the window, so an edit that was not saved does not show up
    // here. The key is the letter A followed by the code padded to eight characters. An empty map
    // means there is no such type, which the deletion test relies on.
    std::map<std::string, std::string> type_record(const std::string& code) {
        db::DataSession s(app->environment());
        db::Cursor& cd = s.open("ac_cd");
        std::map<std::string, std::string> r;
        if (!cd.seek_exact("A" + text::pad_right(code, 8))) return r;
        for (const char* f : {"cd_desc", "cd_ncode1", "cd_ncode2", "cd_ncode3"}) r[f] = cd.text(f);
        // Numbers become text with fixed decimals, so a rate of 20 compares as "20.00" and the
        // method as a bare "2".
        r["cd_rate"] = cd.number("cd_rate").to_string(2);
        r["cd_value"] = cd.number("cd_value").to_string(0);
        return r;
    }
    // Gives the row number counted from 1, as select_row expects, or 0 when the code is not
    // listed. The first eight characters of a row hold the code, so a description containing the
    // same word can not match.
    int row_of(forms::Form& w, const std::string& code) {
        const auto& rows = w.get<forms::ListBox>("lst_codes").rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (text::trim(text::left(rows[i], 8)) == code) return static_cast<int>(i) + 1;
        return 0;
    }
};

TEST_F(AssetTypesTest, ANewTypeStartsFromTheDefaultAccountsAndStoresTheirInternalNumbers) {
    forms::Form& w = open();
    EXPECT_EQ(w.caption(), "Setup  -  Asset Type Codes");
    EXPECT_EQ(w["lbl_asset_head"].caption(), "N/L account code for purchase cost of asset:");
    EXPECT_EQ(w.get<forms::ListBox>("lst_codes").rows().at(0),
              "LIFE    Five year kit                   5.00  0020    ");
    app->click(w["cmd_new"]);
    // The default was set as an internal number, yet the box shows the account code 0020. The
    // checks on the saved record below see the internal number again.
    EXPECT_EQ(text::trim(w["txt_ncode1"].value().text()), "0020");
    EXPECT_EQ(w["lbl_name2"].caption(), "Depreciation plant");
    EXPECT_EQ(w.get<forms::ComboBox>("cbo_method").list_index(), 1);
    // With the accounts and a method already filled in, the missing code alone keeps Save off;
    // typing one turns it on before any name or rate is given.
    EXPECT_FALSE(save_on(w));
    type(w, "txt_code", "veh");
    EXPECT_TRUE(save_on(w));
    type(w, "txt_name", "Motor Vehicles");
    type(w, "txt_rate", "20.00");
    app->choose_item(w.get<forms::ComboBox>("cbo_method"), Value(2));
    app->click(w["cmd_save"]);
    // The code was typed as "veh" and is looked up as "VEH", so this also checks that it is stored
    // in capitals.
    auto r = type_record("VEH");
    EXPECT_EQ(r["cd_ncode1"], plant);
    EXPECT_EQ(r["cd_ncode2"], expense);
    EXPECT_EQ(r["cd_ncode3"], accumulated);
    EXPECT_EQ(r["cd_rate"], "20.00");
    EXPECT_EQ(r["cd_value"], "2");
    app->click(w["cmd_ok"]);
}

TEST_F(AssetTypesTest, AnAccountIsKeptOnlyAsAWholeExistingCodeAndNeverEqualToAnother) {
    forms::Form& w = open();
    app->select_row(w.get<forms::ListBox>("lst_codes"), row_of(w, "PLANT"));
    // Save is on before anything is edited, so when it goes off below the edit is the cause.
    ASSERT_TRUE(save_on(w));
    // A code typed in part names no account: marked, Save off, nothing stored.
    type(w, "txt_ncode2", "80");
    EXPECT_EQ(w["lbl_name2"].caption(), "[code not found?]");
    EXPECT_FALSE(save_on(w));
    type(w, "txt_ncode2", "8001");
    EXPECT_TRUE(save_on(w));
    // The same account twice: the field checked last is marked and explained.
    ui.expect_message("Nominal Ledger Depreciation Credit account cannot be the same as the Depreciation Debit account.  ",
                      Answer::Ok);
    type(w, "txt_ncode3", "8001");
    EXPECT_FALSE(save_on(w));
    // An empty account is accepted, unlike an unknown one. Clearing the box also ends the clash
    // with the debit account, and the field is stored as eight spaces.
    type(w, "txt_ncode3", "");
    EXPECT_TRUE(save_on(w));
    app->click(w["cmd_save"]);
    auto r = type_record("PLANT");
    EXPECT_EQ(r["cd_ncode2"], expense);
    EXPECT_EQ(r["cd_ncode3"], std::string(8, ' '));
    app->click(w["cmd_ok"]);
}

TEST_F(AssetTypesTest, ATypeThatAssetsCarryIsNotDeleted) {
    // The asset is there before the window opens and makes PLANT a type in use, while LIFE has no
    // asset.
    add_asset({.atype = "PLANT", .cost = Decimal(10), .pdate = d(2025, 1, 1)});
    forms::Form& w = open();
    app->select_row(w.get<forms::ListBox>("lst_codes"), row_of(w, "PLANT"));
    // The question comes first and the check for use after it, so a Yes is answered here and the
    // refusal is then the last message shown.
    ui.expect_message("Do you really want to delete this asset type code?  ", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_EQ(ui.message_texts().back(), "This asset type code is in use (Fixed assets) and can not be deleted.  ");
    EXPECT_FALSE(type_record("PLANT").empty());
    // The same window goes on to delete the unused type, which shows that the refusal left it
    // working and that the rule looks at the type selected.
    app->select_row(w.get<forms::ListBox>("lst_codes"), row_of(w, "LIFE"));
    ui.expect_message("Do you really want to delete this asset type code?  ", Answer::Yes);
    app->click(w["cmd_delete"]);
    EXPECT_TRUE(type_record("LIFE").empty());
    app->click(w["cmd_ok"]);
}

TEST_F(AssetTypesTest, ThePickerHandsBackTheCodeClicked) {
    // The handler has to be registered before the call below, because the picker is modal and the
    // call returns only when it has closed. Selecting a row is enough to close it; no button is
    // clicked.
    ui.on_modal("find_asset_type", [&](forms::Form& p) {
        EXPECT_EQ(p.caption(), "Asset Type Codes");
        EXPECT_FALSE(p["lbl_info"].visible());
        auto& list = p.get<forms::ListBox>("lst_codes");
        // A fatal assertion inside the handler leaves the handler, not the test, so a wrong row
        // count ends it before a row is selected.
        ASSERT_EQ(list.row_count(), 2);
        app->select_row(list, 2);
    });
    // The code comes back at its full stored width of eight characters, with its trailing spaces.
    EXPECT_EQ(app->call("find_asset_type").text(), "PLANT   ");
}

}  // namespace
}  // namespace acc::assets::testing

// The reasons, band names and manufacturers windows as a user drives them: a new reason
// offered the adjustments account, an unknown account keeping Save off, renaming logged,
// a reason in use kept; band names padded and cut to their memo; a manufacturer that a
// supplier part names kept; view-only users writing nothing.
#include <gtest/gtest.h>

#include "stock/sc_codes.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Answer;
using forms::Form;

// Drives the windows for adjustment reasons, band names and manufacturers by typing, clicking and
// answering messages, then reads the stored codes back. SetUp gives the reason tests two codes:
// CHECK with an account, and OPEN, which the settings name as the opening balance reason. Tests of
// the other windows run on the plain stock fixture and add their own codes. Answers and modal
// handlers are queued before the click that needs them.
class ReasonWindow : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        code("K", "CHECK", "Stock check", adjustments);
        code("K", "OPEN", "Opening balance");
        set_slot(slot::sc_opening_balance_reason, 0, "OPEN");
    }
};

// Save follows the state of the boxes: off for a code already used or an account not found, on for
// a new code with a known account or none.
TEST_F(ReasonWindow, ANewReasonIsOfferedTheAdjustmentsAccountAndAnUnknownAccountKeepsSaveOff) {
    Form& f = open("setup_sc_adjustment");
    EXPECT_EQ(f.caption(), "Setup  -  Stock Adjustment Reason Codes");
    EXPECT_EQ(rows(f).front(), "CHECK     Stock check                   5000    ");
    app->click(f["cmd_new"]);
    EXPECT_EQ(text::trim(f["txt_account"].value().text()), "5000");
    EXPECT_EQ(label(f, "lbl_account_name"), "Stock adjustments");
    // The account is already filled in, but that alone does not make a new reason ready to save.
    EXPECT_FALSE(f["cmd_save"].enabled());
    ui.answer_next(Answer::Ok);
    // Typed in lower case, the code still collides with CHECK, so case makes no second code.
    app->set_value_as_user(f["txt_code"], Value("check"));
    EXPECT_EQ(ui.message_texts().back(), reason_in_use_message);
    EXPECT_FALSE(f["cmd_save"].enabled());
    app->set_value_as_user(f["txt_code"], Value("scrap"));
    app->set_value_as_user(f["txt_name"], Value("Scrapped"));
    EXPECT_TRUE(f["cmd_save"].enabled());
    // The beginning of a code is not the code.
    app->set_value_as_user(f["txt_account"], Value("50"));
    EXPECT_EQ(label(f, "lbl_account_name"), account_not_found);
    EXPECT_FALSE(f["cmd_save"].enabled());
    // An empty account is allowed; only one that is filled in has to exist.
    app->set_value_as_user(f["txt_account"], Value(""));
    EXPECT_TRUE(f["cmd_save"].enabled());
    app->click(f["cmd_save"]);
    EXPECT_EQ(code_field("K", "SCRAP", "cd_desc"), "Scrapped");
    EXPECT_EQ(code_field("K", "SCRAP", "cd_ncode1"), "");  // no account: its adjustments post nothing
    EXPECT_EQ(code_field("K", "SCRAP", "cd_cwho"), app->user.who);

    // The stored reason is selected again and given an account, showing that the account can be
    // added later.
    click_row(f, "SCRAP");
    app->set_value_as_user(f["txt_account"], Value("5000"));
    app->click(f["cmd_save"]);
    EXPECT_EQ(code_field("K", "SCRAP", "cd_ncode1"), text::trim(adjustments));
}

// The code is renamed twice, CHECK to COUNT to TAKE, so that the log holds two entries. After that
// OPEN and TAKE are each refused, for different kinds of use.
TEST_F(ReasonWindow, RenamingLogsEachChangeAndAReasonInUseIsKept) {
    Form& f = open("setup_sc_adjustment");
    for (const char* to : {"COUNT", "TAKE"}) {
        // The second round has to pick the row by the name the first round gave it.
        click_row(f, to == std::string("COUNT") ? "CHECK" : "COUNT");
        ui.on_modal("setup_sc_adjustment_code", [&](Form& w) {
            app->set_value_as_user(w["txt_new"], Value(to));
            app->click(w["cmd_ok"]);
        });
        app->click(f["cmd_change"]);
    }
    const std::string log = code_field("K", "TAKE", "cd_text");
    // The oldest entry is at position 0 and the later one follows a carriage return: renaming adds
    // to the log and does not replace it.
    EXPECT_EQ(log.find("Code changed from CHECK to COUNT on 14/03/2025 at 10:30 by "), 0u) << log;
    EXPECT_NE(log.find("\rCode changed from COUNT to TAKE on "), std::string::npos) << log;
    {
        db::DataSession s(environment());
        db::Cursor& cd = s.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        // The key is the type letter K followed by the code padded to eight characters.
        ASSERT_TRUE(cd.seek_exact("KTAKE    "));
        // The text is read straight from the table to see that the last entry is closed by a
        // carriage return too, which keeps the next one apart from it.
        EXPECT_EQ(cd.text("cd_text").back(), '\r');
    }

    // OPEN is the settings' opening balance reason; TAKE is on a movement.
    click_row(f, "OPEN");
    ui.answer_next(Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(ui.message_texts().back(),
              "This stock adjustment reason code is in use (the stock settings) and can not be deleted.  ");
    // A movement that carries TAKE as its reason puts the code in use. The refusal names the place
    // of use and comes on Change as well as on Delete.
    table("sc_mo").append({{"mo_mref", Value("       1")}, {"mo_acode", Value("TAKE")}, {"mo_type", Value(Decimal(5))}});
    click_row(f, "TAKE");
    app->click(f["cmd_change"]);
    EXPECT_EQ(ui.message_texts().back(),
              "This stock adjustment reason code is in use (Stock movements) and can not be changed.  ");
    EXPECT_NE(code_field("K", "OPEN", "cd_desc"), "<missing>");
    EXPECT_NE(code_field("K", "TAKE", "cd_desc"), "<missing>");
    // Takes away the movement appended above, on which the cursor still stands.
    table("sc_mo").delete_record();
}

// The row can still be selected and read, but its boxes are read-only and New and Save stay off.
TEST_F(ReasonWindow, AViewOnlyUserSeesTheReasonsAndChangesNothing) {
    rights('2', '0');
    Form& f = open("setup_sc_adjustment");
    EXPECT_EQ(f.caption(), "Setup  -  Stock Adjustment Reason Codes  (VIEW ONLY)");
    EXPECT_FALSE(f["cmd_new"].enabled());
    click_row(f, "CHECK");
    EXPECT_TRUE(f["txt_name"].read_only());
    EXPECT_TRUE(f["txt_account"].read_only());
    EXPECT_FALSE(f["cmd_save"].enabled());
}

TEST_F(ReasonWindow, ThePickerOffersTheReasons) {
    ui.on_modal("find_stock_adjust_reason", [&](Form& p) {
        auto& list = p.get<forms::ListBox>("lst_codes");
        EXPECT_EQ(list.row_count(), 2);
        // List positions count from 1, so 2 is OPEN, the second after CHECK.
        list.set_list_index(2);
        app->click(list);
    });
    EXPECT_EQ(text::trim(app->call("find_stock_adjust_reason").text()), "OPEN");
}

// Ten names of eight characters make up the 80 of the memo. It starts with 86 characters, 16 for
// the first two names and 70 more, and has to be cut on saving.
TEST_F(StockWindowTest, BandNamesArePaddedToEightAndTheMemoKeepsEighty) {
    db::Cursor& st = table("ac_st");
    st.go(slot::sc_band_captions_1);
    st.replace("st_mem", Value(std::string("Trade   Retail  ") + std::string(70, 'x')));  // 86 characters
    Form& f = open("setup_sc_disc_descriptions");
    EXPECT_EQ(f["txt_sales_d1"].value().text(), "Trade   ");
    EXPECT_EQ(f["txt_purchase_d1"].value().text(), "        ");  // an empty memo shows blank names
    // Eight letters fill the name exactly; "Cost+" and "Dealer" are shorter and have to be padded.
    app->set_value_as_user(f["txt_sales_d2"], Value("Internet"));
    app->set_value_as_user(f["txt_sales_m1"], Value("Cost+"));
    app->set_value_as_user(f["txt_purchase_m5"], Value("Dealer"));
    app->click(f["cmd_ok"]);
    // Read through a new session, so this is what was stored and not what the window holds.
    const std::string sales = [&] {
        db::DataSession s(environment());
        db::Cursor& c = s.open("ac_st");
        c.go(slot::sc_band_captions_1);
        return c.text("st_mem");
    }();
    ASSERT_EQ(sales.size(), 80u);
    EXPECT_EQ(sales.substr(0, 16), "Trade   Internet");
    // Five names of eight come first, so the sixth, typed into txt_sales_m1, starts at 5 x 8 = 40.
    EXPECT_EQ(sales.substr(40, 8), "Cost+   ");
    // The flag true reads the purchase names; index 9 is the tenth and last, typed into
    // txt_purchase_m5.
    EXPECT_EQ(read_band_names(book(), true)[9], "Dealer  ");
    EXPECT_EQ(join_band_names(read_band_names(book(), true)).size(), 80u);
}

// The text is typed and OK is clicked as usual, but the sales name read back is still eight
// blanks.
TEST_F(StockWindowTest, AViewOnlyUsersOkWritesNoBandNames) {
    rights('2', '0');
    Form& f = open("setup_sc_disc_descriptions");
    EXPECT_EQ(f.caption(), "Setup  -  Sales and Purchase Discount Band Descriptions  (VIEW ONLY)");
    app->set_value_as_user(f["txt_sales_d1"], Value("Changed"));
    app->click(f["cmd_ok"]);
    EXPECT_EQ(read_band_names(book(), false)[0], "        ");
}

// ACME is named by a supplier part and BOSCH is not, so Delete is off for one and on for the
// other. The rest of the test adds, renames and picks a code.
TEST_F(StockWindowTest, AManufacturerThatASupplierPartNamesCannotBeDeleted) {
    code("M", "ACME", "Acme Ltd");
    code("M", "BOSCH", "Bosch");
    table("sc_mc").append({{"mc_scode", Value("       1")}, {"mc_manf", Value("ACME")}, {"mc_mcode", Value("P1")}});
    Form& f = open("sc_manufacturer_details");
    EXPECT_EQ(f.caption(), "Stock Control  -  Stock Manufacturer Details");
    // No row is selected yet, so there is no manufacturer whose items could be shown.
    EXPECT_FALSE(f["cmd_items"].enabled());
    click_row(f, "ACME");
    EXPECT_FALSE(f["cmd_delete"].enabled());
    EXPECT_TRUE(f["cmd_items"].enabled());
    EXPECT_TRUE(f["cmd_suppliers"].enabled());
    click_row(f, "BOSCH");
    EXPECT_TRUE(f["cmd_delete"].enabled());
    ui.expect_message("Do you really want to delete this manufacturer code?", Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_EQ(code_field("M", "BOSCH", "cd_desc"), "<missing>");
    // Compares text, title and icon of the latest message. The null check comes first because the
    // lines after it read through the pointer.
    auto last_is = [&](const char* text, const char* title, forms::Icon icon) {
        ASSERT_NE(ui.last_message(), nullptr);
        EXPECT_EQ(ui.last_message()->message.text, text);
        EXPECT_EQ(ui.last_message()->message.title, title);
        EXPECT_EQ(ui.last_message()->message.icon, icon);
    };
    last_is("Do you really want to delete this manufacturer code?", "Confirm", forms::Icon::Question);

    // A new code equal to an existing one is refused as the code box is left.
    app->click(f["cmd_new"]);
    app->set_value_as_user(f["txt_code"], Value("acme"));
    last_is("Manufacturer code already in use, please enter another.", "Invalid input", forms::Icon::Exclamation);
    EXPECT_FALSE(f["cmd_save"].enabled());
    app->set_value_as_user(f["txt_code"], Value("fag"));
    app->click(f["cmd_save"]);  // an empty name is accepted
    EXPECT_EQ(code_field("M", "FAG", "cd_desc"), "");
    // OK with a name changed asks before it saves.
    click_row(f, "FAG");
    // The new name is left unsaved on purpose, so that OK finds a change and has to ask.
    app->set_value_as_user(f["txt_name"], Value("FAG Bearings"));
    ui.expect_message("Save manufacturer code?", Answer::Yes);
    app->click(f["cmd_ok"]);
    last_is("Save manufacturer code?", "Confirm", forms::Icon::Question);
    EXPECT_EQ(code_field("M", "FAG", "cd_desc"), "FAG Bearings");


    ui.on_modal("find_stock_manufacturer", [&](Form& p) {
        auto& list = p.get<forms::ListBox>("lst_codes");
        // ACME and FAG are left, BOSCH having been deleted, and the second row is FAG.
        ASSERT_EQ(list.row_count(), 2);
        list.set_list_index(2);
        app->click(list);
    });
    EXPECT_EQ(text::trim(app->call("find_stock_manufacturer").text()), "FAG");
}

// Here the second right is '2' and the first is '0', the reverse of the other view-only tests:
// this window turns view only on the second right even when the first allows changes.
TEST_F(StockWindowTest, AManufacturerViewerUnderStockRightsChangesNothing) {
    code("M", "ACME", "Acme Ltd");
    rights('0', '2');
    Form& f = open("sc_manufacturer_details");
    EXPECT_EQ(f.caption(), "Stock Control  -  Stock Manufacturer Details  (VIEW ONLY)");
    EXPECT_FALSE(f["cmd_new"].enabled());
    click_row(f, "ACME");
    EXPECT_TRUE(f["txt_name"].read_only());
    EXPECT_FALSE(f["cmd_delete"].enabled());
}

}  // namespace
}  // namespace acc::stock::testing

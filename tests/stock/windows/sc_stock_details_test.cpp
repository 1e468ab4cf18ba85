// The stock item window as a user drives it: opening (unknown code, supersession alias,
// view-only user), the soft lock between two windows, saving with a refused record lock,
// the close questions, a new item, the keys, the quantities panel, and the maintenance
// buttons (delete, code change, archive, bar code, merge).
#include <gtest/gtest.h>

#include "frame/menu/main_menu.h"
#include "frame/procs/soft_locks.h"
#include "frame/window/input_flags.h"
#include "platform/forms/menu.h"
#include "platform/forms/keys.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Answer;

// Covers two ways an opening can fail: a code that does not exist, and a superseded code whose
// successor does not exist. In both the caller gets null and the user gets a message that fits the
// cause.
TEST_F(StockItemWindowTest, OpeningOnAnUnknownCodeOrALostAliasLeavesNoWindow) {
    const std::string alias = sc_create_stock_item(book(), "OLD-BOLT", "Old bolt").value();
    // The order has to be set before the seek, which searches by the current index. The seek is
    // asserted because the delete acts on the current record and would otherwise hit whichever one
    // that was.
    table("sc_st").set_order(data::sc_st::by_code);
    ASSERT_TRUE(table("sc_st").seek_exact(alias));
    table("sc_st").delete_record();
    // Status S marks the code as superseded and sf_xcode names the item that replaced it. That
    // item was never created, so following the link leads nowhere.
    code_record(alias).replace({{"sf_status", Value("S")}, {"sf_xcode", Value("   99999")}});

    EXPECT_EQ(app->open("sc_stock_details_2", {Value("   77777")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item could not be found?     ");
    EXPECT_EQ(app->open("sc_stock_details_2", {Value(alias)}), nullptr);
    // A result of 0 from rfind starting at 0 means that the message begins with this text. The end
    // of the message is checked separately below.
    EXPECT_EQ(ui.message_texts().back().rfind("Next stock item code is a supercession.  But the stock item that "
                                              "superceeds it does not exist?",
                                              0),
              0u);
    EXPECT_NE(ui.message_texts().back().find("\r\n\r\nStock code:  OLD-BOLT\r\nDescription: Old bolt"), std::string::npos);
}

TEST_F(StockItemWindowTest, AnAliasOpensTheItemThatSupersedesItWithTheBanner) {
    const std::string bolt = stock_item("BOLT");
    const std::string alias = sc_create_stock_item(book(), "OLD-BOLT", "Old bolt").value();
    code_record(alias).replace({{"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    sc_stock_details& w = window(alias);
    // The window holds the item that was reached, not the alias it was asked for. Saves and locks
    // therefore concern BOLT, and the banner is what tells the user about the old code.
    EXPECT_EQ(w.item_code(), bolt);
    EXPECT_EQ(text_of(w.Text1.value()), "BOLT");
    EXPECT_TRUE(w.lbl_banner.visible());
    EXPECT_EQ(w.lbl_banner.caption(), "Stock code OLD-BOLT superceeded by this stock item.");
    // An archived item shows its own note instead.
    app->release_all();
    // The archive status goes on BOLT itself while the window is again opened through the alias.
    // Both notes would apply, and the archive note wins.
    code_record(bolt).replace("sf_status", Value("A"));
    sc_stock_details& again = window(alias);
    EXPECT_EQ(again.lbl_banner.caption(), "*****  THIS STOCK ITEM HAS BEEN ARCHIVED  *****");
    EXPECT_EQ(again.cmd_archive.caption(), "Un- archive");
}

// Right 2 lets the user look at the item but not change it, and right 3 does not let the window
// open.
TEST_F(StockItemWindowTest, AViewOnlyUserSeesTheItemAndCanNotStartOne) {
    const std::string bolt = stock_item("BOLT");
    rights('0', '2');
    sc_stock_details& w = window(bolt);
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Item Details  (VIEW ONLY)");
    EXPECT_TRUE(w.txt_desc.read_only());
    EXPECT_FALSE(w.cmd_new.enabled());
    EXPECT_FALSE(w.cmd_save.enabled());
    // The key goes to the window directly, past the disabled New button, so the shortcut must obey
    // the right by itself.
    app->press_key(w, 'n', forms::mod::alt);
    EXPECT_FALSE(w.inserting());
    // No soft lock for a user who can not edit.
    EXPECT_EQ(field(bolt, "xx_rlock"), "");
    rights('0', '3');
    EXPECT_EQ(app->open("sc_stock_details_2", {Value(bolt)}), nullptr);
}

// Escape closes a window with no item loaded. With an item loaded the key is ignored, which keeps
// a stray press from ending an edit.
TEST_F(StockItemWindowTest, EscClosesAnEmptyWindowAndDoesNothingWhileEditing) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    app->press_key(w, forms::key::escape);
    EXPECT_TRUE(app->is_open(&w));
    sc_stock_details& empty = window();
    app->press_key(empty, forms::key::escape);
    EXPECT_FALSE(app->is_open(&empty));
}

// Follows the soft lock through three windows. The first writes its stamp into the item's
// xx_rlock, the second finds it and turns read-only, and the third opens for editing once the
// first has cleared it.
TEST_F(StockItemWindowTest, ASecondWindowOnTheItemIsReadOnlyUntilTheFirstLetsGo) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& first = window(bolt);
    ASSERT_FALSE(first.lock_stamp().empty());
    EXPECT_EQ(field(bolt, "xx_rlock"), text::trim(first.lock_stamp()));
    sc_stock_details& second = window(bolt);
    // The caption quotes the stamp of the first window, so the user can see who holds the item and
    // since when.
    EXPECT_EQ(second.caption(), "Stock Control  -  Stock Item Details  (READ ONLY, record locked on " +
                                    text::trim(first.lock_stamp()) + ")");
    EXPECT_TRUE(second.txt_desc.read_only());
    EXPECT_FALSE(second.cmd_save.enabled());
    EXPECT_FALSE(second.cmd_delete.enabled());
    // The maintenance buttons other than Delete stay with the rights.
    EXPECT_TRUE(second.cmd_archive.enabled());
    EXPECT_TRUE(second.cmd_edit_barcode.enabled());
    app->release(second);
    EXPECT_FALSE(field(bolt, "xx_rlock").empty());  // the read-only window held nothing
    // OK closes the window and clears the stamp. Without that the item would stay read-only for
    // the third window below.
    app->click(first.cmd_ok);
    EXPECT_EQ(field(bolt, "xx_rlock"), "");
    sc_stock_details& third = window(bolt);
    EXPECT_EQ(third.caption(), "Stock Control  -  Stock Item Details");
}

// A save writes to both the code record and the stock record, and the window stays on the item
// ready for more changes.
TEST_F(StockItemWindowTest, SaveWritesTheChangesWithTheirLogLinesAndKeepsTheSoftLock) {
    const std::string bolt = stock_item("BOLT", {{"st_weight", Value(Decimal::parse("1.5"))}});
    sc_stock_details& w = window(bolt);
    // Copied before the save, so that the comparison at the end can tell a kept stamp from a
    // renewed one.
    const std::string stamp = w.lock_stamp();
    type(w.txt_desc, Value("Hex bolt M8"));
    type(w.txt_weight, Value(Decimal::parse("2.25")));
    type(*w.selling.retail, Value(Decimal(40)));
    type(*w.selling.sdcode, Value("TRADE"));
    type(*w.selling.taxcode, Value("2"));
    ASSERT_TRUE(w.cmd_save.enabled());
    app->click(w.cmd_save);
    // The text after the arrows is evaluated only when the check fails, so back() is not called on
    // an empty list.
    EXPECT_TRUE(ui.message_texts().empty()) << ui.message_texts().back();
    EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "Hex bolt M8");
    db::Cursor& st = item(bolt);
    // The bands follow the discount code's rates: 10%, 20%, 12.5%, 0, 0.
    EXPECT_EQ(st.number("st_price1"), Decimal(36));
    // The typed retail price is 40. Less 10 percent it gives 36 for the first band, less 20
    // percent 32 here, and less 12.5 percent 35 next. A rate of zero leaves 40 in the fifth band.
    EXPECT_EQ(st.number("st_price2"), Decimal(32));
    EXPECT_EQ(st.number("st_price3"), Decimal(35));
    EXPECT_EQ(st.number("st_price5"), Decimal(40));
    EXPECT_EQ(st.date("st_pudate"), nominal::testing::d(2025, 3, 14));
    EXPECT_EQ(st.integer("st_putype"), 1);
    const std::string log = st.text("st_log");
    EXPECT_NE(log.find("Weight changed from 1.5000 to 2.2500"), std::string::npos) << log;
    EXPECT_NE(log.find("VAT code changed from 1 to 2"), std::string::npos) << log;
    // The log box must show the lines just added, without the item being loaded again.
    EXPECT_EQ(text_of(w.edt_log.value()), log);
    EXPECT_EQ(text::trim(st.text("xx_rlock")), text::trim(stamp));
    EXPECT_EQ(w.lock_stamp(), stamp);
    EXPECT_TRUE(w.amending());
}

// Lets another session hold the stock record while the user saves, then lets it go and saves the
// same edits with OK.
TEST_F(StockItemWindowTest, ARefusedRecordLockKeepsTheWindowOnTheItemWithTheEdits) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    type(w.txt_desc, Value("Changed"));
    // A session of its own makes this a competing holder of the record lock, which is separate
    // from the soft lock stamp that the window already has.
    db::DataSession other(environment());
    db::Cursor& st = other.open("sc_st");
    st.set_order(data::sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(bolt));
    ASSERT_TRUE(st.lock_record());
    app->click(w.cmd_save);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().message.text, item_text::save_locked);
    EXPECT_EQ(ui.messages().back().message.title, "Record locked");
    EXPECT_EQ(text_of(w.txt_desc.value()), "Changed");
    // The held lock is on the stock record, yet the description in the code record is unchanged
    // too. A refused save must not leave one of the two records written and the other not.
    EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "Widget BOLT");
    // Moving on is refused too: Next stays, and closing with OK keeps the window.
    app->click(w.cmd_ok);
    EXPECT_TRUE(app->is_open(&w));
    st.unlock_record();
    // Nothing was typed again, so the description that is stored now comes from the edits kept
    // through both refusals.
    app->click(w.cmd_ok);
    EXPECT_FALSE(app->is_open(&w));
    EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "Changed");
    EXPECT_EQ(field(bolt, "xx_rlock"), "");
}

// Closes the window in three states: with changes that can be saved, with changes that can not,
// and with none. The question differs in the first two and is absent in the third.
TEST_F(StockItemWindowTest, TheCloseBoxAsksBeforeChangesAreLost) {
    const std::string bolt = stock_item("BOLT");
    {
        sc_stock_details& w = window(bolt);
        type(w.txt_desc, Value("Kept"));
        ui.expect_message("Save any changes to this stock item?    ", Answer::Yes);
        EXPECT_TRUE(app->close(w));
        EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "Kept");
    }
    {
        // An input that can not be saved: the changes go only when the user says so.
        sc_stock_details& w = window(bolt);
        type(w.txt_desc, Value("Lost"));
        // A negative weight turns Save off, so the close box can only offer to discard. Answering
        // No keeps the window open with its input.
        type(w.txt_weight, Value(Decimal(-1)));
        EXPECT_FALSE(w.cmd_save.enabled());
        ui.expect_message("Discard them?", Answer::No);
        EXPECT_FALSE(app->close(w));
        EXPECT_TRUE(app->is_open(&w));
        ui.expect_message("Discard them?", Answer::Yes);
        EXPECT_TRUE(app->close(w));
        EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "Kept");
        // The item was set up without a weight, so 0 shows that the rejected -1 did not reach the
        // record.
        EXPECT_EQ(item(bolt).number("st_weight"), Decimal(0));
    }
    // Nothing changed: no question.
    sc_stock_details& w = window(bolt);
    EXPECT_TRUE(app->close(w));
    EXPECT_EQ(field(bolt, "xx_rlock"), "");
}

// Makes one input at a time invalid, checks Save, the input's colour and the tabs above it, then
// puts a good value back.
TEST_F(StockItemWindowTest, InvalidInputsKeepSaveOffAndRedTheirTab) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    ASSERT_TRUE(w.cmd_save.enabled());
    // A null tab marks an input that lies outside the inner tabs. For those cases no tab has to
    // turn coloured.
    struct Case {
        const char* what;
        forms::Control* input;
        Value bad, good;
        forms::Page* tab;
    };
    const Case cases[] = {
        {"weight", &w.txt_weight, Value(Decimal(-1)), Value(Decimal(0)), nullptr},
        {"solvent", &w.txt_solvent, Value(Decimal(-1)), Value(Decimal(0)), nullptr},
        {"band price", w.selling.price[2], Value(Decimal(-5)), Value(Decimal(5)), &w.pg_selling},
        {"price per", w.selling.retper, Value(Decimal(0)), Value(Decimal(1)), &w.pg_selling},
        {"sales analysis", w.selling.sacode, Value("NOPE"), Value("PARTS"), &w.pg_selling},
        {"cost per", w.purchasing.cstper, Value(Decimal(0)), Value(Decimal(1)), &w.pg_purchasing},
        {"non-stock flag", w.purchasing.nsi, Value("X"), Value("N"), &w.pg_purchasing},
    };
    for (const Case& c : cases) {
        // Brings the input's page to the front before typing. Cases without a tab fall to Selling,
        // which does no harm as their input is not on either page.
        app->activate_page(w.pgf_details, c.tab == &w.pg_purchasing ? "Purchasing" : "Selling");
        type(*c.input, c.bad);
        EXPECT_FALSE(w.cmd_save.enabled()) << c.what;
        EXPECT_EQ(c.input->back_colour(), std::optional<forms::Colour>(frame::mandatory_colour)) << c.what;
        if (c.tab) {
            // Both levels are marked, the Details page and the tab inside it, so the user can find
            // the bad input from another page.
            EXPECT_TRUE(w.pg_details.fore_colour().has_value()) << c.what;
            EXPECT_TRUE(c.tab->fore_colour().has_value()) << c.what;
        }
        // The good value is also what prepares the next case. Left invalid, this input would keep
        // Save off and hide whether the next one is checked.
        type(*c.input, c.good);
        EXPECT_TRUE(w.cmd_save.enabled()) << c.what;
        EXPECT_FALSE(w.pg_details.fore_colour().has_value()) << c.what;
    }
}

// Takes a new item from an empty window to a saved record. The window moves from no item, through
// inserting, to amending, and its pages open up accordingly.
TEST_F(StockItemWindowTest, ANewItemIsSavedWithItsLogAndHeldUnderTheSoftLock) {
    sc_stock_details& w = window();
    EXPECT_FALSE(w.pgf.enabled());
    app->click(w.cmd_new);
    ASSERT_TRUE(w.inserting());
    // Only the details can be filled in while the item has no record. The Notes page comes on
    // after the save, as the last line checks.
    EXPECT_FALSE(w.pg_notes.enabled());
    EXPECT_TRUE(w.pg_details.enabled());
    type(w.Text1, Value("nut-m8"));
    type(w.txt_desc, Value("Nut M8"));
    ASSERT_TRUE(w.cmd_save.enabled());
    app->click(w.cmd_save);
    EXPECT_TRUE(ui.message_texts().empty()) << ui.message_texts().back();
    // Typed in small letters and found in capitals, so the code is converted on its way to the
    // record.
    const std::optional<StockCodeRecord> rec = sc_item_by_sku(book(), "NUT-M8");
    ASSERT_TRUE(rec);
    EXPECT_TRUE(w.amending());
    EXPECT_EQ(w.item_code(), rec->scode);
    db::Cursor& st = item(rec->scode);
    EXPECT_NE(st.text("st_log").find("Stock item manually added to system"), std::string::npos);
    // None of these fields was typed. The non-stock flag, the tax code and the sales analysis code
    // are defaults given to the new item.
    EXPECT_EQ(st.trimmed("st_nsi"), "N");
    EXPECT_EQ(st.integer("st_taxcode"), 1);
    EXPECT_EQ(st.trimmed("st_sacode"), "PARTS");
    EXPECT_EQ(st.trimmed("st_cwho"), text::trim(app->user.who));
    // An item just created was not opened by its code, so the save itself has to take the soft
    // lock. Otherwise a second window could edit it at the same time.
    EXPECT_FALSE(w.lock_stamp().empty());
    EXPECT_EQ(text::trim(st.text("xx_rlock")), text::trim(w.lock_stamp()));
    EXPECT_TRUE(w.pg_notes.enabled());
}

// Goes through the menu instead of opening the window by name, so the menu entry, the basic form
// name and the item window are tested together.
TEST_F(StockItemWindowTest, ABasicUserKeepsStockThroughTheStockPriceList) {
    // The first user works with the basic menus: "Stock Price List" is the item window.
    frame::install_main_menu(*app);
    app->program.menu = true;
    app->user.basic = true;
    // Rights and the application's name are set before the menu is built below.
    change([](frame::CompanyContext& c) {
        c.user_profile = std::string(100, '0');
        c.app_sc = "Stock Control";
    });
    app->program.menu_trad();
    const std::vector<std::string_view> bar = {"_pad_sc", "1"};
    ASSERT_TRUE(app->program.menubar->choose(*app, bar));
    // The basic window has its own form name but must be the same class. The cast gives null both
    // when no such form is open and when another kind of window opened under that name.
    auto* w = dynamic_cast<sc_stock_details*>(app->find_form("sc_stock_details_basic"));
    ASSERT_NE(w, nullptr) << "a placeholder opened";
    app->click(w->cmd_new);
    type(w->Text1, Value("bolt-m6"));
    type(w->txt_desc, Value("Bolt M6"));
    ASSERT_TRUE(w->cmd_save.enabled());
    app->click(w->cmd_save);
    const std::optional<StockCodeRecord> rec = sc_item_by_sku(book(), "BOLT-M6");
    ASSERT_TRUE(rec);
    EXPECT_EQ(text::trim(rec->desc), "Bolt M6");
    EXPECT_EQ(field(rec->scode, "st_sacode"), "PARTS");
    app->release_all();
}

// Stock of 10 that cost 50 makes a unit cost of 5, and the panel applies it to the other
// quantities. The 4 reserved come to 20 and the 8 on sales orders to 40.
TEST_F(StockItemWindowTest, TheQuantitiesPanelSharesTheCostAndBlanksAnUncontrolledItem) {
    const std::string bolt = stock_item("BOLT", {{"st_qty_stk", Value(Decimal(10))}, {"st_tot_cst", Value(Decimal(50))},
                                                 {"st_qty_res", Value(Decimal(4))}, {"st_qty_sop", Value(Decimal(8))},
                                                 {"st_qty_pop", Value(Decimal(1))}});
    sc_stock_details& w = window(bolt);
    EXPECT_EQ(w.lbl_qty[0]->caption(), "10.00");
    EXPECT_EQ(w.lbl_cost[0]->caption(), "50.00");
    EXPECT_EQ(w.lbl_cost[1]->caption(), "20.00");
    EXPECT_EQ(w.lbl_cost[2]->caption(), "40.00");
    EXPECT_EQ(w.lbl_cost[3]->caption(), "");
    // The free quantity is 10 in stock less 4 less 8 plus 1 on order, which is -1. Its cost is
    // shown without the sign, as 5.00, and the shortage is marked in red.
    EXPECT_EQ(w.lbl_qty[4]->caption(), "-1.00");
    EXPECT_EQ(w.lbl_cost[4]->caption(), "5.00");
    EXPECT_EQ(w.lbl_qty[4]->fore_colour(), std::optional<forms::Colour>(forms::rgb(255, 0, 0)));
    // Delete and Archive are both off for an item that has stock and open quantities.
    EXPECT_FALSE(w.cmd_delete.enabled());
    EXPECT_FALSE(w.cmd_archive.enabled());
    app->release(w);
    // Stock and its cost are set to zero along with the control flag. There is then no unit cost
    // to share out, and the reserved line must show 0.00 although 4 are still reserved.
    item(bolt).replace({{"st_control", Value("N")}, {"st_qty_stk", Value(Decimal(0))}, {"st_tot_cst", Value(Decimal(0))}});
    sc_stock_details& n = window(bolt);
    EXPECT_EQ(n.lbl_qty[0]->caption(), "");
    EXPECT_EQ(n.lbl_qty[4]->caption(), "");
    EXPECT_EQ(n.lbl_cost[1]->caption(), "0.00");
    // Only the stock and free figures are blanked. The sales order quantity stays visible, as it
    // does not depend on stock being controlled.
    EXPECT_EQ(n.lbl_qty[2]->caption(), "8.00");
    item(bolt).replace({{"st_qty_res", Value(Decimal(0))}, {"st_qty_sop", Value(Decimal(0))}, {"st_qty_pop", Value(Decimal(0))}});
}

// The code record exists but the stock record behind it is gone. Answering No opens nothing and
// creates nothing, while Yes creates a blank stock record and opens the window.
TEST_F(StockItemWindowTest, AnItemWithoutItsDataAsksWhetherBlankDetailsAreMade) {
    const std::string bolt = stock_item("BOLT");
    table("sc_st").set_order(data::sc_st::by_code);
    ASSERT_TRUE(table("sc_st").seek_exact(bolt));
    table("sc_st").delete_record();
    ui.expect_message("Stock code exists, but could not locate stock details?", Answer::No);
    EXPECT_EQ(app->open("sc_stock_details_2", {Value(bolt)}), nullptr);
    EXPECT_FALSE(sc_item_has_data(book(), bolt));
    ui.expect_message("Stock code exists, but could not locate stock details?", Answer::Yes);
    sc_stock_details& w = window(bolt);
    EXPECT_TRUE(sc_item_has_data(book(), bolt));
    EXPECT_FALSE(w.amending());  // cleared, with the code typed, until loaded again
    EXPECT_EQ(text_of(w.Text1.value()), "BOLT");
    // The record made above is loaded here as any other item would be, and only then can it be
    // edited.
    EXPECT_TRUE(w.load_data(bolt));
    EXPECT_TRUE(w.amending());
}

// Stock is booked while the window is open with an unsaved edit. Coming back to the window must
// refresh the quantities without touching what was typed.
TEST_F(StockItemWindowTest, GettingTheFocusBackShowsStockMovedMeanwhile) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    EXPECT_EQ(w.lbl_qty[0]->caption(), "0.00");
    StockMove in;
    in.cscode = bolt;
    in.type = adjustment;
    in.quantity = Decimal(4);
    in.cost_price = Decimal::parse("2.50");
    in.date = nominal::testing::d(2025, 3, 10);
    // A non-empty result means that the movement was booked. Four at 2.50 give the stock of 4.00
    // and the cost of 10.00 expected below.
    ASSERT_FALSE(sc_put_stock(book(), in).empty());
    type(w.txt_desc, Value("Typed meanwhile"));
    // Opening and releasing another window takes the focus away, so that activating the first one
    // counts as a return.
    sc_stock_details& other = window();  // the user works elsewhere and comes back
    app->release(other);
    app->activate(w);
    EXPECT_EQ(w.lbl_qty[0]->caption(), "4.00");
    EXPECT_EQ(w.lbl_cost[0]->caption(), "10.00");
    EXPECT_EQ(text_of(w.txt_desc.value()), "Typed meanwhile");
    // A save writes none of what the engine keeps.
    app->click(w.cmd_save);
    // The window was loaded when the stock was zero. If the save wrote back those loaded figures,
    // the movement would be lost.
    EXPECT_EQ(item(bolt).number("st_qty_stk"), Decimal(4));
    EXPECT_EQ(item(bolt).number("st_tot_cst"), Decimal(10));
}

// The item has tax code 0 and the company charges no tax. The hidden field must not count as an
// invalid input, or Save would stay off with nothing for the user to correct.
TEST_F(StockItemWindowTest, ACompanyWithoutSalesTaxShowsNoTaxCode) {
    const std::string bolt = stock_item("BOLT", {{"st_taxcode", Value(Decimal(0))}});
    change([](frame::CompanyContext& c) { c.app_notax = true; });
    sc_stock_details& w = window(bolt);
    EXPECT_FALSE(w.selling.taxcode->visible());
    EXPECT_FALSE(w.selling.find_tax->visible());
    EXPECT_FALSE(w.selling.tax_desc->visible());
    type(w.txt_desc, Value("No tax here"));
    ASSERT_TRUE(w.cmd_save.enabled());
    app->click(w.cmd_save);
    EXPECT_EQ(text::trim(code_record(bolt).text("sf_desc")), "No tax here");
}

// A stamp blocks the item only while it is recent and its owner's program still runs. The cases
// break one condition at a time, and either is enough to let this window edit.
TEST_F(StockItemWindowTest, AnotherUsersStampMakesTheItemReadOnlyUntilItGoesStale) {
    const std::string bolt = stock_item("BOLT");
    struct Case {
        const char* what;
        DateTime taken;
        bool holder_runs;  // the stamping window's program still runs
        bool read_only;
    };
    const DateTime now = DateTime::now();
    const Case cases[] = {
        {"fresh", now, true, true},
        {"older than the time-out", DateTime(now.date().add_days(-3), 0), true, false},
        {"fresh, its program gone", now, false, false},
    };
    for (const Case& c : cases) {
        const std::string stamp = frame::soft_lock_stamp(c.taken, "ANNE");
        // The test's data session stands for the other program's window.
        item(bolt).replace("xx_rlock", Value(stamp));
        // The mark, not the stamp, tells whether the stamping program still runs. Setting it or
        // releasing it in both branches keeps a mark from one case from reaching the next.
        if (c.holder_runs) item(bolt).hold_mark();
        else item(bolt).release_mark();
        sc_stock_details& w = window(bolt);
        EXPECT_EQ(w.txt_desc.read_only(), c.read_only) << c.what;
        EXPECT_EQ(w.cmd_save.enabled(), !c.read_only) << c.what;
        // Compares two yes or no answers: the note must be in the caption exactly when the window
        // is read-only.
        EXPECT_EQ(w.caption().find("  (READ ONLY, record locked on " + text::trim(stamp) + ")") != std::string::npos,
                  c.read_only)
            << c.what << ": " << w.caption();
        app->close(w);
        // Closing gives back only a stamp of the window's own.
        EXPECT_EQ(field(bolt, "xx_rlock"), c.read_only ? text::trim(stamp) : "") << c.what;
    }
}

// The same key leads to two different windows. Setting 1 opens the plain adjustment and setting 2
// the one with authorisation.
TEST_F(StockItemWindowTest, AltAOpensTheAdjustmentTheSettingsAskFor) {
    const std::string bolt = stock_item("BOLT");
    code("K", "DAMAGE", "Damaged goods", adjustments);
    for (const auto& [setting, opened] : {std::pair{1, "sc_stock_adjust"}, std::pair{2, "sc_stock_adjust_auth"}}) {
        set_slot(slot::sc_adjustment_authorisation, setting);
        sc_stock_details& w = window(bolt);
        app->press_key(w, 'a', forms::mod::alt);
        ASSERT_NE(app->front(), nullptr);
        EXPECT_EQ(app->front()->name(), opened);
        // Closes the item window along with the adjustment, so that the second setting is tried
        // from a newly opened window.
        app->release_all();
    }
}

// ---- Maintenance buttons.

TEST_F(StockItemWindowTest, DeleteAsksAndEmptiesTheWindowAndAnItemWithStockIsOfferedTheArchive) {
    const std::string bolt = stock_item("BOLT");
    const std::string nut = stock_item("NUT");
    StockMove in;
    in.cscode = nut;
    in.type = adjustment;
    in.quantity = Decimal(3);
    in.cost_price = Decimal(1);
    in.date = nominal::testing::d(2025, 3, 1);
    ASSERT_FALSE(sc_put_stock(book(), in).empty());
    {
        sc_stock_details& w = window(nut);
        EXPECT_FALSE(w.cmd_delete.enabled());  // stock in hand when loaded
        app->release(w);
    }
    sc_stock_details& w = window(bolt);
    ui.expect_message("Are you sure you want to delete this stock item?", Answer::No);
    // The shortcut must ask the same question as the button. Answering No leaves the item where it
    // was.
    app->press_key(w, 'd', forms::mod::alt);
    EXPECT_TRUE(sc_item_code_record(book(), bolt));
    ui.expect_message("Are you sure you want to delete this stock item?", Answer::Yes);
    app->click(w.cmd_delete);
    EXPECT_FALSE(sc_item_code_record(book(), bolt));
    // With its item gone, the window goes back to the empty state instead of closing, so nothing
    // can be saved to a deleted record.
    EXPECT_FALSE(w.amending());
    EXPECT_FALSE(w.pgf.enabled());
    EXPECT_EQ(text_of(w.Text1.value()), "");

    // Stock that came in after the item was shown: refused, with the archive offered.
    const std::string washer = stock_item("WASHER");
    // The window is opened while the item has no stock, which leaves Delete enabled. The stock is
    // added after that, so the click has to check the records again and not rely on the button.
    sc_stock_details& v = window(washer);
    // The movement is used again with only the item changed, so WASHER also gets 3 at a cost of 1.
    in.cscode = washer;
    ASSERT_FALSE(sc_put_stock(book(), in).empty());
    ui.expect_message(std::string(item_text::delete_stock) + "\r\n\r\nArchive this stock item instead?", Answer::Yes);
    app->click(v.cmd_delete);
    EXPECT_TRUE(sc_item_code_record(book(), washer));
    // ... and the archive itself finds the stock there at that moment.
    EXPECT_EQ(ui.messages().back().message.text, item_text::archive_stock);
    // Accepting the archive offer is not enough, because the archive refuses an item with stock as
    // well. The status stays empty.
    EXPECT_EQ(code_record(washer).trimmed("sf_status"), "");
}

// Tries a code change three ways: answered No, refused because the code is taken, and accepted.
// The first two put the old code back in the field.
TEST_F(StockItemWindowTest, ChgeAsksAndLogsOrPutsTheOldCodeBack) {
    const std::string bolt = stock_item("BOLT");
    const std::string alias = sc_create_stock_item(book(), "OLD-NUT", "Old nut").value();
    code_record(alias).replace("sf_status", Value("S"));
    sc_stock_details& w = window(bolt);
    // The button is off while the field still shows the item's own code, as there is nothing to
    // change.
    EXPECT_FALSE(w.cmd_change_code.enabled());
    app->mouse_enter(w.cmd_change_code);  // the field is left towards Chge: the code waits for it
    type(w.Text1, Value("BOLT-M8"));
    app->set_value_as_user(w.Text1, Value("BOLT-M8"));
    w.Text1.InteractiveChange();
    ASSERT_TRUE(w.cmd_change_code.enabled());
    ui.expect_message("Change stock code from BOLT to BOLT-M8?", Answer::No);
    app->click(w.cmd_change_code);
    EXPECT_EQ(text_of(w.Text1.value()), "BOLT");
    EXPECT_EQ(item(bolt).text("st_log").find("Stock code/SKU"), std::string::npos);

    // OLD-NUT belongs to a superseded code, which still counts as used. No answer is queued here,
    // because the refusal comes before the question.
    type(w.Text1, Value("OLD-NUT"));
    w.Text1.InteractiveChange();
    app->click(w.cmd_change_code);
    EXPECT_EQ(ui.messages().back().message.text, std::string(item_text::code_used) + "\r\n(description: Old nut)");
    EXPECT_EQ(text_of(w.Text1.value()), "BOLT");

    type(w.Text1, Value("BOLT-M8"));
    w.Text1.InteractiveChange();
    ui.expect_message("Change stock code from BOLT to BOLT-M8?", Answer::Yes);
    app->click(w.cmd_change_code);
    // Only the visible code is rewritten. The record is still found under the same internal code,
    // so whatever refers to the item keeps its link.
    EXPECT_EQ(code_record(bolt).trimmed("sf_sku"), "BOLT-M8");
    EXPECT_NE(text_of(w.edt_log.value()).find("Stock code/SKU changed from BOLT to BOLT-M8"), std::string::npos);
    EXPECT_FALSE(w.cmd_change_code.enabled());
    // The item shown is still the same, under its new code and its soft lock.
    EXPECT_EQ(w.item_code(), bolt);
    EXPECT_FALSE(w.lock_stamp().empty());
}

// One button does both jobs and its caption follows the state. Archiving sets the status to A, and
// a second click empties it again.
TEST_F(StockItemWindowTest, ArchiveTogglesTheBannerAndTheCaption) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    app->click(w.cmd_archive);
    EXPECT_EQ(code_record(bolt).trimmed("sf_status"), "A");
    EXPECT_EQ(w.lbl_banner.caption(), "*****  THIS STOCK ITEM HAS BEEN ARCHIVED  *****");
    EXPECT_TRUE(w.lbl_banner.visible());
    EXPECT_EQ(w.cmd_archive.caption(), "Unarchive");
    app->click(w.cmd_archive);
    EXPECT_EQ(code_record(bolt).trimmed("sf_status"), "");
    EXPECT_FALSE(w.lbl_banner.visible());
    EXPECT_EQ(w.cmd_archive.caption(), "Archive Item");
    // New lines go after older ones, so the archiving must come first. The two texts do not
    // contain one another, because un- stands between the words.
    const std::string log = text_of(w.edt_log.value());
    EXPECT_LT(log.find("Stock item record archived"), log.find("Stock item record un-archived"));
}

TEST_F(StockItemWindowTest, EditBarCodeStoresWhatTheEntryWindowHandsBack) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    // The handler is set before the key is pressed, because the entry window is modal and holds up
    // the test until it closes. The handler plays the user inside it, here by cancelling.
    ui.on_modal("sc_stock_barcode_edit", [&](forms::Form& f) {
        EXPECT_EQ(f.get<forms::Label>("lbl_code").caption(), "BOLT");
        app->click(f["cmd_cancel"]);
    });
    app->press_key(w, 'b', forms::mod::alt);
    EXPECT_EQ(field(bolt, "st_barcode"), "");
    const std::string log_before = item(bolt).text("st_log");
    // Cancelling must leave no trace, neither in the bar code field nor in the item's log.
    EXPECT_EQ(log_before.find("Barcode"), std::string::npos);
    ui.on_modal("sc_stock_barcode_edit", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_barcode"], Value("5012345678900"));
        app->click(f["cmd_ok"]);
    });
    // The same window is reached by the button this time, and OK hands the typed bar code back to
    // be stored and logged.
    app->click(w.cmd_edit_barcode);
    EXPECT_EQ(field(bolt, "st_barcode"), "5012345678900");
    EXPECT_NE(text_of(w.edt_log.value()).find("Barcode 5012345678900 added"), std::string::npos);
    // Merge hands the item to the merge window by name.
    app->click(w.cmd_merge);
    forms::Form* merge = app->front();
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(merge->name(), "sc_stock_merge");
    // The merge window is given the internal item code, not the BOLT that the user sees.
    EXPECT_EQ(text_of(merge->param(1)), bolt);
}

}  // namespace
}  // namespace acc::stock::testing

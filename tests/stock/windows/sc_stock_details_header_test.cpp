// The stock item window's header and details pages as a user drives them: the stock code
// check of a new item, Find by code, alias and bar code, going to another item from the
// code field, the picker cancelled, New's presets, Clone, Next and Prev, More, Clear and
// OK, the buttons of each mode, and the band prices of a sales discount code.
#include <gtest/gtest.h>

#include "frame/window/input_flags.h"
#include "platform/forms/keys.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Answer;

// Adds short readers for the window's inputs and buttons. The tests type and click as a user does,
// queue the answers to messages and modal windows beforehand, and then compare the window's state
// with the records in the book.
class StockHeaderTest : public StockItemWindowTest {
protected:
    // Trimmed, so the tests can compare with the plain text whatever padding the input holds.
    std::string value(const forms::Control& c) { return text::trim(text_of(c.value())); }
    Decimal number(const forms::Control& c) { return amount_of(c.value()); }
    // New, then a code typed and accepted.
    sc_stock_details& new_item(const std::string& sku) {
        // The order matters: New empties the window and leaves the inputs read-only until a unique
        // code is accepted. A code that is refused leaves the returned window in that earlier
        // state.
        sc_stock_details& w = window();
        app->click(w.cmd_new);
        type(w.Text1, Value(sku));
        return w;
    }
    // The buttons of the header as "N F B X P S C O K M" letters of those enabled.
    std::string buttons(sc_stock_details& w) {
        // One place for each button, in a fixed order, with '-' for a button that is off.
        // "NFB----O--" means New, Find, the bar code search and OK are on and the other six off.
        std::string s;
        const std::pair<forms::Button*, char> all[] = {{&w.cmd_new, 'N'},   {&w.cmd_find, 'F'}, {&w.cmd_barcode_find, 'B'},
                                                       {&w.cmd_next, 'X'},  {&w.cmd_prev, 'P'}, {&w.cmd_save, 'S'},
                                                       {&w.cmd_clear, 'C'}, {&w.cmd_ok, 'O'},   {&w.cmd_clone, 'K'},
                                                       {&w.cmd_more, 'M'}};
        for (auto [b, letter] : all) s += b->enabled() ? letter : '-';
        return s;
    }
};

// Tries an empty code, a live one, an archived one and finally a free one, and checks that the
// inputs open just for the last.
TEST_F(StockHeaderTest, ANewItemsCodeMustBeUniqueBeforeItsInputsOpen) {
    stock_item("BOLT", {{"st_barcode", Value("111")}});
    // An archived item does not give its code back, so OLD has to be refused like the live BOLT.
    code_record(sc_create_stock_item(book(), "OLD", "Old washer").value()).replace("sf_status", Value("A"));
    sc_stock_details& w = window();
    app->click(w.cmd_new);
    EXPECT_TRUE(w.txt_desc.read_only());
    EXPECT_TRUE(w.selling.retail->read_only());
    EXPECT_TRUE(w.selling.find_tax->enabled());  // the pickers are on at once
    app->set_focus(w.txt_desc);                   // a read-only input gives the focus back
    EXPECT_EQ(w.focus(), &w.Text1);
    EXPECT_EQ(w.help_line(), "Enter details of the new stock item, starting with the stock code, which must be unique.");
    // An empty code: the focus stays, no message.
    EXPECT_FALSE(app->set_value_as_user(w.Text1, Value(std::string())));
    EXPECT_TRUE(ui.message_texts().empty());
    // A live or an archived item's code: refused, naming the record.
    for (const char* taken : {"bolt", "OLD"}) {
        // Holds the start of the message. The whole text, with the description of the existing
        // item, is compared once after the loop. "bolt" in small letters must meet BOLT here.
        ui.expect_message("Stock item with that code already exists", Answer::Ok);
        EXPECT_FALSE(app->set_value_as_user(w.Text1, Value(taken)));
        EXPECT_TRUE(w.txt_desc.read_only());
    }
    EXPECT_EQ(ui.message_texts().back(),
              "Stock item with that code already exists, you must use a unique code.\n\n(Existing item: Old washer)");
    EXPECT_FALSE(w.cmd_save.enabled());
    EXPECT_FALSE(w.cmd_ok.enabled());
    // Accepting the code is what opens the inputs and turns Save and OK on, with no other input
    // filled by the user.
    type(w.Text1, Value("nut"));
    EXPECT_FALSE(w.txt_desc.read_only());
    EXPECT_TRUE(w.cmd_ok.enabled());
    EXPECT_TRUE(w.cmd_save.enabled());
    app->click(w.cmd_save);
    EXPECT_TRUE(sc_item_by_sku(book(), "NUT"));
    // After the save the window holds the stored item and goes on as an amendment.
    EXPECT_TRUE(w.amending());
}

TEST_F(StockHeaderTest, ANewItemsCodeCountsCharactersAndOneWithAControlCharacterIsRefused) {
    sc_stock_details& w = window();
    app->click(w.cmd_new);
    ui.expect_message(item_text::code_control, Answer::Ok);
    // The tab inside the code is the control character. The refusal leaves the inputs closed, and
    // the next code starts from the same state.
    EXPECT_FALSE(app->set_value_as_user(w.Text1, Value("AB\tC")));
    EXPECT_TRUE(w.txt_desc.read_only());
    // Twenty characters but 45 bytes in UTF-8: fifteen letters of two bytes and five euro signs of
    // three. A limit counted in bytes would refuse or cut it.
    const std::string twenty = "äöü€ÄÖÜ€äöü€ÄÖÜ€äöü€";
    type(w.Text1, Value(twenty));
    EXPECT_FALSE(w.txt_desc.read_only());
    app->click(w.cmd_save);
    // Codes are stored in capitals, so the search uses the capital form, and finding it shows that
    // no character was lost.
    const auto saved = sc_item_by_sku(book(), text::upper(twenty));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(w.amending());
}

// The default unit is set in the company's slot before the window opens; the other defaults come
// without any set-up here.
TEST_F(StockHeaderTest, NewPresetsTheDefaultsAndTheItemTypeSetsTheTaxCode) {
    set_slot(slot::sc_default_unit, 0, "EACH");
    sc_stock_details& w = window();
    app->click(w.cmd_new);
    EXPECT_EQ(value(w.txt_qty_unt), "EACH");
    EXPECT_EQ(w.cbo_type.list_index(), 1);
    EXPECT_EQ(value(w.txt_control), "Y");
    EXPECT_EQ(value(w.txt_kit), "N");
    EXPECT_EQ(value(*w.selling.taxcode), "1");
    EXPECT_EQ(value(*w.selling.sacode), "PARTS");
    EXPECT_EQ(w.selling.tax_desc->caption(), "Standard rate");  // the checks ran
    EXPECT_EQ(w.selling.sacode_desc->caption(), "Parts sales");
    EXPECT_EQ(w.purchasing.pacode_desc->caption(), "Stock purchases");
    EXPECT_EQ(value(*w.purchasing.nsi), "N");
    EXPECT_EQ(value(*w.purchasing.isa), "Y");
    EXPECT_EQ(number(*w.purchasing.cstper), Decimal(1));
}

// Finds the same item by a superseded code and by its bar code, the latter first with bar codes
// switched off and then on.
TEST_F(StockHeaderTest, TheEmptyWindowFindsByCodeAliasAndBarCode) {
    const std::string bolt = stock_item("BOLT", {{"st_barcode", Value("5012345678900")}});
    // An alias is a code record of its own whose sf_xcode points at the item that took its place.
    table("sc_sf").append({{"sf_scode", Value("ALIAS001")}, {"sf_sku", Value("OLD-BOLT")}, {"sf_desc", Value("Old bolt")},
                           {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    sc_stock_details& w = window();
    type(w.Text1, Value("old-bolt"));
    // The window loads BOLT and replaces the typed alias by BOLT's own code; the banner is what
    // tells the user why.
    EXPECT_EQ(w.item_code(), bolt);
    EXPECT_EQ(value(w.Text1), "BOLT");
    EXPECT_EQ(w.lbl_banner.caption(), "Stock code OLD-BOLT superseded by this stock item.");
    // A bar code is looked up only when the company accepts them; else the picker opens with it.
    app->click(w.cmd_clear);
    std::string start;
    // Keeps the text the picker was opened with, then cancels it, so the window stays empty for
    // the next search.
    ui.on_modal("find_stock_item", [&](forms::Form& f) {
        start = text_of(f.param(1));
        app->click(f.get<forms::Button>("cmd_cancel"));
    });
    type(w.Text1, Value("5012345678900"));
    EXPECT_EQ(start, "5012345678900");
    EXPECT_FALSE(w.amending());
    // Takes effect in the open window: the very code that went to the picker above now loads the
    // item.
    change([](frame::CompanyContext& c) { c.app_sc_bar_code = true; });
    type(w.Text1, Value("5012345678900"));
    EXPECT_EQ(w.item_code(), bolt);
    // The banner is for superseded codes, so finding by bar code leaves it hidden.
    EXPECT_FALSE(w.lbl_banner.visible());
}

// Covers three ways to leave an item through its code: to a known code, to an unknown one with the
// picker cancelled, and through Find.
TEST_F(StockHeaderTest, AnotherCodeTypedOverAnItemSavesItFirstAndACancelledPickerComesBack) {
    const std::string bolt = stock_item("BOLT");
    const std::string nut = stock_item("NUT");
    sc_stock_details& w = window(bolt);
    type(w.txt_desc, Value("Bolt, changed"));
    type(w.Text1, Value("NUT"));  // no question: the changes are stored
    EXPECT_EQ(w.item_code(), nut);
    EXPECT_EQ(field(bolt, "st_scode"), text::trim(bolt));
    // The description is read from the item's code record, which is where the changed text has to
    // be after moving on to NUT.
    EXPECT_EQ(text::trim(sc_item_code_record(book(), bolt)->desc), "Bolt, changed");
    // An unknown code, the picker cancelled: the item stays, its own code back, editable.
    ui.on_modal("find_stock_item", [&](forms::Form& f) { app->click(f.get<forms::Button>("cmd_cancel")); });
    // The picker opens for a code that is not known. Cancelled, it must leave the window as it
    // was, with NUT's lock held and its inputs open, so the user can go on editing.
    type(w.Text1, Value("NOSUCH"));
    EXPECT_EQ(w.item_code(), nut);
    EXPECT_EQ(value(w.Text1), "NUT");
    EXPECT_FALSE(w.txt_desc.read_only());
    EXPECT_FALSE(w.lock_stamp().empty());
    EXPECT_FALSE(w.cmd_change_code.enabled());
    // Find with the item's own code in the field: the picker starts at it, asked to hand
    // back an alias as itself; its choice is loaded.
    ui.on_modal("find_stock_item", [&](forms::Form& f) {
        EXPECT_EQ(text_of(f.param(1)), "NUT");
        EXPECT_EQ(f.param(2), Value(true));
        // The choice comes back padded to 20 characters and must still find BOLT. It is set before
        // Release, which ends the picker.
        f.return_value = Value(text::pad_right("BOLT", 20));
        f.Release();
    });
    app->click(w.cmd_find);
    EXPECT_EQ(w.item_code(), bolt);
    EXPECT_EQ(w.focus(), &w.txt_desc);
}

// A change that fails its check can not be saved on leaving, so the window has to ask whether to
// drop it.
TEST_F(StockHeaderTest, ChangesThatCanNotBeStoredAreDroppedOnlyWhenTheUserSaysSo) {
    const std::string bolt = stock_item("BOLT");
    stock_item("NUT");
    sc_stock_details& w = window(bolt);
    ui.expect_message("Value must be larger than zero.  Usually it's 1 ", Answer::Ok);
    // Zero is refused but stays in the input, which keeps Save off and makes the item impossible
    // to store.
    type(*w.selling.retper, Value(Decimal(0)));
    ASSERT_FALSE(w.cmd_save.enabled());
    // No must hold for both ways out: the item stays, and so does the wrong 0, still there to be
    // corrected.
    for (forms::Button* b : {&w.cmd_next, &w.cmd_new}) {
        ui.expect_message("Discard them?", Answer::No);
        app->click(*b);
        EXPECT_EQ(w.item_code(), bolt);
        EXPECT_EQ(number(*w.selling.retper), Decimal(0));
    }
    // This time the item is left by typing another code. After Yes the window moves on, and the
    // record still has the 1.00 it started with.
    ui.expect_message("Discard them?", Answer::Yes);
    type(w.Text1, Value("NUT"));
    EXPECT_NE(w.item_code(), bolt);
    EXPECT_EQ(field(bolt, "st_retper"), "1.00");
}

// The values that New fills in, such as the unit EACH, do not count as the user's changes, so
// closing asks nothing.
TEST_F(StockHeaderTest, AnUntouchedNewItemLeavesWithoutAQuestion) {
    set_slot(slot::sc_default_unit, 0, "EACH");
    sc_stock_details& w = window();
    app->click(w.cmd_new);
    EXPECT_FALSE(w.changed());
    EXPECT_TRUE(app->close(w));
}

// The picker hands back a code without a record, as when the item was deleted while the picker was
// open. The window says so and goes back to its empty state.
TEST_F(StockHeaderTest, AChosenCodeThatHasGoneClearsTheWindow) {
    stock_item("BOLT");
    sc_stock_details& w = window();
    ui.on_modal("find_stock_item", [&](forms::Form& f) {
        f.return_value = Value(std::string("GONE"));
        f.Release();
    });
    ui.expect_message("Could not locate stock item record?", Answer::Ok);
    app->click(w.cmd_find);
    EXPECT_FALSE(w.amending());
    EXPECT_EQ(value(w.Text1), "");
}

TEST_F(StockHeaderTest, LocateUsingBarCodeLoadsTheItemTheWindowReturns) {
    const std::string bolt = stock_item("BOLT", {{"st_barcode", Value("999")}});
    sc_stock_details& w = window();
    // Works in the bar code window itself: the number is typed and OK pressed, and the item it
    // finds is passed back to be loaded.
    ui.on_modal("sc_stock_barcode_locate", [&](forms::Form& f) {
        app->set_value_as_user(f["txt_barcode"], Value("999"));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(w.cmd_barcode_find);
    EXPECT_EQ(w.item_code(), bolt);
}

// A clone starts as a new item filled with BOLT's values. The code is the one thing that must
// change, and the test checks it is refused until it does.
TEST_F(StockHeaderTest, CloneKeepsTheValuesUntilAUniqueCodeAndCopiesTheChosenRecords) {
    const std::string bolt = stock_item("BOLT", {{"st_retail", Value(Decimal(5))}});
    table("sc_xr").append({{"xr_type", Value("A")}, {"xr_scode", Value(bolt)}, {"xr_xcode", Value("OTHER001")}});
    sc_stock_details& w = window(bolt);
    ui.on_modal("sc_stock_details_clone", [&](forms::Form& f) {
        EXPECT_EQ(f.help_line(), "It is VITAL you edit the Stock Code to make sure it's unique.");
        // Ticks the associated items, so the link stored above is part of what is copied and is
        // named in the clone's log.
        app->click(f.get<forms::CheckBox>("chk_associated"));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(w.cmd_clone);
    EXPECT_TRUE(w.inserting());
    EXPECT_EQ(w.lbl_banner.caption(), "Cloning stock item BOLT");
    // There is no record for the new item yet, so no lock is held.
    EXPECT_TRUE(w.lock_stamp().empty());
    EXPECT_EQ(number(*w.selling.retail), Decimal(5));
    EXPECT_FALSE(w.cmd_save.enabled());
    // New, Save and Clone are off. Next and Prev stay on, unlike for a plain new item.
    EXPECT_EQ(buttons(w), "-FBXP-CO-M");
    ui.expect_message("Stock item with that code already exists", Answer::Ok);
    // The code still in the input is BOLT's own, and entering it again is refused like any other
    // code in use.
    EXPECT_FALSE(app->set_value_as_user(w.Text1, Value("BOLT")));
    EXPECT_FALSE(w.cmd_save.enabled());
    type(w.Text1, Value("BOLT2"));
    ASSERT_TRUE(w.cmd_save.enabled());
    app->click(w.cmd_save);
    const std::optional<StockCodeRecord> copy = sc_item_by_sku(book(), "BOLT2");
    ASSERT_TRUE(copy);
    // The copy has an internal code of its own; with BOLT's it would be the same item and not a
    // second one.
    EXPECT_NE(copy->scode, bolt);
    EXPECT_EQ(field(copy->scode, "st_retail"), "5.00");
    const std::string log = item(copy->scode).text("st_log");
    EXPECT_NE(log.find("Stock item cloned from BOLT"), std::string::npos) << log;
    EXPECT_NE(log.find("Clone includes: Associated items"), std::string::npos) << log;
}

// Starts at the middle one of three items, so that there is a step to be made in both directions.
TEST_F(StockHeaderTest, NextAndPrevStepInCodeOrderAndStayAtTheEnds) {
    const std::string a = stock_item("A1"), b = stock_item("B1"), c = stock_item("C1");
    sc_stock_details& w = window(b);
    app->click(w.cmd_next);
    EXPECT_EQ(w.item_code(), c);
    app->click(w.cmd_next);  // the last: the same item, its lock taken again
    EXPECT_EQ(w.item_code(), c);
    EXPECT_FALSE(w.lock_stamp().empty());
    EXPECT_FALSE(w.txt_desc.read_only());
    // Twice from C1: over B1 to A1.
    app->click(w.cmd_prev);
    app->click(w.cmd_prev);
    EXPECT_EQ(w.item_code(), a);
    EXPECT_EQ(value(w.Text1), "A1");
}

// The description and four more lines go to the extra window as parameters 1 to 5, and the edited
// lines come back to this window, to be stored by Save.
TEST_F(StockHeaderTest, MoreEditsTheFiveDescriptionLinesTogether) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    std::vector<std::string> given;
    ui.on_modal("sc_stock_details_extra_desc", [&](forms::Form& f) {
        // The padding at the end is cut, so an empty line compares as "".
        for (int n = 1; n <= 5; ++n) given.push_back(text::rtrim(text_of(f.param(n))));
        app->set_value_as_user(f["txt_line3"], Value("Line three"));
        app->set_value_as_user(f["txt_line5"], Value("Line five"));
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    app->click(w.cmd_more);
    EXPECT_EQ(given, (std::vector<std::string>{"Widget BOLT", "", "", "", ""}));
    // extra_lines begins with the third line: entry 0 is line three and entry 2 is line five. On
    // saving they go to st_extra2 and st_extra4.
    EXPECT_EQ(w.extra_lines, (std::array<std::string, 3>{"Line three", "", "Line five"}));
    app->click(w.cmd_save);
    EXPECT_EQ(field(bolt, "st_extra2"), "Line three");
    EXPECT_EQ(field(bolt, "st_extra4"), "Line five");
}

TEST_F(StockHeaderTest, ClearAndOkSaveOnlyWhenTheUserSaysSo) {
    // Clear on a new item answered No: nothing stored, the window empty.
    sc_stock_details& w = new_item("NEW1");
    ASSERT_TRUE(w.cmd_save.enabled());
    // A new item is not stored without asking. After No it is dropped and the window is empty.
    ui.expect_message("Save this new stock item?", Answer::No);
    app->click(w.cmd_clear);
    EXPECT_FALSE(sc_item_by_sku(book(), "NEW1"));
    EXPECT_FALSE(w.inserting());
    EXPECT_EQ(value(w.Text1), "");
    // OK on a changed stored item: stored without a question.
    app->release_all();
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& x = window(bolt);
    type(x.txt_desc, Value("Bolt, changed by OK"));
    app->click(x.cmd_ok);
    EXPECT_EQ(text::trim(sc_item_code_record(book(), bolt)->desc), "Bolt, changed by OK");
    // The one message is the question from Clear, so OK on the changed item has asked nothing.
    EXPECT_TRUE(ui.message_texts().size() == 1);
}

// With the focus in the code input, OK does not save the new item but asks about dropping it, even
// though its code was accepted.
TEST_F(StockHeaderTest, OkFromTheCodeFieldOfANewItemAsksBeforeDroppingIt) {
    sc_stock_details& w = new_item("NEW1");
    type(w.txt_desc, Value("Typed"));
    app->set_focus(w.Text1);
    // The pointer is over OK before the click, as it would be for a user, so leaving the code
    // input happens on the way to that button.
    app->mouse_enter(w.cmd_ok);
    ui.expect_message("Discard them?", Answer::No);
    app->click(w.cmd_ok);
    EXPECT_TRUE(w.inserting());  // still open, the edits kept
    EXPECT_EQ(value(w.txt_desc), "Typed");
    EXPECT_FALSE(sc_item_by_sku(book(), "NEW1"));
}

TEST_F(StockHeaderTest, TheButtonsFollowTheMode) {
    const std::string bolt = stock_item("BOLT");
    struct Case {
        const char* mode;
        // A function, so each window is opened in its own round, after the windows of the round
        // before have been released.
        std::function<sc_stock_details&()> open;
        const char* expected;
    };
    const Case cases[] = {
        {"empty", [&]() -> sc_stock_details& { return window(); }, "NFB----O--"},
        {"new item", [&]() -> sc_stock_details& {
             sc_stock_details& w = window();
             app->click(w.cmd_new);
             return w;
         }, "------C--M"},
        {"new item, code accepted", [&]() -> sc_stock_details& { return new_item("NEW1"); }, "-----SCO-M"},
        {"existing", [&]() -> sc_stock_details& { return window(bolt); }, "NFBXPSCOKM"},
        {"view only", [&]() -> sc_stock_details& {
             rights('0', '2');
             return window(bolt);
         }, "-FBXP-CO-M"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        EXPECT_EQ(buttons(k.open()), k.expected);
        app->release_all();
        // The view-only case changes the rights while it opens its window, so they are put back
        // after each round.
        rights('0', '0');
    }
}

// The bands come from Our Price and the discount code. With 12.34, 10% off is 11.106, shown as
// 11.11, and 20% off is 9.872, shown as 9.87. The last two bands equal Our Price.
TEST_F(StockHeaderTest, ASalesDiscountCodeMakesTheBandPricesAndLocksThem) {
    const std::string bolt = stock_item("BOLT", {{"st_retail", Value(Decimal::parse("12.34"))},
                                                 {"st_sdcode", Value("TRADE")}});
    sc_stock_details& w = window(bolt);
    // Reads the bands afresh at each call, to two decimals, so the same helper serves after each
    // change.
    const auto bands = [&] {
        std::vector<std::string> v;
        for (forms::TextBox* p : w.selling.price) v.push_back(number(*p).to_string(2));
        return v;
    };
    EXPECT_EQ(bands(), (std::vector<std::string>{"11.11", "9.87", "10.80", "12.34", "12.34"}));
    for (forms::TextBox* p : w.selling.price) EXPECT_TRUE(p->read_only());
    EXPECT_FALSE(w.selling.copy_price->enabled());
    EXPECT_EQ(w.selling.sdcode_desc->caption(), "Trade prices");
    app->set_focus(*w.selling.sacode);  // an input explains itself when it gets the focus
    EXPECT_EQ(w.help_line(), "Sales Analysis code.  This is used in some reports to analyse sales, also the N/L account "
                             "is determined by the Sales Analysis code.");
    // A new Our Price recomputes them; 0 asks whether the item is free and leaves them.
    type(*w.selling.retail, Value(Decimal(20)));
    // 20 less 10%.
    EXPECT_EQ(bands()[0], "18.00");
    ui.expect_message("Is this item for free?  ", Answer::Yes);
    type(*w.selling.retail, Value(Decimal(0)));
    // Still the figure made from 20: a price of 0 is accepted but is not worked through the
    // discount.
    EXPECT_EQ(bands()[0], "18.00");
    // Clearing the code opens the bands and Copy 'Our Price'.
    type(*w.selling.retail, Value(Decimal(7)));
    // Without a code the user sets the bands by hand, so they open, and copying Our Price of 7
    // into all five makes sense again.
    type(*w.selling.sdcode, Value(std::string()));
    EXPECT_FALSE(w.selling.price[0]->read_only());
    ASSERT_TRUE(w.selling.copy_price->enabled());
    app->click(*w.selling.copy_price);
    EXPECT_EQ(bands(), (std::vector<std::string>{"7.00", "7.00", "7.00", "7.00", "7.00"}));
    // An unknown code: read-only bands, "[not found?]", Save off.
    type(*w.selling.sdcode, Value("NOSUCH"));
    EXPECT_EQ(w.selling.sdcode_desc->caption(), "[not found?]");
    // The bands close for an unknown code too, although there is no discount to work out, and Save
    // waits until the code is put right.
    EXPECT_TRUE(w.selling.price[0]->read_only());
    EXPECT_FALSE(w.cmd_save.enabled());
    EXPECT_EQ(w.help_line(), "Sales discount code not found?");
}

// Compares a required code with one that may be empty, then checks a tax code that is typed wrong
// and one that is picked.
TEST_F(StockHeaderTest, CodeFieldsShowTheirDescriptionsAndTheRequiredSalesAnalysis) {
    const std::string bolt = stock_item("BOLT");
    sc_stock_details& w = window(bolt);
    type(*w.selling.sacode, Value(std::string()));
    EXPECT_EQ(w.selling.sacode_desc->caption(), "[required!]");
    EXPECT_FALSE(w.cmd_save.enabled());
    EXPECT_EQ(w.help_line(), "Valid Sales Analysis code required.");
    type(*w.selling.sacode, Value("PARTS"));
    EXPECT_TRUE(w.cmd_save.enabled());
    // The purchasing inputs are on a page of their own, which has to be in front before the user
    // can type there.
    app->activate_page(w.pgf_details, "Purchasing");
    type(*w.purchasing.pacode, Value(std::string()));  // may be empty
    EXPECT_EQ(w.purchasing.pacode_desc->caption(), "");
    EXPECT_TRUE(w.cmd_save.enabled());
    app->activate_page(w.pgf_details, "Selling");
    ui.expect_message("VAT code not found?    ", Answer::Ok);
    type(*w.selling.taxcode, Value("7"));
    EXPECT_EQ(w.selling.tax_desc->caption(), "[not found?]");
    EXPECT_FALSE(w.cmd_save.enabled());
    // The tax picker's code goes in as a number and is checked.
    ui.on_modal("find_sales_tax_code", [&](forms::Form& f) {
        // The picker hands the code back with a space in front, as a text. The input must end up
        // with plain 2, and the check that runs on it brings the description and Save back.
        f.return_value = Value(std::string(" 2"));
        f.Release();
    });
    app->click(*w.selling.find_tax);
    EXPECT_EQ(value(*w.selling.taxcode), "2");
    EXPECT_EQ(w.selling.tax_desc->caption(), "Zero rate");
    EXPECT_TRUE(w.cmd_save.enabled());
    // The descriptions open the code's details; an empty analysis code opens nothing.
    std::string shown;
    // The details window is modal, so the handler reads its description and closes it before the
    // click returns.
    ui.on_modal("app_details_tax_code", [&](forms::Form& f) {
        shown = f.get<forms::Label>("lbl_desc").caption();
        app->click(f.get<forms::Button>("cmd_close"));
    });
    app->click(*w.selling.tax_desc);
    EXPECT_EQ(shown, "Zero rate");
    ui.on_modal("app_details_sales_code", [&](forms::Form& f) {
        shown = f.get<forms::Label>("lbl_desc").caption();
        app->click(f.get<forms::Button>("cmd_close"));
    });
    app->click(*w.selling.sacode_desc);
    EXPECT_EQ(shown, "Parts sales");
    app->activate_page(w.pgf_details, "Purchasing");
    app->click(*w.purchasing.pacode_desc);  // empty: no window (none was queued)
}

// Collects the header's refusals on a new item: a weight below zero and answers other than Y or N.
TEST_F(StockHeaderTest, HeaderInputsRefuseWithTheirMessagesAndTheTypeSetsANewItemsTaxCode) {
    sc_stock_details& w = new_item("NEW1");
    // Choosing Service replaces the tax code 1 that New had set with 2, and the description
    // follows it.
    app->choose_item(w.cbo_type, Value("Service"));
    EXPECT_EQ(value(*w.selling.taxcode), "2");
    EXPECT_EQ(w.selling.tax_desc->caption(), "Zero rate");
    ui.expect_message("Value must be zero or larger.", Answer::Ok);
    type(w.txt_weight, Value(Decimal(-1)));
    EXPECT_FALSE(w.cmd_save.enabled());
    type(w.txt_weight, Value(Decimal(2)));
    ui.expect_message("You must answer 'Y' or 'N'", Answer::Ok);
    type(w.txt_kit, Value("Q"));
    EXPECT_FALSE(w.cmd_save.enabled());
    // Over Clear the same input is marked without a message.
    app->mouse_enter(w.cmd_clear);
    type(w.txt_control, Value("Q"));
    EXPECT_EQ(ui.message_texts().size(), 2u);
    EXPECT_EQ(w.txt_control.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
}

// The stored price of 3 meets the rule, so Save is on at first and the typed zero is what turns it
// off.
TEST_F(StockHeaderTest, AMandatoryOurPriceIsColouredAsTheUserTypesAZero) {
    set_slot(slot::sc_mandatory_inputs, 0, "  M");
    const std::string bolt = stock_item("BOLT", {{"st_retail", Value(Decimal(3))}});
    sc_stock_details& w = window(bolt);
    EXPECT_TRUE(w.cmd_save.enabled());
    // Types without leaving the input, so the colour must change during the typing and not with
    // the check on leaving.
    app->type_as_user(*w.selling.retail, Value(Decimal(0)));
    EXPECT_EQ(w.selling.retail->back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    EXPECT_FALSE(w.cmd_save.enabled());
}

TEST_F(StockHeaderTest, AViewOnlyUserSeesTheBandsOfTheCurrentRatesReadOnly) {
    // The stored band price of 1 is out of date on purpose. The window must show 9, which is 10
    // less 10%, and so take the bands from the code's rates even though this user can not save
    // them.
    const std::string bolt = stock_item("BOLT", {{"st_retail", Value(Decimal(10))}, {"st_sdcode", Value("TRADE")},
                                                 {"st_price1", Value(Decimal(1))}});
    rights('0', '2');
    sc_stock_details& w = window(bolt);
    EXPECT_EQ(number(*w.selling.price[0]), Decimal(9));
    EXPECT_EQ(number(*w.selling.price[1]), Decimal(8));
    EXPECT_TRUE(w.selling.retail->read_only());
    EXPECT_FALSE(w.selling.copy_price->enabled());
    // The pickers that fill an input are off as well, since they would change it without any
    // typing.
    EXPECT_FALSE(w.selling.find_sdcode->enabled());
}

// A new item gets its discount code from the company's defaults, but the bands react to it only
// once a price is there to work with.
TEST_F(StockHeaderTest, ANewItemsDefaultDiscountCodeLocksTheBandsOnceChecked) {
    set_slot(slot::sc_default_sales_discount, 0, "TRADE");
    sc_stock_details& w = new_item("NEW1");
    EXPECT_EQ(number(*w.selling.price[0]), Decimal(0));
    EXPECT_FALSE(w.selling.price[0]->read_only());  // open once the code is accepted
    // 10 less 10% gives the 9 below, and from here the bands are closed as they are for a stored
    // item.
    type(*w.selling.retail, Value(Decimal(10)));   // a positive price checks the code
    EXPECT_EQ(number(*w.selling.price[0]), Decimal(9));
    EXPECT_TRUE(w.selling.price[0]->read_only());
}

}  // namespace
// With autocomplete on for their kinds, the stock code offers the codes of items found
// before (a code refused is not kept), the bins what was typed into any bin, and the
// discount code the codes found; with the kinds off they offer nothing.
TEST_F(StockHeaderTest, TheCodeAndBinInputsOfferTheEntriesTakenBefore) {
    // The entries that the inputs offer are kept in a table, which this test needs and therefore
    // creates first.
    create("ac_au");
    const std::vector<int> kinds = {1, 4, 5, 6, 7, 14};
    for (int kind : kinds) app->user.autocomp(kind, 1) = Value(1);
    stock_item("BOLT");
    stock_item("NUT");
    sc_stock_details& w = window();
    // Each value typed, then the input left.
    const auto enter = [&](forms::TextBox& box, const char* v) {
        type(box, Value(v));
        app->set_focus(w.cmd_find);
    };
    enter(w.Text1, "bolt");
    enter(w.Text1, "NUT");
    // Queued for NOSUCH, which no item has. The picker is cancelled and NUT comes back into the
    // input, so the unknown code must not be among those offered.
    ui.on_modal("find_stock_item", [&](forms::Form& f) { app->click(f.get<forms::Button>("cmd_cancel")); });
    enter(w.Text1, "NOSUCH");
    ASSERT_EQ(value(w.Text1), "NUT");
    enter(w.txt_bin1, "Aisle 4");
    // The first code is unknown and the second one found, which shows that just the found one is
    // kept.
    enter(*w.selling.sdcode, "NOSUCH");
    enter(*w.selling.sdcode, "TRADE");

    // Goes to the input as a user would and asks what it offers for the letters typed so far; an
    // empty text asks for all entries.
    const auto offered = [&](forms::TextBox& box, std::string_view typed) {
        app->set_focus(box);
        return box.suggested(typed);
    };
    using Entries = std::vector<std::string>;
    EXPECT_EQ(offered(w.Text1, ""), (Entries{"BOLT", "NUT"}));
    EXPECT_EQ(offered(w.Text1, "n"), Entries{"NUT"});
    // Typed into the first bin and offered in the third: the bins share their entries, and "aisle"
    // matches whatever the case.
    EXPECT_EQ(offered(w.txt_bin3, "aisle"), Entries{"AISLE 4"});  // the bins take capitals
    EXPECT_EQ(offered(*w.selling.sdcode, ""), Entries{"TRADE"});
    // The entries themselves are still stored; switching the kinds off must be enough to stop them
    // being offered.
    for (int kind : kinds) app->user.autocomp(kind, 1) = Value(0);
    EXPECT_EQ(offered(w.Text1, ""), Entries{});
    EXPECT_EQ(offered(w.txt_bin1, ""), Entries{});
}

// Another window in front: leaving the stock code then checks nothing (no Find, the item
// stays); once the window is back in front, leaving it finds the typed code.
TEST_F(StockHeaderTest, LeavingTheCodeAfterAnotherWindowCameInFrontChecksNothing) {
    const std::string bolt = stock_item("BOLT");
    const std::string nut = stock_item("NUT");
    // A plain form will do, since all it has to do is stand in front of the stock item window.
    registry.add("other_window", [] { return std::make_unique<forms::Form>("other_window"); });
    sc_stock_details& w = window(bolt);
    app->set_focus(w.Text1);
    // The code is typed but not yet left, so no search has run when the other window opens.
    app->type_as_user(w.Text1, Value("NUT"));
    forms::Form* other = app->open("other_window");
    ASSERT_NE(other, nullptr);
    // This takes the focus from the code while the other window is in front. A search here would
    // load NUT, or open a picker, behind the user's back.
    app->set_focus(w.txt_desc);
    EXPECT_EQ(w.item_code(), bolt);
    app->activate(w);
    // The typed NUT is still waiting in the input. Going back to it and leaving with Tab, now with
    // the window in front, runs the search put off before.
    app->set_focus(w.Text1);
    app->press_key(w, forms::key::tab);
    EXPECT_EQ(w.item_code(), nut);
}

}  // namespace acc::stock::testing

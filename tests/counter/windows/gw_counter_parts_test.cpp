// The counter's Stock Items page driven as a user would: each keystroke of the search
// selecting and logging, a bar code typed into the search box, selling with extra
// descriptions and a surcharge, the quote, lost sale and purchase order actions, the bar
// code edit, and the pickers' windows.
#include <gtest/gtest.h>

#include "counter/gw_pricing.h"
#include "data/tables_gw.h"
#include "data/tables_sc.h"
#include "frame/report/report_format.h"
#include "stock/sc_item.h"
#include "stock/sc_proc.h"
#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

using acc::testing::change_company;
using forms::Answer;

// The purchase order window as the counter opens it: what it was opened with.
std::vector<std::string>& orders_opened() {
    // The list is static and so outlives a single test; `SetUp` empties it, or orders recorded by
    // an earlier test would be counted again.
    static std::vector<std::string> v;
    return v;
}
// Registered under both purchase order names, it does nothing but note its first parameter, so a
// test can tell how the counter asked for the order without a real order being made.
class OrderWindow : public frame::Window {
public:
    explicit OrderWindow(const char* name) : Window(name) {}
    bool Init() override {
        orders_opened().push_back(text_of(param(1)));
        return true;
    }
};

// Adds to the base fixture the means to create stock items with chosen fields, reach controls on
// the parts page and count log entries by type.
class CounterParts : public testing::CounterTest {
protected:
    void SetUp() override {
        CounterTest::SetUp();
        goods_and_tax_codes();
        orders_opened().clear();
        // The lambda captures the pointer `n` by value. It points to a string literal, so it is
        // still valid when a window is created long after this loop has ended.
        for (const char* n : {"po_order_create_1", "po_order_create_2"})
            registry.add(n, [n] { return std::make_unique<OrderWindow>(n); });
    }
    // Creates an item and returns its stock code, which is what the selection is compared with;
    // the `sku` is what a user types. The fields are taken by value because the control type and
    // tax code are added to them.
    std::string item(const std::string& sku, std::vector<db::Assignment> fields = {}) {
        const std::string code = stock::sc_create_stock_item(book(), sku, sku + " part").value();
        fields.push_back({"st_control", Value("N")});
        fields.push_back({"st_taxcode", Value(Decimal(1))});
        // `replace` writes to the record the cursor stands on, so the seek by code has to come
        // first.
        db::Cursor& st = ds->get("sc_st");
        st.set_order(data::sc_st::by_code);
        // EXPECT is used here since gtest's fatal ASSERT macros work only in functions that return
        // void.
        EXPECT_TRUE(st.seek_exact(code));
        st.replace(fields);
        return code;
    }
    forms::Control& on_page(gw_part_sales_counter& w, const std::string& name) { return w["Page.Parts." + name]; }
    forms::TextBox& search_box(gw_part_sales_counter& w) { return w.get<forms::TextBox>("Page.Parts.txt_search"); }
    // Counts by walking the whole log, so the result does not depend on the order set on the
    // cursor. An empty table makes `go_top` return false and gives 0.
    int64_t entries(const char* type) {
        int64_t n = 0;
        db::Cursor& pc = ds->get("gw_pc");
        for (bool more = pc.go_top(); more && !pc.eof(); more = pc.skip(1)) n += pc.text("pc_type") == type ? 1 : 0;
        return n;
    }
};

TEST_F(CounterParts, EachKeystrokeSelectsAndLogsAndANearMissLeavesTheItem) {
    const std::string ab = item("ABC");
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->item().scode, first_part);  // opened on the first stock code
    EXPECT_EQ(entries("P"), 1);
    // "A" finds the part already selected, and that is logged all the same: one entry from the
    // opening, one for "A" and one for "AB" make the 3 expected below.
    app->type_as_user(search_box(*w), Value("A"));
    EXPECT_EQ(w->item().scode, first_part);
    app->type_as_user(search_box(*w), Value("AB"));
    EXPECT_EQ(w->item().scode, ab);
    EXPECT_EQ(entries("P"), 3);
    EXPECT_EQ(text_of(on_page(*w, "txt_part_code").value()), "ABC");
    // A text that begins no code: the grid shows where it would stand; the item stays.
    app->type_as_user(search_box(*w), Value("ABD"));
    EXPECT_EQ(w->item().scode, ab);
    EXPECT_EQ(entries("P"), 3);
}

TEST_F(CounterParts, ABarCodeTypedIntoTheSearchBoxSelectsWithoutSelling) {
    // The bar code option is switched on before the counter opens, and the code is attached to the
    // item before it is searched for.
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_bar_code = true; });
    const std::string oil = item("OIL5W30");
    ASSERT_TRUE(stock::sc_set_item_barcode(book(), oil, "5012345678900").ok());
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("5012345678900"));
    EXPECT_EQ(w->item().scode, oil);
    // The search box ends up with the item's own code in place of the digits typed, so the user
    // sees what was selected.
    EXPECT_EQ(text::trim(text_of(search_box(*w).value())), "OIL5W30");
    // No dialog has run, which shows that a bar code entered in this box stops at selecting and
    // does not go on to the sell dialog.
    EXPECT_TRUE(ui.modal_runs().empty());
    // Bold type on the button marks an item that has a bar code; it goes back to normal once the
    // code is removed.
    EXPECT_TRUE(on_page(*w, "cmd_barcode").font_bold());
}

TEST_F(CounterParts, SellingAddsTheLinesAndTheirCostToTheSale) {
    // The surcharge becomes a sale line of its own, so it needs its own analysis and tax codes
    // besides those of the item.
    set_text(data::ac_st::sc_surcharge_analysis, "GOODS");
    set_number(data::ac_st::sc_surcharge_tax_code, 1);
    const std::string exch = item("EXCH", {{"st_retail", Value(Decimal(45))}, {"st_retper", Value(Decimal(10))},
                                           {"st_cost", Value(Decimal(2))}, {"st_extra", Value("Reconditioned")},
                                           {"st_extra2", Value("Exchange unit")}, {"st_surchg", Value(Decimal(5))},
                                           {"st_sacode", Value("GOODS")}});
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("EXCH"));
    ASSERT_EQ(w->item().scode, exch);
    // Cancelled: nothing added.
    ui.answer_modal("gw_part_sell", Value(std::string()));
    app->click(on_page(*w, "cmd_sell"));
    EXPECT_TRUE(text::trim(w->sale().doc.line(1).desc).empty());
    // 3 at 45.00 per 10 with the surcharge: four lines.
    ui.on_modal("gw_part_sell", [&](forms::Form& f) {
        EXPECT_EQ(f.param(8).number(), Decimal(45));   // price to the customer
        EXPECT_EQ(f.param(13).number(), Decimal(10));  // per
        app->set_value_as_user(f.get<forms::TextBox>("txt_qty"), Value(Decimal(3)));
        app->click(f["cmd_ok"]);
    });
    app->click(on_page(*w, "cmd_sell"));
    const sales::Document& d = w->sale().doc;
    // The price is for 10 items, so 3 of them come to 3 x 45 / 10 = 13.50.
    EXPECT_EQ(d.line(1).amount, Decimal::parse("13.50"));
    EXPECT_EQ(text::trim(d.line(2).desc), "Reconditioned");
    EXPECT_EQ(text::trim(d.line(3).desc), "Exchange unit");
    EXPECT_EQ(text::trim(d.line(4).desc), "EXCH                Surcharge (unit exchange)");
    // The surcharge is charged per item and not per 10: 3 x 5 = 15. The cost works the same way, 3
    // x 2 = 6, and the sale's value is 13.50 + 15.00 = 28.50.
    EXPECT_EQ(d.line(4).amount, Decimal(15));
    EXPECT_EQ(d.cost, Decimal(6));
    EXPECT_EQ(d.value, Decimal::parse("28.50"));
    // After a sale the search box is cleared to 20 spaces, the full width of a stock code, and not
    // to an empty string.
    EXPECT_EQ(text_of(search_box(*w).value()), std::string(20, ' '));
}

TEST_F(CounterParts, AnInternalAccountBuysAtUnitCostAndAViewOnlyScanSellsNothing) {
    // Prices are set to include tax so that the test can show the unit cost being left out of that
    // rule.
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_taxinc = "Y"; });
    const std::string part = item("SHOPUSE", {{"st_retail", Value(Decimal(45))}, {"st_retper", Value(Decimal(10))},
                                              {"st_cost", Value(Decimal(8))}});
    ASSERT_TRUE(stock::sc_set_item_barcode(book(), part, "9780201633610").ok());
    status(c1, 5);
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("SHOPUSE"));
    ui.on_modal("gw_part_sell", [&](forms::Form& f) {
        // The account's status replaces the retail terms altogether: the dialog is offered 8 per
        // 1, not 45 per 10.
        EXPECT_EQ(f.param(8).number(), Decimal(8));  // the unit cost, as a markup price
        EXPECT_EQ(f.param(5).number(), Decimal(2));
        EXPECT_EQ(f.param(13).number(), Decimal(1));
        app->set_value_as_user(f.get<forms::TextBox>("txt_qty"), Value(Decimal(3)));
        app->click(f["cmd_ok"]);
    });
    app->click(on_page(*w, "cmd_sell"));
    // Had the tax been taken out at 20%, the line would show about 6.67 each. It keeps 8, and 3 of
    // them make 24.
    EXPECT_EQ(w->sale().doc.line(1).each, Decimal(8));  // no tax taken out of a markup price
    EXPECT_EQ(w->sale().doc.line(1).amount, Decimal(24));
    // The first counter is released and the waiting events are run before the user's rights
    // change, so the next window opens afresh under the new profile.
    w->Release();
    app->process_events();
    // A view-only counter user's scan puts the item on view and sells nothing.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[11] = '2'; });
    status(c1, 1);
    w = open_counter();
    ASSERT_NE(w, nullptr);
    // With the focus on a button the digits do not land in a text box, so the window itself has to
    // recognise them as a scan.
    app->set_focus(w->get<forms::Control>("Page.Parts.cmd_notes"));
    // The remaining twelve digits wait in the key queue. The '9' pressed next is the first digit,
    // and together they make the item's code 9780201633610.
    ui.keys_to_come("780201633610", 20);
    app->press_key(*w, '9');
    EXPECT_EQ(w->item().scode, part);
    EXPECT_TRUE(text::trim(w->sale().doc.line(1).desc).empty());
}

TEST_F(CounterParts, PricesQuotedWithTaxEnterTheLineWithout) {
    const std::string part = item("TAXED", {{"st_retail", Value(Decimal(12))}});
    change_company(*app, [](frame::CompanyContext& c) { c.app_sc_taxinc = "Y"; });
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("TAXED"));
    ASSERT_EQ(w->item().scode, part);
    // The tax rate is 20%, so 12.00 with tax is 12 / 1.2 = 10.00 without. Both are shown, and the
    // sale line takes the second.
    EXPECT_EQ(on_page(*w, "lbl_price0").caption(), "12.00");
    EXPECT_EQ(on_page(*w, "lbl_price_ex0").caption(), "10.00");
    // The dialog is accepted just as it opens, so the price on the line comes from the counter and
    // not from anything typed.
    ui.on_modal("gw_part_sell", [&](forms::Form& f) { app->click(f["cmd_ok"]); });
    app->click(on_page(*w, "cmd_sell"));
    EXPECT_EQ(w->sale().doc.line(1).each, Decimal(10));
}

TEST_F(CounterParts, QuoteLostSaleAndOrderStockWriteWhatTheyShould) {
    const std::string part = item("QUOTED", {{"st_retail", Value(Decimal(20))}});
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("QUOTED"));
    // The dialog's answer is one string of fixed columns: 20 characters for the reference, then 15
    // each for price and per. A different width here would make the counter cut the price in the
    // wrong place.
    ui.answer_modal("gw_part_add_to_quote", Value(frame::fixed("Mr Smith", 20) + Decimal(18).str(15, 2) + Decimal(1).str(15, 2)));
    app->click(on_page(*w, "cmd_add_to_quote"));
    db::Cursor& rq = ds->get("sc_rq");
    ASSERT_EQ(rq.count(), 1);
    rq.go_top();
    EXPECT_EQ(rq.text("rq_scode"), part);
    EXPECT_EQ(rq.number("rq_price"), Decimal(18));
    EXPECT_EQ(text::trim(rq.text("rq_ref")), "Mr Smith");
    // A lost sale with its reason and the customer; a cancelled one writes nothing.
    ui.answer_modal("gw_part_register_lost_sale", Value(std::string()));
    app->click(on_page(*w, "cmd_lost_sales"));
    ui.answer_modal("gw_part_register_lost_sale", Value(frame::fixed("Too dear", 20)));
    app->click(on_page(*w, "cmd_lost_sales"));
    EXPECT_EQ(entries("L"), 1);
    db::Cursor& pc = ds->get("gw_pc");
    // In this order the key starts with the entry type, which is why seeking "L" alone finds the
    // lost sale among the "P" entries.
    pc.set_order(data::gw_pc::by_date);
    ASSERT_TRUE(pc.seek("L"));
    EXPECT_EQ(pc.text("pc_acode"), c1);
    EXPECT_EQ(text::trim(pc.text("pc_text")), "Too dear");
    // The default cash account orders without a ledger account; another account with it.
    app->click(on_page(*w, "cmd_order_part"));
    app->set_value_as_user(w->account_box(), Value("BRI002"));
    app->click(on_page(*w, "cmd_order_part"));
    ASSERT_EQ(orders_opened().size(), 2u);
    EXPECT_EQ(orders_opened()[0], "N");
    EXPECT_EQ(orders_opened()[1], "C" + c2);
}

TEST_F(CounterParts, ABarCodeEditCancelledWritesNothing) {
    const std::string part = item("CODED");
    ASSERT_TRUE(stock::sc_set_item_barcode(book(), part, "111").ok());
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("CODED"));
    // A leading escape character means the edit was cancelled, whatever follows it. The literal is
    // split because "\x1b999" would be read as one long hexadecimal escape.
    ui.answer_modal("sc_stock_barcode_edit", Value(std::string("\x1b") + "999"));
    app->click(on_page(*w, "cmd_barcode"));
    EXPECT_EQ(text::trim(stock::get_sc_barcode(book(), part)), "111");
    // An empty answer without the escape character is a real edit: it removes the bar code, and
    // the button loses its bold type.
    ui.answer_modal("sc_stock_barcode_edit", Value(std::string()));
    app->click(on_page(*w, "cmd_barcode"));
    EXPECT_EQ(text::trim(stock::get_sc_barcode(book(), part)), "");
    EXPECT_FALSE(on_page(*w, "cmd_barcode").font_bold());
}

TEST_F(CounterParts, PickersHandBackTheItemChosen) {
    const std::string alt = item("ALT");
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    ui.answer_modal("sc_stock_search", Value(alt));
    app->click(on_page(*w, "cmd_full_search"));
    EXPECT_EQ(w->item().scode, alt);
    // The previously selected items of this user: the opening's part and the pick.
    ui.on_modal("gw_part_find_prev_item", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_items");
        // A failed ASSERT leaves only this lambda and not the test, so the checks after the click
        // still run.
        ASSERT_EQ(list.row_count(), 2);
        app->select_row(list, 2);
    });
    app->click(on_page(*w, "cmd_list_previous"));
    EXPECT_EQ(w->item().scode, first_part);
}

TEST_F(CounterParts, AnotherCustomerIsPricedAgainWithoutALogEntry) {
    // The markups sit in fields of six characters, and the third one is 50.00. The spacing is part
    // of the value, so the leading blank must stay.
    set_text(data::ac_st::sc_standard_markups, " 10.00 20.00 50.00");
    const std::string part = item("BANDED", {{"st_retail", Value(Decimal(45))}, {"st_price3", Value(Decimal(30))},
                                             {"st_cost", Value(Decimal(8))}});
    // "M3" puts the customer on the third markup, worked out from cost: 8 + 50% = 12.00. Until
    // that customer is chosen the item's own third price of 30.00 is shown.
    customer(c2).replace("ac_disc", Value("M3"));
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("BANDED"));
    ASSERT_EQ(w->item().scode, part);
    EXPECT_EQ(on_page(*w, "lbl_price_ex3").caption(), "30.00");
    // The count is noted after the item was selected, so the comparison covers the change of
    // account alone; pricing the item again must not look like another enquiry.
    const int64_t logged = entries("P");
    app->set_value_as_user(w->account_box(), Value("BRI002"));
    EXPECT_EQ(on_page(*w, "lbl_price_ex3").caption(), "12.00");
    EXPECT_EQ(entries("P"), logged);
}

TEST_F(CounterParts, AnAssociatedPartKeepsTheListItCameFrom) {
    // Two parts are tied to the main item and have none of their own, which lets the list's row
    // count show whose parts it holds.
    const std::string main = item("MAIN"), wiper = item("WIPER"), blade = item("BLADE");
    for (const std::string& x : {wiper, blade})
        ds->get("sc_xr").append({{"xr_type", Value("A")}, {"xr_scode", Value(main)}, {"xr_xcode", Value(x)}});
    gw_part_sales_counter* w = open_counter();
    ASSERT_NE(w, nullptr);
    app->type_as_user(search_box(*w), Value("MAIN"));
    auto& list = w->get<forms::ListBox>("Page.Parts.lst_associated");
    ASSERT_EQ(list.row_count(), 2);
    app->select_row(list, 2);
    // The larger of the two codes is expected in row 2, so the list is in code order whatever
    // order the links were added in.
    EXPECT_EQ(w->item().scode, std::max(wiper, blade));
    EXPECT_EQ(list.row_count(), 2);  // still the first item's parts
    // Searching for the same sort of part by typing does reload the list, and it is empty because
    // "WIPER" has no associated parts.
    app->type_as_user(search_box(*w), Value("WIPER"));
    EXPECT_EQ(list.row_count(), 0);
}

// These tests call the dialogs directly by name and check the string handed back, without a
// counter window in between. The counter depends on the layout of those strings.
class CounterPickers : public CounterParts {};

TEST_F(CounterPickers, TheQuoteWindowWaitsForPricesAboveZeroAndPadsItsResult) {
    ui.on_modal("gw_part_add_to_quote", [&](forms::Form& form) {
        forms::Form* f = &form;
        EXPECT_FALSE((*f)["cmd_ok"].enabled());
        auto& price = f->get<forms::TextBox>("txt_price");
        // The price is judged when the focus leaves its box, hence the move to the reference. Zero
        // counts as missing: the box takes the mandatory colour and OK stays disabled.
        app->set_value_as_user(price, Value(Decimal(0)));
        app->set_focus(f->get<forms::TextBox>("txt_ref"));
        EXPECT_FALSE((*f)["cmd_ok"].enabled());
        EXPECT_EQ(price.back_colour(), frame::mandatory_colour);
        app->set_value_as_user(price, Value(Decimal::parse("12.5")));
        app->set_focus(f->get<forms::TextBox>("txt_per"));
        app->set_focus(f->get<forms::TextBox>("txt_ref"));
        EXPECT_TRUE((*f)["cmd_ok"].enabled());
        // An acceptable price enables OK, but the reference is checked only when it is pressed, so
        // the form has to stay open after the message.
        ui.expect_message("You must enter a customer name or reference.  ", Answer::Ok);
        app->click((*f)["cmd_ok"]);
        EXPECT_TRUE(app->is_open(f));
        app->set_value_as_user(f->get<forms::TextBox>("txt_ref"), Value("Smith"));
        app->click((*f)["cmd_ok"]);
    });
    const Value v = app->call("gw_part_add_to_quote", {Value("ABB001"), Value("Abbott"), Value("X"), Value("Part X"),
                                                          Value(Decimal(0))});
    // The columns add up to 20 + 15 + 15: "Smith" and 15 spaces, 10 spaces and "12.50", 11 spaces
    // and "1.00". The last value was never typed; it is what the form starts with.
    EXPECT_EQ(text_of(v), "Smith" + std::string(15, ' ') + std::string(10, ' ') + "12.50" + std::string(11, ' ') + "1.00");
}

TEST_F(CounterPickers, ALostSaleNeedsItsReason) {
    ui.on_modal("gw_part_register_lost_sale", [&](forms::Form& f) {
        ui.expect_message("You must enter a reason for loosing the sale.  ", Answer::Ok);
        // OK can be pressed without a reason, but the form answers with a message and stays open
        // until one is entered.
        app->click(f["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&f));
        app->set_value_as_user(f.get<forms::TextBox>("txt_reason"), Value("Too dear"));
        app->click(f["cmd_ok"]);
    });
    EXPECT_EQ(text_of(app->call("gw_part_register_lost_sale", {Value("X"), Value("Part X")})), frame::fixed("Too dear", 20));
}

TEST_F(CounterPickers, AlternativesAreRemovedOnlyWithTheStockDeleteRight) {
    const std::string a = item("ONE"), b = item("TWO");
    // The link is stored from b to a while the dialog is opened for a, so it has to look at both
    // ends of a link to list the alternative.
    ds->get("sc_xr").append({{"xr_type", Value("E")}, {"xr_scode", Value(b)}, {"xr_xcode", Value(a)}});
    // In this position of the profile '1' withholds the delete right and '0' grants it, as the
    // state of the remove button shows in the two runs.
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[5] = '1'; });
    ui.on_modal("gw_part_find_alternative_item", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_items");
        ASSERT_EQ(list.row_count(), 1);  // stored with this item as the other one
        app->select_row(list, 1);
        EXPECT_FALSE(f["cmd_remove"].enabled());
        app->click(f["cmd_cancel"]);
    });
    EXPECT_EQ(text_of(app->call("gw_part_find_alternative_item", {Value(a)})), "");
    change_company(*app, [](frame::CompanyContext& c) { c.user_profile[5] = '0'; });
    ui.on_modal("gw_part_find_alternative_item", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_items");
        app->select_row(list, 1);
        ASSERT_TRUE(f["cmd_remove"].enabled());
        ui.expect_message("Are you sure you want to remove this stock item from the list of alternatives?  ",
                          Answer::Yes);
        app->click(f["cmd_remove"]);
        // After the confirmation the row leaves the list at once, and the count after the call
        // shows that the link itself has gone from the table.
        EXPECT_EQ(list.row_count(), 0);
        app->click(f["cmd_cancel"]);
    });
    app->call("gw_part_find_alternative_item", {Value(a)});
    EXPECT_EQ(ds->get("sc_xr").count(), 0);
    // A double click hands the alternative back.
    ds->get("sc_xr").append({{"xr_type", Value("E")}, {"xr_scode", Value(a)}, {"xr_xcode", Value(b)}});
    ui.on_modal("gw_part_find_alternative_item", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_items");
        app->select_row(list, 1);
        app->dbl_click(list);
    });
    EXPECT_EQ(text_of(app->call("gw_part_find_alternative_item", {Value(a)})), b);
}

TEST_F(CounterPickers, TheSellDialogKeepsToTheShortageRule) {
    // Everything but the shortage rule is fixed, with 2 items available, so the two runs differ
    // only in what happens when 5 are asked for.
    const auto sell = [&](int no_stock) {
        return app->call("gw_part_sell",
                         {Value("X"), Value("Part X"), Value(Decimal(1)), Value(Decimal(10)), Value(Decimal(1)),
                          Value(Decimal(0)), Value(Decimal(0)), Value(Decimal(10)), Value(Decimal(4)), Value(false),
                          Value("N"), Value(Decimal(0)), Value(Decimal(1)), Value(Decimal(2)), Value(Decimal(no_stock)),
                          Value("Y"), Value(Decimal(0))});
    };
    ui.on_modal("gw_part_sell", [&](forms::Form& f) {
        EXPECT_FALSE(f["txt_cost"].visible());
        app->set_value_as_user(f.get<forms::TextBox>("txt_qty"), Value(Decimal(5)));
        // Under rule 3 the shortage is a refusal: the dialog stays open after the message, has to
        // be cancelled, and returns an empty string.
        ui.expect_message("There is not enough stock, only 2 items are available.  ", Answer::Ok);
        app->click(f["cmd_ok"]);
        EXPECT_TRUE(app->is_open(&f));
        app->click(f["cmd_cancel"]);
    });
    EXPECT_EQ(text_of(sell(3)), "");
    ui.on_modal("gw_part_sell", [&](forms::Form& f) {
        app->set_value_as_user(f.get<forms::TextBox>("txt_qty"), Value(Decimal(5)));
        // Under rule 2 the same message is only a warning. The dialog closes with the full
        // quantity of 5, not cut down to the 2 available.
        ui.expect_message("There is not enough stock, only 2 items are available.  ", Answer::Ok);
        app->click(f["cmd_ok"]);
    });
    const auto r = read_sell_result(text_of(sell(2)));
    // The parsed result is optional, so it is asserted before it is read; a cancelled dialog's
    // empty string carries no quantity or price.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->qty, Decimal(5));
    EXPECT_EQ(r->price, Decimal(10));
}

}  // namespace
}  // namespace acc::counter

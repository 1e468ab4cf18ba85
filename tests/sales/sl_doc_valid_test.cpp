// The cell checks of a sales document's lines, keyed as a user would: stock codes, bar
// codes and aliases recognised, stock lines priced, held against stock and costed, extra
// and surcharge lines, refusals that leave the line as it was, and the line keys.
#include <gtest/gtest.h>

#include <deque>

#include "data/tables_ac_fm.h"
#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "sales/sl_doc_valid.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

using namespace acc::sales::testing;
namespace st = data::sc_st;
namespace sf = data::sc_sf;

// The window's side, scripted: every message kept as "title|text", answers and picks
// taken from queues.
struct Script : LineUser {
    // Messages pile up in the order they were shown until a test clears them, so a test that
    // checks the whole vector or its size has to call told.clear() first if earlier steps could
    // have spoken.
    std::vector<std::string> told;
    std::vector<std::string> asked;
    std::string help_line;
    std::deque<bool> answers;
    std::deque<std::string> analysis, taxes, searches, texts;
    std::deque<PickedItem> items;
    std::deque<int64_t> saved;
    std::vector<std::string> opened;

    void tell(const LineMessage& m) override { told.push_back(m.title + "|" + m.text); }
    bool confirm(const LineMessage& m) override {
        asked.push_back(m.title + "|" + m.text);
        // The front answer is read before it is popped, and an empty queue answers no. A test that
        // needs a yes has to queue it, otherwise the question counts as declined.
        const bool a = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return a;
    }
    void help(const std::string& t) override { help_line = t; }
    // Serves the string pickers by handing over the oldest queued value and removing it. An empty
    // queue gives a blank string, which the editor takes as a cancelled pick, so a test cancels by
    // queueing a blank or nothing.
    static std::string take(std::deque<std::string>& q) {
        if (q.empty()) return {};
        std::string s = q.front();
        q.pop_front();
        return s;
    }
    std::string pick_sales_analysis() override { return take(analysis); }
    std::string pick_tax_code() override { return take(taxes); }
    // nullopt stands for a cancelled picker; find_sku answers it by putting the focus back on the
    // description cell.
    std::optional<PickedItem> pick_stock_item() override {
        if (items.empty()) return std::nullopt;
        PickedItem p = items.front();
        items.pop_front();
        return p;
    }
    std::string search_stock() override { return take(searches); }
    // 0 stands for no line chosen. Otherwise the value is a record number in sl_sd, which the F9
    // step of CopyRecallAndStandardTextKeys takes from recno() after its append.
    int64_t pick_saved_line(const std::string&) override {
        if (saved.empty()) return 0;
        const int64_t r = saved.front();
        saved.pop_front();
        return r;
    }
    std::string pick_standard_text() override { return take(texts); }
    void open_stock_item(const std::string& scode) override { opened.push_back(scode); }
};

// The sales book company with stock: tax codes 0 and 1 (20%) in the code table, the TERMS
// customer, item WIDGET (retail 25, received 10 at 4) and a document of the kind the
// test sets, keyed through a LineEditor.
class LineValidTest : public SalesStockTest {
protected:
    // The base fixture comes first because the tables and records below are built on its book.
    // WIDGET must exist before set_item and receive can use it, and clear(doc) runs before
    // tran_type is set, an order that tests starting a second document repeat.
    void SetUp() override {
        SalesStockTest::SetUp();
        for (const char* t : {"sc_sp", "sl_sd"}) create(t);
        table("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 0")}, {"cd_desc", Value("Zero rated")}});
        table("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                               {"cd_rate1", Value(Decimal(20))}});
        // Turns tax on and names it. The name is what messages show, as in "VAT code not found?",
        // and one named level out of four means one rate in the help line until a test names more.
        change([](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax = "VAT";
            c.app_tax_level = {"VAT", "", "", ""};
        });
        widget = item("WIDGET");
        // The item stores its tax code as the number 1, while ac_cd and the document line hold two
        // characters, " 1". The expectations on taxcode depend on that width.
        set_item(widget, {{st::st_taxcode, Value(Decimal(1))}, {st::st_sacode, Value("GOODS")}});
        receive(widget, "10", "4");
        clear(doc, d(2025, 3, 10));
        doc.tran_type = "I";
        // The customer is read once, here. A test that changes the customer's record afterwards
        // must call line_customer again, as ForcedTaxCodeOfTheCustomer does, or the editor goes on
        // with the old values.
        customer = line_customer(book(), terms, doc);
    }
    // Finds the item by its stock code, as item() returns it, not by the SKU a user types.
    // ASSERT_TRUE in a helper leaves just the helper: on a failed seek the replace is skipped and
    // the failure recorded, but the calling test runs on.
    void set_item(const std::string& code, std::initializer_list<db::Assignment> v) {
        db::Cursor& c = table("sc_st");
        c.set_order(st::by_code);
        ASSERT_TRUE(c.seek_exact(code));
        c.replace(v);
    }
    // Builds a new editor for each call over the same fixture members. What one step leaves for
    // the next, such as the scroll position, the focus or the totals, therefore has to be in doc
    // or entry, and tests read it there after the editor is gone.
    LineEditor editor() { return LineEditor(book(), doc, settings, customer, entry, user); }
    // Keys a line as the grid does: quantity, then description.
    bool key(int row, const char* qty, const std::string& desc) {
        // One editor serves both cells. The quantity must go in first because the stock check made
        // on leaving the description compares it with what is free; if it is refused, the
        // description is not tried and the caller sees false.
        LineEditor e = editor();
        if (!e.valid_q(row, n(qty))) return false;
        return e.valid_d(row, desc);
    }
    // Counts lines of the document from 1, whereas the editor's methods take a row of the grid.
    // The two agree only while doc.invoice_line is 0; after scrolling by 1, row 12 is line(13).
    DocLine& line(int n) { return doc.line(n); }
    // A stock line's description starts with the SKU padded to 20 characters and the item's
    // description follows, so the first 20 characters trimmed give the SKU. On a text line this is
    // just the start of the text.
    std::string sku(int n) { return text::trim(text::left(line(n).desc, 20)); }

    std::string widget;
    Document doc;
    DocumentSettings settings;
    LineCustomer customer;
    LineEntry entry;
    Script user;
};

// Follows one stock line from entry to totals. The code is typed in lower case and still found; 2
// at 25 gives 50, tax at 20% adds 10 for a total of 60.00, and the cost is 2 at the received price
// of 4, so 8.
TEST_F(LineValidTest, StockCodeMakesAPricedCostedStockLine) {
    ASSERT_TRUE(key(1, "2", "widget"));
    const DocLine& l = line(1);
    EXPECT_EQ(l.desc, text::pad_right(text::pad_right("WIDGET", 20) + "WIDGET item", 65));
    EXPECT_EQ(l.scode, widget);
    EXPECT_EQ(l.each, n("25"));
    EXPECT_EQ(l.amount, n("50"));
    EXPECT_EQ(l.taxcode, " 1");
    EXPECT_EQ(text::trim(l.sanal), "GOODS");
    EXPECT_EQ(l.available, n("10"));
    EXPECT_EQ(l.controlled, "Y");
    // Fatal on purpose, since the next lines read the first cost line. costs_array counts from 0
    // and costs_top is the number in use, while line() counts from 1.
    ASSERT_EQ(doc.costs_top, 1);
    const CostLine& c = doc.costs_array[0];
    // The identifier is the link between a document line and its cost line; the position in either
    // array is not, because lines can be inserted or cost lines removed.
    EXPECT_EQ(c.ident, l.ident);
    EXPECT_EQ(c.each, n("4"));
    EXPECT_EQ(c.value, n("8"));
    EXPECT_EQ(c.cmeth, "I");
    EXPECT_EQ(doc.cost, n("8"));
    EXPECT_EQ(doc.invoice_top, 1);
    EXPECT_TRUE(user.told.empty());
    // The totals follow the accepted cell.
    EXPECT_EQ(doc.value, n("50"));
    EXPECT_EQ(doc.tax, n("10"));
    ASSERT_TRUE(entry.totals.has_value());
    EXPECT_EQ(text::trim(entry.totals->total), "60.00");

    // Leaving it again with the same item keeps the price typed over it and recosts.
    ASSERT_TRUE(editor().valid_e(1, n("30")));
    // A new quantity recosts at once, before the description is left again: 3 at 4 makes 12. The
    // typed price of 30 then has to survive valid_d, giving 90 and not 3 at the retail price of
    // 25.
    ASSERT_TRUE(editor().valid_q(1, n("3")));
    EXPECT_EQ(doc.costs_array[0].value, n("12"));
    ASSERT_TRUE(editor().valid_d(1, line(1).desc));
    EXPECT_EQ(line(1).each, n("30"));
    EXPECT_EQ(line(1).amount, n("90"));
    EXPECT_EQ(doc.costs_top, 1);
    EXPECT_EQ(doc.cost, n("12"));
    EXPECT_EQ(doc.value, n("90"));
    // WIDGET has no extra text and no surcharge here, so leaving its description must not put
    // anything on the line below.
    EXPECT_EQ(text::trim(line(2).desc), "");
}

// Shows that what is typed need not be the item's own code. An alias and a bar code both end as
// WIDGET, with its SKU in the description and its stock code in scode, just as if WIDGET had been
// typed.
TEST_F(LineValidTest, AliasAndBarCodeRecognition) {
    const std::string old_code = item("OLDWIDGET");
    set_item(old_code, {{st::st_barcode, Value("5012345678900")}});
    db::Cursor& c = table("sc_sf");
    c.set_order(sf::by_code);
    ASSERT_TRUE(c.seek_exact(old_code));
    // Status S together with sf_xcode makes OLDWIDGET an alias: xcode holds the stock code of the
    // item to use in its place, so the line must carry widget and not old_code.
    c.replace({{sf::sf_status, Value("S")}, {sf::sf_xcode, Value(widget)}});
    set_item(widget, {{st::st_barcode, Value("5099999999999")}});

    ASSERT_TRUE(key(1, "1", "OLDWIDGET"));
    EXPECT_EQ(sku(1), "WIDGET");
    EXPECT_EQ(line(1).scode, widget);

    // A bar code is text while bar codes are not in use.
    ASSERT_TRUE(key(2, "1", "5099999999999"));
    EXPECT_EQ(text::trim(line(2).scode), "");
    // The same digits that made a text line on row 2 must now find the item on row 3, so the
    // company setting alone decides the outcome.
    change([](frame::CompanyContext& co) { co.app_sc_bar_code = true; });
    ASSERT_TRUE(key(3, "1", "5099999999999"));
    EXPECT_EQ(sku(3), "WIDGET");
}

// Each rule of the stock check on a line of quantity Q, 3 in stock.
TEST_F(LineValidTest, StockRules) {
    // One row of the table is one line keyed into an empty document. The reservation is worked out
    // from the wanted free stock: available 0 reserves 3, and -1 reserves 4, more than is in
    // stock.
    struct Case {
        const char* kind;
        const char* qty;
        const char* sell;
        const char* control;
        int no_stock;
        const char* available;  // 3 in stock less those reserved
        bool accepted;
        // Compared just for accepted rows; the "0" in refused rows is not read.
        const char* qty_after;
        const char* message;  // title|start of the text; empty: none
    };
    // The row order follows the order of the rules. With 5 wanted and 3 free, no_stock 1 says
    // nothing, 2 warns and keeps 5, and 3 cuts the quantity to 3. With nothing free, 3 refuses the
    // item, since there is no quantity left to cut to.
    const Case cases[] = {
        {"P", "5", "N", "Y", 3, "3", true, "5", ""},                                        // 1 proforma
        {"E", "5", "Y", "Y", 3, "0", true, "5", ""},                                        // 1 estimate
        {"I", "-2", "N", "Y", 3, "0", true, "-2", ""},                                      // 2 stock back
        {"I", "1", "N", "Y", 1, "3", false, "0", "Item unavailable|This stock item can not be sold.  "},  // 3
        {"C", "1", "N", "Y", 1, "3", false, "0", "Item unavailable|This stock item can not be sold.  "},
        {"I", "5", "Y", "N", 3, "3", true, "5", ""},                                        // 4 not controlled
        {"I", "5", "Y", "Y", 1, "3", true, "5", ""},                                        // 5 ignore
        {"I", "5", "Y", "Y", 2, "-1", true, "5", "Item unavailable|There is no stock available for this item.  "},
        {"I", "5", "Y", "Y", 2, "3", true, "5",
         "Insufficient stock|There is not enough stock, only 3 items are available.  "},
        {"I", "5", "Y", "Y", 3, "0", false, "0", "Item unavailable|There is no stock available for this item.  "},
        {"I", "5", "Y", "Y", 3, "3", true, "3",
         "Insufficient stock|There is not enough stock, only 3 items are available.  Quantity on this invoice has "
         "been adjusted to the maximum available.  "},
        {"I", "3", "Y", "Y", 3, "3", true, "3", ""},
    };
    const std::string code = item("RULE");
    // Received once for the whole table. The cases change the reservation and the flags, not the
    // stock itself, so the 3 in stock holds for each of them.
    receive(code, "3", "2");
    for (const Case& t : cases) {
        SCOPED_TRACE(std::string(t.kind) + " qty " + t.qty + " no_stock " + std::to_string(t.no_stock) + " stock " +
                     t.available);
        // Sets the flags and the reservation anew for each case, because the item's record
        // outlives the case and a sell flag of N left from the row before would refuse the next
        // one.
        set_item(code, {{st::st_sell, Value(t.sell)}, {st::st_control, Value(t.control)},
                        {st::st_qty_res, Value(n("3") - n(t.available))}});
        clear(doc, d(2025, 3, 10));
        doc.tran_type = t.kind;
        settings.no_stock = t.no_stock;
        ASSERT_TRUE(editor().valid_q(1, n(t.qty)));
        // The quantity cell can speak as well: on the credit note row a positive quantity draws a
        // query. Clearing here leaves just the messages of the description check to be counted.
        user.told.clear();
        EXPECT_EQ(editor().valid_d(1, "RULE"), t.accepted);
        if (t.accepted) {
            EXPECT_EQ(line(1).qty, n(t.qty_after));
            EXPECT_EQ(sku(1), "RULE");
        } else {
            EXPECT_EQ(text::trim(line(1).scode), "");  // the line as it was
            EXPECT_EQ(doc.costs_top, 0);
        }
        // An empty string in the table means that silence is expected. The size is asserted before
        // the first element is read, and the text streamed in the other branch is evaluated only
        // when the check fails, so an empty vector is not indexed.
        if (*t.message) {
            ASSERT_EQ(user.told.size(), 1u);
            EXPECT_EQ(user.told[0], t.message);
        } else {
            EXPECT_TRUE(user.told.empty()) << user.told[0];
        }
    }
    // Rule 8 blanks the description.
    set_item(code, {{st::st_qty_res, Value(n("3"))}});
    // Relies on what the last case left: no_stock is still 3 and the item is still sold and
    // controlled. With all 3 reserved nothing is free, so even a quantity of 1 is refused.
    clear(doc, d(2025, 3, 10));
    doc.tran_type = "I";
    ASSERT_TRUE(editor().valid_q(1, n("1")));
    EXPECT_FALSE(editor().valid_d(1, "RULE"));
    EXPECT_EQ(text::trim(line(1).desc), "");
    EXPECT_EQ(entry.field_text, std::string());
}

TEST_F(LineValidTest, SecondLineOfAnItemSeesTheFirstLinesQuantity) {
    settings.no_stock = 3;
    set_item(widget, {{st::st_qty_res, Value(n("5"))}});  // 5 free
    ASSERT_TRUE(key(1, "5", "WIDGET"));
    EXPECT_FALSE(key(2, "1", "WIDGET"));
    EXPECT_EQ(text::trim(line(2).desc), "");
    EXPECT_EQ(user.told.back(), "Item unavailable|There is no stock available for this item.  ");
    EXPECT_EQ(doc.costs_top, 1);
}

TEST_F(LineValidTest, EditedInvoiceCountsTheQuantityItSoldAtLoad) {
    // A posted invoice sold 4; 6 are left (10 in stock less 4 held elsewhere).
    settings.no_stock = 3;
    set_item(widget, {{st::st_qty_res, Value(n("4"))}});
    doc.tran_edit = true;
    DocLine& l = line(1);
    // qty_loaded is the quantity the posted invoice already holds. It is added back when the limit
    // is worked out, because the stock figure has already been reduced by it.
    l.qty = l.qty_loaded = n("4");
    l.desc = text::pad_right(text::pad_right("WIDGET", 20) + "WIDGET item", 65);
    l.scode = widget;
    l.each = n("25");
    l.ident = 1;
    // Builds by hand the state a loaded document would be in: one line, one cost line linked to it
    // by identifier 1, and 2 as the next identifier to give out.
    doc.costs_top = 1, doc.ident = 2, doc.invoice_top = 1;
    doc.costs_array[0].ident = 1, doc.costs_array[0].scode = widget;
    doc.costs_array[0].qty = doc.costs_array[0].qty_stored = n("4");
    // The description goes first because it puts the free stock on the line. The limit for the
    // quantity is then 6 free plus 4 loaded, so 10 passes and 11 does not.
    ASSERT_TRUE(editor().valid_d(1, l.desc));
    EXPECT_EQ(l.available, n("6"));
    EXPECT_TRUE(editor().valid_q(1, n("10")));
    EXPECT_FALSE(editor().valid_q(1, n("11")));
    EXPECT_EQ(l.qty, n("10"));
    // At the quantity cell the message also names the item, and no_stock 3 refuses the entry and
    // leaves the accepted 10, whereas the description cell in StockRules cuts the quantity down.
    EXPECT_EQ(user.told.back(),
              "Insufficient stock|Code: WIDGET  Description: WIDGET item\r\n\r\nThere is not enough stock, only 10 "
              "items are available.  ");
    // With 2 the same shortage is no more than a warning, so the 11 refused a moment ago is taken.
    settings.no_stock = 2;
    EXPECT_TRUE(editor().valid_q(1, n("11")));
}

// Bad input refused at the cell, the line keeping its last valid value.
TEST_F(LineValidTest, BadInputLeavesTheLineAsItWas) {
    // Prepares the line whose values the limits are measured against: quantity 2 at a price of
    // 1,000,000. The quantity 1,000,000 then makes exactly 1,000,000,000,000, which is not below
    // the limit, and so does a price of 500,000,000,000 with the quantity 2.
    ASSERT_TRUE(key(1, "2", "Consulting"));
    ASSERT_TRUE(editor().valid_s(1, "SERVICE"));
    ASSERT_TRUE(editor().valid_t(1, "1"));
    ASSERT_TRUE(editor().valid_e(1, n("1000000")));
    // A copy, not a reference, so it keeps the good values while the cases work on the line
    // itself.
    const DocLine kept = line(1);
    struct Case {
        const char* name;
        std::function<bool(LineEditor&)> act;
        const char* message;
    };
    const Case cases[] = {
        {"quantity too large", [](LineEditor& e) { return e.valid_q(1, n("1000000")); },
         "Invalid input|Quantity is too large.  Quantity multiplied\r\nby price Each must be less than "
         "1,000,000,000,000  "},
        {"quantity too small", [](LineEditor& e) { return e.valid_q(1, n("-1000000")); },
         "Invalid input|Quantity is too large.  Quantity multiplied\r\nby price Each must be greater than "
         "-100,000,000,000  "},
        {"quantity wider than its field", [](LineEditor& e) { return e.valid_q(1, n("10000000000")); },
         "Invalid input|Quantity is too large.  Quantity multiplied\r\nby price Each must be less than "
         "1,000,000,000,000  "},
        {"price too large", [](LineEditor& e) { return e.valid_e(1, n("500000000000")); },
         "Invalid input|Price Each is too large.  Quantity multiplied by price Each must be less than "
         "1,000,000,000,000  "},
        {"negative price", [](LineEditor& e) { return e.valid_e(1, n("-1")); },
         "Invalid input|You can not enter a negative value?  If you are crediting an item, enter a negative figure "
         "for the quantity instead.  "},
        {"unknown tax code", [](LineEditor& e) { return e.valid_t(1, "7"); }, "Invalid input|VAT code not found?  "},
        {"unknown analysis code", [](LineEditor& e) { return e.valid_s(1, "NOSUCH"); },
         "Invalid input|Sales analysis code not found?  "},
        {"stock item not for sale",
         [this](LineEditor& e) {
             // Runs when the case is carried out, not when the table is built, so WIDGET can be
             // sold until then. The lambda captures this to reach set_item and widget.
             set_item(widget, {{st::st_sell, Value("N")}});
             return e.valid_d(1, "WIDGET");
         },
         "Item unavailable|This stock item can not be sold.  "},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        user.told.clear();
        LineEditor e = editor();
        EXPECT_FALSE(t.act(e));
        // Exactly one message is expected: a silent refusal fails here, and so does a cell that
        // complains twice.
        ASSERT_EQ(user.told.size(), 1u);
        EXPECT_EQ(user.told[0], t.message);
        const DocLine& l = line(1);
        EXPECT_EQ(l.qty, kept.qty);
        EXPECT_EQ(l.desc, kept.desc);
        EXPECT_EQ(l.sanal, kept.sanal);
        EXPECT_EQ(l.nominal, kept.nominal);
        EXPECT_EQ(l.taxcode, kept.taxcode);
        EXPECT_EQ(l.each, kept.each);
        EXPECT_EQ(l.amount, kept.amount);
        EXPECT_EQ(l.scode, kept.scode);
    }
    // Priced per 10 the same figures fit: one hundred thousand million.
    line(1).per = n("10");
    // The amount is quantity times price divided by per, and the limit applies to that result:
    // 1,000,000 times 1,000,000 over 10 is 100,000,000,000, so the quantity refused above now
    // passes.
    EXPECT_TRUE(editor().valid_q(1, n("1000000")));
    EXPECT_EQ(line(1).amount, n("100000000000"));
    EXPECT_TRUE(editor().valid_e(1, n("0")));

    // Line 900 takes nothing; line 899 does.
    scroll_invoice(doc, 987);
    doc.invoice_line = 887;  // row 12 = line 899, row 13 would be 900
    user.told.clear();
    EXPECT_TRUE(key(12, "1", "Last line"));
    doc.invoice_line = 888;
    EXPECT_FALSE(editor().valid_q(12, n("1")));
    EXPECT_FALSE(editor().valid_d(12, "One too many"));
    user.saved = {1};
    EXPECT_TRUE(editor().invoice_text(LineKey::f9, 12));
    EXPECT_EQ(user.saved.size(), 1u);  // no picker opened
    EXPECT_EQ(user.told, (std::vector<std::string>(3, std::string("Invalid input|") + line_limit_text)));
    EXPECT_TRUE(line(900).qty.is_zero());
    EXPECT_EQ(text::trim(line(900).desc), "");
}

TEST_F(LineValidTest, RetailPricesIncludingTax) {
    // With retail prices that include tax, the price on the line is net: 12 divided by 1.20 is 10.
    // In a document at a rate of 1.5 that net price is multiplied by the rate, giving 15.
    change([](frame::CompanyContext& c) { c.app_sc_taxinc = "Y"; });
    set_item(widget, {{st::st_retail, Value(n("12"))}});
    ASSERT_TRUE(key(1, "1", "WIDGET"));
    EXPECT_EQ(line(1).each.to_string(4), "10.0000");
    EXPECT_EQ(line(1).retail, n("10"));
    clear(doc, d(2025, 3, 10));
    doc.tran_type = "I";
    doc.exchange_rate = n("1.5");
    ASSERT_TRUE(key(1, "1", "WIDGET"));
    EXPECT_EQ(line(1).each.to_string(4), "15.0000");
}

TEST_F(LineValidTest, ForcedTaxCodeOfTheCustomer) {
    table("sl_ac").set_order(data::sl_ac::by_code);
    ASSERT_TRUE(table("sl_ac").seek_exact(terms));
    table("sl_ac").replace(data::sl_ac::ac_taxxmpt, Value("0"));
    // Reads the customer again so that the forced code reaches the editor. It replaces the item's
    // own code 1 and also goes on a plain text line, but a line with quantity 0 stays without a
    // code.
    customer = line_customer(book(), terms, doc);
    ASSERT_TRUE(key(1, "1", "WIDGET"));
    EXPECT_EQ(line(1).taxcode, " 0");
    ASSERT_TRUE(key(2, "1", "Delivery"));
    EXPECT_EQ(line(2).taxcode, " 0");
    ASSERT_TRUE(key(3, "0", "A note"));
    EXPECT_EQ(line(3).taxcode, "  ");
}

TEST_F(LineValidTest, ExtraLinesAndSurchargeBelowTheItem) {
    // The surcharge line takes its tax code and analysis code from these company settings, not
    // from the item, so they have to be in place before the item is keyed.
    set_slot(data::ac_st::sc_surcharge_tax_code, 1);
    set_text(data::ac_st::sc_surcharge_analysis, "SERVICE");
    set_item(widget, {{st::st_extra, Value("Blue")}, {st::st_extra3, Value("Boxed")},
                      {st::st_surchg, Value(n("1.50"))}});
    // Taken after the set-up writes and before the first line is keyed, so the comparison at the
    // end covers nothing but the entry of lines.
    const std::string tables = snapshot({"sc_sf", "sc_st", "sc_mo", "ac_cd", "ac_st", "sl_ac"});
    // Row 11 with lines below it.
    for (int r = 1; r <= 12; ++r) ASSERT_TRUE(key(r, "1", "Line " + std::to_string(r)));
    ASSERT_TRUE(key(11, "2", "WIDGET"));
    EXPECT_EQ(text::trim(line(12).desc), "Blue");
    EXPECT_EQ(text::trim(line(13).desc), "Boxed");
    const DocLine& s = line(14);
    EXPECT_EQ(text::trim(s.desc), "Surcharge (WIDGET)");
    // The surcharge follows the quantity of the item, 2 at 1.50 making 3. It is no stock line
    // itself: identifier 0 and a blank stock code mean that it has no cost line.
    EXPECT_EQ(s.qty, n("2"));
    EXPECT_EQ(s.each, n("1.5"));
    EXPECT_EQ(s.amount, n("3"));
    EXPECT_EQ(text::trim(s.sanal), "SERVICE");
    EXPECT_EQ(s.nominal, services);
    EXPECT_EQ(s.taxcode, " 1");
    EXPECT_EQ(s.ident, 0);
    EXPECT_EQ(text::trim(s.scode), "");
    EXPECT_EQ(text::trim(line(15).desc), "Line 12");
    EXPECT_EQ(doc.invoice_top, 15);
    EXPECT_EQ(entry.focus_field, (GridCell{12, GridField::quantity}));
    EXPECT_EQ(entry.focus_scroll, 3);

    // The same item left again adds nothing.
    ASSERT_TRUE(editor().valid_d(11, line(11).desc));
    EXPECT_EQ(text::trim(line(15).desc), "Line 12");
    EXPECT_EQ(doc.invoice_top, 15);

    // A document full to line 899 takes the item but not its extra lines.
    clear(doc, d(2025, 3, 10));
    doc.tran_type = "I";
    line(899).desc = text::pad_right("Last", 65);
    // The line was written directly, without the editor, so the top line has to be set by hand.
    // Without it the document would count as empty and there would be room for the extra lines.
    doc.invoice_top = 899;
    user.told.clear();
    ASSERT_TRUE(key(1, "1", "WIDGET"));
    EXPECT_EQ(text::trim(line(2).desc), "");
    EXPECT_EQ(user.told, (std::vector<std::string>{std::string("Invalid input|") + no_room_text}));
    EXPECT_EQ(text::trim(line(899).desc), "Last");
    // Keying lines writes nothing.
    EXPECT_EQ(snapshot({"sc_sf", "sc_st", "sc_mo", "ac_cd", "ac_st", "sl_ac"}), tables);
}

TEST_F(LineValidTest, StockLineTurnedIntoText) {
    ASSERT_TRUE(key(1, "2", "WIDGET"));
    ASSERT_TRUE(key(2, "1", "WIDGET"));
    EXPECT_EQ(doc.cost, n("12"));
    user.answers = {true, false};
    ASSERT_TRUE(editor().valid_d(1, "Spare part"));
    EXPECT_EQ(user.asked.back(),
              "Confirm|This was stock item WIDGET WIDGET item, do you want to keep that item in the costs?   ");
    EXPECT_EQ(doc.costs_top, 2);
    EXPECT_EQ(line(1).scode, widget);
    ASSERT_TRUE(editor().valid_d(2, "Another part"));
    EXPECT_EQ(doc.costs_top, 1);
    EXPECT_EQ(doc.cost, n("8"));
    EXPECT_EQ(line(2).ident, 0);
    EXPECT_EQ(text::trim(line(2).scode), "");
    // The first line's cost line is still found by its identifier.
    EXPECT_EQ(doc.costs_array[0].ident, line(1).ident);
}

TEST_F(LineValidTest, WarningsLetTheEntryStand) {
    settings.check_for_duplicates = true;
    settings.warn_below_cost = true;
    ASSERT_TRUE(key(1, "1", "WIDGET"));
    ASSERT_TRUE(key(2, "1", "WIDGET"));
    EXPECT_EQ(user.told, (std::vector<std::string>{
                             "Possible duplicate item?|An item the same as this has already been entered into this "
                             "invoice"}));
    user.told.clear();
    // The item cost 4, so a price of 3 brings the warning, yet the cell returns true and the price
    // stays. The warning is advice, not a refusal.
    EXPECT_TRUE(editor().valid_e(2, n("3")));
    EXPECT_EQ(user.told, (std::vector<std::string>{"Selling at a loss|The unit price this item is being sold at is "
                                                   "less than the cost price of 4.00  You may wish to check this is "
                                                   "correct.   "}));
    EXPECT_EQ(line(2).each, n("3"));

    // In a document at 2 to the pound the price is compared in base currency.
    doc.exchange_rate = n("2");
    user.told.clear();
    // 10 at a rate of 2 is 5 in base currency, above the cost of 4, so nothing is said. 6 is only
    // 3 and warns, although 6 itself is more than 4.
    EXPECT_TRUE(editor().valid_e(2, n("10")));
    EXPECT_TRUE(user.told.empty());
    EXPECT_TRUE(editor().valid_e(2, n("6")));
    EXPECT_EQ(user.told.size(), 1u);

    // A credit note asks about a positive quantity and keeps it.
    clear(doc, d(2025, 3, 10));
    doc.tran_type = "C";
    user.told.clear();
    EXPECT_TRUE(editor().valid_q(1, n("2")));
    EXPECT_EQ(user.told,
              (std::vector<std::string>{"Input query|You would normally enter a negative quantity?  Please check.  "}));
    EXPECT_EQ(line(1).qty, n("2"));
}

TEST_F(LineValidTest, CodesCompleteTheLineAndPickersFillBlanks) {
    ASSERT_TRUE(key(1, "1", "Fitting"));
    // The code is typed in lower case and stored in upper case. It also brings its nominal account
    // and the cis mark, so later changes of the code must replace those two as well; GOODS below
    // turns the mark back to N.
    ASSERT_TRUE(editor().valid_s(1, "labour"));
    EXPECT_EQ(text::trim(line(1).sanal), "LABOUR");
    EXPECT_EQ(line(1).nominal, labour);
    EXPECT_EQ(line(1).cis, "Y");
    // rfind with position 0 can match only at the start, so this checks how the help begins
    // without fixing the rest of it.
    EXPECT_EQ(user.help_line.rfind("Sales analysis code details:\r\nDescription: Labour\r\n", 0), 0u) << user.help_line;

    // Blank with a quantity: the picker; cancelled, refused.
    user.analysis = {"", "GOODS   "};
    EXPECT_FALSE(editor().valid_s(1, ""));
    EXPECT_EQ(text::trim(line(1).sanal), "LABOUR");
    EXPECT_TRUE(editor().valid_s(1, ""));
    EXPECT_EQ(entry.field_text, "GOODS");
    EXPECT_EQ(line(1).cis, "N");

    user.taxes = {" 1"};
    EXPECT_TRUE(editor().valid_t(1, ""));
    EXPECT_EQ(line(1).taxcode, " 1");
    EXPECT_EQ(user.help_line, "VAT description: Standard  VAT rate: 20.0000%");

    // A picked code that is not on file.
    user.analysis = {"GONE"};
    user.taxes = {" 9"};
    user.told.clear();
    EXPECT_FALSE(editor().valid_s(1, ""));
    EXPECT_FALSE(editor().valid_t(1, ""));
    EXPECT_EQ(user.told, (std::vector<std::string>{"Lookup failed|Sales analysis details not found?  ",
                                                   "Lookup failed|VAT details not found?  "}));
    EXPECT_EQ(text::trim(line(1).sanal), "GOODS");
    EXPECT_EQ(line(1).taxcode, " 1");

    // Three levels in use: two blanks before "description".
    change([](frame::CompanyContext& c) { c.app_tax_level = {"VAT", "", "Eco", ""}; });
    EXPECT_TRUE(editor().valid_t(1, "1"));
    EXPECT_EQ(user.help_line, "VAT  description: Standard  VAT rate: 20.0000%   rate: 0.0000%  Eco rate: 0.0000%");

    // A line without quantity opens no picker.
    ASSERT_TRUE(key(2, "0", "Note"));
    EXPECT_TRUE(editor().valid_s(2, ""));
    EXPECT_TRUE(editor().valid_t(2, ""));
}

TEST_F(LineValidTest, PickerAndFullSearchPutTheItemOnTheRow) {
    user.items = {PickedItem{"WIDGET", "WIDGET item"}};
    ASSERT_TRUE(editor().valid_q(12, n("1")));
    editor().find_sku(12);
    EXPECT_EQ(sku(12), "WIDGET");
    // Analysis code, tax code and price all filled on row 12: row 12's price is left,
    // the grid scrolls one line and row 12's quantity takes the focus.
    EXPECT_EQ(doc.invoice_line, 1);
    EXPECT_EQ(entry.move_focus, (GridCell{12, GridField::quantity}));

    // Cancelled: back to the description.
    editor().find_sku(3);
    EXPECT_EQ(entry.move_focus, (GridCell{3, GridField::description}));

    // A read-only grid shows the line's item instead.
    entry.read_only = true;
    editor().find_sku(11);  // line 12, the stock line
    editor().find_sku(3);
    EXPECT_EQ(user.opened, (std::vector<std::string>{widget}));
    EXPECT_EQ(user.help_line, "No stock item details available.");
    entry.read_only = false;

    // The search gives back a stock code, while the item picker above gives the SKU and
    // description. Both ways must end in the same line.
    user.searches = {widget};
    ASSERT_TRUE(editor().valid_q(2, n("1")));
    EXPECT_TRUE(editor().invoice_text(LineKey::f4, 2));
    EXPECT_EQ(sku(3), "WIDGET");  // row 2 is line 3 after the scroll
    EXPECT_EQ(entry.move_focus, (GridCell{3, GridField::quantity}));
}

TEST_F(LineValidTest, CopyRecallAndStandardTextKeys) {
    // F5 on a blank line is taken and does nothing; other keys are not.
    EXPECT_TRUE(editor().invoice_text(LineKey::ctrl_r, 12));
    EXPECT_EQ(doc.invoice_line, 0);
    EXPECT_EQ(doc.invoice_top, 0);
    EXPECT_FALSE(editor().invoice_text(LineKey::other, 12));

    set_text(data::ac_st::sc_surcharge_analysis, "SERVICE");
    set_item(widget, {{st::st_surchg, Value(n("1"))}});
    for (int r = 1; r <= 11; ++r) ASSERT_TRUE(key(r, "1", "Line " + std::to_string(r)));
    ASSERT_TRUE(key(12, "2", "WIDGET"));  // its surcharge goes to line 13
    ASSERT_EQ(text::trim(line(13).desc), "Surcharge (WIDGET)");

    // F5 on row 12: one line down, the copy below the line (now row 11) fills row 12,
    // with a surcharge line of its own below it; the copy is no duplicate.
    settings.check_for_duplicates = true;
    user.told.clear();
    EXPECT_TRUE(editor().invoice_text(LineKey::f5, 12));
    EXPECT_TRUE(user.told.empty()) << user.told.front();
    EXPECT_EQ(doc.invoice_line, 1);
    EXPECT_EQ(sku(12), "WIDGET");
    EXPECT_EQ(sku(13), "WIDGET");
    EXPECT_EQ(line(12).line_status, 1);
    EXPECT_EQ(line(13).line_status, 1);
    EXPECT_EQ(text::trim(line(14).desc), "Surcharge (WIDGET)");
    EXPECT_EQ(text::trim(line(15).desc), "Surcharge (WIDGET)");
    EXPECT_EQ(doc.costs_top, 2);
    // The copy must not share the identifier of its source, or both lines would point at one cost
    // line; each has its own here, so costs_top is 2.
    EXPECT_NE(line(12).ident, line(13).ident);

    // F12: three text lines on row 4 (line 5) fill lines 5 to 7; row 7's quantity next.
    user.texts = {"Terms:\r\nPayment within 30 days\r\nThank you"};
    EXPECT_TRUE(editor().invoice_text(LineKey::f12, 4));
    EXPECT_EQ(text::trim(line(5).desc), "Terms:");
    EXPECT_EQ(text::trim(line(7).desc), "Thank you");
    EXPECT_EQ(line(7).qty, n("1"));  // other columns stay
    EXPECT_EQ(entry.move_focus, (GridCell{7, GridField::quantity}));

    // F9: a line sold to the customer before, on row 12: the focus stays.
    db::Cursor& sd = table("sl_sd");
    sd.append({{data::sl_sd::sd_acode, Value(terms)}, {data::sl_sd::sd_qty, Value(n("3"))},
               {data::sl_sd::sd_desc, Value("Survey")}, {data::sl_sd::sd_sanal, Value("SERVICE")},
               {data::sl_sd::sd_taxcode, Value(Decimal(1))}, {data::sl_sd::sd_ceach, Value(n("40"))}});
    // The append leaves the cursor on the new record, so recno() is the number the picker hands
    // back. It has to be read before the cursor is moved.
    user.saved = {sd.recno()};
    EXPECT_TRUE(editor().invoice_text(LineKey::f9, 12));
    const DocLine& r = line(13);
    EXPECT_EQ(text::trim(r.desc), "Survey");
    EXPECT_EQ(r.qty, n("3"));
    EXPECT_EQ(r.each, n("40"));
    EXPECT_EQ(r.amount, n("120"));
    EXPECT_EQ(r.taxcode, " 1");
    EXPECT_EQ(r.nominal, services);
    // The earlier F12 left a focus move to row 7 in entry, so an empty value here shows that it
    // has been reset and not carried over.
    EXPECT_FALSE(entry.move_focus.has_value());
}

}  // namespace
}  // namespace acc::sales

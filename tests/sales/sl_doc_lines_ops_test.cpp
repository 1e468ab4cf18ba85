// Operations on the lines of an open sales document: insert, delete, move and sort keep
// every line whole and its cost line paired, the 899-line limit, tax amounts typed by
// hand, a stock item made from a line and the stock codes that follow the typing.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "sales/sl_doc_lines_ops.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

namespace ST = data::sc_st;

// A stock line with every column set, so that a line moved whole can be told apart.
DocLine stock_line(const std::string& sku, const std::string& desc, int ident) {
    DocLine l;
    l.qty = Decimal(ident);
    l.desc = text::pad_right(text::pad_right(sku, 20) + desc, 65);
    l.sanal = "GOODS   ";
    l.taxcode = " 1";
    l.each = Decimal(10 + ident);
    l.amount = l.qty * l.each;
    l.nominal = "    4000";
    l.ident = ident;
    l.scode = text::pad_left(std::to_string(ident), 8);
    l.retail = Decimal(30);
    l.per = Decimal(2);
    l.available = Decimal(7);
    l.weight = Decimal(1);
    l.controlled = "Y";
    l.uoi = Decimal(3);
    l.unit = "BOX     ";
    l.comm = Decimal(4);
    l.ctype = 2;
    l.cncode = "1234567890";
    l.qty_loaded = Decimal(ident);
    l.mref = "MOV" + std::to_string(ident);
    l.bins = "A1";
    l.so_line = "SO" + std::to_string(ident);
    return l;
}
DocLine text_line(const std::string& text) {
    DocLine l;
    l.desc = text::pad_right(text, 65);
    return l;
}
// A document whose lines 1.. are the given ones, each stock line with its cost line.
Document document(const std::vector<DocLine>& lines) {
    Document d;
    for (size_t i = 0; i < lines.size(); ++i) {
        d.invoice[i] = lines[i];
        if (lines[i].ident == 0) continue;
        CostLine& c = d.costs_array[static_cast<size_t>(d.costs_top++)];
        c.ident = lines[i].ident;
        c.desc = "cost of " + std::to_string(lines[i].ident);
    }
    d.invoice_top = static_cast<int>(lines.size());
    return d;
}
std::vector<int> idents(const Document& d, int lines) {
    std::vector<int> v;
    for (int n = 1; n <= lines; ++n) v.push_back(d.line(n).ident);
    return v;
}
std::vector<int> cost_idents(const Document& d) {
    std::vector<int> v;
    for (int i = 0; i < d.costs_top; ++i) v.push_back(d.costs_array[static_cast<size_t>(i)].ident);
    return v;
}
bool same_line(const DocLine& a, const DocLine& b) {
    return a.qty == b.qty && a.desc == b.desc && a.sanal == b.sanal && a.taxcode == b.taxcode && a.each == b.each &&
           a.amount == b.amount && a.nominal == b.nominal && a.ident == b.ident && a.scode == b.scode &&
           a.retail == b.retail && a.per == b.per && a.available == b.available && a.weight == b.weight &&
           a.controlled == b.controlled && a.uoi == b.uoi && a.unit == b.unit && a.comm == b.comm &&
           a.ctype == b.ctype && a.cncode == b.cncode && a.qty_loaded == b.qty_loaded && a.mref == b.mref &&
           a.bins == b.bins && a.so_line == b.so_line && a.line_status == b.line_status;
}

TEST(LineOps, InsertRaisesTheTopLineAndRefusesAFullDocument) {
    struct Case {
        int offset, row, used;
        bool done;
        int top;
    } cases[] = {
        {0, 3, 2, true, 3},       // past the lines in use: the top becomes the new line
        {20, 3, 2, true, 23},     // scrolled: line 23
        {0, 1, 2, true, 3},       // above the last line in use: one more
        {0, 2, 899, false, 899},  // line 899 in use: nothing would drop off, refused
        {890, 10, 2, false, 2},   // line 900 lies past the document's lines
        {887, 12, 2, true, 899},  // line 899 itself may be taken
    };
    for (const Case& c : cases) {
        Document d;
        for (int n = 1; n <= c.used; ++n) d.line(n) = stock_line("S" + std::to_string(n), "item", n);
        d.invoice_top = c.used;
        d.invoice_line = c.offset;
        EXPECT_EQ(insert_line(d, c.row), c.done) << c.offset << "+" << c.row;
        EXPECT_EQ(d.invoice_top, c.top) << c.offset << "+" << c.row;
        const int n = c.offset + c.row;
        if (c.done && n <= c.used) {
            EXPECT_TRUE(line_blank(d.line(n)));
            EXPECT_EQ(d.line(n + 1).ident, n) << "the line below moved down whole";
        } else if (!c.done) {
            EXPECT_EQ(d.line(c.used).ident, c.used) << "nothing moved";
        }
    }
}

// The line array's bound: whatever changes the lines, every line above it is an empty
// line (the save's search for the last line in use starts there), and it stays low
// while only low lines are changed.
TEST(LineOps, EveryLineAboveTheArraysBoundIsEmpty) {
    struct Case {
        const char* what;
        std::function<void(Document&)> change;
        int bound;
    } cases[] = {
        {"lines set by number", [](Document&) {}, 7},
        {"a line set by index", [](Document& d) { d.invoice[9].qty = Decimal(1); }, 10},
        {"a line inserted among them", [](Document& d) { ASSERT_TRUE(insert_line(d, 2)); }, 8},
        {"a line inserted past them", [](Document& d) { ASSERT_TRUE(insert_line(d, 12)); }, 12},
        {"a line deleted", [](Document& d) { delete_line(d, 3); }, 7},
        {"the last line moved down", [](Document& d) { ASSERT_TRUE(move_line_down(d, 7)); }, 8},
        {"sorted", [](Document& d) { sort_lines(d, LineSort::description); }, 7},
        {"every line changed in a loop", [](Document& d) { for (DocLine& l : d.invoice) l.mref = "M"; }, line_count},
        {"cleared", [](Document& d) { clear(d, Date::from_ymd(2025, 1, 1)); }, 0},
        {"copied", [](Document& d) { d = Document(d); }, 7},
        {"moved away and back", [](Document& d) {
             Document other = std::move(d);
             d = std::move(other);
         }, 7},
    };
    for (const Case& c : cases) {
        Document d;
        d.line(3) = stock_line("A", "one", 1);
        d.line(7) = text_line("Note");
        d.invoice_top = 7;
        c.change(d);
        EXPECT_EQ(d.invoice.bound(), c.bound) << c.what;
        const Document& seen = d;
        for (int n = d.invoice.bound() + 1; n <= line_count; ++n)
            if (!(seen.line(n) == DocLine{})) ADD_FAILURE() << c.what << ": line " << n << " above the bound";
    }
    // After a clear the lines that were in use are empty again.
    Document d;
    d.line(5) = text_line("Gone");
    clear(d, Date::from_ymd(2025, 1, 1));
    EXPECT_TRUE(std::as_const(d).line(5) == DocLine{});
}

TEST(LineOps, AClearLeavesNoCostLineBehindWhereverItStood) {
    Document d;
    d.costs_top = 1;
    d.costs_array[0].desc = "in use";
    d.costs_array[700].ident = 7;  // past the last cost line
    d.costs_array[700].mref = "M";
    d.costs_array[900].qty = Decimal::parse("0.00");  // a zero of other places
    d.costs_array[950].per = Decimal::parse("1.00");
    d.data_array[800] = "row";
    clear(d, Date::from_ymd(2025, 1, 1));
    const CostLine blank{};
    for (size_t r : {size_t{0}, size_t{700}, size_t{900}, size_t{950}}) {
        const CostLine& l = d.costs_array[r];
        EXPECT_TRUE(l.desc.empty() && l.mref.empty() && l.ident == 0) << r;
        EXPECT_EQ(l.qty.scale(), blank.qty.scale()) << r;
        EXPECT_EQ(l.per.scale(), blank.per.scale()) << r;
    }
    EXPECT_TRUE(d.data_array[800].empty());
    EXPECT_EQ(d.costs_top, 0);
}

TEST(LineOps, AClearUnderTheTopResetsEveryRowUnderIt) {
    Document d;
    d.costs_top = 4;
    d.costs_array[0].desc = "in use";
    // row 1 is a blank row under the top (a hole left by a deleted line), not the end
    d.costs_array[2].qty = Decimal::parse("0.00");  // a zero of other places
    d.costs_array[2].mref = "M";
    d.costs_array[3].per = Decimal::parse("1.00");
    d.tcode = "      12";
    clear_under_top(d, Date::from_ymd(2025, 1, 1));
    const CostLine blank{};
    for (size_t r = 0; r < 4; ++r) {
        const CostLine& l = d.costs_array[r];
        EXPECT_TRUE(l.desc.empty() && l.mref.empty() && l.ident == 0) << r;
        EXPECT_EQ(l.qty.scale(), blank.qty.scale()) << r;
        EXPECT_EQ(l.per.scale(), blank.per.scale()) << r;
    }
    EXPECT_EQ(d.costs_top, 0);
    EXPECT_EQ(d.tcode, "99999999") << "the rest as a full clear";
    EXPECT_EQ(d.th_stdate, Date::from_ymd(2025, 1, 1));
}

TEST(LineOps, DeleteTakesExactlyItsOwnCostLine) {
    Document d = document({stock_line("A", "one", 1), text_line("Note"), stock_line("B", "two", 2),
                           stock_line("C", "three", 3)});
    // Moved and inserted lines keep their cost lines by identifier, not by position.
    ASSERT_TRUE(move_line_down(d, 1));
    ASSERT_TRUE(insert_line(d, 1));
    EXPECT_EQ(idents(d, 5), (std::vector<int>{0, 0, 1, 2, 3}));
    delete_line(d, 4);  // the line of identifier 2
    EXPECT_EQ(idents(d, 4), (std::vector<int>{0, 0, 1, 3}));
    EXPECT_EQ(cost_idents(d), (std::vector<int>{1, 3}));
    EXPECT_EQ(d.invoice_top, 4);
    EXPECT_EQ(d.costs_array[1].desc, "cost of 3");
    EXPECT_TRUE(d.costs_array[2].desc.empty());
    EXPECT_TRUE(line_blank(d.line(line_count)));

    // An empty line after the last in use: the top stays.
    delete_line(d, 9);
    EXPECT_EQ(d.invoice_top, 4);
    // A text line: no cost line goes.
    delete_line(d, 1);
    EXPECT_EQ(cost_idents(d), (std::vector<int>{1, 3}));
    EXPECT_EQ(d.invoice_top, 3);
}

TEST(LineOps, MovesSwapWholeLines) {
    Document d = document({stock_line("A", "one", 1), stock_line("B", "two", 2)});
    const DocLine first = d.line(1), second = d.line(2);
    EXPECT_FALSE(move_line_up(d, 1)) << "line 1 has nothing above it";
    ASSERT_TRUE(move_line_down(d, 1));
    EXPECT_TRUE(same_line(d.line(2), first));
    EXPECT_TRUE(same_line(d.line(1), second));
    ASSERT_TRUE(move_line_up(d, 2));
    EXPECT_TRUE(same_line(d.line(1), first));
    EXPECT_TRUE(same_line(d.line(2), second));
    EXPECT_EQ(cost_idents(d), (std::vector<int>{1, 2})) << "cost lines untouched";

    // The last line moved down stays within the totals.
    ASSERT_TRUE(move_line_down(d, 2));
    EXPECT_EQ(d.invoice_top, 3);
    EXPECT_TRUE(same_line(d.line(3), second));
    // Scrolled: Up on row 1 swaps lines 6 and 5.
    d.invoice_line = 5;
    d.line(6) = text_line("six");
    ASSERT_TRUE(move_line_up(d, 1));
    EXPECT_EQ(text::trim(d.line(5).desc), "six");
    // Line 899 goes no further down.
    d.invoice_line = 887;
    EXPECT_FALSE(move_line_down(d, 12));
}

TEST(LineOps, SortsIgnoreCaseKeepTiesAndMoveWholeLines) {
    Document d = document({stock_line("B100", "Bolt", 1), stock_line("a200", "Anchor", 2), stock_line("A100", "Axle", 3)});
    sort_lines(d, LineSort::stock);
    EXPECT_EQ(idents(d, 3), (std::vector<int>{3, 2, 1}));  // A100, a200, B100
    EXPECT_EQ(d.line(1).mref, "MOV3");
    EXPECT_EQ(cost_idents(d), (std::vector<int>{1, 2, 3})) << "cost lines stay as they were";

    // By the item description: the blank line and the short text line have blank keys
    // and keep their order, before the Washer line.
    Document e = document({stock_line("W1", "Washer", 1), DocLine{}, text_line("Delivery charge")});
    e.line(4).qty = Decimal(5);  // after the last described line: left alone
    sort_lines(e, LineSort::description);
    EXPECT_TRUE(line_blank(e.line(1)));
    EXPECT_EQ(text::trim(e.line(2).desc), "Delivery charge");
    EXPECT_EQ(e.line(3).ident, 1);
    EXPECT_EQ(e.line(4).qty, Decimal(5));

    Document none;
    none.line(2).qty = Decimal(1);
    sort_lines(none, LineSort::stock);
    EXPECT_EQ(none.line(2).qty, Decimal(1)) << "without descriptions nothing moves";
}

TEST(LineOps, TypedTaxGoesIntoBothCurrencies) {
    Document d;
    d.exchange_rate = Decimal(2);
    d.value = Decimal(100);
    d.tax_anal[1].ctax[0] = Decimal(20);
    d.tax_anal[1].tax[0] = Decimal(10);
    d.tax_anal[5].ctax[0] = Decimal::parse("3.30");  // a code not in the table keeps its tax
    std::array<TaxTableRow, 4> table{};
    table[0] = {" 1", {Decimal::parse("10.00"), Decimal(0), Decimal::parse("0.50"), Decimal(0)}};
    table[1] = {" 1", {Decimal(99), Decimal(99), Decimal(99), Decimal(99)}};  // the first row of a code wins
    table[2] = {"", {Decimal(7), Decimal(7), Decimal(7), Decimal(7)}};        // unused row
    const auto level = change_tax(d, table);
    EXPECT_EQ(d.tax_anal[1].ctax[0], Decimal::parse("10.00"));
    EXPECT_EQ(d.tax_anal[1].tax[0], Decimal::parse("5.00"));
    EXPECT_EQ(d.tax_anal[1].tax[2], Decimal::parse("0.25"));
    EXPECT_EQ(level[0], Decimal::parse("13.30"));
    EXPECT_EQ(level[2], Decimal::parse("0.50"));
    EXPECT_EQ(d.tax, Decimal::parse("13.80"));
    EXPECT_TRUE(d.tax_edited);
    EXPECT_TRUE(d.tax_anal[0].ctax[0].is_zero());
}

class StockItemFromLine : public SalesStockTest {};

TEST_F(StockItemFromLine, CreatesTheItemWithTheLinesCodesAndPrice) {
    Document d;
    d.invoice_line = 10;
    DocLine& l = d.line(12);
    l.desc = text::pad_right("wid-9 Blue widget", 65);
    l.sanal = "GOODS   ";
    l.taxcode = " 1";
    l.each = Decimal::parse("12.5000");
    const NewStockItem r = stock_item_add(book(), d, 2, "wid-9 Blue widget");
    ASSERT_EQ(r.outcome, NewItemOutcome::created) << r.help;
    EXPECT_EQ(r.sku, "WID-9");
    EXPECT_EQ(r.text, "WID-9 Blue widget");
    EXPECT_EQ(r.help, "The Stock Code/SKU WID-9 created.");
    EXPECT_EQ(text::trim(l.desc), "WID-9 Blue widget");
    EXPECT_EQ(l.scode, r.scode);
    EXPECT_EQ(stock::get_sc_desc(book(), r.scode), text::pad_right("Blue widget", 45));
    db::Cursor& st = table("sc_st");
    st.set_order(ST::by_code);
    ASSERT_TRUE(st.seek_exact(r.scode));
    EXPECT_EQ(st.trimmed(ST::st_sacode), "GOODS");
    EXPECT_EQ(st.number(ST::st_taxcode), Decimal(1));
    EXPECT_EQ(st.number(ST::st_retail), Decimal::parse("12.50"));
    EXPECT_EQ(st.number(ST::st_price5), Decimal::parse("12.50"));
    EXPECT_EQ(st.date(ST::st_pudate), Date::from_ymd(2025, 3, 14));
    EXPECT_EQ(st.number(ST::st_putype), Decimal(1));
}

TEST_F(StockItemFromLine, RefusesATakenCodeAUserWithoutStockRightsAndAnEmptyCode) {
    item("WID-9");
    Document d;
    d.line(1).desc = text::pad_right("wid-9 Again", 65);
    const int64_t items = table("sc_sf").count();
    NewStockItem r = stock_item_add(book(), d, 1, "wid-9 Again");
    EXPECT_EQ(r.outcome, NewItemOutcome::exists);
    EXPECT_EQ(r.message, "The Stock Code/SKU WID-9 already exists?  ");
    EXPECT_EQ(r.title, "New stock item not creaed");
    EXPECT_EQ(r.help, "The Stock Code/SKU WID-9 already exists.  No stock item created.");
    EXPECT_EQ(text::trim(d.line(1).desc), "wid-9 Again") << "the line is unchanged";
    EXPECT_EQ(text::trim(d.line(1).scode), "");

    EXPECT_EQ(stock_item_add(book(), d, 1, " leading blank").outcome, NewItemOutcome::empty_sku);

    change([](frame::CompanyContext& c) {
        c.user_profile = std::string(20, '0');
        c.user_profile[5] = '2';  // stock: view only
    });
    r = stock_item_add(book(), d, 1, "NEW-1 Thing");
    EXPECT_EQ(r.outcome, NewItemOutcome::no_rights);
    EXPECT_FALSE(r.message.empty());
    EXPECT_EQ(table("sc_sf").count(), items) << "nothing created";
}

TEST_F(StockItemFromLine, StockListFollowsTheTypedCodeInCapitalsOnly) {
    for (const char* sku : {"AB10", "AB20", "AC30", "B100"}) item(sku);
    const auto rows = stock_list_from(book(), "  AB ", 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].sku, "AB10");
    EXPECT_EQ(rows[1].sku, "AB20");
    EXPECT_EQ(rows[2].sku, "AC30") << "the list goes on in stock code order";
    EXPECT_EQ(rows[0].desc, "AB10 item");
    EXPECT_TRUE(stock_list_from(book(), "ab", 3).empty()) << "letter case counts";
    EXPECT_TRUE(stock_list_from(book(), "", 3).empty());
    EXPECT_TRUE(stock_list_from(book(), "ZZ", 3).empty());
}

}  // namespace
}  // namespace acc::sales::testing

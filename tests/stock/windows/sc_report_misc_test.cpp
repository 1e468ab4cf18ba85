// The small stock lists as a user prints them from the miscellaneous stock reports
// window: the manufacturers, the discount codes at each level of detail with their band
// names and notes, the special prices beside each item's cost by the method of its sales
// discount code, the adjustments and opening balances by reason, and the window's pages,
// lists, dates and Staff field, with the commission report called by name.
#include <gtest/gtest.h>

#include <map>

#include "data/tables_sc.h"
#include "stock/reports/sc_misc_reports.h"
#include "stock/sc_codes.h"
#include "stock/windows/sc_misc_print.h"
#include "stock/windows/sc_report_misc.h"
#include "support/recorded_openings.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

namespace r = stock::reports;

// The fixture adds to the base a bolt with known costs, plus helpers that write records and post
// movements. Tests reach a report either through the window (run_page) or by calling its function
// directly (printed).
class MiscReportsTest : public StockReportTest {
protected:
    // The base set-up runs first because the item changed next has to be on file already.
    void SetUp() override {
        StockReportTest::SetUp();
        // The list cost of 5 differs from the layer costs used later (1 and 3) and from their
        // average (2), so a cost of 5 shows that the list cost was taken. TRADE links the bolt to
        // the sales discount code whose method set_method changes.
        item(bolt).replace({{"st_control", Value("Y")}, {"st_cost", Value(Decimal(5))}, {"st_cstper", Value(Decimal(1))},
                            {"st_sdcode", Value("TRADE")}});
    }
    // The cast is unchecked, so the name opened and the class cast to must stay the same window.
    sc_report_misc& window() { return static_cast<sc_report_misc&>(open("sc_report_misc")); }
    // Runs the report of a button's page through the window.
    std::vector<std::string> run_page(sc_report_misc& w, int page) {
        // Buttons count from 0 while pages count from manufacturers, so the page's offset from
        // manufacturers is the button's index: the manufacturers page gives cmd_reports[0].
        app->click(*w.cmd_reports[static_cast<size_t>(page - sc_report_misc::manufacturers)]);
        return run_report(w);
    }
    // The clipboard is emptied first so that rows of an earlier run cannot be taken for this
    // one's.
    std::vector<std::string> printed(const std::function<void()>& run) {
        ui.clipboard.clear();
        run();
        return delivered();
    }
    // A movement of an item with a code (the reason of an adjustment).
    void move_item(const std::string& scode, bool in, int type, Date date, const char* qty, const char* code) {
        // The quantity is given as a positive number and the flag in picks the direction; the
        // reports then show an outgoing 3 as -3.00. A failed posting ends this helper at the
        // ASSERT but not the test that called it.
        StockMove m;
        m.cscode = scode;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.date = date;
        m.code = code;
        m.cost_price = Decimal(1);
        m.skip_mc_update = true;
        ASSERT_TRUE((in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).ok());
    }
    // Both codes are plain strings, customer first and item second, so swapping them still
    // compiles. They are the internal codes, padded on the left to 8 characters, not the account
    // number or SKU that the reports print. Types 1, 2 and 3 print as Price, Disc % and Markup %;
    // another number, such as 9, prints as unknown.
    void special(const std::string& acode, const std::string& scode, int type, const char* value) {
        table("sc_sp").append({{"sp_scode", Value(scode)}, {"sp_acode", Value(acode)}, {"sp_type", Value(Decimal(type))},
                               {"sp_value", Value(Decimal::parse(value))}, {"sp_udate", Value(d(2025, 2, 1))},
                               {"sp_uwho", Value("JB")}, {"sp_rdate", Value(d(2025, 9, 1))}});
    }
    // The bands are filled unevenly on purpose: band 1 has a discount of 10 and band 2 a mark-up
    // of 25, with the Y flags in the matching positions. A value printed in the wrong band or
    // column then shows up, and the percentages not given here print as 0.00.
    void discount_code(const char* type, const char* code, const char* desc, int mmeth, const std::string& notes = "") {
        table("sc_dc").append({{"dc_type", Value(type)}, {"dc_dcode", Value(code)}, {"dc_desc", Value(desc)},
                               {"dc_rate1", Value(Decimal(10))}, {"dc_mark2", Value(Decimal(25))},
                               {"dc_rateqb", Value("YNNNN")}, {"dc_markqb", Value("NYNNN")},
                               {"dc_qtyb1", Value(Decimal(100))}, {"dc_qrte1", Value(Decimal::parse("2.5"))},
                               {"dc_mmeth", Value(Decimal(mmeth))}, {"dc_notes", Value(notes)},
                               {"dc_cdate", Value(d(2025, 1, 2))}, {"dc_cwho", Value("JB")},
                               {"dc_udate", Value(d(2025, 2, 3))}, {"dc_uwho", Value("AN")}});
    }
    // Changes the method of a sales code already on file. The order is set before the seek because
    // the key is the type followed by the code padded to 8, so TRADE is sought as "S" and "TRADE
    // ". Without the ASSERT a failed seek would let replace act on whatever record the cursor
    // stood on.
    void set_method(const char* code, int mmeth) {
        db::Cursor& dc = table("sc_dc");
        dc.set_order(data::sc_dc::by_type_code);
        ASSERT_TRUE(dc.seek_exact(std::string("S") + text::pad_right(code, 8)));
        dc.replace({{"dc_mmeth", Value(Decimal(mmeth))}});
    }
};

// ---- Manufacturers.

TEST_F(MiscReportsTest, ManufacturersInCodeOrderOnlyTheUpperCaseType) {
    // The first run has no manufacturer on file and must still print the headings and the end
    // line.
    auto& w = window();
    const std::vector<std::string> empty = run_page(w, sc_report_misc::manufacturers);
    // This is an ASSERT because rows 0 to 4 are indexed next, and a shorter result would be read
    // past its end.
    ASSERT_GE(empty.size(), 5u);
    EXPECT_EQ(at(empty[0], 31, 18), "MANUFACTURERS LIST");
    EXPECT_EQ(at(empty[0], 73, 7), "Page  1");
    EXPECT_EQ(at(empty[2], 0, 4) + "|" + at(empty[2], 10, 12), "Code|Manufacturer");
    EXPECT_EQ(text::trim(empty[4]), "***  end of Manufacturers report  ***");
    // ZED is added before ACME so that code order cannot be mistaken for order of entry.
    code("M", "ZED", "Zed Engineering");
    code("M", "ACME", "Acme Fasteners");
    code("m", "LOW", "Not a manufacturer");
    // The window still shows the manufacturers page, so the report runs again without another
    // click on its button.
    const std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[3], 0, 8) + "|" + at(p[3], 10, 40), "ACME|Acme Fasteners");
    EXPECT_EQ(at(p[4], 0, 8) + "|" + at(p[4], 10, 40), "ZED|Zed Engineering");
    // The end line follows the last row after one blank: rows begin at 3, so two manufacturers put
    // it at 3 + 2 + 1 = 6, and none put it at row 4 above.
    EXPECT_EQ(text::trim(p[6]), "***  end of Manufacturers report  ***");
}

// ---- Discount codes.

TEST_F(MiscReportsTest, DiscountCodesAtTheThreeLevelsWithTheirBandNames) {
    // Only the first two names typed: the rest are blanks, 80 characters in all.
    BandNames sales{}, purchase{};
    // The ten names share one array: 0 to 4 head the discounts and 5 to 9 the mark-ups. That makes
    // index 5 the first mark-up name.
    sales[0] = "Trade";
    sales[5] = "Retail";
    purchase[0] = "Bulk";
    ASSERT_TRUE(save_band_names(book(), sales, purchase).ok());
    discount_code("S", "ANNUAL", "Annual contract", 1);
    discount_code("P", "SUPPLY", "Supplier terms", 1);
    // A name that was not typed comes back as eight blanks rather than an empty string, which
    // keeps the later names in their columns.
    EXPECT_EQ(r::discount_codes(book(), false).bands[9], std::string(8, ' '));
    // Level 1: one row a code, sales codes only.
    const std::vector<std::string> one = printed([&] { r::sc_sales_discount_codes(ctx(), Value(int64_t{1})); });
    EXPECT_EQ(at(one[0], 30, 20), "SALES DISCOUNT CODES");
    EXPECT_EQ(at(one[2], 50, 7) + "|" + at(one[2], 60, 7), "Created|Updated");
    EXPECT_EQ(at(one[3], 0, 10) + "|" + at(one[3], 10, 40) + "|" + at(one[3], 50, 8) + "|" + at(one[3], 60, 8),
              "ANNUAL|Annual contract|02/01/25|03/02/25");
    // TRADE comes from the base set-up. ANNUAL sorts before it, and SUPPLY is absent because it is
    // a purchase code.
    EXPECT_EQ(at(one[4], 0, 10), "TRADE");
    EXPECT_EQ(text::trim(one[6]), "***  end of Sales Discount Codes report  ***");
    // A level that is no number, or outside 1 to 3, is level 1.
    for (const Value& v : {Value("2"), Value(int64_t{7}), Value()})
        EXPECT_EQ(printed([&] { r::sc_sales_discount_codes(ctx(), v); }), one) << v.to_display();
    // Level 2: the band names under the headings, the percentages under them, a blank row.
    const std::vector<std::string> two = printed([&] { r::sc_sales_discount_codes(ctx(), Value(int64_t{2})); });
    // Band names are 8 columns wide, so the name at index 5 starts at column 40.
    EXPECT_EQ(at(two[3], 0, 8) + "|" + at(two[3], 40, 8), "Trade|Retail");
    EXPECT_EQ(at(two[5], 0, 10), "ANNUAL");
    // The percentages use the same 8-column steps: the first discount (10) at 0, the second, not
    // given, at 8, and the second mark-up (25) at (5 + 1) * 8 = 48.
    EXPECT_EQ(at(two[6], 0, 6) + "|" + at(two[6], 8, 6) + "|" + at(two[6], 48, 6), "10.00|0.00|25.00");
    EXPECT_EQ(text::trim(two[7]), "");
    // A code takes three rows at this level, its own, the percentages and a blank, so the code
    // after row 5 is at row 8.
    EXPECT_EQ(at(two[8], 0, 10), "TRADE");
    EXPECT_EQ(at(two[9], 8, 6), "20.00");
    // Level 3, the purchase twin: the block of 14 rows.
    const std::vector<std::string> three = printed([&] { r::sc_purchase_discount_codes(ctx(), Value(int64_t{3})); });
    EXPECT_EQ(at(three[0], 28, 23), "PURCHASE DISCOUNT CODES");
    EXPECT_EQ(at(three[3], 0, 24) + "|" + at(three[3], 24, 40), "Discount Code: SUPPLY|Description: Supplier terms");
    EXPECT_EQ(at(three[5], 0, 26), "<---Discount on Retail--->");
    EXPECT_EQ(at(three[6], 61, 12) + "|" + at(three[6], 73, 6), "For qty over|Disc");
    // Row 7 is band 1. Its flags are the first letters of dc_rateqb "YNNNN" and dc_markqb "NYNNN",
    // giving Y at column 22 and N at column 52. The first quantity break, over 100 at 2.50, is
    // printed on the same row.
    EXPECT_EQ(at(three[7], 0, 14) + "|" + at(three[7], 14, 6) + "|" + at(three[7], 22, 1) + "|" + at(three[7], 52, 1) +
                  "|" + at(three[7], 58, 14) + "|" + at(three[7], 73, 6),
              "1     Bulk|10.00|Y|N|100.00|2.50");
    // Row 8 is band 2, where the mark-up of 25 and the second letter of "NYNNN" meet.
    EXPECT_EQ(at(three[8], 44, 6) + "|" + at(three[8], 52, 1), "25.00|Y");
    EXPECT_EQ(at(three[13], 0, 24) + "|" + at(three[13], 24, 10) + "|" + at(three[13], 40, 20) + "|" +
                  at(three[13], 64, 10),
              "Created on: 02/01/25|by JB|Updated on: 03/02/25|by AN");
    // The block starts at row 3 and takes 14 rows, and one blank row comes before the end line: 3
    // + 14 + 1 = 18.
    EXPECT_EQ(text::trim(three[18]), "***  end of Purchase Discount Codes report  ***");
}

TEST_F(MiscReportsTest, LevelThreeNotesWrapToTheRowAndMoveWholeToTheNextPage) {
    // The lengths force two breaks at 80 characters. The first phrase and its space take 34, so
    // the 75 x's do not fit after it; 75 plus a space and "renewed" makes 83, so that word starts
    // a third row.
    const std::string note = "Agreed with the buyer in January; " + std::string(75, 'x') + " renewed yearly.";
    discount_code("P", "NOTED", "Noted code", 1, note);
    const std::vector<std::string> p = printed([&] { r::sc_purchase_discount_codes(ctx(), Value(int64_t{3})); });
    // q = 15: "Notes:" at q + 3, the note over 3 rows of at most 80 from q + 4.
    EXPECT_EQ(text::trim(p[18]), "Notes:");
    EXPECT_EQ(text::trim(p[19]), "Agreed with the buyer in January;");
    EXPECT_EQ(text::trim(p[20]), std::string(75, 'x'));
    EXPECT_EQ(text::trim(p[21]), "renewed yearly.");
    EXPECT_EQ(text::trim(p[24]), "***  end of Purchase Discount Codes report  ***");
    // A page too short for the notes under the block: they start the next page at row 6.
    set_slot(slot::lines_per_page, 20);
    const std::vector<std::string> q = printed([&] { r::sc_purchase_discount_codes(ctx(), Value(int64_t{3})); });
    // The search starts at 1 because row 0 holds the first page's own heading; -1 means that no
    // second heading was found.
    int second = -1;
    for (int i = 1; i < static_cast<int>(q.size()); ++i)
        if (at(q[static_cast<size_t>(i)], 28, 23) == "PURCHASE DISCOUNT CODES") second = i;
    // The rows below are indexed from second, so the test has to stop here if there is no second
    // page.
    ASSERT_GT(second, 0);
    EXPECT_EQ(at(q[static_cast<size_t>(second)], 73, 7), "Page  2");
    EXPECT_EQ(text::trim(q[static_cast<size_t>(second + 6)]), "Notes:");
    EXPECT_EQ(text::trim(q[static_cast<size_t>(second + 7)]), "Agreed with the buyer in January;");
    // The last of the three note rows is on this page too, which shows that the notes were moved
    // whole and not split.
    EXPECT_EQ(text::trim(q[static_cast<size_t>(second + 9)]), "renewed yearly.");
}

// ---- Special prices.

struct Collected : r::SpecialPriceSink {
    // Collects everything a run hands over. The rows are copied out of the span because the report
    // reuses a page's room for later rows.
    std::vector<std::string> customers;
    std::vector<r::SpecialPriceRow> rows;
    void customer(const r::SpecialPriceCustomer& c) override { customers.push_back(text::trim(c.accno)); }
    void prices(std::span<const r::SpecialPriceRow> page) override { rows.insert(rows.end(), page.begin(), page.end()); }
};

// One special price is reported again and again while the method on the discount code changes, so
// a change of cost can come from the method alone.
TEST_F(MiscReportsTest, SpecialPriceCostsByTheMethodOfTheSalesDiscountCode) {
    // Layers of 1.00 then 3.00: FIFO 1, LIFO 3, average 2, list 5 (st_cost), last 3.
    move(true, received_from_supplier, d(2025, 1, 10), "10", "1.00");
    // Equal quantities keep the average simple: (10 * 1 + 10 * 3) / 20 = 2.
    move(true, received_from_supplier, d(2025, 2, 10), "10", "3.00");
    special("       1", bolt, 2, "12.5");
    // Maps the method to the cost expected. Methods 0 and 9 stand for values outside 1 to 5, which
    // fall back to the list cost of 5.
    const std::map<int, std::string> cost = {{1, "1"}, {2, "3"}, {3, "2"}, {4, "5"}, {5, "3"}, {0, "5"}, {9, "5"}};
    for (const auto& [method, expect] : cost) {
        set_method("TRADE", method);
        // A new sink for each method, since Collected appends and the row count is checked
        // afterwards.
        Collected got;
        EXPECT_EQ(r::special_prices(book(), got), 1);
        ASSERT_EQ(got.rows.size(), 1u);
        EXPECT_EQ(got.rows[0].cost, Decimal::parse(expect)) << "method " << method;
        // The retail price is the same under all the methods; the method affects the cost alone.
        EXPECT_EQ(got.rows[0].retail, Decimal(2));
    }
    // Without a sales discount code record: the list cost.
    item(bolt).replace({{"st_sdcode", Value("NOSUCH")}});
    Collected got;
    r::special_prices(book(), got);
    EXPECT_EQ(got.rows[0].cost, Decimal(5));
}

TEST_F(MiscReportsTest, SpecialPricesCustomerByCustomerInBothWidths) {
    const std::string nut = stock_item("NUT", {{"st_retail", Value(Decimal(3))}, {"st_cost", Value(Decimal(1))}});
    const std::string old = stock_item("OLDPART", {{"st_cost", Value(Decimal(1))}});
    // The status A marks the item as archived, and the description is too long to fit in front of
    // the [ARCHIVED] mark.
    code_record(old).replace({{"sf_status", Value("A")}, {"sf_desc", Value("Discontinued brass fitting")}});
    // AARDVARK has a higher internal code than ACME but an earlier account number, so the expected
    // order shows that customers are listed by account number.
    table("sl_ac").append({{"ac_acode", Value("       2")}, {"ac_accno", Value("AARDVARK")}, {"ac_name", Value("Aardvark plc")}});
    table("sl_ac").append({{"ac_acode", Value("       3")}, {"ac_accno", Value("NOBODY")}, {"ac_name", Value("No prices")}});
    special("       1", bolt, 1, "1.75");
    special("       1", nut, 3, "40");
    special("       1", "   99999", 9, "7");  // the item is gone
    special("       2", old, 2, "5");
    Collected got;
    // The count is of prices, not customers: one for AARDVARK and three for ACME. NOBODY has no
    // prices and is not handed to the sink at all.
    EXPECT_EQ(r::special_prices(book(), got), 4);
    EXPECT_EQ(got.customers, (std::vector<std::string>{"AARDVARK", "ACME"}));
    // A price whose item is gone is still reported, with a fixed text as its description and found
    // set to false.
    EXPECT_EQ(got.rows[3].desc, r::item_not_found);
    EXPECT_FALSE(got.rows[3].found);

    const std::vector<std::string> p = printed([&] { r::sc_special_prices(ctx(), 1); });
    EXPECT_EQ(at(p[0], 37, 19), "SPECIAL PRICES LIST");
    EXPECT_EQ(at(p[2], 89, 6), "Type");
    EXPECT_EQ(text::trim(p[4]), "Customer: AARDVARK  Aardvark plc");
    // Joins the cells of a narrow row as SKU, description, cost, retail, special value and type,
    // so one comparison covers the whole row.
    const auto row = [](const std::string& l) {
        return at(l, 0, 20) + "|" + at(l, 20, 27) + "|" + at(l, 47, 14) + "|" + at(l, 61, 14) + "|" + at(l, 75, 14) +
               "|" + text::trim(text::substr(l, 89, 50));
    };
    // The description has 27 columns and " [ARCHIVED]" takes 11 of them, so the text is cut to 16
    // characters and the mark stays whole. No retail price was given, hence 0.00.
    EXPECT_EQ(row(p[6]), "OLDPART|Discontinued bra [ARCHIVED]|1.00|0.00|5.00|Disc %");
    // A customer's name stands two rows above its first price, and the next name three rows below
    // the last one: 4, 6, then 9.
    EXPECT_EQ(text::trim(p[9]), "Customer: ACME  Acme Ltd");
    EXPECT_EQ(row(p[11]), "BOLT|Widget BOLT|5.00|2.00|1.75|Price");
    EXPECT_EQ(row(p[12]), "NUT|Widget NUT|1.00|3.00|40.00|Markup");  // the word ends at the edge
    // For a missing item the SKU, cost and retail are blank rather than 0.00, while the special
    // value is still printed. The type has six columns, which cuts its word short.
    EXPECT_EQ(row(p[13]), "|Not found?|||7.00|Unknow");
    EXPECT_EQ(text::trim(p[16]), "***  end of Special Prices report  ***");
    // The type starts at column 89 and has 6 columns, so 95 is the widest a row may be.
    EXPECT_LE(p[12].size(), 95u);

    const std::vector<std::string> wide = printed([&] { r::sc_special_prices(ctx(), 2); });
    EXPECT_EQ(at(wide[0], 56, 19), "SPECIAL PRICES LIST");
    EXPECT_EQ(at(wide[2], 47, 8) + "|" + at(wide[2], 105, 7) + "|" + at(wide[2], 123, 9), "DiscCode|Updated|ReviewDue");
    // The wide layout leaves two columns fewer for the description than the narrow one, so 14
    // characters remain before the mark.
    EXPECT_EQ(at(wide[6], 20, 27), "Discontinued b [ARCHIVED]");
    EXPECT_EQ(at(wide[11], 47, 8) + "|" + at(wide[11], 97, 8) + "|" + at(wide[11], 105, 8) + "|" + at(wide[11], 115, 8) +
                  "|" + at(wide[11], 123, 8),
              "TRADE|Price|01/02/25|JB|01/09/25");
    // Here the type has 8 columns, enough for the percent sign that the narrow list drops.
    EXPECT_EQ(at(wide[12], 97, 8), "Markup %");
    EXPECT_EQ(text::trim(wide[16]), "***  end of Special Prices report  ***");
}

TEST_F(MiscReportsTest, SpecialPricesOverPagesOfCustomersEachRowWithItsOwnItem) {
    // More customers than the first batch of them read, each naming the same items in
    // turn; pages of three rows, so each row's room is reused by rows of other items and
    // a customer's rows are split where the caller's pages end.
    const std::string nut = stock_item("NUT", {{"st_retail", Value(Decimal(3))}, {"st_cost", Value(Decimal(1))}});
    const std::string bare = stock_item("BARE");
    // An item without a data record still counts as found: its SKU and description are known, and
    // cost and retail become 0.
    item(bare).delete_record();  // its code record stays, without a data record
    const std::string gone = "   99999";
    struct Shown {
        std::string sku, desc;
        bool found;
        std::string cost, retail, sdcode;
    };
    // The map is keyed by internal item code, so walking it gives the order in which the report
    // must list each customer's prices.
    const std::map<std::string, Shown> shown = {
        {bolt, {"BOLT", "Widget BOLT", true, "5", "2", "TRADE"}},
        {nut, {"NUT", "Widget NUT", true, "1", "3", ""}},
        {bare, {"BARE", "Widget BARE", true, "0", "0", ""}},
        {gone, {"", r::item_not_found, false, "0", "0", ""}},
    };
    constexpr int customers = 11;
    std::vector<std::string> accnos;
    for (int k = 1; k <= customers; ++k) {
        // With k = 1 this gives the internal code "     101" and the account C101. All the numbers
        // have three digits, so sorting them as text keeps them in the order of k.
        const std::string acode = text::pad_left(std::to_string(100 + k), 8);
        accnos.push_back("C" + std::to_string(100 + k));
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accnos.back())}, {"ac_name", Value("N")}});
        // The type changes with the customer: k = 1, 2, 3 give 2, 3, 1. A row carrying another
        // customer's kind can therefore be noticed.
        for (const auto& [scode, s] : shown) special(acode, scode, 1 + k % 3, "1");
    }
    // Pairs each row with the customer announced last. This relies on customer being called before
    // that customer's first prices, since back() needs an entry.
    struct Rows : r::SpecialPriceSink {
        std::vector<std::string> customers;
        std::vector<std::pair<std::string, r::SpecialPriceRow>> rows;
        void customer(const r::SpecialPriceCustomer& c) override { customers.push_back(text::trim(c.accno)); }
        void prices(std::span<const r::SpecialPriceRow> page) override {
            // Within one page of three: a page never runs on past the end of the caller's.
            ASSERT_FALSE(page.empty());
            // Compares the page numbers of the first and last row received, before they are added.
            // With 4 rows already in, 2 more are rows 4 and 5, both on page 1 (4 / 3 and 5 / 3); a
            // third would be row 6 on page 2 and fail.
            EXPECT_EQ(rows.size() / 3, (rows.size() + page.size() - 1) / 3) << "page from row " << rows.size();
            for (const r::SpecialPriceRow& p : page) rows.emplace_back(customers.back(), p);
        }
    } got;
    EXPECT_EQ(r::special_prices(book(), got, 3), customers * 4);
    EXPECT_EQ(got.customers, accnos);  // ACME has none
    // The loops below index got.rows without a further check, so a wrong count has to end the test
    // here.
    ASSERT_EQ(got.rows.size(), static_cast<size_t>(customers * 4));
    size_t i = 0;
    for (int k = 1; k <= customers; ++k)
        for (const auto& [scode, s] : shown) {  // in internal item code order
            const auto& [accno, row] = got.rows[i++];
            const std::string where = accno + " " + scode;
            EXPECT_EQ(accno, accnos[static_cast<size_t>(k - 1)]) << where;
            EXPECT_EQ(text::trim(row.sku), s.sku) << where;
            EXPECT_EQ(text::trim(row.desc), s.desc) << where;
            EXPECT_EQ(row.found, s.found) << where;
            EXPECT_FALSE(row.archived) << where;
            EXPECT_EQ(row.cost, Decimal::parse(s.cost)) << where;
            EXPECT_EQ(row.retail, Decimal::parse(s.retail)) << where;
            EXPECT_EQ(text::trim(row.sdcode), s.sdcode) << where;
            // Repeats the formula used when the prices were written, so the kind is checked
            // against the customer it belongs to.
            EXPECT_EQ(row.kind, r::special_price_kind(1 + k % 3)) << where;
        }
}

TEST_F(MiscReportsTest, ACustomerBlockStartsANewPageAndRunsOnWithoutItsRow) {
    set_slot(slot::lines_per_page, 14);
    std::vector<std::string> items;
    // The SKUs run from P10 to P21, all of the same length, so their text order is also the order
    // in which they were made.
    for (int i = 0; i < 12; ++i) items.push_back(stock_item("P" + std::to_string(10 + i)));
    table("sl_ac").append({{"ac_acode", Value("       2")}, {"ac_accno", Value("BBB")}, {"ac_name", Value("Second")}});
    // ACME gets P10 to P16 and BBB gets P17 to P21, so the SKU printed shows where a page was
    // broken.
    for (int i = 0; i < 7; ++i) special("       1", items[static_cast<size_t>(i)], 1, "1");
    for (int i = 7; i < 12; ++i) special("       2", items[static_cast<size_t>(i)], 1, "1");
    const std::vector<std::string> p = printed([&] { r::sc_special_prices(ctx(), 1); });
    // ACME's seven rows from row 6 to 12; BBB's block (12 + 5 > 14) on page 2 at row 4.
    EXPECT_EQ(text::trim(p[4]), "Customer: ACME  Acme Ltd");
    EXPECT_EQ(at(p[12], 0, 20), "P16");
    int page2 = -1;
    for (int i = 1; i < static_cast<int>(p.size()); ++i)
        if (at(p[static_cast<size_t>(i)], 89, 8) == "Page  2") page2 = i;
    ASSERT_GT(page2, 0);
    EXPECT_EQ(text::trim(p[static_cast<size_t>(page2 + 4)]), "Customer: BBB  Second");
    // P17 is BBB's first item, so none of that customer's prices were left behind on page 1.
    EXPECT_EQ(at(p[static_cast<size_t>(page2 + 6)], 0, 20), "P17");
}

// ---- Adjustments by reason.

struct Grouped : r::AdjustmentSink {
    // Records the calls as text in the order they arrive, headings and movements together, so one
    // comparison checks both the grouping and the order. A movement reads as type, SKU and signed
    // quantity.
    std::vector<std::string> lines;
    void reason(const frame::CodeRow& r) override { lines.push_back(r.code + ":"); }
    void movements(std::span<const ReportAdjustment> page) override {
        for (const ReportAdjustment& a : page)
            lines.push_back(std::to_string(a.type) + " " + text::trim(a.sku) + " " + a.qty.to_string(2));
    }
};

TEST_F(MiscReportsTest, AdjustmentsGroupedByReasonOverTheDates) {
    Grouped none;
    // Without reasons on file there is nothing to group by: the count is 0 and the sink is not
    // called.
    EXPECT_EQ(r::adjustments_analysis(book(), "", d(2025, 2, 1), d(2025, 2, 28), none), 0);
    EXPECT_TRUE(none.lines.empty()) << "no reasons on file";
    code("K", "DAMAGE", "Damaged in store");
    code("K", "COUNT", "Stock count");
    code("K", "THEFT", "Theft");
    const std::string nut = stock_item("NUT");
    // This movement and the one on 28 February fall on the first and last day of the range and
    // must be included. The opening balance shows that type 6 is listed beside the adjustments of
    // type 5.
    move_item(bolt, true, opening_balance, d(2025, 2, 1), "20", "COUNT");
    move_item(nut, true, adjustment, d(2025, 2, 14), "4", "COUNT");
    move_item(bolt, false, adjustment, d(2025, 2, 28), "3", "DAMAGE");
    move_item(bolt, false, adjustment, d(2025, 3, 1), "1", "DAMAGE");   // after the range
    move_item(bolt, true, adjustment, d(2025, 1, 31), "1", "DAMAGE");   // before it
    move_item(bolt, true, received_from_supplier, d(2025, 2, 10), "5", "DAMAGE");  // a supplier of that code
    Grouped all;
    // Eight blanks ask for all the reasons, as the empty string does. The result counts the three
    // movements; THEFT has none but is still announced.
    EXPECT_EQ(r::adjustments_analysis(book(), std::string(8, ' '), d(2025, 2, 1), d(2025, 2, 28), all), 3);
    EXPECT_EQ(all.lines, (std::vector<std::string>{"COUNT:", "6 BOLT 20.00", "5 NUT 4.00", "DAMAGE:", "5 BOLT -3.00",
                                                   "THEFT:"}));
    Grouped one;
    r::adjustments_analysis(book(), "DAMAGE", d(2025, 2, 1), d(2025, 2, 28), one);
    EXPECT_EQ(one.lines, (std::vector<std::string>{"DAMAGE:", "5 BOLT -3.00"}));

    // The quantities per item equal the item's adjustment and opening movements of the range.
    std::map<std::string, Decimal> listed, moved;
    // Adds up the quantities by internal item code, whatever the reason, to compare the report
    // with the movement table itself.
    struct Sum : r::AdjustmentSink {
        std::map<std::string, Decimal>& by;
        explicit Sum(std::map<std::string, Decimal>& b) : by(b) {}
        void reason(const frame::CodeRow&) override {}
        void movements(std::span<const ReportAdjustment> page) override {
            for (const ReportAdjustment& a : page) by[a.scode] += a.qty;
        }
    } sum(listed);
    r::adjustments_analysis(book(), "", d(2025, 2, 1), d(2025, 2, 28), sum);
    db::Cursor& mo = table("sc_mo");
    // The loop ends either when skip fails or at the end of the table.
    for (bool ok = mo.go_top(); ok && !mo.eof(); ok = mo.skip()) {
        const int type = static_cast<int>(mo.integer("mo_type"));
        const Date dt = mo.date("mo_date");
        // Both ends of the range are included; the negated comparisons need nothing but the
        // less-than operator of Date. Types 5 and 6 are adjustment and opening_balance, so the
        // supplier receipt is left out.
        if ((type == 5 || type == 6) && !(dt < d(2025, 2, 1)) && !(d(2025, 2, 28) < dt)) moved[mo.text("mo_scode")] += mo.number("mo_qty");
    }
    // Both sides come to 17 for the bolt (20 - 3) and 4 for the nut.
    EXPECT_EQ(listed, moved);

    // Printed: the heading, each reason's description, its rows, blank rows for none.
    const std::vector<std::string> p = printed([&] { r::sc_adjustments_analysis(ctx(), "", d(2025, 2, 1), d(2025, 2, 28)); });
    EXPECT_EQ(at(p[0], 34, 26) + "|" + at(p[0], 86, 8), "STOCK ADJUSTMENTS ANALYSIS|Page   1");
    EXPECT_EQ(text::trim(p[2]), "Stock movements between 01/02/25 and 28/02/25");
    EXPECT_EQ(at(p[4], 80, 14), "Quantity");
    EXPECT_EQ(text::trim(p[6]), "Stock count");
    EXPECT_EQ(at(p[8], 5, 8) + "|" + at(p[8], 15, 20) + "|" + at(p[8], 35, 40) + "|" + at(p[8], 80, 14),
              "01/02/25|BOLT|Widget BOLT|20.00");
    // The next reason's description comes four rows below the last movement of the one before: row
    // 9 to 13 here, and row 15 to 19 for Theft.
    EXPECT_EQ(text::trim(p[13]), "Damaged in store");
    EXPECT_EQ(at(p[15], 80, 14), "-3.00");
    EXPECT_EQ(text::trim(p[19]), "Theft");
    EXPECT_EQ(text::trim(p[26]), "***  end of Stock Adjustments Analysis report  ***");
    const std::vector<std::string> q =
        printed([&] { r::sc_adjustments_analysis(ctx(), "THEFT", d(2025, 2, 1), d(2025, 2, 28)); });
    EXPECT_EQ(at(q[2], 60, 20), "For specific reason:");
}

// Each row names its own item, found or gone, wherever its code falls among the others of
// its page, and an item met again on a later page is named as on the first.
TEST_F(MiscReportsTest, AdjustmentsNameEachRowsItemFoundOrGone) {
    code("K", "COUNT", "Stock count");
    const std::string nut = stock_item("NUT"), washer = stock_item("WASHER");
    // The movements go washer, nut, bolt, nut, washer by date, which is not the order in which the
    // items were made. The quantities 1 to 5 identify the rows.
    move_item(washer, true, adjustment, d(2025, 2, 1), "1", "COUNT");
    move_item(nut, true, adjustment, d(2025, 2, 2), "2", "COUNT");
    move_item(bolt, true, adjustment, d(2025, 2, 3), "3", "COUNT");
    move_item(nut, true, adjustment, d(2025, 2, 4), "4", "COUNT");
    move_item(washer, true, adjustment, d(2025, 2, 5), "5", "COUNT");
    // The nut's code record is deleted after its movements are posted, so they stay on file and
    // name an item that is gone.
    code_record(nut).delete_record();
    struct Named : r::AdjustmentSink {
        std::vector<std::string> rows;
        void reason(const frame::CodeRow&) override {}
        void movements(std::span<const ReportAdjustment> page) override {
            for (const ReportAdjustment& a : page)
                rows.push_back(a.qty.to_string(0) + (a.item_found ? " " + text::trim(a.sku) + "/" + text::trim(a.desc)
                                                                   : " gone"));
        }
    };
    // With 256 all five rows fit in one page. With 2 the pages hold rows 1-2, 3-4 and 5, so the
    // nut is met again on the second page and the washer on the third.
    for (size_t page_rows : {size_t{256}, size_t{2}}) {
        SCOPED_TRACE(page_rows);
        Named named;
        EXPECT_EQ(r::adjustments_analysis(book(), "", d(2025, 2, 1), d(2025, 2, 28), named, page_rows), 5);
        EXPECT_EQ(named.rows, (std::vector<std::string>{"1 WASHER/Widget WASHER", "2 gone", "3 BOLT/Widget BOLT", "4 gone",
                                                        "5 WASHER/Widget WASHER"}));
    }
}

// A screen of rows: the pages come as soon as they are full, whatever reason they fall
// in, and a screen that is full stops the run at its last row.
TEST_F(MiscReportsTest, AdjustmentsComeInPagesOfTheSizeAskedAndAFullScreenStopsTheRun) {
    code("K", "COUNT", "Stock count");
    code("K", "DAMAGE", "Damaged in store");
    // Three movements for each reason, with all the COUNT dates before the DAMAGE dates and
    // quantities 1 to 3, so a row's place in the run can be read from its text.
    for (int day = 1; day <= 3; ++day) {
        move_item(bolt, true, adjustment, d(2025, 2, day), std::to_string(day).c_str(), "COUNT");
        move_item(bolt, false, adjustment, d(2025, 2, 10 + day), std::to_string(day).c_str(), "DAMAGE");
    }
    // Adds to Grouped the sizes of the pages and a limit on the rows. A wanted of 0 means no
    // limit.
    struct Screen : Grouped {
        size_t wanted = 0, rows = 0;
        std::vector<size_t> pages;
        void movements(std::span<const ReportAdjustment> page) override {
            Grouped::movements(page);
            pages.push_back(page.size());
            rows += page.size();
        }
        // The report asks this to learn whether to go on; the answer turns false once the wanted
        // number of rows has been received.
        bool more() const override { return !wanted || rows < wanted; }
    };
    Grouped whole;
    ASSERT_EQ(r::adjustments_analysis(book(), "", d(2025, 2, 1), d(2025, 2, 28), whole), 6);
    struct Case {
        size_t page_rows, wanted;
        int64_t given;
        std::vector<size_t> pages;
    };
    // In the first case COUNT's three rows come as 2 and 1, DAMAGE's first row fills the page
    // begun, and its last two make a full page: 2, 1, 1, 2.
    const Case cases[] = {
        {2, 0, 6, {2, 1, 1, 2}},  // every row, the second reason's first page filling the page begun
        {4, 4, 4, {3, 1}},        // a screen of 4: the second reason's first row only
        {3, 3, 3, {3}},           // the first reason fills the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page_rows);
        Screen screen;
        screen.wanted = c.wanted;
        EXPECT_EQ(r::adjustments_analysis(book(), "", d(2025, 2, 1), d(2025, 2, 28), screen, c.page_rows), c.given);
        EXPECT_EQ(screen.pages, c.pages);
        // Counts the rows plus the headings before them. Four rows reach into the second reason,
        // so 4 + 2 = 6 lines; three rows end with the first, so 3 + 1 = 4, and DAMAGE must not be
        // announced. Without a limit it is the whole run.
        const size_t lines = c.wanted ? c.wanted + (c.wanted > 3 ? 2 : 1) : whole.lines.size();
        // A stopped run must equal the beginning of the full one, so the limit may shorten the
        // output but not change or reorder it.
        EXPECT_EQ(screen.lines, std::vector<std::string>(whole.lines.begin(), whole.lines.begin() + lines));
    }
}

// ---- The window.

TEST_F(MiscReportsTest, TheWindowShowsAPageAndRunsItsReportWithItsValues) {
    code("K", "DAMAGE", "Damaged in store");
    code("K", "COUNT", "Stock count");
    // Fixes the working date in January, before the window opens, so that the month before it lies
    // in the previous year.
    app->program.date_use_todays_date = false;
    app->program.date = d(2025, 1, 15);
    auto& w = window();
    EXPECT_EQ(w.caption(), "Stock Control  -  Miscellaneous Reports");
    // Until a report is chosen the window shows its first page and no Report button.
    EXPECT_FALSE(w.cmd_report.visible());
    EXPECT_EQ(w.pgf.active_page(), 1);
    // The reasons are listed in code order, COUNT before DAMAGE, although they were added the
    // other way round; the entry for all of them comes first.
    EXPECT_EQ(w.reason_desc, (std::vector<std::string>{"ALL REASONS", "Stock count", "Damaged in store"}));
    // The month before the working date on both date pairs, with the day names.
    for (const auto* pair : {&w.comm_dates, &w.adjust_dates}) {
        EXPECT_EQ(pair->from->value().date(), d(2024, 12, 1));
        EXPECT_EQ(pair->to->value().date(), d(2024, 12, 31));
        EXPECT_EQ(pair->from_day->caption(), "Sunday");
        EXPECT_EQ(pair->to_day->caption(), "Tuesday");
    }
    app->mouse_enter(*w.cmd_reports[4]);
    EXPECT_EQ(w.help_text.caption(),
              "This will produce a simple list of customers and any stock items for which they have a special price.");
    app->mouse_leave(*w.cmd_reports[4]);
    EXPECT_EQ(w.help_text.caption(), "");
    app->click(*w.cmd_reports[1]);
    EXPECT_EQ(w.pgf.active_page(), sc_report_misc::sales_codes);
    EXPECT_TRUE(w.cmd_report.visible());
    // Each page's values go to its report.
    app->set_value_as_user(*w.cbo_sales_detail, Value("Full details (6 lines/code, minimum)"));
    // Moving the focus away makes the window take the list's new value before the report runs.
    app->set_focus(w.cmd_report.button());
    EXPECT_EQ(at(run_report(w)[3], 0, 24), "Discount Code: TRADE");
    app->click(*w.cmd_reports[4]);
    app->set_value_as_user(*w.opt_width, Value(int64_t{2}));
    EXPECT_EQ(at(run_report(w)[0], 56, 19), "SPECIAL PRICES LIST");
    // The last day of the default range, so the movement is found without typing any dates.
    move_item(bolt, true, adjustment, d(2024, 12, 31), "2", "DAMAGE");
    app->click(*w.cmd_reports[5]);
    app->set_value_as_user(*w.cbo_reason, Value("Damaged in store"));
    app->set_focus(w.cmd_report.button());
    const std::vector<std::string> adj = run_report(w);
    EXPECT_EQ(text::trim(adj[6]), "Damaged in store");
    EXPECT_EQ(at(adj[8], 15, 20), "BOLT");
    // A result of -1 means that the text is on no row: the other reason was left out.
    EXPECT_EQ(find(adj, "Stock count"), -1);
    // Pressed again: the selector stays, the inputs keep their values.
    app->click(*w.cmd_reports[5]);
    EXPECT_TRUE(w.cmd_report.visible());
    // List entries count from 1, with ALL REASONS as the first, so the third entry is "Damaged in
    // store".
    EXPECT_EQ(w.cbo_reason->list_index(), 3);
    // Reversed dates colour both and still run (an empty list).
    app->set_value_as_user(*w.adjust_dates.to, Value(d(2024, 11, 30)));
    app->set_focus(*w.cbo_reason);
    EXPECT_EQ(w.adjust_dates.from->back_colour(), frame::mandatory_colour);
    EXPECT_TRUE(w.cmd_report.button().enabled());
    EXPECT_EQ(find(run_report(w), "BOLT"), -1);
}

TEST_F(MiscReportsTest, TheCommissionPageCallsTheReportByName) {
    std::vector<std::string> opened;
    // Openings of these two names are recorded as text, the name and then its arguments separated
    // by bars, so the call itself can be checked.
    acc::testing::record_openings(registry, opened, {"sc_sales_commission", "find_employee"});
    create("em_ed");
    table("em_ed").append({{"ed_id", Value("E0000007")}, {"ed_ref", Value("JB")}, {"ed_fname", Value("Jo")},
                           {"ed_lname", Value("Bloggs")}, {"ed_srep", Value("Y")}});
    auto& w = window();
    app->click(*w.cmd_reports[3]);
    EXPECT_EQ(w.pgf.active_page(), sc_report_misc::commission);
    // Defaults: summary, grand total only, all staff.
    run_report(w);
    ASSERT_EQ(opened.size(), 1u);
    // The arguments are the detail entry, the total entry, the two dates and the staff member. The
    // empty last one means all staff.
    EXPECT_EQ(opened.back(), "sc_sales_commission|1|1|20250201|20250228|");
    // The Total list only with "Summary Only"; its position is still passed.
    app->set_value_as_user(*w.cbo_comm_total, Value("Quarterly"));
    app->set_value_as_user(*w.cbo_comm_detail, Value("Detail each Sale"));
    app->set_focus(*w.txt_staff);
    EXPECT_FALSE(w.cbo_comm_total->enabled());
    app->set_value_as_user(*w.txt_staff, Value("JB"));
    app->set_focus(*w.cbo_comm_detail);
    EXPECT_EQ(w.lbl_staff->caption(), "Jo Bloggs");
    run_report(w);
    // The employee is typed by the reference JB but passed on as the id E0000007. The total
    // position, 5 for "Quarterly", goes along although its list is disabled.
    EXPECT_EQ(opened.back(), "sc_sales_commission|2|5|20250201|20250228|E0000007");
    app->set_value_as_user(*w.cbo_comm_detail, Value("Summary Only"));
    app->set_focus(*w.txt_staff);
    EXPECT_TRUE(w.cbo_comm_total->enabled());
    // A staff member not on file: Report off, nothing run for everybody instead.
    app->set_value_as_user(*w.txt_staff, Value("ZZ"));
    app->set_focus(*w.cbo_comm_detail);
    EXPECT_EQ(w.lbl_staff->caption(), "Not found?");
    EXPECT_EQ(ui.message_texts().back(), staff_not_found_text);
    EXPECT_FALSE(w.cmd_report.button().enabled());
    const size_t calls = opened.size();
    // Calling the method directly goes past the disabled button and shows that run_report itself
    // refuses; the number of recorded openings must not change.
    w.run_report();
    EXPECT_EQ(opened.size(), calls);
    // A leaving date is told, and the employee still chosen.
    db::Cursor& ed = table("em_ed");
    // The table holds one employee, so its first record is the one to change.
    ASSERT_TRUE(ed.go_top());
    ed.replace({{"ed_edate", Value(d(2024, 6, 30))}});
    app->set_value_as_user(*w.txt_staff, Value("JB"));
    app->set_focus(*w.cbo_comm_detail);
    // The message is the fixed text followed by the date with a four-digit year and five trailing
    // blanks.
    EXPECT_EQ(ui.message_texts().back(), std::string(staff_left_text) + "30/06/2024     ");
    EXPECT_TRUE(w.cmd_report.button().enabled());
}

TEST_F(MiscReportsTest, AListLeftWithoutAnEntryKeepsReportOff) {
    std::vector<std::string> opened;
    acc::testing::record_openings(registry, opened, {"sc_sales_commission"});
    auto& w = window();
    struct Case {
        int button;
        // A pointer to the window's member, so the table can name the lists without the window;
        // w.*c.list finds the actual list in the loop.
        forms::ComboBox* sc_report_misc::*list;
        const char* message;
    };
    // The two cases for button 3 depend on their order. The first leaves the detail list on entry
    // 1, "Summary Only", which keeps the Total list enabled for the second.
    const Case cases[] = {{1, &sc_report_misc::cbo_sales_detail, sales_detail_text},
                          {2, &sc_report_misc::cbo_purchase_detail, detail_text},
                          {3, &sc_report_misc::cbo_comm_detail, detail_text},
                          {3, &sc_report_misc::cbo_comm_total, total_text},
                          {5, &sc_report_misc::cbo_reason, reason_text}};
    for (const Case& c : cases) {
        app->click(*w.cmd_reports[static_cast<size_t>(c.button)]);
        forms::ComboBox& l = *(w.*c.list);
        app->set_value_as_user(l, Value("no such entry"));
        // Going to the Help button leaves the list, and that is when its entry is checked.
        app->set_focus(w.cmd_help);
        EXPECT_EQ(ui.message_texts().back(), c.message);
        EXPECT_EQ(ui.last_message()->message.title, "Invalid selection");
        EXPECT_EQ(l.back_colour(), frame::mandatory_colour);
        EXPECT_FALSE(w.cmd_report.button().enabled());
        ui.clipboard.clear();
        // As with the staff member, the method is called past the disabled button and must deliver
        // nothing.
        w.run_report();
        EXPECT_TRUE(ui.clipboard.empty());
        l.set_list_index(1);
        // The list has to receive the focus again before it can be left a second time, which
        // repeats the check with a valid entry.
        app->set_focus(l);
        app->set_focus(w.cmd_help);
        EXPECT_TRUE(w.cmd_report.button().enabled());
    }
    // Commission pages with an invalid list were among the cases, and none of those runs reached
    // the commission report.
    EXPECT_TRUE(opened.empty());
    // A run while another report is in progress is refused: nothing delivered.
    app->report.running = true;
    app->click(*w.cmd_reports[0]);
    EXPECT_TRUE(run_report(w).empty());
    EXPECT_EQ(ui.message_texts().back(), frame::report_busy_text);
    app->report.running = false;
    EXPECT_FALSE(run_report(w).empty());
}

}  // namespace
}  // namespace acc::stock::testing

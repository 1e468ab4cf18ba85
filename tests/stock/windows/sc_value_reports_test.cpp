// The stock valuation, the general price list, the last purchase report and the stock
// item cost analysis as a user runs them from their windows: the figures of each report
// from small books moved through the stock owner, the windows' checks that hold Report
// back, and the reports reading without taking anything from stock.
#include <gtest/gtest.h>

#include "frame/menu/main_menu.h"
#include "platform/forms/menu.h"
#include "stock/reports/sc_last_purchase.h"
#include "stock/reports/sc_price_list.h"
#include "stock/reports/sc_valuation.h"
#include "stock/windows/sc_report_cost_analysis.h"
#include "stock/windows/sc_report_general_price_list.h"
#include "stock/windows/sc_report_last_purchase.h"
#include "stock/windows/sc_report_valuation.h"
#include "support/stock_check.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

namespace r = reports;

// Shared books for the report tests: FIFO costing and one controlled item, BOLT. Tests move stock,
// open a window through the menu or directly, run it to printed lines and read figures by column.
// layers() is taken before and after a run to show that reporting changed no stock.
class ValueReportsTest : public StockReportTest {
protected:
    // Runs the base set-up first, because change() and set_item() work on the books and the item
    // it makes.
    void SetUp() override {
        StockReportTest::SetUp();
        // Later figures rest on this choice: the item's stored stock value, and the valuation run
        // that prints no method line.
        change([](frame::CompanyContext& c) { c.app_sc_get_cost_method = fifo; });
        // The list cost of 2.5 differs from the receipt prices of 2.00 and 3.00 used below, so
        // LIST gives a figure of its own: 15 x 2.5 = 37.50. Both pers are 1, so prices are per
        // single unit.
        set_item(bolt, {{"st_control", Value("Y")}, {"st_cost", Value(Decimal::parse("2.5"))},
                        {"st_cstper", Value(Decimal(1))}, {"st_retper", Value(Decimal(1))}});
    }
    // Overwrites fields of an item already on file. replace() writes to the record the cursor
    // stands on, so the order is set and the code found first; a failed seek returns before
    // anything is written.
    void set_item(const std::string& scode, const std::vector<db::Assignment>& fields) {
        db::Cursor& st = table("sc_st");
        st.set_order(data::sc_st::by_code);
        ASSERT_TRUE(st.seek_exact(scode));
        st.replace(fields);
    }
    // Receipts of 10 at 2.00 and 10 at 3.00 from the supplier, then 5 sold at their FIFO cost.
    void two_receipts_and_a_sale() {
        // Leaves 15 in stock. The sale uses 5 of the January layer, so FIFO holds 5 x 2.00 + 10 x
        // 3.00 = 40.00, and LIFO would hold 10 x 2.00 + 5 x 3.00 = 35.00.
        move(true, received_from_supplier, d(2025, 1, 10), "10", "2.00", "       7", "2");
        move(true, received_from_supplier, d(2025, 2, 10), "10", "3.00", "       7", "2");
        move(false, sold, d(2025, 3, 1), "5", "2.00", "       1", "5.00");
    }
    // The movements' layers and quantities, to see that a report took nothing.
    std::vector<std::string> layers() {
        // One string for each movement (quantity, FIFO and LIFO amounts), then one for each item
        // (quantity in stock, total cost). Comparing the whole list also catches a record added or
        // removed, not only a changed amount.
        std::vector<std::string> out;
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        for (mo.go_top(); !mo.eof(); mo.skip())
            out.push_back(mo.get("mo_qty").to_display() + "/" + mo.get("mo_qtyfifo").to_display() + "/" +
                          mo.get("mo_qtylifo").to_display());
        db::Cursor& st = s.open("sc_st");
        for (st.go_top(); !st.eof(); st.skip())
            out.push_back(st.get("st_qty_stk").to_display() + "/" + st.get("st_tot_cst").to_display());
        return out;
    }
    // Opens a window by choosing its bar, so the menu's wiring is tested along with the report.
    // The bar is the menu choice's number as text and the name is the one the form is found under.
    template <class W>
    W& from_menu(const char* bar, const char* name) {
        frame::install_main_menu(*app);
        app->program.menu = true;
        change([](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        app->program.menu_trad();
        // The pad comes first, then the bar within it.
        const std::vector<std::string_view> path = {"_pad_sc", bar};
        EXPECT_TRUE(app->program.menubar->choose(*app, path));
        auto* w = dynamic_cast<W*>(app->find_form(name));
        EXPECT_NE(w, nullptr) << "a placeholder opened";
        return *w;
    }
    // The detail lines after the heading row that starts with `head`: each as columns.
    std::vector<std::string> details(const std::vector<std::string>& p, const std::string& head,
                                     const std::vector<std::pair<size_t, size_t>>& cols) {
        std::vector<std::string> rows;
        const int h = find(p, head);
        // A missing heading gives the same empty list as a heading with no lines under it. A test
        // that expects no rows therefore needs another check to show that the report was printed.
        if (h < 0) return rows;
        for (size_t i = static_cast<size_t>(h) + 1; i < p.size(); ++i) {
            // The list ends at the first blank line, rule, or totals rule set in from the left.
            // Rows beyond that point, such as those of a later page, are not gathered.
            if (text::trim(p[i]).empty() || text::trim(p[i]).rfind("---", 0) == 0 || p[i].find("    ----") != std::string::npos)
                break;
            std::string row;
            // The bar is left out only while the row is still empty, so a blank column shows as
            // two bars together: code, no star, 10.00 and no second price read "BOLT||10.00|". The
            // first column asked for should be one that is filled, such as the code.
            for (const auto& [c, n] : cols) row += (row.empty() ? "" : "|") + at(p[i], c, n);
            rows.push_back(row);
        }
        return rows;
    }
};

// ---- Valuation.

TEST(ValuationMethods, TheFiveValuesOfTheSameMovements) {
    // 10 in at 2.00, 10 in at 3.00, 5 out at a total cost of 10.00.
    const std::vector<r::ValuationMove> m = {{Decimal(10), Decimal(20), Decimal(2), Decimal(1)},
                                             {Decimal(10), Decimal(30), Decimal(3), Decimal(1)},
                                             {Decimal(-5), Decimal(10), Decimal(2), Decimal(1)}};
    // FIFO leaves 5 x 2 + 10 x 3 = 40 and LIFO 10 x 2 + 5 x 3 = 35. AVCO is value in less value
    // out, 20 + 30 - 10 = 40. LIST is 15 x 2.5 = 37.50 and LAST 15 x the latest cost of 3 = 45.
    struct Case {
        int method;
        const char* value;
    } cases[] = {{fifo, "40.00"}, {lifo, "35.00"}, {avco, "40.00"}, {list, "37.50"}, {last, "45.00"}};
    for (const Case& c : cases) {
        // The final argument is 0 here and LIST still gives the undivided 15 x 2.5, the same
        // treatment as the 1 passed further down.
        const r::ValuationFigures f = r::value_movements(m, c.method, Decimal::parse("2.5"), Decimal(0));
        EXPECT_EQ(f.qty.to_string(2), "15.00");
        EXPECT_EQ(f.cost.to_string(2), c.value) << r::cost_method_name(c.method);
    }
    // Below zero: nothing to take layers from; LIST and LAST go negative with the quantity.
    const std::vector<r::ValuationMove> under = {{Decimal(2), Decimal(4), Decimal(2), Decimal(1)},
                                                 {Decimal(-5), Decimal(10), Decimal(2), Decimal(1)}};
    // The quantity is 2 - 5 = -3. The two layer methods stop at zero.
    EXPECT_EQ(r::value_movements(under, fifo, Decimal(2), Decimal(1)).cost.to_string(2), "0.00");
    EXPECT_EQ(r::value_movements(under, lifo, Decimal(2), Decimal(1)).cost.to_string(2), "0.00");
    // LIST and AVCO meet at -6.00 by different routes: LIST is -3 x 2, AVCO is the 4 received less
    // the 10 issued.
    EXPECT_EQ(r::value_movements(under, list, Decimal(2), Decimal(1)).cost.to_string(2), "-6.00");
    EXPECT_EQ(r::value_movements(under, avco, Decimal(2), Decimal(1)).cost.to_string(2), "-6.00");
    // A receipt without a cost is no last cost; with none at all LAST is 0; a per of 4.
    const std::vector<r::ValuationMove> free = {{Decimal(8), Decimal(0), Decimal(0), Decimal(1)}};
    // The list cost of 2 is passed in but not used in place of the missing last cost.
    EXPECT_EQ(r::value_movements(free, last, Decimal(2), Decimal(1)).cost.to_string(2), "0.00");
    const std::vector<r::ValuationMove> per = {{Decimal(8), Decimal(4), Decimal(2), Decimal(4)},
                                               {Decimal(8), Decimal(0), Decimal(0), Decimal(1)}};
    // The later free receipt adds quantity but does not replace the last cost: 16 x 2 / 4 = 8.00.
    // Under FIFO it adds a layer worth nothing, so only 8 x 2 / 4 = 4.00 remains.
    EXPECT_EQ(r::value_movements(per, last, Decimal(2), Decimal(1)).cost.to_string(2), "8.00");
    EXPECT_EQ(r::value_movements(per, fifo, Decimal(2), Decimal(1)).cost.to_string(2), "4.00");
}

// Guards the place of the rounding. Adding exact layers and rounding the total at the end would
// look tidier but would change the printed value by a cent in the first three cases.
TEST(ValuationMethods, EachLayerIsRoundedAsItIsAdded) {
    // Half a cent rounds up to a full cent. The second figure is 1.0000, and becomes a third only
    // through the per of 3 used with it.
    const Decimal half_cent = Decimal::parse("0.005"), third = Decimal::parse("1.0000");
    // Three receipts of 1 at 0.005: 0.01, 0.02, 0.03 layer by layer (0.02 rounded once);
    // three of 1 at 1.00 per 3: 0.33, 0.66, 0.99 (1.00 rounded once); 1.50 at 0.3333 twice.
    struct Case {
        // In the part layer cases the issue eats into a layer and the rest is rounded alone. FIFO:
        // 0.75 x 0.3333 gives 0.25 and 1.50 x 0.3333 gives 0.50, so 0.75. LIFO: 1.50 x 0.3333
        // gives 0.50 and 0.50 x 0.6667 gives 0.33, so 0.83. The AVCO case keeps a value of 0.01 -
        // 0.02 = -0.01 although the quantity is nil.
        const char* what;
        std::vector<r::ValuationMove> moves;
        int method;
        const char* qty;
        const char* value;
    } cases[] = {
        {"half cents FIFO", {{Decimal(1), {}, half_cent, Decimal(1)}, {Decimal(1), {}, half_cent, Decimal(1)},
                             {Decimal(1), {}, half_cent, Decimal(1)}}, fifo, "3.00", "0.03"},
        {"half cents LIFO", {{Decimal(1), {}, half_cent, Decimal(1)}, {Decimal(1), {}, half_cent, Decimal(1)},
                             {Decimal(1), {}, half_cent, Decimal(1)}}, lifo, "3.00", "0.03"},
        {"per of 3", {{Decimal(1), {}, third, Decimal(3)}, {Decimal(1), {}, third, Decimal(3)},
                      {Decimal(1), {}, third, Decimal(3)}}, fifo, "3.00", "0.99"},
        {"part of a layer", {{Decimal::parse("1.50"), {}, Decimal::parse("0.3333"), Decimal(1)},
                             {Decimal::parse("1.50"), {}, Decimal::parse("0.3333"), Decimal(1)},
                             {Decimal::parse("-0.75"), {}, Decimal::parse("0.3333"), Decimal(1)}}, fifo, "2.25", "0.75"},
        {"part of a layer LIFO", {{Decimal::parse("1.50"), {}, Decimal::parse("0.3333"), Decimal(1)},
                                  {Decimal::parse("2.25"), {}, Decimal::parse("0.6667"), Decimal(1)},
                                  {Decimal::parse("-1.75"), {}, Decimal::parse("0.3333"), Decimal(1)}}, lifo, "2.00", "0.83"},
        {"averaged to the cent", {{Decimal::parse("0.01"), Decimal::parse("0.01"), {}, Decimal(1)},
                                  {Decimal::parse("-0.01"), Decimal::parse("0.02"), {}, Decimal(1)}}, avco, "0.00", "-0.01"},
    };
    for (const Case& c : cases) {
        // The FIFO and LIFO cases leave the movement's total value empty, so their results come
        // from cost price and per alone; the AVCO case does the reverse.
        const r::ValuationFigures f = r::value_movements(c.moves, c.method, Decimal(0), Decimal(0));
        EXPECT_EQ(f.qty.to_string(2), c.qty) << c.what;
        EXPECT_EQ(f.cost.to_string(2), c.value) << c.what;
    }
}

TEST_F(ValueReportsTest, ValuationFromTheMenuByEachMethodAndAtAPastDate) {
    two_receipts_and_a_sale();
    // Taken once the movements are posted and before the window opens, so any later difference
    // comes from the window or its runs.
    const std::vector<std::string> before = layers();
    auto& w = from_menu<sc_report_valuation>("36", "sc_report_valuation");
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Valuation");
    // Code, quantity, value by the chosen method, and a last figure that follows the quantity
    // only: 30.00 for 15 and 40.00 for 20, whatever the method.
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}, {60, 14}, {74, 14}, {88, 14}};
    std::vector<std::string> p = run_report(w);
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(at(p[0], 48, 15), "STOCK VALUATION");
    // The date box has not been touched, so this is the date the window starts with.
    EXPECT_EQ(at(p[2], 0, 30), "As of: 14/03/25");
    EXPECT_EQ(at(p[4], 0, 10), "Stock Code") << "no range, no method line";
    EXPECT_EQ(details(p, "Stock Code", cols), (std::vector<std::string>{"BOLT|15.00|40.00|30.00"}));
    // The company's FIFO value at today is the item's stock value.
    EXPECT_EQ(field(bolt, "st_tot_cst"), "40.00");
    // Indexed by list index less one, so the first entry is a filler that the loop never reads.
    // Indexes 2 to 6 are FIFO, LIFO, AVCO, LIST and LAST.
    const char* values[] = {"", "40.00", "35.00", "40.00", "37.50", "45.00"};
    for (int m = 2; m <= 6; ++m) {
        w.cbo_method.set_list_index(m);
        p = run_report(w);
        EXPECT_EQ(details(p, "Stock Code", cols)[0], std::string("BOLT|15.00|") + values[m - 1] + "|30.00");
        // The method line is missing only at index 2, FIFO, which is the company's own method
        // here; a run by any other method names it.
        EXPECT_EQ(find(p, "Valuation method: ") == -1, m == 2) << m;
    }
    EXPECT_EQ(layers(), before) << "the valuation took nothing";
    // Before the sale; before any movement nothing is printed.
    w.cbo_method.set_list_index(1);
    // On 20 February both receipts are in and the March sale is not: 20 in stock at 10 x 2.00 + 10
    // x 3.00 = 50.00.
    app->set_value_as_user(w.txt_date, Value(d(2025, 2, 20)));
    p = run_report(w);
    EXPECT_EQ(details(p, "Stock Code", cols), (std::vector<std::string>{"BOLT|20.00|50.00|40.00"}));
    // The day before the first receipt. The item drops out, but the totals line and the closing
    // line are still printed.
    app->set_value_as_user(w.txt_date, Value(d(2025, 1, 9)));
    p = run_report(w);
    EXPECT_TRUE(details(p, "Stock Code", cols).empty());
    // With no detail rows the first rule found is the one above the totals. The assert keeps a
    // missing rule, -1, from being used as an index on the next line.
    const int rule = find(p, "----------");
    ASSERT_GT(rule, 0);
    EXPECT_EQ(at(p[static_cast<size_t>(rule) + 1], 60, 14), "0.00");
    EXPECT_NE(find(p, "***  end of Stock Valuation report  ***"), -1);
    acc::testing::expect_stock_consistent(environment(), {.strict = true});
}

TEST_F(ValueReportsTest, ValuationRangeCodesArchivedAndUncontrolledItems) {
    const std::string nut = stock_item("NUT", {{"st_control", Value("Y")}, {"st_sdcode", Value("TRADE")}});
    const std::string pin = stock_item("PIN", {{"st_control", Value("N")}});
    move(true, adjustment, d(2025, 1, 5), "4", "1.00");
    // The same movement of 3 at 1.00 is posted for NUT and then PIN by changing only the code.
    // PIN's is accepted too, so its absence from the report comes from its control flag of N and
    // not from a lack of movements.
    StockMove m;
    m.cscode = nut;
    m.type = adjustment;
    m.quantity = Decimal(3);
    m.date = d(2025, 1, 5);
    m.cost_price = Decimal(1);
    ASSERT_TRUE(sc_put_stock(book(), m).ok());
    m.cscode = pin;
    ASSERT_TRUE(sc_put_stock(book(), m).ok());
    // Archived after its movements (a movement brings an item back).
    code_record(nut).replace({{"sf_status", Value("A")}, {"sf_desc", Value("A nut with a description past forty letters")}});
    auto& w = static_cast<sc_report_valuation&>(open("sc_report_valuation"));
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}, {20, 40}, {60, 14}};
    std::vector<std::string> p = run_report(w);
    // An archived item is still valued. Its description is cut so that the marker fits the 40
    // columns: 29 letters, a space and the 10 characters of [ARCHIVED].
    EXPECT_EQ(details(p, "Stock Code", cols),
              (std::vector<std::string>{"BOLT|Widget BOLT|4.00", "NUT|A nut with a description past [ARCHIVED]|3.00"}));
    // BOLT sorts before C and falls out, leaving NUT. The To code stays empty and is printed as a
    // row of z's, the top of the range.
    app->set_value_as_user(*w.txt_sku1, Value("C"));
    app->set_value_as_user(*w.codes[0].box, Value("TRADE"));
    // Leaving the box is what looks the code up and fills in its description, so focus is moved on
    // before the caption is read.
    app->set_focus(*w.codes[1].box);
    EXPECT_EQ(w.codes[0].desc->caption(), "Trade prices");
    p = run_report(w);
    EXPECT_EQ(at(p[3], 0, 60), "SKU range: C to zzzzzzzzzzzzzzzzzzzz");
    EXPECT_EQ(at(p[4], 0, 60), "Sales Discount Code: TRADE");
    // The two selection lines push the heading row down, which is why rows are found by the
    // heading's text and not by a fixed line number.
    EXPECT_EQ(details(p, "Stock Code", cols).size(), 1u);
}

TEST_F(ValueReportsTest, ValuationChecksHoldReportBack) {
    auto& w = static_cast<sc_report_valuation&>(open("sc_report_valuation"));
    // Setting the value alone is not enough: the check is made as focus leaves the box. A failed
    // check gives a message and disables Report, and an empty code counts as no selection and
    // enables it again.
    app->set_value_as_user(*w.codes[2].box, Value("NOSUCH"));
    app->set_focus(*w.codes[3].box);
    EXPECT_EQ(ui.message_texts().back(), "Purchase discount code not found?     ");
    EXPECT_FALSE(w.cmd_report->button().enabled());
    app->set_value_as_user(*w.codes[2].box, Value(""));
    app->set_focus(*w.codes[3].box);
    EXPECT_TRUE(w.cmd_report->button().enabled());
    // The two codes are each valid alone; only their order is wrong. Emptying From below puts it
    // right, since an open start cannot come after A.
    app->set_value_as_user(*w.txt_sku1, Value("Z"));
    app->set_value_as_user(*w.txt_sku2, Value("A"));
    app->set_focus(w.txt_date);
    EXPECT_EQ(ui.message_texts().back(), sku_order_text);
    EXPECT_FALSE(w.cmd_report->button().enabled());
    app->set_value_as_user(*w.txt_sku1, Value(""));
    app->set_focus(w.txt_date);
    EXPECT_TRUE(w.cmd_report->button().enabled());
    // A second run while one is in progress is refused by the selector.
    app->report.running = true;
    ui.clipboard.clear();
    app->click(w.cmd_report->button());
    EXPECT_TRUE(ui.clipboard.empty());
    app->report.running = false;
}

// ---- Price list.

TEST_F(ValueReportsTest, PriceListBandsMarkupsStarsAndTax) {
    // A discount code with one discount rate (D2, 15 %), one markup (M1, 25 % on list cost) and
    // two quantity breaks. The breaks are there to show that a price list, which prices one unit,
    // leaves them alone.
    table("sc_dc").append({{"dc_type", Value("S")}, {"dc_dcode", Value("BANDS")}, {"dc_desc", Value("Bands")},
                           {"dc_rate2", Value(Decimal(15))}, {"dc_mark1", Value(Decimal(25))},
                           {"dc_mmeth", Value(Decimal(list))}, {"dc_rateqb", Value("YYYYY")},
                           {"dc_qtyb1", Value(Decimal(50))}, {"dc_qtyb2", Value(Decimal(51))},
                           {"dc_qrte1", Value(Decimal(5))}, {"dc_qrte2", Value(Decimal(10))}});
    // Replaces the list cost of 2.5 from SetUp, so M1 works from 4.00: 4.00 x 1.25 = 5.00.
    set_item(bolt, {{"st_retail", Value(Decimal(10))}, {"st_sdcode", Value("BANDS")}, {"st_cost", Value(Decimal(4))}});
    const std::string nut = stock_item("NUT", {{"st_retail", Value(Decimal(6))}});
    auto& w = from_menu<sc_report_general_price_list>("38", "sc_report_general_price_list");
    EXPECT_EQ(w.caption(), "Stock Control  -  Report General Price List");
    // The levels are chosen by an index that starts at 1, while items() starts at 0: items()[0] is
    // level 1, retail. Level 3 is D2, level 7 is M1, and 11 is the highest.
    ASSERT_EQ(w.cbo_price.items().size(), 11u);
    EXPECT_EQ(w.cbo_price.items()[0].text, "Retail Only");
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}, {65, 1}, {66, 14}, {80, 14}};
    // Bound to the first window, so it is not called once that window has been released; the tax
    // part below runs the report on the second window directly.
    const auto rows = [&](int level) {
        w.cbo_price.set_list_index(level);
        return details(run_report(w), "Stock Code", cols);
    };
    // Without tax registration: one column.
    EXPECT_EQ(rows(1), (std::vector<std::string>{"BOLT||10.00|", "NUT||6.00|"}));
    // D2 at 15 % of 10.00 (the breaks at 50 and 51 do not reach one unit); NUT has no band: retail, starred.
    std::vector<std::string> p = (w.cbo_price.set_list_index(3), run_report(w));
    EXPECT_EQ(details(p, "Stock Code", cols), (std::vector<std::string>{"BOLT||8.50|", "NUT|*|6.00|"}));
    EXPECT_NE(find(p, "An * before the price indicates a discount band could not be found for that item."), -1);
    EXPECT_NE(find(p, "***  end of General Price List report  ***"), -1);
    // M1: 25 % on the list cost of 4.00; NUT has no cost: 0, not starred.
    EXPECT_EQ(rows(7), (std::vector<std::string>{"BOLT||5.00|", "NUT||0.00|"}));
    // The range: on the price shown.
    app->set_value_as_user(w.txt_price_from, Value(Decimal(7)));
    // NUT's 6.00 is under the 7.00 asked for. The upper price was not typed and prints as the
    // largest amount the box allows for.
    EXPECT_EQ(rows(1), (std::vector<std::string>{"BOLT||10.00|"}));
    p = run_report(w);
    EXPECT_EQ(at(p[3], 28, 60), "Prices: from 7.00 to 999,999,999.99");
    app->set_value_as_user(w.txt_price_from, Value(Decimal(0)));
    // Registered for tax at 20 %, prices held including it: 12.00 shows 10.00 without tax.
    table("ac_cd").set_order(data::ac_cd::by_type_code);
    ASSERT_TRUE(table("ac_cd").seek_exact("T 1      "));
    table("ac_cd").replace("cd_rate1", Value(Decimal(20)));
    // The tax name set here turns up in the new window's check box caption and in the heading of
    // the second price column.
    change([](frame::CompanyContext& c) {
        c.app_istax = true;
        c.app_tax_level[0] = "VAT";
    });
    set_slot(162, 0, "Y");
    set_item(bolt, {{"st_retail", Value(Decimal(12))}});
    app->release_form("sc_report_general_price_list");
    // A new window is opened after the tax settings change, so what it shows is built from them
    // and not left over from the untaxed window.
    auto& w2 = static_cast<sc_report_general_price_list&>(open("sc_report_general_price_list"));
    EXPECT_EQ(w2.chk_inctax.caption(), "Include a VAT exclusive price");
    w2.cbo_price.set_list_index(1);
    p = run_report(w2);
    EXPECT_EQ(at(p[4], 80, 14), "ExclVAT");
    // 12.00 / 1.20 = 10.00. The retail price is held with tax, so the tax is taken out for the
    // second column.
    EXPECT_EQ(details(p, "Stock Code", cols)[0], "BOLT||12.00|10.00");
    // Markups with prices held including tax: tax added in column 66, the price itself in 80.
    w2.cbo_price.set_list_index(7);
    // The markup runs the other way: 4.00 x 1.25 = 5.00 is the price without tax, and 5.00 x 1.20
    // = 6.00 goes in the main column.
    EXPECT_EQ(details(run_report(w2), "Stock Code", cols)[0], "BOLT||6.00|5.00");
}

// The busy bar's total is the code records, counted once page 1's records are visited
// (the first one's without a page): before, it is told as none.
TEST_F(ValueReportsTest, PriceListsBusyBarTotalIsCountedAfterTheFirstPage) {
    stock_item("ABC");
    stock_item("ABD");
    const int64_t n = table("sc_sf").reccount();
    // The expected lists below are written for exactly three visits, so a change in the fixture's
    // own codes should stop the test here.
    ASSERT_EQ(n, 3);  // BOLT, ABC, ABD
    // Records what the price list tells its caller and ignores the rows. progress() answers true
    // each time, and all three records are visited.
    struct Bar : r::PriceSink {
        std::vector<std::pair<int64_t, int64_t>> shown;  // visited, total
        bool progress(int64_t visited, int64_t total) override {
            shown.emplace_back(visited, total);
            return true;
        }
        void item(const r::PriceRow&) override {}
    };
    using Shown = std::vector<std::pair<int64_t, int64_t>>;
    // Page lengths of 0 and 1 behave alike: the total is 0 for two visits and 3 at the third. With
    // 2 lines a page, the three records run out before the total is counted, so it stays 0.
    const std::pair<int, Shown> cases[] = {{0, {{1, 0}, {2, 0}, {3, n}}}, {1, {{1, 0}, {2, 0}, {3, n}}},
                                           {2, {{1, 0}, {2, 0}, {3, 0}}}};
    for (const auto& [page_lines, shown] : cases) {
        r::PriceAsk ask;
        ask.page_lines = page_lines;
        // The heading is worked out first, because it checks the request and is then handed to the
        // listing.
        const frame::Result<r::PriceHeading> h = r::price_list_heading(book(), ask);
        ASSERT_TRUE(h.ok());
        Bar bar;
        r::general_price_list(book(), ask, *h, bar);
        EXPECT_EQ(bar.shown, shown) << page_lines;
    }
}

TEST_F(ValueReportsTest, PriceListSelectionsAndTheirChecks) {
    // Only NUT gets a record tying it to a supplier and a manufacturer, so both selections should
    // list NUT and leave out BOLT.
    const std::string nut = stock_item("NUT");
    code("M", "ACME", "Acme Fasteners");
    table("sc_mc").append({{"mc_scode", Value(nut)}, {"mc_acode", Value("       7")}, {"mc_mcode", Value("N-1")},
                           {"mc_manf", Value("ACME")}});
    auto& w = static_cast<sc_report_general_price_list&>(open("sc_report_general_price_list"));
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}};
    // The user types the account number, SUPP, while the item's supplier record holds the internal
    // key. The report has to go from one to the other to find NUT.
    app->set_value_as_user(w.txt_supplier, Value("SUPP"));
    app->set_focus(w.txt_price_from);
    EXPECT_EQ(w.lbl_supplier.caption(), "Bolts Inc");
    std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[3], 28, 60), "Supplier:       SUPP   Bolts Inc");
    EXPECT_EQ(details(p, "Stock Code", cols), (std::vector<std::string>{"NUT"}));
    // Each selection is cleared before the next is set; otherwise the supplier could hide a
    // manufacturer selection that does nothing.
    app->set_value_as_user(w.txt_supplier, Value(""));
    app->set_value_as_user(w.txt_manf, Value("ACME"));
    app->set_focus(w.txt_supplier);
    EXPECT_EQ(details(run_report(w), "Stock Code", cols), (std::vector<std::string>{"NUT"}));
    app->set_value_as_user(w.txt_manf, Value(""));
    // A sales analysis code: only the items that carry it.
    code("S", "FIX", "Fixings");
    set_item(nut, {{"st_sacode", Value("FIX")}});
    app->set_value_as_user(w.txt_sacode, Value("FIX"));
    app->set_focus(w.txt_price_from);
    EXPECT_EQ(details(run_report(w), "Stock Code", cols), (std::vector<std::string>{"NUT"}));
    app->set_value_as_user(w.txt_sacode, Value(""));
    app->set_focus(w.txt_price_from);
    // Codes not on file: marked, told, and Report held back.
    for (forms::TextBox* box : {&w.txt_sacode, &w.txt_manf, &w.txt_supplier}) {
        app->set_value_as_user(*box, Value("NOSUCH"));
        app->set_focus(w.txt_price_from);
        EXPECT_FALSE(w.cmd_report.button().enabled()) << box->name();
        app->set_value_as_user(*box, Value(""));
        app->set_focus(w.txt_price_from);
        EXPECT_TRUE(w.cmd_report.button().enabled()) << box->name();
    }
    EXPECT_EQ(ui.message_texts().back(), r::price_supplier_missing_text);
    // The name shown earlier for SUPP must not remain beside an empty box.
    EXPECT_EQ(w.lbl_supplier.caption(), "");
    // The procedure refuses what the window would not send.
    r::PriceAsk bad;
    // One past the highest level of the window's list. The price is set back to 1 before the
    // supplier is tried, so that the unknown supplier is the only reason left to refuse.
    bad.price = 12;
    EXPECT_FALSE(r::price_list_heading(book(), bad));
    bad.price = 1;
    bad.caccno = "NOBODY";
    EXPECT_EQ(r::price_list_heading(book(), bad).reason(), r::price_supplier_missing_text);
}

// ---- Last purchase.

TEST(LastPurchaseRows, TwoOnlyChangedOnlyAndThePrintedCosts) {
    // Supplier and date are the same in every case, so the outcome depends on cost, per and the
    // options alone.
    const auto p = [](const char* cost, int per) { return r::Purchase{"SUPP", Decimal::parse(cost), Decimal(per), {}}; };
    r::LastPurchaseAsk all, two, changed;
    two.two_only = true;
    changed.diff_only = true;
    // Costs are compared per unit: 25.00 per 2 equals 12.50 per 1 and counts as unchanged. When
    // the pers differ, unit costs are printed, 12.50/12.50; when they agree, costs are printed as
    // held, 26.00/24.00. A missing previous purchase counts as 0.00, so a first cost of 12.50 is a
    // change and one of 0.00 is not.
    struct Case {
        r::Purchase last;
        std::optional<r::Purchase> prev;
        const r::LastPurchaseAsk* ask;
        const char* shown;  // "" dropped; else last/previous as printed
    } cases[] = {
        {p("12.50", 1), std::nullopt, &all, "12.50/0.00"},
        {p("12.50", 1), std::nullopt, &two, ""},
        {p("12.50", 1), std::nullopt, &changed, "12.50/0.00"},
        {p("0.00", 1), std::nullopt, &changed, ""},
        {p("12.50", 1), p("12.50", 1), &changed, ""},
        {p("25.00", 2), p("12.50", 1), &changed, ""},
        {p("25.00", 2), p("12.50", 1), &all, "12.50/12.50"},
        {p("26.00", 2), p("24.00", 2), &changed, "26.00/24.00"},
    };
    for (const Case& c : cases) {
        // No row comes back when the options drop the item; that is turned into the empty string
        // the table uses.
        const auto row = r::last_purchase_row(c.last, c.prev, *c.ask);
        EXPECT_EQ(row ? row->last_cost.to_string(2) + "/" + row->previous_cost.to_string(2) : std::string(), c.shown)
            << c.last.cost.to_string(2) << " " << (c.prev ? c.prev->cost.to_string(2) : "-");
    }
}

TEST_F(ValueReportsTest, LastPurchaseFromTheMenuWithinTheDates) {
    // A second supplier on file, so that the last and previous purchases come from different
    // accounts.
    table("pl_ac").append({{"ac_acode", Value("       8")}, {"ac_accno", Value("OTHER")}, {"ac_name", Value("Other")}});
    move(true, received_from_supplier, d(2025, 1, 10), "10", "2.00", "       7");
    move(true, received_from_supplier, d(2025, 2, 10), "10", "3.00", "       8");
    // The last three movements are traps: each is later than the 3.00 receipt and would become the
    // last cost if a missing supplier, a date past the range or an adjustment were let through.
    move(true, received_from_supplier, d(2025, 2, 20), "10", "4.00", "      99");  // supplier gone
    move(true, received_from_supplier, d(2025, 4, 1), "10", "5.00", "       7");   // after the range
    move(true, adjustment, d(2025, 2, 25), "1", "9.00");
    auto& w = from_menu<sc_report_last_purchase>("39", "sc_report_last_purchase");
    EXPECT_EQ(w.caption(), "Stock Control  -  Last Purchase");
    app->set_value_as_user(w.txt_date1, Value(d(2025, 1, 1)));
    app->set_value_as_user(w.txt_date2, Value(d(2025, 3, 31)));
    // Code, last supplier, last cost, previous cost, previous supplier and previous date.
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}, {59, 8}, {67, 14}, {81, 14}, {97, 10}, {107, 8}};
    std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[0], 47, 19), "STOCK LAST PURCHASE");
    EXPECT_EQ(at(p[2], 0, 60), "Last two items purchased between 01/01/25 and 31/03/25");
    EXPECT_EQ(details(p, "Stock Code", cols), (std::vector<std::string>{"BOLT|OTHER|3.00|2.00|SUPP|10/01/25"}));
    EXPECT_NE(find(p, "***  end of Stock Last Purchase report  ***"), -1);
    // One purchase in the dates: listed alone unless two are asked for.
    app->set_value_as_user(w.txt_date1, Value(d(2025, 2, 1)));
    EXPECT_EQ(details(run_report(w), "Stock Code", cols), (std::vector<std::string>{"BOLT|OTHER|3.00|||"}));
    app->set_value_as_user(w.chk_two_only, Value(true));
    EXPECT_TRUE(details(run_report(w), "Stock Code", cols).empty());
    // From after To holds Report back.
    app->set_value_as_user(w.txt_date1, Value(d(2025, 5, 1)));
    app->set_focus(w.txt_date2);
    app->set_focus(w.chk_two_only);
    EXPECT_EQ(ui.message_texts().back(), purchase_dates_text);
    EXPECT_FALSE(w.cmd_report->button().enabled());
}

// ---- Cost analysis.

TEST_F(ValueReportsTest, CostAnalysisTheFiveCostsAsTheCostingFunctionsGiveThem) {
    // Gives each method a next unit cost that can be worked out: FIFO 2.00 from the older layer,
    // LIFO and LAST 3.00, AVCO 40.00 / 15 = 2.67, LIST 2.50.
    two_receipts_and_a_sale();
    const std::string pin = stock_item("PIN", {{"st_control", Value("N")}, {"st_cost", Value(Decimal(7))}});
    // Read after PIN is added, since its item record is part of the list.
    const std::vector<std::string> before = layers();
    auto& w = from_menu<sc_report_cost_analysis>("40", "sc_report_cost_analysis");
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Item Cost Analysis");
    EXPECT_EQ(w.lbl_width.caption(), "Report width: 118 columns");
    std::vector<std::string> p = run_report(w);
    EXPECT_EQ(at(p[0], 118 / 2 - 12, 24), "STOCK ITEM COST ANALYSIS");
    const auto cols = std::vector<std::pair<size_t, size_t>>{{0, 20}, {20, 1},  {21, 14}, {35, 14}, {49, 14},
                                                             {63, 14}, {77, 14}, {91, 14}, {105, 14}};
    const std::vector<std::string> rows = details(p, "Stock Code", cols);
    ASSERT_EQ(rows.size(), 2u);
    // The average cost does not end at the cent (40 / 15), so the functions' results are rounded
    // to two places as the report prints them.
    const auto money = [](const Decimal& v) { return v.round(2).to_string(2); };
    const Decimal one(1);
    // Ties the report to the costing functions, asked for one unit. The fixed row in the next
    // check is needed as well, since report and functions could otherwise be wrong together.
    EXPECT_EQ(rows[0], "BOLT||" + money(sc_get_cost_fifo(book(), bolt, one, false)) + "|" +
                           money(sc_get_cost_lifo(book(), bolt, one, false)) + "|" +
                           money(sc_get_cost_avco(book(), bolt, one)) + "|" + money(sc_get_cost_list(book(), bolt, one)) +
                           "|" + money(sc_get_cost_last(book(), bolt, one)) + "|15.00|40.00");
    EXPECT_EQ(rows[0], "BOLT||2.00|3.00|2.67|2.50|3.00|15.00|40.00");
    // An item without stock control is starred and has only its list cost; the other costs,
    // quantity and value are zero.
    EXPECT_EQ(rows[1], "PIN|*|0.00|0.00|0.00|7.00|0.00|0.00|0.00");
    // Covers the direct calls above as well as the report, so asking for a cost with false must
    // leave the layers alone.
    EXPECT_EQ(layers(), before) << "the costs took nothing";
    // Every column: the widest report; zero costs blank.
    for (forms::CheckBox* c : w.chk_options) app->set_value_as_user(*c, Value(true));
    EXPECT_EQ(w.lbl_width.caption(), "Report width: 323 columns");
    p = run_report(w);
    // The page number is set against the right edge of the new width: its 7 characters begin at
    // 323 - 7.
    EXPECT_EQ(at(p[0], 323 - 7, 7), "Page  1");
    EXPECT_EQ(at(p[2], 22, 11), "Description");
    const int pin_row = find(p, "PIN");
    ASSERT_GT(pin_row, 0);
    EXPECT_EQ(at(p[static_cast<size_t>(pin_row)], 20, 1), "*");
    EXPECT_EQ(at(p[static_cast<size_t>(pin_row)], 67, 14), "") << "a zero FIFO cost blank";
    // The description and other columns move the FIFO cost from 21 to 67. Costs are 14 wide, so
    // LIST, the fourth, is 3 x 14 = 42 further on.
    EXPECT_EQ(at(p[static_cast<size_t>(pin_row)], 67 + 42, 14), "7.00");
    // A To code of "B" takes in every code that begins with it; a description range applies.
    for (forms::CheckBox* c : w.chk_options) app->set_value_as_user(*c, Value(false));
    app->set_value_as_user(*w.txt_sku2, Value("B"));
    EXPECT_EQ(details(run_report(w), "Stock Code", {{0, 20}}), (std::vector<std::string>{"BOLT"}));
    // The To code has to go first, or its limit of B would leave out PIN as well.
    app->set_value_as_user(*w.txt_sku2, Value(""));
    // The range ignores case. Compared byte by byte, the small i of Widget BOLT sorts after the
    // capital I, and BOLT would be listed too.
    app->set_value_as_user(*w.txt_desc1, Value("WIDGET P"));
    EXPECT_EQ(details(run_report(w), "Stock Code", {{0, 20}}), (std::vector<std::string>{"PIN"}));
    acc::testing::expect_stock_consistent(environment(), {.strict = true});
}

}  // namespace
}  // namespace acc::stock::testing

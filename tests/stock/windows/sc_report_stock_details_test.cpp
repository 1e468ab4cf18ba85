// The stock item details report as a user runs it from the stock item window: the window
// on its item, the ticks and dates, the printed block and each list with its filters and
// order, a list over a page break, and the refusals (an item not on file, From after to,
// an item gone by the time Report is pressed).
#include <gtest/gtest.h>

#include "stock/reports/sc_item_report.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_report_stock_details.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

// Runs the stock details report through its window, and once through reports::stock_item_details
// directly, and checks what comes back. A test books movements and related records against one
// item, opens the window on it, sets ticks and dates and then runs the report. Order matters: the
// report reads the item again when it runs, so a record changed or deleted after the window opens
// still affects the result. Printed output is checked by fixed row and column, so a shift in the
// layout fails as surely as a wrong figure.
class StockDetailsReportTest : public StockReportTest {
protected:
    // The cast is unchecked, so the form name must stay paired with this class. An item the window
    // refuses has to be opened with app->open, which can return null where this returns a
    // reference.
    sc_report_stock_details& details(const std::string& scode) {
        return static_cast<sc_report_stock_details&>(open("sc_report_stock_details", {Value(scode)}));
    }
    std::vector<std::string> run(sc_report_stock_details& w) { return run_report(w); }
    // Takes list numbers from 1, as the comments below count them, and maps each to element n - 1.
    // It only sets ticks, so earlier ones stay on.
    void tick(sc_report_stock_details& w, std::initializer_list<int> lists) {
        for (int n : lists) app->set_value_as_user(*w.chk_lists[static_cast<size_t>(n - 1)], Value(true));
    }
};

TEST_F(StockDetailsReportTest, TheItemWindowsButtonOpensItOnItsItemAndTheBlockAloneIsPrinted) {
    // Ten at 1.50 give the 10.00 in stock and the 15.00 value checked in the block.
    move(true, received_from_supplier, d(2025, 3, 1), "10", "1.50", "       7");
    code_record(bolt).replace("sf_status", Value("A"));
    auto& item = window(bolt);
    app->click(item.get<forms::Button>("cmd_stock_report"));
    auto* w = dynamic_cast<sc_report_stock_details*>(app->find_form("sc_report_stock_details"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Stock Details Report");
    EXPECT_EQ(w->lbl_sku.caption(), "BOLT [ARCHIVED]");
    EXPECT_EQ(w->lbl_desc.caption(), "Widget BOLT");
    // These default dates matter to the page break test, which leaves them alone and relies on its
    // February 2025 movements falling inside them.
    EXPECT_EQ(w->txt_from.value().date(), d(2000, 1, 1));
    EXPECT_EQ(w->txt_to.value().date(), d(2025, 3, 14));
    for (forms::CheckBox* c : w->chk_lists) EXPECT_FALSE(c->checked());

    // The run with no ticks is kept as the baseline for the Sales Orders comparison further down.
    const std::vector<std::string> none = run(*w);
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(at(none[0], 31, 20), "STOCK ITEM DETAILS");
    EXPECT_EQ(at(none[0], 73, 10), "Page  1");
    const int top = find(none, "Stock Code");
    ASSERT_EQ(top, 2);
    // The 26 characters are the label padded to 15 plus 11 of the value, so BOLT [ARCHIVED] is
    // compared only as far as BOLT [ARCHI.
    EXPECT_EQ(none[2].substr(0, 26), "Stock Code     BOLT [ARCHI");
    EXPECT_EQ(at(none[3], 47, 13), "In Stock");
    EXPECT_EQ(at(none[3], 60, 10), "10.00");
    EXPECT_EQ(at(none[3], 70, 10), "15.00");
    EXPECT_EQ(at(none[4], 0, 47), "Bin Locations  A1");
    EXPECT_EQ(at(none[11], 0, 15), "Extra Desc.");
    EXPECT_EQ(at(none[11], 15, 45), "Zinc plated");
    EXPECT_EQ(at(none[12], 15, 45), "Box of 100");
    // Two extra lines move the selling details down two.
    EXPECT_EQ(at(none[14], 0, 30), "---- Selling Details: ----");
    EXPECT_EQ(at(none[15], 0, 26), "Our Price      2.00");
    EXPECT_EQ(find(none, "***  end of Stock Item Details report  ***"), 25);

    // Sales Orders alone prints what no tick prints; Tick All ticks every list.
    tick(*w, {3});
    // Every line is compared, so even a heading or a blank line added by list 3 would fail.
    EXPECT_EQ(run(*w), none);
    // List 3 is still ticked here, so the button has to set all the boxes; flipping each one would
    // leave list 3 off.
    app->click(w->cmd_tick);
    EXPECT_EQ(w->cmd_tick.caption(), "    Untick All    ");
    for (forms::CheckBox* c : w->chk_lists) EXPECT_TRUE(c->checked());
    app->click(w->cmd_tick);
    for (forms::CheckBox* c : w->chk_lists) EXPECT_FALSE(c->checked());
}

TEST_F(StockDetailsReportTest, EachListWithItsFiltersAndOrder) {
    // Stock ends at 10 + 5 - 12 - 1 = 2. The first receipt and the last sale lie outside the dates
    // set below, which tests the range at both ends.
    move(true, received_from_supplier, d(2025, 1, 10), "10", "1.00", "       7");
    move(true, received_from_supplier, d(2025, 2, 10), "5", "2.00", "       7");
    move(false, sold, d(2025, 3, 1), "12", "1.00", "       1", "3.00");
    move(false, sold, d(2025, 3, 15), "1", "2.00", "       1", "3.00");  // after the range
    const std::string other = stock_item("NUT");
    // The same pair of items is linked twice with different quantities, so the 4.00 and 2.00
    // printed later show which link each list read.
    ASSERT_TRUE(sc_add_link(book(), "A", bolt, other, Decimal(4)).ok());
    ASSERT_TRUE(sc_add_link(book(), "K", bolt, other, Decimal(2)).ok());
    // 3 for a per of 2 is the 1.500000 expected for this supplier.
    table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("       7")}, {"mc_mcode", Value("B-1")},
                           {"mc_lcost", Value(Decimal(3))}, {"mc_costper", Value(Decimal(2))}});
    // This has no last cost and a per of 0, so the list cost of 5 is divided by 1. Its account is
    // not on file, yet the row still prints.
    table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("      99")}, {"mc_mcode", Value("X-9")},
                           {"mc_pcost", Value(Decimal(5))}, {"mc_costper", Value(Decimal(0))}});
    table("sc_sf").append({{"sf_scode", Value("      77")}, {"sf_sku", Value("OLD-BOLT")}, {"sf_desc", Value("Old bolt")},
                           {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
    table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value("       1")}, {"sp_accno", Value("ACME")},
                           {"sp_type", Value(Decimal(2))}, {"sp_value", Value(Decimal(10))}});
    // Unlike a supplier row, a special price whose account is not on file is left out altogether.
    table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value("      55")}, {"sp_accno", Value("GONE")},
                           {"sp_type", Value(Decimal(1))}, {"sp_value", Value(Decimal(9))}});
    // The first argument separates a quote (false) from a reservation (true); the last, when given
    // as true, marks it cancelled.
    quote(false, d(2025, 3, 2), d(2025, 4, 1), "Quote one", "       1");
    quote(false, d(2025, 3, 3), d(2025, 4, 1), "Cancelled quote", "", true);
    // The second date decides whether a reservation is still held: 1 April lies ahead, a blank
    // date sets no limit, and 13 March has passed.
    quote(true, d(2025, 3, 4), d(2025, 4, 1), "Held on");
    quote(true, d(2025, 3, 5), Date(), "No limit");
    quote(true, d(2025, 3, 6), d(2025, 3, 13), "Expired");

    // List 12 needs a layered cost method; under avco or list it would have no rows, as the next
    // test shows.
    change([](frame::CompanyContext& co) { co.app_sc_get_cost_method = fifo; });
    auto& w = details(bolt);
    app->set_value_as_user(w.txt_from, Value(d(2025, 1, 15)));
    app->set_value_as_user(w.txt_to, Value(d(2025, 3, 14)));
    app->click(w.cmd_tick);
    const std::vector<std::string> p = run(w);

    // 1: the range newest first; the price only on the sale.
    const int mv = find(p, "Stock Movements:");
    ASSERT_GT(mv, 0);
    EXPECT_EQ(at(p[mv + 2], 8, 12), "Quantity");
    EXPECT_EQ(at(p[mv + 3], 0, 8), "01/03/25");
    // The sale was booked as a positive 12; the report gives it the sign.
    EXPECT_EQ(at(p[mv + 3], 8, 12), "-12.00");
    EXPECT_EQ(at(p[mv + 3], 20, 16), "3.0000");
    EXPECT_EQ(at(p[mv + 3], 54, 22), "Sold to customer");
    EXPECT_EQ(at(p[mv + 3], 78, 16), "Acme Ltd");
    EXPECT_EQ(at(p[mv + 4], 0, 8), "10/02/25");
    EXPECT_EQ(at(p[mv + 4], 20, 16), "");
    EXPECT_EQ(at(p[mv + 4], 36, 16), "2.0000");
    EXPECT_EQ(at(p[mv + 4], 78, 16), "Bolts Inc");
    EXPECT_EQ(at(p[mv + 5], 0, 1), "");  // 10/01 is before From
    // 2: the sale alone.
    const int sl = find(p, "Stock Sales History:");
    EXPECT_EQ(at(p[sl + 3], 40, 9) + "|" + at(p[sl + 3], 49, 9) + "|" + at(p[sl + 3], 58, 36), "Invoice|ACME|Acme Ltd");
    EXPECT_EQ(at(p[sl + 4], 0, 1), "");
    // 5 and 6: the quote not cancelled; the reservations still held, newest first.
    const int qt = find(p, "Stock Prices Quoted to Customers:");
    // The name comes from the customer's account, not from the "Quote one" text stored with the
    // quote.
    EXPECT_EQ(at(p[qt + 3], 24, 40), "Acme Ltd");
    EXPECT_EQ(at(p[qt + 4], 0, 1), "");
    const int rs = find(p, "Stock Reserved for Customers:");
    EXPECT_EQ(at(p[rs + 3], 48, 40), "No limit");
    EXPECT_EQ(at(p[rs + 4], 48, 40), "Held on");
    EXPECT_EQ(at(p[rs + 4], 10, 8), "01/04/25");
    EXPECT_EQ(at(p[rs + 5], 0, 1), "");
    // 7: last cost each, else list cost each (a per of 0 counting as 1); a missing supplier.
    const int su = find(p, "Suppliers for this Stock Item:");
    EXPECT_EQ(at(p[su + 3], 0, 10) + "|" + at(p[su + 3], 10, 40) + "|" + at(p[su + 3], 72, 22), "SUPP|Bolts Inc|1.500000");
    EXPECT_EQ(at(p[su + 4], 10, 40) + "|" + at(p[su + 4], 72, 22), "Not found?|5.000000");
    // 8, 9, 13: the linked item, the alias, the kit part with what it has free.
    EXPECT_EQ(at(p[find(p, "Stock Items Associated") + 3], 0, 20), "NUT");
    EXPECT_EQ(at(p[find(p, "Stock Items Associated") + 3], 69, 14), "4.00");
    EXPECT_EQ(at(p[find(p, "Superceeded Stock by this Stock Item:") + 3], 0, 20), "OLD-BOLT");
    EXPECT_EQ(find(p, "Alternatives for this Stock Item:"), -1);  // none: nothing at all
    const int kt = find(p, "List of Stock Items Needed to Make up this Stock Item (Kit):");
    // NUT has no movements in this test, so it has 0.00 free against the 2.00 needed.
    EXPECT_EQ(at(p[kt + 3], 67, 14) + "|" + at(p[kt + 3], 81, 14), "2.00|0.00");
    // 11: the customer on file only.
    const int sp = find(p, "Special Prices for this Stock Item:");
    EXPECT_EQ(at(p[sp + 3], 0, 10) + "|" + at(p[sp + 3], 49, 8) + "|" + at(p[sp + 3], 57, 6) + "|" + at(p[sp + 3], 87, 6),
              "ACME|Discount|10.00|JB");
    EXPECT_EQ(at(p[sp + 4], 0, 1), "");
    // 12 under FIFO: the layer still held, 2 of the 5 bought in February.
    const int ag = find(p, "Age of Stock Analysis:");
    EXPECT_EQ(at(p[ag + 3], 10, 13) + "|" + at(p[ag + 3], 53, 14), "Received from|2.00");
    EXPECT_EQ(at(p[ag + 3], 69, 26), "Bolts Inc");
    EXPECT_EQ(at(p[ag + 4], 0, 1), "");
}

TEST_F(StockDetailsReportTest, AgeOfStockFollowsTheCostMethodAndSumsToTheQuantity) {
    move(true, received_from_supplier, d(2025, 1, 10), "10", "1.00", "       7");
    move(true, opening_balance, d(2025, 2, 10), "5", "2.00", "GONE");
    move(false, sold, d(2025, 3, 1), "12", "1.00", "       1");
    struct Case {
        int method;
        std::vector<std::pair<std::string, std::string>> rows;  // remaining, reference
    };
    // The sale of 12 leaves 3 of the 15. FIFO uses up January's 10 and 2 of February's 5, leaving
    // 3 of the opening balance, whose reference is not found. LIFO uses February's 5 and 7 of
    // January's 10, leaving 3 from the supplier. The other two methods keep no layers to list.
    const Case cases[] = {{fifo, {{"3.00", "Reason not found?"}}},
                          {lifo, {{"3.00", "Bolts Inc"}}},
                          {avco, {}},
                          {list, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        change([&](frame::CompanyContext& co) { co.app_sc_get_cost_method = c.method; });
        reports::ListAsk ask;
        // Index 11 is list 12, since the array counts from 0.
        ask.on[11] = true;
        ask.from = d(2000, 1, 1);
        ask.to = d(2025, 3, 14);
        const auto r = reports::stock_item_details(book(), bolt, ask);
        ASSERT_TRUE(r.ok());
        std::vector<std::pair<std::string, std::string>> got;
        Decimal held;
        for (const auto& a : r->lists.ages) {
            got.emplace_back(a.remaining.to_string(2), text::trim(a.reference));
            held += a.remaining;
        }
        EXPECT_EQ(got, c.rows);
        // With no layers the sum has nothing to match, though 3 are still in stock, so the check
        // is skipped.
        if (!c.rows.empty()) {
            EXPECT_EQ(held, r->item.qty_stk);
        }
    }
}

TEST_F(StockDetailsReportTest, AListOverAPageBreakTakesTheHeadingAgain) {
    set_slot(201, 30);
    for (int i = 1; i <= 20; ++i) move(true, adjustment, d(2025, 2, i), "1", "1.00");
    auto& w = details(bolt);
    tick(w, {1});
    const std::vector<std::string> p = run(w);
    // Counting titles and entries over the whole output shows that the break neither loses nor
    // repeats a movement.
    int pages = 0, rows = 0;
    for (const std::string& l : p) {
        if (at(l, 31, 20) == "STOCK ITEM DETAILS") ++pages;
        if (at(l, 54, 22) == "Adjustment") ++rows;
    }
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(rows, 20);
    // Row 0 holds the first page's title, so the search starts past it to land on the second.
    int second = 1;
    while (second < static_cast<int>(p.size()) && at(p[static_cast<size_t>(second)], 31, 20) != "STOCK ITEM DETAILS")
        ++second;
    EXPECT_EQ(at(p[second], 73, 10), "Page  2");
    // On page 1 the item block starts two rows below the title. A movement in that place shows the
    // block is not printed again.
    EXPECT_EQ(at(p[second + 2], 54, 22), "Adjustment");  // rows go on under the heading
    EXPECT_NE(find(p, "***  end of Stock Item Details report  ***", second), -1);
}

TEST_F(StockDetailsReportTest, RefusalsDeliverNothing) {
    // Not on file when the window opens: the box, and no window.
    EXPECT_EQ(app->open("sc_report_stock_details", {Value("     404")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Could not locate stock item?     ");
    EXPECT_EQ(app->find_form("sc_report_stock_details"), nullptr);

    // From after to: Report disabled, the date left marked, the warning on leaving to only.
    auto& w = details(bolt);
    // The count is kept to prove that leaving From shows no message, even with the dates in the
    // wrong order.
    const size_t before = ui.message_texts().size();
    app->set_value_as_user(w.txt_from, Value(d(2025, 4, 1)));
    // The date check answers to focus leaving the box, so From is focused first and then left for
    // To.
    app->set_focus(w.txt_from);
    app->set_focus(w.txt_to);
    EXPECT_FALSE(w.cmd_report.button().enabled());
    EXPECT_EQ(w.txt_from.back_colour(), frame::mandatory_colour);
    EXPECT_EQ(ui.message_texts().size(), before);
    app->set_focus(w.cmd_tick);
    EXPECT_EQ(w.txt_to.back_colour(), frame::mandatory_colour);
    EXPECT_EQ(ui.message_texts().back(), from_after_to_text);
    // To still holds its default of 14 March 2025, so 1 January puts the range in order again and
    // Report comes back.
    app->set_value_as_user(w.txt_from, Value(d(2025, 1, 1)));
    app->set_focus(w.txt_from);
    app->set_focus(w.txt_to);
    EXPECT_TRUE(w.cmd_report.button().enabled());
    EXPECT_EQ(w.txt_from.back_colour(), frame::normal_colour);

    // The data record gone by Report: the warning, nothing delivered or kept.
    item(bolt).delete_record();
    // The checks before restore() is called are all EXPECTs, which carry on after a failure, so
    // the record is put back even when one fails.
    const auto restore = [&] { sc_create_stock_st_record(book(), bolt); };
    app->errors.warnings_shown = true;
    EXPECT_TRUE(run(w).empty());
    EXPECT_EQ(ui.message_texts().back(), reports::details_not_found_text);
    // A refused run must also release the report and leave Close usable, or the user would be
    // stuck in the window.
    EXPECT_FALSE(app->report.running);
    EXPECT_TRUE(w.cmd_close.enabled());
    restore();
}

}  // namespace
}  // namespace acc::stock::testing

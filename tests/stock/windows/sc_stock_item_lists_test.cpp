// The small list windows about one stock item: sales by month and by year, one financial
// year's sales, the stock costed by each method (nothing changed), the movement change
// history; and the Movement page's Print List on the clipboard.
#include <gtest/gtest.h>

#include <sstream>

#include "frame/report/report_delivery.h"
#include "stock/windows/sc_stock_item_lists.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using nominal::testing::d;

// These tests post a fixed stock history for one item through the engine, open list windows on it
// and compare the row text column by column. SetUp makes the item, two receipts and two sales. The
// helpers post movements, read back the cost layers and open a window with the item's code as
// first parameter. Expected figures all derive from that history, so changing a quantity, price or
// date there alters several tests.
class StockItemListWindowsTest : public StockItemWindowTest {
protected:
    // Posting order matters, not just the dates: the June 2024 sale is posted after the 2025
    // receipt, so LIFO can draw it from that receipt. Posted before it, the LIFO value would be 7
    // at 2 plus 8 at 4, 46.00 instead of 40.00.
    void SetUp() override {
        StockItemWindowTest::SetUp();
        bolt = stock_item("BOLT", {{"st_control", Value("Y")}});
        put(opening_balance, "10", d(2024, 1, 5), "2");
        put(received_from_supplier, "10", d(2025, 1, 5), "4");
        sell("3", d(2024, 6, 1));
        sell("2", d(2025, 2, 1));
    }
    void put(int type, const char* qty, Date date, const char* cost) {
        StockMove m;
        m.cscode = bolt, m.type = type, m.quantity = Decimal::parse(qty), m.cost_price = Decimal::parse(cost), m.date = date;
        m.skip_mc_update = true;
        ASSERT_TRUE(sc_put_stock(book(), m));
    }
    // Posts the movement, then adds the same quantity to the sales totals at 5 value and 2 cost a
    // unit, whichever layer the stock came from. A failed assertion leaves this helper before the
    // totals are touched.
    void sell(const char* qty, Date date) {
        StockMove m;
        m.cscode = bolt, m.type = sold, m.quantity = Decimal::parse(qty), m.cost_price = Decimal(2), m.date = date;
        m.sell_price = Decimal(5);
        ASSERT_TRUE(sc_stock_out(book(), m));
        sc_stock_sales(book(), bolt, date, m.quantity, m.quantity * Decimal(5), m.quantity * Decimal(2));
    }
    // The FIFO and LIFO layers of the item's movements, oldest first.
    std::vector<std::string> layers() {
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(data::sc_mo::by_item_date);
        std::vector<std::string> v;
        mo.scan(bolt, [&](db::Cursor& r) {
            v.push_back(r.number("mo_qtyfifo").to_string(2) + "/" + r.number("mo_qtylifo").to_string(2));
            return true;
        });
        return v;
    }
    // The cast is unchecked, so `name` must be a window built as sc_stock_item_list.
    sc_stock_item_list& list_window(const char* name, std::vector<Value> more = {}) {
        std::vector<Value> p{Value(bolt)};
        p.insert(p.end(), more.begin(), more.end());
        return static_cast<sc_stock_item_list&>(open(name, p));
    }
    std::string bolt;
};

TEST_F(StockItemListWindowsTest, SalesByMonthByYearAndOfOneYear) {
    sc_stock_item_list& m = list_window("sc_list_stock_sales_by_month");
    ASSERT_EQ(m.lst_rows.row_count(), 2);
    EXPECT_EQ(m.lst_rows.row(1).substr(0, 4), "2024");
    // After the four-character year come 13-wide month columns from January, so June is at offset
    // 4 + 5 * 13 = 69.
    EXPECT_EQ(m.lst_rows.row(1).substr(4 + 13 * 5, 13), "         3.00");  // June
    EXPECT_EQ(m.lst_rows.row(2).substr(4 + 13, 13), "         2.00");      // February
    sc_stock_item_list& y = list_window("sc_list_stock_sales_by_year");
    ASSERT_EQ(y.lst_rows.row_count(), 2);
    // Two sold in 2025: value 2 * 5 = 10, cost 2 * 2 = 4, profit 6.
    EXPECT_EQ(y.lst_rows.row(2), "2025            2.00           10.00            4.00            6.00");
    sc_stock_item_list& s = list_window("sc_stock_details_sales", {Value("2024")});
    EXPECT_EQ(s.caption(), "Stock Item Sales  -  2024");
    ASSERT_EQ(s.lst_rows.row_count(), 1);
    EXPECT_EQ(s.lst_rows.row(1).substr(0, 8), "01/06/24");
}

TEST_F(StockItemListWindowsTest, TheCostAnalysisCostsTheStockByEachMethodChangingNothing) {
    // Taken before the window opens, so the last check shows whether costing altered any layer.
    const std::vector<std::string> before = layers();
    sc_stock_item_list& c = list_window("sc_stock_cost_method_analysis");
    ASSERT_EQ(c.lst_rows.row_count(), 5);
    // 15 in stock, the sales posted after both receipts: FIFO holds 5 at 2 and 10 at 4,
    // LIFO 10 at 2 and 5 at 4.
    EXPECT_EQ(c.lst_rows.row(1).substr(0, 36), "FIFO           15.00           50.00");
    EXPECT_EQ(c.lst_rows.row(2).substr(0, 36), "LIFO           15.00           40.00");
    EXPECT_EQ(layers(), before);
}

TEST_F(StockItemListWindowsTest, TheMovementHistoryListsTheItemsChangedMovements) {
    table("sc_md").append({{"md_scode", Value(bolt)}, {"md_mref", Value("      77")}, {"md_action", Value("D")},
                           {"md_eddate", Value(d(2025, 2, 3))}, {"md_edtime", Value("10:15:00")}, {"md_edwho", Value("SUP")},
                           {"md_date", Value(d(2025, 1, 5))}, {"md_type", Value(Decimal(5))}, {"md_qty", Value(Decimal(-1))}});
    sc_stock_item_list& h = list_window("sc_stock_details_movement_history");
    ASSERT_EQ(h.lst_rows.row_count(), 1);
    // The leading date and time are those of the change; the later date is the movement's own.
    EXPECT_EQ(h.lst_rows.row(1), "03/02/25 10:15:00 SUP     Deleted        77  05/01/25     5       -1.00");
    // Opened directly because a null result is expected, which the helper's reference cannot
    // express.
    EXPECT_EQ(app->open("sc_stock_details_movement_history", {Value("   99999")}), nullptr);
}

TEST_F(StockItemListWindowsTest, PrintListPrintsTheMovementsUnderTheItemsHeading) {
    sc_stock_details& w = window(bolt);
    app->activate_page(w.pgf, w.pg_movement.name());
    frame::app_get_report_types(*app);
    // Stays 0 if no device has the clipboard code; device numbers start at 1.
    int clip = 0;
    for (int i = 1; i <= app->report.device_top; ++i)
        if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
    // The answer must be queued before the click, which brings up the report selection.
    ui.answer_modal("app_print_select_report", Value(clip));
    app->click(*w.lists.movement.print);
    EXPECT_NE(ui.clipboard.find("Stock item: BOLT        Description: Widget BOLT"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("Date        Quantity  Transaction/Reference"), std::string::npos);
    EXPECT_NE(ui.clipboard.find("01/02/25       -2.00  Sold to customer"), std::string::npos);
}

}  // namespace
}  // namespace acc::stock::testing

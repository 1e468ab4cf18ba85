// The supplier window's orders and purchased stock pages, driven as a user would: the
// orders newest first with the live ones counted, the invoice status switch kept across
// a rebuild, an order opened through the record opener; the purchased stock read only
// when the page is clicked, returns lowering the totals, each item's latest movement
// only, and the windows the buttons open by name.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "purchase/po_records.h"
#include "purchase/windows/pl_account_details.h"
#include "support/pl_supplier_window_fixture.h"
#include "support/report_device.h"

namespace acc::purchase {
namespace {

using Window = class pl_account_details;

// Each test adds its own orders or stock movements straight to the tables and then opens the
// supplier window on the page it wants. It works the page through clicks and row selections and
// checks captions, list text and enabled buttons. Windows that the buttons would open are
// collected in opened as a name and its arguments joined by "|", so the tests can check which
// window was asked for and with what. The rows have to be in place before the window opens,
// because the orders list is already filled when the page is first looked at.
class SupplierOrdersTest : public acc::testing::PlSupplierWindowTest {
protected:
    // The base set-up comes first because it provides the app and the data session. The movements
    // table is created and opened here, since these tests append to it and the purchased stock
    // page reads from it.
    void SetUp() override {
        PlSupplierWindowTest::SetUp();
        create("sc_mo");
        ds->open("sc_mo");
        record({"po_order_create_1", "po_order_create_2", "po_order_invoice", "po_order_receive", "po_order_details",
                "po_order_details_1", "po_order_details_2", "sc_stock_details_1", "sc_stock_details_2", "sc_movement_details",
                "sc_list_suppliers_items", "sc_list_suppliers_items_by_pa"});
    }
    // The checks here are EXPECT, not ASSERT, because ASSERT can be used only in functions that
    // return void and this one returns the window.
    Window& open_on(const std::string& acode, const char* page) {
        auto* w = dynamic_cast<Window*>(app->doform("pl_account_details", {Value(acode)}));
        EXPECT_NE(w, nullptr);
        EXPECT_TRUE(app->activate_page(w->pages(), page)) << page;
        return *w;
    }
    // The required date is seven days after the order date, so an order of 05/02/25 shows 12/02/25
    // beside it. No delivery date (th_ldate) is set, which leaves the Del.Date column blank.
    void order(const char* pcode, const std::string& acode, Date on, int status, int instat, int value) {
        ds->get("po_th").append({{"th_pcode", Value(pcode)}, {"th_acode", Value(acode)}, {"th_odate", Value(on)},
                                 {"th_ddate", Value(on.add_days(7))}, {"th_status", Value(Decimal(status))},
                                 {"th_instat", Value(Decimal(instat))}, {"th_desc", Value("Job " + std::string(pcode))},
                                 {"th_value", Value(Decimal(value))}});
    }
    // The supplier is s1 in every movement. The cost price is 5 per 2 units, so the list shows
    // 2.50 each, and the callers pass a cost that agrees: 10 units cost 25.00. The cost stays
    // positive on a return, where only the quantity is negative.
    void movement(const char* mref, const char* scode, Date on, int type, const char* qty, const char* cost) {
        ds->get("sc_mo").append({{"mo_mref", Value(mref)}, {"mo_scode", Value(scode)}, {"mo_acode", Value(s1)},
                                 {"mo_date", Value(on)}, {"mo_type", Value(Decimal(type))},
                                 {"mo_sku", Value("SKU" + text::trim(scode))}, {"mo_desc", Value("Widget")},
                                 {"mo_qty", Value(Decimal::parse(qty))}, {"mo_cost", Value(Decimal::parse(cost))},
                                 {"mo_cstprc", Value(Decimal(5))}, {"mo_cstper", Value(Decimal(2))}});
    }
};

TEST_F(SupplierOrdersTest, OrdersNewestFirstWithTheLiveOnesCounted) {
    // A supplier without orders: an empty list, nought counted, the switch off.
    Window& empty = open_on(s2, "pg_orders");
    EXPECT_EQ(empty.orders_page().orders.list.row_count(), 0);
    EXPECT_EQ(empty.orders_page().total_orders.caption(), "0");
    EXPECT_EQ(empty.orders_page().total_value.caption(), "0.00");
    EXPECT_FALSE(empty.orders_page().list_status.enabled());
    app->click(empty.ok_button());

    const struct {
        const char* pcode;
        int day, status, instat, value;
    } orders[] = {{"     501", 1, 1, 1, 100}, {"     502", 2, 2, 2, 200}, {"     503", 3, 3, 1, 300},
                  {"     504", 4, 4, 3, 400}, {"     505", 5, 5, 1, 500}, {"     506", 5, 9, 7, 600}};
    for (const auto& o : orders) order(o.pcode, s1, d(2025, 2, o.day), o.status, o.instat, o.value);
    // This order belongs to the other supplier and is newer than the rest. If the list were not
    // held to one supplier it would take the first row and make seven.
    order("     507", s2, d(2025, 2, 9), 2, 1, 700);
    Window& w = open_on(s1, "pg_orders");
    OrdersPage& p = w.orders_page();
    EXPECT_EQ(p.orders.list.heading(),
              "Ord.Date Req.Date Del.Date Status        OrderNo  Description/Job              Value");
    ASSERT_EQ(p.orders.list.row_count(), 6);
    // Equal dates: the higher number first; a status out of range is unknown.
    EXPECT_EQ(p.orders.list.visible_text(1).substr(0, 50), "05/02/25 12/02/25          Unknown?      506      ");
    // The status column starts at character 27 and is 14 wide, so this slice covers the status and
    // the order number after it.
    EXPECT_EQ(p.orders.list.visible_text(2).substr(27, 22), "Cancelled     505     ");
    EXPECT_EQ(p.orders.list.visible_text(6).substr(70), "        100.00  ");
    // Statuses 2, 3 and 4 count.
    EXPECT_EQ(p.total_orders.caption(), "3");
    // Orders 502, 503 and 504 give 200 + 300 + 400 = 900. The cancelled one, the one with status 1
    // and the one with an unknown status add nothing.
    EXPECT_EQ(p.total_value.caption(), "900.00");
    EXPECT_TRUE(p.list_status.enabled());
    // Details needs a selected row and none is chosen yet, while a new order can be raised without
    // one.
    EXPECT_FALSE(p.details.enabled());
    EXPECT_TRUE(p.create.enabled());

    // The invoice status instead, kept when the list is built again.
    app->click(p.list_status);
    EXPECT_EQ(p.list_status.caption(), "List Order Status");
    // Row 3 is order 504, after 506 and 505. Its invoice status is 3, which reads "Invoiced",
    // while its order status is 4, so the two views cannot be confused here.
    EXPECT_EQ(p.orders.list.visible_text(3).substr(27, 13), "Invoiced     ");
    EXPECT_EQ(p.orders.list.visible_text(1).substr(27, 13), "Unknown?     ");
    // Opening another form takes the supplier window out of the foreground, and activating it
    // again makes it build its list afresh. The switch must outlive that.
    ASSERT_NE(app->open(std::make_unique<forms::Form>("other_window")), nullptr);
    app->activate(w);
    EXPECT_EQ(p.list_status.caption(), "List Order Status");
    EXPECT_EQ(p.orders.list.visible_text(3).substr(27, 13), "Invoiced     ");
    app->click(p.list_status);
    // The status text is compared whole with a slice of 13 characters, so the text itself must
    // come padded to that width. The spreadsheet test below trims the same function's result.
    EXPECT_EQ(p.orders.list.visible_text(3).substr(27, 13), std::string(po_status_text(4)));

    // An order opens through the record opener by its status; one gone is told.
    app->select_row(p.orders.list, 3);
    EXPECT_TRUE(p.details.enabled());
    app->click(p.details);
    app->click(p.edit_status);
    app->click(p.create);
    // The size is asserted before the entries are indexed, so a button that opened nothing ends
    // the test here instead of reading past the end.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0].rfind("po_order_details", 0), 0u) << opened[0];
    EXPECT_EQ(opened[1], "po_order_invoice|504");
    // The supplier code follows the "S" with its padding kept, unlike the order number above,
    // which is passed trimmed.
    EXPECT_EQ(opened[2].substr(opened[2].find('|')), "|S" + s1);
    db::Cursor& th = ds->get("po_th");
    // seek_exact searches by the order in force, so the code order has to be set first. The record
    // goes while its row is still selected in the window, which is how the click on Details meets
    // a missing order.
    th.set_order(data::po_th::by_code);
    ASSERT_TRUE(th.seek_exact("     504"));
    th.delete_record();
    app->click(p.details);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase Order details could not be found?  ");
}

TEST_F(SupplierOrdersTest, PurchasedStockReadOnClickWithReturnsAndTheLatestOnly) {
    movement("     901", "      11", d(2025, 1, 5), 3, "10", "25.00");
    movement("     902", "      12", d(2025, 1, 6), 3, "4", "10.00");
    movement("     903", "      11", d(2025, 2, 1), 3, "6", "15.00");
    movement("     904", "      11", d(2025, 2, 9), 4, "-2", "5.00");
    // Type 1 has to be filtered out by its type alone, as it carries the same supplier and item as
    // the others. Counted in, it would make five rows and head the list with its later date.
    movement("     905", "      11", d(2025, 2, 10), 1, "-1", "2.50");  // a sale: not the supplier's
    Window& w = open_on(s1, "pg_purchased");
    PurchasedPage& p = w.purchased_page();
    EXPECT_EQ(p.purchased.list.row_count(), 0);  // shown, not read yet
    // open_on has already activated the page and the list was still empty, so it is the click on
    // the page itself that reads the movements.
    app->click(w.pages().page(w.pages().page_index("pg_purchased")));
    ASSERT_EQ(p.purchased.list.row_count(), 4);
    EXPECT_EQ(p.purchased.list.visible_text(1).substr(0, 30), "09/02/25  SKU11               ");
    EXPECT_EQ(p.purchased.list.visible_text(1).substr(67), "         -2.00          2.50");
    EXPECT_EQ(p.lines.caption(), "4");
    // 10 + 4 + 6 - 2 = 18 items.
    EXPECT_EQ(p.items.caption(), "18.00");
    // 25 + 10 + 15 - 5 = 45. The return was stored with a cost of 5.00, so the page has to take
    // its sign from the return and subtract it.
    EXPECT_EQ(p.cost.caption(), "45.00");
    EXPECT_TRUE(p.list_items.enabled());
    EXPECT_FALSE(p.stock_details.enabled());
    app->select_row(p.purchased.list, 1);
    app->click(p.stock_details);
    app->click(p.transaction);
    app->click(p.list_items_pa);
    ASSERT_EQ(opened.size(), 3u);
    // The selected row is the return: Stock details gets its item code, Transaction its movement
    // number, both trimmed. The items list takes the supplier instead and needs no selection.
    EXPECT_EQ(opened[0].substr(opened[0].find('|')), "|11");
    EXPECT_EQ(opened[1], "sc_movement_details|904");
    EXPECT_EQ(opened[2], "sc_list_suppliers_items_by_pa|" + text::trim(s1));

    // Each item once, by its newest movement; the choice is kept in the user's options.
    app->set_value_as_user(p.latest_only, Value(true));
    EXPECT_EQ(app->user.prefs[26], 'Y');
    // Item 11 keeps movement 904 and drops 901 and 903; item 12 has just 902. The totals follow
    // the rows shown: -2 + 4 = 2 items and -5 + 10 = 5.00.
    ASSERT_EQ(p.purchased.list.row_count(), 2);
    EXPECT_EQ(p.purchased.list.visible_text(1).substr(0, 15), "09/02/25  SKU11");
    EXPECT_EQ(p.purchased.list.visible_text(2).substr(0, 15), "06/01/25  SKU12");
    EXPECT_EQ(p.lines.caption(), "2");
    EXPECT_EQ(p.items.caption(), "2.00");
    EXPECT_EQ(p.cost.caption(), "5.00");
}

TEST_F(SupplierOrdersTest, NoPurchasesSaysSoAndSelectsNothingAndAStoppedSupplierTakesNoOrder) {
    ds->get("pl_ac").go_top();
    db::Cursor& ac = ds->get("pl_ac");
    ac.set_order(data::pl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(s2));
    // Status 3 is the stopped supplier of this test. It is set before the window opens and shows
    // in the last check, where a new order is refused on the orders page.
    ac.replace("ac_status", Value(Decimal(3)));
    Window& w = open_on(s2, "pg_purchased");
    app->click(w.pages().page(w.pages().page_index("pg_purchased")));
    PurchasedPage& p = w.purchased_page();
    // The single row is the message and not a purchase, so the line count stays at 0. Selecting it
    // must not enable the buttons that need a movement behind the row.
    ASSERT_EQ(p.purchased.list.row_count(), 1);
    EXPECT_EQ(p.purchased.list.row(1), "No stock purchased from this supplier.");
    EXPECT_EQ(p.lines.caption(), "0");
    app->select_row(p.purchased.list, 1);
    EXPECT_FALSE(p.stock_details.enabled());
    EXPECT_FALSE(p.transaction.enabled());
    EXPECT_FALSE(w.orders_page().create.enabled());
}

TEST_F(SupplierOrdersTest, TheSpreadsheetReceivesTheSupplierAndEveryOrder) {
    output::Sheet got;
    // The engine's file writer is replaced by one that keeps a copy of the sheet and returns true,
    // so the report runs to its end without writing a file. The sheet is declared outside the
    // lambda because it is captured by reference and read after the click.
    frame::report_engine(*app).delivery.xlsx_file = [&](const output::Sheet& s, const frame::SheetFormats&,
                                                        const std::string&) {
        got = s;
        return true;
    };
    order("     501", s1, d(2025, 2, 1), 2, 2, 200);
    // The cursor still stands on the order just appended, so the delivery date lands on that one.
    ds->get("po_th").replace("th_ldate", Value(d(2025, 2, 20)));
    Window& w = open_on(s1, "pg_orders");
    // The answer to the device question is queued before the click, since the modal window runs
    // inside it.
    ui.answer_modal("app_print_select_report", Value(acc::testing::report_device_number(*app, frame::device::spreadsheet)));
    app->click(w.orders_page().print);
    // The spreadsheet setting must be back at 0 once the report is done, so that it does not carry
    // over into the next one.
    EXPECT_EQ(app->report.spreadsheet, 0);
    // Four rows stand above the data, the last of them the column headings, and the one order
    // follows in row 4.
    ASSERT_EQ(got.rows.size(), 5u);
    EXPECT_EQ(got.rows[0][0].text(), "A/c Code:");
    EXPECT_EQ(got.rows[3][2].text(), "Del.Date");
    EXPECT_EQ(got.rows[4][2].text(), "20/02/25");
    EXPECT_EQ(got.rows[4][3].text(), text::trim(po_status_text(2)));
    EXPECT_EQ(got.rows[4][4].text(), "501");
    // The value arrives as a number and not as formatted text, so the sheet can calculate with it.
    EXPECT_EQ(got.rows[4][6].number(), Decimal(200));
}

}  // namespace
}  // namespace acc::purchase

// The stock popup's lists of the ledger's own records and the purchase order locator, each
// opened from its menu row as a user chooses it: the fixture company's rows with the
// columns that find them, the total line (the empty list's "0 ... in total."), a page
// at a time, a double click opening the record's window, and Print List through the text
// report engine.
#include <gtest/gtest.h>

#include "frame/menu/menu_tables.h"
#include "frame/report/report_delivery.h"
#include "frame/report/report_run.h"
#include "frame/window/record_list.h"
#include "purchase/windows/pl_windows.h"
#include "support/menu_row.h"
#include "support/recorded_openings.h"
#include "support/report_device.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using frame::RecordList;
using nominal::testing::d;

// Opens record lists through their menu rows and replaces the windows behind them with a recorder.
// SetUp provides just a customer and a supplier, so the stock and order lists start empty; a test
// that wants rows calls records() or adds its own. What a double click opened is then read from
// opened.
class RecordListsTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        purchase::register_purchase_windows(registry);
        acc::testing::record_openings(
            registry, opened,
            {"sc_stock_details_1", "sc_stock_details_2", "sc_stock_details_basic", "sc_stock_customer_price",
             "pl_account_details_1", "pl_account_details_2", "po_order_receive_1", "po_order_receive_2",
             "po_order_details_1", "po_order_details_2", "po_order_create_1", "po_order_create_2"});
        // The codes of this customer and supplier, 1 and 7, are what the special price, supplier
        // part and order records refer to, so they must stay in step with records().
        table("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme")}});
        table("pl_ac").append({{"ac_acode", Value("       7")}, {"ac_accno", Value("SUPP")}, {"ac_name", Value("Bolts Inc")},
                               {"ac_pcode", Value("LS1 4AB")}});
    }
    // The fixture company's records of every list.
    void records() {
        // One current item, one archived and one kit. The rows below hang on their codes, so the
        // items have to exist first.
        bolt = stock_item("BOLT");
        old = stock_item("OLD");
        // Being archived is a status on the code record, not on the item, so it is set there after
        // the item is created.
        code_record(old).replace("sf_status", Value("A"));
        kit = stock_item("KIT", {{"st_kit", Value("Y")}});
        // A superseded code is a code record of its own with status S, whose sf_xcode points at
        // the item now used. That is why a double click on BOLT-OLD opens BOLT.
        table("sc_sf").append({{"sf_scode", Value("      90")}, {"sf_sku", Value("BOLT-OLD")}, {"sf_desc", Value("Old bolt code")},
                               {"sf_status", Value("S")}, {"sf_xcode", Value(bolt)}});
        table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("       7")}, {"mc_mcode", Value("BP-100")}});
        table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value("       1")}, {"sp_accno", Value("ACME")},
                               {"sp_type", Value(Decimal(1))}, {"sp_value", Value(Decimal::parse("1.5"))}});
        // Status 2 matters: from the full menu this order opens the receiving window, while
        // statuses 1 and 4 lead elsewhere in the test of the two menus.
        table("po_th").append({{"th_pcode", Value("     101")}, {"th_status", Value(Decimal(2))}, {"th_acode", Value("       7")},
                               {"th_odate", Value(d(2025, 3, 1))}, {"th_desc", Value("Bolts for March")}});
    }
    // The menu row of that caption in the popup, opened as the menu opens it.
    RecordList& from_menu(const std::vector<frame::MenuRow>& popup, std::string_view caption) {
        forms::Form* f = acc::testing::open_menu_row(*app, popup, caption);
        // The menu hands back a plain form, so the checked cast is what proves that the row led to
        // a list window.
        auto* list = dynamic_cast<RecordList*>(f);
        EXPECT_NE(list, nullptr) << caption << " is not a list";
        return *list;
    }
    // Finds a row by its beginning and returns its position counted from 1, or 0 when it is not in
    // the rows now loaded. The callers end the text with a blank so that "BOLT " does not match
    // BOLT-OLD.
    static int row_of(const RecordList& w, const std::string& start) {
        const auto& rows = w.lst_rows.rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].rfind(start, 0) == 0) return static_cast<int>(i) + 1;
        return 0;
    }
    // The double click carries just the control, so the row has to be selected first. Positions
    // count from 1, as row_of returns them.
    void double_click(RecordList& w, int row) {
        w.lst_rows.set_list_index(row);
        app->dbl_click(w.lst_rows);
    }
    std::vector<std::string> opened;
    std::string bolt, old, kit;
};

TEST_F(RecordListsTest, EachStockListShowsItsRowsAndOpensTheRecord) {
    records();
    // An empty absent skips that check. opens is compared as a beginning, which lets the special
    // prices case name its window and leave the argument open; it is a std::string because the
    // item codes are known only at run time.
    struct Case {
        const char* caption;
        const char* row;     // the start of the row it shows
        const char* absent;  // a row it leaves out
        const char* total;
        std::string opens;
    };
    // Two stock items are counted, BOLT and KIT: the archived OLD and the superseded code BOLT-OLD
    // are left out and have lists of their own.
    const Case cases[] = {
        {"Stock Items", "BOLT ", "OLD ", "2 stock items in total.", "sc_stock_details_2|" + text::trim(bolt)},
        {"Archived Items", "OLD ", "BOLT ", "1 archived items in total.", "sc_stock_details_2|" + text::trim(old)},
        {"Supersessions", "BOLT-OLD             BOLT ", "BOLT ", "1 supersessions in total.", "sc_stock_details_2|" + text::trim(bolt)},
        {"Stock Kits", "KIT ", "BOLT ", "1 stock kits in total.", "sc_stock_details_2|" + text::trim(kit)},
        {"Stock List by Supplier Part", "SUPP     BP-100               BOLT ", "", "1 supplier parts in total.",
         "sc_stock_details_2|" + text::trim(bolt)},
        {"Customer Special Prices", "ACME     BOLT ", "", "1 special prices in total.", "sc_stock_customer_price|"},
        {"Suppliers", "SUPP     Bolts Inc", "", "1 suppliers in total.", "pl_account_details_2|7"},
        {"Locate Purchase Order", "101      ", "", "1 purchase orders in total.", "po_order_receive_2|101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        RecordList& w = from_menu(frame::menu::stockcontr_full, c.caption);
        EXPECT_EQ(w.lbl_total.caption(), c.total);
        const int at = row_of(w, c.row);
        // Stops here when the row is missing, since 0 is not a row that could be double clicked.
        ASSERT_GT(at, 0) << ::testing::PrintToString(w.lst_rows.rows());
        if (*c.absent) {
            EXPECT_EQ(row_of(w, c.absent), 0);
        }
        EXPECT_TRUE(w.cmd_print.enabled());
        opened.clear();
        double_click(w, at);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].rfind(c.opens, 0), 0u) << opened[0];
        // The window is released before the next caption, so a later case cannot meet this one's
        // rows or selection.
        app->release(w);
    }
}

TEST_F(RecordListsTest, BasicMenusLocatorReceivesAndFullMenusOpensTheOrder) {
    records();
    // With 101 at status 2 these two give the locator a closed range of cases: 102 at status 4 and
    // 103 at status 1, dated so that 103 is the newest.
    table("po_th").append({{"th_pcode", Value("     102")}, {"th_status", Value(Decimal(4))}, {"th_acode", Value("       7")},
                           {"th_odate", Value(d(2025, 3, 2))}, {"th_desc", Value("Done")}});
    table("po_th").append({{"th_pcode", Value("     103")}, {"th_status", Value(Decimal(1))}, {"th_acode", Value("       7")},
                           {"th_odate", Value(d(2025, 3, 3))}, {"th_desc", Value("New")}});
    struct Case {
        bool basic;
        const char* order;
        const char* opens;
    };
    // Status and menu together choose the window. Order 103, at status 1, opens its details from
    // the basic menu but the creation window from the full one, which takes a P before the
    // eight-character code.
    const Case cases[] = {{true, "101", "po_order_receive_2|101"}, {true, "103", "po_order_details_2|103"},
                          {false, "102", "po_order_details_2|102"}, {false, "103", "po_order_create_2|P     103"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        // The user's basic setting is changed together with the menu table, because the same
        // locator behaves differently for the two kinds of user.
        app->user.basic = c.basic;
        RecordList& w = from_menu(c.basic ? frame::menu::stockcontr_basic : frame::menu::stockcontr_full,
                                  c.basic ? "Purchase Order Received" : "Locate Purchase Order");
        EXPECT_EQ(w.lbl_total.caption(), "3 purchase orders in total.");
        EXPECT_EQ(row_of(w, "103 "), 1) << "newest order first";
        opened.clear();
        double_click(w, row_of(w, std::string(c.order) + " "));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], c.opens);
        app->release(w);
    }
}

// An order number typed in the locator begins the list at that order, or at the nearest
// one when there is no such order.
TEST_F(RecordListsTest, TheLocatorFindsAnOrderOrTheNearestOne) {
    // Thirty orders on one date, so the highest number leads and the list is longer than a page.
    // Order 101 comes thirtieth, out of reach of the first page unless the search moves the list.
    for (int o = 101; o <= 130; ++o)
        table("po_th").append({{"th_pcode", Value(text::pad_left(std::to_string(o), 8))}, {"th_status", Value(Decimal(2))},
                               {"th_acode", Value("       7")}, {"th_odate", Value(d(2025, 3, 1))}});
    RecordList& w = from_menu(frame::menu::stockcontr_full, "Locate Purchase Order");
    ASSERT_TRUE(w.txt_find.visible());
    EXPECT_EQ(row_of(w, "130 "), 1);
    // 112 exists and is found exactly; 999 lies above the highest order and lands on 130, 50 lies
    // below the lowest and lands on 101.
    const std::pair<const char*, const char*> cases[] = {{"112", "112 "}, {"999", "130 "}, {"50", "101 "}};
    for (const auto& [typed, first] : cases) {
        SCOPED_TRACE(typed);
        app->set_value_as_user(w.txt_find, Value(std::string(typed)));
        app->click(w.cmd_find);
        EXPECT_EQ(row_of(w, first), 1) << ::testing::PrintToString(w.lst_rows.rows());
    }
    // The lists without a box show none.
    RecordList& items = from_menu(frame::menu::stockcontr_full, "Stock Items");
    EXPECT_FALSE(items.txt_find.visible());
}

TEST_F(RecordListsTest, EmptyListsSayNoneInTotalAndPrintNothing) {
    // records() is not called, so these lists have nothing to show. The nouns differ from list to
    // list, so just the leading "0 " is compared.
    for (const char* caption : {"Stock Items", "Stock Kits", "Customer Special Prices", "Locate Purchase Order"}) {
        SCOPED_TRACE(caption);
        RecordList& w = from_menu(frame::menu::stockcontr_full, caption);
        EXPECT_EQ(w.lst_rows.row_count(), 0);
        EXPECT_EQ(w.lbl_total.caption().rfind("0 ", 0), 0u) << w.lbl_total.caption();
        EXPECT_FALSE(w.cmd_print.enabled());
        EXPECT_FALSE(w.cmd_page_down.enabled());
        app->release(w);
    }
}

TEST_F(RecordListsTest, OnePageAtATimeAndPrintListTakesEveryRow) {
    // More items than a page, with an archived one among them that the list passes over.
    const int n = RecordList::page_rows + 5;
    for (int i = 0; i < n; ++i) stock_item("P" + std::to_string(100 + i));
    // P105A sorts between P105 and P106, inside the first page. The page must still come out full,
    // so an archived item may not use up a place.
    code_record(stock_item("P105A")).replace("sf_status", Value("A"));
    RecordList& w = from_menu(frame::menu::stockcontr_full, "Stock Items");
    ASSERT_EQ(w.lst_rows.row_count(), RecordList::page_rows);
    // With more rows to come the total is given as a lower bound; the last page, with the
    // remaining 5 of 25, turns it into the exact figure.
    EXPECT_EQ(w.lbl_total.caption(), "20 or more stock items in total.");
    EXPECT_FALSE(w.cmd_page_up.enabled());
    ASSERT_TRUE(w.cmd_page_down.enabled());
    app->click(w.cmd_page_down);
    EXPECT_EQ(w.lst_rows.row_count(), 5);
    EXPECT_EQ(w.lbl_total.caption(), std::to_string(n) + " stock items in total.");
    EXPECT_EQ(row_of(w, "P105A"), 0);
    EXPECT_FALSE(w.cmd_page_down.enabled());
    app->click(w.cmd_page_up);
    EXPECT_EQ(row_of(w, "P100 "), 1);

    std::vector<std::string> printed;
    // Takes the place of the printer and keeps the lines that begin with P1, which picks the item
    // rows out from the headings. Trailing blanks are cut so that the width check measures the
    // text; returning true reports the delivery as done.
    frame::report_engine(*app).delivery.print = [&](output::TextPages& pages, const std::string&) {
        for (const auto& p : output::whole_document(pages).pages)
            for (const std::string& l : p.lines)
                if (l.rfind("P1", 0) == 0) printed.push_back(text::rtrim(l));
        return true;
    };
    // The device choice is a modal window, so its answer is queued before Print List is clicked.
    ui.answer_modal("app_print_select_report", Value(acc::testing::report_device_number(*app, frame::device::print)));
    app->click(w.cmd_print);
    // The window holds one page, yet the printed list has 25 rows: printing reads the records
    // afresh and not the rows on screen.
    ASSERT_EQ(printed.size(), static_cast<size_t>(n));
    EXPECT_EQ(printed.front().rfind("P100 ", 0), 0u);
    for (const std::string& l : printed)
        EXPECT_LE(l.size(), 74u) << "the hidden code is not printed: " << l;
}

}  // namespace
}  // namespace acc::stock::testing

// The stock item window's list pages as a user drives them: each page's activation (the
// buttons by the rights, the return to Details while a new item is entered), the
// movement list's selection and Original Transaction by movement type and document
// source, the sales, purchase and order rows' buttons, and the reload on regaining the
// focus, which keeps the list's place.
#include <gtest/gtest.h>

#include "support/opened_window.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;

// Movements are posted through the stock engine, so the lists load real records, and the windows a
// button may open are registered as recorders in `opened`. A test can then check which window a
// click opened and with what arguments. Codes are padded to eight characters throughout, as in "
// C1".
class StockListPagesTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        // The base fixture runs first: the tables, the window registry and the item below are
        // added to what it sets up.
        StockItemWindowTest::SetUp();
        // Both tables start empty, so a sales order or till receipt lookup finds nothing until a
        // test adds a row.
        for (const char* t : {"so_th", "tf_rh"}) create(t);
        // Several windows come in a _1 and a _2 form. Both are registered, and the tests read
        // whichever was opened. `opened` is a std::map, so a reference to one window's entry stays
        // valid while entries for others are added.
        for (const char* n : {"sc_movement_details", "sc_movement_header", "sc_receive_stock", "sc_return_stock",
                              "gw_work_job_details_1", "gw_work_job_details_2", "sl_account_details_1",
                              "sl_account_details_2", "pl_account_details_1", "pl_account_details_2",
                              "po_order_create_1", "po_order_create_2", "sc_list_stock_sales_by_month"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
        bolt = stock_item("BOLT", {{"st_control", Value("Y")}});
    }
    // A movement through the engine with its document header (when `source` is given).
    std::string movement(int type, const char* qty, const std::string& acode = "", const std::string& source = "",
                         const std::string& tcode = "", int header_type = 0) {
        StockMove m;
        m.cscode = bolt;
        m.type = type;
        m.quantity = Decimal::parse(qty);
        m.cost_price = Decimal(2);
        m.date = nominal::testing::d(2025, 3, 1);
        m.code = acode;
        m.skip_mc_update = true;
        if (!source.empty()) {
            // The counter gives each header its own reference, and it is set on the movement
            // before posting so that the two are linked. Without a source there is no header row
            // and `href` stays as it was constructed.
            m.href = text::pad_left(std::to_string(++headers), 8);
            // A `header_type` of 0 means the header takes the movement's own type.
            table("sc_mh").append({{"mh_href", Value(m.href)}, {"mh_source", Value(source)}, {"mh_tcode", Value(tcode)},
                                   {"mh_type", Value(Decimal(header_type ? header_type : type))}});
        }
        // The listed types go through sc_put_stock. The others, such as sold, kit_build and
        // booked_out_to_job, go through sc_stock_out. The quantity is passed as a positive figure
        // either way.
        const bool in = type == returned_from_customer || type == received_from_supplier || type == opening_balance ||
                        type == returned_from_job || type == adjustment;
        const std::string mref = (in ? sc_put_stock(book(), m) : sc_stock_out(book(), m)).value();
        // Sales types are also added to the item's sales figures, with the sign turned for stock
        // coming in: a sale of 1 counts as 1, an incoming sales type of 1 as -1.
        if (is_sales_type(type)) sc_stock_sales(book(), bolt, m.date, in ? -m.quantity : m.quantity, Decimal(0), Decimal(0));
        return mref;
    }
    // One customer, C1, and one ledger transaction, T1. A movement that names another transaction,
    // such as T9, fails its lookup.
    void customer_and_sales() {
        table("sl_ac").append({{"ac_acode", Value("      C1")}, {"ac_accno", Value("ACME")}, {"ac_name", Value("Acme Garage")}});
        table("sl_th").append({{"th_tcode", Value("      T1")}, {"th_ref", Value("INV1")}, {"th_type", Value(Decimal(1))}});
    }
    // `position` counts from 1, so position 8 writes index 7. It must not be 0, which would wrap
    // to a huge index.
    void profile(int position, char digit) {
        change([&](frame::CompanyContext& c) { c.user_profile[static_cast<size_t>(position - 1)] = digit; });
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void show(sc_stock_details& w, forms::Page& p) { ASSERT_TRUE(app->activate_page(w.pgf, p.name())); }
    // Selects the row whose text holds `text`.
    void pick(forms::ListBox& l, const std::string& text) {
        // Rows count from 1 and the first match wins, so `text` has to be distinctive among the
        // rows listed.
        for (int i = 1; i <= l.row_count(); ++i)
            if (l.row(i).find(text) != std::string::npos) {
                app->select_row(l, i);
                return;
            }
        // This failure does not stop the test, and the earlier selection stays in place for the
        // clicks that follow.
        ADD_FAILURE() << "no row with " << text;
    }
    // Needs a message to have been shown already; it returns the latest one.
    const forms::Message& last() { return ui.last_message()->message; }

    // Keyed by window name, with one inner vector for each opening, holding the arguments passed.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
    std::string bolt;
    int headers = 0;
};

TEST_F(StockListPagesTest, EachPageSetsItsButtonsByTheStockRightAndLoadsItsList) {
    movement(opening_balance, "10");
    // '0' and '1' leave the changing buttons enabled and '2' disables them. The remove buttons and
    // the movement's details stay disabled for all three digits, as no row is selected.
    for (const char digit : {'0', '1', '2'}) {
        SCOPED_TRACE(digit);
        rights('0', digit);
        // The profile position takes the same digit as the stock right, so that `change` holds for
        // the orders page as well as the others. Both are set before the window is opened.
        profile(8, digit);
        sc_stock_details& w = window(bolt);
        const bool change = digit != '2';
        ListPages& l = w.lists;
        show(w, w.pg_movement);
        EXPECT_EQ(l.movement.list.list->row_count(), 1);
        EXPECT_EQ(l.movement.adjust->enabled(), change);
        EXPECT_FALSE(l.movement.details->enabled());
        show(w, w.pg_po);
        EXPECT_EQ(l.orders.create->enabled(), change);
        show(w, w.pg_suppliers);
        EXPECT_EQ(l.suppliers.add->enabled(), change);
        EXPECT_FALSE(l.suppliers.remove->enabled());
        show(w, w.pg_associated);
        EXPECT_EQ(l.associated.associate->enabled(), change);
        show(w, w.pg_supercessions);
        for (forms::Button* b : {l.supersessions.supersede, l.supersessions.add, l.supersessions.add_alt})
            EXPECT_EQ(b->enabled(), change) << b->name();
        EXPECT_FALSE(l.supersessions.remove->enabled());
        show(w, w.pg_special);
        EXPECT_EQ(l.special.add->enabled(), change);
        EXPECT_FALSE(l.special.remove->enabled());
        // Each digit gets its own window, released before the next rights are set.
        app->release_all();
    }
}

// The movement list is loaded first, so the zero count after New shows that it was emptied and not
// merely never filled.
TEST_F(StockListPagesTest, ANewItemKeepsToDetailsWithEveryListEmpty) {
    movement(opening_balance, "10");
    sc_stock_details& w = window(bolt);
    show(w, w.pg_movement);
    ASSERT_EQ(w.lists.movement.list.list->row_count(), 1);
    app->click(w.cmd_new);
    EXPECT_EQ(w.lists.movement.list.list->row_count(), 0);
    // Called directly, because this activation is expected to end on Details and not on the sales
    // page.
    activate_list_page(w, w.pg_sales);
    EXPECT_EQ(w.pgf.active_page(), w.pgf.page_index(w.pg_details.name()));
    EXPECT_FALSE(w.lists.sales.details->enabled());
    EXPECT_EQ(w.lists.sales.list.list->row_count(), 0);
}

TEST_F(StockListPagesTest, OriginalTransactionOpensWhatIsBehindTheMovementOrSaysWhatIsMissing) {
    customer_and_sales();
    const std::string adjust = movement(adjustment, "5");
    const std::string kit = movement(kit_build, "1");
    const std::string job = movement(booked_out_to_job, "1", "    1234");
    const std::string delivery = movement(received_from_supplier, "2", "      S1", "SC", "", received_from_supplier);
    // T9 has no ledger row, so the source is recognized but its transaction is missing.
    const std::string lost_invoice = movement(sold, "1", "      C1", "SL", "      T9");
    // T1 does exist; it is the source XX that is refused.
    const std::string other = movement(sold, "1", "      C1", "XX", "      T1");
    const std::string order = movement(sold, "1", "      C1", "SO", "     SO1");
    const std::string till = movement(sold, "1", "", "TF", "     R77");
    sc_stock_details& w = window(bolt);
    show(w, w.pg_movement);
    MovementPage& m = w.lists.movement;
    ASSERT_GE(m.list.list->row_count(), 8);
    auto original = [&](const std::string& mref) {
        // Clearing the selection first means a reference missing from the list fails the enabled
        // check below, instead of clicking on the previous row.
        m.list.list->set_list_index(0);
        for (int i = 1; i <= m.list.list->row_count(); ++i)
            if (m.list.refs[static_cast<size_t>(i) - 1] == mref) app->select_row(*m.list.list, i);
        ASSERT_TRUE(m.original->enabled());
        app->click(*m.original);
    };
    original(adjust);
    EXPECT_EQ(opened["sc_movement_details"].back(), std::vector<Value>{Value(adjust)});
    original(kit);
    ASSERT_EQ(opened["sc_movement_header"].size(), 1u);
    original(delivery);
    ASSERT_EQ(opened["sc_receive_stock"].size(), 1u);
    original(job);
    // If neither form was opened, this settles on the _1 entry, which is empty, and the size check
    // fails.
    const auto& jobs = opened[opened["gw_work_job_details_2"].empty() ? "gw_work_job_details_1" : "gw_work_job_details_2"];
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], (std::vector<Value>{Value("J"), Value("    1234")}));

    const struct {
        std::string mref, text, title;
    } refused[] = {
        {lost_invoice, "Sales Ledger transaction not found?  ", "Lookup failed"},
        {other, "Stock movement type not recognized?  ", "Can not display transaction"},
        {order, "Sales Order not found?  ", "Lookup failed"},
        {till, "Tillcraft receipt not found?  ", "Lookup failed"},
    };
    for (const auto& c : refused) {
        original(c.mref);
        EXPECT_EQ(last().text, c.text);
        EXPECT_EQ(last().title, c.title);
        EXPECT_EQ(last().icon, forms::Icon::Stop);
    }
    // A sales order the user may not see: the drill-down's refusal as a warning.
    table("so_th").append({{"th_ocode", Value("     SO1")}});
    // The order now exists, so the refusal comes from this right and no longer from the missing
    // row.
    profile(7, '3');
    original(order);
    EXPECT_EQ(last().title, "Problem");
    EXPECT_EQ(last().icon, forms::Icon::Exclamation);
    EXPECT_FALSE(w.session().is_open("so_th"));  // opened for the one lookup
    // Without the motor-trade service right a job stays shut.
    profile(13, '3');
    original(job);
    EXPECT_EQ(last().text, "Sorry, you are not authorized to view this job record.  ");
    EXPECT_EQ(last().title, "Authorization issue");
    // A movement that has gone since the list was loaded.
    table("sc_mo").set_order(data::sc_mo::by_mref);
    ASSERT_TRUE(table("sc_mo").seek_exact(adjust));
    // The record number is kept because, once the reference is changed, seeking `adjust` would no
    // longer find the row to restore.
    const int64_t kept = table("sc_mo").recno();
    // The list still holds the old reference, which now matches no record.
    table("sc_mo").replace("mo_mref", Value("   GONE1"));
    original(adjust);
    EXPECT_EQ(last().text, "Stock movement record not found?");
    table("sc_mo").go(kept);
    table("sc_mo").replace("mo_mref", Value(adjust));
}

TEST_F(StockListPagesTest, SalesRowsOfferTheCustomerAndTheDocumentByTheirKind) {
    customer_and_sales();
    movement(sold, "1", "      C1", "SL", "      T1");
    // The same document as the row above but no customer code, which makes it a "Retail sale" with
    // Details disabled.
    movement(sold, "1", "", "SL", "      T1");
    movement(booked_out_to_job, "1", "      12");
    sc_stock_details& w = window(bolt);
    show(w, w.pg_sales);
    SalesPage& s = w.lists.sales;
    ASSERT_EQ(s.list.list->row_count(), 3);
    pick(*s.list.list, "Acme");
    EXPECT_TRUE(s.details->enabled());
    EXPECT_TRUE(s.original->enabled());
    app->click(*s.details);
    const auto& acc = opened[opened["sl_account_details_2"].empty() ? "sl_account_details_1" : "sl_account_details_2"];
    ASSERT_EQ(acc.size(), 1u);
    EXPECT_EQ(acc[0], std::vector<Value>{Value("      C1")});
    pick(*s.list.list, "Retail sale");
    EXPECT_FALSE(s.details->enabled());
    EXPECT_TRUE(s.original->enabled());
    pick(*s.list.list, "Job 12");
    EXPECT_FALSE(s.details->enabled());
    EXPECT_TRUE(s.original->enabled());
    profile(13, '3');
    // Selecting the row again makes the page work out its buttons under the new right.
    pick(*s.list.list, "Job 12");
    EXPECT_FALSE(s.original->enabled());
    // The sales windows by period take the item's code.
    app->click(*s.by_month);
    EXPECT_EQ(opened["sc_list_stock_sales_by_month"].back(), std::vector<Value>{Value(bolt)});
}

TEST_F(StockListPagesTest, PurchaseAndOrderRowsOpenTheSupplierAndTheOrder) {
    table("pl_ac").append({{"ac_acode", Value("      S1")}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
    movement(received_from_supplier, "2", "      S1", "PX", "      P1");
    table("po_th").append({{"th_pcode", Value("       1")}, {"th_status", Value(Decimal(2))}});
    // Both orders get a line but only order 1 has a header, so order 2 is listed as "P/O not
    // found?".
    for (const char* p : {"       1", "       2"})
        table("po_td").append({{"td_pcode", Value(p)}, {"td_scode", Value(bolt)}, {"td_qty_ord", Value(Decimal(3))}});
    item(bolt).replace("st_qty_pop", Value(Decimal(3)));  // the open order's line
    sc_stock_details& w = window(bolt);
    show(w, w.pg_purchases);
    PurchasesPage& u = w.lists.purchases;
    ASSERT_EQ(u.list.list->row_count(), 1);
    EXPECT_FALSE(u.supplier->enabled());
    app->select_row(*u.list.list, 1);
    app->click(*u.supplier);
    const auto& sup = opened[opened["pl_account_details_2"].empty() ? "pl_account_details_1" : "pl_account_details_2"];
    ASSERT_EQ(sup.size(), 1u);
    EXPECT_EQ(sup[0], std::vector<Value>{Value("      S1")});
    app->click(*u.original);
    EXPECT_EQ(last().text, "No further details available for this purchase?  ");
    EXPECT_EQ(last().title, "Transaction of unknown type");
    // A receipt whose order has gone (listed first: the last written of the day).
    movement(received_from_supplier, "1", "      S1", "PO", "     P77");
    // Regaining the focus reloads the purchases, taking the list from one row to two.
    w.GotFocus();
    ASSERT_EQ(u.list.list->row_count(), 2);
    app->select_row(*u.list.list, 1);
    app->click(*u.original);
    EXPECT_EQ(last().text, "Original Purchase Order could not be found?  ");
    EXPECT_EQ(last().title, "Lookup faied");

    show(w, w.pg_po);
    OrdersPage& o = w.lists.orders;
    ASSERT_EQ(o.list.list->row_count(), 2);
    pick(*o.list.list, "P/O not found?");
    EXPECT_FALSE(o.details->enabled());
    // This right does not disable the button for a found order; the refusal comes when it is
    // clicked.
    profile(8, '3');
    pick(*o.list.list, "On Order");
    ASSERT_TRUE(o.details->enabled());
    app->click(*o.details);
    EXPECT_EQ(last().text, "You are not authorized to view details of this purchase order.");
    EXPECT_EQ(last().title, "Problem");
    profile(8, '1');
    // Activating the page again sets its buttons under the restored right before Create is
    // clicked.
    show(w, w.pg_po);
    app->click(*o.create);
    const auto& po = opened[opened["po_order_create_2"].empty() ? "po_order_create_1" : "po_order_create_2"];
    ASSERT_EQ(po.size(), 1u);
    // The new order window gets a single argument, the letter K followed directly by the item
    // code.
    EXPECT_EQ(po[0], std::vector<Value>{Value("K" + bolt)});
}

TEST_F(StockListPagesTest, RegainingTheFocusReloadsTheShownListInItsPlace) {
    for (int i = 0; i < 30; ++i) movement(adjustment, "1");
    sc_stock_details& w = window(bolt);
    show(w, w.pg_movement);
    forms::ListBox& l = *w.lists.movement.list.list;
    ASSERT_EQ(l.row_count(), 30);
    // Top row 12 and selected row 14 both differ from what a freshly filled list would show, so a
    // reload that lost its place would be noticed.
    l.set_top_index(12);
    app->select_row(l, 14);
    movement(adjustment, "1");  // another window's movement
    w.GotFocus();
    EXPECT_EQ(l.row_count(), 31);
    EXPECT_EQ(l.top_index(), 12);
    // The place is kept by row number; the test does not check that row 14 is still the same
    // movement.
    EXPECT_EQ(l.list_index(), 14);
}

}  // namespace
}  // namespace acc::stock::testing

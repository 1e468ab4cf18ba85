// The stock item window's Suppliers, Super/Altnt and Spl Prices pages as a user works
// them: the row buttons by the stock, sales and purchase rights, the removals with their
// questions, refusals and reloads, the details and sales windows, the windows the add and
// change buttons open, and the Print Lists.
#include <gtest/gtest.h>

#include "frame/report/report_delivery.h"
#include "stock/sc_relations.h"
#include "support/held_elsewhere.h"
#include "support/opened_window.h"
#include "support/recorded_openings.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;
namespace sc_sp = data::sc_sp;
namespace sc_mc = data::sc_mc;

// Puts BOLT into one relation of each kind before a test starts: a supplier, two customer prices,
// a superseded code and two alternatives. The tests then open the item window on a page, select a
// row, queue the answer to the coming question and click. They check the tables as well as the
// list, so a removal must reach the data and the reloaded page alike. Windows that lie outside
// these pages are replaced by recorders, whose entries show what would have been opened.
class RelationPagesTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        // Both numbered variants of each account window are registered, because the tests accept
        // either and add the two counts together. The name is captured by value, so the factory
        // still has it after the loop has moved on.
        for (const char* n : {"sl_account_details_1", "sl_account_details_2", "pl_account_details_1",
                              "pl_account_details_2"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
        acc::testing::record_openings(registry, openings, {"sc_stock_customer_sales"});
        // Keeps the lock wait short, since several tests click a button while another holder has
        // the record.
        book().state.get<frame::LockPatience>().half_seconds = 1;
        // The values returned are the internal item codes that link the tables, not the names
        // given here. The window shows BOLT to the user while item_code() and the relation records
        // carry this code.
        bolt = stock_item("BOLT");
        nut = stock_item("NUT");
        washer = stock_item("WASHER");
        // Account codes are eight characters, padded on the left. The supplier link below repeats
        // this exact text, and a different padding would be a different key.
        table("pl_ac").append({{"ac_acode", Value("      S1")}, {"ac_accno", Value("SUPA")}, {"ac_name", Value("Supa Ltd")}});
        table("sc_mc").append({{"mc_scode", Value(bolt)}, {"mc_acode", Value("      S1")}, {"mc_mcode", Value("P1")},
                               {"mc_pref", Value("Y")}});
        part = table("sc_mc").recno();
        for (const char* c : {"ALPHA", "BETA"}) {
            // The first letter makes the account code: ALPHA becomes CA and BETA becomes CB,
            // padded to eight characters. A further name in this list needs its own first letter,
            // or two accounts would share a code.
            const std::string acode = text::pad_left(std::string("C") + c[0], 8);
            table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(c)}, {"ac_name", Value(std::string(c) + " Garage")}});
            table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value(acode)}, {"sp_accno", Value(c)},
                                   {"sp_type", Value(Decimal(1))}, {"sp_value", Value(Decimal(3))}});
        }
        EXPECT_TRUE(sc_add_supersession(book(), bolt, "OLD-BOLT", "Old bolt", false));
        // One link is stored with BOLT as the first item and the other with BOLT as the second.
        // BOLT's page has to list both, so the tests cover links read from either end.
        EXPECT_TRUE(sc_add_link(book(), alternative_item, bolt, nut, Decimal(0)));     // from this side
        EXPECT_TRUE(sc_add_link(book(), alternative_item, washer, bolt, Decimal(0)));  // from the other side
    }
    // Sets one digit of the user's rights. Positions count from 1 while the string counts from 0,
    // so position 6 changes index 5. The position must be at least 1 and within the profile's
    // length.
    void profile(int position, char digit) {
        change([&](frame::CompanyContext& c) { c.user_profile[static_cast<size_t>(position - 1)] = digit; });
    }
    // The item window on BOLT showing the page of that name.
    sc_stock_details& on_page(const std::string& page) {
        sc_stock_details& w = window(bolt);
        // EXPECT is used because a fatal ASSERT can only stand in a function returning void, and
        // this one returns the window. A page that fails to open is reported here, but the test
        // carries on.
        EXPECT_TRUE(app->activate_page(w.pgf, page));
        return w;
    }
    // Selects the first row containing the text, so a row is found whatever its place in the list.
    // List rows are numbered from 1 and the vector from 0, hence the subtraction. When nothing
    // matches, the failure is recorded and the previous selection stays.
    void pick(forms::ListBox& l, const std::string& text) {
        for (int i = 1; i <= l.row_count(); ++i)
            if (l.rows()[static_cast<size_t>(i) - 1].find(text) != std::string::npos) {
                app->select_row(l, i);
                return;
            }
        ADD_FAILURE() << "no row holds " << text;
    }
    std::vector<std::string> rows(const PageList& l) { return l.list->rows(); }
    // Finds the number to hand back from the report selection window so that a print goes to the
    // clipboard. The report types are loaded first because the loop reads the device table.
    // Devices count from 1, which leaves 0 to mean that none was found.
    int clipboard_device() {
        frame::app_get_report_types(*app);
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) return i;
        return 0;
    }
    std::string bolt, nut, washer;
    int64_t part = 0;
    // Keyed by window name, with one parameter list added per opening, so the size tells how often
    // a window was opened.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
    // Openings kept as one text, with the window's name and its parameters joined by bars, in the
    // order they happened.
    std::vector<std::string> openings;
};

// Runs the three pages through four combinations of rights, with a new window for each, and
// compares the buttons with the table.
TEST_F(RelationPagesTest, RowButtonsFollowTheStockSalesAndPurchaseRights) {
    struct Case {
        char stock, ledgers;  // stock right; sales and purchase ledger rights
        bool remove_supplier, supplier_details, delete_supersession, remove_alternative, change_price, remove_customer,
            remove_all, customer_details;
    };
    // With stock right 1 the user may still remove suppliers and alternatives and change a price,
    // but not delete a supersession or remove customer prices. Right 2 takes the remaining changes
    // away as well. Ledger right 3 affects only the two details buttons, which lead into the
    // ledgers.
    const std::vector<Case> cases = {
        {'0', '0', true, true, true, true, true, true, true, true},
        {'1', '0', true, true, false, true, true, false, false, true},
        {'2', '0', false, true, false, false, false, false, false, true},
        {'0', '3', true, false, true, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Names the failing case by its two digits, so 03 is stock right 0 with ledger right 3.
        // Starting from a string matters, as adding two chars would give a number.
        SCOPED_TRACE(std::string(1, c.stock) + c.ledgers);
        profile(6, c.stock);
        profile(3, c.ledgers);
        profile(4, c.ledgers);
        sc_stock_details& w = window(bolt);
        ListPages& l = w.lists;
        ASSERT_TRUE(app->activate_page(w.pgf, w.pg_suppliers.name()));
        // The row buttons are read only after a row is selected. Without a selection they are off
        // whatever the rights say, as the removal tests show once a list is empty.
        app->select_row(*l.suppliers.list.list, 1);
        EXPECT_TRUE(l.suppliers.part->enabled());
        EXPECT_EQ(l.suppliers.remove->enabled(), c.remove_supplier);
        EXPECT_EQ(l.suppliers.details->enabled(), c.supplier_details);
        ASSERT_TRUE(app->activate_page(w.pgf, w.pg_supercessions.name()));
        app->select_row(*l.supersessions.supersessions.list, 1);
        EXPECT_EQ(l.supersessions.remove->enabled(), c.delete_supersession);
        app->select_row(*l.supersessions.alternatives.list, 1);
        EXPECT_TRUE(l.supersessions.details->enabled());
        EXPECT_EQ(l.supersessions.remove_alt->enabled(), c.remove_alternative);
        ASSERT_TRUE(app->activate_page(w.pgf, w.pg_special.name()));
        // Checked before a row is selected, since Remove All and Print work on the whole list and
        // need no selection.
        EXPECT_EQ(l.special.remove_all->enabled(), c.remove_all);
        EXPECT_TRUE(l.special.print->enabled());
        app->select_row(*l.special.list.list, 2);
        EXPECT_EQ(l.special.change->enabled(), c.change_price);
        EXPECT_EQ(l.special.remove->enabled(), c.remove_customer);
        EXPECT_EQ(l.special.details->enabled(), c.customer_details);
        EXPECT_TRUE(l.special.sales->enabled());
        app->release(w);
    }
}

// Takes the same removal through three outcomes: answered No, refused by a lock, and carried out.
// The record count after each shows that only the last one deletes.
TEST_F(RelationPagesTest, RemoveSupplierAsksTriesTheLockOnceAndReloads) {
    profile(6, '1');
    sc_stock_details& w = on_page("Suppliers");
    SuppliersPage& p = w.lists.suppliers;
    ASSERT_EQ(rows(p.list).size(), 1u);
    app->select_row(*p.list.list, 1);
    ui.expect_message("Do you really want to remove this supplier from the list?  ", forms::Answer::No);
    app->click(*p.remove);
    EXPECT_EQ(table("sc_mc").count(), 1);
    {
        // The key follows the index: item code, eight-character supplier account, then the part
        // number padded to 20. The holder lives until the end of the block, and that is what frees
        // the record for the later attempt.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mc::by_item_supplier,
                                                   bolt + "      S1" + text::pad_right("P1", 20));
        ui.expect_message("Do you really want to remove this supplier from the list?  ", forms::Answer::Yes);
        app->click(*p.remove);
        EXPECT_EQ(ui.last_message()->message.text,
                  "Supplier can not be removed from the list, as the record is locked by another form or user?  ");
        EXPECT_EQ(ui.last_message()->message.title, "Remove failed");
    }
    EXPECT_EQ(table("sc_mc").count(), 1);
    // The row is not selected again after the refusal, so this also shows that a failed removal
    // leaves the selection in place.
    app->click(*p.details);
    ASSERT_EQ(opened["pl_account_details_1"].size() + opened["pl_account_details_2"].size(), 1u);
    ui.expect_message("Do you really want to remove this supplier from the list?  ", forms::Answer::Yes);
    app->click(*p.remove);
    EXPECT_EQ(table("sc_mc").count(), 0);
    EXPECT_TRUE(rows(p.list).empty());
    EXPECT_FALSE(p.remove->enabled());
}

TEST_F(RelationPagesTest, DeleteSupersessionForgetsTheOldCode) {
    sc_stock_details& w = on_page("Supercessions");
    SupersessionsPage& p = w.lists.supersessions;
    ASSERT_EQ(rows(p.supersessions).size(), 1u);
    app->select_row(*p.supersessions.list, 1);
    // Read before the deletion, because its internal code is needed as the key of the lock and the
    // record can no longer be found by its old name afterwards.
    const std::optional<StockCodeRecord> alias = sc_item_by_sku(book(), "OLD-BOLT");
    ASSERT_TRUE(alias);
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::sc_sf::by_code, alias->scode);
        ui.expect_message("Delete this supersession?  ", forms::Answer::Yes);
        app->click(*p.remove);
        EXPECT_EQ(ui.last_message()->message.text, supersession_text::locked);
    }
    EXPECT_TRUE(sc_item_by_sku(book(), "OLD-BOLT"));
    ui.expect_message("Delete this supersession?  ", forms::Answer::Yes);
    app->click(*p.remove);
    EXPECT_FALSE(sc_item_by_sku(book(), "OLD-BOLT"));
    EXPECT_TRUE(rows(p.supersessions).empty());
    EXPECT_FALSE(p.remove->enabled());
}

// BOLT's page starts with three rows from three link records: WASHER once and NUT twice, as NUT is
// linked in both directions. One removal takes one record, so NUT has to be removed twice.
TEST_F(RelationPagesTest, AlternativesAreRemovedFromEitherSideTwiceWhenLinkedBothWays) {
    ASSERT_TRUE(sc_add_link(book(), alternative_item, nut, bolt, Decimal(0)));  // NUT linked both ways
    sc_stock_details& w = on_page("Supercessions");
    SupersessionsPage& p = w.lists.supersessions;
    ASSERT_EQ(rows(p.alternatives).size(), 3u);
    pick(*p.alternatives.list, "WASHER");  // stored from WASHER's side
    app->click(*p.details);
    // The cast gives null if the front window is of another type, and the comparison rules out the
    // window the click came from. Details must open a second item window on WASHER.
    auto* other = dynamic_cast<sc_stock_details*>(app->front());
    ASSERT_TRUE(other != nullptr && other != &w);
    EXPECT_EQ(other->item_code(), washer);
    app->release(*other);
    ui.expect_message("Remove this alternative part from list?  ", forms::Answer::Yes);
    app->click(*p.remove_alt);
    EXPECT_EQ(rows(p.alternatives).size(), 2u);
    // The row is picked afresh on both passes because the list is reloaded after a removal. The
    // rows go from two to one to none.
    for (int k = 0; k < 2; ++k) {
        pick(*p.alternatives.list, "NUT");
        ui.expect_message("Remove this alternative part from list?  ", forms::Answer::Yes);
        app->click(*p.remove_alt);
    }
    EXPECT_TRUE(rows(p.alternatives).empty());
    EXPECT_EQ(table("sc_xr").count(), 0);
}

// Works through the Special page in one sitting: add, change, sales, details, one removal, then
// Remove All. The steps share the window and its selection, so their order matters.
TEST_F(RelationPagesTest, SpecialPricesAreChangedRemovedOneOrAllAndShownPerCustomer) {
    sc_stock_details& w = on_page("Special");
    SpecialPage& p = w.lists.special;
    ASSERT_EQ(rows(p.list).size(), 2u);
    app->click(*p.add);
    forms::Form* f = app->front();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "sc_stock_customer_price");
    EXPECT_EQ(text_of(f->param(1)), bolt);
    app->click((*f)["cmd_cancel"]);
    pick(*p.list.list, "ALPHA");
    // A double click acts as Change, and the customer's account already filled in tells it apart
    // from Add, which passes only the item.
    app->dbl_click(*p.list.list);
    f = app->front();
    ASSERT_EQ(f->name(), "sc_stock_customer_price");
    EXPECT_EQ(text_of((*f)["txt_accno"].value()), "ALPHA");
    app->click((*f)["cmd_cancel"]);
    app->click(*p.sales);
    EXPECT_EQ(openings.back(), "sc_stock_customer_sales|" + text::trim(bolt) + "|CA");
    app->click(*p.details);
    ASSERT_EQ(opened["sl_account_details_1"].size() + opened["sl_account_details_2"].size(), 1u);
    // Without sales ledger access the button refuses and turns itself off.
    profile(3, '3');
    // The button was enabled under the earlier right and has not been refreshed, so the click
    // reaches its handler. The handler must therefore check the right itself.
    app->click(*p.details);
    EXPECT_EQ(ui.last_message()->message.text, "Sorry, you are not authorized to access customer details.  ");
    EXPECT_FALSE(p.details->enabled());
    profile(3, '0');
    ui.expect_message("Remove this special customer price from list?  ", forms::Answer::Yes);
    app->click(*p.remove);
    ASSERT_EQ(rows(p.list).size(), 1u);
    EXPECT_NE(rows(p.list)[0].find("BETA"), std::string::npos);
    // Remove All leaves a price it can not lock and names its customer.
    table("sl_ac").append({{"ac_acode", Value("      CG")}, {"ac_accno", Value("GAMMA")}, {"ac_name", Value("Gamma")}});
    // Written to the table while the page is open. The run below leaves one row, BETA, so GAMMA
    // was removed too, and a refused price does not stop the others from going.
    table("sc_sp").append({{"sp_scode", Value(bolt)}, {"sp_acode", Value("      CG")}, {"sp_accno", Value("GAMMA")},
                           {"sp_type", Value(Decimal(2))}, {"sp_value", Value(Decimal(5))}});
    {
        // This index uses the account number padded to eight characters, not the internal account
        // code CB.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_sp::by_item_account, bolt + "BETA    ");
        ui.expect_message("Do you want to remove ALL customers and special prices from this list?  ", forms::Answer::Yes);
        app->click(*p.remove_all);
        EXPECT_EQ(ui.last_message()->message.text,
                  "These customers' special prices are in use by another form or user and were not removed: BETA.  ");
    }
    ASSERT_EQ(rows(p.list).size(), 1u);
    ui.expect_message("Do you want to remove ALL customers and special prices from this list?  ", forms::Answer::Yes);
    app->click(*p.remove_all);
    EXPECT_TRUE(rows(p.list).empty());
    EXPECT_EQ(table("sc_sp").count(), 0);
    // With nothing left it only reloads the empty list.
    ui.expect_message("Do you want to remove ALL customers and special prices from this list?  ", forms::Answer::Yes);
    app->click(*p.remove_all);
    EXPECT_TRUE(rows(p.list).empty());
}

// Prints the four lists to the clipboard and looks for text that belongs to each one.
TEST_F(RelationPagesTest, PrintListsPrintTheirPagesListUnderTheItemsHeading) {
    sc_stock_details& w = on_page("Supercessions");
    const std::optional<StockCodeRecord> alias = sc_item_by_sku(book(), "OLD-BOLT");
    ASSERT_TRUE(alias);
    // The device is queued before the click because the print button opens the selection window
    // and needs its answer at once. A new answer is queued for each print.
    ui.answer_modal("app_print_select_report", Value(clipboard_device()));
    app->click(*w.lists.supersessions.print);
    EXPECT_NE(ui.clipboard.find("Stock item: BOLT        Description: Widget BOLT"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("OLD-BOLT            Old bolt"), std::string::npos) << ui.clipboard;
    EXPECT_EQ(ui.clipboard.find(alias->scode), std::string::npos) << "65 wide: the alias code is not printed";
    ui.answer_modal("app_print_select_report", Value(clipboard_device()));
    app->click(*w.lists.supersessions.print_alt);
    EXPECT_NE(ui.clipboard.find("Alt. Part Codes     Description"), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("WASHER"), std::string::npos);
    ASSERT_TRUE(app->activate_page(w.pgf, w.pg_special.name()));
    ui.answer_modal("app_print_select_report", Value(clipboard_device()));
    app->click(*w.lists.special.print);
    EXPECT_NE(ui.clipboard.find(item_list::special_heading), std::string::npos) << ui.clipboard;
    EXPECT_NE(ui.clipboard.find("ALPHA Garage"), std::string::npos);
    ASSERT_TRUE(app->activate_page(w.pgf, w.pg_suppliers.name()));
    ui.answer_modal("app_print_select_report", Value(clipboard_device()));
    app->click(*w.lists.suppliers.print);
    // The supplier was set up with the preferred flag Y, and is expected here with a star before
    // the name.
    EXPECT_NE(ui.clipboard.find("*Supa Ltd"), std::string::npos) << ui.clipboard;
}

}  // namespace
}  // namespace acc::stock::testing

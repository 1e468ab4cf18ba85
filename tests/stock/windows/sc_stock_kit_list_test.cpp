// The kit window as a user drives it: its figures and rows, the buttons by the stock
// right, the "Make Kits" panel's checks and the build, removing a component and changing
// its quantity in the edit window (held under the link's lock), and the reload when the
// window regains the focus.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "frame/report/report_delivery.h"
#include "platform/forms/keys.h"
#include "stock/sc_relations.h"
#include "stock/windows/sc_stock_kit_list.h"
#include "support/opened_window.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;
namespace sc_mo = data::sc_mo;

// Works on one kit with two components: a kit takes 1.5 of X (10 in stock at 2.00) and 2 of Y (9
// in stock at 3.00). The expected numbers in the tests follow from these, so a change to a receipt
// or a link here moves captions, row texts and movement costs in several tests at once.
class KitListWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        kit = stock_item("KIT", {{"st_control", Value("Y")}, {"st_kit", Value("Y")}, {"st_qty_max", Value(Decimal(5))},
                                 {"st_bin1", Value("K1")}});
        x = stock_item("X", {{"st_control", Value("Y")}, {"st_bin1", Value("A1")}});
        y = stock_item("Y", {{"st_control", Value("Y")}});
        receive(x, "10", "2");
        receive(y, "9", "3");
        EXPECT_TRUE(sc_add_link(book(), kit_component, kit, x, Decimal::parse("1.5")));
        EXPECT_TRUE(sc_add_link(book(), kit_component, kit, y, Decimal(2)));
        // The two item detail windows are replaced by recorders that note the parameters they were
        // opened with. The lambda runs when a window is opened, long after this loop, which is why
        // n is captured by value; it points to a string literal and so stays valid.
        for (const char* n : {"sc_stock_details_1", "sc_stock_details_2"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
    }
    // Stock comes in through the engine as a supplier receipt, so that quantity and average cost
    // are worked out as for a real one. The price is per unit: 10 at 2 gives X an average of
    // 2.0000. ASSERT_TRUE needs a function returning void, and leaves this helper, not the test
    // that called it.
    void receive(const std::string& code, const char* qty, const char* price) {
        StockMove m;
        m.cscode = code;
        m.type = received_from_supplier;
        m.quantity = Decimal::parse(qty);
        m.cost_price = Decimal::parse(price);
        m.date = nominal::testing::d(2025, 3, 1);
        m.skip_mc_update = true;
        ASSERT_TRUE(sc_put_stock(book(), m));
    }
    // Gives null when the window refuses to open, so a test checks the pointer before using it.
    sc_stock_kit_list* open_kit() { return static_cast<sc_stock_kit_list*>(app->open("sc_stock_kit_list", {Value(kit)})); }
    // The item's movements of type 7 as "quantity@cost".
    std::vector<std::string> kit_moves(const std::string& code) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& mo = s.open("sc_mo");
        mo.set_order(sc_mo::by_item_date);
        mo.scan(code, [&](db::Cursor& r) {
            if (r.integer(sc_mo::mo_type) == kit_build)
                v.push_back(r.number(sc_mo::mo_qty).to_string(2) + "@" + r.number(sc_mo::mo_cost).to_string(2));
            return true;
        });
        return v;
    }
    // Looks up the clipboard's place in the device list instead of assuming a number, then lays
    // the answer ready for the modal print dialog. It must run before the print button is clicked,
    // because the dialog takes its answer during that click.
    void print_to_clipboard() {
        frame::app_get_report_types(*app);
        int clip = 0;
        for (int i = 1; i <= app->report.device_top; ++i)
            if (frame::report_device_code(*app, i) == frame::device::clipboard) clip = i;
        ui.answer_modal("app_print_select_report", Value(clip));
    }
    // Counts the movement headers: a build adds one however many components it uses, and a build
    // of nought kits adds none.
    int64_t headers() {
        db::DataSession s(environment());
        return s.open("sc_mh").count();
    }

    // Keyed by window name; each entry is the parameter list of one opening, the latest at the
    // back.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
    std::string kit, x, y;
};

TEST_F(KitListWindowTest, ShowsTheBillOfMaterialsAndBuildsThreeKits) {
    sc_stock_kit_list* w = open_kit();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Stock Item Kit List");
    EXPECT_EQ(w->lbl_sku.caption(), "KIT");
    EXPECT_EQ(w->lbl_qty_stock.caption(), "0.00");
    EXPECT_EQ(w->lbl_suggested.caption(), "5.00");  // no stock, at the re-order level: max - stock
    // 10 / 1.5 is 6.67 and 9 / 2 is 4.5. Part kits are dropped and the scarcer component sets the
    // limit.
    EXPECT_EQ(w->lbl_max_kits.caption(), "4.00");   // X covers 6, Y 4
    EXPECT_EQ(w->lbl_kit_cost.caption(), "9.00");   // 1.5 x 2 + 2 x 3
    // Five kits are suggested and stock allows four. After the build below none is suggested, and
    // the label goes.
    EXPECT_TRUE(w->lbl_not_enough.visible());
    EXPECT_FALSE(w->lbl_not_controlled.visible());
    const auto& rows = w->lst_components.rows();
    ASSERT_EQ(rows.size(), 2u);
    // The whole row is compared, since the columns are set by padding: per kit starts at 65, stock
    // at 79 and the next figure at 93, each 14 wide. The last two figures are the average cost and
    // the cost per kit, 1.5 x 2.0000 = 3.00. The substr calls in these tests rely on the same
    // offsets.
    EXPECT_EQ(rows[0],
              "X                   Widget X                                               1.50         10.00          0.00"
              "          2.0000          3.00");
    EXPECT_EQ(rows[1].substr(65, 28), "          2.00          9.00");

    // The panel: preset to the suggested number within the maximum; out of range refused.
    ASSERT_TRUE(w->cmd_make.enabled());
    app->click(w->cmd_make);
    EXPECT_TRUE(w->cnt_make.visible());
    // The lower of the 5 suggested and the 4 possible.
    EXPECT_EQ(amount_of(w->txt_kits.value()), Decimal(4));
    // With the panel up, the window's own buttons are off, so the component list can't be changed
    // and the window can't be left through OK while a number is being typed.
    for (forms::Button* b : {&w->cmd_add, &w->cmd_make, &w->cmd_ok, &w->cmd_remove}) EXPECT_FALSE(b->enabled());
    struct Case {
        int kits;
        const char* message;
    };
    // Five is one more than the maximum of four, the nearest number that must fail. The check runs
    // as the number is entered, before any click on the panel's OK.
    for (const Case& c : {Case{5, "Not enough stock!  "}, Case{-1, "The number of kits can not be negative.  "}}) {
        type(w->txt_kits, Value(Decimal(c.kits)));
        EXPECT_EQ(ui.message_texts().back(), c.message);
        EXPECT_FALSE(w->cmd_make_ok.enabled()) << c.kits;
    }
    type(w->txt_kits, Value(Decimal(3)));
    ASSERT_TRUE(w->cmd_make_ok.enabled());
    app->click(w->cmd_make_ok);

    EXPECT_FALSE(w->cnt_make.visible());
    EXPECT_TRUE(w->cmd_ok.enabled());
    EXPECT_EQ(headers(), 1);
    // Three kits use 3 x 1.5 = 4.5 of X, worth 9.00, and 3 x 2 = 6 of Y, worth 18.00. The kit
    // comes in at their sum, 27.00, so the build moves value between items without creating or
    // losing any.
    EXPECT_EQ(kit_moves(x), std::vector<std::string>{"-4.50@9.00"});
    EXPECT_EQ(kit_moves(y), std::vector<std::string>{"-6.00@18.00"});
    EXPECT_EQ(kit_moves(kit), std::vector<std::string>{"3.00@27.00"});
    // Every figure follows the build.
    EXPECT_EQ(w->lbl_qty_stock.caption(), "3.00");
    EXPECT_EQ(w->lbl_avg_cost.caption(), "9.00");
    // Not 5 - 3 = 2: with three in stock the kit is above its re-order level, and nothing is
    // suggested.
    EXPECT_EQ(w->lbl_suggested.caption(), "0.00");
    EXPECT_EQ(w->lbl_max_kits.caption(), "1.00");  // Y has 3 left
    EXPECT_FALSE(w->lbl_not_enough.visible());
    // X falls from 10.00 to 5.50, and the column beside it rises from 0.00 to the 4.50 the build
    // took.
    EXPECT_EQ(w->lst_components.rows()[0].substr(79, 28), "          5.50          4.50");

    // Nought kits write nothing and leave the panel usable for the next time.
    app->click(w->cmd_make);
    type(w->txt_kits, Value(Decimal(0)));
    app->click(w->cmd_make_ok);
    EXPECT_EQ(headers(), 1);
    EXPECT_TRUE(w->cmd_make.enabled());
    // The panel is opened once more to show that its own buttons did not stay off after the build
    // of nought.
    app->click(w->cmd_make);
    EXPECT_TRUE(w->cmd_make_ok.enabled());
    EXPECT_TRUE(w->cmd_make_cancel.enabled());
    app->press_key(*w, forms::key::escape);  // Esc in the panel is its Cancel
    EXPECT_FALSE(w->cnt_make.visible());
    EXPECT_TRUE(app->is_open(w));
}

TEST_F(KitListWindowTest, TheButtonsFollowTheStockRight) {
    struct Case {
        char right;
        bool view_only, edit, remove;
    };
    // Right '0' may do everything, '1' may change but not remove a component, and '2' may only
    // look.
    for (const Case& c : {Case{'0', false, true, true}, Case{'1', false, true, false}, Case{'2', true, false, false}}) {
        SCOPED_TRACE(c.right);
        rights('0', c.right);
        sc_stock_kit_list* w = open_kit();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->caption().ends_with("  (VIEW ONLY)"), c.view_only);
        EXPECT_EQ(w->cmd_add.enabled(), !c.view_only);
        EXPECT_EQ(w->cmd_make.enabled(), !c.view_only);
        // These three act on a chosen row, so they are off under every right until one is
        // selected.
        for (forms::Button* b : {&w->cmd_edit, &w->cmd_remove, &w->cmd_details}) EXPECT_FALSE(b->enabled());
        // select_row counts from 1, whereas rows() is indexed from 0: row 1 here is X, the same as
        // rows()[0].
        app->select_row(w->lst_components, 1);
        EXPECT_EQ(w->cmd_edit.enabled(), c.edit);
        EXPECT_EQ(w->cmd_remove.enabled(), c.remove);
        EXPECT_TRUE(w->cmd_details.enabled());
        EXPECT_TRUE(w->cmd_print.enabled());
        // A double click shows the component's own details, even to a view-only user. The recorder
        // keeps its entries from round to round, so the latest is read from the back.
        app->dbl_click(w->lst_components);
        ASSERT_FALSE(opened["sc_stock_details_2"].empty());
        EXPECT_EQ(opened["sc_stock_details_2"].back(), std::vector<Value>{Value(x)});
        // Closes the window, so that the next round opens a new one under its own right.
        app->release(*w);
    }
}

TEST_F(KitListWindowTest, AKitThatCannotBeBuiltSaysWhy) {
    const std::string bare = stock_item("BARE", {{"st_control", Value("N")}, {"st_qty_max", Value(Decimal(2))}});
    sc_stock_kit_list* w = static_cast<sc_stock_kit_list*>(app->open("sc_stock_kit_list", {Value(bare)}));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->lbl_not_controlled.visible());
    EXPECT_EQ(w->lbl_max_kits.caption(), "0.00");
    EXPECT_TRUE(w->lbl_not_enough.visible());
    EXPECT_FALSE(w->cmd_make.enabled());
    // A component with stock does not make an uncontrolled kit buildable.
    ASSERT_TRUE(sc_add_link(book(), kit_component, bare, x, Decimal(1)));
    // Opening the other kit's window takes the focus away from this one, so the activation that
    // follows is a real return to it.
    open_kit();
    app->activate(*w);  // back in the window: the list is read again
    EXPECT_EQ(w->lst_components.row_count(), 1);
    EXPECT_FALSE(w->cmd_make.enabled());
    // A component short of stock leaves nothing to build.
    item(x).replace("st_qty_res", Value(Decimal(10)));
    // All 10 of X are now reserved. Free stock counts, not stock on hand, so X covers no kit
    // although Y would still cover four.
    w = open_kit();
    EXPECT_EQ(w->lbl_max_kits.caption(), "0.00");
    EXPECT_FALSE(w->cmd_make.enabled());
    EXPECT_EQ(app->open("sc_stock_kit_list", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item not found?    ");
}

TEST_F(KitListWindowTest, RemovesAndChangesTheChosenComponent) {
    // Two links to the same item, 1.5 and 1 per kit, show that the window works on the chosen link
    // and not on whichever link to X it finds first.
    ASSERT_TRUE(sc_add_link(book(), kit_component, kit, x, Decimal(1)));  // X twice
    sc_stock_kit_list* w = open_kit();
    ASSERT_EQ(w->lst_components.row_count(), 3);
    // The quantity of the second X: refused at 0, held while the window is open.
    app->select_row(w->lst_components, 2);
    app->click(w->cmd_edit);
    auto* e = dynamic_cast<sc_stock_kit_edit_item*>(app->front());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), "Stock Control  -  Edit Kit Item Quantity");
    EXPECT_EQ(e->lbl_sku.caption(), "X");
    EXPECT_EQ(amount_of(e->txt_qty.value()), Decimal(1));
    // A second edit window on the same link is refused while the first holds the lock, and open
    // gives null.
    EXPECT_EQ(app->open("sc_stock_kit_edit_item", {Value(x), Value(w->name())}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Can not lock the crross reference record");
    type(e->txt_qty, Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Quantity must be larger than zero     ");
    EXPECT_FALSE(e->cmd_ok.enabled());
    type(e->txt_qty, Value(Decimal::parse("2.5")));
    app->click(e->cmd_ok);
    EXPECT_FALSE(app->is_open(e));
    app->activate(*w);  // back in the kit window: the list is read again
    // The second X alone changed; the first keeps its 1.50.
    EXPECT_EQ(w->lst_components.rows()[1].substr(65, 14), "          2.50");
    EXPECT_EQ(w->lst_components.rows()[0].substr(65, 14), "          1.50");

    // No keeps the component; Yes removes the chosen row's link, the other X stays.
    app->select_row(w->lst_components, 1);
    // The answer has to be waiting before the click, since the question is put and answered within
    // it.
    ui.expect_message("Remove this stock item from the kit list?     ", forms::Answer::No);
    app->click(w->cmd_remove);
    EXPECT_EQ(w->lst_components.row_count(), 3);
    ui.expect_message("Remove this stock item from the kit list?     ", forms::Answer::Yes);
    app->click(w->cmd_remove);
    // No activation is needed here: the window reads its list again after its own removal.
    ASSERT_EQ(w->lst_components.row_count(), 2);
    // Asks the engine and not the list. The X left is the one with 2.5, so the link of 1.5 was the
    // one removed.
    const KitFigures f = sc_kit_figures(book(), kit);
    EXPECT_EQ(f.components[0].scode, x);
    EXPECT_EQ(f.components[0].per_kit, Decimal::parse("2.5"));

    // The windows it opened close with it.
    app->select_row(w->lst_components, 1);
    app->click(w->cmd_edit);
    forms::Form* child = app->front();
    ASSERT_NE(child, w);
    app->release(*w);
    EXPECT_FALSE(app->is_open(child));
}

TEST_F(KitListWindowTest, PrintsTheFiguresAndEachRowWithItsBins) {
    sc_stock_kit_list* w = open_kit();
    print_to_clipboard();
    app->click(w->cmd_print);
    // The first bin line, K1, is the kit's own; the indented one, A1, belongs to component X. The
    // average cost is 0.00 because no kit has been built, while the anticipated cost comes from
    // the components: 1.5 x 2 + 2 x 3 = 9.00.
    for (const char* line : {"Stock Code:            KIT", "Maximum Kits Possible: 4.00",
                             "Current Average Cost:  0.00 (unit cost)", "Anticipated Kit Cost:  9.00 (ie. unit cost)",
                             "Bin Location/s:        K1", "                    Bin Location/s: A1",
                             "Stock Code          Description"})
        EXPECT_NE(ui.clipboard.find(line), std::string::npos) << line << "\n" << ui.clipboard;
    // The start of the printed row is the same text as on screen, so a change to the list's column
    // widths shows in the report too.
    EXPECT_NE(ui.clipboard.find(w->lst_components.rows()[0].substr(0, 100)), std::string::npos);
}

}  // namespace
}  // namespace acc::stock::testing

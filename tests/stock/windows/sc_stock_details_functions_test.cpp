// The stock item window's function buttons and clickable stock figures: which are on for
// each stock right and kind of item, the window and parameters each opens, the Alt keys,
// the kit answer, a clone, and the figures that lead to a page or an analysis only in an
// editable window.
#include <gtest/gtest.h>

#include "frame/report/report_format.h"
#include "platform/forms/keys.h"
#include "support/opened_window.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

using acc::testing::OpenedWindow;

// Registers a recording window under the name of each window that the function buttons and figures
// lead to. A click then opens the recorder, which logs its parameters in opened, and the tests
// compare that log with what the real window should be given. BOLT starts as a stock-controlled
// item that is not a kit.
class StockFunctionButtonsTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        for (const char* n : {"sc_stock_kit_list", "sc_report_stock_details", "sc_stock_age", "sc_quote_details",
                              "sc_reserve_details", "app_images", "app_document_list", "sc_list_stock_item_estimates_sl",
                              "sc_stock_cost_method_analysis", "sc_list_stock_item_estimates_sp",
                              "sc_list_stock_item_sales_orders", "sc_stock_details_movement_history",
                              "sc_stock_record_count", "sc_stock_analysis_balance"})
            registry.add(n, [this, n] { return std::make_unique<OpenedWindow>(opened[n], n); });
        bolt = stock_item("BOLT", {{"st_control", Value("Y")}, {"st_kit", Value("N")}});
    }
    // By window name, one list of parameters for each opening, so the size of an entry is the
    // number of times that window was opened.
    std::map<std::string, std::vector<std::vector<Value>>> opened;
    std::string bolt;
};

// First looks at which buttons are on for three mixes of right and stock control, then clicks each
// button on a kit with full rights, and at last presses the Alt keys.
TEST_F(StockFunctionButtonsTest, EachButtonIsOnByTheRightsAndOpensItsWindowWithTheItem) {
    const struct {
        char stock;
        const char* control;
        bool change, controlled;
    } cases[] = {{'0', "Y", true, true}, {'1', "N", true, false}, {'2', "Y", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        rights('0', c.stock);
        // Written to the record before the window is opened, so that the window loads the item
        // with this setting.
        item(bolt).replace("st_control", Value(c.control));
        sc_stock_details& w = window(bolt);
        FunctionButtons& f = w.lists.functions;
        for (forms::Button* b : {f.report, f.age, f.images, f.docs, f.history, f.estimates, f.sp_estimates, f.sales_orders})
            EXPECT_TRUE(b->enabled()) << b->name();
        // Quotes, reservations and the stock count need a right that allows changes; the buttons
        // in the loop above work for a view-only user too.
        for (forms::Button* b : {f.quote, f.reserve, f.count}) EXPECT_EQ(b->enabled(), c.change) << b->name();
        // Adjusting needs both the right and a stock-controlled item. Of the three cases just '0'
        // has both: '1' comes with an uncontrolled item, and '2' may not change anything.
        EXPECT_EQ(w.cmd_adjust.enabled(), c.change && c.controlled);
        EXPECT_EQ(f.cost->enabled(), c.controlled);
        EXPECT_FALSE(f.kit->enabled());
        app->release_all();
    }
    rights('0', '0');
    // Making the item a kit turns on the last button, so that all of them can be clicked below.
    item(bolt).replace("st_kit", Value("Y"));
    sc_stock_details& w = window(bolt);
    FunctionButtons& f = w.lists.functions;
    const std::vector<Value> code{Value(bolt)};
    // Most windows take the item code alone. Quote and reserve get an empty first value before it,
    // and the count window is also told the name of the window that called it.
    const struct {
        forms::Button* button;
        const char* window;
        std::vector<Value> params;
    } opens[] = {
        {f.kit, "sc_stock_kit_list", code},
        {f.report, "sc_report_stock_details", code},
        {f.age, "sc_stock_age", code},
        {f.quote, "sc_quote_details", {Value(""), Value(bolt)}},
        {f.reserve, "sc_reserve_details", {Value(""), Value(bolt)}},
        {f.images, "app_images", {Value("I"), Value(bolt), Value("BOLT"), Value("Widget BOLT")}},
        {f.docs, "app_document_list",
         {Value("I"), Value(bolt), Value(""), Value(int64_t{0}), Value("BOLT"), Value("Widget BOLT")}},
        {f.estimates, "sc_list_stock_item_estimates_sl", code},
        {f.cost, "sc_stock_cost_method_analysis", code},
        {f.sp_estimates, "sc_list_stock_item_estimates_sp", code},
        {f.sales_orders, "sc_list_stock_item_sales_orders", code},
        {f.history, "sc_stock_details_movement_history", code},
        {f.count, "sc_stock_record_count", {Value(bolt), Value(w.name())}},
    };
    for (const auto& o : opens) {
        SCOPED_TRACE(o.window);
        ASSERT_TRUE(o.button->enabled());
        app->click(*o.button);
        // Fatal when the size is wrong, because the next line reads the first entry.
        ASSERT_EQ(opened[o.window].size(), 1u);
        EXPECT_EQ(opened[o.window][0], o.params);
    }
    // The Alt keys press them.
    for (const auto& [key, window] : std::vector<std::pair<char, const char*>>{
             {'k', "sc_stock_kit_list"}, {'p', "sc_report_stock_details"}, {'g', "sc_stock_age"}, {'q', "sc_quote_details"},
             {'r', "sc_reserve_details"}, {'i', "app_images"}, {'e', "sc_list_stock_item_estimates_sl"}}) {
        // The click above has already logged one opening, so the key must bring the count to two.
        app->press_key(w, key, forms::mod::alt);
        EXPECT_EQ(opened[window].size(), 2u) << key;
    }
}

// The kit button follows the answer in the input at once, before anything is saved.
TEST_F(StockFunctionButtonsTest, TheKitAnswerSwitchesKitPartsAndAnEmptyWindowHasNone) {
    sc_stock_details& empty = window();
    for (forms::Button* b : {empty.lists.functions.history, empty.lists.functions.report, &empty.cmd_adjust})
        EXPECT_FALSE(b->enabled());
    sc_stock_details& w = window(bolt);
    EXPECT_FALSE(w.lists.functions.kit->enabled());
    type(w.txt_kit, Value("Y"));
    EXPECT_TRUE(w.lists.functions.kit->enabled());
    type(w.txt_kit, Value("N"));
    EXPECT_FALSE(w.lists.functions.kit->enabled());
}

// Clicks the same figures in an editable and in a read-only window. The log is kept between the
// two, so the counts in the second half include the openings of the first.
TEST_F(StockFunctionButtonsTest, TheFiguresLeadToTheirPageOrTheAnalysisOnlyInAnEditableWindow) {
    sc_stock_details& w = window(bolt);
    app->click(*w.lbl_qty[1]);  // "Reserved"
    EXPECT_EQ(w.pgf.active_page(), w.pgf.page_index(w.pg_quotes.name()));
    app->click(*w.lbl_cost[3]);  // "Purch Orders"
    EXPECT_EQ(w.pgf.active_page(), w.pgf.page_index(w.pg_po.name()));
    app->click(*w.lbl_qty[4]);  // "Stock Balance"
    EXPECT_EQ(opened["sc_stock_analysis_balance"], (std::vector<std::vector<Value>>{{Value(bolt)}}));
    app->click(*w.lbl_qty[2]);  // "Sales Orders": as its button
    EXPECT_EQ(opened["sc_list_stock_item_sales_orders"].size(), 1u);
    // The help text is set as the mouse enters, so the call has to come before the text is read.
    w.lbl_qty[0]->on_mouse_enter();
    EXPECT_NE(w.lbl_qty[0]->help_text().find("Click"), std::string::npos);
    app->release_all();

    rights('0', '2');  // read-only: only the sales orders row leads anywhere
    sc_stock_details& ro = window(bolt);
    app->click(*ro.lbl_qty[0]);
    app->click(*ro.lbl_qty[1]);
    // Still the one opening from the editable window, and the page below is still the first one:
    // both clicks did nothing.
    EXPECT_EQ(opened["sc_stock_analysis_balance"].size(), 1u);
    EXPECT_EQ(ro.pgf.active_page(), ro.pgf.page_index(ro.pg_details.name()));
    app->click(*ro.lbl_qty[2]);
    EXPECT_EQ(opened["sc_list_stock_item_sales_orders"].size(), 2u);
    ro.lbl_qty[0]->on_mouse_enter();
    EXPECT_EQ(ro.lbl_qty[0]->help_text().find("Click"), std::string::npos);
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

// One link starts at BOLT and the other ends at it. The picker must list the item at the other end
// of each, NUT and WASHER.
TEST_F(StockFunctionButtonsTest, TheAlternativesPickerListsBothWaysAndHandsBackTheStockCode) {
    const std::string nut = stock_item("NUT"), washer = stock_item("WASHER");
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{{bolt, nut}, {washer, bolt}})
        table("sc_xr").append({{"xr_type", Value("E")}, {"xr_scode", Value(from)}, {"xr_xcode", Value(to)}});
    std::vector<std::string> rows;
    // The handler runs while the picker is open, inside app->call, and so has to be queued first.
    // The rows are copied out because the form is gone once the call returns.
    ui.on_modal("find_stock_alternative", [&](forms::Form& f) {
        auto& list = f.get<forms::ListBox>("lst_alternatives");
        rows = list.rows();
        app->select_row(list, 2);
        app->click(f.get<forms::Button>("cmd_ok"));
    });
    // The second row is the link stored from the other side, and what comes back is the code the
    // user knows, not the internal one kept in the link.
    EXPECT_EQ(app->call("find_stock_alternative", {Value(bolt)}), Value("WASHER"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 20), frame::fixed("NUT", 20));
    ui.on_modal("find_stock_alternative", [&](forms::Form& f) { app->click(f.get<forms::Button>("cmd_cancel")); });
    // Cancelling hands back an empty text, which a caller can tell from a chosen code.
    EXPECT_EQ(app->call("find_stock_alternative", {Value(bolt)}), Value(std::string()));
}

}  // namespace
}  // namespace acc::stock::testing

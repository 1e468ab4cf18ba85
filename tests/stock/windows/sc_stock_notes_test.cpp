// The stock item notes window beside the stock item window (neither overwrites notes the
// other saved, in either order), a view-only user's notes and stock take, the stock take
// date's refusals and its log line, and the analysis page's figures, graph and year links.
#include <gtest/gtest.h>

#include "support/opened_window.h"
#include "support/stock_item_window_fixture.h"
#include "stock/windows/sc_stock_notes.h"

namespace acc::stock::testing {
namespace {

using nominal::testing::d;

// Each test starts from one item whose stored notes are "Kept dry". Where a window or an engine
// call must write nothing, that text is what the test expects to find afterwards.
class StockNotesTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        bolt = stock_item("BOLT", {{"st_notes", Value("Kept dry")}});
    }
    // Null when the window refuses to open, as it does for an item code that does not exist.
    sc_stock_notes* notes_window() {
        return static_cast<sc_stock_notes*>(app->open("sc_stock_notes", {Value(bolt)}));
    }
    std::string bolt;
};

TEST_F(StockNotesTest, NotesAreWrittenOnOkOnlyAndAnArchivedItemSaysSo) {
    // The archived status sits on the item's code record, not on the stock record that holds the
    // notes. It marks the caption but does not stop the notes from being edited.
    code_record(bolt).replace("sf_status", Value("A"));
    sc_stock_notes* n = notes_window();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->caption(), "Stock Control  -  Stock Item Notes");
    EXPECT_EQ(n->lbl_sku.caption(), "BOLT [ARCHIVED]");
    EXPECT_EQ(text_of(n->edt_notes.value()), "Kept dry");
    type(n->edt_notes, Value("Changed"));
    // Cancel closes the window and drops the typed text, so a new window has to be opened for the
    // second half.
    app->click(n->cmd_cancel);
    EXPECT_EQ(field(bolt, "st_notes"), "Kept dry");
    n = notes_window();
    type(n->edt_notes, Value(""));
    app->click(n->cmd_ok);
    EXPECT_FALSE(app->is_open(n));
    EXPECT_EQ(field(bolt, "st_notes"), "");
    EXPECT_EQ(field(bolt, "xx_rlock"), "");  // its soft lock went with it

    EXPECT_EQ(app->open("sc_stock_notes", {Value("   99999")}), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item not found?     ");
}

TEST_F(StockNotesTest, TheItemWindowAndTheNotesWindowNeverOverwriteEachOther) {
    // The item window first: the notes window is read-only and writes nothing.
    {
        // Whichever window opens first takes the item's soft lock and may write; the later one
        // opens all the same, but read-only. The order of these two lines is therefore what the
        // block tests.
        sc_stock_details& w = window(bolt);
        sc_stock_notes* n = notes_window();
        EXPECT_TRUE(n->edt_notes.read_only());
        EXPECT_NE(n->caption().find("record locked"), std::string::npos) << n->caption();
        // The notes box is on a page of its own, which is brought up before typing, as a user
        // would have to do.
        app->activate_page(w.pgf, w.pg_notes.name());
        type(w.edt_notes, Value("From the item window"));
        app->click(w.cmd_save);
        app->click(n->cmd_ok);  // read-only: closes writing nothing
        EXPECT_EQ(field(bolt, "st_notes"), "From the item window");
        // Closes both windows, so that no lock is left over and the notes window below really is
        // the first.
        app->release_all();
    }
    // The notes window first: the item window is read-only, its save writes nothing.
    {
        sc_stock_notes* n = notes_window();
        sc_stock_details& w = window(bolt);
        EXPECT_TRUE(w.edt_notes.read_only());
        EXPECT_FALSE(w.cmd_save.enabled());
        type(n->edt_notes, Value("From the notes window"));
        app->click(n->cmd_ok);
        // The item window is closed last on purpose: if it wrote its older copy of the notes, the
        // text just saved would be lost.
        app->click(w.cmd_ok);
        EXPECT_EQ(field(bolt, "st_notes"), "From the notes window");
    }
    // Once the notes window has closed, the engine refuses notes under another's soft lock.
    sc_stock_details& w = window(bolt);
    // The last argument says which lock the caller holds. A save that does not give this window's
    // stamp is refused with notes_held_elsewhere; the same save with w.lock_stamp() goes through,
    // and an accepted save has no reason to report.
    EXPECT_EQ(sc_save_item_notes(book(), bolt, "Sneaked in", "").reason(), notes_held_elsewhere);
    EXPECT_EQ(sc_save_item_notes(book(), bolt, "Mine", w.lock_stamp()).reason(), "");
    EXPECT_EQ(field(bolt, "st_notes"), "Mine");
}

TEST_F(StockNotesTest, AViewOnlyUserWritesNeitherNotesNorAStockTake) {
    rights('0', '2');
    sc_stock_notes* n = notes_window();
    EXPECT_TRUE(n->edt_notes.read_only());
    app->click(n->cmd_ok);
    // The stock take window still opens for a view-only user, but its OK stays off.
    auto& t = static_cast<sc_stock_details_stocktake_date&>(open("sc_stock_details_stocktake_date", {Value(bolt)}));
    EXPECT_FALSE(t.cmd_ok.enabled());
    // Both engine calls run while the array is built, before the loop looks at them. They show
    // that the right is checked below the windows as well, so a caller that skips the windows is
    // refused too.
    const struct {
        Result<bool> r;
    } refused[] = {{sc_save_item_notes(book(), bolt, "x", "")}, {sc_set_stock_take_date(book(), bolt, d(2025, 3, 1))}};
    for (const auto& c : refused) EXPECT_EQ(c.r.reason(), item_text::view_only);
    EXPECT_EQ(field(bolt, "st_notes"), "Kept dry");
    EXPECT_EQ(field(bolt, "st_lstake"), "{ / / }");
}

TEST_F(StockNotesTest, AStockTakeDateIsCheckedThenLoggedAndTheItemWindowShowsIt) {
    sc_stock_details& w = window(bolt);
    app->activate_page(w.pgf, w.pg_movement.name());
    // The caption beside the date acts as the button that opens the stock take window.
    app->click(*w.lbl_last_stake_caption);
    auto* t = static_cast<sc_stock_details_stocktake_date*>(app->find_form("sc_stock_details_stocktake_date"));
    ASSERT_NE(t, nullptr);
    // No date at all, then a day after the fixture's today. The 15th is refused as future and the
    // 10th is accepted below, so the fixture's date must lie from 10 to 14 March 2025.
    for (const Value& bad : {Value(Date()), Value(d(2025, 3, 15))}) {
        type(t->txt_date, bad);
        app->click(t->cmd_ok);
        EXPECT_TRUE(app->is_open(t));
        EXPECT_EQ(field(bolt, "st_lstake"), "{ / / }");
    }
    EXPECT_EQ(ui.message_texts().back(), stock_take_future);
    type(t->txt_date, Value(d(2025, 3, 10)));
    app->click(t->cmd_ok);
    EXPECT_FALSE(app->is_open(t));
    EXPECT_NE(field(bolt, "st_log").find("Stock take date set to 10/03/2025"), std::string::npos) << field(bolt, "st_log");
    // The item window was open all along and shows the new date without being opened again.
    EXPECT_EQ(w.lbl_last_stake.caption(), "10/03/2025");
}

TEST_F(StockNotesTest, TheAnalysisPageShowsTheYearlyTotalsAndTheMonthlyGraph) {
    std::vector<std::vector<Value>> lists;
    registry.add("sc_stock_details_sales", [&] { return std::make_unique<acc::testing::OpenedWindow>(lists); });
    // Sales of 10 against a cost of 12 give a profit of -2.00 and a margin of -2 / 10 = -20.00 per
    // cent. The row is added before the item window opens, so that the page finds it.
    table("sc_to").append({{"to_scode", Value(bolt)}, {"to_year", Value("2024")}, {"to_sqty", Value(Decimal(2))},
                           {"to_sval", Value(Decimal(10))}, {"to_cval", Value(Decimal(12))}});
    sc_stock_details& w = window(bolt);
    app->activate_page(w.pgf, w.pg_analysis.name());
    AnalysisPage& a = w.lists.analysis;
    // Index 0 is the current year, 2025, which has no totals: its quantity shows as nought and its
    // value stays blank. Index 1 is 2024 and index 2 is 2023.
    EXPECT_EQ(a.qty[0]->caption(), "0.00");
    EXPECT_EQ(a.value[0]->caption(), "");
    EXPECT_EQ(a.qty[1]->caption(), "2.00");
    EXPECT_EQ(a.profit[1]->caption(), "-2.00");
    EXPECT_EQ(a.margin[1]->caption(), "-20.00");
    // A negative margin is shown in red, any margin that is not a loss in blue, as the year
    // without sales is here.
    EXPECT_EQ(a.margin[1]->fore_colour(), forms::rgb(255, 0, 0));
    EXPECT_EQ(a.margin[0]->fore_colour(), forms::rgb(0, 0, 255));
    EXPECT_EQ(a.graph->PrevElements(), 36);
    EXPECT_EQ(app->graph.graph_label(1, 1), Value(std::string()));
    // Clicking a year opens its sales with the item code and the year as text. 2023 has no totals
    // row, and the link works all the same.
    app->click(*a.year[2]);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0], (std::vector<Value>{Value(bolt), Value("2023")}));
}

}  // namespace
}  // namespace acc::stock::testing

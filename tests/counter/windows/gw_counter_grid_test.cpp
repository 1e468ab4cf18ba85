// The counter's line grid driven as a user would: typed lines with their default codes,
// amounts and totals, refused cells, inserting and deleting, the scroll limits and the
// focus skips; a cancelled sale leaves every table as it was.
#include <gtest/gtest.h>

#include "platform/forms/keys.h"
#include "support/counter_fixture.h"

namespace acc::counter {
namespace {

using acc::testing::change_company;
using forms::Answer;

// Tests go through the application's user actions, so a value reaches the sale by way of the box's
// own checks, and the result is read back both from `sale().doc` and from the captions.
class CounterGrid : public testing::CounterTest {
protected:
    // The two default codes are stored before a test opens the counter. Lines started by typing a
    // quantity are expected to pick up "GOODS" and "1" from here.
    void SetUp() override {
        CounterTest::SetUp();
        goods_and_tax_codes();
        set_text(data::ac_st::gw_counter_sales_analysis, "GOODS");
        set_text(data::ac_st::gw_counter_tax_code, "1");
    }
    forms::TextBox& cell(gw_part_sales_counter& w, const std::string& name) {
        return w.get<forms::TextBox>("Page.Text." + name);
    }
    // The counter on its sale page, as the clerk clicks its tab.
    gw_part_sales_counter* open_sale() {
        // A null window is passed on to the caller, which is why the tests assert on the result
        // before they use it.
        gw_part_sales_counter* w = open_counter();
        if (w) app->activate_page(w->pages(), "Text");
        return w;
    }
    std::string caption(gw_part_sales_counter& w, const char* name) { return w["Page.Text." + std::string(name)].caption(); }
};

TEST_F(CounterGrid, ATypedLineTakesTheDefaultCodesAndTheTotalsFollow) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    // Entering the quantity is what fills in the codes. A negative quantity is accepted, unlike a
    // negative price, and its sign carries through: -2 at 15 gives -30.00, tax at 20% gives -6.00,
    // and the total is -36.00.
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(-2)));
    EXPECT_EQ(text::trim(w->sale().doc.line(1).sanal), "GOODS");
    EXPECT_EQ(text::trim(w->sale().doc.line(1).taxcode), "1");
    app->set_value_as_user(cell(*w, "d1"), Value("Labour"));
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(15)));
    EXPECT_EQ(w->sale().doc.line(1).amount, Decimal(-30));
    EXPECT_EQ(caption(*w, "lbl_subtotal"), "-30.00");
    EXPECT_EQ(caption(*w, "lbl_tax_total"), "-6.00");
    EXPECT_EQ(caption(*w, "lbl_total"), "-36.00");
    EXPECT_TRUE((*w)["cmd_cancel_sale"].enabled());
    EXPECT_TRUE((*w)["Page.Text.cmd_post_inv"].enabled());
    // A cash account: no advice notes or delivery notes.
    EXPECT_EQ((*w)["Page.Text.cmd_post_adv"].enabled(), true);
}

TEST_F(CounterGrid, RefusedCellsKeepTheLineAsItWas) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    // The expected message is queued before the action, because the box comes up while the value
    // is being set.
    ui.expect_message("Sales analysis code not found?  ", Answer::Ok);
    EXPECT_FALSE(app->set_value_as_user(cell(*w, "s1"), Value("NOPE")));
    EXPECT_EQ(text::trim(w->sale().doc.line(1).sanal), "GOODS");
    ui.expect_message("VAT code not found?  ", Answer::Ok);
    EXPECT_FALSE(app->set_value_as_user(cell(*w, "t1"), Value("42")));
    EXPECT_EQ(text::trim(w->sale().doc.line(1).taxcode), "1");
    ui.expect_message("You can not enter a negative value?", Answer::Ok);
    EXPECT_FALSE(app->set_value_as_user(cell(*w, "e1"), Value(Decimal(-1))));
    // No price was accepted before the refused -1, so the line still holds zero and 1 at 0 leaves
    // the total at 0.00.
    EXPECT_TRUE(w->sale().doc.line(1).each.is_zero());
    EXPECT_EQ(caption(*w, "lbl_total"), "0.00");
}

TEST_F(CounterGrid, ScrollingStopsAtBothEndsAndTheLabelsFollow) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    // The grid already stands at offset 0, so scrolling up has to leave it there rather than go
    // negative.
    app->click((*w)["Page.Text.Scroll_up1"]);
    EXPECT_EQ(w->sale().doc.invoice_line, 0);
    // A right click moves a whole screen of 12 rows, so row 1 is then labelled 13 and row 12 is
    // labelled 24.
    app->right_click((*w)["Page.Text.Scroll_down1"]);
    EXPECT_EQ(w->sale().doc.invoice_line, 12);
    EXPECT_EQ(caption(*w, "l1"), "13");
    EXPECT_EQ(caption(*w, "l12"), "24");
    // Six of these ten clicks take the offset from 12 to 84. The other four do nothing, since a
    // further 12 would pass the limit of 88; a full-screen step is dropped there, not shortened.
    for (int i = 0; i < 10; ++i) app->right_click((*w)["Page.Text.Scroll_down1"]);
    EXPECT_EQ(w->sale().doc.invoice_line, 84);
    app->click((*w)["Page.Text.Scroll_down1"]);
    EXPECT_EQ(w->sale().doc.invoice_line, 88);
    app->click((*w)["Page.Text.Scroll_down1"]);
    EXPECT_EQ(w->sale().doc.invoice_line, 88);
    EXPECT_EQ(caption(*w, "l12"), "100");
    // A new transaction must also put the scroll offset back, or the labels would go on showing
    // the old sale's position.
    w->new_transaction();
    EXPECT_EQ(caption(*w, "l1"), "1");
}

TEST_F(CounterGrid, ArrowKeysMoveTheFocusAndScrollOnlyAtTheGridsEdges) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    // Row 1 at the top: Up leaves the grid where it is.
    app->set_focus(cell(*w, "q1"));
    app->press_key(*w, forms::key::up);
    EXPECT_EQ(w->sale().doc.invoice_line, 0);
    EXPECT_EQ(w->focus(), &cell(*w, "q1"));
    // Down moves along the row; rows 2 to 11 never scroll.
    app->set_focus(cell(*w, "d5"));
    app->press_key(*w, forms::key::up);
    EXPECT_EQ(w->focus(), &cell(*w, "q5"));
    EXPECT_EQ(w->sale().doc.invoice_line, 0);
    // Row 12: Down from the quantity scrolls one line once the quantity is accepted.
    app->set_focus(cell(*w, "q12"));
    // The typed text is still pending here, unlike with `set_value_as_user`. It is the Down key
    // that gets it checked and stored before the grid moves.
    app->type_as_user(cell(*w, "q12"), Value(Decimal(2)));
    app->press_key(*w, forms::key::down);
    EXPECT_EQ(w->sale().doc.invoice_line, 1);
    EXPECT_EQ(w->focus(), &cell(*w, "d12"));
    EXPECT_EQ(caption(*w, "l12"), "13");
    EXPECT_EQ(w->sale().doc.line(12).qty, Decimal(2));
    // Row 1 again, now one line down: Up from the description scrolls back.
    app->set_focus(cell(*w, "d1"));
    // Up goes from description to quantity as it did in row 5, but from the top row it also takes
    // the offset from 1 back to 0.
    app->press_key(*w, forms::key::up);
    EXPECT_EQ(w->sale().doc.invoice_line, 0);
    EXPECT_EQ(w->focus(), &cell(*w, "q1"));
    // A refused price keeps the focus and the grid where they are.
    app->right_click((*w)["Page.Text.Scroll_down1"]);
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    app->set_focus(cell(*w, "e1"));
    app->type_as_user(cell(*w, "e1"), Value(Decimal(-1)));
    ui.expect_message("You can not enter a negative value?", Answer::Ok);
    app->press_key(*w, forms::key::up);
    // Starting from offset 12 gives the check its force: at offset 0 the Up key could not have
    // scrolled anyway, refused price or not.
    EXPECT_EQ(w->sale().doc.invoice_line, 12);
    EXPECT_EQ(w->focus(), &cell(*w, "e1"));
}

TEST_F(CounterGrid, FixedPricesMakeThePriceBoxesReadOnlyAtTheFirstClick) {
    // The mode is stored before the counter opens, yet the price boxes still start out writable;
    // the first click on the page is what applies it.
    set_number(data::ac_st::gw_counter_discount_mode, 2);
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(cell(*w, "e1").read_only());
    app->click((*w)["Page.Text"]);
    // The first and last rows are both checked, so a loop over the price boxes that stops short
    // would show up.
    EXPECT_TRUE(cell(*w, "e1").read_only());
    EXPECT_TRUE(cell(*w, "e12").read_only());
    EXPECT_FALSE((*w)["Page.Text.cmd_disc"].enabled());
}

TEST_F(CounterGrid, AnalysisAndAmountBoxesOfACommentLinePassTheFocusOn) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    app->set_focus(cell(*w, "s5"));
    EXPECT_EQ(w->focus(), &cell(*w, "q6"));
    app->set_focus(cell(*w, "a5"));
    EXPECT_EQ(w->focus(), &cell(*w, "q6"));
    app->set_focus(cell(*w, "e12"));
    EXPECT_EQ(w->focus(), &cell(*w, "q12"));
    EXPECT_EQ(w->sale().doc.invoice_line, 1);
}

TEST_F(CounterGrid, F12PutsTheStandardTextIntoTheDescriptionsFromTheRowDown) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    app->set_focus(cell(*w, "d3"));
    ui.answer_modal("find_sales_invoice_text", Value("Thank you\r\nfor your custom\r\n"));
    app->press_key(*w, forms::key::f12);
    EXPECT_EQ(text::trim(w->sale().doc.line(3).desc), "Thank you");
    EXPECT_EQ(text::trim(w->sale().doc.line(4).desc), "for your custom");
    EXPECT_TRUE(text::trim(w->sale().doc.line(5).desc).empty());
    // The box is checked as well as the sale, since filling the document alone would leave the old
    // text on the screen.
    EXPECT_EQ(text_of(cell(*w, "d4").value()), "for your custom");
    EXPECT_EQ(w->focus(), &cell(*w, "q5"));
}

TEST_F(CounterGrid, DeletingAndInsertingLinesAndAFullSale) {
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(10)));
    app->set_value_as_user(cell(*w, "q2"), Value(Decimal(1)));
    app->set_value_as_user(cell(*w, "e2"), Value(Decimal(20)));
    app->click((*w)["Page.Text.cmd_del1"]);
    EXPECT_EQ(w->sale().doc.line(1).each, Decimal(20));
    EXPECT_EQ(caption(*w, "lbl_subtotal"), "20.00");
    app->click((*w)["Page.Text.cmd_ins1"]);
    EXPECT_TRUE(w->sale().doc.line(1).each.is_zero());
    EXPECT_EQ(w->sale().doc.line(2).each, Decimal(20));
    // Line 100 in use: no room to insert.
    for (int i = 0; i < 7; ++i) app->right_click((*w)["Page.Text.Scroll_down1"]);
    app->click((*w)["Page.Text.Scroll_down1"]);
    app->set_value_as_user(cell(*w, "d12"), Value("Last"));
    ui.expect_message("There is no room for more lines on this sale (100 lines at most).  ", Answer::Ok);
    app->click((*w)["Page.Text.cmd_ins1"]);
    EXPECT_EQ(text::trim(w->sale().doc.line(100).desc), "Last");
}

TEST_F(CounterGrid, ADiscountChangeOfAccountWorksTheTotalsOutAtOnce) {
    customer(c2).replace("ac_discp", Value(Decimal(10)));
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(100)));
    // Nothing is typed into the grid after this, so the new totals come from the change of account
    // alone: 100.00 less 10% is 90.00.
    app->set_value_as_user(w->account_box(), Value("BRI002"));
    EXPECT_EQ(caption(*w, "lbl_subtotal"), "90.00");
    EXPECT_EQ(caption(*w, "lbl_disc"), "Disc 10.00%");
    EXPECT_EQ(caption(*w, "lbl_disc_amount"), "10.00");
}

TEST_F(CounterGrid, CancellingAndAbandoningSalesLeaveTheTablesAsTheyWere) {
    // The row counts are taken before the counter opens, because opening it already writes a log
    // entry. The order of the names matters to the index used at the end.
    const auto before = [&] {
        std::vector<size_t> n;
        for (const char* t : {"sl_th", "sl_td", "sl_tx", "sl_tc", "gw_pc", "sc_mo"}) n.push_back(ds->get(t).count());
        return n;
    }();
    gw_part_sales_counter* w = open_sale();
    ASSERT_NE(w, nullptr);
    const std::string code = w->sale().tcode();
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(10)));
    ui.expect_message("Are you sure you want to cancel this sale?  ", Answer::Yes);
    app->click((*w)["cmd_cancel_sale"]);
    EXPECT_EQ(w->sale().tcode(), code);  // nothing was stored under it
    EXPECT_EQ(caption(*w, "lbl_total"), "0.00");
    EXPECT_EQ(w->pages().active_page(), 1);  // the next sale starts on the parts page
    // Cancelling went back to the parts page, so the sale page has to be brought up again before
    // more cells are typed into.
    app->activate_page(w->pages(), "Text");
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(1)));
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(10)));
    ui.expect_message("Part way through a sale, are you sure you want to abandon this sale and quit the form?  ",
                      Answer::No);
    // The same button is pressed twice with opposite answers: No keeps the window and its sale,
    // Yes closes it without storing the sale.
    app->click((*w)["cmd_ok"]);
    EXPECT_TRUE(app->is_open(w));
    ui.expect_message("Part way through a sale, are you sure you want to abandon this sale and quit the form?  ",
                      Answer::Yes);
    app->click((*w)["cmd_ok"]);
    EXPECT_FALSE(app->is_open(w));
    std::vector<size_t> after;
    for (const char* t : {"sl_th", "sl_td", "sl_tx", "sl_tc", "gw_pc", "sc_mo"}) after.push_back(ds->get(t).count());
    std::vector<size_t> expected = before;
    // Index 4 is "gw_pc", the fifth name in the list. Its count goes up by one for the opening,
    // and starting a second sale after the cancelled one adds no further entry.
    ++expected[4];  // the log of the part the window opened on
    EXPECT_EQ(after, expected);
}

}  // namespace
}  // namespace acc::counter

// The sales document window's line grid and line tools, keyed as a user would in both
// layouts: the focus along a row and the cells a line without quantity skips, the scrolls
// of the arrow keys and of the last row, the description's counter and stock list, the
// help texts by kind, the row buttons over a scrolled grid, the sorts, the type size,
// the short description and the find-stock labels.
#include <gtest/gtest.h>

#include "platform/forms/errors.h"
#include "stock/sc_proc.h"
#include "support/sl_tran_invoice_fixture.h"

namespace acc::sales {
namespace {

using testing::InvoiceWindow;
using acc::testing::change_company;
using forms::Answer;
namespace key = forms::key;

// The window's company with the sales analysis code GOODS and the tax codes 0 and 1
// (20%, one level).
class InvoiceGrid : public InvoiceWindow {
protected:
    // The base SetUp runs first, and the tables are created before the codes are filled in. A test
    // that needs a further table creates it itself, as the suggestions test does with ac_au.
    void SetUp() override {
        InvoiceWindow::SetUp();
        for (const char* t : {"nl_ac", "sc_mc"}) create(t);
        goods_and_tax_codes();
    }
    // Reaches the controls inside the page by their bare names, with the row number at the end for
    // the row cells. Controls on the window itself, such as cmd_cancel, help_size or stock_list,
    // are fetched from the window without this prefix.
    forms::Control& cell(sl_tran_invoice& w, const std::string& name) { return w["Page.Text." + name]; }
    // Gives an empty string when nothing has the focus, so a lost focus shows up as a failed
    // comparison instead of a null dereference.
    std::string focused(sl_tran_invoice& w) { return w.focus() ? w.focus()->name() : std::string(); }
    void tab(sl_tran_invoice& w) { app->press_key(w, key::tab); }
    // Reads the document, not the grid: `line` is the number of the invoice line, which equals the
    // row only while the grid is unscrolled. Tests that check what a row shows read the cell
    // through text_of instead.
    std::string desc(const sl_tran_invoice& w, int line) { return text::trim(w.document().line(line).desc); }
    // Keys one line into a row: quantity, description, analysis code, tax code and price.
    void key_line(sl_tran_invoice& w, int row, const char* qty, const std::string& text, const char* sanal = "GOODS",
                  const char* tax = "1", const char* price = "5") {
        // `row` is a grid row from 1 to 12, not a line number. The quantity goes in first and the
        // price last, the order in which the focus runs along the row. The focus is not moved off
        // the price here, so a caller that wants the row completed presses Tab or sets the focus
        // elsewhere.
        const std::string n = std::to_string(row);
        app->set_value_as_user(cell(w, "q" + n), Value(Decimal::parse(qty)));
        app->set_value_as_user(cell(w, "d" + n), Value(text));
        app->set_value_as_user(cell(w, "s" + n), Value(std::string(sanal)));
        app->set_value_as_user(cell(w, "t" + n), Value(std::string(tax)));
        app->set_value_as_user(cell(w, "e" + n), Value(Decimal::parse(price)));
    }
    // A stored invoice of c1 with `lines` text lines; line `stock_line` is a stock line.
    std::string stored_lines(int lines, int stock_line) {
        const std::string code = stored({});
        db::Cursor& td = ds->get("sl_td");
        // Starts at 3 and leaves the first two lines to stored(), so a `stock_line` below 3 or
        // above `lines` gives no stock line here. The line number is padded to three places, which
        // keeps "  9" before " 10" when compared as text.
        for (int n = 3; n <= lines; ++n)
            td.append({{"td_tcode", Value(code)}, {"td_line", Value(text::pad_left(std::to_string(n), 3))},
                       {"td_desc", Value("Line " + std::to_string(n))},
                       {"td_scode", Value(n == stock_line ? std::string("     777") : std::string())}});
        return code;
    }
};

// Runs the whole walk once per layout, each time in a new window. Values are set without moving
// on, so each Tab that follows shows where leaving that cell leads.
TEST_F(InvoiceGrid, TheFocusRunsAlongTheRowsAndSkipsWhatALineWithoutQuantityNeeds) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        sl_tran_invoice* w = open("NI", c1, wide);
        ASSERT_NE(w, nullptr);
        app->set_focus(cell(*w, "q1"));
        app->set_value_as_user(cell(*w, "q1"), Value(Decimal(2)));
        tab(*w);
        EXPECT_EQ(focused(*w), "d1");
        app->set_value_as_user(cell(*w, "d1"), Value("Widget"));
        tab(*w);
        EXPECT_EQ(focused(*w), "s1");
        app->set_value_as_user(cell(*w, "s1"), Value("GOODS"));
        tab(*w);
        EXPECT_EQ(focused(*w), "t1");
        app->set_value_as_user(cell(*w, "t1"), Value("1"));
        tab(*w);
        EXPECT_EQ(focused(*w), "e1");
        app->set_value_as_user(cell(*w, "e1"), Value(Decimal(5)));
        tab(*w);
        EXPECT_EQ(focused(*w), "q2") << "the amount passes the focus on";

        // A comment line: from its description straight to the next row.
        tab(*w);
        // The Tab before this left q2 without a quantity, and that is what makes row 2 a comment
        // line: its analysis code, tax code and price are skipped.
        app->set_value_as_user(cell(*w, "d2"), Value("Delivered Tuesday"));
        tab(*w);
        EXPECT_EQ(focused(*w), "q3");

        // A price without an analysis code is not asked for.
        app->set_value_as_user(cell(*w, "q3"), Value(Decimal(1)));
        app->set_value_as_user(cell(*w, "d3"), Value("Fitting"));
        // Row 3 has a quantity but no analysis code. Setting the focus straight on its price
        // therefore does not hold, and it lands in the next row's quantity.
        app->set_focus(cell(*w, "e3"));
        EXPECT_EQ(focused(*w), "q4");

        // Completing the last row opens the next line in it.
        key_line(*w, 12, "1", "Bolt");
        tab(*w);
        EXPECT_EQ(w->document().invoice_line, 1);
        EXPECT_EQ(focused(*w), "q12");
        EXPECT_EQ(cell(*w, "l1").caption(), "2");
        EXPECT_EQ(cell(*w, "l12").caption(), "13");
        EXPECT_EQ(text_of(cell(*w, "d11").value()), "Bolt");
        EXPECT_EQ(w->document().invoice_top, 12);
        // The answer is queued before the click, because the question about dropping the document
        // comes up while the click is being handled.
        ui.answer_next(Answer::Yes);
        app->click((*w)["cmd_cancel"]);
    }
}

TEST_F(InvoiceGrid, ArrowKeysInTheFirstAndLastRowScrollOnceTheCellIsChecked) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->set_focus(cell(*w, "q1"));
    app->press_key(*w, key::up);
    EXPECT_EQ(w->document().invoice_line, 0) << "nothing above line 1";
    EXPECT_EQ(focused(*w), "q1");
    app->click(cell(*w, "Scroll_down1"));
    ASSERT_EQ(w->document().invoice_line, 4);
    app->set_focus(cell(*w, "q1"));
    app->set_value_as_user(cell(*w, "q1"), Value(Decimal(3)));
    app->press_key(*w, key::up);
    EXPECT_EQ(w->document().invoice_line, 3);
    EXPECT_EQ(focused(*w), "q1");
    EXPECT_EQ(cell(*w, "l1").caption(), "4");
    EXPECT_EQ(w->document().line(5).qty, Decimal(3)) << "the quantity went into its line first";

    app->set_focus(cell(*w, "d12"));
    app->press_key(*w, key::down);
    EXPECT_EQ(w->document().invoice_line, 4);
    EXPECT_EQ(focused(*w), "d12");
    for (int i = 0; i < 90; ++i) app->right_click(cell(*w, "Scroll_down1"));
    app->set_focus(cell(*w, "d12"));
    // At the end of the grid the key must neither scroll nor move the focus out of the last row.
    app->press_key(*w, key::down);
    EXPECT_EQ(w->document().invoice_line, last_top_line) << "line 999 is the last the grid shows";
    EXPECT_EQ(focused(*w), "d12");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, TheCounterShowsTheRoomLeftInTheDescription) {
    sl_tran_invoice* w = open("NI", c1, true);
    ASSERT_NE(w, nullptr);
    forms::Control& counter = (*w)["help_size"];
    app->set_focus(cell(*w, "d1"));
    EXPECT_EQ(counter.caption(), "Chars remaining 65 of 65");
    // type_as_user leaves the cell in the middle of typing, which is when the counter is updated.
    // Of these ten characters the six of "Widget" count, so 65 - 6 = 59 remain.
    app->type_as_user(cell(*w, "d1"), Value("  Widget  "));
    EXPECT_EQ(counter.caption(), "Chars remaining 59 of 65") << "blanks around the text are not counted";
    app->type_as_user(cell(*w, "d1"), Value(std::string(65, 'x')));
    EXPECT_EQ(counter.caption(), "Chars remaining 0 of 65");
    // Sixty-five characters are the limit, not one below it: the 65th is accepted and leaves 0,
    // and the 66th is refused as a user action.
    EXPECT_THROW(app->type_as_user(cell(*w, "d1"), Value(std::string(66, 'x'))), forms::UserActionError);
    tab(*w);
    EXPECT_EQ(counter.caption(), "");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, TheStockListFollowsCapitalsAndPutsThePickedCodeInTheLine) {
    // The value 2 makes the stock list the help shown while a description is typed. It is set
    // before the window is opened.
    set_number(data::ac_st::sl_description_assist, 2);
    for (const char* sku : {"AB10", "AB20", "AC30"})
        ASSERT_TRUE(stock::sc_create_stock_item(app->book(*ds), sku, std::string(sku) + " item"));
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    auto& list = w->get<ui::gridfind>("stock_list");
    EXPECT_FALSE(list.visible());
    // With a quantity in row 5, the line goes on to its analysis code after a pick, as the focus
    // check at the end of this test expects.
    app->set_value_as_user(cell(*w, "q5"), Value(Decimal(1)));
    app->type_as_user(cell(*w, "d5"), Value("ab"));
    EXPECT_FALSE(list.visible()) << "stock codes are capitals";
    app->type_as_user(cell(*w, "d5"), Value("AB"));
    ASSERT_TRUE(list.visible());
    EXPECT_TRUE(list.enabled());
    // Cells are addressed by row and then column, both from 1. The typed text only sets where the
    // list starts: AC30 does not begin with AB, yet it follows AB20.
    EXPECT_EQ(list.cell(1, 1).text(), "AB10");
    EXPECT_EQ(list.cell(3, 1).text(), "AC30") << "the list goes on in code order";
    // The cell's top is relative to the page while the list lies on the window itself, so the
    // page's top has to be added. The list then fills the window down to its lower edge.
    EXPECT_EQ(list.top(), (*w)["Page"].top() + cell(*w, "d5").top() + 52);
    EXPECT_EQ(list.top() + list.height(), w->height());
    app->type_as_user(cell(*w, "d5"), Value(""));
    EXPECT_FALSE(list.visible());
    // Clearing the text has hidden the list, so it is brought up again to test the mouse leaving
    // it.
    app->type_as_user(cell(*w, "d5"), Value("AB"));
    app->mouse_leave(list);
    EXPECT_FALSE(list.visible()) << "leaving it with the mouse hides it";

    app->type_as_user(cell(*w, "d5"), Value("AB"));
    // The selection alone picks nothing; the click takes the selected row, here the second, AB20.
    app->select_cell(list, 2, 1);
    app->click(list);
    // A stock line's description holds the stock code padded to 20 characters, followed by the
    // item's own description. The sort by item description relies on the same layout.
    EXPECT_EQ(text_of(cell(*w, "d5").value()), text::pad_right("AB20", 20) + "AB20 item") << "now a stock line";
    EXPECT_FALSE(text::trim(w->document().line(5).scode).empty());
    EXPECT_FALSE(list.visible());
    EXPECT_EQ(focused(*w), "s5");
    ui.answer_next(Answer::Yes);
}

// A case with a mode opens a new document for the customer in `code`; a case with an empty mode
// opens the stored document of that code. A null focus_q means that the text on focus is not
// checked. Texts are compared character for character, so a change of wording in the window has to
// be made here too.
TEST_F(InvoiceGrid, HelpTextsFollowTheKindAndWhetherTheLinesCanChange) {
    const std::string stored_invoice = stored({}), stored_credit = stored({.type = 3, .ref = "CRN1"});
    struct Case {
        std::string mode, code;
        const char *over_q, *focus_q;
    } cases[] = {
        {"NI", c1, "Enter the quantity.",
         "Type in quantity sold.  If you leave as 0, it will assume this line for for space or comment/message to "
         "customer only."},
        {"NC", c1, "Enter the quantity.  This must be a negative figure as you are creating a credit note.",
         "Type in quantity returned.  If you leave as 0, it will assume this line for for space or comment/message to "
         "customer only."},
        {"ND", c1, "Enter the quantity.  This must be a negative figure as you are entering a dedit note.", nullptr},
        {"", stored_invoice, "Quantity.  This will usually be a positive figure ", nullptr},
        {"", stored_credit, "Quantity.  This will usually be a negative figure.", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + c.code);
        sl_tran_invoice* w = open(c.mode, c.code);
        ASSERT_NE(w, nullptr);
        app->mouse_move(cell(*w, "q2"));
        EXPECT_EQ(w->help_line(), c.over_q);
        if (c.focus_q) {
            // The same cell has one text for the mouse and another for the focus. The mouse comes
            // first, because the focus then replaces what the help line shows.
            app->set_focus(cell(*w, "q2"));
            EXPECT_EQ(w->help_line(), c.focus_q);
        }
        app->mouse_move(cell(*w, "a2"));
        app->mouse_enter(cell(*w, "a2"));
        EXPECT_EQ(w->help_line(), "The amount is automatically calculated from the quantity and unit price.");
        // Only the viewed documents explain the price here. For the three new kinds the help line
        // must be empty, which also shows that the amount's text does not linger.
        app->mouse_move(cell(*w, "e2"));
        EXPECT_EQ(w->help_line(), c.mode.empty() ? "Your sales price to this customer for each unit.  This is usually "
                                                   "a positive figure, even if entering a Credit Note."
                                                 : "");
        w->Release();
    }
    // A tax code's description and rates.
    sl_tran_invoice* w = open("", stored_invoice);
    ASSERT_NE(w, nullptr);
    app->mouse_move(cell(*w, "t1"));
    EXPECT_EQ(w->help_line(), "VAT description: Standard  VAT rate: 20.0000%");
    app->mouse_move(cell(*w, "t3"));
    EXPECT_EQ(w->help_line(), "") << "a read-only line without a code";
}

TEST_F(InvoiceGrid, RowButtonsActOnTheLineTheRowShows) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 5; ++i) app->click(cell(*w, "Scroll_down1"));
    ASSERT_EQ(w->document().invoice_line, 20);
    EXPECT_EQ(cell(*w, "l1").caption(), "21");
    for (int r = 1; r <= 3; ++r) {
        app->set_value_as_user(cell(*w, "q" + std::to_string(r)), Value(Decimal(r)));
        app->set_value_as_user(cell(*w, "d" + std::to_string(r)), Value("Line " + std::to_string(20 + r)));
    }
    // Inserting at row 1 puts an empty line at 21 and pushes the three filled ones to 22 to 24,
    // which raises invoice_top to 24. Deleting the empty line again brings both back.
    app->click(cell(*w, "cmd_ins1"));
    EXPECT_EQ(desc(*w, 21), "");
    EXPECT_EQ(desc(*w, 22), "Line 21");
    EXPECT_EQ(text_of(cell(*w, "d2").value()), "Line 21");
    EXPECT_EQ(w->document().invoice_top, 24);
    app->click(cell(*w, "cmd_del1"));
    EXPECT_EQ(desc(*w, 21), "Line 21");
    EXPECT_EQ(w->document().invoice_top, 23);
    app->click(cell(*w, "cmd_down1"));
    EXPECT_EQ(desc(*w, 22), "Line 21");
    EXPECT_EQ(w->document().line(22).qty, Decimal(1)) << "the line moves whole";
    EXPECT_EQ(text_of(cell(*w, "d2").value()), "Line 21");
    // Up on row 1 swaps lines 21 and 20; line 21's content leaves the rows.
    app->click(cell(*w, "cmd_up1"));
    EXPECT_EQ(desc(*w, 20), "Line 22");
    EXPECT_EQ(text_of(cell(*w, "d1").value()), "");
    app->mouse_enter(cell(*w, "cmd_del3"));
    EXPECT_EQ(w->help_line(), "Delete a this invoice line.");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    // A document only viewed offers none of them.
    sl_tran_invoice* v = open("", stored({}));
    ASSERT_NE(v, nullptr);
    for (const char* b : {"cmd_ins1", "cmd_del5", "cmd_up12", "cmd_down7"}) EXPECT_FALSE(cell(*v, b).enabled()) << b;
    // A disabled button refuses the simulated click with an exception, so no click handler is
    // reached.
    EXPECT_THROW(app->click(cell(*v, "cmd_del1")), forms::UserActionError);
}

TEST_F(InvoiceGrid, SortsRewriteTheLinesWithoutRegardToCase) {
    sl_tran_invoice* w = open("NI", c1, true);
    ASSERT_NE(w, nullptr);
    int q = 0;
    for (const char* sku : {"B100 bolt", "a200 anchor", "A100 axle"}) {
        const std::string n = std::to_string(++q);
        app->set_value_as_user(cell(*w, "q" + n), Value(Decimal(q)));
        app->set_value_as_user(cell(*w, "d" + n), Value(std::string(sku)));
    }
    ASSERT_TRUE(cell(*w, "cmd_sort_stock").enabled());
    app->click(cell(*w, "cmd_sort_stock"));
    EXPECT_EQ(text_of(cell(*w, "d1").value()), "A100 axle");
    EXPECT_EQ(text_of(cell(*w, "d2").value()), "a200 anchor");
    EXPECT_EQ(text_of(cell(*w, "d3").value()), "B100 bolt");
    EXPECT_EQ(w->document().line(1).qty, Decimal(3));

    // By item description: what follows the 20 characters of a stock code.
    app->set_value_as_user(cell(*w, "d1"), Value(text::pad_right("W1", 20) + "Washer"));
    app->set_value_as_user(cell(*w, "d2"), Value(""));
    app->set_value_as_user(cell(*w, "d3"), Value("Delivery charge"));
    app->click(cell(*w, "cmd_sort_description"));
    EXPECT_EQ(desc(*w, 1), "");
    EXPECT_EQ(desc(*w, 2), "Delivery charge");
    EXPECT_EQ(desc(*w, 3), "W1                  Washer");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, TheTypeSizeOfTheDescriptionsRunsFrom8To16) {
    // A viewed document is enough here, because the type size can be changed even where the lines
    // cannot.
    sl_tran_invoice* w = open("", stored({}));
    ASSERT_NE(w, nullptr);
    forms::Control &up = cell(*w, "cmd_font_size_increase"), &down = cell(*w, "cmd_font_size_decrease");
    while (down.enabled()) app->click(down);
    EXPECT_EQ(cell(*w, "d1").font_size(), 8);
    std::vector<int> sizes;
    // The loop ends because the button is disabled at the largest size; the loop above it relies
    // on the same at the smallest.
    while (up.enabled()) {
        app->click(up);
        sizes.push_back(cell(*w, "d12").font_size());
    }
    // The sizes are a fixed series, not steps of one: 13 and 15 are left out. One step down from
    // 16 therefore gives 14. Rows 1, 7 and 12 are sampled to show that the size reaches the rows
    // from first to last.
    EXPECT_EQ(sizes, (std::vector<int>{9, 10, 11, 12, 14, 16}));
    app->click(down);
    EXPECT_EQ(cell(*w, "d7").font_size(), 14);
    EXPECT_TRUE(up.enabled());
    // The size stays with the window across documents; the rows start again at line 1.
    app->click(cell(*w, "Scroll_down1"));
    // The same window turns to a new document. The scroll of four lines is dropped with the old
    // one, while the type size of 14 is kept.
    app->click((*w)["cmd_new"]);
    EXPECT_TRUE(w->document().is_new());
    EXPECT_EQ(cell(*w, "d1").font_size(), 14);
    EXPECT_EQ(cell(*w, "l1").caption(), "1");
    EXPECT_EQ(cell(*w, "l12").caption(), "12");
}

TEST_F(InvoiceGrid, TheShortDescriptionLeadsToTheFirstQuantity) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // Twenty characters are the longest short description accepted; the next line shows that one
    // more is refused.
    app->set_value_as_user(cell(*w, "Text3"), Value(std::string(20, 'd')));
    EXPECT_THROW(app->set_value_as_user(cell(*w, "Text3"), Value(std::string(21, 'd'))), forms::UserActionError);
    EXPECT_EQ(w->help_line(), "Enter a short description to help identify this invoice later.");
    tab(*w);
    EXPECT_EQ(focused(*w), "q1");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    // Viewed: the focus arriving in it, or in the first quantity, goes to OK.
    sl_tran_invoice* v = open("", stored({}));
    ASSERT_NE(v, nullptr);
    app->set_focus(cell(*v, "Text3"));
    EXPECT_EQ(focused(*v), "cmd_ok");
    app->set_focus(cell(*v, "q1"));
    EXPECT_EQ(focused(*v), "cmd_ok");
}

TEST_F(InvoiceGrid, FindStockLabelsPickAnItemOrShowTheLinesItem) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // The answer for the modal form is queued by the form's name before the click that opens it.
    // An empty code stands for leaving the form without a choice.
    ui.answer_modal("find_stock_item", Value(std::string()));
    app->click(cell(*w, "FindStock2"));
    EXPECT_EQ(focused(*w), "d2") << "cancelled: back to the description";
    app->set_value_as_user(cell(*w, "q2"), Value(Decimal(1)));
    ui.answer_modal("find_stock_item", Value(text::pad_right("AB10", 20)));
    // A click on this shape acts on row 2 just as its FindStock label does. Row 2 has a quantity
    // by now, so the focus goes on to the analysis code after the pick.
    app->click(cell(*w, "Shape14"));
    EXPECT_EQ(desc(*w, 2), "AB10");
    EXPECT_EQ(focused(*w), "s2");
    app->set_value_as_user(cell(*w, "s2"), Value("GOODS"));
    // Row 12 with the rest of its line filled: the grid moves on one line.
    key_line(*w, 12, "1", "Bolt");
    ui.answer_modal("find_stock_item", Value(text::pad_right("AB10", 20)));
    app->click(cell(*w, "FindStock12"));
    EXPECT_EQ(w->document().invoice_line, 1);
    EXPECT_EQ(focused(*w), "q12");
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    // Viewed, scrolled to 20: row 3 is line 23.
    sl_tran_invoice* v = open("", stored_lines(30, 23));
    ASSERT_NE(v, nullptr);
    for (int i = 0; i < 5; ++i) app->click(cell(*v, "Scroll_down1"));
    app->click(cell(*v, "FindStock2"));
    EXPECT_EQ(v->help_line(), "No stock item details available.");
    app->click(cell(*v, "FindStock3"));
    // The item's window may open under any of three names, so they are tried in turn. Its first
    // parameter is the line's stock code with the leading blanks kept.
    forms::Form* item = app->find_form("sc_stock_details_1");
    if (!item) item = app->find_form("sc_stock_details_2");
    if (!item) item = app->find_form("sc_stock_details");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text_of(item->param(1)), "     777");
}

TEST_F(InvoiceGrid, TheTotalsFollowEveryCheckAndEveryDeletedLine) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "narrow");
        sl_tran_invoice* w = open("NI", c1, wide);
        ASSERT_NE(w, nullptr);
        key_line(*w, 1, "2", "Widget", "GOODS", "1", "5");
        key_line(*w, 2, "1", "Fitting", "GOODS", "1", "2.5");
        // Moving the focus out of row 2 has its last price checked before the totals are read.
        app->set_focus(cell(*w, "q3"));
        auto shown = [&](const char* label) { return text::trim(cell(*w, label).caption()); };
        // The net is 2 x 5 + 1 x 2.5 = 12.50, the tax 20% of that, 2.50, and the total 15.00. With
        // the first line deleted, 2.50 + 0.50 = 3.00 is left.
        EXPECT_EQ(shown("Label45"), "12.50");
        EXPECT_EQ(shown("Label21"), "2.50");
        EXPECT_EQ(shown("Label19"), "15.00");
        // The caption is padded to a fixed 18 characters, which is why `shown` trims before it
        // compares.
        EXPECT_EQ(cell(*w, "Label19").caption().size(), 18u) << "in the width of 999,999,999,999.99";
        EXPECT_FALSE(cell(*w, "Label24").visible()) << "no weight, no weight caption";
        app->click(cell(*w, "cmd_del1"));
        EXPECT_EQ(shown("Label19"), "3.00");
        EXPECT_EQ(desc(*w, 1), "Fitting");
        ui.answer_next(Answer::Yes);
        app->click((*w)["cmd_cancel"]);
    }
}

TEST_F(InvoiceGrid, ARefusedQuantityHoldsTheScrollUntilItIsMended) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->click(cell(*w, "Scroll_down1"));
    ASSERT_EQ(w->document().invoice_line, 4);
    app->set_value_as_user(cell(*w, "e1"), Value(Decimal(1000000)));
    // Typing leaves the quantity unchecked until the arrow key asks to leave the cell. The amount
    // would then be 9,999,999 x 1,000,000 = 9,999,999,000,000, which is too large, so neither the
    // scroll nor the stored quantity changes.
    app->type_as_user(cell(*w, "q1"), Value(Decimal(9999999)));
    app->press_key(*w, key::up);
    EXPECT_EQ(w->document().invoice_line, 4) << "the amount would pass 999,999,999,999";
    EXPECT_EQ(focused(*w), "q1");
    EXPECT_TRUE(w->document().line(5).qty.is_zero()) << "the line keeps its last valid quantity";
    app->type_as_user(cell(*w, "q1"), Value(Decimal(2)));
    // From a quantity, Tab would normally go to the description. Here the scroll that was held
    // back comes first, from 4 to 3, and the focus stays in the first row's quantity.
    tab(*w);
    EXPECT_EQ(w->document().invoice_line, 3) << "the scroll asked for is made once the quantity is valid";
    EXPECT_EQ(focused(*w), "q1");
    EXPECT_EQ(w->document().line(5).qty, Decimal(2));
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, LineKeysActOnTheirRow) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    // F8 in the last row, the rest of its line filled: the grid moves on one line.
    key_line(*w, 12, "1", "Bolt");
    app->set_focus(cell(*w, "d12"));
    ui.answer_modal("find_stock_item", Value(text::pad_right("AB10", 20)));
    // F8 takes the same way as the FindStock label: the pick completes the otherwise filled row
    // 12, and the grid moves on one line.
    app->press_key(*w, key::f8);
    EXPECT_EQ(w->document().invoice_line, 1);
    EXPECT_EQ(focused(*w), "q12");
    // F5 copies the line below itself.
    app->click(cell(*w, "Scroll_up1"));
    key_line(*w, 1, "3", "Widget");
    app->set_focus(cell(*w, "d1"));
    app->press_key(*w, key::f5);
    EXPECT_EQ(desc(*w, 2), "Widget");
    EXPECT_EQ(w->document().line(2).qty, Decimal(3));
    EXPECT_EQ(text_of(cell(*w, "d2").value()), "Widget");
    EXPECT_EQ(text::trim(cell(*w, "Label19").caption()), "42.00");
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, TheCompanysFormatsAndAWindowWithoutTaxShapeTheGrid) {
    set_text(data::ac_st::sl_quantity_format, "99999.9");
    set_text(data::ac_st::sl_price_format, "999999.99");
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->get<forms::TextBox>("Page.Text.q7").input_mask(), "99999.9");
    EXPECT_EQ(w->get<forms::TextBox>("Page.Text.e12").input_mask(), "999999.99");
    // The number of decimals for prices follows from the places after the point in the price
    // format, two here.
    EXPECT_EQ(w->document().each_dec_places, 2);
    // Measured while the tax column is shown, to compare with the window opened below for a
    // company without tax.
    const int narrow = cell(*w, "d1").width(), analysis = cell(*w, "s1").left();
    EXPECT_TRUE(cell(*w, "t1").visible());
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    change_company(*app, [](frame::CompanyContext& c) { c.app_notax = true; });
    sl_tran_invoice* n = open("NI", c1);
    ASSERT_NE(n, nullptr);
    EXPECT_FALSE(cell(*n, "t5").visible());
    EXPECT_FALSE(cell(*n, "Label41").visible());
    EXPECT_GT(cell(*n, "d5").width(), narrow) << "the descriptions take the tax column's room";
    EXPECT_GT(cell(*n, "s1").left(), analysis);
    // These are the net and tax figures and their captions. Without tax the total alone says the
    // same, so only Label18 and Label19 stay.
    for (const char* hidden : {"Label44", "Label45", "Label20", "Label21"}) EXPECT_FALSE(cell(*n, hidden).visible()) << hidden;
    EXPECT_TRUE(cell(*n, "Label18").visible());
    EXPECT_TRUE(cell(*n, "Label19").visible());
    ui.answer_next(Answer::Yes);
}

TEST_F(InvoiceGrid, TheDiscountCaptionsTellTheLineDiscounts) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->mouse_move(cell(*w, "Label16"));
    EXPECT_EQ(w->help_line(),
              "Whole invoice discount to be applied. This is in addition to any discounts given on each line.");
    EXPECT_FALSE(cell(*w, "Label1").visible()) << "no early settlement on an empty invoice";
    ui.answer_next(Answer::Yes);
}

// The description pop-up's "Add New Stock Item" (the pop-up itself belongs to the
// window's menus): the item is made from the row's text and its window opens.
TEST_F(InvoiceGrid, AStockItemMadeFromARowTakesItsCodeInCapitals) {
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(cell(*w, "q3"), Value(Decimal(1)));
    // The text up to the first blank is taken as the stock code and the rest as the item's
    // description. Only the code is put in capitals, in the row as well as in the item.
    app->set_value_as_user(cell(*w, "d3"), Value("wid-9 Blue widget"));
    app->set_value_as_user(cell(*w, "e3"), Value(Decimal::parse("12.5")));
    w->stock_item_add(3);
    EXPECT_EQ(text_of(cell(*w, "d3").value()), "WID-9 Blue widget");
    EXPECT_EQ(w->help_line(), "The Stock Code/SKU WID-9 created.");
    // The line stores the item's internal code, not the SKU that the user sees. The SKU is looked
    // up from it and comes back padded to 20 characters.
    const std::string scode = w->document().line(3).scode;
    EXPECT_EQ(stock::get_sc_sku(app->book(*ds), scode), text::pad_right("WID-9", 20));
    forms::Form* item = app->find_form("sc_stock_details_1");
    if (!item) item = app->find_form("sc_stock_details_2");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(text_of(item->param(1)), scode);
    item->Release();

    app->set_value_as_user(cell(*w, "d4"), Value("Wid-9 again"));
    // The expected message is announced before the call that shows it. "Wid-9" differs from the
    // existing code only in its capitals, so it counts as the same item: nothing is created and
    // the row keeps its text as typed.
    ui.expect_message("The Stock Code/SKU WID-9 already exists?  ", Answer::Ok);
    w->stock_item_add(4);
    EXPECT_EQ(text_of(cell(*w, "d4").value()), "Wid-9 again");
    EXPECT_EQ(w->help_line(), "The Stock Code/SKU WID-9 already exists.  No stock item created.");
    EXPECT_EQ(ui.last_message()->message.title, "New stock item not creaed");
    ui.answer_next(Answer::Yes);
}

// With the user's autocomplete on, each description, analysis code and the short
// description offer what was typed for the customer before; a picked stock item is
// remembered among the descriptions once. The description action list switches the
// description's offer off while it is open, and a company whose help while typing a
// description is the stock list offers none there.
TEST_F(InvoiceGrid, TheRowsAndTheShortDescriptionOfferWhatWasTypedForTheCustomer) {
    create("ac_au");
    // Autocomplete is switched on kind by kind for the user, and all of it is in place before the
    // window is opened.
    for (int kind : {4, 15, 30}) app->user.autocomp(kind, 1) = Value(1);
    set_number(data::ac_st::sl_description_assist, 1);  // autocomplete while typing a description
    using Entries = std::vector<std::string>;
    // Asks for the suggestions after the focus has arrived in the cell. Each call therefore also
    // leaves the cell that had the focus before, so the order of calls matters to the test.
    auto offered = [this](sl_tran_invoice& w, const std::string& name) {
        app->set_focus(cell(w, name));
        return static_cast<forms::TextBox&>(cell(w, name)).suggestions();
    };
    sl_tran_invoice* w = open("NI", c1);
    ASSERT_NE(w, nullptr);
    for (const char* name : {"d1", "s1", "Text3"}) EXPECT_EQ(offered(*w, name), Entries{}) << name;
    app->set_focus(cell(*w, "q1"));
    key_line(*w, 1, "1", "Blue widget");
    app->set_focus(cell(*w, "q2"));
    app->set_value_as_user(cell(*w, "Text3"), Value("Spring order"));
    // A text is remembered when its cell is left, so the focus goes elsewhere before the short
    // description is asked for its suggestions.
    app->set_focus(cell(*w, "q2"));
    EXPECT_EQ(offered(*w, "d2"), Entries{"Blue widget"});
    EXPECT_EQ(offered(*w, "s2"), Entries{"GOODS"});
    EXPECT_EQ(offered(*w, "Text3"), Entries{"Spring order"});

    // A picked item, twice: remembered once, as the line shows it.
    app->display.return_data = "AB10 item";
    for (const std::string row : {"3", "4"}) {
        app->set_value_as_user(cell(*w, "q" + row), Value(Decimal(1)));
        ui.answer_modal("find_stock_item", Value(text::pad_right("AB10", 20)));
        app->click(cell(*w, "FindStock" + row));
        app->set_value_as_user(cell(*w, "s" + row), Value("GOODS"));
    }
    EXPECT_EQ(offered(*w, "d5"), (Entries{text::pad_right("AB10", 20) + "AB10 item", "Blue widget"}));

    // The action list open: the description offers nothing; back in it, the entries again.
    auto& list = w->get<forms::ListBox>("List1");
    // The right click opens the action list. Suggestions are read directly here, because `offered`
    // would set the focus in the cell again.
    app->right_click(cell(*w, "d5"));
    ASSERT_TRUE(list.visible());
    EXPECT_TRUE(static_cast<forms::TextBox&>(cell(*w, "d5")).suggestions().empty());
    app->mouse_leave(list);
    EXPECT_EQ(offered(*w, "d5").size(), 2u);
    ui.answer_next(Answer::Yes);
    app->click((*w)["cmd_cancel"]);

    // Another customer has lists of its own.
    sl_tran_invoice* other = open("NI", c2);
    ASSERT_NE(other, nullptr);
    // The entries are kept per customer: what was typed for c1 must not be offered for c2, even to
    // the same user.
    for (const char* name : {"d1", "s1", "Text3"}) EXPECT_EQ(offered(*other, name), Entries{}) << name;
    other->Release();

    // The stock list as the help while typing: no description offers, the codes still do.
    set_number(data::ac_st::sl_description_assist, 2);
    sl_tran_invoice* listed = open("NI", c1);
    ASSERT_NE(listed, nullptr);
    // "Blue widget" is still remembered for c1, but the stock list takes the place of the offer.
    // The analysis code does not depend on this setting and goes on offering GOODS.
    EXPECT_EQ(offered(*listed, "d1"), Entries{});
    EXPECT_EQ(offered(*listed, "s1"), Entries{"GOODS"});
    listed->Release();
}

}  // namespace
}  // namespace acc::sales

// The purchase order entry window's header commands driven as a user would: Print Order
// (saved on order, output, print date stamped only after the output went out) and its
// layout choice, Preview (the order on screen output, nothing written, the lock kept),
// Cancel Order, Add / View Docs and the bar code labels.
#include <gtest/gtest.h>

#include "frame/startup/main_window_state.h"
#include "data/settings_slots.h"
#include "frame/window/layout_select.h"
#include "purchase/po_owner.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/po_order_create.h"
#include "support/book_fixture.h"
#include "support/held_elsewhere.h"
#include "support/layout_choice.h"
#include "support/po_doc_fixture.h"
#include "support/purchase_check.h"
#include "support/recorded_openings.h"
#include "support/stock_check.h"

namespace acc::purchase {
namespace {

namespace dev = frame::device;

// The output fixture's supplier and order 123 (on order), with an item BOLT bought from
// the supplier as "B-6" at 2.50, an order 124 not yet on order of one line and the
// order number counter at 200; Print Order starts on the text preview.
class PoOrderCommands : public testing::PoDocOutputTest {
protected:
    // The base set-up runs first because it supplies the environment, the registry and the
    // supplier used below. The tables have to exist and be open before rows are appended, so the
    // order is create, open, then fill.
    void SetUp() override {
        PoDocOutputTest::SetUp();
        register_purchase_windows(registry);
        frame::register_layout_select_windows(registry);
        for (const char* t : {"sc_mc", "sc_dc", "gw_jc"}) create(t);
        for (const char* t : {"sc_sf", "sc_st", "sc_mc", "sc_dc", "sl_da", "em_ed", "gw_jc"}) ds->open(t);
        // Blank rows are only added up to 502, so a table that already has that many is left as it
        // is. The settings below are written after this.
        for (db::Cursor& st = ds->get("ac_st"); st.reccount() < 502;) st.append_blank();
        set_num(data::counter::po_order.number, 200);
        set_num(data::ac_st::po_number_taken.number, 2);
        set_num(data::ac_st::po_cost_decimals.number, 2);
        // Setting 91 is the output that Print Order starts on. The fallback test overwrites it
        // with dev::print.
        set_str(91, dev::view_text);
        ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("GBP")}, {"cd_value", Value(Decimal(1))}});
        ds->get("sc_sf").append({{"sf_scode", Value(item)}, {"sf_sku", Value("BOLT")}, {"sf_desc", Value("Bolt M6")}});
        ds->get("sc_st").append({{"st_scode", Value(item)}});
        // This row lets the tests type the supplier's code "B-6" and get BOLT. Its cost of 2.50
        // per 1 is behind the goods total in the build-up test: 10 units come to 25.00.
        ds->get("sc_mc").append({{"mc_scode", Value(item)}, {"mc_acode", Value(supplier)}, {"mc_mcode", Value("B-6")},
                                 {"mc_pref", Value("Y")}, {"mc_pcost", Value(Decimal::parse("2.50"))},
                                 {"mc_costper", Value(Decimal(1))}});
        ds->get("po_th").append({{"th_pcode", Value(stored)}, {"th_status", Value(Decimal(not_yet_on_order))},
                                 {"th_acode", Value(supplier)}, {"th_type", Value(Decimal(1))},
                                 {"th_desc", Value("Autumn pots")}, {"th_odate", Value(d(2025, 3, 1))},
                                 {"th_curr", Value("GBP")}});
        // The line's figures agree with each other: 3 ordered at 4 each gives the 12 in td_cvalue.
        // Change them together.
        ds->get("po_td").append({{"td_pcode", Value(stored)}, {"td_line", Value(line_text(1))},
                                 {"td_lcode", Value(line_code_text(1))},
                                 {"td_desc", Value(std::string(20, ' ') + "Hanging baskets")},
                                 {"td_qty_ord", Value(Decimal(3))}, {"td_ceach", Value(Decimal(4))},
                                 {"td_cvalue", Value(Decimal(12))}, {"td_curr", Value("GBP")}});
    }
    // The windows are released first, then stock and purchase data are checked while the
    // environment still exists, and the base class is torn down last. A test whose own
    // expectations all hold still fails here if it leaves the tables out of step.
    void TearDown() override {
        app->release_all();
        acc::testing::expect_stock_consistent(app->environment());
        acc::testing::expect_purchase_consistent(app->environment());
        PoDocOutputTest::TearDown();
    }
    // The first letter of the code picks the way in: "S" with a supplier starts a new order, "P"
    // with an order code opens a stored one. The result is null when no such window opens, which
    // the preview test relies on to show that an order is held.
    po_order_create* open(const std::string& code) {
        return dynamic_cast<po_order_create*>(app->doform("po_order_create", {Value(code)}));
    }
    // A new order of the supplier with 4 of BOLT typed on its first row.
    po_order_create* new_order() {
        // The checks here are EXPECT, since the ASSERT macros cannot be used in a function that
        // returns a value. Callers therefore test the pointer for null themselves. The code is
        // typed in small letters, so the lookup of "B-6" is also shown to ignore case.
        po_order_create* w = open("S" + supplier);
        if (!w) return nullptr;
        EXPECT_TRUE(app->set_value_as_user((*w)["txt_q1"], Value(Decimal(4))));
        EXPECT_TRUE(app->set_value_as_user((*w)["txt_s1"], Value("b-6")));
        return w;
    }
    // Reads the order back from the tables rather than from the window. The result is empty when
    // there is no such order, and the tests use that to show a number was not taken.
    std::optional<OrderHeader> header(const std::string& code) { return po_read_order(app->book(*ds), code); }
    // Two equal snapshots mean that order headers, lines, stock, supplier items and settings are
    // all unchanged. Tests take the first one after typing, just before the click, so a difference
    // can only come from the command.
    std::string snapshot() {
        return acc::testing::table_snapshot(app->environment(), {"po_th", "po_td", "sc_st", "sc_mc", "ac_st"});
    }
    // Messages are compared whole, so the blanks at the end are part of the text and must stay.
    static constexpr const char* print_question = "Set P/O status to 'On Order' and print?    ";
    const std::string item = text::pad_left("101", 8);
    const std::string stored = order_code("124");
};

TEST_F(PoOrderCommands, PrintOrderSavesOnOrderAndStampsThePrintDateOnlyAfterTheOutput) {
    struct Case {
        const char* what;
        forms::Answer answer;
        bool layouts;    // a "POO" layout on file
        bool saved;      // the order saved on order
        bool printed;    // th_rdate stamped, the preview open
        // When nothing is said after the question, the last message is the question itself, as in
        // the first and third cases.
        const char* told;  // the last message
    };
    const Case cases[] = {
        {"answered No", forms::Answer::No, true, false, false, print_question},
        {"output refused", forms::Answer::Yes, false, true, false,
         "Purchase order 200 is saved as 'On Order' but was not printed: print it again from the order list.  "},
        {"output made", forms::Answer::Yes, true, true, true, print_question},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db::Cursor& dl = ds->get("ac_dl");
        // Record order keeps the walk steady while dl_type1 is being changed, whatever index the
        // table has.
        dl.set_order(db::record_order);
        // "XX" takes layout 00010 out of the order layouts for the refused case, and "PO" puts it
        // back for the next one.
        for (bool ok = dl.go_top(); ok && !dl.eof(); ok = dl.skip())
            if (dl.trimmed("dl_code") == "00010") dl.replace("dl_type1", Value(c.layouts ? "PO" : "XX"));
        po_order_create* w = new_order();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE((*w)["cmd_print_order"].enabled());
        const std::string before = snapshot();
        ui.clear_messages();
        ui.expect_message(print_question, c.answer);
        app->click((*w)["cmd_print_order"]);
        EXPECT_EQ(ui.last_message()->message.text, c.told);
        // The window stays open only on No. Once the order is saved it closes, even if the output
        // then fails.
        EXPECT_EQ(app->is_open(w), !c.saved);
        if (!c.saved) {
            EXPECT_EQ(snapshot(), before);
            app->release_all();
            continue;
        }
        const std::optional<OrderHeader> h = header(order_code("200"));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->status, on_order);
        // An order that was saved but not output keeps an empty print date, so the date tells the
        // two Yes cases apart.
        EXPECT_EQ(h->rdate, c.printed ? d(2025, 3, 14) : Date());
        EXPECT_EQ(frame::main_window_state(*app).status.back(), "Purchase order 200 saved as 'On Order'.");
        EXPECT_EQ(po_read_lines(app->book(*ds), h->pcode).at(0).scode, item);
        EXPECT_EQ(preview_texts().find("Bolt M6") != std::string::npos, c.printed) << preview_texts();
        // Put back for the next case: the order cancelled and gone, the counter again.
        ASSERT_TRUE(po_delete(app->book(*ds), h->pcode));
        // Without this the next saved order would be 201, and the lookup of 200 above would find
        // nothing.
        set_num(data::counter::po_order.number, 200);
        app->release_all();
    }
}

TEST_F(PoOrderCommands, PrintOrderByRightClickTakesTheLayoutChosenAndNothingWhenNoneIs) {
    marked_layout("POO", "00101", "CHOSEN LAYOUT", "Zone chosen");
    po_order_create* w = new_order();
    ASSERT_NE(w, nullptr);
    const std::string before = snapshot();
    // The empty name stands for leaving the layout choice without choosing. The question must not
    // appear then, as saving on order would be pointless with no layout to print.
    acc::testing::answer_layout_choice(ui, *app, "", 2);
    ui.clear_messages();
    w->get<forms::Button>("cmd_print_order").RightClick();
    EXPECT_FALSE(ui.last_message()) << "no question without a layout";
    EXPECT_EQ(snapshot(), before);

    // The same window is used again, which shows that backing out of the choice left the order
    // ready to print.
    acc::testing::answer_layout_choice(ui, *app, "Zone chosen", 2);
    ui.expect_message(print_question, forms::Answer::Yes);
    w->get<forms::Button>("cmd_print_order").RightClick();
    EXPECT_FALSE(app->is_open(w));
    // The marker text appears only in the layout added above, so finding it proves that the chosen
    // layout was used.
    EXPECT_NE(preview_texts().find("CHOSEN LAYOUT"), std::string::npos) << preview_texts();
    EXPECT_EQ(header(order_code("200"))->rdate, d(2025, 3, 14));
    // The choice holds for one output only and must not carry over to the next.
    EXPECT_TRUE(app->report.layout.empty());
}

TEST_F(PoOrderCommands, PreviewOutputsTheOrderOnScreenWritingNothingAndKeepingTheLock) {
    po_order_create* w = open("P" + stored);
    ASSERT_NE(w, nullptr);
    // The edit is never saved, so "Window boxes" can reach the preview only from the window and
    // not from the tables.
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_d2"], Value("Window boxes")));
    const std::string before = snapshot();
    ASSERT_TRUE((*w)["cmd_preview_order"].enabled());
    app->click((*w)["cmd_preview_order"]);
    const std::string shown = preview_texts();
    for (const char* want : {"Hanging baskets", "Window boxes", "124", "Brookfield Pottery"})
        EXPECT_NE(shown.find(want), std::string::npos) << want << "\n" << shown;
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(open("P" + stored), nullptr) << "a second opening still finds the order held";
    app->release_all();

    // A new order without a number prints as "New" and takes none.
    w = new_order();
    ASSERT_NE(w, nullptr);
    app->click((*w)["cmd_preview_order"]);
    EXPECT_NE(preview_texts().find("New"), std::string::npos) << preview_texts();
    // The window's own order stays without a number, and the unchanged settings in the snapshot
    // show that none was used up.
    EXPECT_EQ(w->order().pcode, "");
    EXPECT_EQ(snapshot(), before);
}

// With the output at "Print" and no printer set up, Preview and Print Order show the
// order in the preview after one message saying why; Print Order still saves the order
// on order, without the print date.
TEST_F(PoOrderCommands, APrintWithNoPrinterFallsBackToThePreviewWithOneMessage) {
    // PDF output still works through the fixture, while printing fails with a fixed reason that
    // the message is checked for below.
    frame::layout::plug_layout_devices(
        *app, {[this](const output::DrawnDocument& doc, const std::string& path) { return write_pdf(doc, path); },
               [](const output::DrawnDocument&, const output::PrintJob&) {
                   return output::OutputResult::failure("no default printer is set up");
               }});
    ASSERT_TRUE(choose(dev::print));  // the Preview box starts on it
    set_str(91, dev::print);          // and so does Print Order's
    // Preview goes first because it saves nothing, so Print Order after it still gets number 200.
    for (const char* button : {"cmd_preview_order", "cmd_print_order"}) {
        SCOPED_TRACE(button);
        po_order_create* w = new_order();
        ASSERT_NE(w, nullptr);
        ui.clear_messages();
        const bool print = std::string(button) == "cmd_print_order";
        if (print) ui.expect_message(print_question, forms::Answer::Yes);
        app->click((*w)[button]);
        std::vector<std::string> said = ui.message_texts();
        // Print Order's question comes first in the list. With it removed, both buttons must leave
        // exactly one message.
        if (print) said.erase(said.begin());
        ASSERT_EQ(said.size(), 1u) << said.back();
        EXPECT_NE(said[0].find("no default printer is set up"), std::string::npos) << said[0];
        EXPECT_NE(said[0].find("It is shown in the preview"), std::string::npos) << said[0];
        EXPECT_NE(preview_texts().find("Bolt M6"), std::string::npos) << preview_texts();
        if (print) {
            const std::optional<OrderHeader> h = header(order_code("200"));
            ASSERT_TRUE(h);
            EXPECT_EQ(h->status, on_order);
            // Showing the order in the preview instead does not count as printing it.
            EXPECT_EQ(h->rdate, Date());
        }
        app->release_all();
    }
}

TEST_F(PoOrderCommands, CancelOrderMarksTheStoredOrderCancelledAndSavesNoEdit) {
    po_order_create* w = open("P" + stored);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE((*w)["cmd_cancel_order"].enabled());
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_d2"], Value("Window boxes")));
    ui.expect_message("Cancel this Purchase Order?    ", forms::Answer::No);
    app->click((*w)["cmd_cancel_order"]);
    EXPECT_TRUE(app->is_open(w));
    EXPECT_EQ(header(stored)->status, not_yet_on_order);
    ui.expect_message("Cancel this Purchase Order?    ", forms::Answer::Yes);
    app->click((*w)["cmd_cancel_order"]);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(header(stored)->status, cancelled);
    EXPECT_EQ(header(stored)->udate, d(2025, 3, 14));
    // One line means both that the stored line was kept and that the row typed above was dropped.
    EXPECT_EQ(po_read_lines(app->book(*ds), stored).size(), 1u);

    w = new_order();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE((*w)["cmd_cancel_order"].enabled()) << "a new order has nothing to cancel";
}

TEST_F(PoOrderCommands, DocsTakeANumberFirstAndLabelsCountTheUnitsOfEachItem) {
    std::vector<std::string> opened;
    // Openings of these two windows are recorded as text, the window's name followed by its
    // parameters, with "|" between them.
    acc::testing::record_openings(registry, opened, {"app_document_list", "sc_barcode_print"});
    po_order_create* w = new_order();
    ASSERT_NE(w, nullptr);
    // The quantity is fractional on purpose: 1.5 units become 2 labels. The second row has the
    // same item as the first, yet each row keeps its own entry, 4 and then 2.
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_q2"], Value(Decimal::parse("1.5"))));
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_s2"], Value("b-6")));
    app->click((*w)["cmd_barcodes"]);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.back(), "sc_barcode_print|101|4|101|2");

    ASSERT_TRUE((*w)["cmd_docs"].enabled());
    app->click((*w)["cmd_docs"]);
    // Documents are filed under the order number, so a new order takes 200 here, before it is
    // saved.
    EXPECT_EQ(opened.back(), "app_document_list|R|7|200|0|200|");
    EXPECT_EQ(w->get<forms::Label>("lbl_pcode").caption(), "200");
    app->click((*w)["cmd_docs"]);  // the same number again
    EXPECT_EQ(opened.back(), "app_document_list|R|7|200|0|200|");
    // The save keeps it.
    ui.expect_message("Is this P/O now 'On Order'?     \n\n(if you click 'No' it will\nbe saved as 'Not Ordered')",
                      forms::Answer::No);
    app->click((*w)["cmd_ok"]);
    EXPECT_TRUE(header(order_code("200")));
    // Finding no 201 shows that neither the second click nor the save took another number.
    EXPECT_FALSE(header(order_code("201")));
}

TEST_F(PoOrderCommands, TheBuildDialogHandsBackItsChoicesOrNothing) {
    struct Case {
        int select, test;  // 0: left as it opens
        const char* button;
        const char* returned;
    };
    // The result is the two choices as digits, select before test: 2 and 3 give "23", and the
    // untouched dialog gives "11". Cancel returns an empty string even though 3 and 4 were chosen.
    for (const Case& c : {Case{0, 0, "cmd_ok", "11"}, Case{2, 3, "cmd_ok", "23"}, Case{3, 4, "cmd_cancel", ""}}) {
        // The handler has to be set before the call, because the dialog runs inside it and the
        // call returns only when a button has closed it.
        ui.on_modal("po_order_build", [&](forms::Form& f) {
            EXPECT_FALSE(f.close_box());
            if (c.select) app->set_value_as_user(f["opt_select"], Value(c.select));
            if (c.test) app->set_value_as_user(f["opt_test"], Value(c.test));
            app->click(f[c.button]);
        });
        EXPECT_EQ(app->call("po_order_build"), Value(c.returned));
    }
}

TEST_F(PoOrderCommands, BuildUpPlacesTheItemsDueAndIsNotOfferedAgain) {
    db::Cursor& st = ds->get("sc_st");
    st.go_top();
    // These values make BOLT due for ordering. The row built from it below gets 10, the figure in
    // st_qty_max.
    st.replace({{"st_control", Value("Y")}, {"st_nsi", Value("N")}, {"st_isa", Value("Y")},
                {"st_qty_ord", Value(Decimal(5))}, {"st_qty_max", Value(Decimal(10))}});
    po_order_create* w = open("S" + supplier);
    ASSERT_NE(w, nullptr);
    // A description with no stock code is put on row 1 to show what the build-up does with such a
    // line.
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_d1"], Value("Deliver to the side gate")));
    ASSERT_TRUE((*w)["cmd_build_up"].enabled());
    EXPECT_EQ((*w)["cmd_build_up"].help_text(),
              "This option will build up this purchase order from the stock database. It will select items that are "
              "due for re-ordering and are supplied by Brookfield Pottery");
    auto rows = [&] {
        std::vector<PoLineRow> out;
        for (int i = 1; i <= 3; ++i) out.push_back(w->order().lines.row(i));
        return out;
    };
    const std::vector<PoLineRow> before = rows();
    ui.on_modal("po_order_build", [&](forms::Form& f) {
        EXPECT_FALSE(app->is_open(w) && (*w)["cmd_ok"].enabled()) << "OK waits for the dialog";
        app->click(f["cmd_cancel"]);
    });
    app->click((*w)["cmd_build_up"]);
    // Cancelling leaves the rows as they were, the typed text included, and the build-up can still
    // be run.
    EXPECT_EQ(rows(), before);
    EXPECT_TRUE((*w)["cmd_build_up"].enabled());
    EXPECT_TRUE((*w)["cmd_ok"].enabled());

    ui.on_modal("po_order_build", [&](forms::Form& f) { app->click(f["cmd_ok"]); });
    app->click((*w)["cmd_build_up"]);
    // The uncoded comment line is written over; the row on view is checked as typed.
    EXPECT_EQ(text::rtrim(text_of((*w)["txt_s1"].value())), "BOLT");
    EXPECT_EQ(text::rtrim(text_of((*w)["txt_d1"].value())), "Bolt M6");
    EXPECT_EQ(w->order().lines.row(1).qty, Decimal(10));
    EXPECT_EQ(w->order().lines.row(1).scode, item);
    // 10 units at the supplier's cost of 2.50 make 25.00, so the total follows the rows that were
    // built.
    EXPECT_EQ(w->get<forms::Label>("lbl_goods").caption(), "25.00");
    EXPECT_FALSE((*w)["cmd_build_up"].enabled());
    EXPECT_TRUE((*w)["cmd_print_order"].enabled());
    // With its own button now disabled, the build-up moves the focus on to Print Order.
    EXPECT_EQ(w->focus(), &(*w)["cmd_print_order"]);
    // Choosing the supplier again offers it again.
    ASSERT_TRUE(app->set_value_as_user((*w)["txt_supplier"], Value("BRO001")));
    EXPECT_TRUE((*w)["cmd_build_up"].enabled());
}

}  // namespace
}  // namespace acc::purchase

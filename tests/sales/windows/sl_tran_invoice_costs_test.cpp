// The Costs page's entry of a cost line, driven as a user would: a new line with a stock
// item stored and posted (moving stock), the field checks that hold Save back, the
// quantity available by the stock setting, opening linked and orphaned rows, deleting,
// and a posted document's non-stock line stored when the user moves on.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "data/tables_sl.h"
#include "platform/sys/text.h"
#include "support/company_for_test.h"
#include "support/sl_invoice_actions_fixture.h"

namespace acc::sales {
namespace {

using forms::Answer;
using testing::n;
using frame::testing::change_company;

// Adds one purchase code and one supplier to the base fixture's company, so the Costs fields can
// be checked against records that exist. The helpers reach the page's controls by short name and
// act as a user does; tests then look at the controls, the document held by the window, or the
// tables.
class InvoiceCosts : public testing::InvoiceActionsTest {
protected:
    // The base set-up has to run first, because the tables appended to here are reached through
    // ds, which it prepares. CARRIAGE carries cd_type R, the kind Text5 accepts; the supplier's
    // status and terms values go with the on-stop note that the first test expects.
    void SetUp() override {
        InvoiceActionsTest::SetUp();
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("CARRIAGE")}, {"cd_desc", Value("Carriage in")},
                                 {"cd_ncode1", Value(cost_of_sales)}});
        ds->get("pl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("SUP001")},
                                 {"ac_name", Value("Bolton Freight")}, {"ac_status", Value(Decimal(3))},
                                 {"ac_termst", Value(Decimal(2))}});
    }
    // Prefixes the page path, so "Text5" becomes "Page.Costs.Text5". Window-level buttons such as
    // cmd_ok lie outside this prefix and are reached through the window itself.
    forms::Control& c(sl_tran_invoice& w, const std::string& name) { return w["Page.Costs." + name]; }
    // The cast is unchecked, so the name must be that of a label; another kind of control here
    // would be undefined behaviour.
    forms::Label& label(sl_tran_invoice& w, const std::string& name) {
        return static_cast<forms::Label&>(c(w, name));
    }
    forms::ListBox& list(sl_tran_invoice& w) { return static_cast<forms::ListBox&>(c(w, "list1")); }
    // Types into a field and leaves it, as the user does (for a toolbar button, which
    // leaves the help line as the field's check set it).
    void type(sl_tran_invoice& w, const std::string& field, Value v) {
        // Setting the value alone is not enough: the field has to be left afterwards, so the focus
        // moves off it in the next step.
        app->set_value_as_user(c(w, field), std::move(v));
        app->set_focus(w["cmd_help"]);
    }
    // Returns null when the window could not be made ready, so each caller asserts on the pointer
    // before using it. The lines are marked as filled in before the page is activated, so that the
    // page finds them when it is shown.
    sl_tran_invoice* costs_page() {
        sl_tran_invoice* w = ready("NI", "documentoutput1", root + "/invoice.pdf");
        if (!w) return w;
        w->document().invoice_top = 2;  // as the grid leaves it
        app->activate_page(w->pages(), "Costs");
        return w;
    }
    // The answer must be queued before the click, since the click is what raises the question. The
    // result is read from the document's status, "E" after a successful post, so a refused post
    // gives false rather than a failure here.
    bool post(sl_tran_invoice& w) {
        app->activate_page(w.pages(), "Text");
        ui.expect_message("Ready for this invoice to be be posted to the customer account and then printed out?  ",
                          Answer::Yes);
        app->click(w["Page.Text.cmd_print_post"]);
        return w.document().tran_status == "E";
    }
};

// Follows one entry through all its stages: fields checked as they are left, Save on the page, the
// list row and totals, then posting and the stored tables. The document already has a stock line
// of 3 at 4.00, so 12.00 of cost is there before the entry starts.
TEST_F(InvoiceCosts, ANewStockCostLineIsStoredByTheSaveAndMovesStockWhenPosted) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    app->click(c(*w, "cmd_new"));
    // Save stays off until the entry is valid, and an open entry also locks the window's OK button
    // and the Text page, so it cannot be left half done.
    EXPECT_FALSE(c(*w, "cmd_save").enabled());
    EXPECT_FALSE((*w)["cmd_ok"].enabled()) << "the window waits for the entry";
    EXPECT_FALSE(w->pages().find("Text")->enabled());
    type(*w, "Text5", Value("carriage"));
    EXPECT_EQ(label(*w, "Label13").caption(), "Carriage in");
    EXPECT_EQ(text_of(c(*w, "Text2").value()), "Carriage in") << "the code's description fills an empty one";
    // The quantity goes in before the item, so the cost can be worked out as soon as the item is
    // found: 2 at 4.00 gives the 8.00 shown in Label12.
    type(*w, "Text1", Value(Decimal(2)));
    type(*w, "Text7", Value("widget"));
    EXPECT_EQ(text_of(c(*w, "Text7").value()), "WIDGET");
    // The text filled in from the purchase code gives way to the stock item's own description,
    // which is then locked against typing.
    EXPECT_EQ(text_of(c(*w, "Text2").value()), "Garden widget");
    EXPECT_TRUE(c(*w, "Text2").read_only());
    EXPECT_EQ(amount_of(c(*w, "Text4").value()), n("4.0000")) << "costed at the valuation method";
    EXPECT_EQ(label(*w, "Label12").caption(), "8.00");
    // 10 in stock, 3 held by the document's own line.
    EXPECT_TRUE(label(*w, "Label22").visible());
    // The 2 being entered are not taken off: 10 less 3 leaves 7, not 5.
    EXPECT_EQ(label(*w, "Label22").caption(), "7.00");
    type(*w, "Text3", Value("sup001"));
    EXPECT_EQ(label(*w, "Label7").caption(), "Bolton Freight");
    // A supplier on stop is a warning and not a refusal, which is why Save is expected to be
    // enabled straight after it.
    EXPECT_EQ(w->help_line(), "NOTE: This supplier is on stop!");
    ASSERT_TRUE(c(*w, "cmd_save").enabled());
    app->click(c(*w, "cmd_save"));
    EXPECT_EQ(w->help_line(), "Cost item details saved.");
    ASSERT_EQ(list(*w).rows().size(), 2u);
    // Row 0 is the document's own line, so the new entry is row 1. The row is fixed-width text and
    // the substr calls below pick out columns by position; a change of column widths in the list
    // means changing these offsets too.
    const std::string row = list(*w).rows()[1];
    EXPECT_EQ(text::trim(row.substr(14, 46)), "WIDGET Garden widget");
    EXPECT_EQ(text::trim(row.substr(62, 18)), "Bolton Freight");
    EXPECT_EQ(text::trim(row.substr(120, 8)), "CARRIAGE");
    // 12.00 for the document's own line plus 8.00 for the new one.
    EXPECT_EQ(text::trim(label(*w, "lbl_total_cost").caption()), "20.00");
    EXPECT_TRUE(w->document().costs_changed);
    EXPECT_TRUE((*w)["cmd_ok"].enabled());
    EXPECT_TRUE(w->pages().find("Text")->enabled());
    EXPECT_FALSE((*w)["cmd_delete"].enabled()) << "a new document";

    ASSERT_TRUE(post(*w));
    // A session opened after posting reads what was stored, not the copy the window holds.
    db::DataSession s(environment());
    db::Cursor& tc = s.open("sl_tc");
    EXPECT_EQ(tc.count(), 2);
    EXPECT_EQ(header_of(s, w->document().tcode).number(data::sl_th::th_cost), n("20.00"));
    db::Cursor& st = s.open("sc_st");
    // The order has to be chosen before the seek, as the seek looks the code up in the current
    // order.
    st.set_order(data::sc_st::by_code);
    ASSERT_TRUE(st.seek_exact(widget));
    // 10 less 3 for the invoice's own line and less 2 for the added cost line leaves 5.
    EXPECT_EQ(st.number(data::sc_st::st_qty_stk), n("5")) << "both cost lines move stock";
}

// Each bad input holds Save back with the field marked; the accepted edge values let it go.
TEST_F(InvoiceCosts, TheFieldChecksHoldSaveBack) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    // Each case names one field and one bad value. A null help means that only the Save button is
    // checked, not the help line.
    struct Case {
        const char* field;
        Value bad;
        const char* help;
    } cases[] = {
        {"Text1", Value(Decimal(0)), nullptr},
        {"Text4", Value(n("-1")), nullptr},
        {"Text5", Value("GOODS"), "Purchase analysis code for cost item must be valid."},  // a sales code
        {"Text3", Value("NOBODY"), "Supplier account code is not valid."},
        {"Text7", Value("NOSUCH"), "Stock code/SKU not found?"},
        {"Text2", Value(""), nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.field);
        // Every round starts a fresh entry that is valid, with Save enabled, so the one bad value
        // typed afterwards is the only thing that can turn Save off.
        app->click(c(*w, "cmd_new"));
        type(*w, "Text1", Value(n("-2")));  // a negative quantity is accepted
        type(*w, "Text2", Value("Hire of van"));
        type(*w, "Text4", Value(Decimal(0)));  // so is a cost of 0
        ASSERT_TRUE(c(*w, "cmd_save").enabled());
        type(*w, k.field, k.bad);
        if (k.help) {
            EXPECT_EQ(w->help_line(), k.help);
        }
        EXPECT_FALSE(c(*w, "cmd_save").enabled());
        // Clear drops the entry, which lets the next round press New again.
        app->click(c(*w, "cmd_clear"));
        EXPECT_EQ(w->help_line(), "New/changed cost item details not saved.");
    }
    // The one row left is the document's own line.
    EXPECT_EQ(list(*w).rows().size(), 1u) << "nothing stored";
    EXPECT_FALSE(w->document().costs_changed);
}

TEST_F(InvoiceCosts, ThePurchaseCodeAndSupplierOfferWhatWasTypedForThem) {
    // The suggestions need the ac_au table and the user's settings for kinds 21 and 22 switched
    // on.
    create("ac_au");
    for (int kind : {21, 22}) app->user.autocomp(kind, 1) = Value(1);
    // A second valid purchase code is needed to show that suppliers are remembered separately for
    // each code.
    ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("FREIGHT")}, {"cd_desc", Value("Freight")},
                             {"cd_ncode1", Value(cost_of_sales)}});
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    auto& code = static_cast<forms::TextBox&>(c(*w, "Text5"));
    auto& supplier = static_cast<forms::TextBox&>(c(*w, "Text3"));
    app->click(c(*w, "cmd_new"));
    type(*w, "Text5", Value("GOODS"));  // a sales code: not kept
    type(*w, "Text5", Value("carriage"));
    // Typed while CARRIAGE stands in Text5, so the supplier is remembered under that code.
    type(*w, "Text3", Value("sup001"));
    app->set_focus(code);
    EXPECT_EQ(code.suggestions(), (std::vector<std::string>{"CARRIAGE"}));
    app->set_focus(supplier);
    EXPECT_EQ(supplier.suggestions(), (std::vector<std::string>{"SUP001"}));
    // The suppliers are kept per purchase code: under another one none is offered.
    type(*w, "Text5", Value("freight"));
    app->set_focus(supplier);
    EXPECT_TRUE(supplier.suggestions().empty());
    app->set_focus(code);
    // Both codes found are offered, while GOODS, typed first but refused, is missing.
    EXPECT_EQ(code.suggestions(), (std::vector<std::string>{"CARRIAGE", "FREIGHT"}));
}

TEST_F(InvoiceCosts, TheQuantityAvailableFollowsTheStockSetting) {
    // With 7 available and 8 asked for, setting 1 gives no sign, 2 turns the figure red but allows
    // Save, and 3 turns it red and holds Save back.
    struct Case {
        int no_stock;
        bool red, save;
    } cases[] = {{1, false, true}, {2, true, true}, {3, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.no_stock);
        // Set before the window is opened, so each round works in a window of its own.
        number(168, k.no_stock);
        sl_tran_invoice* w = costs_page();
        ASSERT_NE(w, nullptr);
        app->click(c(*w, "cmd_new"));
        // The item comes before the quantity here, the reverse of the first test, so the cost has
        // to appear when the quantity is typed.
        type(*w, "Text7", Value("WIDGET"));
        type(*w, "Text1", Value(Decimal(8)));
        EXPECT_EQ(amount_of(c(*w, "Text4").value()), n("4.0000")) << "costed once a quantity is given";
        EXPECT_EQ(label(*w, "Label22").caption(), "7.00");
        EXPECT_EQ(label(*w, "Label22").fore_colour(), k.red ? forms::rgb(255, 0, 0) : forms::rgb(0, 0, 255));
        EXPECT_EQ(c(*w, "cmd_save").enabled(), k.save);
        // Closes the round's window, so the next one opens under the new setting.
        app->release_all();
    }
}

TEST_F(InvoiceCosts, ALinkedRowOpensLimitedAndAnOrphanedOneFreeToDelete) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    // Rows are selected by a number counted from 1, while rows() and costs_array count from 0:
    // this is the row read below as rows()[0] and costs_array[0].
    app->select_row(list(*w), 1);
    EXPECT_TRUE(c(*w, "Text1").read_only());
    EXPECT_TRUE(c(*w, "Text4").read_only()) << "an invoice's stock cost";
    EXPECT_FALSE(c(*w, "Text5").read_only());
    EXPECT_FALSE(c(*w, "cmd_delete").enabled());
    EXPECT_TRUE(c(*w, "cmd_save").enabled());
    EXPECT_EQ(label(*w, "Label17").caption(),
              "STOCK ITEM:  Any changes will update the costs in stock record as well as cost/profit figures.");
    // While a row is open the list and the window's buttons are locked, so the user has to finish
    // or clear the entry first.
    EXPECT_FALSE(list(*w).enabled());
    for (const char* b : {"cmd_ok", "cmd_new", "cmd_next", "cmd_prev", "cmd_delete"})
        EXPECT_FALSE((*w)[b].enabled()) << b;
    type(*w, "Text6", Value("4411"));
    app->click(c(*w, "cmd_save"));
    EXPECT_EQ(text::trim(list(*w).rows()[0].substr(130, 8)), "4411");
    // Matching idents tie a cost row to its document line, and saving an edit must not break that
    // tie.
    EXPECT_EQ(w->document().costs_array[0].ident, w->document().line(1).ident) << "still linked";

    // The line it belonged to is gone: the row opens free and can be deleted.
    w->document().line(1).ident = 0;
    app->select_row(list(*w), 1);
    EXPECT_FALSE(c(*w, "Text1").read_only());
    EXPECT_FALSE(c(*w, "Text4").read_only());
    ASSERT_TRUE(c(*w, "cmd_delete").enabled());
    // No is answered first, to show that the row survives and stays open for the second try.
    ui.expect_message("Do you really want to delete this cost?  ", Answer::No);
    app->click(c(*w, "cmd_delete"));
    EXPECT_FALSE(list(*w).enabled()) << "No keeps the line open";
    ui.expect_message("Do you really want to delete this cost?  ", Answer::Yes);
    app->click(c(*w, "cmd_delete"));
    EXPECT_TRUE(list(*w).rows().empty());
    EXPECT_EQ(w->document().cost, Decimal(0));
    // A total of zero is shown as blank, not as 0.00.
    EXPECT_EQ(text::trim(label(*w, "lbl_total_cost").caption()), "");
    EXPECT_TRUE(w->document().costs_changed);
}

TEST_F(InvoiceCosts, APostedInvoiceTakesANonStockLineStoredWhenTheUserMovesOn) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(post(*w));
    app->activate_page(w->pages(), "Costs");
    // The list is locked when a row opens, so finding it still enabled is the sign that nothing
    // opened.
    app->select_row(list(*w), 1);
    EXPECT_TRUE(list(*w).enabled()) << "a stock row of a posted document does not open";
    app->click(c(*w, "cmd_new"));
    EXPECT_TRUE(c(*w, "Text7").read_only());
    EXPECT_EQ(label(*w, "Label17").caption(), "Add details of none stock item.");
    EXPECT_EQ(w->help_line(), "Enter details of new cost.  It must be a none stock item only.");
    type(*w, "Text1", Value(Decimal(1)));
    type(*w, "Text2", Value("Courier"));
    type(*w, "Text4", Value(n("15")));
    app->click(c(*w, "cmd_save"));
    for (const char* b : {"cmd_ok", "cmd_new", "cmd_next", "cmd_prev", "cmd_delete"})
        EXPECT_TRUE((*w)[b].enabled()) << b;
    // Taken before Next is pressed, because the window may hold another document afterwards.
    const std::string code = w->document().tcode;
    // Moving on is what stores the line; the cleared costs_changed flag and the second sl_tc
    // record below both show it.
    app->click((*w)["cmd_next"]);
    EXPECT_FALSE(w->document().costs_changed);
    db::DataSession s(environment());
    EXPECT_EQ(s.open("sl_tc").count(), 2);
    // 12.00 for the stock line plus 15.00 for the courier.
    EXPECT_EQ(header_of(s, code).number(data::sl_th::th_cost), n("27.00"));
}

TEST_F(InvoiceCosts, RightClickAndCancelAfterAChangedCost) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(post(*w));
    Document& d = w->document();
    // The second cost line is written straight into the document, and costs_top has to be raised
    // with it for the row to count. The page is activated only afterwards, so that its list shows
    // both rows.
    d.costs_array[1].qty = Decimal(1), d.costs_array[1].desc = "Courier", d.costs_array[1].each = Decimal(6),
    d.costs_array[1].value = Decimal(6);
    d.costs_top = 2;
    app->activate_page(w->pages(), "Costs");
    app->right_click(list(*w));  // no row selected: nothing
    // Selects the row without opening it, as select_row would, so the right click acts on a closed
    // entry.
    list(*w).set_list_index(2);
    ui.expect_message("No stock record?  May be a non-stock item.", Answer::Ok);
    app->right_click(list(*w));
    // The same right click now stops at the rights message, so access is checked before the stock
    // record is looked for.
    change_company(*app, [](frame::CompanyContext& co) { co.user_profile[5] = '3'; });
    ui.expect_message("Sorry, you do not have user rights to access this information.  ", Answer::Ok);
    app->right_click(list(*w));
    // The non-stock row of the posted invoice opens; its change is stored only if the user
    // leaves the invoice otherwise than by Cancel.
    app->select_row(list(*w), 2);
    EXPECT_EQ(label(*w, "Label17").caption(),
              "None stock item.  Any changes will update the cost/profit figures in this document only.");
    type(*w, "Text4", Value(Decimal(7)));
    app->click(c(*w, "cmd_save"));
    ui.expect_message("Are you sure you want to abandon any changes/additions to costs in this invoice?  ", Answer::No);
    app->click((*w)["cmd_cancel"]);
    EXPECT_TRUE(app->is_open(w));
    db::DataSession s(environment());
    // 12.00 plus the courier's 6.00, as it stood before the edit; had the new 7.00 been stored,
    // this would be 19.00.
    EXPECT_EQ(header_of(s, d.tcode).number(data::sl_th::th_cost), n("18.00"))
        << "the total of the lines shown is put right; the changed one waits with its lines";
    EXPECT_EQ(s.open("sl_tc").count(), 1) << "the lines wait for OK, Next, Prev or New";
}

TEST_F(InvoiceCosts, ASupersededStockCodeSelectsItsSuccessor) {
    // Both old codes carry a successor in sf_xcode: OLDWIDGET leads to the existing widget,
    // LOSTWIDGET to a code that has no record.
    ds->get("sc_sf").append({{"sf_scode", Value("      90")}, {"sf_sku", Value("OLDWIDGET")}, {"sf_status", Value("S")},
                             {"sf_xcode", Value(widget)}});
    ds->get("sc_sf").append({{"sf_scode", Value("      91")}, {"sf_sku", Value("LOSTWIDGET")}, {"sf_status", Value("S")},
                             {"sf_xcode", Value("      99")}});
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    app->click(c(*w, "cmd_new"));
    // With the quantity given first, a good item completes the entry, so Save depends only on
    // whether the successor is found.
    type(*w, "Text1", Value(Decimal(1)));
    type(*w, "Text7", Value("OLDWIDGET"));
    EXPECT_EQ(text_of(c(*w, "Text7").value()), "WIDGET");
    EXPECT_EQ(w->help_line(), "Stock item superceeded to WIDGET, now selected.");
    EXPECT_TRUE(c(*w, "cmd_save").enabled());
    type(*w, "Text7", Value("LOSTWIDGET"));
    EXPECT_EQ(w->help_line(), "Stock code/SKU superceeds to another item that is not found?");
    EXPECT_FALSE(c(*w, "cmd_save").enabled());
}

// Storing refuses an empty description with the page's message and leaves the lines alone.
TEST_F(InvoiceCosts, StoringWithoutADescriptionIsRefused) {
    sl_tran_invoice* w = costs_page();
    ASSERT_NE(w, nullptr);
    Document& d = w->document();
    // Set by hand because the storing function is called directly, without the New button; it is
    // put back at the end so the window is not left with an entry open.
    d.new_cost = true;
    // The quantity and cost are acceptable, so the empty description is the reason for the
    // refusal.
    const Result<int> r = save_cost_entry(book(), d, CostEntry{.panal = {}, .sku = {}, .desc = {}, .supplier = {}, .qty = Decimal(1), .each = Decimal(5), .po_ref = {}, .item_key = {}}, 0);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Can not save, you need to enter a description.  ");
    EXPECT_EQ(d.costs_top, 1);
    EXPECT_FALSE(delete_cost_row(d, 1)) << "a linked row goes with its line";
    d.new_cost = false;
}

}  // namespace
}  // namespace acc::sales

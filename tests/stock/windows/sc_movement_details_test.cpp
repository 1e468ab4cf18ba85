// The stock movement record window: its captions and account block by type, the
// remaining quantity by valuation method (LAST read as stored), the delete warning and
// the refusals, and the history record a delete leaves.
#include <gtest/gtest.h>

#include "stock/sc_adjust.h"
#include "stock/sc_delivery.h"
#include "support/stock_windows_fixture.h"

namespace acc::stock::testing {
namespace {

using forms::Form;
using nominal::testing::d;
namespace sc_mo = data::sc_mo;

// Each test starts from one bolt receipt of 10, of which a sale has used 4, so 6 remain. Both
// moves go through the engine, which links the sale to the receipt it draws on; the remaining
// quantity and the delete warning depend on that link. receipt and sale hold the movement
// references the windows are opened with.
class MovementWindow : public StockWindowTest {
protected:
    void SetUp() override {
        StockWindowTest::SetUp();
        create("sl_ac");
        table("pl_ac").append({{"ac_acode", Value("      S1")}, {"ac_accno", Value("BOLTCO")}, {"ac_name", Value("Bolt Co")}});
        table("sl_ac").append({{"ac_acode", Value("      C1")}, {"ac_accno", Value("SHOP")}, {"ac_name", Value("The Shop")}});
        code("K", "DAMAGE", "Damaged goods", adjustments);
        bolt = add_item("BOLT");
        // A receipt of 10 under a stock delivery note, 4 of it used by a sale.
        DeliveryLine l;
        l.qty = Decimal(10);
        l.code = "BOLT";
        l.scode = bolt;
        l.each = l.proposed = Decimal::parse("1.2345");
        l.trace = "B";
        DeliveryNote note;
        note.acode = "      S1";
        note.date = d(2025, 3, 1);
        note.notes = "Left at the door";
        note.lines = {l};
        // The note has a single line, so the first reference is the receipt's. Taking it from the
        // result saves the tests from searching sc_mo for it.
        receipt = sc_receive_note(book(), note)->mrefs.at(0);
        StockMove out;
        out.cscode = bolt;
        out.type = sold;
        out.quantity = Decimal(4);
        out.cost_price = Decimal::parse("12.5");
        out.sell_price = Decimal::parse("12.5");
        out.code = "      C1";
        out.date = d(2025, 3, 2);
        // This move takes the goods out of stock and gives back the reference that the tests open.
        // It has to follow the receipt, since there would be nothing to draw the 4 from before it.
        sale = sc_stock_out(book(), out).value();
        // The sales figures are recorded by a separate call: 4 at 12.50 comes to 50.
        sc_stock_sales(book(), bolt, out.date, out.quantity, Decimal(50), Decimal(50));
    }
    std::string bolt, receipt, sale;
};

TEST_F(MovementWindow, CaptionsAccountBlockAndRemainingByTypeAndMethod) {
    struct Case {
        const char* what;
        int method;
        std::string mref;
        std::string type, account, name, remaining;
        bool priced;
    };
    // The same receipt is opened under three methods. FIFO and LIFO show 10 - 4 = 6.00, while LAST
    // shows "n/a". The sale runs under FIFO, so its "n/a" comes from being an issue and not from
    // the method. The price label is visible for the sale alone.
    const std::vector<Case> cases = {
        {"receipt, FIFO", fifo, receipt, "Received from supplier", "BOLTCO", "Bolt Co", "6.00", false},
        {"receipt, LIFO", lifo, receipt, "Received from supplier", "BOLTCO", "Bolt Co", "6.00", false},
        {"receipt, LAST", last, receipt, "Received from supplier", "BOLTCO", "Bolt Co", "n/a", false},
        {"sale", fifo, sale, "Sold to customer", "SHOP", "The Shop", "n/a", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The method is set before the window opens, so that the labels are worked out under it.
        set_slot(slot::sc_cost_method, k.method);
        Form& f = open("sc_movement_details", {Value(k.mref)});
        EXPECT_EQ(f.caption(), "Stock Control  -  Stock Movement Record");
        EXPECT_EQ(label(f, "lbl_ref"), "SC" + text::trim(k.mref));
        EXPECT_EQ(label(f, "lbl_type"), k.type);
        EXPECT_EQ(label(f, "lbl_acc"), k.account);
        EXPECT_EQ(label(f, "lbl_name"), k.name);
        EXPECT_EQ(label(f, "lbl_remaining"), k.remaining);
        EXPECT_EQ(f["lbl_price"].visible(), k.priced);
        app->click(f["cmd_ok"]);
    }
    // The last case left the method at FIFO, so the receipt opens here under FIFO again. The cost
    // must keep its four decimals.
    Form& f = open("sc_movement_details", {Value(receipt)});
    EXPECT_EQ(label(f, "lbl_cost"), "1.2345");
    EXPECT_EQ(label(f, "lbl_code"), "BOLT");
    EXPECT_EQ(label(f, "lbl_notes"), "Left at the door");
    EXPECT_TRUE(f["cmd_full"].enabled());
    EXPECT_TRUE(f["cmd_cost"].enabled());
    EXPECT_FALSE(f["cmd_history"].enabled());
    app->click(f["cmd_ok"]);
    ui.answer_next(forms::Answer::Ok);
    Form* gone = app->open("sc_movement_details", {Value("NOSUCH01")});
    EXPECT_EQ(ui.message_texts().back(), "Stock move record not found?     ");
    // Opening may give back no form at all or one that has closed itself, and the test accepts
    // either.
    EXPECT_FALSE(gone && app->is_open(gone));
}

// An adjustment's authoriser: the employee's name for an id on file, else as stored, and
// only while the settings ask for an authorisation.
TEST_F(MovementWindow, AnAdjustmentShowsItsAuthorisersName) {
    create("em_ed");
    table("em_ed").append({{"ed_id", Value("       7")}, {"ed_ref", Value("ANNE")}, {"ed_fname", Value("Anne")},
                           {"ed_lname", Value("Baker")}});
    // Only an id and a reference are on file here, with no first or last name, so the window has
    // to fall back on the reference, BOB.
    table("em_ed").append({{"ed_id", Value("       8")}, {"ed_ref", Value("BOB")}});
    // Makes a new adjustment of one bolt on each call and returns its movement reference. The
    // reason must be a code on file, which is why SetUp adds DAMAGE.
    auto adjust = [&](const char* by) {
        Adjustment a;
        a.cscode = bolt;
        a.quantity = Decimal(1);
        a.assumed_cost = Decimal::parse("1.2345");
        a.reason = "DAMAGE";
        a.date = d(2025, 3, 3);
        a.auth_by = by;
        a.auth_on = d(2025, 3, 3);
        return sc_stock_adjust(book(), a).value().mref;
    };
    struct Case {
        const char* by;
        int setting;
        const char* shown;  // empty: the block is hidden
    };
    // Settings 2 and 3 show the block and setting 1 hides it, even though that adjustment names
    // the same employee as the first case. "Manager" matches no employee id and is shown as typed.
    for (const Case& k : std::vector<Case>{{"       7", 2, "Anne Baker"}, {"       8", 3, "BOB"},
                                           {"Manager", 3, "Manager"}, {"       7", 1, ""}}) {
        SCOPED_TRACE(std::string(k.by) + " under setting " + std::to_string(k.setting));
        set_slot(slot::sc_adjustment_authorisation, k.setting);
        Form& f = open("sc_movement_details", {Value(adjust(k.by))});
        EXPECT_EQ(f["lbl_acc"].visible(), *k.shown != 0);
        if (*k.shown) {
            EXPECT_EQ(label(f, "lbl_acc_caption"), "Authorized by");
            EXPECT_EQ(label(f, "lbl_acc"), k.shown);
            // For an adjustment the name label carries the date of the authorisation, not a name.
            EXPECT_EQ(label(f, "lbl_name"), "03/03/2025");
        }
        app->click(f["cmd_ok"]);
    }
}

TEST_F(MovementWindow, DeleteWarnsNamingTheMethodAndIsRefusedForALedgersMovement) {
    const std::string note = "(Note: no " + book().company().app_nl +
                             " postings that may have been created by the original transaction will be reversed or deleted, "
                             "and no new postings will be made by this deletion.  Any postings that may be required to the " +
                             book().company().app_nl + " will need to be entered manually.)";
    auto warning = [&](const char* method) {
        return std::string("You are using the ") + method +
               " method for working out the cost of stock items.  Some items have already been used in this stock "
               "movement record.  Are you sure you want to delete it?  \r\n\r\n" + note;
    };
    const std::string plain = "Are you sure you want to delete this stock movement record?  \r\n\r\n" + note;
    struct Case {
        int method;
        std::string asked;
    };
    // The receipt is partly used in each round, yet the price list method asks the plain question,
    // so the warning depends on the method as well as on the use. Answering No keeps the record,
    // which lets the next round open the same receipt.
    for (const Case& k : {Case{fifo, warning("FIFO")}, Case{last, warning("LAST")}, Case{list, plain}}) {
        set_slot(slot::sc_cost_method, k.method);
        Form& f = open("sc_movement_details", {Value(receipt)});
        ui.answer_next(forms::Answer::No);
        app->click(f["cmd_delete"]);
        EXPECT_EQ(ui.message_texts().back(), k.asked) << k.method;
        EXPECT_TRUE(app->is_open(&f));
        app->click(f["cmd_ok"]);
    }
    // The sale under a ledger's header is refused; the receipt goes, with its history.
    table("sc_mh").append({{"mh_href", Value("LEDGER01")}, {"mh_source", Value("SL")}, {"mh_type", Value(Decimal(1))}});
    // seek_exact searches by the current order, so the order by movement reference must be set
    // first. The seek is asserted because replace writes to whatever record the table stands on.
    table("sc_mo").set_order(sc_mo::by_mref);
    ASSERT_TRUE(table("sc_mo").seek_exact(sale));
    table("sc_mo").replace(sc_mo::mo_href, Value("LEDGER01"));
    // The loop above ended on the list method, so FIFO is put back before the deletions.
    set_slot(slot::sc_cost_method, fifo);
    Form& s = open("sc_movement_details", {Value(sale)});
    // Yes is given to the confirmation, and the refusal still follows: the source of the
    // movement's header decides, not the user's answer.
    ui.answer_next(forms::Answer::Yes);
    app->click(s["cmd_delete"]);
    EXPECT_EQ(ui.message_texts().back(),
              "This stock movement belongs to a document of another ledger: reverse it at its source, or by a stock "
              "adjustment.");
    EXPECT_TRUE(app->is_open(&s));
    app->click(s["cmd_ok"]);
    Form& f = open("sc_movement_details", {Value(receipt)});
    ui.answer_next(forms::Answer::Yes);
    app->click(f["cmd_delete"]);
    EXPECT_FALSE(app->is_open(&f)) << ui.message_texts().back();
    // 10 received less 4 sold left 6; deleting the receipt takes its 10 away again, 6 - 10 = -4.
    // The deletion is not stopped by stock going below zero.
    EXPECT_EQ(item(bolt).number("st_qty_stk"), Decimal(-4));
    // A separate session opens sc_md for itself and finds one record: the receipt's deletion left
    // it, and the refused deletion left none.
    db::DataSession ds2(environment());
    EXPECT_EQ(ds2.open("sc_md").reccount(), 1);
    // A user without full stock rights sees Delete disabled.
    rights('0', '1');
    // The sale is still on file after the refusal, so it can be opened here. The rights are
    // changed before the window opens.
    Form& r = open("sc_movement_details", {Value(sale)});
    EXPECT_FALSE(r["cmd_delete"].enabled());
}

}  // namespace
}  // namespace acc::stock::testing

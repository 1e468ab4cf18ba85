// The supplier part window as a user drives it: a new part with its checks and the cost
// from the purchase discount, a stored part with its last-cost facts, the record lock,
// the bad input it refuses, and rights "0", "1" and "2".
#include <gtest/gtest.h>

#include "stock/windows/sc_supplier_part_details.h"
#include "support/held_elsewhere.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_mc = data::sc_mc;

// Three suppliers cover the cases: SUPA has a discount band, SUPB has none and STOP is a stopped
// account. Account keys are eight characters, filled from the left with spaces, and must be
// written like that wherever a part refers to one.
class SupplierPartWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        bolt = stock_item("BOLT", {{"st_uoi", Value(Decimal(6))}});
        // NUT exists to be in the way: a part code equal to a regular stock code must be refused.
        stock_item("NUT");
        supplier("       1", "SUPA", "D2", 1);
        supplier("       2", "SUPB", "", 2);
        supplier("       3", "STOP", "", 3);
        code("M", "ACME", "Acme Fixings");
        // A purchase discount with 12.5 as its second rate, the one that applies to SUPA with its
        // band D2. A retail price of 100 therefore gives a cost of 87.50.
        table("sc_dc").append({{"dc_type", Value("P")}, {"dc_dcode", Value("TRADE")}, {"dc_desc", Value("Trade buying")},
                               {"dc_rate2", Value(Decimal::parse("12.5"))}});
    }
    void supplier(const char* acode, const char* accno, const char* band, int status) {
        table("pl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(std::string(accno) + " Ltd")},
                               {"ac_disc", Value(band)}, {"ac_status", Value(Decimal(status))}});
    }
    // The kind of value decides the mode: a text is a stock item that gets a new part, a number is
    // the record number of a stored part. Gives null when the window refuses to open.
    sc_supplier_part_details* open_part(Value v) {
        return static_cast<sc_supplier_part_details*>(app->open("sc_supplier_part_details", {std::move(v)}));
    }
    // Writes the part straight to the table, past the window's checks, with the values a valid
    // part needs; a test adds its own fields through more. The record number is read straight
    // after the append, while the cursor still stands on the new record.
    int64_t stored_part(const char* acode, const char* mcode, std::vector<db::Assignment> more = {}) {
        more.insert(more.begin(), {{"mc_scode", Value(bolt)}, {"mc_acode", Value(acode)}, {"mc_mcode", Value(mcode)},
                                   {"mc_pref", Value("Y")}, {"mc_retper", Value(Decimal(1))}, {"mc_costper", Value(Decimal(1))},
                                   {"mc_uoi", Value(Decimal(1))}, {"mc_minord", Value(Decimal(1))}});
        table("sc_mc").append(more);
        return table("sc_mc").recno();
    }
    // Reads the stored record through a session of its own. A deleted record can still be reached
    // by its number, so deleted() is asked as well and both cases give "<missing>". Text comes
    // back trimmed, numbers with the field's decimals, such as 87.5000.
    std::string part_field(int64_t recno, const char* f) {
        db::DataSession s(environment());
        db::Cursor& mc = s.open("sc_mc");
        if (!mc.go(recno) || mc.deleted()) return "<missing>";
        const Value& v = mc.get(f);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    std::string bolt;
};

TEST_F(SupplierPartWindowTest, ANewPartIsCheckedAsTypedAndTakesTheDiscountedCost) {
    // A part that is already the preferred one, from another supplier, so that saving the new part
    // has a flag to take over.
    const int64_t before = stored_part("       2", "OLD");
    sc_supplier_part_details* w = open_part(Value(bolt));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Add New Supplier to Stock Item Supplier List");
    EXPECT_EQ(w->lbl_sku.caption(), "BOLT");
    EXPECT_EQ(text_of(w->txt_pref.value()), "Y");
    // The unit of issue is taken from the stock item, which has 6.
    EXPECT_EQ(amount_of(w->txt_uoi.value()), Decimal(6));
    EXPECT_FALSE(w->cmd_ok.enabled());
    EXPECT_FALSE(w->cmd_delete.enabled());
    type(w->txt_supplier, Value("nobody"));
    EXPECT_EQ(ui.message_texts().back(), "No supplier found with that account code?     ");
    EXPECT_EQ(w->lbl_supplier.caption(), "[not found?]");
    type(w->txt_supplier, Value(""));
    EXPECT_EQ(w->lbl_supplier.caption(), "[SUPPLIER A/C REQUIRED]");
    type(w->txt_mcode, Value("p1"));
    // The supplier box is empty at this point, and a good part code can't make up for that.
    EXPECT_FALSE(w->cmd_ok.enabled());  // no supplier whatever the part code
    type(w->txt_supplier, Value("supa"));
    EXPECT_EQ(w->lbl_supplier.caption(), "SUPA Ltd");
    ASSERT_TRUE(w->cmd_ok.enabled());
    // The discount code goes in before the retail price, so that entering the price has a rate to
    // work out the cost with.
    type(w->txt_pdcode, Value("trade"));
    EXPECT_EQ(w->lbl_pdcode.caption(), "Trade buying");
    type(w->txt_retail, Value(Decimal(100)));
    EXPECT_EQ(amount_of(w->txt_pcost.value()), Decimal::parse("87.50"));
    type(w->txt_manf, Value("acme"));
    EXPECT_EQ(w->lbl_manf.caption(), "Acme Fixings");
    type(w->edt_notes, Value("Boxes of 6"));
    app->click(w->cmd_ok);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(table("sc_mc").count(), 2);
    // The highest record number in the table, which is that of the part just added.
    const int64_t added = table("sc_mc").reccount();
    EXPECT_EQ(part_field(added, "mc_mcode"), "P1");
    EXPECT_EQ(part_field(added, "mc_pcost"), "87.5000");
    EXPECT_EQ(part_field(added, "mc_manf"), "ACME");
    EXPECT_EQ(part_field(added, "mc_notes"), "Boxes of 6");
    EXPECT_EQ(part_field(before, "mc_pref"), "N");  // the preferred flag moved to the new part
}

TEST_F(SupplierPartWindowTest, BadInputIsMarkedAndKeepsOkOff) {
    // Gives the code P1 to SUPA for this item, so that the duplicate case below has something to
    // meet.
    stored_part("       1", "P1");
    struct Case {
        const char* box;
        Value typed;
        const char* message;  // "" none: only the mark
    };
    // The number boxes and the preferred flag explain themselves in a message. The four code boxes
    // at the end are only marked, and their labels tell what is wrong. Prices and the surcharge
    // may be zero; the "per" figures, the unit of issue and the minimum order may not.
    const std::vector<Case> cases = {
        {"txt_retail", Value(Decimal(-1)), "Suppliers suggested Retail Price must be zero or larger.     "},
        {"txt_retper", Value(Decimal(0)), "Suppliers suggested 'Retail Price Per' must be larger than zero (1 is typical).  "},
        {"txt_pcost", Value(Decimal(-1)), "Cost Price must be zero or larger     "},
        {"txt_costper", Value(Decimal(0)), "Suppliers published 'Cost Price Per'  must be larger than zero (1 is typical).  "},
        {"txt_lcost", Value(Decimal(-1)), "Last Cost must be zero or larger.     "},
        {"txt_uoi", Value(Decimal(0)), "Unit of Issue must be larger than zero.     "},
        {"txt_minord", Value(Decimal(0)), "Minimum Order Quantity must be larger than zero.     "},
        {"txt_surchg", Value(Decimal(-1)), "Suppliers Surcharge must be 0 or larger     "},
        {"txt_pref", Value("X"), "Is this the preferred supplier for this stock item?     \r\nYou must answer 'Y' or 'N'."},
        {"txt_mcode", Value("NUT"), ""},
        {"txt_mcode", Value("P1"), ""},
        {"txt_manf", Value("NOPE"), ""},
        {"txt_supplier", Value("STOP"), ""},
    };
    for (const Case& c : cases) {
        // Each case gets a new window, so that a mark left by one can't be taken for the result of
        // the next.
        sc_supplier_part_details* w = open_part(Value(bolt));
        type(w->txt_supplier, Value("SUPA"));
        // With the supplier filled in, OK is on, so the bad value typed next is the sole reason
        // for it to go off.
        ASSERT_TRUE(w->cmd_ok.enabled());
        const size_t told = ui.message_texts().size();
        forms::Control& box = (*w)[c.box];
        type(box, c.typed);
        EXPECT_FALSE(w->cmd_ok.enabled()) << c.message;
        EXPECT_EQ(box.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour)) << text_of(c.typed, NonText::shown);
        if (*c.message) {
            EXPECT_EQ(ui.message_texts().back(), c.message);
        } else {
            // Nothing new was said; comparing the count also catches a message that repeats an
            // earlier one.
            EXPECT_EQ(ui.message_texts().size(), told);
        }
        app->click(w->cmd_cancel);
    }
    // Still just P1: no round has stored a part.
    EXPECT_EQ(table("sc_mc").count(), 1);
    sc_supplier_part_details* w = open_part(Value(bolt));
    type(w->txt_supplier, Value("SUPA"));
    type(w->txt_mcode, Value("P1"));
    EXPECT_EQ(w->lbl_mcode.caption(), "[duplicate part code]");
    type(w->txt_mcode, Value("NUT"));
    EXPECT_EQ(w->lbl_mcode.caption(), "[already exists as a regular SKU]");
    type(w->txt_supplier, Value("STOP"));
    // The stopped account is found and its name shown, but marked; the case above has shown that
    // it keeps OK off.
    EXPECT_EQ(w->lbl_supplier.caption(), "[A/c STOPPED] STOP Ltd");
}

TEST_F(SupplierPartWindowTest, AStoredPartShowsItsLastCostAndIsHeldWhileOpen) {
    // The last cost came from purchase order 77, in a foreign currency. The order itself is not in
    // the tables, so the button that views it ends in a message.
    const int64_t rec = stored_part("       1", "P9", {{"mc_ltype", Value(Decimal(2))}, {"mc_lcode", Value("      77")},
                                                    {"mc_curr", Value("USD")}, {"mc_clcost", Value(Decimal::parse("12.3456"))},
                                                    {"mc_ldate", Value(nominal::testing::d(2025, 2, 1))}});
    sc_supplier_part_details* w = open_part(Value(Decimal(rec)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Details of Part Supplied");
    EXPECT_EQ(text_of(w->txt_supplier.value()), "SUPA");
    EXPECT_EQ(w->lbl_ltype.caption(), "Purchase Order");
    EXPECT_TRUE(w->cmd_doc.visible());
    EXPECT_EQ(w->cmd_doc.caption(), "View Purchase Order");
    EXPECT_EQ(w->lbl_curr.caption(), "(last cost also in USD at 12.3456)");
    app->click(w->cmd_doc);
    EXPECT_EQ(ui.message_texts().back(), "Purchase Order number 77 could not be found?  ");
    // A second window on it is refused while this one holds it.
    EXPECT_EQ(open_part(Value(Decimal(rec))), nullptr);
    // Position 0 means that the message starts with this text; what follows it is left open.
    EXPECT_EQ(ui.message_texts().back().find("Suplier part record locked"), 0u);
    // Lets go of the window's own lock first. Otherwise the refusal in the next block could come
    // from this window and not from the other holder.
    app->click(w->cmd_cancel);
    {
        // The lock is taken on the index key: item code, supplier in eight characters and part
        // code padded to 20. If a width is wrong, another key is locked and the window opens. The
        // holder keeps the lock until the end of the block.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_mc::by_item_supplier,
                                                   bolt + "       1" + text::pad_right("P9", 20));
        EXPECT_EQ(open_part(Value(Decimal(rec))), nullptr);
    }
    // replace writes to the record the cursor stands on, so it is moved to the part first.
    table("sc_mc").go(rec);
    table("sc_mc").replace("mc_ltype", Value(Decimal(0)));
    w = open_part(Value(Decimal(rec)));
    // With no known kind of document there is nothing to view, and the button is hidden.
    EXPECT_EQ(w->lbl_ltype.caption(), "Unknown");
    EXPECT_FALSE(w->cmd_doc.visible());
}

TEST_F(SupplierPartWindowTest, RightsDecideWhatOkAndDeleteDo) {
    const int64_t rec = stored_part("       1", "P1");
    // The order matters: the rounds share one record, and '0' comes last because it deletes it.
    for (char right : {'2', '1', '0'}) {
        SCOPED_TRACE(right);
        // The right is set before the window opens, and each round opens its own window under it.
        change([&](frame::CompanyContext& co) { co.user_profile[5] = right; });
        sc_supplier_part_details* w = open_part(Value(Decimal(rec)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->caption().ends_with("  (VIEW ONLY)"), right == '2');
        EXPECT_EQ(w->txt_retail.read_only(), right == '2');
        EXPECT_EQ(w->cmd_find_supplier.enabled(), right != '2');
        EXPECT_EQ(w->cmd_delete.enabled(), right == '0');
        EXPECT_EQ(w->cmd_ok.enabled(), right != '2');
        if (right == '2') {
            app->click(w->cmd_cancel);
            continue;
        }
        if (right == '1') {
            // Right '1' may change and save a part, although Delete is off.
            type(w->txt_retail, Value(Decimal(5)));
            app->click(w->cmd_ok);
            EXPECT_FALSE(app->is_open(w));
            EXPECT_EQ(part_field(rec, "mc_retail"), "5.0000");
            continue;
        }
        // The answer is laid ready before the click, because the question is asked during it.
        ui.expect_message("Are you sure you want to delete this supplier part reference?     ", forms::Answer::Yes);
        app->click(w->cmd_delete);
        EXPECT_EQ(part_field(rec, "mc_scode"), "<missing>");
    }
}

}  // namespace
}  // namespace acc::stock::testing

namespace acc::stock::testing {
namespace {

TEST_F(SupplierPartWindowTest, TheItemWindowsSuppliersPageOpensIt) {
    const int64_t rec = stored_part("       1", "P1");
    sc_stock_details& w = window(bolt);
    ASSERT_TRUE(app->activate_page(w.pgf, w.pg_suppliers.name()));
    app->click(*w.lists.suppliers.add);
    forms::Form* f = app->front();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name(), "sc_supplier_part_details");
    // Parameters are counted from 1. Add hands over the item's code, which makes this the window
    // for a new part.
    EXPECT_EQ(text_of(f->param(1)), bolt);
    // Closed before the list is used, so that the window in front afterwards is the one the double
    // click opened.
    app->click((*f)["cmd_cancel"]);
    app->select_row(*w.lists.suppliers.list.list, 1);
    app->dbl_click(*w.lists.suppliers.list.list);
    auto* part = dynamic_cast<sc_supplier_part_details*>(app->front());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(text_of(part->txt_mcode.value()), "P1");
    // The list hands over the record number instead of a code, so the same window opens on the
    // stored part.
    EXPECT_EQ(amount_of(part->param(1)).to_int64(), rec);
}

}  // namespace
}  // namespace acc::stock::testing

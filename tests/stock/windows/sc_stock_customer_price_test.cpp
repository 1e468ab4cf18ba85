// The special price window as a user drives it: a new price through the type rule, the
// bad input it refuses, a stored price under its record lock with its stamps and Remove,
// and rights "0", "1" and "2".
#include <gtest/gtest.h>

#include "stock/windows/sc_stock_customer_price.h"
#include "support/held_elsewhere.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_sp = data::sc_sp;

// Sets up the item BOLT at 4.80 for 1, three customers of different status, the standard markups
// and prices that include VAT. The tests open the window with open_price(), either for a new price
// of BOLT or on a record written by stored(), and read the outcome from the table with
// price_field().
class CustomerPriceWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        // The retail price is what the window proposes as the special price, and the quantity it
        // is for decides the wording of the note beside it.
        bolt = stock_item("BOLT", {{"st_retail", Value(Decimal::parse("4.80"))}, {"st_retper", Value(Decimal(1))}});
        customer("       1", "ALPHA", 0);
        customer("       2", "BETA", 2);
        // Status 3 is refused by the window, while BETA with status 2 is accepted in the tests
        // below.
        customer("       3", "STOPPED", 3);
        // The first of these two markups, 32.5, is what type 3 proposes for BOLT.
        set_slot(slot::sc_standard_markups.number, 0, "  32.5  40.0");
        change([](frame::CompanyContext& co) { co.app_istax = true; });
    }
    // The account code is eight characters wide with the number at the right; the name is built
    // from the short code, so ALPHA is shown as "ALPHA Garages".
    void customer(const char* acode, const char* accno, int status) {
        table("sl_ac").append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)},
                               {"ac_name", Value(std::string(accno) + " Garages")}, {"ac_status", Value(Decimal(status))}});
    }
    // The kind of v chooses the mode: text is an item code and starts a new price, a number is the
    // record of a stored one. Returns null when the window refuses to open, and the tests rely on
    // that.
    sc_stock_customer_price* open_price(Value v) {
        return static_cast<sc_stock_customer_price*>(app->open("sc_stock_customer_price", {std::move(v)}));
    }
    // Writes a price record without the window, so a test can store what the window would not
    // accept, such as type 9. Returns the record number, read while the table still stands on the
    // record just added.
    int64_t stored(const char* acode, const char* accno, int type, const char* value, std::vector<db::Assignment> more = {}) {
        // The common fields go in front of the extra ones, which adds any stamps or notes to the
        // same record.
        more.insert(more.begin(), {{"sp_scode", Value(bolt)}, {"sp_acode", Value(acode)}, {"sp_accno", Value(accno)},
                                   {"sp_type", Value(Decimal(type))}, {"sp_value", Value(Decimal::parse(value))}});
        table("sc_sp").append(more);
        return table("sc_sp").recno();
    }
    // Expected dates pass through the same display form as the stored ones, which keeps the tests
    // free of a fixed date format.
    static std::string shown(Date d) { return Value(d).to_display(); }
    // Reads the record through a session of its own, so what is compared comes from the table and
    // not from the window. Text is trimmed, and other values are given as displayed: a price of
    // 4.25 comes back as "4.2500".
    std::string price_field(int64_t recno, std::string_view f) {
        db::DataSession s(environment());
        db::Cursor& sp = s.open("sc_sp");
        // A removed record may still be reached by its number, so the deleted mark is tested too.
        // Both cases give a text that the tests can compare with.
        if (!sp.go(recno) || sp.deleted()) return "<missing>";
        const Value& v = sp.get(f);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    Decimal value(const sc_stock_customer_price* w) { return amount_of(w->txt_value.value()); }
    std::string bolt;
};

// Changes the type back and forth before a customer is entered, then fills in the rest, saves, and
// reads the single new record.
TEST_F(CustomerPriceWindowTest, ANewPriceFollowsTheTypeRuleAndIsSavedWithItsStamps) {
    sc_stock_customer_price* w = open_price(Value(bolt));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Stock Control  -  Special Price to Customer");
    EXPECT_EQ(w->lbl_sku.caption(), "BOLT");
    EXPECT_EQ(w->lbl_retail.caption(), "4.80");
    EXPECT_EQ(w->lbl_value_note.caption(), "(includes VAT)");
    EXPECT_EQ(w->cbo_type.list_index(), 1);
    EXPECT_EQ(value(w), Decimal::parse("4.80"));
    // OK waits for a customer, though the type and the value are already good. Remove stays off
    // because nothing is stored yet.
    EXPECT_FALSE(w->cmd_ok.enabled());
    EXPECT_FALSE(w->cmd_remove.enabled());
    // A new price has no dates or names of its creation and last change, so their labels are
    // hidden.
    for (const char* hidden : {"lbl_udate", "lbl_uwho_caption", "lbl_cdate", "lbl_cwho_caption"})
        EXPECT_FALSE((*w)[hidden].visible()) << hidden;
    // Each type sets its value when chosen, and the type already shown keeps it.
    app->choose_item(w->cbo_type, Value(Decimal(3)));
    EXPECT_EQ(w->lbl_value_caption.caption(), "Markup %");
    EXPECT_EQ(value(w), Decimal::parse("32.5"));
    // The typed 35 differs from the proposed 32.5, so it shows whether choosing the type already
    // shown puts the proposal back.
    type(w->txt_value, Value(Decimal(35)));
    app->choose_item(w->cbo_type, Value(Decimal(3)));
    EXPECT_EQ(value(w), Decimal(35));
    app->choose_item(w->cbo_type, Value(Decimal(2)));
    EXPECT_EQ(w->lbl_value_caption.caption(), "Discount %");
    EXPECT_EQ(w->lbl_value_note.caption(), "");
    // A discount starts from 0 and has no note, since neither VAT nor the quantity applies to a
    // percentage.
    EXPECT_EQ(value(w), Decimal(0));
    app->choose_item(w->cbo_type, Value(Decimal(1)));
    EXPECT_EQ(w->lbl_value_caption.caption(), "Price");
    // Choosing the type names the quantity even when it is 1, whereas the window opened with
    // "(includes VAT)" alone.
    EXPECT_EQ(w->lbl_value_note.caption(), "(price per 1.00 items, includes VAT)");
    EXPECT_EQ(value(w), Decimal::parse("4.80"));
    // The code is typed in small letters and still finds ALPHA. With the customer known, OK comes
    // on.
    type(w->txt_accno, Value("alpha"));
    EXPECT_EQ(w->lbl_name.caption(), "ALPHA Garages");
    ASSERT_TRUE(w->cmd_ok.enabled());
    type(w->txt_value, Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Are you sure this is for free?  ");
    EXPECT_TRUE(w->cmd_ok.enabled());  // 0 asks, and may be saved
    type(w->txt_value, Value(Decimal::parse("4.25")));
    // The date lies before the test's current day, 14 March 2025, which is also the day of the
    // stamps below. The message is a warning, and the date is stored all the same.
    type(w->txt_rdate, Value(nominal::testing::d(2025, 1, 31)));
    EXPECT_EQ(ui.message_texts().back(), "The review date you have just entered is in the past?  ");
    type(w->edt_notes, Value("Fleet account"));
    app->click(w->cmd_ok);
    EXPECT_FALSE(app->is_open(w));
    ASSERT_EQ(table("sc_sp").count(), 1);
    // With exactly one record in the table, the record count is also that record's number.
    const int64_t rec = table("sc_sp").reccount();
    EXPECT_EQ(price_field(rec, sc_sp::sp_accno), "ALPHA");
    EXPECT_EQ(price_field(rec, sc_sp::sp_value), "4.2500");
    EXPECT_EQ(price_field(rec, sc_sp::sp_notes), "Fleet account");
    // The description was not typed: it comes from the item.
    EXPECT_EQ(price_field(rec, sc_sp::sp_desc), "Widget BOLT");
    EXPECT_EQ(price_field(rec, "sp_rdate"), shown(nominal::testing::d(2025, 1, 31)));
    EXPECT_EQ(price_field(rec, sc_sp::sp_cdate), shown(nominal::testing::d(2025, 3, 14)));
    // The first save sets the date of the last change together with the date of creation.
    EXPECT_EQ(price_field(rec, sc_sp::sp_udate), shown(nominal::testing::d(2025, 3, 14)));
}

// Each round opens a new window, brings it to a state that could be saved, and then makes one
// input bad, so that input alone accounts for OK going off.
TEST_F(CustomerPriceWindowTest, BadInputKeepsOkOffAndWritesNothing) {
    // This record makes ALPHA a customer who already has a price for BOLT, and it is the one
    // record that may be in the table at the end.
    stored("       1", "ALPHA", 1, "3.10");
    struct Case {
        const char* box;
        Value typed;
        const char* label;    // the name label after it ("" unchanged)
        const char* message;  // "" none
    };
    // The stopped account is refused through its label alone, without a message. The value of -1
    // leaves the label alone, so its empty label text means that no label is compared.
    const std::vector<Case> cases = {
        {"txt_accno", Value(""), "[required!]", "You must enter a valid customer a/c code.  "},
        {"txt_accno", Value("NOBODY"), "[not found?]", "No customer a/c found with that code?  "},
        {"txt_accno", Value("STOPPED"), "[A/c STOPPED] STOPPED Garages", ""},
        {"txt_accno", Value("ALPHA"), "[special price exists] ALPHA Garages",
         "Customer ALPHA already has a special price for this stock item (3.10 price), which is the one used in "
         "pricing: change that price instead.  "},
        {"txt_value", Value(Decimal(-1)), "", "The price can not be negative.  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text_of(c.typed, NonText::shown));
        sc_stock_customer_price* w = open_price(Value(bolt));
        type(w->txt_accno, Value("BETA"));
        ASSERT_TRUE(w->cmd_ok.enabled());
        // Counted after BETA was accepted, so the comparison below covers just the bad input.
        const size_t told = ui.message_texts().size();
        forms::Control& box = (*w)[c.box];
        // The box is looked up by name, so one loop serves both the customer and the value input.
        type(box, c.typed);
        EXPECT_FALSE(w->cmd_ok.enabled());
        EXPECT_EQ(box.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
        if (*c.label) {
            EXPECT_EQ(w->lbl_name.caption(), c.label);
        }
        if (*c.message) {
            EXPECT_EQ(ui.message_texts().back(), c.message);
        } else {
            EXPECT_EQ(ui.message_texts().size(), told);
        }
        app->click(w->cmd_cancel);
    }
    EXPECT_EQ(table("sc_sp").count(), 1);
    // An item that has gone closes the window unshown.
    EXPECT_EQ(open_price(Value("     999")), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Stock item not found?    ");
}

// Takes one stored price through a second opening, a save of the notes, a lock held elsewhere, and
// a removal refused once and then confirmed.
TEST_F(CustomerPriceWindowTest, AStoredPriceOpensAsStoredUnderItsLockAndCanBeRemoved) {
    // The names and the dates of 2024 differ from the current user and day, so a stamp written
    // again by mistake would be noticed.
    const int64_t rec = stored("       2", "BETA", 2, "7.5",
                               {{"sp_notes", Value("old terms")}, {"sp_udate", Value(nominal::testing::d(2024, 5, 1))},
                                {"sp_uwho", Value("ANNE")}, {"sp_cdate", Value(nominal::testing::d(2024, 4, 1))},
                                {"sp_cwho", Value("BOB")}});
    sc_stock_customer_price* w = open_price(Value(Decimal(rec)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cbo_type.list_index(), 2);
    EXPECT_EQ(w->lbl_value_caption.caption(), "Discount %");
    EXPECT_EQ(value(w), Decimal::parse("7.5"));  // the type rule keeps the stored value
    EXPECT_EQ(text_of(w->txt_accno.value()), "BETA");
    EXPECT_EQ(w->lbl_uwho.caption(), "ANNE");
    EXPECT_EQ(w->lbl_cwho.caption(), "BOB");
    EXPECT_TRUE(w->cmd_remove.enabled());
    // A second window on it is refused while this one holds it.
    EXPECT_EQ(open_price(Value(Decimal(rec))), nullptr);
    EXPECT_EQ(ui.message_texts().back(), "Another user or form is looking at this special price record");
    // Notes alone leave the update stamp.
    type(w->edt_notes, Value("new terms"));
    // Saves and closes, which also gives up the record's lock; without that the openings below
    // would be refused by this window itself.
    app->click(w->cmd_ok);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(price_field(rec, sc_sp::sp_notes), "new terms");
    EXPECT_EQ(price_field(rec, sc_sp::sp_uwho), "ANNE");
    {
        // The lock is found by item code and account, the account padded to eight characters,
        // hence the four spaces after BETA. It lasts as long as holder does, so the opening after
        // this block succeeds.
        auto holder = acc::testing::held_elsewhere(environment().folders(), sc_sp::by_item_account, bolt + "BETA    ");
        EXPECT_EQ(open_price(Value(Decimal(rec))), nullptr);
    }
    w = open_price(Value(Decimal(rec)));
    // After No the window stays open with its lock, and the same button is pressed again for the
    // Yes.
    ui.expect_message("Are you sure you want to remove this special price?     ", forms::Answer::No);
    app->click(w->cmd_remove);
    EXPECT_EQ(price_field(rec, sc_sp::sp_accno), "BETA");
    ui.expect_message("Are you sure you want to remove this special price?     ", forms::Answer::Yes);
    app->click(w->cmd_remove);
    EXPECT_FALSE(app->is_open(w));
    EXPECT_EQ(price_field(rec, sc_sp::sp_accno), "<missing>");
}

// A record with a type and a customer that do not exist still opens, but it can be saved only
// after both have been chosen anew.
TEST_F(CustomerPriceWindowTest, AStoredPriceWithAnUnknownTypeOrCustomerWaitsForOne) {
    const int64_t rec = stored("       9", "GONE", 9, "5");
    sc_stock_customer_price* w = open_price(Value(Decimal(rec)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui.message_texts().back(),
              "Please click on the down arrow to the right of the 'Type' selection to select from the list.  ");
    EXPECT_EQ(w->cbo_type.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // The unknown customer is not put into the input, although the record itself keeps GONE until
    // the save.
    EXPECT_EQ(text_of(w->txt_accno.value()), "");
    EXPECT_EQ(w->lbl_name.caption(), "Customer a/c code invalid?");
    EXPECT_FALSE(w->cmd_ok.enabled());
    // Coming from an unknown type, the choice counts as a change and sets the value to the retail
    // price. The stored 5 is therefore lost and 4.80 is saved.
    app->choose_item(w->cbo_type, Value(Decimal(1)));
    type(w->txt_accno, Value("ALPHA"));
    ASSERT_TRUE(w->cmd_ok.enabled());
    app->click(w->cmd_ok);
    EXPECT_EQ(price_field(rec, sc_sp::sp_acode), "1");  // moved to the customer entered
    EXPECT_EQ(price_field(rec, sc_sp::sp_type), "1");
    EXPECT_EQ(price_field(rec, sc_sp::sp_value), "4.8000");
}

// Uses one record for both rights, the view-only one first: its OK must leave the 3, and right '1'
// then changes it to 4.
TEST_F(CustomerPriceWindowTest, RightsDecideWhatOkAndRemoveDo) {
    const int64_t rec = stored("       1", "ALPHA", 1, "3");
    for (char right : {'2', '1'}) {
        SCOPED_TRACE(right);
        // Set before the window is opened, because the caption and the read-only state are looked
        // at as soon as it is there.
        change([&](frame::CompanyContext& co) { co.user_profile[5] = right; });
        sc_stock_customer_price* w = open_price(Value(Decimal(rec)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->caption().ends_with("  (VIEW ONLY)"), right == '2');
        EXPECT_EQ(w->txt_value.read_only(), right == '2');
        // Remove is off for both rights, though '1' may change the price; in the removal test,
        // which leaves the rights alone, it is on.
        EXPECT_FALSE(w->cmd_remove.enabled());
        if (right == '1') type(w->txt_value, Value(Decimal(4)));
        // For the view-only user OK just closes the window, and the value read below is still
        // 3.0000.
        app->click(w->cmd_ok);
        EXPECT_FALSE(app->is_open(w));
        EXPECT_EQ(price_field(rec, sc_sp::sp_value), right == '2' ? "3.0000" : "4.0000");
    }
}

// For a price per 10 the note names the quantity as soon as the window opens, which it does not do
// for a price per 1.
TEST_F(CustomerPriceWindowTest, APricePerManyItemsSaysSo) {
    item(bolt).replace("st_retper", Value(Decimal(10)));
    sc_stock_customer_price* w = open_price(Value(bolt));
    EXPECT_EQ(w->lbl_value_note.caption(), "(per 10.00 items, includes VAT)");
    change([](frame::CompanyContext& co) { co.app_istax = false; });
    // The window is already open when VAT is switched off, so the type is changed away and back to
    // have the note made again.
    app->choose_item(w->cbo_type, Value(Decimal(2)));
    app->choose_item(w->cbo_type, Value(Decimal(1)));
    EXPECT_EQ(w->lbl_value_note.caption(), "(price per 10.00 items)");
}

}  // namespace
}  // namespace acc::stock::testing

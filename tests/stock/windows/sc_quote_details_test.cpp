// The quote and reservation windows as a user drives them: both openings with the customer
// picker, the prices shown, the held-until defaults, the checks, save and cancellation
// with the item's reserved quantity, the record lock, rights "0", "1" and "2", and the bad
// input each refuses.
#include <gtest/gtest.h>

#include "stock/sc_quotes.h"
#include "stock/windows/sc_quote_details.h"
#include "support/held_elsewhere.h"
#include "support/quote_records.h"
#include "support/recorded_openings.h"
#include "support/stock_item_window_fixture.h"

namespace acc::stock::testing {
namespace {

namespace sc_rq = data::sc_rq;

// Adds one priced item and two customers to the stock window fixture, then offers two ways into a
// window: open_new for a fresh quote or reservation, open_record for one already saved. The record
// and the item's reserved quantity are read back from the tables, so the tests judge what was
// stored and not just what the boxes show.
class QuoteWindowTest : public StockItemWindowTest {
protected:
    void SetUp() override {
        StockItemWindowTest::SetUp();
        // Priced per 100: 250.00 retail, band D2 20% off through the sales discount code.
        bolt = stock_item("BOLT", {{"st_retail", Value(Decimal(250))}, {"st_retper", Value(Decimal(100))},
                                   {"st_sdcode", Value("TRADE")}});
        // The account code is eight characters wide and right-aligned. The first test expects
        // exactly this text in rq_acode, so the blanks matter.
        table("sl_ac").append({{"ac_acode", Value("       1")}, {"ac_accno", Value("ACME")},
                               {"ac_name", Value("Acme Garage")}, {"ac_disc", Value("D2")}});
        // The blank band gives this customer the plain retail price, and naming the account in
        // open_new keeps the customer picker out of tests that are not about it.
        table("sl_ac").append({{"ac_acode", Value("       2")}, {"ac_accno", Value("RETAIL")},
                               {"ac_name", Value("Walk In")}, {"ac_disc", Value("")}});
    }
    // Passes two values, account and item code; an empty account brings up the customer picker
    // while the window opens. The cast is unchecked, so the name must belong to a sc_quote_details
    // window.
    sc_quote_details& open_new(const char* name, const char* accno, const std::string& item) {
        return static_cast<sc_quote_details&>(open(name, {Value(accno), Value(item)}));
    }
    // Passes one number, the record's, which opens a saved quote or reservation. It returns a
    // pointer so that a test can stop on null before using the window.
    sc_quote_details* open_record(const char* name, int64_t recno) {
        return static_cast<sc_quote_details*>(app->open(name, {Value(Decimal(recno))}));
    }
    db::Cursor& rq(int64_t recno) { return acc::testing::quote_record(table("sc_rq"), recno); }
    Decimal reserved() { return item(bolt).number(data::sc_st::st_qty_res); }
    std::string bolt;
};

TEST_F(QuoteWindowTest, ANewQuoteFromTheItemWithThePickerShowsThePricesAndSavesAsEntered) {
    // The fixture's day is 14 March 2025, so 14 days give the held-until date of 28 March checked
    // below.
    set_slot(slot::sc_quote_days, 14);
    // The answer has to be queued before the window opens, because the picker runs during the
    // opening.
    ui.answer_modal("find_customer", Value("ACME"));
    auto& w = open_new("sc_quote_details", "", bolt);
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Item Price Quoted to Customer");
    EXPECT_EQ(w.lbl_name.caption(), "Acme Garage");
    EXPECT_EQ(text_of(w.txt_sku.value()), "BOLT");
    // 250.00 per 100 is 2.50 each, and 20% off that is 2.00, which the price box then takes as its
    // starting value.
    EXPECT_EQ(w.lbl_retail.caption(), "2.50");
    EXPECT_EQ(w.lbl_discounted.caption(), "2.00");  // band D2: the sales discount code's 20% off
    EXPECT_EQ(amount_of(w.txt_price.value()), amount_of(Value(Decimal::parse(w.lbl_discounted.caption()))));
    EXPECT_EQ(w.txt_udate.value().date(), nominal::testing::d(2025, 3, 28));
    EXPECT_EQ(text_of(w.txt_utime.value()), "10:30");
    EXPECT_EQ(text_of(w.txt_rwho.value()), app->user.who);
    EXPECT_TRUE(w.cmd_ok.enabled());
    type(w.txt_ref, Value("Phoned"));
    // Zero is refused with a message, and the record saved below holds 1 in rq_prcper.
    type(w.txt_prcper, Value(Decimal(0)));
    EXPECT_EQ(ui.message_texts().back(), "Must be larger than zero.  Quite often it's 1. (in which case price is 'each')     ");
    type(w.txt_price, Value(Decimal::parse("2.10")));
    app->click(w.cmd_ok);
    EXPECT_FALSE(app->is_open(&w));
    // The new row is the last one appended, so the record count serves as its record number.
    const int64_t r = table("sc_rq").reccount();
    db::Cursor& c = rq(r);
    EXPECT_EQ(c.integer(sc_rq::rq_type), 1);
    EXPECT_EQ(c.text(sc_rq::rq_acode), "       1");
    EXPECT_EQ(c.number(sc_rq::rq_price), Decimal::parse("2.10"));
    EXPECT_EQ(c.number(sc_rq::rq_prcper), Decimal(1));
    EXPECT_EQ(c.trimmed(sc_rq::rq_ref), "Phoned");
    // A quote records a price but holds no stock back, unlike the reservation tested further down.
    EXPECT_EQ(reserved(), Decimal(0));
}

TEST_F(QuoteWindowTest, ThePickerCancelledLeavesNoCustomerAndATypedCodeReplacesIt) {
    // An empty answer stands for a picker closed without a choice.
    ui.answer_modal("find_customer", Value(""));
    auto& w = open_new("sc_quote_details", "", bolt);
    EXPECT_EQ(w.lbl_name.caption(), "None");
    EXPECT_EQ(w.lbl_discounted.caption(), "2.50");  // retail band
    EXPECT_EQ(w.txt_udate.value().date(), nominal::testing::d(2025, 3, 14));
    EXPECT_EQ(text_of(w.txt_utime.value()), "23:59");  // slot 161 at 0: the end of the day
    // The message comes up while the code is being typed, so it must be expected first.
    ui.expect_message("No customer found with that account code?     ", forms::Answer::Ok);
    type(w.txt_acode, Value("NOBODY"));
    EXPECT_EQ(w.lbl_name.caption(), "Not found?");
    EXPECT_EQ(w.txt_acode.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour));
    // An unknown account does not hold OK back: the quote is saved with eight blanks as its
    // customer, and the typed NOBODY is not stored.
    app->click(w.cmd_ok);
    EXPECT_EQ(rq(table("sc_rq").reccount()).text(sc_rq::rq_acode), std::string(8, ' '));
}

TEST_F(QuoteWindowTest, AReservationFollowsTheReservedQuantityAndItsCancellationTakesItBack) {
    // The two settings differ on purpose: 14 March plus 7 days is 21 March, while the quote
    // setting of 30 would give 13 April, so the date shows which one a reservation uses.
    set_slot(slot::sc_reservation_days, 7);
    set_slot(slot::sc_quote_days, 30);
    auto& w = open_new("sc_reserve_details", "ACME", bolt);
    EXPECT_EQ(w.caption(), "Stock Control  -  Stock Item Reserved for Customer");
    EXPECT_EQ(w.txt_udate.value().date(), nominal::testing::d(2025, 3, 21));
    EXPECT_EQ(amount_of(w.txt_qty.value()), Decimal(1));
    type(w.txt_qty, Value(Decimal(5)));
    app->click(w.cmd_ok);
    EXPECT_EQ(reserved(), Decimal(5));
    const int64_t r = table("sc_rq").reccount();

    // This window stays open, and so holds the record's lock, until the cancellation further down;
    // the second window depends on that.
    sc_quote_details* shown = open_record("sc_reserve_details", r);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->txt_qty.read_only());
    EXPECT_FALSE(shown->cmd_find_acode.enabled());
    EXPECT_EQ(shown->lbl_name.caption(), "Acme Garage");
    // A second window on the same record gets the lock message and shows nothing.
    ui.expect_message("Another user or form is looking at this quote     ", forms::Answer::Ok);
    // The locked record still yields a window, but one with nothing loaded and cancellation
    // disabled. Its OK below just gets it out of the way.
    sc_quote_details* second = open_record("sc_reserve_details", r);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->cmd_cancel_existing.enabled());
    EXPECT_EQ(text_of(second->txt_ref.value()), "");
    app->click(second->cmd_ok);

    // The question is asked inside the click, so its answer is queued beforehand.
    ui.answer_next(forms::Answer::Yes);
    app->click(shown->cmd_cancel_existing);
    EXPECT_EQ(ui.message_texts().back(), "Cancel this reservation?     ");
    EXPECT_FALSE(app->is_open(shown));
    // The 5 reserved by this record come off again, back to 0. The row itself stays, marked with
    // who cancelled it.
    EXPECT_EQ(reserved(), Decimal(0));
    EXPECT_EQ(rq(r).trimmed(sc_rq::rq_cwho), "TEST");

    // Opening the record once more shows that closing the window freed the lock, and that a
    // cancelled reservation can be viewed but not cancelled twice.
    sc_quote_details* again = open_record("sc_reserve_details", r);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->lbl_cwho.visible());
    EXPECT_FALSE(again->cmd_cancel_existing.enabled());
}

TEST_F(QuoteWindowTest, AReservationOfASalesOrderLinksToItsOrder) {
    std::vector<std::string> opened;
    acc::testing::record_openings(registry, opened, {"so_order_details"});
    const QuoteEntry e{bolt, "", "Order", "JB", "12:00", Decimal(0), Decimal(1), Decimal(2), nominal::testing::d(2025, 4, 1)};
    const int64_t of_order = sc_save_reservation(book(), e).value();
    // The order and its line are written straight into the saved record; the second reservation,
    // from the same entry, is left without them for comparison.
    rq(of_order).replace({{sc_rq::rq_ocode, Value("     123")}, {sc_rq::rq_icode, Value("       4")}});
    const int64_t plain = sc_save_reservation(book(), e).value();

    sc_quote_details* w = open_record("sc_reserve_details", plain);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->lbl_order.visible());
    EXPECT_FALSE((*w)["lbl_order_caption"].visible());
    app->click(w->cmd_ok);

    // Sales order rights at "2" and "3": a link, then a plain text that opens nothing.
    for (const char right : {'2', '3'}) {
        SCOPED_TRACE(right);
        // The seventh character of the profile carries the sales order right. It is changed before
        // the window opens, since the look of the link is checked straight after.
        change([&](frame::CompanyContext& c) { c.user_profile[6] = right; });
        opened.clear();
        w = open_record("sc_reserve_details", of_order);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE((*w)["lbl_order_caption"].visible());
        EXPECT_TRUE(w->lbl_order.visible());
        EXPECT_EQ(w->lbl_order.caption(), "123");
        EXPECT_EQ(w->lbl_order.font_underline(), right == '2');
        app->click(w->lbl_order);
        // The recorder notes the window's name and its argument, here the order code without its
        // leading blanks. The list is cleared at the start of each pass, so an opening under "2"
        // cannot count for "3".
        EXPECT_EQ(opened, right == '2' ? std::vector<std::string>{"so_order_details|123"} : std::vector<std::string>{});
        app->click(w->cmd_ok);
    }
}

TEST_F(QuoteWindowTest, RightsDecideWhatOkAndCancellationDo) {
    // Saved through the stock function and not the window, so the record exists whatever rights
    // are tried next.
    const int64_t q = sc_save_quote(book(), QuoteEntry{bolt, "", "Old", "JB", "", Decimal(3), Decimal(1), Decimal(0),
                                                       nominal::testing::d(2025, 4, 1)})
                          .value();
    rights('0', '1');  // may save, not cancel
    auto* w = open_record("sc_quote_details", q);
    EXPECT_FALSE(w->cmd_cancel_existing.enabled());
    app->click(w->cmd_ok);
    rights('0', '2');  // view only: OK saves nothing
    auto& v = open_new("sc_quote_details", "ACME", bolt);
    EXPECT_EQ(v.caption(), "Stock Control  -  Stock Item Price Quoted to Customer  (VIEW ONLY)");
    app->click(v.cmd_ok);
    // Still one row: OK on the existing quote added none, and neither did OK in the view-only
    // window.
    EXPECT_EQ(table("sc_rq").count(), 1);
    rights('0', '0');
    auto* c = open_record("sc_quote_details", q);
    ui.answer_next(forms::Answer::No);  // No still closes, the quote as it was
    app->click(c->cmd_cancel_existing);
    EXPECT_FALSE(app->is_open(c));
    EXPECT_EQ(rq(q).trimmed(sc_rq::rq_cwho), "");
}

TEST_F(QuoteWindowTest, BadInputIsRefusedWithThePartsMessages) {
    // ok_after tells whether OK stays enabled after the message. Where it does, the loop presses
    // it, and the totals at the end show what was stored.
    struct Case {
        const char* window;
        const char* box;
        Value typed;
        const char* message;
        bool ok_after;
    };
    // The texts are compared exactly, trailing blanks included, and the two windows differ in
    // small ways: "quoted price" against "quote price", "it's" against "its".
    const std::vector<Case> cases = {
        {"sc_quote_details", "txt_sku", Value(""), "You must enter a valid stock code     ", false},
        {"sc_quote_details", "txt_sku", Value("NOPE"), "No stock found with that stock code?     ", false},
        {"sc_quote_details", "txt_price", Value(Decimal(-1)), "The quoted price must be zero or more     ", false},
        {"sc_quote_details", "txt_rwho", Value(""), "Must enter the initials of the person quoting this price.     ", true},
        {"sc_reserve_details", "txt_sku", Value("NOPE"), "No stock found with that stock code?     ", false},
        {"sc_reserve_details", "txt_price", Value(Decimal(-1)), "The quote price must be zero or more     ", false},
        {"sc_reserve_details", "txt_qty", Value(Decimal(-2)), "The quantity must be larger than zero.     ", true},
        {"sc_reserve_details", "txt_prcper", Value(Decimal(0)),
         "Must be larger than zero.  Quite often its 1. (in which case price is 'each')     ", true},
        {"sc_reserve_details", "txt_udate", Value(nominal::testing::d(2025, 3, 1)),
         "The reservation can not be back dated     ", true},
    };
    for (const Case& c : cases) {
        auto& w = open_new(c.window, "RETAIL", bolt);
        forms::Control& box = w[c.box];
        type(box, c.typed);
        EXPECT_EQ(ui.message_texts().back(), c.message) << c.window << " " << c.box;
        EXPECT_EQ(box.back_colour(), std::optional<forms::Colour>(frame::mandatory_colour)) << c.message;
        EXPECT_EQ(w.cmd_ok.enabled(), c.ok_after) << c.message;
        if (c.ok_after) app->click(w.cmd_ok);
        // A window still open here had OK disabled or refused the save, as with the back-dated
        // reservation. It is cancelled so that the next case starts afresh.
        if (app->is_open(&w)) app->click(w.cmd_cancel);
    }
    // What was saved: the negative quantity as 0, per 0 as 1; the back-dated one refused.
    int quotes = 0, reservations = 0;
    db::Cursor& t = table("sc_rq");
    // Record order walks the rows as they were stored, independent of an index that might be set
    // on the table.
    t.set_order(db::record_order);
    for (t.go_top(); !t.eof(); t.skip()) {
        (t.integer(sc_rq::rq_type) == 1 ? quotes : reservations)++;
        EXPECT_GE(t.number(sc_rq::rq_qty_res), Decimal(0));
        EXPECT_EQ(t.number(sc_rq::rq_prcper), Decimal(1));
    }
    EXPECT_EQ(quotes, 1);
    // Three reservation cases press OK: the quantity of -2 and the per of 0 are saved, the
    // back-dated one is not, which leaves two.
    EXPECT_EQ(reservations, 2);
    EXPECT_EQ(reserved(), Decimal(1));  // 0 from the negative quantity, 1 from the other
}

}  // namespace
}  // namespace acc::stock::testing

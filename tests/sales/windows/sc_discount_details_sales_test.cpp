// The sales discount code window driven as a user would: adding a code, the code and
// flag checks with their messages, stepping through the sales codes, deleting, a view-only
// user, and the picker that lists the codes.
#include <gtest/gtest.h>

#include "data/tables_sc.h"
#include "sales/sl_discount.h"
#include "sales/windows/find_sales_discount_code.h"
#include "sales/windows/sc_discount_details_sales.h"
#include "sales/windows/sl_windows.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
namespace DC = data::sc_dc;

// Each test starts with one purchase code and two sales codes on file. The purchase row is there
// to be left out: the stepping, and the picker's list, must show BULK and RETAIL and pass over
// ZZPURCH.
class DiscountWindowTest : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_sales_windows(registry);
        // An exception caught inside a window's handler becomes a test failure here, reported with
        // the place it came from.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"sc_dc", "sc_st", "ac_st"}) {
            create(t);
            ds->open(t);
        }
        // '0' gives full stock rights; a test that needs less calls rights() again before it opens
        // the window.
        rights('0');
        code("P", "ZZPURCH", "Purchase code");
        code("S", "BULK", "Bulk buyers");
        code("S", "RETAIL", "Retail");
    }
    // The profile is rebuilt as a hundred '0' characters on each call, so just the stock right at
    // index 5 differs and nothing carries over from an earlier call.
    void rights(char stock) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.user_profile = std::string(100, '0');
            c.user_profile[5] = stock;
        });
    }
    void code(const char* type, const char* c, const char* desc) {
        // The two flag strings hold one character for each of the five bands. The stamps are left
        // out, so udate stays blank until a window saves the row.
        ds->get("sc_dc").append({{DC::dc_type, Value(type)}, {DC::dc_dcode, Value(c)}, {DC::dc_desc, Value(desc)},
                                 {DC::dc_rateqb, Value("NNNNN")}, {DC::dc_markqb, Value("NNNNN")},
                                 {DC::dc_mmeth, Value(Decimal(1))}});
    }
    sc_discount_details_sales& open(std::vector<Value> params = {}) {
        auto* w = dynamic_cast<sc_discount_details_sales*>(app->open("sc_discount_details_sales", std::move(params)));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Reads in a session of its own, so the result is what the window wrote to the table and the
    // test's cursors keep their place.
    std::optional<SalesDiscountCode> stored(const char* c) {
        db::DataSession s(app->environment());
        return sl_read_sales_discount(app->book(s), c);
    }
};

// The window's boxes count bands from 1 and the stored record from 0: rate_box(2) is read back as
// rate[1], rate_flag(2) as the second character of "NYNNN", and qty_box(5) as qtyb[4].
TEST_F(DiscountWindowTest, ANewCodeIsSavedWithItsBandsAndStamps) {
    sc_discount_details_sales& w = open();
    EXPECT_EQ(w.caption(), "Stock Control  -  Sales Discount Code Details");
    EXPECT_EQ(w.state(), sc_discount_details_sales::State::empty);
    EXPECT_TRUE(w.desc_box().read_only());
    app->click(w.new_button());
    EXPECT_EQ(w.state(), sc_discount_details_sales::State::adding);
    EXPECT_EQ(text_of(w.rate_flag(1).value()), "N");
    EXPECT_EQ(w.method_list().list_index(), 1);
    // A code already used is refused as it is typed.
    app->set_value_as_user(w.code_box(), Value("bulk"));
    // Moving the focus off the code box is what runs the check. "bulk" typed in small letters
    // still meets BULK, so the comparison is made on the upper-case code.
    app->set_focus(w.desc_box());
    EXPECT_EQ(ui.last_message()->message.text, discount_text::exists);
    app->set_value_as_user(w.code_box(), Value("trade"));
    app->set_value_as_user(w.desc_box(), Value("Trade"));
    app->set_value_as_user(w.rate_box(2), Value(Decimal::parse("12.5")));
    app->set_value_as_user(w.rate_flag(2), Value("y"));
    // A flag that is neither Y nor N is marked and stored as N.
    app->set_value_as_user(w.mark_flag(1), Value("X"));
    // The message does not block the window: the OK below still saves, with this flag as the first
    // N of markqb.
    EXPECT_EQ(ui.last_message()->message.text, discount_text::flag_markup);
    app->set_value_as_user(w.qty_box(5), Value(Decimal(100)));
    app->set_value_as_user(w.qty_rate_box(5), Value(Decimal(3)));
    app->click(w.ok_button());
    EXPECT_FALSE(app->is_open(&w));
    const std::optional<SalesDiscountCode> d = stored("TRADE");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->desc, "Trade");
    EXPECT_EQ(d->rate[1], Decimal::parse("12.5"));
    EXPECT_EQ(d->rateqb, "NYNNN");
    EXPECT_EQ(d->markqb, "NNNNN");
    EXPECT_EQ(d->mmeth, 1);
    EXPECT_EQ(d->qtyb[4], Decimal(100));
    EXPECT_EQ(d->cdate, Date::from_ymd(2025, 3, 14));
    EXPECT_FALSE(d->cwho.empty());
}

// Stepping is bounded by the code type as well as by the ends of the table, and moving on saves a
// pending change first.
TEST_F(DiscountWindowTest, TypedCodesLoadAndNextPrevStayAmongTheSalesCodes) {
    sc_discount_details_sales& w = open({Value("BULK")});
    EXPECT_EQ(w.state(), sc_discount_details_sales::State::existing);
    EXPECT_EQ(text_of(w.desc_box().value()), "Bulk buyers");
    EXPECT_FALSE(w.desc_box().read_only());
    app->set_value_as_user(w.desc_box(), Value("Bulk buyers (changed)"));
    app->click(w.next_button());  // saves, then moves on
    EXPECT_EQ(text_of(w.code_box().value()), "RETAIL");
    EXPECT_EQ(stored("BULK")->desc, "Bulk buyers (changed)");
    // The row was written without an update date, so a filled one shows that Next went through the
    // real save.
    EXPECT_FALSE(stored("BULK")->udate.blank());
    app->click(w.next_button());  // the last sales code: stays
    EXPECT_EQ(text_of(w.code_box().value()), "RETAIL");
    app->click(w.prev_button());
    app->click(w.prev_button());  // a purchase code sorts before: stays
    EXPECT_EQ(text_of(w.code_box().value()), "BULK");
    // A code that is not there clears the window and says so.
    app->set_value_as_user(w.code_box(), Value("NOSUCH"));
    // As with a new code, the lookup waits until the focus leaves the box. Here the window stays
    // open and goes back to its empty state.
    app->set_focus(w.desc_box());
    EXPECT_EQ(ui.last_message()->message.text, discount_text::not_found);
    EXPECT_EQ(w.state(), sc_discount_details_sales::State::empty);
    app->release(w);
}

TEST_F(DiscountWindowTest, DeleteRefusedWhileAnItemNamesTheCode) {
    // One item naming BULK is enough to block the delete, and gives the count of 1 quoted in the
    // message.
    ds->get("sc_st").append({{"st_scode", Value("       1")}, {"st_sdcode", Value("BULK")}});
    sc_discount_details_sales& w = open({Value("BULK")});
    // The question comes before the check for items, so a Yes has to be waiting even for the
    // delete that is then refused.
    ui.expect_message("Do you want to delete this sales discount code?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_EQ(ui.last_message()->message.text,
              "This sales discount code is used by 1 stock item and can not be deleted.");
    EXPECT_TRUE(stored("BULK"));
    // The same window moves on to RETAIL, which no item names, so this time the Yes leads to a
    // real delete.
    app->set_value_as_user(w.code_box(), Value("RETAIL"));
    app->set_focus(w.desc_box());
    ui.expect_message("Do you want to delete this sales discount code?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_FALSE(stored("RETAIL"));
    EXPECT_EQ(w.state(), sc_discount_details_sales::State::empty);
    app->release(w);
}

TEST_F(DiscountWindowTest, AViewOnlyUserSeesAndChangesNothing) {
    rights('2');
    sc_discount_details_sales& w = open({Value("BULK")});
    EXPECT_EQ(w.caption(), "Stock Control  -  Sales Discount Code Details  (VIEW ONLY)");
    EXPECT_TRUE(w.desc_box().read_only());
    EXPECT_FALSE(w.new_button().enabled());
    EXPECT_FALSE(w.delete_button().enabled());
    // OK may be clicked by a view-only user, but it must not save: the update date stays blank,
    // where a save would have stamped it.
    app->click(w.ok_button());
    EXPECT_TRUE(stored("BULK")->udate.blank());
}

TEST_F(DiscountWindowTest, UnknownCodeClosesWithItsMessage) {
    // An unknown code passed as a parameter gives no window at all, so open() returns null. One
    // typed into an open window just empties it.
    EXPECT_EQ(app->open("sc_discount_details_sales", {Value("NOSUCH")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Sales discount code NOSUCH not found?");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
}

TEST_F(DiscountWindowTest, ThePickerListsTheSalesCodesAndHidesSetupWhenAsked) {
    // The handler is set before the call, because call() does not return until the picker has
    // closed.
    ui.on_modal("find_sales_discount_code", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_sales_discount_code&>(f);
        // A row is the code padded to ten characters and then the description: BULK takes six
        // blanks, RETAIL four.
        EXPECT_EQ(p.list().rows(), (std::vector<std::string>{"BULK      Bulk buyers", "RETAIL    Retail"}));
        EXPECT_TRUE(p.setup_button().visible());
        app->select_row(p.list(), 2);
    });
    // Choosing the second row also closes the picker, and the answer is the code at its full width
    // of eight, hence the two blanks after RETAIL.
    EXPECT_EQ(app->call("find_sales_discount_code"), Value("RETAIL  "));
    ui.on_modal("find_sales_discount_code", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_sales_discount_code&>(f);
        EXPECT_FALSE(p.setup_button().visible());
        app->click(p.cancel_button());
    });
    // Passing a parameter is what hides the setup button, in contrast to the call above without
    // one.
    EXPECT_EQ(app->call("find_sales_discount_code", {Value("")}), Value(""));
}

}  // namespace
}  // namespace acc::sales

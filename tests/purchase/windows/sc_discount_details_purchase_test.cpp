// The purchase discount code window and picker driven as a user would: a new code saved
// with its bands and breaks and none of the markup fields, purchase and sales codes of one
// name kept apart, Next and Prev staying among the purchase codes, a delete refused while
// an item names the code, the passing over read-only quantity breaks, and the picker.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_sc.h"
#include "purchase/pl_discount.h"
#include "purchase/windows/sc_discount_details_purchase.h"
#include "support/sales_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::change_company;
using acc::testing::SalesLedgerTest;
using State = sc_discount_details_purchase::State;
namespace DC = data::sc_dc;

// Two purchase codes, and a sales code of the same name as one of them that sorts after
// them.
class PlDiscountWindow : public SalesLedgerTest {
protected:
    void SetUp() override {
        SalesLedgerTest::SetUp();
        register_pl_discount_windows(registry);
        // Exceptions handed to the application's error hook become failures of the running test,
        // with the place they came from, so a handler that throws does not go unnoticed.
        app->set_error_hook([](const std::exception& e, const std::string& where) { ADD_FAILURE() << where << ": " << e.what(); });
        for (const char* t : {"sc_dc", "sc_st", "sc_mc", "ac_st"}) {
            create(t);
            ds->open(t);
        }
        // The captions sit in a record reached by its number, so the table is first filled with
        // blank records up to 152 for go to land on. The text holds five captions of eight
        // characters each: characters 9 to 16 are "Bulk    ", which the window shows as the name
        // of band 2.
        db::Cursor& st = ds->get("ac_st");
        while (st.reccount() < 152) st.append({});
        st.go(data::ac_st::sc_band_captions_2);
        st.replace(data::ac_st::sc_band_captions_2.field_name(), Value("Trade   Bulk    Band 3  Band 4  Band 5  "));
        change_company(*app, [](frame::CompanyContext& c) { c.user_profile = std::string(100, '0'); });
        // The type leads the key, so the order is P BULK, P TRADE, S BULK. The Next and Prev test
        // leans on this: nothing stands before BULK, and a sales code follows TRADE.
        code("P", "BULK", "Bulk supply", "1.5");
        code("P", "TRADE", "Trade supply", "2");
        code("S", "BULK", "Bulk buyers", "9");
    }
    // Appends straight to the table with no window involved. The five characters of dc_rateqb are
    // flags, one for each band, so NNNNN allows no further quantity break in any band.
    void code(const char* type, const char* c, const char* desc, const char* rate1) {
        ds->get("sc_dc").append({{DC::dc_type, Value(type)}, {DC::dc_dcode, Value(c)}, {DC::dc_desc, Value(desc)},
                                 {DC::dc_rate1, Value(Decimal::parse(rate1))}, {DC::dc_rateqb, Value("NNNNN")}});
    }
    sc_discount_details_purchase& open(std::vector<Value> params = {}) {
        auto* w = dynamic_cast<sc_discount_details_purchase*>(app->open("sc_discount_details_purchase", std::move(params)));
        EXPECT_NE(w, nullptr);
        return *w;
    }
    // Reads through a session of its own, so the answer comes from the table and not from the
    // record the window or the fixture has in hand.
    std::optional<PurchaseDiscountCode> stored(const char* c) {
        db::DataSession s(app->environment());
        return pl_read_purchase_discount(app->book(s), c);
    }
    // Seeks by type and code, the code padded to eight characters as the key holds it, for example
    // "PBIG     ". A missing record gives a default Value, whose kind is not Text; the check that
    // no sales code was made relies on that.
    Value raw(const char* type, const char* c, std::string_view field) {
        db::DataSession s(app->environment());
        db::Cursor& dc = s.open("sc_dc");
        dc.set_order(DC::by_type_code);
        return dc.seek_exact(std::string(type) + text::pad_right(c, 8)) ? dc.get(field) : Value();
    }
};

TEST_F(PlDiscountWindow, ANewCodeIsSavedWithItsBandsAndNoMarkup) {
    sc_discount_details_purchase& w = open();
    EXPECT_EQ(w.caption(), "Stock Control  -  Purchaes Discount Code Details");
    EXPECT_EQ(w.band_name(2).caption(), "Bulk");
    EXPECT_EQ(w.save_clear_button().caption(), "Save/Clear");
    app->click(w.new_button());
    EXPECT_EQ(w.state(), State::adding);
    // The flags of a new code start at N, so bands 1, 2 and 5, which the test leaves alone, are
    // saved as N.
    EXPECT_EQ(text_of(w.rate_flag(5).value()), "N");
    // The lower-case entry still matches the stored TRADE. Focus then moves to the description,
    // since leaving the code box is how a user would set off the check.
    app->set_value_as_user(w.code_box(), Value("trade"));  // a purchase code already
    app->set_focus(w.desc_box());
    EXPECT_EQ(ui.last_message()->message.text,
              "Purchase discount with that code already exists, please use a unique code.");
    app->set_value_as_user(w.code_box(), Value("big"));
    app->set_value_as_user(w.rate_box(3), Value(Decimal::parse("7.5")));
    app->set_value_as_user(w.rate_flag(3), Value("y"));
    app->set_value_as_user(w.rate_flag(4), Value("X"));  // marked, stored as N
    EXPECT_EQ(ui.last_message()->message.text,
              "You must key in a Y or N.  Is a further Quantity Break discount allowed with this discount band?");
    // Boxes count from 1 and the stored arrays from 0, so quantity box 1 is read back as qtyb[0]
    // and rate box 3 as rate[2].
    app->set_value_as_user(w.qty_box(1), Value(Decimal(50)));
    app->set_value_as_user(w.qty_rate_box(1), Value(Decimal(2)));
    app->click(w.ok_button());  // an empty description is saved as it is
    EXPECT_FALSE(app->is_open(&w));
    // Typed as "big", the code is found as "BIG". The flags come back as NNYNN: the "y" of band 3
    // in upper case, the refused X of band 4 as N.
    const std::optional<PurchaseDiscountCode> d = stored("BIG");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->desc, "");
    EXPECT_EQ(d->rate[2], Decimal::parse("7.5"));
    EXPECT_EQ(d->rateqb, "NNYNN");
    EXPECT_EQ(d->qtyb[0], Decimal(50));
    EXPECT_FALSE(d->cwho.empty());
    EXPECT_EQ(raw("P", "BIG", DC::dc_mmeth), Value(Decimal(0)));
    EXPECT_EQ(text::trim(text_of(raw("P", "BIG", DC::dc_markqb))), "");
    EXPECT_FALSE(raw("S", "BIG", DC::dc_desc).kind() == Value::Kind::Text);  // no sales code made
}

TEST_F(PlDiscountWindow, NextAndPrevStayAmongThePurchaseCodes) {
    sc_discount_details_purchase& w = open({Value("BULK")});
    EXPECT_EQ(text_of(w.desc_box().value()), "Bulk supply");  // never the sales code of that name
    app->click(w.prev_button());  // the first code of the table: stays
    EXPECT_EQ(text_of(w.code_box().value()), "BULK");
    app->set_value_as_user(w.desc_box(), Value("Bulk supply (changed)"));
    app->click(w.next_button());  // saves, then moves on
    EXPECT_EQ(text_of(w.code_box().value()), "TRADE");
    EXPECT_EQ(stored("BULK")->desc, "Bulk supply (changed)");
    EXPECT_EQ(text::trim(text_of(raw("S", "BULK", DC::dc_desc))), "Bulk buyers");
    // The next record in key order is the sales code BULK. Showing it would put a code of the
    // wrong type in this window, so TRADE must remain, still in the existing state and with the
    // buttons usable.
    app->click(w.next_button());  // the sales codes follow: stays
    EXPECT_EQ(text_of(w.code_box().value()), "TRADE");
    EXPECT_EQ(w.state(), State::existing);
    for (forms::Button* b : {&w.prev_button(), &w.next_button(), &w.new_button(), &w.save_clear_button()})
        EXPECT_TRUE(b->enabled()) << b->name();
    app->release(w);
}

TEST_F(PlDiscountWindow, DeleteRefusedWhileAnItemNamesTheCode) {
    // The item's st_pdcode is the link that blocks the delete; TRADE has no such item.
    ds->get("sc_st").append({{"st_scode", Value("       1")}, {"st_pdcode", Value("BULK")}});
    sc_discount_details_purchase& w = open({Value("BULK")});
    // The answer is queued before the click because the question is asked while the click is being
    // handled. Yes is given both times, so the refusal comes from the item and not from the
    // answer.
    ui.expect_message("Do you want to delete this purchase discount code?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_NE(ui.last_message()->message.text.find("can not be deleted"), std::string::npos);
    EXPECT_TRUE(stored("BULK"));
    // Typing another code and leaving the box brings up that record in the same window. Its delete
    // goes through and leaves the window empty instead of moving to a neighbouring code.
    app->set_value_as_user(w.code_box(), Value("TRADE"));
    app->set_focus(w.desc_box());
    ui.expect_message("Do you want to delete this purchase discount code?", forms::Answer::Yes);
    app->click(w.delete_button());
    EXPECT_FALSE(stored("TRADE"));
    EXPECT_EQ(w.state(), State::empty);
    app->release(w);
}

TEST_F(PlDiscountWindow, AnUnknownCodeClosesAndReadOnlyBreaksArePassedOver) {
    // The code is passed with a trailing space, yet the message shows a single space before "not
    // found", so the code is trimmed for display.
    EXPECT_EQ(app->open("sc_discount_details_purchase", {Value("NOSUCH ")}), nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "Purchase discount code NOSUCH not found?");
    EXPECT_EQ(ui.last_message()->message.title, "Lookup failed");
    sc_discount_details_purchase& w = open();  // empty: every field but the code read-only
    // Focus sent to a read-only break box of band 2 lands on the rate of band 3. Band 5 has no
    // band after it, so from there focus goes on to the notes.
    app->set_focus(w.qty_rate_box(2));
    EXPECT_EQ(w.focus(), &w.rate_box(3));
    app->set_focus(w.qty_box(5));
    EXPECT_EQ(w.focus(), &w.notes_box());
    app->release(w);
}

TEST_F(PlDiscountWindow, ThePickerListsThePurchaseCodesOnly) {
    // The handler is set before the call because the picker is modal: it runs while the call
    // waits. Each row is the code padded to eight characters, two spaces and the description.
    ui.on_modal("find_purchase_discount_code", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_purchase_discount_code&>(f);
        EXPECT_EQ(p.caption(), "Purchase Discount Codes");
        EXPECT_EQ(p.list().rows(), (std::vector<std::string>{"BULK      Bulk supply", "TRADE     Trade supply"}));
        app->select_row(p.list(), 2);
    });
    // Selecting the row is enough to end the picker, with no button clicked. The code comes back
    // padded to eight characters, while Cancel gives an empty text.
    EXPECT_EQ(app->call("find_purchase_discount_code"), Value("TRADE   "));
    ui.on_modal("find_purchase_discount_code", [&](forms::Form& f) {
        auto& p = dynamic_cast<find_purchase_discount_code&>(f);
        app->click(p.cancel_button());
    });
    EXPECT_EQ(app->call("find_purchase_discount_code"), Value(""));
}

}  // namespace
}  // namespace acc::purchase

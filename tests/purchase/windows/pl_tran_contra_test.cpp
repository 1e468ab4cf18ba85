// The purchase ledger's contra window driven as a user would: opened from the supplier
// window with the linked customer, items clicked into the total and posted; a shown
// contra with what it settled, deleted with its sales partner; bad customer codes marked
// with OK disabled and nothing written.
#include <gtest/gtest.h>

#include "data/tables_sl.h"
#include "purchase/pl_contra.h"
#include "purchase/windows/pl_tran_contra.h"
#include "support/pl_tran_window_fixture.h"
#include "support/sales_check.h"

namespace acc::purchase {
namespace {

using forms::Answer;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlContraWindowTest : public testing::PlTranWindowTest {
protected:
    void SetUp() override {
        PlTranWindowTest::SetUp();
        for (const char* t : {"sl_td", "sl_tx", "sl_tc", "sl_to"}) create(t);
        set_slot(data::counter::sl_transaction, 1);
        set_slot(data::ac_st::sl_debtors_control.number, 0, debtors);
        fenwick = customer("FENWICK", 1);
        branch = customer("BRANCH", 5);
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_sales_consistent(environment());
        PlTranWindowTest::TearDown();
    }
    std::string customer(const std::string& accno, int status) {
        db::Cursor& ac = table("sl_ac");
        const std::string acode = text::pad_left("C" + std::to_string(ac.reccount() + 1), 8);
        ac.append({{"ac_acode", Value(acode)}, {"ac_accno", Value(accno)}, {"ac_name", Value(accno + " Ltd")},
                   {"ac_status", Value(Decimal(status))}, {"ac_curr", Value("GBP")}});
        return acode;
    }
    pl_tran_contra* open(std::vector<Value> params) {
        auto* w = dynamic_cast<pl_tran_contra*>(app->open("pl_tran_contra", std::move(params)));
        if (w) {
            w->find_customer().clock = [this] { return seconds += 5; };
            w->find_customer().last_run = 0;
        }
        return w && app->is_open(w) ? w : nullptr;
    }
    Value sales_field(const std::string& code, const char* name) {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        return th.seek_exact(code) ? th.get(name) : Value();
    }
    Decimal customer_balance() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        return ac.seek_exact(fenwick) ? ac.number("ac_balance") : Decimal(-999);
    }

    std::string fenwick, branch;
    double seconds = 100;
};

// Opened as the supplier window's Create Contra opens it: the linked customer preset;
// 100.00 and 50.50 selected give 150.50; the purchase contra is settled ("H"), the sales
// one stays "C" at -150.50, and both balances fall by 150.50.
TEST_F(PlContraWindowTest, NewContraFromTheSupplierWindow) {
    const std::string a = invoice(paper, "100.00"), b = invoice(paper, "50.50");
    auto* w = open({Value("N"), Value(paper), Value(fenwick)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Contra to a customer account");
    EXPECT_EQ(text_of(w->other_code().value()), "FENWICK");
    EXPECT_EQ(w->other_name().caption(), "FENWICK Ltd");
    EXPECT_EQ(text::trim(text_of(w->own_desc().value())), "FENWICK Ltd");
    EXPECT_EQ(text::trim(text_of(w->other_desc().value())), "Fenwick Paper Mills");
    EXPECT_EQ(w->list_caption().caption(),
              "Click on transaction/s to contra to customer a/c (right click to view details)");
    ASSERT_EQ(w->items().row_count(), 2);
    w->click_row(1);
    w->click_row(2);
    EXPECT_EQ(w->total().caption(), "150.50");
    ASSERT_TRUE(w->ok_button().enabled());
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string pc = last_code();
    EXPECT_EQ(field(pc, "th_type").number(), Decimal(9));
    EXPECT_EQ(text::trim(field(pc, "th_hist").text()), "H");
    EXPECT_EQ(field(pc, "th_ostdg").number(), Decimal(0));
    const std::string sc = field(pc, "th_xtran").text();
    EXPECT_EQ(text::trim(sales_field(sc, "th_hist").text()), "C");
    EXPECT_EQ(sales_field(sc, "th_ostdg").number(), n("-150.50"));
    EXPECT_EQ(sales_field(sc, "th_source").number(), Decimal(9));
    EXPECT_EQ(field(a, "th_ostdg").number(), Decimal(0));
    EXPECT_EQ(field(b, "th_ostdg").number(), Decimal(0));
    EXPECT_EQ(balance(paper), Decimal(0));
    EXPECT_EQ(customer_balance(), n("-150.50"));
}

// A shown contra lists the items it settled and its notes alone change; Delete takes the
// sales side too.
TEST_F(PlContraWindowTest, ShownNotesAndDeleted) {
    const std::string a = invoice(paper, "100.00");
    auto r = pl_contra_save(book(), {.side = ContraSide::purchase, .customer = fenwick, .supplier = paper,
                                     .date = Date::from_ymd(2025, 3, 14), .purchase_desc = "Set off",
                                     .items = {{a, n("100.00")}}});
    ASSERT_TRUE(r) << r.reason();
    auto* w = open({Value(""), Value(r->purchase_tcode)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->other_name().caption(), "FENWICK Ltd");
    EXPECT_EQ(w->posting_ref().caption(), "P" + text::trim(r->purchase_tcode));
    ASSERT_EQ(w->items().row_count(), 1);
    EXPECT_EQ(w->items().row(1).substr(33), "           -100.00");
    app->set_value_as_user(w->notes(), Value("Agreed with Fenwick"));
    app->click(w->ok_button());
    EXPECT_EQ(field(r->purchase_tcode, "th_notes").text(), "Agreed with Fenwick");
    EXPECT_EQ(sales_field(r->sales_tcode, "th_notes").text(), "");

    auto* again = open({Value(""), Value(r->purchase_tcode)});
    ASSERT_NE(again, nullptr);
    ui.expect_message("Are you sure you want to delete this contra?  ", Answer::Yes);
    app->click(again->delete_button());
    EXPECT_EQ(text::trim(field(r->purchase_tcode, "th_hist").text()), "D");
    EXPECT_EQ(text::trim(sales_field(r->sales_tcode, "th_hist").text()), "D");
    EXPECT_EQ(field(a, "th_ostdg").number(), n("100.00"));
    EXPECT_EQ(balance(paper), n("100.00"));
    EXPECT_EQ(customer_balance(), Decimal(0));
}

// A customer code left empty, unknown, or of an internal account: marked, OK disabled,
// nothing written.
TEST_F(PlContraWindowTest, BadCustomerCodesDisableOk) {
    invoice(paper, "100.00");
    for (auto [typed, shows] : {std::pair{"", "Required"}, {"NOSUCH", "Not found?"}, {"BRANCH", "Not found?"}}) {
        SCOPED_TRACE(typed);
        auto* w = open({Value("N"), Value(paper), Value(fenwick)});
        ASSERT_NE(w, nullptr);
        w->click_row(1);
        ASSERT_TRUE(w->ok_button().enabled());
        app->set_value_as_user(w->other_code(), Value(typed));
        EXPECT_EQ(w->other_name().caption(), shows);
        EXPECT_FALSE(w->ok_button().enabled());
        app->click(w->cancel_button());
    }
    EXPECT_EQ(count("pl_th"), 1);  // the invoice alone
}

}  // namespace
}  // namespace acc::purchase

// The supplier bounced payment and refund windows driven as a user would: a picked
// payment (or credit) offers its amounts and is allocated on Yes; a pick of the wrong
// kind is ignored; the captions, the refund's note and its amount message; a shown one
// edited and deleted; a bounced payment under Edit without its currency picker, and what
// each Help hands the help window. The early settlement windows: the slot 56 check, the discount of a
// picked invoice proposed and allocated, the tax code of the window with tax, a shown
// discount in a tax return neither edited nor deleted.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_tran_bounced.h"
#include "purchase/windows/pl_tran_early_settlement.h"
#include "purchase/windows/pl_tran_refund.h"
#include "purchase/windows/pl_tran_payment.h"
#include "support/pl_tran_window_fixture.h"
#include "support/recorded_openings.h"

namespace acc::purchase {
namespace {

using forms::Answer;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlMoneyKindsWindowTest : public testing::PlTranWindowTest {
protected:
    std::string paid(const char* amount) {
        PlMoneyEntry e;
        e.acode = paper;
        e.date = Date::from_ymd(2025, 3, 12);
        e.ptype = "CHQ";
        e.curr = "GBP";
        e.ref = "100234";
        e.amount = n(amount);
        const auto r = pl_money_save(book(), e);
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    std::string hist(const std::string& code) { return text::trim(field(code, "th_hist").text()); }
};

// The bounced payment's case: a payment of 250.00 picked offers 250.00, is allocated on Yes, and
// both end settled; the bounced payment raises the balance, th_pdate the day of saving.
TEST_F(PlMoneyKindsWindowTest, BouncedPaymentOfAPickedPayment) {
    const std::string pay = paid("250");
    auto* w = open<pl_tran_bounced>("pl_tran_bounced", {Value("N"), Value(paper), Value(pay)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->picked(), pay);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Payment Bounced");
    EXPECT_EQ(w->date_caption().caption(), "Date Bounced");
    EXPECT_EQ(w->reference_caption().caption(), "Chq No. or Ref.");
    EXPECT_EQ(money_of(w->amount().value()), n("250"));
    ui.expect_message("Allocate this bounced payment to Payment Ref. CHQ?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string bounced = last_code();
    EXPECT_EQ(field(bounced, "th_type").number(), Decimal(kind::bounced_payment));
    EXPECT_EQ(field(bounced, "th_value").number(), n("250"));
    EXPECT_EQ(field(bounced, "th_pdate").date(), Date::from_ymd(2025, 3, 14));
    EXPECT_EQ(hist(bounced), "H");
    EXPECT_EQ(hist(pay), "H");
    EXPECT_EQ(balance(paper), Decimal(0));

    // An invoice picked is ignored: nothing offered, no allocation question.
    const std::string inv = invoice(paper, "80.00");
    w = open<pl_tran_bounced>("pl_tran_bounced", {Value("N"), Value(paper), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(money_of(w->amount().value()), Decimal(0));
    EXPECT_TRUE(w->picked().empty());
    app->release(*w);
}

// Under Edit a bounced payment's currency may be typed but its picker stays disabled,
// also after the payment type is checked again. Help opens the help window: the payment
// window hands it the window, the bounced payment and refund windows nothing.
TEST_F(PlMoneyKindsWindowTest, BouncedPaymentEditKeepsTheCurrencyPickerDisabled) {
    const std::string pay = paid("250");
    auto* w = open<pl_tran_bounced>("pl_tran_bounced", {Value("N"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->find_currency().enabled());  // new: the currency may be picked
    app->set_value_as_user(w->amount(), Value(n("40")));
    ui.expect_message("Allocate this bounced payment now?  ", Answer::No);
    app->click(w->ok_button());
    const std::string bounced = last_code();
    ASSERT_NE(bounced, pay);

    auto* shown = open<pl_tran_bounced>("pl_tran_bounced", {Value(""), Value(bounced)});
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->find_currency().enabled());
    app->click(shown->edit_button());
    EXPECT_FALSE(shown->currency().read_only());
    EXPECT_FALSE(shown->find_currency().enabled());
    EXPECT_TRUE((*shown)["cmd_find_ptype"].enabled());
    EXPECT_TRUE(app->set_value_as_user(shown->payment_type(), Value("CHQ")));
    EXPECT_FALSE(shown->find_currency().enabled());
    std::vector<std::string> opened;
    acc::testing::record_openings(registry, opened, {"app_help"});
    app->click((*shown)["cmd_help"]);
    app->release(*shown);
    auto* payment = open<pl_tran_payment>("pl_tran_payment", {Value("N"), Value(paper)});
    ASSERT_NE(payment, nullptr);
    EXPECT_TRUE(payment->find_currency().enabled());
    app->click((*payment)["cmd_help"]);
    app->release(*payment);
    EXPECT_EQ(opened, (std::vector<std::string>{"app_help", "app_help|pl_tran_payment|Purchase Ledger  -  Payment Made"}));
}

// The refund's cases: a credit of 120.00 picked offers 120.00; below zero the refund's
// own message; allocated on Yes; a shown refund edited (re-posted) and deleted.
TEST_F(PlMoneyKindsWindowTest, RefundOfAPickedCreditShownEditedAndDeleted) {
    const std::string pay = paid("120");  // the supplier owes 120.00 back
    auto* w = open<pl_tran_refund>("pl_tran_refund", {Value("N"), Value(paper), Value(pay)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Refund Received");
    EXPECT_TRUE(w->fixed_note().visible());
    EXPECT_EQ(w->fixed_note().caption(), "Note:  You should receive a Credit Note from the supplier, this needs "
                                         "entering on the system so this refund can be allocated against it.");
    EXPECT_EQ(w->print_button(), nullptr);
    EXPECT_EQ(money_of(w->amount().value()), n("120"));
    app->set_value_as_user(w->amount(), Value(n("-5")));
    EXPECT_EQ(ui.last_message()->message.text, "Amount of refund must be greater than zero,  ");
    EXPECT_FALSE(w->ok_button().enabled());
    app->set_value_as_user(w->amount(), Value(n("120")));
    ui.expect_message("Allocate this refund to Payment Ref. CHQ?  ", Answer::Yes);
    app->click(w->ok_button());
    const std::string refund = last_code();
    EXPECT_EQ(field(refund, "th_value").number(), n("120"));
    EXPECT_TRUE(field(refund, "th_pdate").date().blank());
    EXPECT_EQ(hist(pay), "H");
    EXPECT_EQ(balance(paper), Decimal(0));

    auto* shown = open<pl_tran_refund>("pl_tran_refund", {Value(""), Value(refund)});
    ASSERT_NE(shown, nullptr);
    app->click(shown->edit_button());
    app->set_value_as_user(shown->amount(), Value(n("100")));
    ui.expect_message("Allocate this refund payment now?  ", Answer::No);
    app->click(shown->ok_button());
    EXPECT_EQ(hist(refund), "D");
    const std::string again = last_code();
    EXPECT_EQ(field(again, "th_value").number(), n("100"));
    EXPECT_EQ(hist(pay), "C");  // the deletion undid the allocation
    EXPECT_EQ(balance(paper), n("-20"));

    shown = open<pl_tran_refund>("pl_tran_refund", {Value(""), Value(again)});
    ASSERT_NE(shown, nullptr);
    ui.expect_message("Are you sure you want to delete this refund?  ", Answer::Yes);
    app->click(shown->delete_button());
    EXPECT_EQ(hist(again), "D");
    EXPECT_EQ(balance(paper), n("-120"));
}

class PlEarlySettlementWindowTest : public PlMoneyKindsWindowTest {
protected:
    void SetUp() override {
        PlMoneyKindsWindowTest::SetUp();
        discount_account = add_account("4010", "Discounts received", nominal::income);
    }
    void set_esd_account(const std::string& ncode) {
        db::Cursor& st = table("ac_st");
        st.go(data::ac_st::pl_esd_account.number);
        st.replace("st_str", Value(ncode));
    }
    std::string discount_account;
};

TEST_F(PlEarlySettlementWindowTest, NoDiscountAccountClosesTheWindow) {
    EXPECT_EQ(open<pl_tran_early_settlement>("pl_tran_early_settlement_nt", {Value("N"), Value(paper)}), nullptr);
    EXPECT_EQ(ui.last_message()->message.title, "Can not proceed");
    EXPECT_EQ(ui.last_message()->message.text.substr(0, 62),
              "No Nominal Ledger account has been set up for Early Settlement");
    EXPECT_EQ(count("pl_th"), 0);
}

// A picked invoice of 1,200.00 discounted to 1,176.00: 24.00 proposed, allocated on Yes;
// an invoice without a discount: the message and nothing proposed.
TEST_F(PlEarlySettlementWindowTest, DiscountOfAPickedInvoiceAllocated) {
    set_esd_account(discount_account);
    const std::string plain = invoice(paper, "50.00");
    auto* w = open<pl_tran_early_settlement>("pl_tran_early_settlement_nt", {Value("N"), Value(paper), Value(plain)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui.last_message()->message.text, "The selected invoice does not contain any Early Settlement Discount?  ");
    EXPECT_EQ(money_of(w->amount().value()), Decimal(0));
    app->release(*w);

    const std::string inv = invoice(paper, "1200.00");
    db::Cursor& th = table("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    th.replace("th_eval", Value(n("1176.00")));
    w = open<pl_tran_early_settlement>("pl_tran_early_settlement_nt", {Value("N"), Value(paper), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Early Settlement / Prompt Payment Discount");
    EXPECT_EQ(w->date_caption().caption(), "Date E/S Taken");
    EXPECT_FALSE(w->payment_type().visible());
    EXPECT_FALSE(w->tax_code().visible());
    EXPECT_EQ(money_of(w->amount().value()), n("24"));
    EXPECT_EQ(text_of(w->reference().value()), "Inv INV" + text::trim(inv));
    ui.expect_message("Allocate this early settlement to Invoice Ref. INV" + text::trim(inv) + "?  ", Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string esd = last_code();
    EXPECT_EQ(field(esd, "th_type").number(), Decimal(kind::early_settlement));
    EXPECT_EQ(field(esd, "th_value").number(), n("-24"));
    EXPECT_EQ(hist(esd), "H");
    EXPECT_EQ(field(inv, "th_ostdg").number(), n("1176"));
    EXPECT_EQ(balance(paper), n("1226"));
}

// The window with tax starts from slot 501's code and posts the discount's tax; a shown
// discount that is in a tax return can be neither edited nor deleted.
TEST_F(PlEarlySettlementWindowTest, WithTaxAndATaxReturn) {
    set_esd_account(discount_account);
    db::Cursor& st = table("ac_st");
    st.go(data::ac_st::pl_esd_tax_code.number);
    st.replace("st_str", Value(" 1"));
    auto* w = open<pl_tran_early_settlement>("pl_tran_early_settlement_wt", {Value("N"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->tax_code().visible());
    EXPECT_EQ(text_of(w->tax_code().value()), "1");
    app->set_value_as_user(w->amount(), Value(n("12")));
    ui.expect_message("Allocate this early settlement now?  ", Answer::No);
    app->click(w->ok_button());
    const std::string esd = last_code();
    EXPECT_EQ(field(esd, "th_value").number(), n("-12"));
    EXPECT_EQ(balance(paper), n("-12"));

    db::Cursor& th = table("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(esd));
    th.replace("th_taxrep", Value(Date::from_ymd(2025, 3, 31)));
    auto* shown = open<pl_tran_early_settlement>("pl_tran_early_settlement_wt", {Value(""), Value(esd)});
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->edit_button().enabled());
    EXPECT_FALSE(shown->delete_button().enabled());
    EXPECT_TRUE(shown->ok_button().enabled());
}

}  // namespace
}  // namespace acc::purchase

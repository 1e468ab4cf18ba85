// The supplier bounced payment and refund windows driven as a user would: a picked
// payment (or credit) offers its amounts and is allocated on Yes; a pick of the wrong
// kind is ignored; the captions, the refund's note and its amount message; a shown one
// edited and deleted.
#include <gtest/gtest.h>

#include "data/tables_pl_po.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_tran_bounced.h"
#include "purchase/windows/pl_tran_refund.h"
#include "support/pl_tran_window_fixture.h"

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

// Part 12.108's case: a payment of 250.00 picked offers 250.00, is allocated on Yes, and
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

// Part 12.109's cases: a credit of 120.00 picked offers 120.00; below zero the refund's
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

}  // namespace
}  // namespace acc::purchase

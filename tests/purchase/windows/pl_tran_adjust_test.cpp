// The supplier adjustment and write-off windows driven as a user would: the supplier, the
// proposed account and an amount keyed and posted, a write-off of a picked invoice
// allocated to it, a shown one read back with the account it was posted against, and a
// bad account refused at the input with OK disabled.
#include <gtest/gtest.h>

#include "data/settings_slots.h"
#include "data/tables_pl_po.h"
#include "purchase/pl_records.h"
#include "purchase/windows/pl_tran_adjust.h"
#include "support/pl_tran_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
Decimal n(const char* t) { return Decimal::parse(t); }

class PlAdjustWindowTest : public testing::PlTranWindowTest {
protected:
    void SetUp() override {
        PlTranWindowTest::SetUp();
        written_off = add_account("8100", "Written off", nominal::expense);
        adjusted = add_account("8200", "Adjustments", nominal::expense);
        set_slot(data::ac_st::pl_write_off_account.number, 0, written_off);
        set_slot(data::ac_st::pl_adjustment_account.number, 0, adjusted);
    }
    pl_tran_adjust_base* open(const std::string& name, std::vector<Value> params) {
        return PlTranWindowTest::open<pl_tran_adjust_base>(name, std::move(params));
    }
    std::string written_off, adjusted;
};

TEST_F(PlAdjustWindowTest, ANewAdjustmentIsKeyedAndPosted) {
    auto* w = open("pl_tran_adjustment", {Value("N"), Value(paper)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Adjustment");
    EXPECT_EQ(w->supplier_name().caption(), "Fenwick Paper Mills");
    EXPECT_EQ(text_of(w->account().value()), "8200");
    EXPECT_EQ(w->account_desc().caption(), "Adjustments");
    EXPECT_EQ(w->info().caption(),
              "Use adjustments for correcting errors.  Note, if you enter a negative value, it means your supplier "
              "owes you money.");
    EXPECT_FALSE(w->ok_button().enabled());
    app->set_value_as_user(w->reference(), Value("Price error"));
    app->set_value_as_user(w->amount(), Value(n("50")));
    EXPECT_TRUE(w->ok_button().enabled());
    ui.expect_message("Allocate this adjustment now?  ", Answer::No);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string code = last_code();
    EXPECT_EQ(field(code, "th_type").number(), Decimal(kind::adjustment));
    EXPECT_EQ(field(code, "th_value").number(), n("50"));
    EXPECT_EQ(balance(paper), n("50"));
}

// A write-off opened on an invoice proposes what is outstanding on it and, agreed, settles
// it; shown again it reads the account back from its legs.
TEST_F(PlAdjustWindowTest, AWriteOffOfAPickedInvoiceSettlesItAndShowsItsAccount) {
    const std::string inv = invoice(paper, "80.00");
    auto* w = open("pl_tran_write_off", {Value("N"), Value(paper), Value(inv)});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Write Off");
    EXPECT_EQ(text_of(w->account().value()), "8100");
    EXPECT_EQ(money_of(w->amount().value()), n("80"));
    ui.expect_message("Allocate this write off to Invoice Ref. " + text::trim(field(inv, "th_ref").text()) + "?  ",
                      Answer::Yes);
    app->click(w->ok_button());
    EXPECT_FALSE(app->is_open(w));
    const std::string code = last_code();
    EXPECT_EQ(field(code, "th_value").number(), n("-80"));
    EXPECT_EQ(text::trim(field(inv, "th_hist").text()), "H");
    EXPECT_EQ(balance(paper), n("0"));

    auto* shown = open("pl_tran_write_off", {Value(""), Value(code)});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(text_of(shown->account().value()), "8100");
    EXPECT_EQ(shown->account_desc().caption(), "Written off");
    EXPECT_EQ(money_of(shown->amount().value()), n("80"));
}

TEST_F(PlAdjustWindowTest, AnUnknownAccountDisablesOk) {
    auto* w = open("pl_tran_write_off", {Value("N"), Value(paper)});
    ASSERT_NE(w, nullptr);
    app->set_value_as_user(w->amount(), Value(n("10")));
    EXPECT_TRUE(w->ok_button().enabled());
    const std::string before = acc::testing::table_text(environment(), {"pl_th", "nl_th"});
    app->set_value_as_user(w->account(), Value("4"));
    EXPECT_EQ(w->account_desc().caption(), "A/c not found?");
    EXPECT_FALSE(w->ok_button().enabled());
    EXPECT_EQ(acc::testing::table_text(environment(), {"pl_th", "nl_th"}), before);
}

}  // namespace
}  // namespace acc::purchase

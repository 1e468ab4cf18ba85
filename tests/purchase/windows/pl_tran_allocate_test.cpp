// The purchase allocation list and allocation window driven as a user would: the listed
// allocations in both directions and the whole table, the balance check, the
// unallocation, a payment's remittance advice, the rights; open items read a screen at a
// time, a typed amount allocated, and the advice offered after it by slot 91.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/tables_pl_po.h"
#include "platform/forms/keys.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_payment.h"
#include "purchase/windows/pl_tran_allocate.h"
#include "support/pl_tran_window_fixture.h"

namespace acc::purchase {
namespace {

using forms::Answer;
Decimal n(const char* t) { return Decimal::parse(t); }

// Stands for the window that builds an advice from a payment's allocations: the code it
// was opened with.
std::string advice_opened_for;
class advice_from_allocations : public frame::Window {
public:
    advice_from_allocations() : Window("pl_remittance_advice_alloc") {}
    bool Init() override {
        advice_opened_for = text_of(param(1));
        return true;
    }
};

class PlAllocateWindowTest : public testing::PlTranWindowTest {
protected:
    void SetUp() override {
        PlTranWindowTest::SetUp();
        registry.register_form_class<advice_from_allocations>("pl_remittance_advice_alloc");
        advice_opened_for.clear();
    }
    std::string paid(const char* amount, const std::string& acode = {}) {
        const auto r = pl_money_save(book(), {.acode = acode.empty() ? paper : acode, .date = Date::from_ymd(2025, 3, 12),
                                              .ptype = "CHQ", .curr = "GBP", .ref = "CHQ" + std::string(amount),
                                              .amount = n(amount)});
        EXPECT_TRUE(r) << r.reason();
        return r ? r->tcode : std::string();
    }
    pl_tran_allocate_list_to* list_of(const std::string& code) {
        return dynamic_cast<pl_tran_allocate_list_to*>(app->open("pl_tran_allocate_list_to", {Value(code)}));
    }
    static std::string allocated_column(const std::string& row) { return text::trim(text::substr(row, 69, 18)); }
};

// A payment of 100.00 allocated 60.00 to one invoice and 40.00 to another: it lists both;
// the first invoice lists the payment with 60.00, and with the whole table the second
// invoice with -40.00 and the payment with 100.00; every view balances.
TEST_F(PlAllocateWindowTest, ListInBothDirectionsAndTheWholeTable) {
    const std::string first = invoice(paper, "60.00"), second = invoice(paper, "40.00"), pay = paid("100");
    ASSERT_TRUE(pl_allocate(book(), pay, first));
    ASSERT_TRUE(pl_allocate(book(), pay, second));

    auto* p = list_of(pay);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caption(), "Purchase Ledger  -  Transaction Allocation List");
    ASSERT_EQ(p->list().row_count(), 2);
    EXPECT_EQ(text::substr(p->list().row(1), 87, 8), first);
    EXPECT_EQ(allocated_column(p->list().row(1)), "-60.00");
    EXPECT_EQ(text::trim(text::substr(p->list().row(1), 10, 13)), "Invoice");
    EXPECT_EQ(p->warning_line().caption(), "");
    EXPECT_FALSE(p->allocate_button().enabled());  // nothing outstanding
    EXPECT_TRUE(p->remittance().create().visible());
    app->click(p->ok_button());

    auto* w = list_of(first);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->list().row_count(), 1);
    EXPECT_EQ(allocated_column(w->list().row(1)), "60.00");
    EXPECT_FALSE(w->remittance().create().visible());  // not a payment
    app->set_value_as_user(w->whole_table(), Value(true));
    ASSERT_EQ(w->list().row_count(), 2);
    EXPECT_EQ(text::substr(w->list().row(1), 87, 8), second);
    EXPECT_EQ(allocated_column(w->list().row(1)), "-40.00");
    EXPECT_EQ(text::substr(w->list().row(2), 87, 8), pay);
    EXPECT_EQ(allocated_column(w->list().row(2)), "100.00");
    EXPECT_EQ(w->total(), n("60"));
    EXPECT_EQ(w->warning_line().caption(), "");

    // Undone from the invoice: the question names what else reopens; all three open again.
    ui.expect_message("Are you sure you want to unallocate these transactions?  \r\rThis also reopens:\rInvoice INV" +
                          text::trim(second) + " 40.00\rPayment CHQ100 -100.00",
                      Answer::Yes);
    app->click(w->unallocate_button());
    EXPECT_FALSE(app->is_open(w));
    for (const std::string& x : {first, second, pay}) EXPECT_EQ(text::trim(field(x, "th_hist").text()), "C");
    EXPECT_EQ(balance(paper), n("0"));
}

// A header that does not agree with its allocations is warned about, with the total
// listed; a view-only user may neither unallocate nor allocate.
TEST_F(PlAllocateWindowTest, UnbalancedWarningAndViewOnlyRights) {
    const std::string inv = invoice(paper, "90.00"), pay = paid("30");
    ASSERT_TRUE(pl_allocate(book(), pay, inv));
    db::Cursor& th = table("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv));
    th.replace("th_ostdg", Value(n("50")));  // says 40.00 allocated
    auto* w = list_of(inv);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->warning_line().caption(), "WARNING: Does not balance.  Allocations below total: 30.00");
    app->click(w->ok_button());
    th.replace("th_ostdg", Value(n("60")));

    open_company([](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    auto* v = list_of(inv);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->caption(), "Purchase Ledger  -  Transaction Allocation List  (VIEW ONLY)");
    EXPECT_FALSE(v->unallocate_button().enabled());
    EXPECT_FALSE(v->allocate_button().enabled());
}

// The allocation window lists the supplier's open items of the other sign a screen at a
// time, allocates the amount typed for the one chosen, and with slot 91 at 1 opens the
// advice of the payment as it closes.
TEST_F(PlAllocateWindowTest, AllocationWindowPagesAllocatesAndOffersTheAdvice) {
    std::vector<std::string> invoices;
    for (int i = 0; i < 12; ++i) invoices.push_back(invoice(paper, "10.00"));
    invoice(haulage, "10.00");  // another supplier's
    paid("5");                  // the same sign as the payment
    const std::string pay = paid("60");
    set_slot(data::ac_st::pl_remittance_after_allocation.number, 1);
    auto* w = dynamic_cast<pl_tran_allocate*>(app->open("pl_tran_allocate_1", {Value(pay)}));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->caption(), "Purchase Ledger  -  Allocate Transaction");
    EXPECT_EQ(w->items().row_count(), sales::sl_tran_allocate::page_rows);
    app->select_row(w->items(), sales::sl_tran_allocate::page_rows);  // the last row reads the next screen
    std::vector<std::string> listed = w->item_codes();
    std::sort(listed.begin(), listed.end());
    ASSERT_EQ(listed, invoices);

    const std::string chosen = w->item_codes()[2];
    app->select_row(w->items(), 3);
    ui.on_modal("pl_tran_allocate_amnt", [&](forms::Form& f) {
        auto& a = dynamic_cast<pl_tran_allocate_amnt&>(f);
        app->set_value_as_user(a.new_allocation(), Value(n("7")));
        app->set_focus(a.cancel_button());
        app->click(a.ok_button());
    });
    app->click(w->allocate_button());
    EXPECT_EQ(field(chosen, "th_ostdg").number(), n("3"));
    EXPECT_EQ(field(pay, "th_ostdg").number(), n("-53"));
    EXPECT_TRUE(advice_opened_for.empty());
    app->click(w->close_button());
    EXPECT_EQ(advice_opened_for, pay);

    // Off, or nothing allocated: no advice.
    advice_opened_for.clear();
    set_slot(data::ac_st::pl_remittance_after_allocation.number, 0);
    auto* again = dynamic_cast<pl_tran_allocate*>(app->open("pl_tran_allocate_2", {Value(pay)}));
    ASSERT_NE(again, nullptr);
    app->select_row(again->items(), 1);
    ui.on_modal("pl_tran_allocate_amnt", [&](forms::Form& f) {
        app->click(dynamic_cast<pl_tran_allocate_amnt&>(f).cancel_button());
    });
    app->click(again->allocate_button());
    app->click(again->close_button());
    EXPECT_TRUE(advice_opened_for.empty());
}

}  // namespace
}  // namespace acc::purchase

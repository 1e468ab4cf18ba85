// Allocation and unallocation of purchase transactions over posted invoices and
// payments: amounts, statuses, dates, logs, the refusals and two processes allocating
// against one invoice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "frame/procs/record_holds.h"
#include "purchase/pl_alloc.h"
#include "support/held_elsewhere.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlAllocTest : public testing::PlPostingTest {
protected:
    std::string log(const std::string& code) { return field(code, "th_log").text(); }
    Date ldate(const std::string& code) { return field(code, "th_ldate").date(); }
    int64_t rows() { return count("pl_ta"); }
};

TEST_F(PlAllocTest, AmountsStatusesAndLogs) {
    struct Case {
        const char *pay, *inv, *pay_left, *inv_left, *moved;
        bool payment_allocates;
    };
    for (const Case& k : {Case{"100.00", "60.00", "-40.00", "0.00", "-60.00", true},
                          Case{"100.00", "100.00", "0.00", "0.00", "-100.00", true},
                          // The invoice as allocator against a smaller payment.
                          Case{"100.00", "150.00", "0.00", "50.00", "100.00", false}}) {
        SCOPED_TRACE(k.inv);
        const std::string inv = invoice(paper, k.inv), pay = payment(paper, k.pay);
        auto r = k.payment_allocates ? pl_allocate(book(), pay, inv) : pl_allocate(book(), inv, pay);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(r->amount, n(k.moved));
        EXPECT_EQ(ostdg(pay), n(k.pay_left));
        EXPECT_EQ(ostdg(inv), n(k.inv_left));
        EXPECT_EQ(hist(pay), n(k.pay_left).is_zero() ? "H" : "C");
        EXPECT_EQ(hist(inv), n(k.inv_left).is_zero() ? "H" : "C");
        const std::string from = k.payment_allocates ? pay : inv, to = k.payment_allocates ? inv : pay;
        EXPECT_NE(log(from).find("Allocated " + n(k.moved).to_string(2) + " to transaction " + text::trim(to)),
                  std::string::npos);
        EXPECT_NE(log(to).find("Allocated " + n(k.moved).to_string(2) + " from transaction " + text::trim(from)),
                  std::string::npos);
        EXPECT_EQ(ldate(inv), Date::from_ymd(2025, 3, 14));  // the working date
    }
    // A part of what both have.
    const std::string inv = invoice(paper, "120.00"), pay = payment(paper, "80.00");
    auto r = pl_allocate(book(), pay, inv, n("30"));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->amount, n("-30"));
    EXPECT_EQ(ostdg(inv), n("90"));
    EXPECT_EQ(ostdg(pay), n("-50"));
}

TEST_F(PlAllocTest, CashAccountingTakesThePaymentsDate) {
    db::Cursor& st = tables("ac_st");
    st.go(data::ac_st::tax_scheme_purchases);
    st.replace("st_num", Value(Decimal(2)));
    const std::string inv = invoice(paper, "120.00"), pay = payment(paper, "50.00", Date::from_ymd(2025, 3, 3));
    auto r = pl_allocate(book(), pay, inv);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, Date::from_ymd(2025, 3, 3));
    EXPECT_EQ(ldate(inv), Date::from_ymd(2025, 3, 3));
}

TEST_F(PlAllocTest, BadInputIsRefusedAndChangesNothing) {
    const std::string inv = invoice(paper, "120.00"), inv2 = invoice(paper, "60.00"), pay = payment(paper, "50.00");
    const std::string other = invoice(haulage, "30.00"), settled = invoice(paper, "12.00");
    ASSERT_TRUE(pl_allocate(book(), payment(paper, "12.00"), settled));
    struct Case {
        std::string from, to;
        std::optional<Decimal> amount;
        const char* reason;
    };
    for (const Case& k : std::vector<Case>{
             {pay, other, {}, "Can not allocate between the transactions of two suppliers."},
             {inv2, inv, {}, "Can not allocate a transaction to one of the same sign."},
             {pay, settled, {}, "Nothing outstanding to allocate."},
             {pay, pay, {}, "A transaction can not be allocated to itself."},
             {pay, inv, n("0"), "Nothing to allocate: the amount is 0."},
             {pay, inv, n("50.01"), "Allocation too large, insufficient funds (50.00) available.  "},
             {pay, "99999", {}, "Transaction P99999 could not be found?"}}) {
        const std::string before = snapshot({"pl_th", "pl_ta"});
        auto r = pl_allocate(book(), k.from, k.to, k.amount);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.reason(), k.reason);
        EXPECT_EQ(snapshot({"pl_th", "pl_ta"}), before);
    }
}

// One payment paid two invoices: unallocating either invoice reopens both and restores
// the whole payment; a transaction without rows but a wrong amount is set right.
TEST_F(PlAllocTest, UnallocationUndoesTheWholePayment) {
    const std::string a = invoice(paper, "60.00"), b = invoice(paper, "40.00"), pay = payment(paper, "100.00");
    ASSERT_TRUE(pl_allocate(book(), pay, a));
    ASSERT_TRUE(pl_allocate(book(), pay, b));
    const Unallocation plan = pl_unallocate_plan(book(), a);
    EXPECT_EQ(plan.allocating, std::vector<std::string>{pay});
    EXPECT_EQ(plan.reopened.size(), 2u);  // b and the payment
    auto r = pl_unallocate(book(), a);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(*r);
    for (const auto& [code, left] : {std::pair{a, "60.00"}, {b, "40.00"}, {pay, "-100.00"}}) {
        EXPECT_EQ(ostdg(code), n(left));
        EXPECT_EQ(hist(code), "C");
        EXPECT_TRUE(ldate(code).blank());
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_NE(log(a).find("Allocation from transaction: Payment"), std::string::npos);

    // Nothing allocated, the amount wrong: set right.
    set(b, {{"th_ostdg", Value(n("10.00"))}});
    ASSERT_TRUE(pl_unallocate(book(), b));
    EXPECT_EQ(ostdg(b), n("40.00"));
    EXPECT_NE(log(b).find("Unallocated (oustanding balance fixed)"), std::string::npos);
}

// Undoing a transaction's own allocations keeps what others allocated to it.
TEST_F(PlAllocTest, UndoingOwnAllocationsKeepsWhatOthersAllocatedToIt) {
    const std::string inv = invoice(paper, "120.00"), crn = invoice(paper, "-20.00"), pay = payment(paper, "30.00");
    ASSERT_TRUE(pl_allocate(book(), crn, inv));   // inv 100
    ASSERT_TRUE(pl_allocate(book(), inv, pay));   // inv as allocator: inv 70, pay 0
    ASSERT_TRUE(pl_unallocate_tcode(book(), inv));
    EXPECT_EQ(ostdg(inv), n("100.00"));
    EXPECT_EQ(ostdg(pay), n("-30.00"));
    EXPECT_EQ(ostdg(crn), n("0.00"));
    EXPECT_EQ(rows(), 1);
}

// Setting right the outstanding amount of an item with no allocations while another
// workstation holds it: one attempt at its lock, the user told, nothing changed.
TEST_F(PlAllocTest, AFixOfAnItemHeldElsewhereTriesItsLockOnce) {
    const std::string b = invoice(paper, "40.00");
    set(b, {{"th_ostdg", Value(n("10.00"))}});
    co->state.get<frame::LockPatience>().half_seconds = 20;  // a wait would be seen
    {
        auto holder = acc::testing::held_elsewhere(environment().folders(), data::pl_th::by_code, b);
        const auto started = std::chrono::steady_clock::now();
        auto r = pl_unallocate(book(), b);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        ASSERT_TRUE(r) << r.reason();
        EXPECT_FALSE(*r);
        EXPECT_EQ(ostdg(b), n("10.00"));
        ASSERT_EQ(co->host.told.size(), 1u);
        EXPECT_EQ(co->host.told[0], "Unallocate not complete: Unable to update outstanding balance on Invoice\rThe "
                                    "transaction may be open in another window or by another user?   ");
    }
    ASSERT_TRUE(pl_unallocate(book(), b));
    EXPECT_EQ(ostdg(b), n("40.00"));
}

// Two processes allocating two payments against one invoice at once never take more
// than it has outstanding.
TEST_F(PlAllocTest, TwoProcessesNeverOverAllocateAnInvoice) {
    const std::string inv = invoice(paper, "100.00"), p1 = payment(paper, "80.00"), p2 = payment(paper, "80.00");
    auto child = [&](const std::string& pay) {
        return in_child([&](const Book& b) {
            // One attempt at the locks each time: the other process may hold them a while
            // on a loaded machine, so the attempts are spread over a few seconds.
            for (int i = 0; i < 2000 && !pl_allocate(b, pay, inv); ++i) usleep(2000);
        });
    };
    const pid_t a = child(p1), b = child(p2);
    for (pid_t p : {a, b}) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(ostdg(inv), n("0.00"));
    EXPECT_EQ((ostdg(p1) + ostdg(p2)), n("-60.00"));
}

}  // namespace
}  // namespace acc::purchase

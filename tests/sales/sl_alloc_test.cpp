// Allocation and unallocation of sales transactions: the amounts moved, the statuses,
// the dates and logs, the refusals, and two processes allocating against one invoice.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/settings_slots.h"
#include "frame/procs/dates.h"
#include "nominal/nl_proc.h"
#include "sales/sl_adjust.h"
#include "sales/sl_alloc.h"
#include "sales/sl_delete.h"
#include "sales/sl_proc.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales {
namespace {

namespace TH = data::sl_th;
namespace TA = data::sl_ta;
using testing::n;

class SlAllocTest : public testing::SalesStockTest {
protected:
    struct State {
        std::string hist;
        Decimal ostdg;
        Date ldate;
        std::string log;
    };
    State state(const std::string& code) {
        db::DataSession s(environment());
        db::Cursor& th = header(s, code);
        return {th.trimmed(TH::th_hist), th.number(TH::th_ostdg), th.date(TH::th_ldate), th.text(TH::th_log)};
    }
    int64_t allocations() {
        db::DataSession s(environment());
        return s.open("sl_ta").count();
    }
    // Every transaction's outstanding amount and status, and the allocation records.
    std::string snapshot() {
        db::DataSession s(environment());
        std::string out;
        db::Cursor& th = s.open("sl_th");
        th.set_order(TH::by_code);
        th.scan("", [&](db::Cursor& r) {
            out += r.text(TH::th_tcode) + r.text(TH::th_hist) + r.number(TH::th_ostdg).to_string(2) + ";";
            return true;
        });
        return out + std::to_string(s.open("sl_ta").count());
    }
    void cash_accounting(bool on) {
        db::Cursor& st = ds->get("ac_st");
        st.go(data::ac_st::tax_scheme_sales);
        st.replace("st_num", Value(Decimal(on ? 2 : 1)));
    }
};

// The tax in a customer's balance (ac_balvat) follows what is outstanding: the tax of an
// invoice of 100.00 + 20.00 in proportion to what is left of it after each step, as the
// balance rebuild computes it from the current items.
TEST_F(SlAllocTest, TheBalanceTaxIsTheTaxInWhatIsOutstanding) {
    auto balvat = [&] {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        return ac.seek_exact(terms) ? ac.number("ac_balvat") : Decimal(-999);
    };
    Doc doc{.acode = terms, .lines = {{"100.00"}}, .taxes = {{.code = 1, .tax1 = "20.00"}}};
    const std::string inv = document(doc);
    ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
    EXPECT_EQ(balvat(), n("20.00"));
    const std::string part = payment(terms, "-50.00");
    ASSERT_TRUE(sl_allocate(book(), part, inv));
    EXPECT_EQ(balvat(), n("11.67"));  // 20.00 x 70 / 120
    const std::string rest = payment(terms, "-70.00");
    ASSERT_TRUE(sl_allocate(book(), rest, inv));
    EXPECT_EQ(balvat(), n("0.00"));
    ASSERT_TRUE(sl_unallocate(book(), rest));
    EXPECT_EQ(balvat(), n("11.67"));
    ASSERT_TRUE(sl_delete_transaction(book(), part));
    EXPECT_EQ(balvat(), n("20.00"));
    // An adjustment's tax is in what it has outstanding too, until its deletion.
    change([&](frame::CompanyContext& c) {
        c.app_istax = true;
        c.app_prds = frame::account_periods(book());
    });
    ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                             {"cd_rate1", Value(n("20"))}, {"cd_ncode1", Value(tax)}});
    AdjustEntry e;
    e.type = kind::adjustment;
    e.acode = terms;
    e.date = Date::from_ymd(2025, 3, 14);
    e.ncode = sales;
    e.desc = "Correction";
    e.amount = n("10.00");
    e.tax_code = "1";
    e.tax[0] = n("2.00");
    auto adj = sl_adjust_save(book(), e);
    ASSERT_TRUE(adj) << adj.reason();
    EXPECT_EQ(balvat(), n("22.00"));
    ASSERT_TRUE(sl_delete_transaction(book(), adj->tcode));
    ASSERT_TRUE(sl_delete_transaction(book(), inv));
    EXPECT_EQ(balvat(), n("0.00"));
}

// What a payment allocated to an invoice leaves on both, for more, the same and less.
TEST_F(SlAllocTest, AmountsAndStatuses) {
    struct Case {
        const char* pay;
        const char* inv_left;
        const char* pay_left;
        const char* moved;
    };
    for (const Case& k : {Case{"-150.00", "0.00", "-50.00", "-100.00"}, {"-100.00", "0.00", "0.00", "-100.00"},
                          {"-50.00", "50.00", "0.00", "-50.00"}}) {
        SCOPED_TRACE(k.pay);
        const std::string inv = invoice(terms, "100.00");
        const std::string pay = payment(terms, k.pay);
        auto r = sl_allocate(book(), pay, inv);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(r->amount, n(k.moved));
        EXPECT_EQ(state(inv).ostdg, n(k.inv_left));
        EXPECT_EQ(state(pay).ostdg, n(k.pay_left));
        EXPECT_EQ(state(inv).hist, n(k.inv_left).is_zero() ? "H" : "C");
        EXPECT_EQ(state(pay).hist, n(k.pay_left).is_zero() ? "H" : "C");
        EXPECT_NE(state(pay).log.find("Allocated " + n(k.moved).to_string(2) + " to transaction " + text::trim(inv)),
                  std::string::npos);
        EXPECT_NE(state(inv).log.find("Allocated " + n(k.moved).to_string(2) + " from transaction " + text::trim(pay)),
                  std::string::npos);
        EXPECT_EQ(state(inv).ldate, Date::from_ymd(2025, 3, 14));  // the working date
    }
    // A part of what both have.
    const std::string inv = invoice(terms, "100.00"), pay = payment(terms, "-80.00");
    auto r = sl_allocate(book(), pay, inv, n("30"));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->amount, n("-30"));
    EXPECT_EQ(state(inv).ostdg, n("70"));
    EXPECT_EQ(state(pay).ostdg, n("-50"));
}

TEST_F(SlAllocTest, CashAccountingTakesThePaymentsDate) {
    cash_accounting(true);
    const std::string inv = invoice(terms, "100.00"), pay = payment(terms, "-40.00", Date::from_ymd(2025, 3, 2));
    ASSERT_TRUE(sl_allocate(book(), pay, inv));
    EXPECT_EQ(state(inv).ldate, Date::from_ymd(2025, 3, 2));
    const std::string crn = credit(terms, "-10.00");
    auto r = sl_allocate(book(), crn, inv);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->date, Date::from_ymd(2025, 3, 14));
    // The last allocation date only rises.
    EXPECT_EQ(state(inv).ldate, Date::from_ymd(2025, 3, 14));
}

TEST_F(SlAllocTest, BadInputIsRefusedAndChangesNothing) {
    const std::string inv = invoice(terms, "100.00"), inv2 = invoice(terms, "20.00"), pay = payment(terms, "-60.00");
    const std::string other = invoice(cash, "30.00"), settled = invoice(terms, "10.00");
    const std::string pay2 = payment(terms, "-10.00");
    ASSERT_TRUE(sl_allocate(book(), pay2, settled));
    struct Case {
        std::string from, to;
        std::optional<Decimal> amount;
        std::string reason;
    };
    for (const Case& k : std::vector<Case>{
             {pay, other, {}, "Can not allocate between the transactions of two customers."},
             {inv2, inv, {}, "Can not allocate a transaction to one of the same sign."},
             {pay, settled, {}, "Nothing outstanding to allocate."},
             {pay, inv, n("0"), "Nothing to allocate: the amount is 0."},
             {pay, inv, n("70"), "Allocation too large, insufficient funds (60.00) available.  "},
             {pay, inv2, n("25"),
              "Allocation too large, you can't enter a value greater than the value of this transaction.  "},
             {pay, "99999", {}, "Transaction S99999 could not be found?"},
             {pay, pay, {}, "A transaction can not be allocated to itself."}}) {
        SCOPED_TRACE(k.reason);
        const std::string before = snapshot();
        auto r = sl_allocate(book(), k.from, k.to, k.amount);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.reason(), k.reason);
        EXPECT_EQ(snapshot(), before);
    }
}

// Unallocating an invoice paid by a payment that also paid another invoice reopens all
// three; the plan names them first.
TEST_F(SlAllocTest, UnallocationCascadesAndIsPlanned) {
    const std::string a = invoice(terms, "100.00"), b = invoice(terms, "50.00"), pay = payment(terms, "-150.00");
    ASSERT_TRUE(sl_allocate(book(), pay, a));
    ASSERT_TRUE(sl_allocate(book(), pay, b));
    const Unallocation plan = sl_unallocate_plan(book(), a);
    EXPECT_EQ(plan.allocating, std::vector<std::string>{pay});
    EXPECT_EQ(plan.reopened, (std::vector<std::string>{b, pay}));
    auto r = sl_unallocate(book(), a);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(*r);
    EXPECT_EQ(state(a).ostdg, n("100"));
    EXPECT_EQ(state(b).ostdg, n("50"));
    EXPECT_EQ(state(pay).ostdg, n("-150"));
    for (const std::string& x : {a, b, pay}) {
        EXPECT_EQ(state(x).hist, "C");
        EXPECT_TRUE(state(x).ldate.blank());
    }
    EXPECT_NE(state(a).log.find("Allocation from transaction: Payment BACS, Payment dated "), std::string::npos);
    EXPECT_EQ(allocations(), 0);
}

// A transaction that both allocated and was allocated to is undone only as the
// allocating one, and keeps what was allocated to it; each keeps as last allocation date
// the latest allocation it still has.
TEST_F(SlAllocTest, BothSidesAndTheLastAllocationDate) {
    const std::string inv = invoice(terms, "100.00"), crn = credit(terms, "-30.00"), pay = payment(terms, "-20.00");
    const std::string small = invoice(terms, "25.00");
    ASSERT_TRUE(sl_allocate(book(), small, crn));  // the credit note is allocated to: -5 left
    ASSERT_TRUE(sl_allocate(book(), crn, inv));    // and allocates its -5
    ASSERT_TRUE(sl_allocate(book(), pay, inv));
    EXPECT_EQ(state(inv).ostdg, n("75"));
    auto r = sl_unallocate(book(), crn);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(state(inv).ostdg, n("80"));
    EXPECT_EQ(state(crn).ostdg, n("-5"));
    EXPECT_EQ(state(crn).hist, "C");
    EXPECT_EQ(state(inv).ldate, Date::from_ymd(2025, 3, 14));  // the payment's allocation stays
    EXPECT_EQ(allocations(), 2);
    // Without records: the full amount again, with the log line.
    const std::string lone = invoice(terms, "10.00");
    ASSERT_TRUE(sl_unallocate(book(), lone));
    EXPECT_NE(state(lone).log.find("Unallocated (oustanding balance fixed)"), std::string::npos);
    EXPECT_EQ(state(lone).ostdg, n("10"));
}

// Two processes allocating their own payment against one invoice at once: the invoice
// is never allocated beyond what it had outstanding.
TEST_F(SlAllocTest, TwoProcessesNeverOverAllocate) {
    const std::string inv = invoice(terms, "100.00");
    const std::string p1 = payment(terms, "-100.00"), p2 = payment(terms, "-100.00");
    auto child = [&](const std::string& pay) {
        return in_child([&](const Book& b) {
            for (int i = 0; i < 50 && !sl_allocate(b, pay, inv); ++i) {
            }
        });
    };
    const pid_t a = child(p1), b = child(p2);
    for (pid_t p : {a, b}) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(state(inv).ostdg, n("0"));
    EXPECT_EQ(allocations(), 1);
    EXPECT_EQ(state(p1).ostdg + state(p2).ostdg, n("-100"));
}

}  // namespace
}  // namespace acc::sales

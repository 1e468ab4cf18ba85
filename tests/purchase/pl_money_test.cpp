// Supplier payments through pl_money_save: the record, the legs and the balance, another
// currency, the allocation to a picked invoice with its early settlement discount, the
// refusals, an edit, and an edit killed in a real child process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "purchase/pl_alloc.h"
#include "purchase/pl_payment.h"
#include "purchase/pl_records.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlMoneyTest : public testing::PlPostingTest {
protected:
    // Debit - credit of the legs of `code` on an account.
    Decimal on(const std::string& code, const std::string& account, const char* f = "th_debit", const char* g = "th_credit") {
        db::DataSession s(environment());
        Decimal sum;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == code && nl.text("th_ncode") == account && text::trim(nl.text("th_dlwho")).empty())
                sum += nl.number(f) - nl.number(g);
        return sum;
    }
};

TEST_F(PlMoneyTest, APaymentPostsBothLegsAndLowersTheBalance) {
    auto r = pl_money_save(book(), entry(paper, "250.00"));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(r->tcode, "th_type").number(), n("4"));
    EXPECT_EQ(field(r->tcode, "th_value").number(), n("-250.00"));
    EXPECT_EQ(ostdg(r->tcode), n("-250.00"));
    EXPECT_EQ(text::trim(field(r->tcode, "th_ref").text()), "CHQ");
    EXPECT_EQ(text::trim(field(r->tcode, "th_desc").text()), "100234");
    EXPECT_EQ(on(r->tcode, bank), n("-250.00"));
    EXPECT_EQ(on(r->tcode, creditors), n("250.00"));
    EXPECT_EQ(balance(paper), n("-250.00"));
}

// 1,000.00 at 1.25 typed as a base amount of 800.00: the base amount is the one kept.
TEST_F(PlMoneyTest, AnotherCurrencyKeepsTheBaseAmountTyped) {
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
    PlMoneyEntry e = entry(paper, "1000.00");
    e.curr = "USD";
    e.base = n("800.00");
    auto r = pl_money_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(field(r->tcode, "th_value").number(), n("-800.00"));
    EXPECT_EQ(field(r->tcode, "th_cvalue").number(), n("-1000.00"));
    EXPECT_EQ(on(r->tcode, bank), n("-800.00"));
    EXPECT_EQ(on(r->tcode, creditors, "th_cdebit", "th_ccredit"), n("1000.00"));
    EXPECT_EQ(balance(paper), n("-800.00"));
}

TEST_F(PlMoneyTest, BadInputIsRefusedAndWritesNothing) {
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZAR")}, {"cd_value", Value(n("0"))}});
    struct Case {
        std::function<void(PlMoneyEntry&)> change;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {[](PlMoneyEntry& e) { e.amount = n("-5"); }, "Amount must be greater than zero,  "},
        {[](PlMoneyEntry& e) { e.amount = n("0"); }, "Amount Paid: Required"},
        {[](PlMoneyEntry& e) { e.curr = "XXX"; }, "Currency: Not found?"},
        {[](PlMoneyEntry& e) { e.curr = "ZAR"; e.base = n("10"); }, "The exchange rate of ZAR must be greater than zero.  "},
        {[](PlMoneyEntry& e) { e.date = Date::from_ymd(2023, 6, 1); }, "Valid date required"},
        {[](PlMoneyEntry& e) { e.ptype = "NOBANK"; },
         "Nominal Ledger account not found for payment type NOBANK?  Please correct, or use a different payment type.  "},
        {[](PlMoneyEntry& e) { e.ptype = "NOPE"; }, "NOPE not found?"},
        {[](PlMoneyEntry& e) { e.acode = "NOBODY"; }, "You must select a supplier"},
    };
    for (const Case& k : cases) {
        PlMoneyEntry e = entry(paper, "10.00");
        k.change(e);
        const std::string before = snapshot({"pl_th", "pl_ac", "nl_th"});
        auto r = pl_money_save(book(), e);
        ASSERT_FALSE(r) << k.reason;
        EXPECT_EQ(r.reason(), k.reason);
        EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th"}), before);
    }
}

// Paying the discounted amount of an invoice with early settlement terms: the payment
// allocated, the discount posted and allocated, the invoice settled, in one save.
TEST_F(PlMoneyTest, PaymentAllocatedWithItsEarlySettlementDiscount) {
    const std::string inv = invoice(paper, "1200.00");
    set(inv, {{"th_eper", Value(n("2"))}, {"th_eval", Value(n("1176.00"))}, {"th_edate", Value(Date::from_ymd(2025, 3, 31))}});
    PlMoneyEntry e = entry(paper, "1176.00");
    e.allocate_to = inv;
    e.early_settlement = inv;
    auto r = pl_money_save(book(), e);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_TRUE(r->allocated);
    EXPECT_EQ(r->ostdg, n("0.00"));
    ASSERT_FALSE(r->esd_tcode.empty());
    EXPECT_EQ(field(r->esd_tcode, "th_value").number(), n("-24.00"));
    EXPECT_EQ(hist(inv), "H");
    EXPECT_EQ(hist(r->esd_tcode), "H");
    EXPECT_EQ(balance(paper), n("0.00"));
}

// An edit: the old payment deleted and the new one posted, to another supplier too.
TEST_F(PlMoneyTest, AnEditMovesThePaymentToTheSupplierChosen) {
    const std::string inv = invoice(paper, "120.00");
    PlMoneyEntry e = entry(paper, "100.00");
    e.allocate_to = inv;
    auto first = pl_money_save(book(), e);
    ASSERT_TRUE(first) << first.reason();
    set(first->tcode, {{"th_dispute", Value("Y")}});
    PlMoneyEntry changed = entry(haulage, "70.00");
    auto r = pl_money_save(book(), changed, first->tcode);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist(first->tcode), "D");
    EXPECT_EQ(ostdg(inv), n("120.00"));  // the deletion undid the allocation
    EXPECT_EQ(balance(paper), n("120.00"));
    EXPECT_EQ(balance(haulage), n("-70.00"));
    EXPECT_EQ(field(r->tcode, "th_dispute").text(), "Y");
    EXPECT_EQ(field(r->tcode, "th_cdate").date(), field(first->tcode, "th_cdate").date());
    EXPECT_FALSE(field(r->tcode, "th_eddate").date().blank());
}

// An edit killed with SIGKILL in a real child process leaves the old payment or the new
// one, never both or neither.
TEST_F(PlMoneyTest, AnEditKilledLeavesTheOldPaymentOrTheNew) {
    const std::string old = payment(paper, "100.00");
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const pid_t pid = in_child([&](const Book& b) {
        close(gate[0]);
        PlMoneyEntry e = entry(paper, "60.00");
        for (int i = 0; i < 200; ++i) {
            if (i == 0) (void)!write(gate[1], "x", 1);
            auto r = pl_money_save(b, e, old);
            if (!r) break;
        }
    });
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    usleep(20000);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(gate[0]);
    // One live payment, and the balance its.
    int live = 0;
    Decimal sum;
    db::DataSession s(environment());
    db::Cursor& th = s.open("pl_th");
    th.set_order(db::record_order);
    for (th.go_top(); !th.eof(); th.skip())
        if (th.integer("th_type") == 4 && th.trimmed("th_hist") == "C") {
            ++live;
            sum += th.number("th_value");
        }
    EXPECT_EQ(live, 1);
    EXPECT_EQ(balance(paper), sum);
}

// The three kinds as one table: the record's sign and amounts, th_pdate, the balance
// and both legs (base and currency columns), in the base currency and at 1.25; a bounced
// payment and a refund allocated to the payment or credit they undo.
TEST_F(PlMoneyTest, PaymentBouncedPaymentAndRefundRecordsAndLegs) {
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
    struct Case {
        int type;
        const char *curr, *amount, *base;
        const char *value, *cvalue;  // th_value, th_cvalue
        const char *bank, *cbank;    // the bank's debit - credit, in base and in the currency
        bool pdate_today;
    };
    const std::vector<Case> cases = {
        {kind::payment, "GBP", "250.00", "250.00", "-250.00", "-250.00", "-250.00", "-250.00", false},
        {kind::payment, "USD", "1000.00", "800.00", "-800.00", "-1000.00", "-800.00", "-1000.00", false},
        {kind::bounced_payment, "GBP", "250.00", "250.00", "250.00", "250.00", "250.00", "250.00", true},
        {kind::bounced_payment, "USD", "1000.00", "800.00", "800.00", "1000.00", "800.00", "1000.00", true},
        {kind::refund, "GBP", "120.00", "120.00", "120.00", "120.00", "120.00", "120.00", false},
        {kind::refund, "USD", "1000.00", "800.00", "800.00", "1000.00", "800.00", "1000.00", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.type) + " " + k.curr);
        const Decimal before = balance(paper);
        PlMoneyEntry e = entry(paper, k.amount);
        e.type = k.type;
        e.curr = k.curr;
        e.base = n(k.base);
        auto r = pl_money_save(book(), e);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(field(r->tcode, "th_type").number(), Decimal(k.type));
        EXPECT_EQ(field(r->tcode, "th_value").number(), n(k.value));
        EXPECT_EQ(ostdg(r->tcode), n(k.value));
        EXPECT_EQ(field(r->tcode, "th_cvalue").number(), n(k.cvalue));
        EXPECT_EQ(text::trim(field(r->tcode, "th_ptype").text()), "CHQ");
        EXPECT_EQ(field(r->tcode, "th_pdate").date(), k.pdate_today ? Date::from_ymd(2025, 3, 14) : Date());
        EXPECT_EQ(on(r->tcode, bank), n(k.bank));
        EXPECT_EQ(on(r->tcode, bank, "th_cdebit", "th_ccredit"), n(k.cbank));
        EXPECT_EQ(on(r->tcode, creditors), -n(k.bank));
        EXPECT_EQ(on(r->tcode, creditors, "th_cdebit", "th_ccredit"), -n(k.cbank));
        EXPECT_EQ(balance(paper), (before + n(k.value)).round(2));
    }

    // The bounced payment allocated to the payment that bounced; the refund to a credit note.
    const std::string pay = payment(haulage, "250.00");
    PlMoneyEntry bounced = entry(haulage, "250.00");
    bounced.type = kind::bounced_payment;
    bounced.allocate_to = pay;
    auto b = pl_money_save(book(), bounced);
    ASSERT_TRUE(b) << b.reason();
    EXPECT_TRUE(b->allocated) << b->allocation_refused;
    EXPECT_EQ(hist(pay), "H");
    EXPECT_EQ(hist(b->tcode), "H");
    const std::string credit = invoice(haulage, "-120.00");
    PlMoneyEntry refund = entry(haulage, "120.00");
    refund.type = kind::refund;
    refund.allocate_to = credit;
    auto f = pl_money_save(book(), refund);
    ASSERT_TRUE(f) << f.reason();
    EXPECT_EQ(hist(credit), "H");
    EXPECT_EQ(balance(haulage), n("0.00"));

    // The refusals of the kinds' own texts; nothing written.
    const std::string before = snapshot({"pl_th", "pl_ac", "nl_th"});
    PlMoneyEntry neg = entry(paper, "-5.00");
    neg.type = kind::refund;
    EXPECT_EQ(pl_money_save(book(), neg).reason(), "Amount of refund must be greater than zero,  ");
    PlMoneyEntry odd = entry(paper, "5.00");
    odd.type = kind::bounced_payment;
    odd.curr = "XXX";
    EXPECT_EQ(pl_money_save(book(), odd).reason(), "XXX not found?");
    EXPECT_EQ(pl_money_save(book(), odd, pay).reason(), "XXX not found?");
    odd.curr = "GBP";
    EXPECT_EQ(pl_money_save(book(), odd, pay).reason(), "Supplier bounced payment record not found?  ");
    EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th"}), before);
}

}  // namespace
}  // namespace acc::purchase

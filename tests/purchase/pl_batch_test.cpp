// Purchase payment batches through the engine: the records under ledger "P", posting
// with the oldest-first allocation walk, another currency, the refusals that post
// nothing, the same figures as payments posted one by one, a batch held elsewhere, and a
// posting killed in another process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>


#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "purchase/pl_alloc.h"
#include "purchase/pl_batch.h"
#include "purchase/pl_payment.h"
#include "support/held_elsewhere.h"
#include "support/pl_posting_fixture.h"
#include "support/stop_mid_write.h"

namespace acc::purchase {
namespace {

namespace pl_th = data::pl_th;
namespace nl_th = data::nl_th;

Decimal n(const char* s) { return Decimal::parse(s); }
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class PlBatchTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"ac_bh", "ac_bt"}) create(t);
        set_slot(frame::counter::batch, 1);
        tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
        tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_value", Value(Decimal(0))}});
    }
    static BatchLine pay(const std::string& accno, const char* amount, const char* curr = "GBP",
                         const char* ptype = "CHQ", Date date = d(2025, 3, 12)) {
        BatchLine l;
        l.accno = accno;
        l.tdate = date;
        l.value = -n(amount);
        l.pmeth = ptype;
        l.curr = curr;
        l.ref = "CH1001";
        return l;
    }
    Batch batch(std::vector<BatchLine> lines, bool alloc = true) {
        Batch b = pl_batch_new(book());
        b.lines = std::move(lines);
        b.alloc = alloc;
        return b;
    }
    std::string text_of(const std::string& tcode, const char* f) {
        const Value v = field(tcode, f);
        return v.kind() == Value::Kind::Text ? text::trim(v.text()) : v.to_display();
    }
    // The legs of a transaction's group: account, debit, credit, currency debit and credit.
    std::vector<std::string> legs(const std::string& tcode) {
        const std::string group = text::trim(field(tcode, "th_nlpost").text());
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& t = s.open("nl_th");
        t.set_order(nl_th::by_group);
        t.scan(text::pad_left(group, 8), [&](db::Cursor& r) {
            v.push_back(text::trim(nominal::get_nl_accno(book(), r.text(nl_th::th_ncode))) + " " +
                        r.number(nl_th::th_debit).to_string(2) + " " + r.number(nl_th::th_credit).to_string(2) + " " +
                        r.number(nl_th::th_cdebit).to_string(2) + " " + r.number(nl_th::th_ccredit).to_string(2));
            return true;
        });
        return v;
    }
    // A supplier's transactions in code order as "type value ostdg hist ptype".
    std::vector<std::string> items(const std::string& acode) {
        std::vector<std::string> v;
        db::DataSession s(environment());
        db::Cursor& th = s.open("pl_th");
        th.set_order(pl_th::by_code);
        th.scan("", [&](db::Cursor& r) {
            if (r.text(pl_th::th_acode) == acode)
                v.push_back(text::rtrim(std::to_string(r.integer(pl_th::th_type)) + " " +
                                        r.number(pl_th::th_value).to_string(2) + " " +
                                        r.number(pl_th::th_ostdg).to_string(2) + " " + r.trimmed(pl_th::th_hist) + " " +
                                        r.trimmed(pl_th::th_ptype)));
            return true;
        });
        return v;
    }
};

// Saved and read back under "P" (a sales batch's code reads as none); the header adds the
// base amounts (100.00 USD at 1.25 is 80.00); the list; deleting one held elsewhere is
// refused, a posted one goes with its lines and leaves its payments.
TEST_F(PlBatchTest, RecordsListAndDelete) {
    Batch b = batch({pay("PAPER", "100.00", "USD"), pay("HAULAGE", "20.00")});
    ASSERT_TRUE(pl_batch_save(book(), b));
    std::optional<Batch> r = pl_batch_read(book(), b.bcode);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->ledger, "P");
    EXPECT_EQ(r->type, batch_kind::payments);
    EXPECT_EQ(r->value, n("-100.00"));
    EXPECT_EQ(r->trans, 2);
    EXPECT_TRUE(r->alloc);
    EXPECT_EQ(r->lines[0].value, n("-100.00"));
    EXPECT_EQ(r->lines[0].curr, "USD");
    EXPECT_TRUE(r->lines[0].desc.empty());

    Batch sold = sales::sl_batch_new(book(), "S", batch_kind::payments);
    ASSERT_TRUE(sales::sl_batch_save(book(), sold));
    EXPECT_FALSE(pl_batch_read(book(), sold.bcode));
    EXPECT_EQ(pl_batch_delete(book(), sold.bcode).reason(), "Could not find this batch?  ");
    EXPECT_FALSE(pl_batch_save(book(), sold));

    Batch posted = batch({pay("PAPER", "5.00")});
    ASSERT_TRUE(pl_batch_post(book(), posted));
    auto codes = [](const std::vector<BatchListRow>& rows) {
        std::vector<std::string> v;
        for (const BatchListRow& row : rows) v.push_back(text::trim(row.bcode));
        return v;
    };
    const std::string u = text::trim(b.bcode), p = text::trim(posted.bcode);
    BatchListPages pages(10);
    pages.reset("P", false);
    EXPECT_EQ(codes(pages.read(book(), 0)), (std::vector<std::string>{u}));
    pages.reset("P", true);
    EXPECT_EQ(codes(pages.read(book(), 0)), (std::vector<std::string>{p, u}));

    {
        auto other = acc::testing::held_elsewhere(environment().folders(), data::ac_bh::by_code, b.bcode);
        const auto refused = pl_batch_delete(book(), b.bcode);
        EXPECT_EQ(refused.reason(), "Batch in use by another user or form?");
        EXPECT_FALSE(pl_batch_post(book(), *r));
    }
    EXPECT_TRUE(pl_batch_read(book(), b.bcode));
    ASSERT_TRUE(pl_batch_delete(book(), posted.bcode));
    EXPECT_FALSE(pl_batch_read(book(), posted.bcode));
    EXPECT_EQ(items(paper), (std::vector<std::string>{"4 -5.00 -5.00 C CHQ"}));
}

// A payment of a batch: its record, the balance and the legs, in another currency at the
// rate of the day; the description keeps " (batch n)" within its 20 characters.
TEST_F(PlBatchTest, APaymentInAnotherCurrency) {
    set_slot(frame::counter::batch, 1234567);
    Batch b = batch({pay("PAPER", "100.00", "USD")}, false);
    b.lines[0].ref = "LONGREF1";
    const auto r = pl_batch_post(book(), b);
    ASSERT_TRUE(r) << r.reason();
    const std::string& t = r->tcodes[0];
    EXPECT_EQ(text_of(t, "th_type"), "4");
    EXPECT_EQ(field(t, "th_value").number(), n("-80.00"));
    EXPECT_EQ(field(t, "th_cvalue").number(), n("-100.00"));
    EXPECT_EQ(text_of(t, "th_curr"), "USD");
    EXPECT_EQ(text_of(t, "th_desc"), "LONG (batch 1234567)");
    EXPECT_EQ(text_of(t, "th_xref"), "1234567");
    EXPECT_EQ(text_of(t, "th_ref"), "CHQ");
    EXPECT_EQ(hist(t), "C");
    EXPECT_EQ(legs(t), (std::vector<std::string>{"1200 0.00 80.00 0.00 100.00", "2100 80.00 0.00 100.00 0.00"}));
    EXPECT_EQ(balance(paper), n("-80.00"));
    std::optional<Batch> after = pl_batch_read(book(), b.bcode);
    EXPECT_TRUE(after->posted());
    EXPECT_EQ(after->pwho, b.pwho);
    EXPECT_EQ(after->value, n("-80.00"));
    EXPECT_FALSE(pl_batch_post(book(), *after));
}

// The walk: oldest first past disputed items and credits, a remainder left on the
// payment, an item equal to what is left, the payment type on each item it settles;
// nothing allocated when the batch does not ask.
TEST_F(PlBatchTest, TheAllocationWalk) {
    struct Case {
        const char* what;
        std::vector<const char*> items;  // oldest first; negative: a credit note
        int disputed;                    // index of a disputed item, or -1
        const char* paid;
        bool allocate;
        std::vector<std::string> after;  // the supplier's items in code order, the payment last
    };
    const std::vector<Case> cases = {
        {"more than every item", {"60.00", "30.00"}, -1, "100.00", true,
         {"1 60.00 0.00 H CHQ", "1 30.00 0.00 H CHQ", "4 -100.00 -10.00 C CHQ"}},
        {"exactly the items", {"60.00", "40.00"}, -1, "100.00", true,
         {"1 60.00 0.00 H CHQ", "1 40.00 0.00 H CHQ", "4 -100.00 0.00 H CHQ"}},
        {"part of the second", {"60.00", "70.00"}, -1, "100.00", true,
         {"1 60.00 0.00 H CHQ", "1 70.00 30.00 C CHQ", "4 -100.00 0.00 H CHQ"}},
        {"the oldest disputed, a credit note", {"60.00", "-12.00", "70.00"}, 0, "70.00", true,
         {"1 60.00 60.00 C", "3 -12.00 -12.00 C", "1 70.00 0.00 H CHQ", "4 -70.00 0.00 H CHQ"}},
        {"not allocated", {"60.00"}, -1, "60.00", false, {"1 60.00 60.00 C", "4 -60.00 -60.00 C CHQ"}},
        {"no open items", {}, -1, "80.00", true, {"4 -80.00 -80.00 C CHQ"}},
    };
    int round = 0;
    for (const Case& k : cases) {
        const std::string accno = "WALK" + std::to_string(++round);
        const std::string acode = supplier(accno, "Walk", 1, 0);
        int i = 0;
        for (const char* v : k.items) {
            const std::string code = invoice(acode, v, d(2025, 3, 1 + i));
            if (i++ == k.disputed) set(code, {{"th_dispute", Value("Y")}});
        }
        Batch b = batch({pay(accno, k.paid)}, k.allocate);
        const auto r = pl_batch_post(book(), b);
        ASSERT_TRUE(r) << k.what << ": " << r.reason();
        EXPECT_EQ(items(acode), k.after) << k.what;
        Decimal owed = -n(k.paid);
        for (const char* v : k.items) owed += n(v);
        EXPECT_EQ(balance(acode), owed) << k.what;
    }

    // Two rows of one supplier: the second walks what the first left open.
    const std::string acode = supplier("TWICE", "Twice", 1, 0);
    invoice(acode, "50.00", d(2025, 3, 1));
    invoice(acode, "50.00", d(2025, 3, 2));
    Batch b = batch({pay("TWICE", "30.00"), pay("TWICE", "40.00")});
    ASSERT_TRUE(pl_batch_post(book(), b));
    EXPECT_EQ(items(acode), (std::vector<std::string>{"1 50.00 0.00 H CHQ", "1 50.00 30.00 C CHQ", "4 -30.00 0.00 H CHQ",
                                                      "4 -40.00 0.00 H CHQ"}));
}

// One bad row posts nothing: the rows named, the batch unposted, the books unchanged.
TEST_F(PlBatchTest, OneBadRowPostsNothing) {
    struct Case {
        const char* what;
        BatchLine bad;
        const char* reason;
    };
    for (const Case& k : std::vector<Case>{
             {"unknown supplier", pay("NOBODY", "5.00"), "Line 2: Supplier a/c NOBODY could not be found?"},
             {"closed period", pay("PAPER", "5.00", "GBP", "CHQ", d(2023, 6, 1)), "Line 2: Valid date required"},
             {"rate of 0", pay("PAPER", "5.00", "ZERO"), "Line 2: The exchange rate of ZERO must be greater than zero."},
             {"unknown currency", pay("PAPER", "5.00", "XXX"), "Line 2: Currency: Not found?"},
             {"payment type without a bank", pay("PAPER", "5.00", "GBP", "NOBANK"),
              "Line 2: Nominal Ledger account not found for payment type NOBANK?"},
             {"nothing paid", pay("PAPER", "0.00"), "Line 2: the amount paid must be above zero"},
         }) {
        const std::string before = snapshot({"pl_th", "pl_ac", "pl_ta", "nl_th"});
        Batch b = batch({pay("HAULAGE", "1.00"), k.bad});
        ASSERT_TRUE(pl_batch_save(book(), b));
        const auto r = pl_batch_post(book(), b);
        ASSERT_FALSE(r) << k.what;
        EXPECT_NE(r.reason().find(k.reason), std::string::npos) << k.what << ": " << r.reason();
        EXPECT_EQ(r.reason().find("Line 1"), std::string::npos) << k.what;
        EXPECT_FALSE(pl_batch_read(book(), b.bcode)->posted()) << k.what;
        EXPECT_EQ(snapshot({"pl_th", "pl_ac", "pl_ta", "nl_th"}), before) << k.what;
    }
}

// A posted batch makes the payments, balances, allocations and legs of the same payments
// posted one by one and allocated item by item.
TEST_F(PlBatchTest, SameFiguresAsOneByOne) {
    const std::string twin = supplier("TWIN", "Twin", 1, 0);
    std::vector<std::string> mine, its;
    for (const std::string& acode : {paper, twin})
        for (int i = 0; i < 3; ++i) (acode == paper ? mine : its).push_back(invoice(acode, "40.00", d(2025, 3, 1 + i)));
    Batch b = batch({pay("PAPER", "50.00"), pay("PAPER", "50.00", "USD")});
    const auto r = pl_batch_post(book(), b);
    ASSERT_TRUE(r) << r.reason();

    std::vector<std::string> singles;
    for (const auto& [amount, curr, base] : {std::tuple{"50.00", "GBP", "50.00"}, {"50.00", "USD", "40.00"}}) {
        PlMoneyEntry e = entry(twin, amount);
        e.curr = curr;
        e.base = n(base);
        auto one = pl_money_save(book(), e);
        ASSERT_TRUE(one) << one.reason();
        singles.push_back(one->tcode);
    }
    ASSERT_TRUE(pl_allocate(book(), singles[0], its[0]));
    ASSERT_TRUE(pl_allocate(book(), singles[0], its[1]));
    ASSERT_TRUE(pl_allocate(book(), singles[1], its[1]));
    ASSERT_TRUE(pl_allocate(book(), singles[1], its[2]));
    for (size_t i = 0; i < singles.size(); ++i) {
        for (const char* f : {"th_value", "th_cvalue", "th_ostdg", "th_hist", "th_ref", "th_ptype"})
            EXPECT_EQ(text_of(r->tcodes[i], f), text_of(singles[i], f)) << f;
        EXPECT_EQ(legs(r->tcodes[i]), legs(singles[i])) << i;
    }
    for (size_t i = 0; i < mine.size(); ++i) {
        EXPECT_EQ(ostdg(mine[i]), ostdg(its[i])) << i;
        EXPECT_EQ(hist(mine[i]), hist(its[i])) << i;
    }
    EXPECT_EQ(balance(paper), balance(twin));
}

// A posting killed in another process leaves the batch unposted and nothing of it; posted
// here afterwards, whole.
TEST_F(PlBatchTest, PostingKilledLeavesNothing) {
    for (int i = 0; i < 200; ++i) invoice(i % 2 ? paper : haulage, "12.00", d(2025, 3, 1 + i % 9));
    std::vector<BatchLine> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back(pay(i % 2 ? "PAPER" : "HAULAGE", "1.00"));
    Batch b = batch(lines);
    ASSERT_TRUE(pl_batch_save(book(), b));
    const std::string bcode = b.bcode;
    expect_killed_batch_post_leaves_nothing(bcode, {"pl_th", "pl_ac", "pl_ta", "nl_th", "ac_bh"});
    std::optional<Batch> again = pl_batch_read(book(), bcode);
    const auto r = pl_batch_post(book(), *again);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tcodes.size(), 1000u);
    EXPECT_EQ(balance(paper), n("700.00"));
}

}  // namespace
}  // namespace acc::purchase

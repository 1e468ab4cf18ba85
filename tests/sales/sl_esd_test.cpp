// The early settlement discount: its amounts with and without tax and in another
// currency, its legs, its allocation, and its deletion.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "sales/sl_alloc.h"
#include "sales/sl_delete.h"
#include "sales/sl_esd.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

namespace TH = data::sl_th;
namespace AC = data::sl_ac;

// Fixture for posting early settlement discounts, either worked out from an invoice's early
// payment amount or keyed by hand. The tests post documents through the ledger, take balances just
// before the step under test, then read headers, legs, balance and balance tax back, so a
// difference belongs to that step alone. The discount account and tax table must be in place
// before a discount is posted, and a keyed discount also needs open_periods().
class SlEsdTest : public SalesStockTest {
protected:
    // The base SetUp runs first because adding an account, storing a setting and changing the
    // company all work on what it creates. The rate goes in at index 1, the number paid_invoice()
    // gives its tax, and its description is what WithTaxAndItsDeletion expects on the tax record.
    void SetUp() override {
        SalesStockTest::SetUp();
        esd = add_account("4010", "Early settlement discounts", nominal::expense);
        set_text(data::ac_st::sl_esd_account, esd);
        change([&](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax_level[0] = "VAT";
            c.app_tax_tables.app_tax_rate[1].desc = "Standard rate";
            c.app_tax_tables.app_tax_rate[1].flags = "       ";
        });
    }
    // The account periods the keyed discount's date is checked against.
    void open_periods() {
        change([&](frame::CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    }
    // SetUp leaves this setting alone, so a test that doesn't call this posts its discount with
    // tax. KeyedDiscount switches between 1, with tax, and 2, without.
    void without_tax() {
        change([&](frame::CompanyContext& c) { c.app_esd_sl_tax = 2; });
    }
    // A posted invoice of 100 + 20 tax payable at `eval` when paid early, paid `paid`.
    std::string paid_invoice(const char* eval, const char* paid) {
        // The total is 120.00, so an `eval` of 117.60 offers a discount of 2.40. `paid` is
        // negative, as a payment is: "-117.60" leaves 2.40 outstanding once allocated. The early
        // amount is written to the header before posting.
        const std::string inv = document({.acode = terms, .lines = {{"100.00"}}, .taxes = {{1, "20.00"}}});
        header(*ds, inv).replace(TH::th_eval, Value(n(eval)));
        // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(sl_post_invoice(book(), inv, "N"));
        const std::string pay = payment(terms, paid);
        EXPECT_TRUE(sl_allocate(book(), pay, inv));
        return inv;
    }
    Decimal balvat() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        ac.set_order(AC::by_code);
        EXPECT_TRUE(ac.seek_exact(terms));
        return ac.number(AC::ac_balvat);
    }
    // The live legs of a group as "account debit credit".
    std::vector<std::string> legs(const std::string& tcode) {
        // The header's th_nlpost is the key of its legs. Rows with th_dlwho filled in are skipped,
        // so a deleted transaction gives an empty list. The legs come in index order, and the
        // expected lists depend on it: discount account, debtors, then tax.
        db::DataSession s(environment());
        db::Cursor& th = header(s, tcode);
        const std::string group = th.text(TH::th_nlpost);
        std::vector<std::string> out;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(data::nl_th::by_group);
        nl.scan(group, [&](db::Cursor& r) {
            if (r.trimmed("th_dlwho").empty())
                out.push_back(text::trim(r.text("th_ncode")) + " " + r.number("th_debit").to_string(2) + " " +
                              r.number("th_credit").to_string(2));
            return true;
        });
        return out;
    }
    std::string esd;
};

TEST_F(SlEsdTest, WithoutTax) {
    without_tax();
    const std::string inv = paid_invoice("117.60", "-117.60");
    // Read after the payment, so the 2.40 checked below is the discount's effect alone.
    const Decimal before = balance(terms);
    auto r = sl_post_early_settlement(book(), inv, d(2025, 3, 12));
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->value, n("-2.40"));
    EXPECT_TRUE(r->allocated);
    EXPECT_EQ(balance(terms), before - n("2.40"));
    EXPECT_EQ(legs(r->tcode), (std::vector<std::string>{text::trim(esd) + " 2.40 0.00", text::trim(debtors) + " 0.00 2.40"}));
    db::Cursor& th = header(*ds, r->tcode);
    EXPECT_EQ(th.integer(TH::th_type), 10);
    EXPECT_EQ(th.trimmed(TH::th_desc), "Inv INV1");
    EXPECT_EQ(th.trimmed(TH::th_ref), "TEST");
    EXPECT_EQ(th.trimmed(TH::th_hist), "H");
    EXPECT_EQ(header(*ds, inv).trimmed(TH::th_hist), "H");
    EXPECT_EQ(count("sl_tx"), 1);  // the invoice's only
    // Nothing more outstanding: nothing more to post.
    auto again = sl_post_early_settlement(book(), inv, d(2025, 3, 12));
    // A second call with nothing left to settle succeeds with an empty code; it is not a refusal.
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->tcode.empty());
}

// With a single 20% level: 2.00 to the discount account, 0.40 to tax, 2.40 off debtors;
// the balance tax falls with it, and the delete puts it back.
TEST_F(SlEsdTest, WithTaxAndItsDeletion) {
    const std::string inv = paid_invoice("117.60", "-117.60");
    const Decimal vat = balvat();
    auto r = sl_post_early_settlement(book(), inv, d(2025, 3, 12));
    ASSERT_TRUE(r) << r.reason();
    // The discount includes its tax: 2.40 x 20 / 120 = 0.40, leaving 2.00 for the discount
    // account. The result and the tax record carry it as negative, while the legs show it as a
    // positive debit.
    EXPECT_EQ(r->tax, n("-0.40"));
    EXPECT_EQ(legs(r->tcode), (std::vector<std::string>{text::trim(esd) + " 2.00 0.00", text::trim(debtors) + " 0.00 2.40",
                                                       text::trim(tax) + " 0.40 0.00"}));
    EXPECT_EQ(balvat(), vat - n("0.40"));
    db::Cursor& tx = table("sl_tx");
    tx.set_order(data::sl_tx::by_transaction);
    ASSERT_TRUE(tx.seek(r->tcode));
    // The goods figure is the whole 2.40 with its tax still in it, not the net 2.00.
    EXPECT_EQ(tx.number(data::sl_tx::tx_goods), n("-2.40"));
    EXPECT_EQ(tx.number(data::sl_tx::tx_tax1), n("-0.40"));
    EXPECT_EQ(tx.trimmed(data::sl_tx::tx_desc), "Standard rate");

    auto del = sl_delete_transaction(book(), r->tcode);
    ASSERT_TRUE(del) << del.reason();
    EXPECT_EQ(balvat(), vat);
    // The allocation is undone as well, so the invoice is again short by what the payment left.
    EXPECT_EQ(header(*ds, inv).number(TH::th_ostdg), n("2.40"));
    EXPECT_TRUE(legs(r->tcode).empty());
}

TEST_F(SlEsdTest, OtherCurrencyAndShortPayment) {
    without_tax();
    // 100.00 in euros, 80.00 in pounds, payable at 98.00 euros.
    const std::string inv = document({.acode = terms, .lines = {{"80.00"}}, .curr = "EUR"});
    header(*ds, inv).replace({{TH::th_cvalue, Value(n("100"))}, {TH::th_eval, Value(n("98"))}});
    ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
    auto r = sl_post_early_settlement(book(), inv, d(2025, 3, 12));
    ASSERT_TRUE(r) << r.reason();
    // 100 - 98 gives 2.00 euros of discount, and at the invoice's own rate 2 x 80 / 100 = 1.60
    // pounds. No payment has been allocated here, and the discount is still posted.
    EXPECT_EQ(r->value, n("-1.60"));
    EXPECT_EQ(header(*ds, r->tcode).number(TH::th_cvalue), n("-2"));

    // The payment left less outstanding than the discount: the invoice is settled and the
    // rest of the discount stays outstanding on it.
    const std::string short_paid = paid_invoice("117.60", "-119.00");
    auto s = sl_post_early_settlement(book(), short_paid, d(2025, 3, 12));
    ASSERT_TRUE(s) << s.reason();
    // 120.00 - 119.00 leaves 1.00 on the invoice. The 2.40 discount clears that and keeps -1.40,
    // so its history mark is "C", where the fully allocated one in WithoutTax has "H".
    EXPECT_EQ(header(*ds, short_paid).number(TH::th_ostdg), n("0"));
    EXPECT_EQ(header(*ds, s->tcode).number(TH::th_ostdg), n("-1.40"));
    EXPECT_EQ(header(*ds, s->tcode).trimmed(TH::th_hist), "C");
}

// A discount keyed by hand, without and with tax, in the base currency and at a rate of
// 1.25: its record, legs and allocation; refusals write nothing.
TEST_F(SlEsdTest, KeyedDiscount) {
    open_periods();
    struct Case {
        const char* what;
        bool with_tax;
        const char* curr;
        const char* discount;
        // The amount in the base currency as keyed. Zero goes with the cases in base currency,
        // where the value is expected to equal the discount itself.
        const char* base;
        const char* value, *cvalue, *tax;
        std::vector<std::string> legs;
    };
    // The rate is currency units to the pound: 10 / 1.25 = 8.00.
    ds->get("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
    for (const Case& k : std::vector<Case>{
             {"without tax", false, "", "10", "0", "-10.00", "-10.00", "0.00",
              {text::trim(esd) + " 10.00 0.00", text::trim(debtors) + " 0.00 10.00"}},
             {"at a rate of 1.25", false, "USD", "10", "8", "-8.00", "-10.00", "0.00",
              {text::trim(esd) + " 8.00 0.00", text::trim(debtors) + " 0.00 8.00"}},
             {"with tax", true, "GBP", "12", "0", "-12.00", "-12.00", "-2.00",
              {text::trim(esd) + " 10.00 0.00", text::trim(debtors) + " 0.00 12.00", text::trim(tax) + " 2.00 0.00"}},
         }) {
        SCOPED_TRACE(k.what);
        change([&](frame::CompanyContext& c) { c.app_esd_sl_tax = k.with_tax ? 1 : 2; });
        const std::string inv = document({.acode = terms, .lines = {{"400.00"}}, .ref = "INV4"});
        ASSERT_TRUE(sl_post_invoice(book(), inv, "N"));
        // Taken after the new invoice is posted, since each case adds another 400.00 to the same
        // customer.
        const Decimal before = balance(terms), vat = balvat();
        EsdEntry e{.acode = terms, .date = d(2025, 3, 12), .curr = k.curr, .discount = n(k.discount),
                   .base = n(k.base), .ref = "Inv INV4", .notes = "Paid in time", .allocate_to = inv};
        auto r = sl_esd_save(book(), e);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_TRUE(r->allocated);
        db::Cursor& th = header(*ds, r->tcode);
        EXPECT_EQ(th.integer(TH::th_type), kind::early_settlement);
        EXPECT_EQ(th.number(TH::th_value).to_string(2), k.value);
        EXPECT_EQ(th.number(TH::th_cvalue).to_string(2), k.cvalue);
        EXPECT_EQ(th.number(TH::th_tax).to_string(2), k.tax);
        EXPECT_EQ(th.trimmed(TH::th_notes), "Paid in time");
        EXPECT_EQ(legs(r->tcode), k.legs);
        EXPECT_EQ(balance(terms), before + n(k.value));
        // Settled at once, its tax is in nothing outstanding (nor was any in the invoice).
        EXPECT_EQ(balvat(), vat);
        EXPECT_EQ(header(*ds, inv).number(TH::th_ostdg), n("400") + n(k.value));
    }
    // Taken after the successful cases and compared once after the refusals, so a row left by one
    // of them in these tables shows up.
    const std::string before = snapshot({"sl_th", "sl_tx", "sl_ac", "nl_th"});
    for (auto [edit, reason] : std::vector<std::pair<std::function<void(EsdEntry&)>, const char*>>{
             {[](EsdEntry& e) { e.discount = n("-5"); }, "The discount must be greater than zero.  "},
             {[](EsdEntry& e) { e.discount = Decimal(0); }, "The discount must be greater than zero.  "},
             {[](EsdEntry& e) { e.date = d(2023, 1, 5); }, "Valid date required"},
             {[&](EsdEntry& e) { e.acode = internal; }, "You must select a customer"},
         }) {
        // A valid entry, in which each edit spoils one field. The reasons are compared whole, down
        // to the two trailing spaces.
        EsdEntry e{.acode = terms, .date = d(2025, 3, 12), .discount = n("5")};
        edit(e);
        EXPECT_EQ(sl_esd_save(book(), e).reason(), reason);
    }
    EXPECT_EQ(snapshot({"sl_th", "sl_tx", "sl_ac", "nl_th"}), before);
}

// A with-tax discount edited and then deleted leaves the balance tax as it was.
TEST_F(SlEsdTest, KeyedWithTaxEditedAndDeleted) {
    open_periods();
    const Decimal vat = balvat(), before = balance(terms);
    auto r = sl_esd_save(book(), EsdEntry{.acode = terms, .date = d(2025, 3, 12), .discount = n("12")});
    ASSERT_TRUE(r) << r.reason();
    // No allocate_to is given, so the discount stays outstanding and its tax counts in the balance
    // tax: 12 x 20 / 120 = 2. In KeyedDiscount the allocated one leaves that figure unchanged.
    EXPECT_EQ(balvat(), vat - n("2"));
    // An edit writes a new transaction under its own code and marks the old one "D", so later
    // steps must use edited->tcode. The balance falls by 6, not 18, because the old discount is
    // taken back.
    auto edited = sl_esd_save(book(), EsdEntry{.acode = terms, .date = d(2025, 3, 12), .discount = n("6")}, r->tcode);
    ASSERT_TRUE(edited) << edited.reason();
    EXPECT_EQ(header(*ds, r->tcode).trimmed(TH::th_hist), "D");
    EXPECT_EQ(balvat(), vat - n("1"));
    EXPECT_EQ(balance(terms), before - n("6"));
    ASSERT_TRUE(sl_delete_transaction(book(), edited->tcode));
    EXPECT_EQ(balvat(), vat);
    EXPECT_EQ(balance(terms), before);
}

// An edit of a with-tax discount killed with SIGKILL in a real child process, again and
// again: one live discount is left, the old or the new, with the balance and the balance
// tax its own.
TEST_F(SlEsdTest, AnEditKilledLeavesTheOldDiscountOrTheNew) {
    open_periods();
    const Decimal vat = balvat(), before = balance(terms);
    auto first = sl_esd_save(book(), EsdEntry{.acode = terms, .date = d(2025, 3, 12), .discount = n("12")});
    ASSERT_TRUE(first) << first.reason();
    // The pipe lets the parent wait until the child has completed one edit, so the kill can't come
    // before the work has begun.
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    const std::string customer = terms;
    const pid_t pid = in_child([&](const Book& b) {
        close(gate[0]);
        db::DataSession& data = b.data;
        for (int i = 0; i < 400; ++i) {
            db::Cursor& th = data.is_open("sl_th") ? data.get("sl_th") : data.open("sl_th");
            th.set_order(TH::by_account_history);
            std::string live;
            // Replaced versions are marked "D" and drop out of this key, so the scan finds the
            // current discount. Returning false stops it at the first match.
            th.scan(customer + "C", [&](db::Cursor& r) {
                if (r.integer(TH::th_type) == 10) live = r.text(TH::th_tcode);
                return live.empty();
            });
            if (live.empty()) throw std::runtime_error("no live discount");
            // The amounts run from 6 to 12 and start again, so neighbouring versions differ (12 to
            // 6, 6 to 7) and a mix of old and new would not add up.
            auto r = sl_esd_save(b, EsdEntry{.acode = customer, .date = d(2025, 3, 12), .discount = Decimal(6 + i % 7)},
                                 live);
            if (!r) throw std::runtime_error(r.reason());
            if (i == 0) (void)!write(gate[1], "x", 1);
        }
    });
    // With the parent's write end closed, the read returns 0 if the child dies before its first
    // edit, where otherwise it would block for good.
    close(gate[1]);
    char x;
    ASSERT_EQ(read(gate[0], &x, 1), 1);
    // Time for more edits, so that the kill lands at an arbitrary point in the loop.
    usleep(20000);
    // SIGKILL can't be caught, so the child runs no destructor or rollback of its own.
    kill(pid, SIGKILL);
    // Waiting makes sure the child is gone before the tables are read.
    waitpid(pid, nullptr, 0);
    close(gate[0]);
    db::DataSession s(environment());
    db::Cursor& th = s.open("sl_th");
    th.set_order(TH::by_account_history);
    int live = 0;
    Decimal value, tax;
    th.scan(terms + "C", [&](db::Cursor& r) {
        // The scan doesn't stop at the first match, so a second live discount would be counted.
        // Value and tax come from the last match, which is why the count must be 1 before they are
        // used.
        if (r.integer(TH::th_type) == 10) ++live, value = r.number(TH::th_value), tax = r.number(TH::th_tax);
        return true;
    });
    ASSERT_EQ(live, 1);
    // The value and tax are negative, so adding them to the figures taken before the first
    // discount gives what the survivor alone should leave.
    EXPECT_EQ(balance(terms), before + value);
    EXPECT_EQ(balvat(), vat + tax);
}

}  // namespace
}  // namespace acc::sales::testing

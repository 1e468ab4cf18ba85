// The early settlement discount of a purchase invoice: without tax, with tax, a tax code
// missing from the code table, another currency, and nothing to post.
#include <gtest/gtest.h>

#include <functional>

#include "purchase/pl_alloc.h"
#include "purchase/pl_esd.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

// The tests set up company options and invoices, post a discount, then read the result back from
// the tables rather than trusting the returned struct alone.
class PlEsdTest : public testing::PlPostingTest {
protected:
    // Debit - credit of the discount's legs on an account.
    Decimal on(const std::string& code, const std::string& account) {
        // Legs are summed in a session of their own, over the whole table in record order, so
        // several legs on one account add up. A net credit comes out negative. The transaction
        // code is compared as stored, so pass the code exactly as the posting returned it.
        db::DataSession s(environment());
        Decimal sum;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == code && nl.text("th_ncode") == account) sum += nl.number("th_debit") - nl.number("th_credit");
        return sum;
    }
    // th_eval is what remains payable once the discount is taken, not the discount itself: value
    // 120.00 with eval 117.00 means a discount of 3.00.
    std::string discounted(const char* value, const char* eval) {
        const std::string inv = invoice(paper, value);
        set(inv, {{"th_eval", Value(n(eval))}});
        return inv;
    }
    const Date on_day = Date::from_ymd(2025, 3, 14);
};

TEST_F(PlEsdTest, WithoutTaxTheWholeDiscountGoesToTheDiscountAccount) {
    change([](frame::CompanyContext& c) { c.app_esd_pl_tax = 2; });
    const std::string inv = discounted("120.00", "117.00");
    auto r = pl_post_early_settlement(book(), inv, on_day);
    ASSERT_TRUE(r) << r.reason();
    // 117.00 - 120.00 = -3.00. A discount is held as a negative value because it reduces what is
    // owed to the supplier.
    EXPECT_EQ(r->value, n("-3.00"));
    EXPECT_EQ(field(r->tcode, "th_type").number(), n("10"));
    EXPECT_EQ(text::trim(field(r->tcode, "th_desc").text()), "Inv SUP-INV1");
    // The posting also allocates the discount to its invoice: 120.00 - 3.00 leaves 117.00
    // outstanding, and the discount, used up in full, is marked "H".
    EXPECT_EQ(ostdg(inv), n("117.00"));
    EXPECT_EQ(hist(r->tcode), "H");
    EXPECT_EQ(on(r->tcode, discount_taken), n("-3.00"));
    // The legs must cancel out: creditors are debited by 3.00 and the discount account is credited
    // by 3.00.
    EXPECT_EQ(on(r->tcode, creditors), n("3.00"));
    EXPECT_EQ(balance(paper), n("117.00"));
}

TEST_F(PlEsdTest, WithTaxTheTaxGoesToTheCodesAccount) {
    change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
    set_text(data::ac_st::pl_esd_tax_code, " 1");
    const std::string inv = discounted("120.00", "117.00");
    auto r = pl_post_early_settlement(book(), inv, on_day);
    ASSERT_TRUE(r) << r.reason();
    // The 3.00 already includes tax. At 20%, 3.00 / 1.20 = 2.50 net, which leaves 0.50 tax, while
    // creditors still move by the full 3.00.
    EXPECT_EQ(r->tax, n("-0.50"));
    EXPECT_EQ(field(r->tcode, "th_tax").number(), n("-0.50"));
    EXPECT_EQ(on(r->tcode, discount_taken), n("-2.50"));
    EXPECT_EQ(on(r->tcode, tax), n("-0.50"));
    EXPECT_EQ(on(r->tcode, creditors), n("3.00"));
    EXPECT_EQ(count("pl_tx"), 2);  // the invoice's and the discount's
    // The supplier's tax balance falls with the discount too: 20.00 from the invoice less 0.50.
    EXPECT_EQ(balance(paper, "ac_balvat"), n("19.50"));
}

// A discount tax code not in the code table: a record without tax and no pl_tx row.
TEST_F(PlEsdTest, AMissingTaxCodeGivesADiscountWithoutTax) {
    change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
    set_text(data::ac_st::pl_esd_tax_code, "77");
    const std::string inv = discounted("120.00", "117.00");
    auto r = pl_post_early_settlement(book(), inv, on_day);
    // An unknown code is not a failure: the discount is still posted, with the full 3.00 on the
    // discount account. The single pl_tx row is the invoice's.
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tax, n("0"));
    EXPECT_EQ(count("pl_tx"), 1);
    EXPECT_EQ(on(r->tcode, discount_taken), n("-3.00"));
}

// Nothing outstanding, or nothing left by th_eval: nothing posted.
TEST_F(PlEsdTest, NothingIsPostedWithoutADiscountDue) {
    const std::string settled = discounted("120.00", "117.00");
    // The payment clears the invoice while th_eval still says 117.00, so this case depends on the
    // outstanding amount and the next one on th_eval equalling the value.
    ASSERT_TRUE(pl_allocate(book(), payment(paper, "120.00"), settled));
    const std::string none = discounted("60.00", "60.00");
    for (const std::string& inv : {settled, none}) {
        const std::string before = snapshot({"pl_th", "pl_ac", "nl_th"});
        auto r = pl_post_early_settlement(book(), inv, on_day);
        ASSERT_TRUE(r) << r.reason();
        // Having nothing to post counts as success with an empty code, so a caller must test tcode
        // to learn whether a discount exists. An unknown invoice, below, is a failure instead.
        EXPECT_TRUE(r->tcode.empty());
        EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th"}), before);
    }
    EXPECT_FALSE(pl_post_early_settlement(book(), "4242", on_day));
}

// A discount typed by the user, through the same writing part: without tax (base and at
// 1.25) and with tax, as one table; the allocation to the invoice picked; an edit that
// keeps the stamps and the dispute and moves the discount to another supplier; the
// refusals, which write nothing.
TEST_F(PlEsdTest, TypedDiscountsEditsAndRefusals) {
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("USD")}, {"cd_value", Value(n("1.25"))}});
    tables("ac_cd").append({{"cd_type", Value("C")}, {"cd_code", Value("ZERO")}, {"cd_value", Value(n("0"))}});
    // Tax is switched on for all the cases, so with_tax alone decides whether an entry carries
    // any.
    change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
    set_text(data::ac_st::pl_esd_tax_code, " 1");
    struct Case {
        const char* curr;
        const char* amount;
        bool with_tax;
        const char *value, *cvalue, *tax;     // th_value, th_cvalue, th_tax
        const char *to_discount, *to_tax;     // debit - credit on the discount and tax accounts
    };
    // The rate divides: USD 10.00 / 1.25 = 8.00 base, with 10.00 kept in th_cvalue. With tax, 6.00
    // splits into 5.00 net and 1.00 tax.
    for (const Case& k : {Case{"GBP", "6.00", false, "-6.00", "-6.00", "0.00", "-6.00", "0.00"},
                          Case{"USD", "10.00", false, "-8.00", "-10.00", "0.00", "-8.00", "0.00"},
                          Case{"GBP", "6.00", true, "-6.00", "-6.00", "-1.00", "-5.00", "-1.00"}}) {
        SCOPED_TRACE(std::string(k.curr) + (k.with_tax ? " with tax" : ""));
        // Read afresh each round, because the earlier discounts stay on the supplier's balance.
        const Decimal before = balance(paper);
        PlDiscountEntry e{.acode = paper, .date = on_day, .ref = "Inv SUP-INV1", .curr = k.curr,
                          .amount = n(k.amount), .with_tax = k.with_tax};
        auto r = pl_early_settlement_save(book(), e);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_EQ(field(r->tcode, "th_type").number(), n("10"));
        EXPECT_EQ(field(r->tcode, "th_value").number(), n(k.value));
        // No invoice was picked, so the whole discount remains outstanding.
        EXPECT_EQ(ostdg(r->tcode), n(k.value));
        EXPECT_EQ(field(r->tcode, "th_cvalue").number(), n(k.cvalue));
        EXPECT_EQ(field(r->tcode, "th_tax").number(), n(k.tax));
        EXPECT_EQ(text::trim(field(r->tcode, "th_desc").text()), "Inv SUP-INV1");
        EXPECT_EQ(on(r->tcode, discount_taken), n(k.to_discount));
        EXPECT_EQ(on(r->tcode, tax), n(k.to_tax));
        EXPECT_EQ(on(r->tcode, creditors), -n(k.value));
        EXPECT_EQ(balance(paper), (before + n(k.value)).round(2));
    }

    // Allocated to the invoice picked, then edited onto another supplier.
    const std::string inv = invoice(paper, "120.00");
    PlDiscountEntry e{.acode = paper, .date = on_day, .ref = "Prompt", .curr = "GBP", .amount = n("3.00"),
                      .notes = "Taken", .allocate_to = inv};
    auto first = pl_early_settlement_save(book(), e);
    ASSERT_TRUE(first) << first.reason();
    EXPECT_TRUE(first->allocated);
    EXPECT_EQ(ostdg(inv), n("117.00"));
    EXPECT_EQ(hist(first->tcode), "H");
    EXPECT_EQ(field(first->tcode, "th_notes").text(), "Taken");
    // The notes belong to the discount and must not reach the invoice.
    EXPECT_EQ(field(inv, "th_notes").text(), "");
    set(first->tcode, {{"th_dispute", Value("Y")}});
    const Decimal haulage_before = balance(haulage);
    PlDiscountEntry moved = e;
    moved.acode = haulage;
    // The invoice belongs to the first supplier, so the moved entry cannot keep it as its
    // allocation.
    moved.allocate_to.clear();
    auto edit = pl_early_settlement_save(book(), moved, first->tcode);
    ASSERT_TRUE(edit) << edit.reason();
    // An edit writes a new transaction and marks the old one "D". Undoing the old allocation puts
    // the invoice back to 117.00 + 3.00 = 120.00.
    EXPECT_NE(edit->tcode, first->tcode);
    EXPECT_EQ(hist(first->tcode), "D");
    EXPECT_EQ(ostdg(inv), n("120.00"));
    EXPECT_EQ(text::trim(field(edit->tcode, "th_dispute").text()), "Y");
    EXPECT_EQ(text::trim(field(edit->tcode, "th_cwho").text()), text::trim(field(first->tcode, "th_cwho").text()));
    EXPECT_FALSE(field(edit->tcode, "th_eddate").date().blank());
    EXPECT_EQ(balance(haulage), (haulage_before - n("3.00")).round(2));

    // Refusals: nothing written.
    struct Bad {
        std::function<void(PlDiscountEntry&)> change;
        const char* reason;
    };
    // Taken after the edit, so that only writes by the refused saves could change it.
    const std::string before = snapshot({"pl_th", "pl_ac", "pl_ta", "nl_th"});
    for (const Bad& b : std::vector<Bad>{
             {[](PlDiscountEntry& x) { x.amount = n("-1"); }, "Amount must be greater than zero,  "},
             {[](PlDiscountEntry& x) { x.curr = "ZERO"; }, "The exchange rate of ZERO must be greater than zero.  "},
             {[](PlDiscountEntry& x) { x.curr = "XXX"; }, "XXX not found?"},
             {[](PlDiscountEntry& x) { x.date = Date::from_ymd(2023, 6, 1); }, "Valid date required"},
             {[](PlDiscountEntry& x) { x.acode = "NOBODY"; }, "You must select a supplier"}}) {
        // Each case starts from a fresh copy of an entry that was accepted above, so just one
        // field is at fault.
        PlDiscountEntry x = e;
        b.change(x);
        EXPECT_EQ(pl_early_settlement_save(book(), x).reason(), b.reason);
    }
    // This comes last because the setting is not restored. The entry itself is unchanged, so the
    // refusal comes from the setup.
    set_text(data::ac_st::pl_esd_account, "");
    EXPECT_EQ(pl_early_settlement_save(book(), e).reason(),
              "No Nominal Ledger account has been set up for Early Settlement Discount. An account may exist, but you "
              "need to goto Purchase Ledger Setup Defaults and Variables to specify which account is the Early "
              "Settlement account.  ");
    EXPECT_EQ(snapshot({"pl_th", "pl_ac", "pl_ta", "nl_th"}), before);
}

}  // namespace
}  // namespace acc::purchase

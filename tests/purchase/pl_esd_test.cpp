// The early settlement discount of a purchase invoice: without tax, with tax, a tax code
// missing from the code table, another currency, and nothing to post.
#include <gtest/gtest.h>

#include "purchase/pl_alloc.h"
#include "purchase/pl_esd.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlEsdTest : public testing::PlPostingTest {
protected:
    // Debit - credit of the discount's legs on an account.
    Decimal on(const std::string& code, const std::string& account) {
        db::DataSession s(environment());
        Decimal sum;
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_tcode") == code && nl.text("th_ncode") == account) sum += nl.number("th_debit") - nl.number("th_credit");
        return sum;
    }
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
    EXPECT_EQ(r->value, n("-3.00"));
    EXPECT_EQ(field(r->tcode, "th_type").number(), n("10"));
    EXPECT_EQ(text::trim(field(r->tcode, "th_desc").text()), "Inv SUP-INV1");
    EXPECT_EQ(ostdg(inv), n("117.00"));
    EXPECT_EQ(hist(r->tcode), "H");
    EXPECT_EQ(on(r->tcode, discount_taken), n("-3.00"));
    EXPECT_EQ(on(r->tcode, creditors), n("3.00"));
    EXPECT_EQ(balance(paper), n("117.00"));
}

TEST_F(PlEsdTest, WithTaxTheTaxGoesToTheCodesAccount) {
    change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
    set_text(data::ac_st::pl_esd_tax_code, " 1");
    const std::string inv = discounted("120.00", "117.00");
    auto r = pl_post_early_settlement(book(), inv, on_day);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tax, n("-0.50"));
    EXPECT_EQ(field(r->tcode, "th_tax").number(), n("-0.50"));
    EXPECT_EQ(on(r->tcode, discount_taken), n("-2.50"));
    EXPECT_EQ(on(r->tcode, tax), n("-0.50"));
    EXPECT_EQ(on(r->tcode, creditors), n("3.00"));
    EXPECT_EQ(count("pl_tx"), 2);  // the invoice's and the discount's
    EXPECT_EQ(balance(paper, "ac_balvat"), n("19.50"));
}

// A discount tax code not in the code table: a record without tax and no pl_tx row.
TEST_F(PlEsdTest, AMissingTaxCodeGivesADiscountWithoutTax) {
    change([](frame::CompanyContext& c) { c.app_istax_pl = true; });
    set_text(data::ac_st::pl_esd_tax_code, "77");
    const std::string inv = discounted("120.00", "117.00");
    auto r = pl_post_early_settlement(book(), inv, on_day);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(r->tax, n("0"));
    EXPECT_EQ(count("pl_tx"), 1);
    EXPECT_EQ(on(r->tcode, discount_taken), n("-3.00"));
}

// Nothing outstanding, or nothing left by th_eval: nothing posted.
TEST_F(PlEsdTest, NothingIsPostedWithoutADiscountDue) {
    const std::string settled = discounted("120.00", "117.00");
    ASSERT_TRUE(pl_allocate(book(), payment(paper, "120.00"), settled));
    const std::string none = discounted("60.00", "60.00");
    for (const std::string& inv : {settled, none}) {
        const std::string before = snapshot({"pl_th", "pl_ac", "nl_th"});
        auto r = pl_post_early_settlement(book(), inv, on_day);
        ASSERT_TRUE(r) << r.reason();
        EXPECT_TRUE(r->tcode.empty());
        EXPECT_EQ(snapshot({"pl_th", "pl_ac", "nl_th"}), before);
    }
    EXPECT_FALSE(pl_post_early_settlement(book(), "4242", on_day));
}

}  // namespace
}  // namespace acc::purchase

// Deleting purchase transactions: a posted one reversed and kept as "D", a proforma or
// deleted one removed, a missing group warned about, a quick entry's partner let go.
#include <gtest/gtest.h>

#include "purchase/pl_alloc.h"
#include "purchase/pl_delete.h"
#include "purchase/pl_esd.h"
#include "support/pl_posting_fixture.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlDeleteTest : public testing::PlPostingTest {
protected:
    Decimal turnover(const std::string& acode, const char* year = "2025") {
        db::DataSession s(environment());
        db::Cursor& to = s.open("pl_to");
        to.set_order(data::pl_to::by_account_year);
        return to.seek_exact(acode + year) ? to.number("to_value") : Decimal(-1);
    }
    // Live legs of a posting group.
    int live_legs(const std::string& group) {
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        int k = 0;
        nl.set_order(db::record_order);
        for (nl.go_top(); !nl.eof(); nl.skip())
            if (nl.text("th_post") == group && text::trim(nl.text("th_dlwho")).empty()) ++k;
        return k;
    }
};

TEST_F(PlDeleteTest, APaymentAllocatedToTwoInvoicesReopensBoth) {
    const std::string a = invoice(paper, "60.00"), b = invoice(paper, "90.00"), pay = payment(paper, "100.00");
    ASSERT_TRUE(pl_allocate(book(), pay, a));
    ASSERT_TRUE(pl_allocate(book(), pay, b));
    const std::string group = field(pay, "th_nlpost").text();
    auto r = pl_delete_transaction(book(), pay);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, PlDeleted::reversed);
    EXPECT_EQ(hist(pay), "D");
    EXPECT_EQ(text::trim(field(pay, "th_dlwho").text()), text::trim(book().user).substr(0, 6));
    for (const auto& [code, left] : {std::pair{a, "60.00"}, {b, "90.00"}}) {
        EXPECT_EQ(hist(code), "C");
        EXPECT_EQ(ostdg(code), n(left));
    }
    EXPECT_EQ(count("pl_ta"), 0);
    EXPECT_EQ(balance(paper), n("150.00"));
    EXPECT_EQ(live_legs(group), 0);
    EXPECT_TRUE(warnings().empty());
}

TEST_F(PlDeleteTest, AnInvoiceTakesItsBalanceTaxAndTurnoverWithIt) {
    const std::string keep = invoice(paper, "60.00"), inv = invoice(paper, "120.00");
    ASSERT_TRUE(pl_delete_transaction(book(), inv));
    EXPECT_EQ(balance(paper), n("60.00"));
    EXPECT_EQ(balance(paper, "ac_balvat"), n("10.00"));
    EXPECT_EQ(turnover(paper), n("50.00"));
    // Its amounts stay for the reports of deleted transactions.
    EXPECT_EQ(field(inv, "th_value").number(), n("120.00"));
    EXPECT_EQ(ostdg(inv), n("120.00"));
}

// A group that cannot be found is warned about; the rest is done.
TEST_F(PlDeleteTest, AMissingGroupIsWarnedAboutAndTheDeletionGoesOn) {
    const std::string inv = invoice(paper, "120.00");
    const std::string group = field(inv, "th_nlpost").text();
    ASSERT_TRUE(nominal::nl_delete_batch(book(), group));
    ASSERT_TRUE(pl_delete_transaction(book(), inv));
    EXPECT_EQ(hist(inv), "D");
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0], "Nominal Ledger transaction number " + text::trim(group) + " could not be found during delete?");
    // The transaction's own log says so too.
    EXPECT_NE(field(inv, "th_log").text().find("N/L transaction " + text::trim(group) + " could not be found during delete?"),
              std::string::npos)
        << field(inv, "th_log").text();
}

// Records never posted, and those deleted already, go with their rows.
TEST_F(PlDeleteTest, ProformasAndDeletedRecordsAreRemoved) {
    const std::string pro = document({.acode = paper, .lines = {{"100.00"}}, .taxes = {{.goods = "100.00", .tax1 = "20.00"}},
                                      .hist = "P"});
    auto r = pl_delete_transaction(book(), pro);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(*r, PlDeleted::removed);
    EXPECT_EQ(count("pl_th"), 0);
    EXPECT_EQ(count("pl_td"), 0);
    EXPECT_EQ(count("pl_tx"), 0);
    const std::string inv = invoice(paper, "120.00");
    ASSERT_TRUE(pl_delete_transaction(book(), inv));
    r = pl_delete_transaction(book(), inv);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, PlDeleted::removed);
    EXPECT_EQ(count("pl_th"), 0);
    EXPECT_FALSE(pl_delete_transaction(book(), "77"));
}

// A quick entry's partner lets go of it, except in an edit.
TEST_F(PlDeleteTest, AQuickEntrysPartnerLetsGo) {
    const std::string inv = invoice(paper, "120.00"), pay = payment(paper, "120.00");
    set(inv, {{"th_input", Value("Q")}, {"th_xtran", Value(pay)}});
    set(pay, {{"th_input", Value("Q")}, {"th_xtran", Value(inv)}});
    ASSERT_TRUE(pl_delete_transaction(book(), inv));
    EXPECT_EQ(text::trim(field(pay, "th_input").text()), "");
    EXPECT_EQ(text::trim(field(pay, "th_xtran").text()), "");
    EXPECT_EQ(text::trim(field(inv, "th_xtran").text()), "");
}

// A discount with tax posted and deleted leaves the balance tax as it was.
TEST_F(PlDeleteTest, AnEarlySettlementDiscountDeletedRestoresTheBalanceTax) {
    const std::string inv = invoice(paper, "120.00");
    set(inv, {{"th_eval", Value(n("117.00"))}});
    set_text(data::ac_st::pl_esd_tax_code, " 1");
    const Decimal before = balance(paper, "ac_balvat");
    auto esd = pl_post_early_settlement(book(), inv, Date::from_ymd(2025, 3, 14));
    ASSERT_TRUE(esd) << esd.reason();
    EXPECT_EQ(balance(paper, "ac_balvat"), before - n("0.50"));
    ASSERT_TRUE(pl_delete_transaction(book(), esd->tcode));
    EXPECT_EQ(balance(paper, "ac_balvat"), before);
    EXPECT_EQ(ostdg(inv), n("120.00"));
}

}  // namespace
}  // namespace acc::purchase

// A contra pair (a purchase and a sales record sharing one posting group) deleted from
// the purchase side: both records go, the group is reversed once, and both ledgers and
// the nominal ledger are as before the contra; the sales side alone refuses while its
// partner stands.
#include <gtest/gtest.h>

#include "purchase/pl_delete.h"
#include "sales/sl_delete.h"
#include "support/pl_posting_fixture.h"
#include "support/sales_check.h"

namespace acc::purchase {
namespace {

Decimal n(const char* s) { return Decimal::parse(s); }

class PlContraDeleteTest : public testing::PlPostingTest {
protected:
    void SetUp() override {
        PlPostingTest::SetUp();
        for (const char* t : {"sl_ac", "sl_th", "sl_td", "sl_tc", "sl_tx", "sl_ta", "sl_to", "sc_sf", "sc_st", "sc_mo",
                              "sc_mh"})
            create(t);
        set_text(data::ac_st::sl_debtors_control, debtors);
        tables("sl_ac").append({{"ac_acode", Value("    C001")}, {"ac_accno", Value("FENWICK")},
                                {"ac_name", Value("Fenwick Paper Mills")}, {"ac_balance", Value(n("-50.00"))}});
    }
    void TearDown() override {
        acc::testing::expect_sales_consistent(environment());
        PlPostingTest::TearDown();
    }
    // The contra: 50.00 set off between the supplier and the customer, one group.
    void contra() {
        nominal::PostingGroup g(book());
        g.post(creditors, "P/L", on, "Contra", "", pl, n("50.00"), 0);
        g.post(debtors, "P/L", on, "Contra", "", sl, 0, n("50.00"));
        ASSERT_EQ(g.commit().reason(), "");
        tables("pl_th").append({{"th_tcode", Value(pl)}, {"th_acode", Value(paper)}, {"th_type", Value(Decimal(9))},
                                {"th_hist", Value("C")}, {"th_tdate", Value(on)}, {"th_value", Value(n("-50.00"))},
                                {"th_ostdg", Value(n("-50.00"))}, {"th_xtran", Value(sl)}, {"th_xacnt", Value("    C001")},
                                {"th_nlpost", Value(g.code())}});
        tables("sl_th").append({{"th_tcode", Value(sl)}, {"th_acode", Value("    C001")}, {"th_type", Value(Decimal(9))},
                                {"th_hist", Value("C")}, {"th_tdate", Value(on)}, {"th_value", Value(n("-50.00"))},
                                {"th_ostdg", Value(n("-50.00"))}, {"th_xtran", Value(pl)}, {"th_xacnt", Value(paper)},
                                {"th_nlpost", Value(g.code())}});
        db::Cursor& ac = tables("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(paper);
        ac.replace("ac_balance", Value(n("-50.00")));
    }
    std::string sales_hist() {
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        return th.seek_exact(sl) ? th.trimmed("th_hist") : std::string("gone");
    }
    Decimal customer_balance() {
        db::DataSession s(environment());
        db::Cursor& ac = s.open("sl_ac");
        return ac.seek("") ? ac.number("ac_balance") : Decimal(-1);
    }
    const Date on = Date::from_ymd(2025, 3, 11);
    const std::string pl = "     701", sl = "     801";
};

TEST_F(PlContraDeleteTest, DeletedFromThePurchaseSideTakesBoth) {
    contra();
    // The sales side alone is refused while its partner stands.
    auto refused = sales::sl_delete_transaction(book(), sl);
    ASSERT_FALSE(refused);
    auto r = pl_delete_transaction(book(), pl);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(hist(pl), "D");
    EXPECT_EQ(sales_hist(), "D");
    EXPECT_EQ(balance(paper), n("0.00"));
    EXPECT_EQ(customer_balance(), n("0.00"));
    EXPECT_TRUE(warnings().empty());  // the group reversed once, neither side missing it
}

}  // namespace
}  // namespace acc::purchase

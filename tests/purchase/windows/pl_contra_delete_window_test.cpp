// A contra deleted from the sales ledger's delete window while its purchase partner
// stands: the window hands it to the purchase ledger's delete of the partner, which takes
// both sides and reverses their one posting group; without the purchase ledger's delete
// the sales side is refused and nothing changes.
#include <gtest/gtest.h>

#include <tuple>

#include "data/tables_sl.h"
#include "purchase/pl_delete.h"
#include "sales/windows/sl_tran_delete.h"
#include "support/pl_tran_window_fixture.h"
#include "support/sales_check.h"

namespace acc::purchase {
namespace {

// Sets up a contra of 50.00 as two linked headers, 701 in pl_th and 801 in sl_th, with one nominal
// posting group behind both, then presses Delete on the sales side in its own window. One test
// fills app->program.pl_delete_transaction before the window opens and expects both headers marked
// D and the supplier's balance back at zero. The other leaves it as the fixture has it and expects
// a message and unchanged tables. After either test the teardown checks that the sales ledger
// still agrees with itself.
Decimal n(const char* t) { return Decimal::parse(t); }

class ContraDeleteWindowTest : public testing::PlTranWindowTest {
protected:
    void SetUp() override {
        PlTranWindowTest::SetUp();
        set_slot(data::ac_st::sl_debtors_control.number, 0, debtors);
        table("sl_ac").append({{"ac_acode", Value("    C001")}, {"ac_accno", Value("FENWICK")},
                               {"ac_name", Value("Fenwick Paper Mills")}, {"ac_balance", Value(n("-50.00"))}});
        // 50.00 set off between the supplier and the customer, one group for both records.
        const Date on = Date::from_ymd(2025, 3, 11);
        nominal::PostingGroup g(book());
        // The two posts carry the same 50.00 in opposite columns, so the group balances; the
        // commit must succeed before the headers are written, because both store g.code() in
        // th_nlpost.
        g.post(creditors, "P/L", on, "Contra", "", pl, n("50.00"), 0);
        g.post(debtors, "P/L", on, "Contra", "", sl, 0, n("50.00"));
        ASSERT_EQ(g.commit().reason(), "");
        // Each header points at the other: 701 gets th_xtran 801 with th_xacnt C001, and 801 gets
        // th_xtran 701 with the paper supplier's code.
        for (const auto& [table_code, own, partner, acode, xacnt] :
             {std::tuple{"pl_th", pl, sl, paper, std::string("    C001")}, std::tuple{"sl_th", sl, pl, std::string("    C001"), paper}})
            table(table_code).append({{"th_tcode", Value(own)}, {"th_acode", Value(acode)}, {"th_type", Value(Decimal(9))},
                                      {"th_hist", Value("C")}, {"th_tdate", Value(on)}, {"th_value", Value(n("-50.00"))},
                                      {"th_cvalue", Value(n("-50.00"))}, {"th_ostdg", Value(n("-50.00"))},
                                      {"th_xtran", Value(partner)}, {"th_xacnt", Value(xacnt)},
                                      {"th_nlpost", Value(g.code())}});
        db::Cursor& ac = table("pl_ac");
        ac.set_order(data::pl_ac::by_code);
        ac.seek_exact(paper);
        // The balance has to equal the header's outstanding -50.00, so that taking the contra away
        // brings it to exactly 0.00.
        ac.replace("ac_balance", Value(n("-50.00")));
    }
    void TearDown() override {
        app->release_all();
        acc::testing::expect_sales_consistent(environment());
        PlTranWindowTest::TearDown();
    }
    std::string sales_hist() {
        // A session of its own reads the stored row; "gone" tells a header that was removed from
        // one that is kept and marked D.
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        th.set_order(data::sl_th::by_code);
        return th.seek_exact(sl) ? th.trimmed("th_hist") : std::string("gone");
    }
    void delete_from_the_sales_window() {
        auto* w = dynamic_cast<sales::sl_tran_delete*>(app->open("sl_tran_delete", {Value(sl), Value("N")}));
        ASSERT_TRUE(w && app->is_open(w));
        app->click(w->delete_button());
        // The window closes whether the delete was done or refused, so the callers must look at
        // the tables and messages to tell the two apart.
        EXPECT_FALSE(app->is_open(w));
    }
    const std::string pl = "     701", sl = "     801";
};

TEST_F(ContraDeleteWindowTest, TheSalesDeleteWindowHandsALiveContraToThePurchaseLedger) {
    app->program.pl_delete_transaction = pl_delete_for_window;
    delete_from_the_sales_window();
    EXPECT_EQ(text::trim(field(pl, "th_hist").text()), "D");
    EXPECT_EQ(sales_hist(), "D");
    EXPECT_EQ(balance(paper), n("0.00"));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(ContraDeleteWindowTest, WithoutThePurchaseLedgersDeleteTheSalesSideIsRefused) {
    // The nominal table is in the text too, so a refused delete that had still reversed the
    // posting group would show.
    const std::string before = acc::testing::table_text(environment(), {"pl_th", "sl_th", "nl_th", "pl_ac", "sl_ac"});
    delete_from_the_sales_window();
    EXPECT_EQ(ui.last_message()->message.text,
              "A contra is deleted with its purchase ledger partner from the contra window; it can not be deleted here.  ");
    EXPECT_EQ(acc::testing::table_text(environment(), {"pl_th", "sl_th", "nl_th", "pl_ac", "sl_ac"}), before);
}

}  // namespace
}  // namespace acc::purchase

// The balance rebuild: wrong, missing and stray totals and cash balances put right
// from the live legs; legs re-filed when period dates change or dropped from the
// totals when no period holds them; deleted legs and gone accounts counting nowhere;
// the same figures when run twice; the diary entry.
#include <gtest/gtest.h>

#include <map>

#include "frame/procs/dates.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

class NlRebuildTest : public NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        create("ac_dr");
        set_slot(203, 1);
    }
    void rebuild() { nl_recalculate_balances(ctx()); }
    // nl_ap as key -> "count debit credit cdebit ccredit", and the cash balances.
    std::map<std::string, std::string> figures() {
        std::map<std::string, std::string> m;
        db::DataSession s(environment());
        db::Cursor& ap = s.open("nl_ap");
        ap.scan("", [&](db::Cursor& r) {
            m[r.text("ap_ncode") + r.text("ap_year") + r.text("ap_period")] =
                r.number("ap_trans").to_string() + " " + r.number("ap_debit").to_string(2) + " " +
                r.number("ap_credit").to_string(2) + " " + r.number("ap_cdebit").to_string(2) + " " +
                r.number("ap_ccredit").to_string(2);
            return true;
        });
        db::Cursor& ac = s.open("nl_ac");
        ac.scan("", [&](db::Cursor& r) {
            m["cash " + r.text("ac_ncode")] = r.number("ac_cshbal").to_string(2) + " " + r.number("ac_ccshbal").to_string(2);
            return true;
        });
        return m;
    }
    db::Cursor& row(const std::string& key) {
        db::Cursor& ap = ds->get("nl_ap");
        ap.set_order(1);
        EXPECT_TRUE(ap.seek_exact(key)) << key;
        return ap;
    }
    void books() {
        journal(d(2025, 1, 5), bank, sales, "100.00");
        journal(d(2025, 3, 20), debtors, sales, "50.00");
        PostingGroup g(ctx());
        g.post(euro_bank, "JN", d(2025, 3, 21), "Euro", "", "", Decimal::parse("84.75"), 0,
               {.curr = "EUR", .cdebit = Decimal(100)});
        g.post(bank, "JN", d(2025, 3, 21), "Euro", "", "", 0, Decimal::parse("84.75"));
        EXPECT_EQ(g.commit().reason(), "");
        journal(d(2024, 12, 31), tax, bank, "12.34");
    }
};

TEST_F(NlRebuildTest, WrongMissingAndStrayFiguresArePutRight) {
    books();
    const auto right = figures();
    // Spoil them: a row gone, a row wrong, a stray row, cash balances off.
    row(sales + "2025" + " 1").delete_record();
    row(debtors + "2025" + " 3").replace({{"ap_trans", Value(Decimal(7))}, {"ap_debit", Value(Decimal(1))}});
    ds->get("nl_ap").append({{"ap_ncode", Value(tax)}, {"ap_year", Value("2019")}, {"ap_period", Value(" 4")},
                             {"ap_trans", Value(Decimal(1))}, {"ap_credit", Value(Decimal(5))}});
    ds->get("nl_ap").append({{"ap_ncode", Value(bank)}, {"ap_year", Value("2025")}, {"ap_period", Value(" 1")},
                             {"ap_trans", Value(Decimal(1))}, {"ap_debit", Value(Decimal(100))}});  // a second row of a key
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(2);
    ac.seek_exact(euro_bank);
    ac.replace({{"ac_cshbal", Value(Decimal(3))}, {"ac_ccshbal", Value(Decimal(4))}});
    ac.seek_exact(sales);
    ac.replace("ac_cshbal", Value(Decimal(9)));  // not a cash account: 0
    ASSERT_NE(figures(), right);

    rebuild();
    EXPECT_EQ(figures(), right);
    EXPECT_EQ(figures()["cash " + euro_bank], "84.75 100.00");
    EXPECT_EQ(figures()[sales + "2025" + " 1"], "1 0.00 100.00 0.00 0.00");  // no currency sums off the cash book
    EXPECT_EQ(figures()[bank + "2025" + " 3"], "1 0.00 84.75 0.00 84.75");
    // A second run changes nothing.
    rebuild();
    EXPECT_EQ(figures(), right);
    EXPECT_EQ(count("nl_ap"), static_cast<int64_t>(right.size()) - 6);  // six accounts' cash lines

    // The diary holds one entry per run.
    const auto briefs = column("ac_dr", "dr_brief");
    ASSERT_EQ(briefs.size(), 2u);
    EXPECT_EQ(text::rtrim(briefs[0]), "Database fix routine - Nominal Ledger");
    EXPECT_EQ(text::rtrim(column("ac_dr", "dr_notes")[0]), "Recalculated account period and year to date balances.");
    EXPECT_EQ(text::rtrim(column("ac_dr", "dr_ledger")[0]), "A");
    EXPECT_EQ(text::rtrim(column("ac_dr", "dr_acode")[0]), "F");
}

TEST_F(NlRebuildTest, LegsFollowTheirPeriodsDatesAndDropOutWithoutOne) {
    books();
    journal(d(2030, 6, 1), sales, bank, "1.00");  // in no period: filed under 2025/1 by the engine
    const std::string deleted = journal(d(2025, 3, 25), sales, debtors, "5.00");
    ASSERT_TRUE(nl_delete_batch(ctx(), deleted).value());
    ASSERT_EQ(row(sales + "2025" + " 1").number("ap_trans"), Decimal(2));
    // March ends on the 15th now; April starts on the 16th.
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    ASSERT_TRUE(pd.seek_exact("2025 3"));
    pd.replace("pd_edate", Value(d(2025, 3, 15)));
    ASSERT_TRUE(pd.seek_exact("2025 4"));
    pd.replace("pd_sdate", Value(d(2025, 3, 16)));
    change([&](CompanyContext& c) { c.app_prd_edate = d(2025, 3, 15); });

    rebuild();
    auto f = figures();
    EXPECT_EQ(f.count(debtors + "2025" + " 3"), 0u);
    EXPECT_EQ(f[debtors + "2025" + " 4"], "1 50.00 0.00 0.00 0.00");
    EXPECT_EQ(f[euro_bank + "2025" + " 4"], "1 84.75 0.00 100.00 0.00");
    EXPECT_EQ(f[sales + "2025" + " 1"], "1 0.00 100.00 0.00 0.00");  // the 2030 leg dropped out
    EXPECT_EQ(f["cash " + bank], "2.91 2.91");                       // 100.00 - 84.75 - 12.34, not its 1.00
    db::Cursor& th = ds->get("nl_th");
    th.set_order(5);
    th.seek(sales + "20300601");
    EXPECT_EQ(th.text("th_year") + th.text("th_period"), "      ");
    // Deleted legs keep their stored period.
    th.set_order(4);
    ASSERT_TRUE(th.seek(deleted));
    EXPECT_EQ(th.text("th_year") + th.text("th_period"), "2025 3");
}

TEST_F(NlRebuildTest, DeletedLegsAndGoneAccountsCountNowhere) {
    const std::string group = journal(d(2025, 2, 1), euro_bank, sales, "10.00");
    ASSERT_TRUE(nl_delete_batch(ctx(), group).value());
    // A leg left on an account that has gone since.
    ds->get("nl_th").append({{"th_ntran", Value("     900")}, {"th_post", Value("     900")},
                             {"th_ncode", Value("   77777")}, {"th_tdate", Value(d(2025, 2, 3))},
                             {"th_debit", Value(Decimal(4))}, {"th_credit", Value(Decimal(4))}});
    for (int slot : {frame::counter::nl_posting, frame::counter::nl_group}) set_slot(slot, 901);
    rebuild();
    EXPECT_EQ(count("nl_ap"), 0);  // the deleted legs' rows are gone
    EXPECT_EQ(figures()["cash " + euro_bank], "0.00 0.00");
    db::Cursor& th = ds->get("nl_th");
    th.set_order(2);
    ASSERT_TRUE(th.seek_exact("     900"));
    EXPECT_EQ(th.text("th_year") + th.text("th_period"), "2025 2");  // given its period all the same
    check_ledger = false;
    EXPECT_EQ(acc::testing::ledger_problems(environment()),
              (std::vector<std::string>{"no nl_ap row for 77777 2025/2 (1 legs)"}));
}

}  // namespace
}  // namespace acc::nominal::testing

// The posting engine: what a leg writes, the range and account checks with their
// warnings, the suspense account, periods made on demand, cash accounts in their own
// currency, posting groups that refuse to be written unbalanced, batches, completing
// an existing group, and leg descriptions.
#include <gtest/gtest.h>

#include <algorithm>

#include "frame/company/company_context.h"
#include "frame/procs/dates.h"
#include "support/nominal_fixture.h"
#include "platform/sys/text.h"

namespace acc::nominal::testing {
namespace {

class NlPostTest : public NominalBookTest {
protected:
    db::Cursor& leg(const std::string& ntran) {
        db::Cursor& th = ds->is_open("nl_th") ? ds->get("nl_th") : ds->open("nl_th");
        th.set_order(2);
        EXPECT_TRUE(th.seek_exact(ntran)) << ntran;
        return th;
    }
    db::Cursor& totals(const std::string& ncode, const std::string& year, const std::string& period) {
        db::Cursor& ap = ds->is_open("nl_ap") ? ds->get("nl_ap") : ds->open("nl_ap");
        ap.set_order(1);
        EXPECT_TRUE(ap.seek_exact(ncode + year + period)) << ncode << year << period;
        return ap;
    }
    db::Cursor& account(const std::string& ncode) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(2);
        EXPECT_TRUE(ac.seek_exact(ncode));
        ac.refresh();
        return ac;
    }
};

TEST_F(NlPostTest, ABalancedGroupWritesItsLegsAndTotals) {
    std::string l1, l2, l3;
    PostingGroup g(ctx());
    const std::string group = g.code();
    l1 = g.post(debtors, "SL ", d(2025, 3, 10), "   Invoice 1001 to a customer whose name is far too long  ", "SALES",
                "     101", Decimal::parse("120.00"), 0, {.notes = "first"});
    l2 = g.post(sales, "SL ", d(2025, 3, 10), "Invoice 1001", "SALES", "     101", 0, Decimal::parse("100.00"));
    l3 = g.post(tax, "JN", d(2025, 3, 10), "Invoice 1001", "", "", 0, Decimal::parse("20.00"),
                {.tx1code = "5", .txtype = "1"});
    EXPECT_EQ(l1, "       1");
    EXPECT_EQ(l3, "       3");
    EXPECT_EQ(g.commit().reason(), "");

    db::Cursor& th = leg(l1);
    EXPECT_EQ(th.text("th_post"), group);
    EXPECT_EQ(th.text("th_ncode"), debtors);
    EXPECT_EQ(th.text("th_year"), "2025");
    EXPECT_EQ(th.text("th_period"), " 3");
    EXPECT_EQ(th.trimmed("th_desc"), "Invoice 1001 to a customer whose name is");  // trimmed, then 40
    EXPECT_EQ(th.number("th_debit"), Decimal(120));
    EXPECT_EQ(th.text("th_curr"), "GBP");
    EXPECT_EQ(th.number("th_cdebit"), Decimal(120));
    EXPECT_EQ(th.number("th_adebit"), Decimal(0));  // not a cash account
    EXPECT_EQ(th.text("th_cwho"), "TEST  ");
    EXPECT_EQ(th.date("th_pdate"), d(2025, 3, 14));
    EXPECT_EQ(th.text("th_ptime"), "10:30");
    EXPECT_NE(th.text("th_log").find("Posted"), std::string::npos);
    EXPECT_EQ(th.text("th_notes"), "first");
    EXPECT_EQ(th.text("th_taxed"), " ");
    db::Cursor& t3 = leg(l3);
    EXPECT_EQ(t3.text("th_source"), "JN ");
    EXPECT_EQ(t3.text("th_tx1code"), " 5");
    EXPECT_EQ(t3.text("th_txtype"), "1");
    EXPECT_EQ(t3.text("th_taxed"), "Y");

    db::Cursor& ap = totals(sales, "2025", " 3");
    EXPECT_EQ(ap.number("ap_trans"), Decimal(1));
    EXPECT_EQ(ap.number("ap_credit"), Decimal(100));
    // A second leg in the same period adds to the row; a negative debit adds as it is.
    journal(d(2025, 3, 20), sales, debtors, "-5.00");
    db::Cursor& ap2 = totals(sales, "2025", " 3");
    EXPECT_EQ(ap2.number("ap_trans"), Decimal(2));
    EXPECT_EQ(ap2.number("ap_debit"), Decimal(-5));
    EXPECT_EQ(ap2.number("ap_credit"), Decimal(100));
    EXPECT_EQ(slot_num(frame::counter::nl_posting), Decimal(6));
    EXPECT_TRUE(warnings().empty());
}

TEST_F(NlPostTest, AnUnbalancedGroupWritesNothing) {
    {
        PostingGroup g(ctx());
        g.post(debtors, "JN", d(2025, 3, 10), "Half", "", "", Decimal::parse("10.00"), 0);
        g.post(sales, "JN", d(2025, 3, 10), "Half", "", "", 0, Decimal::parse("9.99"));
        const frame::Result<bool> r = g.commit();
        ASSERT_FALSE(r) << "an unbalanced group was written";
        EXPECT_NE(r.reason().find("do not balance (debit 10.00, credit 9.99)"), std::string::npos) << r.reason();
    }
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_EQ(count("nl_ap"), 0);
    EXPECT_EQ(slot_num(frame::counter::nl_group), Decimal(1));  // the group's code was not used up
    // A group left without commit rolls back as well.
    {
        PostingGroup g(ctx());
        g.post(debtors, "JN", d(2025, 3, 10), "Left", "", "", Decimal::parse("10.00"), 0);
        g.post(sales, "JN", d(2025, 3, 10), "Left", "", "", 0, Decimal::parse("10.00"));
    }
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_THROW(nl_post(ctx(), sales, "JN", d(2025, 3, 10), "Alone", "", "", 1, 0), std::logic_error);
}

// A refused leg returns 8 blanks, writes nothing and refuses its whole group; the
// warning is logged once the group is over.
TEST_F(NlPostTest, RefusedLegsRefuseTheGroup) {
    struct Case {
        const char* name;
        const char* account;   // "" empty, "?" unknown, else the sales account
        const char* suspense;  // slot 121: "" empty, "?" naming no account
        const char* debit;
        const char* credit;
        const char* message;
        bool no_date = false;
    };
    const Case cases[] = {
        {"debit too big", "S", "S", "999999999999.01", "0",
         "Debit value of 999,999,999,999.01 too big to post.  Ledger may not balance."},
        {"credit too low", "S", "S", "0", "-99999999999.01",
         "Credit value of -99,999,999,999.01 too big to post.  Ledger may not balance."},
        {"a leg with a debit is named by its debit", "S", "S", "5", "1000000000000",
         "Debit value of 5.00 too big to post.  Ledger may not balance."},
        {"a negative debit is a debit too", "S", "S", "-0.01", "-100000000000",
         "Debit value of -0.01 too big to post.  Ledger may not balance."},
        {"no debit: the credit is named", "S", "S", "0", "1000000000000",
         "Credit value of 1,000,000,000,000.00 too big to post.  Ledger may not balance."},
        {"a blank date", "S", "S", "0", "25", "No date supplied for credit posting of 25.00?  Ledger may not balance.",
         true},
        {"no account, no suspense", "", "", "10", "0",
         "No Nominal Ledger account code supplied for debit posting of 10.00?  Ledger may not balance."},
        {"unknown account, suspense names none", "?", "?", "0", "1234.5",
         "Nominal Ledger account code supplied for credit posting of 1,234.50 not found?  No suspense a/c is "
         "available, so ledger will not balance."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        set_slot(slot::suspense, 0, *k.suspense == 'S' ? suspense : std::string(k.suspense) == "?" ? "   77777" : "");
        const std::string account = *k.account == 'S' ? sales : std::string(k.account) == "?" ? "   88888" : "";
        const size_t told = warnings().size();
        {
            PostingGroup g(ctx());
            g.post(bank, "JN", d(2025, 3, 1), "Other side", "", "", 1, 0);
            EXPECT_EQ(g.post(account, "JN", k.no_date ? Date() : d(2025, 3, 1), "Leg", "", "", Decimal::parse(k.debit),
                             Decimal::parse(k.credit)),
                      "        ");
            EXPECT_TRUE(g.refused());
            EXPECT_EQ(warnings().size(), told);  // nothing is told while the group is open
            EXPECT_FALSE(g.commit());
        }
        EXPECT_EQ(count("nl_th"), 0);
        EXPECT_EQ(count("nl_ap"), 0);
        EXPECT_EQ(slot_num(frame::counter::nl_posting), Decimal(1));
        ASSERT_EQ(warnings().size(), told + 1);
        EXPECT_EQ(text::rtrim(warnings().back()), k.message);
    }
    // A debit of exactly the largest amount posts.
    journal(d(2025, 3, 2), bank, sales, "999999999999");
    EXPECT_EQ(count("nl_th"), 2);
}

TEST_F(NlPostTest, MissingOrUnknownAccountsPostToSuspense) {
    PostingGroup g(ctx());
    const std::string empty_leg = g.post("", "JN", d(2025, 3, 5), "No account", "", "", Decimal::parse("7.50"), 0);
    const std::string unknown_leg = g.post("   88888", "JN", d(2025, 3, 5), "Unknown", "", "", 0, Decimal::parse("7.50"));
    EXPECT_EQ(g.commit().reason(), "");
    EXPECT_EQ(leg(empty_leg).text("th_ncode"), suspense);
    EXPECT_EQ(leg(unknown_leg).text("th_ncode"), suspense);
    EXPECT_EQ(totals(suspense, "2025", " 3").number("ap_trans"), Decimal(2));
    const auto w = warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(text::rtrim(w[0]),
              "No Nominal Ledger account code supplied for debit posting of 7.50?  Posted to suspense A/c instead.");
    EXPECT_EQ(text::rtrim(w[1]),
              "Nominal Ledger account code supplied for credit posting of 7.50 not found?  Posted to suspense a/c "
              "instead.");
}

TEST_F(NlPostTest, ADateInNoPeriodIsFiledUnderPeriodOneOfTheCurrentYear) {
    // Automatic creation off (slot 102 is 0).
    journal(d(2030, 6, 1), sales, bank, "10.00");
    EXPECT_EQ(totals(sales, "2025", " 1").number("ap_debit"), Decimal(10));
    db::Cursor& th = ds->get("nl_th");
    th.set_order(2);
    th.go_top();
    EXPECT_EQ(th.text("th_year") + th.text("th_period"), "2025 1");
    const auto w = warnings();
    ASSERT_EQ(w.size(), 2u);
    // The warning names the year the leg is filed under.
    EXPECT_EQ(text::rtrim(w[0]), "No a/c period for transaction date 01/06/2030?  A/c:4000 Debit:10.00 Will use "
                                 "year:2025 period:1");
    EXPECT_EQ(text::rtrim(w[1]), "No a/c period for transaction date 01/06/2030?  A/c:1200 Credit:10.00 Will use "
                                 "year:2025 period:1");
    EXPECT_EQ(count("nl_pd"), 24);
}

TEST_F(NlPostTest, PeriodsAreMadeOnDemandWithoutMakingAYearTwice) {
    set_slot(slot::auto_periods, 1);
    // A date in the year after next: 2026 and 2027 are made, each chained to the last.
    journal(d(2027, 2, 14), sales, bank, "10.00");
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    ASSERT_TRUE(pd.seek_exact("2026 1"));
    EXPECT_EQ(pd.date("pd_sdate"), d(2026, 1, 1));
    ASSERT_TRUE(pd.seek_exact("202612"));
    EXPECT_EQ(pd.date("pd_edate"), d(2026, 12, 31));
    ASSERT_TRUE(pd.seek_exact("2027 1"));
    EXPECT_EQ(pd.date("pd_sdate"), d(2027, 1, 1));
    EXPECT_EQ(count("nl_pd"), 48);
    EXPECT_EQ(totals(sales, "2027", " 2").number("ap_debit"), Decimal(10));
    EXPECT_TRUE(warnings().empty());

    // 2026 and 2027 exist: a date in 2028 makes 2028 only, after the end of 2027.
    journal(d(2028, 12, 31), sales, bank, "1.00");
    EXPECT_EQ(count("nl_pd"), 60);
    ASSERT_TRUE(pd.seek_exact("2028 1"));
    EXPECT_EQ(pd.date("pd_sdate"), d(2028, 1, 1));
    EXPECT_EQ(totals(sales, "2028", "12").number("ap_debit"), Decimal(1));
    // Beyond app_year + 3 nothing is made: filed under period 1 of the current year.
    journal(d(2031, 1, 1), sales, bank, "1.00");
    EXPECT_EQ(count("nl_pd"), 60);
    EXPECT_EQ(totals(sales, "2025", " 1").number("ap_debit"), Decimal(1));
}

TEST_F(NlPostTest, TheCurrentPeriodTakenFromTheWorkingDateDrivesPeriodsOnDemand) {
    set_slot(slot::auto_periods, 1);
    auto take_working_date = [&](Date fixed) {
        CompanyContext& c = co->company;
        c.app_prds = frame::account_periods(ctx());
        frame::set_period_info(c, fixed, book().now().date());
    };
    // Today (14 March 2025) is in 2025: a date in 2026 makes 2026's twelve periods.
    take_working_date(Date());
    EXPECT_EQ(co->company.app_year + co->company.app_period, "2025 3");
    EXPECT_EQ(co->company.app_prd_last, 12);
    journal(d(2026, 4, 1), sales, bank, "3.00");
    EXPECT_EQ(count("nl_pd"), 36);
    EXPECT_EQ(totals(sales, "2026", " 4").number("ap_debit"), Decimal(3));
    EXPECT_TRUE(warnings().empty());

    // A working date in no period: no current year, so nothing is made and the leg,
    // of no year, is counted in no period totals and in no cash balance.
    take_working_date(d(2029, 1, 1));
    EXPECT_EQ(co->company.app_year + co->company.app_period, "");
    const Decimal balance = account(bank).number("ac_cshbal");
    PostingGroup g(ctx());
    g.post(sales, "JN", d(2030, 6, 1), "Journal", "", "", Decimal::parse("4.00"), 0);
    const std::string l = g.post(bank, "JN", d(2030, 6, 1), "Journal", "", "", 0, Decimal::parse("4.00"));
    EXPECT_EQ(g.commit().reason(), "");
    EXPECT_EQ(count("nl_pd"), 36);
    EXPECT_EQ(leg(l).text("th_year") + leg(l).text("th_period"), "     1");
    EXPECT_EQ(count("nl_ap"), 2);  // the two rows of April 2026 only
    EXPECT_EQ(account(bank).number("ac_cshbal"), balance);
    const auto w = warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(text::rtrim(w[0]), "No a/c period for transaction date 01/06/2030?  A/c:4000 Debit:4.00 Will use "
                                 "year:     period:1");
}

TEST_F(NlPostTest, PeriodsMadeByAGroupThatFailedGoWithIt) {
    set_slot(slot::auto_periods, 1);
    PostingBatch batch(ctx());
    {
        PostingGroup g(ctx());
        g.post(sales, "JN", d(2026, 5, 1), "One leg", "", "", 1, 0);
        EXPECT_FALSE(g.commit());
    }
    EXPECT_EQ(count("nl_pd"), 24);
    journal(d(2026, 5, 2), sales, bank, "2.00");
    batch.commit();
    EXPECT_EQ(count("nl_pd"), 36);
    EXPECT_EQ(totals(sales, "2026", " 5").number("ap_trans"), Decimal(1));
}

TEST_F(NlPostTest, CashAccountsKeepTheirBalanceInTheirOwnCurrency) {
    db::Cursor& ac = account(euro_bank);
    ac.replace("ac_status", Value("A"));
    account(sales).replace("ac_status", Value("A"));
    {
        // A euro receipt: the euro amount passed is the account's amount.
        PostingGroup g(ctx());
        const std::string l = g.post(euro_bank, "SL ", d(2025, 3, 3), "Receipt", "", "", Decimal::parse("84.75"), 0,
                                     {.curr = "EUR", .cdebit = Decimal::parse("100.00")});
        g.post(debtors, "SL ", d(2025, 3, 3), "Receipt", "", "", 0, Decimal::parse("84.75"),
               {.curr = "EUR", .ccredit = Decimal::parse("100.00")});
        EXPECT_EQ(g.commit().reason(), "");
        EXPECT_EQ(leg(l).number("th_adebit"), Decimal(100));
        EXPECT_EQ(leg(l).text("th_curr"), "EUR");
    }
    // A home-currency journal: home amount times the euro rate, rounded.
    const std::string group = journal(d(2025, 3, 4), sales, euro_bank, "10.01");
    db::Cursor& th = ds->get("nl_th");
    th.set_order(4);
    th.seek(group);
    th.skip();
    EXPECT_EQ(th.number("th_acredit"), Decimal::parse("11.81"));  // 10.01 * 1.18 = 11.8118
    db::Cursor& eb = account(euro_bank);
    EXPECT_EQ(eb.number("ac_cshbal"), Decimal::parse("74.74"));
    EXPECT_EQ(eb.number("ac_ccshbal"), Decimal::parse("88.19"));
    EXPECT_EQ(eb.text("ac_status"), " ");  // posting made it active
    EXPECT_EQ(eb.date("ac_tdate"), d(2025, 3, 4));
    EXPECT_EQ(eb.date("ac_pdate"), d(2025, 3, 14));
    EXPECT_EQ(account(sales).text("ac_status"), "A");  // not a cash account
    EXPECT_EQ(totals(euro_bank, "2025", " 3").number("ap_cdebit"), Decimal(100));
    // Given account-currency amounts win.
    PostingGroup g(ctx());
    const std::string l = g.post(euro_bank, "JN", d(2025, 3, 5), "Opening", "", "", Decimal(50), 0,
                                 {.adebit = Decimal(60), .acredit = Decimal(0)});
    g.post(sales, "JN", d(2025, 3, 5), "Opening", "", "", 0, Decimal(50));
    EXPECT_EQ(g.commit().reason(), "");
    EXPECT_EQ(leg(l).number("th_adebit"), Decimal(60));
}

// What posting knows of an account between postings follows every change to it: this
// session's own, one undone by a rollback, and another connection's.
TEST_F(NlPostTest, PostingFollowsChangesMadeToTheAccountBetweenPostings) {
    // The euro bank leg of a home-currency journal, in the account's own currency.
    auto own_amount = [&](const std::string& group) {
        for (const std::string& n : legs_of(group))
            if (leg(n).text("th_ncode") == euro_bank) return leg(n).number("th_acredit");
        return Decimal(-1);
    };
    auto set_currency = [&](db::DataSession& s, const char* curr) {
        db::Cursor& ac = s.is_open("nl_ac") ? s.get("nl_ac") : s.open("nl_ac");
        ac.set_order(2);
        ASSERT_TRUE(ac.seek_exact(euro_bank));
        ac.replace("ac_curr", Value(curr));
    };
    auto post = [&] { return own_amount(journal(d(2025, 3, 4), sales, euro_bank, "10.00")); };
    const Decimal in_euro = Decimal::parse("11.80"), at_home = Decimal(10);
    EXPECT_EQ(post(), in_euro);
    set_currency(*ds, "GBP");
    EXPECT_EQ(post(), at_home) << "this session's change";
    {
        db::Transaction t(ds->database_of("nl_ac"));
        set_currency(*ds, "EUR");
        EXPECT_EQ(post(), in_euro);
    }
    EXPECT_EQ(post(), at_home) << "a change rolled back";
    {
        db::Environment other(environment().folders());
        db::DataSession os(other);
        set_currency(os, "EUR");
    }
    EXPECT_EQ(post(), in_euro) << "another connection's change";
}

// A posting scope takes the leg and group counters as they stand when it begins, however
// they were moved since the last group: by this session, by a transaction rolled back,
// or by another connection.
TEST_F(NlPostTest, PostingTakesTheCountersAsTheyStandBetweenGroups) {
    auto first_leg = [&](const std::string& group) {
        std::vector<std::string> legs = legs_of(group);
        std::sort(legs.begin(), legs.end());
        return legs.empty() ? std::string() : text::trim(legs.front());
    };
    auto post = [&] { return journal(d(2025, 3, 4), sales, debtors, "10.00"); };
    EXPECT_EQ(first_leg(post()), "1");
    set_slot(frame::counter::nl_posting, 500);
    EXPECT_EQ(first_leg(post()), "500") << "this session's change";
    {
        db::Transaction t(ds->database_of("ac_st"));
        set_slot(frame::counter::nl_posting, 700);
        EXPECT_EQ(first_leg(post()), "700");
    }
    EXPECT_EQ(first_leg(post()), "502") << "a change rolled back";
    {
        db::Environment other(environment().folders());
        db::DataSession os(other);
        db::Cursor& st = os.open("ac_st");
        for (int slot : {frame::counter::nl_posting, frame::counter::nl_group}) {
            ASSERT_TRUE(st.go(slot));
            st.replace("st_num", Value(Decimal(900)));
        }
    }
    const std::string group = post();
    EXPECT_EQ(text::trim(group), "900") << "another connection's change";
    EXPECT_EQ(first_leg(group), "900");
    EXPECT_EQ(slot_num(frame::counter::nl_posting), Decimal(902));
    EXPECT_EQ(slot_num(frame::counter::nl_group), Decimal(901));
}

// Groups inside a batch are checked before they write: the good ones need no savepoint,
// the refused one leaves nothing, and its numbers go to the next group.
TEST_F(NlPostTest, ABatchCommitsTheGroupsThatBalanced) {
    const Decimal next_group = slot_num(frame::counter::nl_group), next_leg = slot_num(frame::counter::nl_posting);
    db::Database& db = ds->database_of("nl_th");
    const uint64_t savepoints = db.savepoints_opened();
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit);
        for (int i = 1; i <= 3; ++i) {
            PostingGroup g(ctx());
            g.post(bank, "JN", d(2025, 3, i), "Batch", "", "", Decimal(i), 0);
            g.post(sales, "JN", d(2025, 3, i), "Batch", "", "", 0, Decimal(i == 2 ? 9 : i));
            if (i == 2) {
                EXPECT_FALSE(g.commit());
            } else {
                EXPECT_EQ(g.commit().reason(), "");
            }
        }
        EXPECT_EQ(count("nl_th"), 4);  // seen through the batch's own connection
        batch.commit();
    }
    EXPECT_EQ(db.savepoints_opened(), savepoints);
    EXPECT_EQ(slot_num(frame::counter::nl_group), next_group + Decimal(2));
    EXPECT_EQ(slot_num(frame::counter::nl_posting), next_leg + Decimal(4));
    EXPECT_EQ(legs_of(Decimal(next_group + Decimal(1)).str(8, 0)).size(), 2u);
    EXPECT_EQ(count("nl_th"), 4);
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_debit"), Decimal(4));
    EXPECT_EQ(account(bank).number("ac_cshbal"), Decimal(4));
    {
        PostingBatch batch(ctx());
        journal(d(2025, 3, 9), bank, sales, "1.00");
    }  // not committed: nothing of it stays
    EXPECT_EQ(count("nl_th"), 4);
}

// A batch whose groups write many legs into a leg table that held few builds the
// table's orders once, at commit; meanwhile a read in one of them sees every leg. A
// batch into a fuller table keeps its orders until it has written as many legs as the
// table held.
TEST_F(NlPostTest, ALargeLoadBuildsTheLegOrdersOnceAtCommit) {
    db::Database& db = ds->database_of("nl_th");
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit, 10);
        std::string fifth;
        for (int i = 1; i <= 8; ++i) {
            const std::string g = journal(d(2025, 3, i), bank, sales, "2.00");
            if (i == 5) fifth = g;
            EXPECT_EQ(db.orders_deferred("nl_th"), i == 5 || i == 6) << "after group " << i;
            if (i == 6) { EXPECT_EQ(legs_of(fifth).size(), 2u) << "read in the order of groups"; }
        }
        batch.commit();
    }
    EXPECT_FALSE(db.orders_deferred("nl_th"));
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit, 10);
        for (int i = 1; i <= 9; ++i) {
            journal(d(2025, 4, i), bank, sales, "1.00");
            EXPECT_EQ(db.orders_deferred("nl_th"), i >= 8) << "the table held 16 legs before; after group " << i;
        }
        batch.commit();
    }
    EXPECT_FALSE(db.orders_deferred("nl_th"));
    EXPECT_EQ(count("nl_th"), 34);
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_debit"), Decimal(16));
    EXPECT_EQ(account(bank).number("ac_cshbal"), Decimal(25));
    db::DataSession s(environment());
    db::Cursor& th = s.open("nl_th");
    for (int k = 1; k <= th.order_count(); ++k) {
        th.set_order(k);
        int64_t n = 0;
        for (bool ok = th.go_top(); ok; ok = th.skip()) ++n;
        EXPECT_EQ(n, 34) << "order " << k;
    }
}

// A caller that writes its own record inside a group of a batch makes the group a
// savepoint: refused, it takes the caller's record with it.
TEST_F(NlPostTest, ARefusedGroupInABatchTakesTheCallersOwnWritesWithIt) {
    db::Database& db = ds->database_of("nl_th");
    const uint64_t savepoints = db.savepoints_opened();
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit);
        {
            PostingGroup g(ctx());
            g.post(bank, "JN", d(2025, 3, 1), "Mine", "", "", 5, 0);
            set_slot(slot::suspense, Decimal(0), "MINE");
            EXPECT_FALSE(g.commit());
        }
        journal(d(2025, 3, 2), bank, sales, "3.00");
        batch.commit();
    }
    EXPECT_EQ(db.savepoints_opened(), savepoints + 1);
    EXPECT_EQ(count("nl_th"), 2);
    db::DataSession s(environment());
    db::Cursor& st = s.open("ac_st");
    st.go(slot::suspense);
    EXPECT_NE(st.trimmed("st_str"), "MINE");
}

// A batch that takes its groups' legs at commit sums what they add to the period totals
// and the cash balances and writes it once, before it commits: a refused group adds
// nothing, a group that wrote a record of its own adds as any other, the cash account
// keeps the last leg's date, and a batch not committed leaves every figure as it was.
TEST_F(NlPostTest, ABatchWritesWhatItsGroupsAddToTheTotalsOnceAtCommit) {
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit);
        journal(d(2025, 3, 2), bank, sales, "3.00");
        {
            PostingGroup g(ctx());
            g.post(bank, "JN", d(2025, 4, 5), "Mine", "", "", 5, 0);
            g.post(sales, "JN", d(2025, 4, 5), "Mine", "", "", 0, 5);
            set_slot(slot::suspense, Decimal(0), "MINE");
            EXPECT_EQ(g.commit().reason(), "");
        }
        {
            PostingGroup g(ctx());
            g.post(bank, "JN", d(2025, 3, 9), "Refused", "", "", 7, 0);
            EXPECT_FALSE(g.commit());
        }
        journal(d(2025, 3, 20), bank, sales, "1.00");
        batch.commit();
    }
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_trans"), Decimal(2));
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_debit"), Decimal(4));
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_cdebit"), Decimal(4));
    EXPECT_EQ(totals(sales, "2025", " 4").number("ap_credit"), Decimal(5));
    EXPECT_EQ(account(bank).number("ac_cshbal"), Decimal(9));
    EXPECT_EQ(account(bank).date("ac_tdate"), d(2025, 3, 20));
    {
        PostingBatch batch(ctx(), PostingBatch::Legs::at_commit);
        journal(d(2025, 3, 3), bank, sales, "4.00");
    }
    EXPECT_EQ(totals(bank, "2025", " 3").number("ap_debit"), Decimal(4));
    EXPECT_EQ(account(bank).number("ac_cshbal"), Decimal(9));
}

// The single-entry repair adds one leg to a group that lacks it; the group must then
// balance as a whole.
TEST_F(NlPostTest, AnExistingGroupIsCompletedOnlyWhenItThenBalances) {
    // A group left with one leg by an older program: a leg and its totals as stored.
    const std::string group = "     500";
    ds->get("nl_th").append({{"th_ntran", Value("     900")}, {"th_post", Value(group)}, {"th_ncode", Value(sales)},
                              {"th_tdate", Value(d(2025, 2, 1))}, {"th_year", Value("2025")}, {"th_period", Value(" 2")},
                              {"th_credit", Value(Decimal(25))}});
    ds->get("nl_ap").append({{"ap_ncode", Value(sales)}, {"ap_year", Value("2025")}, {"ap_period", Value(" 2")},
                              {"ap_trans", Value(Decimal(1))}, {"ap_credit", Value(Decimal(25))}});
    set_slot(frame::counter::nl_posting, 901);  // its counters, as it left them
    set_slot(frame::counter::nl_group, 501);
    {
        PostingGroup g(ctx(), PostingGroup::Existing{"500"});
        g.post(debtors, "JN", d(2025, 2, 1), "Repair", "", "", Decimal(20), 0);
        EXPECT_FALSE(g.commit());
    }
    EXPECT_EQ(count("nl_th"), 1);
    PostingGroup g(ctx(), PostingGroup::Existing{"500"});
    EXPECT_EQ(g.code(), group);
    g.post(debtors, "JN", d(2025, 2, 1), "Repair", "", "", Decimal(25), 0);
    EXPECT_EQ(g.commit().reason(), "");
    EXPECT_EQ(count("nl_th"), 2);
}

TEST_F(NlPostTest, LegDescriptions) {
    struct Case {
        bool accno, type, ref, desc;
        std::optional<std::string> text, batch;
        std::string result;
    };
    const Case cases[] = {
        {true, true, true, true, "Goods", std::nullopt, "ACC01  Inv 1001  Goods"},
        {true, false, true, true, "Goods", std::nullopt, "ACC01   1001  Goods"},
        {false, false, false, false, "Goods", std::nullopt, ""},
        {false, false, false, false, std::nullopt, "7", "  (batch 7)"},
        {true, true, true, false, "Goods", "", "ACC01  Inv 1001"},
        // A 35-character base with a two-character batch code: cut to 28 before the suffix.
        {true, true, true, true, std::string(18, 'x'), "12",
         std::string("ACC01  Inv 1001  xxxxxxxxxxx") + "  (batch 12)"},
    };
    for (const Case& k : cases) {
        change([&](CompanyContext& c) {
            c.app_nl_tran_inc_accno = k.accno;
            c.app_nl_tran_inc_trantype = k.type;
            c.app_nl_tran_inc_ref = k.ref;
            c.app_nl_tran_inc_desc = k.desc;
        });
        const std::string r = get_nl_tran_desc(co->company, "ACC01   ", "Inv", " 1001 ", k.text, k.batch);
        EXPECT_EQ(r, k.result);
        if (k.batch && !k.batch->empty() && k.result.size() > 30) {
            EXPECT_EQ(r.size(), 40u);
        }
    }
    // The leg stores the description trimmed.
    PostingGroup g(ctx());
    const std::string l = g.post(bank, "JN", d(2025, 3, 1), "  (batch 7)", "", "", 1, 0);
    g.post(sales, "JN", d(2025, 3, 1), "x", "", "", 0, 1);
    EXPECT_EQ(g.commit().reason(), "");
    EXPECT_EQ(leg(l).trimmed("th_desc"), "(batch 7)");
}

}  // namespace
}  // namespace acc::nominal::testing

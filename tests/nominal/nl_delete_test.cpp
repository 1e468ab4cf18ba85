// Deleting posting groups (whole or not at all, with their totals and cash balances) and
// the edit and delete rules.
#include <gtest/gtest.h>

#include "frame/procs/dates.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Posts balanced groups, deletes them by one leg or by group code, and checks the stamps on the
// legs, the nl_ap rows of their accounts and periods, and the cash balances in nl_ac. th() and
// leg() share the test session's nl_th cursor, so a later call moves what an earlier one returned.
// ap() and account() open a session of their own and leave that cursor alone. The last test checks
// who may edit or delete, first by arguments and then for the current leg.
class NlDeleteTest : public NominalBookTest {
protected:
    db::Cursor& th() { return ds->get("nl_th"); }
    // Sets order 2 on each call because a deletion leaves the shared cursor on another order. Read
    // the result before nl_th is used again.
    db::Cursor& leg(const std::string& ntran) {
        db::Cursor& t = th();
        t.set_order(2);
        EXPECT_TRUE(t.seek_exact(ntran)) << ntran;
        return t;
    }
    // The key is an 8-character account code, a 4-character year and a 2-character period, so
    // March is " 3". A missing row gives -999, which keeps it apart from a row whose totals have
    // come down to 0.
    Decimal ap(const std::string& ncode, const char* year, const char* period, const char* field) {
        db::DataSession s(environment());
        db::Cursor& a = s.open("nl_ap");
        return a.seek_exact(ncode + year + period) ? a.number(field) : Decimal(-999);
    }
    Decimal account(const std::string& ncode, const char* field) {
        db::DataSession s(environment());
        db::Cursor& a = s.open("nl_ac");
        a.set_order(2);
        a.seek_exact(ncode);
        return a.number(field);
    }
    // A three-leg sale: debtors 120 against sales 100 and tax 20.
    std::string sale(Date date) {
        PostingGroup g(ctx());
        g.post(debtors, "SL ", date, "Invoice", "", "     101", Decimal(120), 0);
        g.post(sales, "SL ", date, "Invoice", "", "     101", 0, Decimal(100));
        g.post(tax, "SL ", date, "Invoice", "", "     101", 0, Decimal(20));
        EXPECT_EQ(g.commit().reason(), "");
        return g.code();
    }
};

// The kept journal shares debtors, sales and March with the sale, so a deletion that cleared whole
// rows instead of subtracting would show.
TEST_F(NlDeleteTest, AnyLegDeletesItsWholeGroupOnce) {
    const std::string kept = journal(d(2025, 3, 2), debtors, sales, "7.00");
    const std::string group = sale(d(2025, 3, 10));
    const auto legs = legs_of(group);
    ASSERT_EQ(legs.size(), 3u);

    EXPECT_TRUE(nl_delete_transaction(ctx(), legs[1]).value());
    EXPECT_EQ(th().order(), 4);
    EXPECT_EQ(ds->get("nl_ac").order(), 2);
    EXPECT_EQ(ds->get("nl_ap").order(), 1);
    for (const std::string& l : legs) {
        db::Cursor& t = leg(l);
        EXPECT_EQ(t.text("th_dlwho"), "TEST  ");
        EXPECT_EQ(t.date("th_dldate"), d(2025, 3, 14));
        EXPECT_EQ(t.text("th_dltime"), "10:30:00");
        EXPECT_NE(t.text("th_log").find("Deleted"), std::string::npos);
    }
    EXPECT_EQ(ap(debtors, "2025", " 3", "ap_trans"), Decimal(1));  // the kept journal's leg
    // Debtors stood at 127 over two legs, and 127 - 120 = 7. The sales credit likewise goes from
    // 107 to 7.
    EXPECT_EQ(ap(debtors, "2025", " 3", "ap_debit"), Decimal(7));
    EXPECT_EQ(ap(sales, "2025", " 3", "ap_credit"), Decimal(7));
    // The tax row held the sale's leg alone. It stays in the table at 0; had it been removed, ap()
    // would give -999.
    EXPECT_EQ(ap(tax, "2025", " 3", "ap_trans"), Decimal(0));
    EXPECT_EQ(ap(tax, "2025", " 3", "ap_credit"), Decimal(0));

    // Deleted already, by any of its legs, or through the group: false, nothing changes.
    EXPECT_FALSE(nl_delete_transaction(ctx(), legs[0]).value());
    EXPECT_FALSE(nl_delete_batch(ctx(), group).value());
    EXPECT_FALSE(nl_delete_transaction(ctx(), "   99999").value());
    EXPECT_FALSE(nl_delete_batch(ctx(), "   99999").value());
    EXPECT_EQ(ap(debtors, "2025", " 3", "ap_trans"), Decimal(1));
    // The group code may be given without its leading blanks.
    EXPECT_TRUE(nl_delete_batch(ctx(), text::trim(kept)).value());
    EXPECT_EQ(ap(debtors, "2025", " 3", "ap_trans"), Decimal(0));
}

// The transfer has one leg in February and one in March, and each must come off the totals of its
// own period.
TEST_F(NlDeleteTest, CashLegsInTwoPeriodsAreReversedPeriodByPeriod) {
    PostingGroup g(ctx());
    // The group balances in home currency, 84.75 on both sides, while ac_ccshbal and ap_cdebit
    // follow the 100 euros.
    g.post(euro_bank, "JN", d(2025, 2, 27), "Transfer", "", "", Decimal::parse("84.75"), 0,
           {.curr = "EUR", .cdebit = Decimal(100)});
    g.post(bank, "JN", d(2025, 3, 3), "Transfer", "", "", 0, Decimal::parse("84.75"));
    EXPECT_EQ(g.commit().reason(), "");
    journal(d(2025, 3, 4), bank, sales, "10.00");
    // 0 - 84.75 + 10.00 = -74.75; the figures after the deletion start from here.
    ASSERT_EQ(account(bank, "ac_cshbal"), Decimal::parse("-74.75"));
    ASSERT_EQ(account(euro_bank, "ac_ccshbal"), Decimal(100));

    EXPECT_TRUE(nl_delete_batch(ctx(), g.code()).value());
    EXPECT_EQ(account(euro_bank, "ac_cshbal"), Decimal(0));
    EXPECT_EQ(account(euro_bank, "ac_ccshbal"), Decimal(0));
    EXPECT_EQ(account(bank, "ac_cshbal"), Decimal(10));  // lowered by the debit, raised by the credit
    EXPECT_EQ(account(bank, "ac_ccshbal"), Decimal(10));
    EXPECT_EQ(ap(euro_bank, "2025", " 2", "ap_trans"), Decimal(0));
    EXPECT_EQ(ap(euro_bank, "2025", " 2", "ap_cdebit"), Decimal(0));
    // The journal of 4 March keeps its bank leg, so the count falls from 2 to 1 while the
    // transfer's 84.75 credit goes entirely.
    EXPECT_EQ(ap(bank, "2025", " 3", "ap_trans"), Decimal(1));
    EXPECT_EQ(ap(bank, "2025", " 3", "ap_credit"), Decimal(0));
}

// A group from older data whose first leg alone was deleted, with a leg on an account
// that has gone since.
TEST_F(NlDeleteTest, LegsDeletedBeforeAndAccountsGoneSince) {
    const std::string group = "     600";
    // Appends straight to nl_th, past the posting engine, so the totals rows and counters that go
    // with these legs are set by hand below. An empty dlwho makes a live leg.
    auto add_leg = [&](const char* ntran, const std::string& ncode, int debit, int credit, const char* dlwho) {
        th().append({{"th_ntran", Value(ntran)}, {"th_post", Value(group)}, {"th_ncode", Value(ncode)},
                     {"th_tdate", Value(d(2025, 3, 5))}, {"th_year", Value("2025")}, {"th_period", Value(" 3")},
                     {"th_debit", Value(Decimal(debit))}, {"th_credit", Value(Decimal(credit))},
                     {"th_adebit", Value(Decimal(debit))}, {"th_dlwho", Value(dlwho)}});
    };
    add_leg("     901", debtors, 10, 0, "OLD");
    add_leg("     902", sales, 0, 10, "");
    add_leg("     903", "   77777", 10, 0, "");  // no such account
    set_slot(frame::counter::nl_posting, 904);  // the counters above them
    set_slot(frame::counter::nl_group, 601);
    // Totals rows are made for the two live legs only. Leg 901 was deleted already, so its 10 must
    // not stand in the debtors totals.
    ds->get("nl_ap").append({{"ap_ncode", Value(sales)}, {"ap_year", Value("2025")}, {"ap_period", Value(" 3")},
                             {"ap_trans", Value(Decimal(1))}, {"ap_credit", Value(Decimal(10))}});
    ds->get("nl_ap").append({{"ap_ncode", Value("   77777")}, {"ap_year", Value("2025")}, {"ap_period", Value(" 3")},
                             {"ap_trans", Value(Decimal(1))}, {"ap_debit", Value(Decimal(10))},
                             {"ap_cdebit", Value(Decimal(10))}});

    EXPECT_FALSE(nl_delete_batch(ctx(), group).value());  // its first leg is the deleted one
    EXPECT_EQ(leg("     902").text("th_dlwho"), "      ");
    // Starting from a live leg gets past the deleted first one, and the legs still live are then
    // deleted. The leg number may be given without its leading blanks.
    EXPECT_TRUE(nl_delete_transaction(ctx(), "902").value());
    EXPECT_EQ(leg("     901").text("th_dlwho"), "OLD   ");  // not stamped again
    EXPECT_EQ(leg("     902").number("th_credit"), Decimal(10));  // a deleted leg keeps its amounts
    EXPECT_EQ(leg("     901").text("th_log"), "");
    // With no account to adjust, the leg is still stamped and its period row reduced.
    EXPECT_EQ(leg("     903").text("th_dlwho"), "TEST  ");
    EXPECT_EQ(ap(sales, "2025", " 3", "ap_trans"), Decimal(0));
    EXPECT_EQ(ap("   77777", "2025", " 3", "ap_debit"), Decimal(0));
    EXPECT_EQ(ap("   77777", "2025", " 3", "ap_cdebit"), Decimal(10));  // home amounts only
    ds->get("nl_ap").seek_exact("   77777" "2025" " 3");
    ds->get("nl_ap").replace("ap_cdebit", Value(Decimal(0)));  // leaves the books consistent for the check
}

// A failure half-way through a group undoes the legs already deleted.
TEST_F(NlDeleteTest, AFailedDeletionLeavesTheWholeGroup) {
    // The first account is debited and the second credited, so deleting must add 1.00 back to the
    // bank's cash balance.
    const std::string group = journal(d(2025, 3, 6), sales, bank, "1.00");
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(2);
    ac.seek_exact(bank);
    const Decimal kept = ac.number("ac_cshbal");
    ac.replace("ac_cshbal", Value(Decimal::parse("9999999999999.99")));  // raising it by 1.00 overflows the field
    // The overflow comes out as an exception, not as a false result.
    EXPECT_THROW(nl_delete_batch(ctx(), group), db::DbError);
    for (const std::string& l : legs_of(group)) EXPECT_EQ(leg(l).text("th_dlwho"), "      ");
    EXPECT_EQ(ap(sales, "2025", " 3", "ap_trans"), Decimal(1));
    EXPECT_EQ(ap(sales, "2025", " 3", "ap_debit"), Decimal(1));
    // Sought again because the deletion may have moved this shared cursor, and the balance would
    // then be written to another account.
    ac.seek_exact(bank);
    ac.replace("ac_cshbal", Value(kept));
    EXPECT_TRUE(nl_delete_batch(ctx(), group).value());
}

TEST_F(NlDeleteTest, WhoMayEditOrDelete) {
    // March 2025 closed.
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(1);
    pd.seek_exact("2025 3");
    pd.replace("pd_open", Value("N"));
    // app_prds is built from the period table, so it has to be rebuilt after pd_open changes; the
    // old list would still show March open.
    change([&](CompanyContext& c) { c.app_prds = frame::account_periods(book()); });
    struct Case {
        const char* name;
        Date date;
        const char* source;
        Date taxrep;
        // Goes into position 4 of user_profile: '0' permits both, '1' editing only, '2' neither.
        char right;
        int allow_edit, allow_delete;  // slots 111, 112
        bool edit, del;
    };
    const Date open = d(2025, 4, 2), closed = d(2025, 3, 2), none = d(2030, 1, 1);
    // The JN rows that expect a refusal have both slots at 1, so the refusal cannot come from the
    // slots. JN, RJ and ASR pass with both at 0, so the slots do not bind them, while the SL rows
    // follow each slot separately.
    const Case cases[] = {
        {"journal, full rights", open, "JN ", Date(), '0', 0, 0, true, true},
        {"closed period", closed, "JN ", Date(), '0', 1, 1, false, false},
        {"no period", none, "JN ", Date(), '0', 1, 1, false, false},
        {"no date", Date(), "JN ", Date(), '0', 1, 1, false, false},
        {"in a tax return", open, "JN ", d(2025, 3, 31), '0', 1, 1, false, false},
        {"right 1: edit only", open, "JN ", Date(), '1', 1, 1, true, false},
        {"right 2: neither", open, "JN ", Date(), '2', 1, 1, false, false},
        {"sales leg, deleting forbidden", open, "SL ", Date(), '0', 1, 0, true, false},
        {"sales leg, editing forbidden", open, "SL ", Date(), '0', 0, 1, false, true},
        {"sales leg, both allowed", open, "SL ", Date(), '0', 1, 1, true, true},
        {"purchase leg", open, "PL ", Date(), '0', 0, 0, false, false},
        {"the other wording's code is no ledger of this company", open, "AR ", Date(), '0', 0, 0, true, true},
        {"stock", open, "INV", Date(), '0', 0, 0, false, false},
        {"payroll", open, "PR ", Date(), '0', 0, 0, false, false},
        {"workshop", open, "WS", Date(), '0', 0, 0, false, false},
        {"recurring journal", open, "RJ ", Date(), '0', 0, 0, true, true},
        {"depreciation", open, "ASR", Date(), '0', 0, 0, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        change([&](CompanyContext& c) { c.user_profile[4] = k.right; });
        set_slot(slot::allow_edit, k.allow_edit);
        set_slot(slot::allow_delete, k.allow_delete);
        EXPECT_EQ(nl_allow_tran_edit(ctx(), k.date, k.source, k.taxrep), k.edit);
        EXPECT_EQ(nl_allow_tran_delete(ctx(), k.date, k.source, k.taxrep), k.del);
    }
    // Without arguments: the current leg.
    change([&](CompanyContext& c) { c.user_profile[4] = '0'; });
    // Opposite settings make the two answers differ, so a mix-up of the slots would show.
    set_slot(slot::allow_edit, 0);
    set_slot(slot::allow_delete, 1);
    PostingGroup g(ctx());
    const std::string l = g.post(debtors, "SL ", open, "Invoice", "", "     101", Decimal(5), 0);
    g.post(sales, "SL ", open, "Invoice", "", "     101", 0, Decimal(5));
    EXPECT_EQ(g.commit().reason(), "");
    // Called for its side effect: it puts nl_th on the leg that the calls without arguments judge.
    leg(l);
    EXPECT_FALSE(nl_allow_tran_edit(ctx()));
    EXPECT_TRUE(nl_allow_tran_delete(ctx()));
    leg(l).replace("th_taxrep", Value(d(2025, 4, 30)));
    EXPECT_FALSE(nl_allow_tran_delete(ctx()));
    EXPECT_TRUE(co->host.told.empty());  // the tests show nothing
}

}  // namespace
}  // namespace acc::nominal::testing

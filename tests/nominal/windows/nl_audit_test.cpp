// The audit trail and the account activity: the selection tests in their order, the
// ledger link to the customer or supplier transaction, deleted legs, negative credits,
// single-account mode, figures that sum over whole posting groups, and the printed pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "support/nl_audit_fixture.h"
#include "nominal/windows/nl_audit_print.h"

namespace acc::nominal::testing {
namespace {

// Leg numbers follow the order of posting, and the expected lists in the tests name legs by those
// numbers, so any posting added to SetUp() shifts the numbers that come after it. In each pair()
// the odd leg is the debit on bank account 1200.
class AuditTrailTest : public AuditTest {
protected:
    void SetUp() override {
        AuditTest::SetUp();
        c1 = holder("sl_ac", "C1", "First Customer");
        c2 = holder("sl_ac", "C2", "Second Customer");
        s1 = holder("pl_ac", "S1", "First Supplier");
        // The last argument decides the paid flag of the link: 0 makes the invoice count as paid,
        // 12.50 leaves the bill unpaid, and the link checks below rely on both.
        tran("sl_th", "T1", c1, 1, "INV-1", "0");
        tran("pl_th", "P1", s1, 1, "BILL-7", "12.50");
        pair("JN", d(2025, 3, 3), "", "10.00");        // legs 1, 2
        pair(sl, d(2025, 3, 4), "T1", "20.00");        // legs 3, 4: customer C1's invoice
        pair(sl, d(2025, 3, 5), "T9", "30.00");        // legs 5, 6: no such sales transaction
        pair(pl, d(2025, 3, 6), "P1", "40.00");        // legs 7, 8: supplier S1's bill
    }
    AuditSelection march() const {
        AuditSelection s;
        s.sdate = d(2025, 3, 1);
        s.edate = d(2025, 3, 31);
        return s;
    }
    // Runs the trail and returns the leg numbers the sink collected. On the way it checks that the
    // returned count equals the number of legs handed over, so the journals total counts legs, not
    // posting groups.
    std::vector<std::string> selected(const AuditSelection& s) {
        Collected c;
        auto r = audit_trail(book(), s, c, 3);
        EXPECT_TRUE(r.ok());
        EXPECT_EQ(r->journals, static_cast<int64_t>(c.legs_seen.size()));
        return c.numbers();
    }
    std::string c1, c2, s1;
};

using Numbers = std::vector<std::string>;

TEST_F(AuditTrailTest, TheLedgerLinkListsOnlyLegsWhoseTransactionIsThereAndChosen) {
    struct Case {
        const char* cust;
        const char* supp;
        Numbers expected;
    };
    const Case cases[] = {
        {"", "", {"1", "2", "3", "4", "7", "8"}},  // the sales legs without a transaction are never listed
        {"C1", "", {"3", "4"}},                    // a customer drops every other source
        {"C2", "", {}},                            // another customer's transaction
        {"", "S1", {"7", "8"}},
        {"C1", "S1", {}},                          // customer and supplier together: none
        {"NOBODY", "", {"1", "2", "3", "4", "7", "8"}},  // an unknown code makes no test
    };
    for (const Case& c : cases) {
        AuditSelection s = march();
        s.cust = c.cust;
        s.supp = c.supp;
        EXPECT_EQ(selected(s), c.expected) << c.cust << "/" << c.supp;
    }

    Collected got;
    ASSERT_TRUE(audit_trail(book(), march(), got).ok());
    // Positions are not leg numbers: legs 5 and 6 are left out, so index 2 is leg 3 but index 4 is
    // leg 7.
    const AuditLeg& invoice = got.legs_seen[2];
    EXPECT_EQ(text::trim(invoice.link.accno), "C1");
    EXPECT_EQ(text::trim(invoice.link.ref), "INV-1");
    EXPECT_TRUE(invoice.link.paid);
    EXPECT_EQ(invoice.link.type, "Inv");
    EXPECT_EQ(text::trim(got.legs_seen[4].link.name), "First Supplier");
    EXPECT_FALSE(got.legs_seen[4].link.paid);
    EXPECT_EQ(text::trim(got.legs_seen[0].link.accno), "");

    // The link function itself makes the choice: a failed result means the leg is left out. A
    // sales leg fails without its transaction; a plain journal leg passes as long as no customer
    // is chosen, and fails once one is.
    auto missing = ledger_link(book(), LinkLeg{sl, "T9"}, "", "");
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(ledger_link(book(), LinkLeg{"JN ", ""}, "", "").ok());
    EXPECT_FALSE(ledger_link(book(), LinkLeg{"JN ", ""}, c1, "").ok());
}

TEST_F(AuditTrailTest, TheSelectionTestsEachNarrowTheLegs) {
    group("JNS", d(2025, 3, 10), "", {{bank, "5.00", "0", "SHOP"}, {sales, "0", "5.00"}});  // legs 9, 10
    group("JN", d(2025, 3, 11), "", {{bank, "6.00", "0", "SHOP"}, {sales, "0", "6.00"}});   // legs 11, 12
    ASSERT_TRUE(nl_delete_batch(book(), pair("JN", d(2025, 3, 12), "", "7.00")));            // legs 13, 14
    struct Case {
        const char* what;
        std::function<void(AuditSelection&)> set;
        Numbers expected;
    };
    // Source codes are three characters wide, so "JN JNS" is "JN " followed by "JNS". Legs 5 and 6
    // stay out of every result for lack of their transaction, which is why 3 to 9 gives 3, 4, 7,
    // 8, 9 and the dates 5 to 6 March give 7 and 8 only. An open first date sets no lower limit,
    // but an open last date selects nothing. Input dates from 15 March find nothing, since the
    // legs were entered on the 14th.
    const Case cases[] = {
        {"sources", [](AuditSelection& s) { s.source = "JN JNS"; }, {"1", "2", "9", "10", "11", "12"}},
        {"no source", [](AuditSelection& s) { s.source = ""; }, {}},
        {"leg numbers", [](AuditSelection& s) { s.ntran1 = "3"; s.ntran2 = "       9"; }, {"3", "4", "7", "8", "9"}},
        {"one-sided leg number", [](AuditSelection& s) { s.ntran1 = "11"; }, {"11", "12"}},
        {"department", [](AuditSelection& s) { s.dept = "SHOP"; s.all_depts = false; }, {"9", "11"}},
        {"no department", [](AuditSelection& s) { s.all_depts = false; }, {"1", "2", "3", "4", "7", "8", "10", "12"}},
        {"account range", [](AuditSelection& s) { s.accno1 = "1200"; s.accno2 = "1200"; }, {"1", "3", "7", "9", "11"}},
        {"deleted included", [](AuditSelection& s) { s.include_deleted = true; s.ntran1 = "13"; }, {"13", "14"}},
        {"journal dates", [](AuditSelection& s) { s.sdate = d(2025, 3, 5); s.edate = d(2025, 3, 6); }, {"7", "8"}},
        {"open first date", [](AuditSelection& s) { s.sdate = Date(); s.edate = d(2025, 3, 3); }, {"1", "2"}},
        {"open last date", [](AuditSelection& s) { s.edate = Date(); }, {}},
        {"reversed dates", [](AuditSelection& s) { s.sdate = d(2025, 3, 31); s.edate = d(2025, 3, 1); }, {}},
        {"input dates", [](AuditSelection& s) { s.pdate1 = d(2025, 3, 15); }, {}},
    };
    for (const Case& c : cases) {
        AuditSelection s = march();
        c.set(s);
        EXPECT_EQ(selected(s), c.expected) << c.what;
    }
}

TEST_F(AuditTrailTest, WholeGroupsBalanceAndOnePeriodGivesItsPeriodTotals) {
    pair("JN", d(2025, 2, 27), "", "99.00");
    pair("JN", d(2025, 4, 1), "", "98.00");
    // This pair must leave both sides of the comparison: the trail skips deleted legs, and the
    // period totals have to be reduced by the deletion.
    ASSERT_TRUE(nl_delete_batch(book(), pair("JN", d(2025, 3, 20), "", "55.55")));
    group("JN", d(2025, 3, 21), "", {{bank, "1.11", "0"}, {tax, "2.22", "0"}, {sales, "0", "3.33"}});
    // Without this transaction the trail would leave out the 30.00 group, while the period totals
    // would still contain it.
    tran("sl_th", "T9", c2, 1, "INV-9", "0");  // every leg of March now has its transaction
    AuditSelection s = march();
    Collected got;
    auto t = audit_trail(book(), s, got);
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(t->debit, t->credit);
    Decimal debit, credit;
    db::DataSession check(environment());
    db::Cursor& ap = check.open("nl_ap");
    ap.set_order(0);
    // Adds up the stored period rows, whose period is right-aligned in two characters, hence " 3".
    // They are kept by posting, not by the trail, so they are an independent check of its sums.
    for (ap.go_top(); !ap.eof(); ap.skip())
        if (ap.text("ap_year") == "2025" && ap.text("ap_period") == " 3") {
            debit += ap.number("ap_debit");
            credit += ap.number("ap_credit");
        }
    EXPECT_EQ(t->debit, debit);
    EXPECT_EQ(t->credit, credit);
    // 10 + 20 + 30 + 40 from SetUp() plus 3.33 from the three-legged group. The 99.00 and 98.00
    // lie outside March and the 55.55 is deleted.
    EXPECT_EQ(t->debit, Decimal::parse("103.33"));
}

TEST_F(AuditTrailTest, ThePrintedTrailMarksDeletedLegsNegatesCreditsAndClosesWithTotals) {
    ASSERT_TRUE(nl_delete_batch(book(), pair("JNS", d(2025, 3, 9), "", "8.00", "A long single entry text")));
    AuditSelection s = march();
    s.include_deleted = true;
    s.source = "JN JNS";
    nl_audit_trail(ctx(), s, 1, true);
    EXPECT_EQ(report().front().substr(0, 12), "Acme Trading");
    EXPECT_NE(line_with("N/L AUDIT TRAIL").find("Page  1"), std::string::npos);
    EXPECT_NE(line_with("Journal dates from 01/03/25 to 31/03/25"), "");
    EXPECT_NE(line_with("Only journals from: JN JNS"), "");
    EXPECT_NE(line_with("DELETED journals are included in this report. (indicated by a *)"), "");
    // A deleted leg: "*" after its date; "SINGLE ENTRY: " counts within the 22 characters.
    const std::string deleted = line_with("09/03/25*");
    // The prefix takes 14 of the 22 characters, so 8 are left for "Bank current account", which
    // prints as "Bank cur".
    EXPECT_NE(deleted.find("SINGLE ENTRY: Bank cur          8.00"), std::string::npos) << deleted;
    // Credits negative, debits not, both totals over the deleted legs too.
    const std::string credit = line_with("03/03/25 14/03/25 2");
    EXPECT_EQ(credit.substr(62), std::string(22, ' ') + "-10.00") << credit;
    const std::string totals = line_with("Number of journals:");
    EXPECT_NE(totals.find("          4"), std::string::npos) << totals;
    // 10.00 from legs 1 and 2 plus 8.00 from the deleted pair; the source filter keeps the
    // customer and supplier groups out.
    EXPECT_NE(totals.find("18.00        -18.00"), std::string::npos) << totals;
    EXPECT_EQ(text::trim(report().back()), "***  end of Audit Trail report  ***");
}

TEST_F(AuditTrailTest, SingleAccountModeShowsTheLegsOwnDescriptions) {
    AuditSelection s = march();
    // Equal ends of the account range switch the report to its single-account form, which prints a
    // leg's own text where the other form prints the account's description.
    s.accno1 = s.accno2 = "1200";
    pair("JN", d(2025, 3, 7), "", "1.00", "Own words");
    nl_audit_trail(ctx(), s, 1, false);
    EXPECT_NE(line_with("Nominal Ledger account 1200"), "");
    EXPECT_NE(line_with("Description/reference"), "");
    EXPECT_NE(line_with("Own words"), "");
    EXPECT_EQ(line_with("Bank current"), "");
    // The wide layouts show the details of a leg without a description empty.
    nl_audit_trail(ctx(), s, 3, false);
    const std::string head = line_with("JrnlDate");
    EXPECT_EQ(head.find("Journal"), 0u) << head;
    EXPECT_NE(line_with("Own words"), "");
    EXPECT_EQ(line_with("Number of journals:").find("Balances:"), 76u);
}

TEST_F(AuditTrailTest, NotesFollowTheirLegAndPagesBreakUnderAFreshHeading) {
    set_slot(data::ac_st::lines_per_page, 12);
    for (int i = 0; i < 4; ++i) group("JN", d(2025, 3, 20), "", {{bank, "1.00", "0"}, {sales, "0", "1.00"}}, "Checked by the auditor");
    AuditSelection s = march();
    s.notes = true;
    s.source = "JN ";
    nl_audit_trail(ctx(), s, 1, false);
    EXPECT_EQ(lines_with("Checked by the auditor"), 8);
    EXPECT_GE(lines_with("N/L AUDIT TRAIL"), 3);
    EXPECT_EQ(lines_with("JrnlDate"), lines_with("N/L AUDIT TRAIL"));
    const auto lines = report();
    // A leg line must be followed at once by its note, so no page heading may fall between the
    // two. The bound i + 1 keeps the look at the next line inside the report.
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].find("20/03/25") == 0) { EXPECT_NE(lines[i + 1].find("Checked by"), std::string::npos) << i; }
}

TEST_F(AuditTrailTest, AnEmptyTrailStillHasItsHeadingsTotalsAndEndLine) {
    AuditSelection s = march();
    s.source = "";
    // An unknown customer makes no selection test but is still named in the heading; it is the
    // empty source that empties the report.
    s.cust = "NOBODY";
    nl_audit_trail(ctx(), s, 2, false);
    EXPECT_NE(line_with("Only journals from:"), "");
    EXPECT_NE(line_with("Only journals for customer A/c: NOBODY   (not found?)"), "");
    EXPECT_NE(line_with("Number of journals:"), "");
    EXPECT_NE(line_with("0.00          0.00"), "");
    EXPECT_EQ(text::trim(report().back()), "***  end of Audit Trail report  ***");
}

// ---- Account activity.

struct ActivityCollected : ActivitySink {
    // Kept because account_activity() fills in the open ends of the selection before it calls
    // start(); the tests read the completed values here.
    ActivityStart st;
    std::vector<std::string> seen;  // "A <accno>", "L <ntran>", "T <count> <debit> <credit>"
    void start(const ActivityStart& s) override { st = s; }
    void account(const ActivityAccount& a) override { seen.push_back("A " + text::trim(a.accno)); }
    void legs(std::span<const AuditLeg> page) override {
        for (const AuditLeg& l : page) seen.push_back("L " + text::trim(l.ntran));
    }
    // Called for an account without legs as well, so each "A" entry is closed by a "T" entry.
    void account_end(const AuditTotals& t) override {
        seen.push_back("T " + std::to_string(t.journals) + " " + t.debit.to_string(2) + " " + t.credit.to_string(2));
    }
};

TEST_F(AuditTrailTest, ActivityListsEveryAccountOfTheRangeWithItsSelectedLegs) {
    ActivityCollected got;
    ActivitySelection s;
    s.accno1 = "1100";
    s.accno2 = "1210";
    ASSERT_TRUE(account_activity(book(), s, got).ok());
    EXPECT_EQ(got.st.sel.edate, d(2025, 3, 14));  // open last dates are today
    EXPECT_EQ(got.st.sel.pdate2, d(2025, 3, 14));
    // Eight legs are posted, so the next number is 9, right-aligned in eight characters.
    EXPECT_EQ(got.st.sel.ntran2, "       9");        // the next leg number
    // Account 1200 has debits of 10.00, 20.00 and 40.00, together 70.00; leg 5 with its 30.00 is
    // missing because T9 does not exist. Accounts 1100 and 1210 are reported with zero totals.
    EXPECT_EQ(got.seen, (Numbers{"A 1100", "T 0 0.00 0.00", "A 1200", "L 1", "L 3", "L 7", "T 3 70.00 0.00", "A 1210",
                                 "T 0 0.00 0.00"}));

    ActivitySelection all;
    ActivityCollected every;
    ASSERT_TRUE(account_activity(book(), all, every).ok());
    EXPECT_EQ(every.st.sel.accno2, "zzzzzzzz");
    EXPECT_EQ(std::count_if(every.seen.begin(), every.seen.end(), [](const std::string& x) { return x[0] == 'A'; }), 6);

    ActivitySelection both = all;
    both.cust = "C1";
    both.supp = "S1";
    ActivityCollected none;
    ASSERT_TRUE(account_activity(book(), both, none).ok());
    EXPECT_EQ(std::count_if(none.seen.begin(), none.seen.end(), [](const std::string& x) { return x[0] == 'L'; }), 0);
}

TEST_F(AuditTrailTest, ThePrintedActivityHasBlocksOnlyWhereLegsWereSelected) {
    ActivitySelection s;
    s.accno1 = "1100";
    s.accno2 = "1200";
    nl_account_activity(ctx(), s, 3);
    EXPECT_NE(line_with("N/L ACCOUNT ACTIVITY").find("Page   1"), std::string::npos);
    EXPECT_NE(line_with("Nominal Ledger accounts from 1100 to 1200"), "");
    EXPECT_NE(line_with("1200      Bank current account").find("Asset       Bank/Cash account"), std::string::npos);
    // The data function reports account 1100 too; it is the printing that passes over accounts
    // without legs.
    EXPECT_EQ(lines_with("JnrlDate"), 1);  // the debtors account has no legs: no headings, no totals
    EXPECT_EQ(lines_with("Number of journals:"), 1);
    const std::string leg = line_with("04/03/25");
    EXPECT_NE(leg.find("C1       First Customer"), std::string::npos) << leg;
    EXPECT_EQ(text::trim(report().back()), "***  end of Account Activity report  ***");
    // The end line is centred: it is 40 characters long on a page 145 wide, and (145 - 40) / 2 in
    // whole numbers gives position 52.
    EXPECT_EQ(report().back().find("***"), (145 - 40) / 2);
}

}  // namespace
}  // namespace acc::nominal::testing

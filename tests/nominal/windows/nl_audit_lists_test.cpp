// The chart of accounts, the edited and deleted legs, and the unreconciled cash and bank
// legs: their rows and their printed pages.
#include <gtest/gtest.h>

#include "support/nl_audit_fixture.h"
#include "data/tables_nl.h"
#include "nominal/nl_journal.h"
#include "nominal/windows/nl_audit_print.h"

namespace acc::nominal::testing {
namespace {

using Texts = std::vector<std::string>;

// Two records are altered before the list is built: 4000 becomes archived with a 35-character
// description, and 9999 gets a type that has no name. The result is checked twice, as rows from
// accounts_list() and as printed lines.
TEST_F(AuditTest, TheChartListsArchivedAccountsAndUnknownTypes) {
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    ASSERT_TRUE(ac.seek_exact("4000    "));
    ac.replace({{"ac_status", Value("A")}, {"ac_desc", Value(std::string(35, 'x'))}, {"ac_rcode", Value("P1")}});
    ASSERT_TRUE(ac.seek_exact("9999    "));
    ac.replace("ac_type", Value(Decimal(6)));
    auto rows = accounts_list(book());
    ASSERT_TRUE(rows.ok());
    Texts codes, types;
    for (const AccountLine& l : *rows) {
        codes.push_back(text::trim(l.accno));
        types.push_back(l.type_name);
    }
    EXPECT_EQ(codes, (Texts{"1100", "1200", "1210", "2200", "4000", "9999"}));
    EXPECT_EQ(types, (Texts{"Asset", "Asset", "Asset", "Liability", "Income", "Unknown?"}));
    // The description is cut at 40 characters: 35 of text leave room for 5 of the archive marker,
    // so it ends in " (ARC". Index 4 is account 4000, as the expected codes above show.
    EXPECT_EQ((*rows)[4].desc, std::string(35, 'x') + " (ARC");
    EXPECT_TRUE((*rows)[1].cash);
    EXPECT_FALSE((*rows)[0].cash);

    nl_accounts_list(ctx());
    EXPECT_NE(line_with("LIST OF ACCOUNTS").find("Page  1"), std::string::npos);
    const std::string bank_line = line_with("1200");
    // The columns count from zero: the type name starts at 49 and the cash marker at 86. The
    // second substr has no length, so it also proves that nothing follows the marker.
    EXPECT_EQ(bank_line.substr(49, 5), "Asset");
    EXPECT_EQ(bank_line.substr(86), "Cash/Bank");
    EXPECT_EQ(line_with("4000").substr(59, 2), "P1");
    EXPECT_EQ(text::trim(report().back()), "***  end of List of Accounts report  ***");
}

TEST_F(AuditTest, AnEmptyChartGivesItsHeadingAndTheEndLineOnRowFour) {
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(0);
    for (ac.go_top(); !ac.eof(); ac.skip()) ac.delete_record();
    nl_accounts_list(ctx());
    const Texts lines = report();
    // Rows count from zero, so five lines put the end line on row four; no account line may come
    // between it and the heading.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(text::trim(lines[4]), "***  end of List of Accounts report  ***");
}

TEST_F(AuditTest, AJournalEditShowsItsOldLegsInBothMarkedListsAndCountsLegs) {
    const std::string old_group = journal(d(2025, 3, 3), bank, sales, "25.00");
    auto j = read_journal(book(), old_group);
    ASSERT_TRUE(j);
    j->legs[0].debit = j->legs[1].credit = Decimal::parse("26.00");
    post_journal(book(), *j, old_group);  // legs 3, 4 replace legs 1, 2
    ASSERT_TRUE(nl_delete_batch(book(), journal(d(2025, 3, 31), bank, sales, "5.00")));  // legs 5, 6
    // This pair is neither edited nor deleted. It makes the April report below a real check: there
    // are legs in that month, yet none is listed.
    journal(d(2025, 4, 1), bank, sales, "7.00");

    auto edited = marked_legs(book(), LegMark::edited, d(2025, 3, 3), d(2025, 3, 31));
    auto deleted = marked_legs(book(), LegMark::deleted, d(2025, 3, 3), d(2025, 3, 31));
    ASSERT_TRUE(edited.ok() && deleted.ok());
    auto numbers = [](const MarkedLegs& m) {
        Texts v;
        for (const MarkedLeg& l : m.legs) v.push_back(text::trim(l.ntran));
        return v;
    };
    // The edited list holds both generations of the journal, the replaced legs 1 and 2 and their
    // successors 3 and 4. The deleted list has the replaced legs again, but not the successors,
    // together with the batch that was deleted outright.
    EXPECT_EQ(numbers(*edited), (Texts{"1", "2", "3", "4"}));
    EXPECT_EQ(numbers(*deleted), (Texts{"1", "2", "5", "6"}));  // the dates at both ends included
    // The count is of legs, not of posting groups: 1, 2, 5 and 6 make four. The debits are 25.00
    // from the old version plus 5.00 from the deleted batch; the 26.00 of the new version stays
    // out.
    EXPECT_EQ(deleted->totals.journals, 4);
    EXPECT_EQ(deleted->totals.debit, Decimal::parse("30.00"));
    EXPECT_EQ(deleted->totals.credit, Decimal::parse("30.00"));
    EXPECT_EQ(text::trim(edited->legs[0].accno), "1200");

    nl_deleted_transactions(ctx(), d(2025, 3, 1), d(2025, 3, 31));
    EXPECT_NE(line_with("N/L DELETED TRANSACTIONS"), "");
    EXPECT_NE(line_with("DelDate"), "");
    EXPECT_NE(line_with("Number of journals:          4").find("30.00         30.00"), std::string::npos);
    EXPECT_EQ(text::trim(report().back()), "***  end of Deleted Transactions report  ***");

    nl_edited_transactions(ctx(), d(2025, 4, 1), d(2025, 4, 30));
    EXPECT_NE(line_with("EdtDate"), "");
    EXPECT_NE(line_with("Number of journals:          0").find("0.00          0.00"), std::string::npos);
}

TEST_F(AuditTest, AMissingAccountShowsNotFoundInTheMarkedList) {
    const std::string g = journal(d(2025, 3, 3), bank, tax, "9.00");
    ASSERT_TRUE(nl_delete_batch(book(), g));
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(data::nl_ac::by_number);
    // The account goes only after the posting and the deletion, so the leg still points at a
    // number that no longer exists. The leg must stay in the list, with a placeholder for the
    // description and an empty account code.
    ASSERT_TRUE(ac.seek_exact("2200    "));
    ac.delete_record();
    auto rows = marked_legs(book(), LegMark::deleted, d(2025, 3, 1), d(2025, 3, 31));
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->legs.size(), 2u);
    EXPECT_EQ(rows->legs[1].nl_desc, "Not found?");
    EXPECT_EQ(text::trim(rows->legs[1].accno), "");
}

TEST_F(AuditTest, UnreconciledLegsLeaveOutTickedAndDeletedOnesAndOtherAccounts) {
    const std::string in = journal(d(2025, 3, 3), bank, sales, "10.00");      // leg 1: in
    journal(d(2025, 3, 4), sales, bank, "4.00");                               // leg 4: out
    ASSERT_TRUE(nl_delete_batch(book(), journal(d(2025, 3, 5), bank, sales, "3.00")));
    journal(d(2025, 4, 5), euro_bank, sales, "2.00");                          // after the range
    // The user code ticks the leg; the same call further down with an empty code takes the tick
    // off again.
    ASSERT_TRUE(set_reconciled(book(), legs_of(in)[0], "ME", false).ok());

    auto listed = [&](std::string_view code) {
        Texts v;
        auto r = unreconciled(book(), code, d(2025, 3, 1), d(2025, 3, 31));
        EXPECT_TRUE(r.ok());
        for (const UnreconciledAccount& a : r->accounts)
            for (const UnreconciledLeg& l : a.legs) v.push_back(text::trim(a.accno) + ":" + text::trim(l.ntran));
        return v;
    };
    // Four journals give legs 1 to 8. On cash accounts are 1 (ticked), 4, 5 (deleted) and 7 (after
    // the range), which leaves leg 4 alone.
    EXPECT_EQ(listed(""), (Texts{"1200:4"}));
    EXPECT_EQ(listed("4000    "), Texts{});  // not a cash account
    ASSERT_TRUE(set_reconciled(book(), legs_of(in)[0], "", false).ok());
    EXPECT_EQ(listed("1200    "), (Texts{"1200:1", "1200:4"}));

    nl_unreconciled_transactions(ctx(), "", d(2025, 3, 1), d(2025, 3, 31));
    EXPECT_NE(line_with("N/L UNRECONCILED TRANSACTIONS"), "");
    const std::string head = line_with("JrnlDate");
    EXPECT_EQ(head.substr(50), "               Out                In  Journal");
    const std::string out = line_with("N4");
    // The heading "Out" ends 18 characters after position 50, so the amount is compared over the
    // same 18 and must end under its heading.
    EXPECT_EQ(out.substr(50, 18), "              4.00") << out;
    EXPECT_NE(line_with("Number of transactions: 2    Balances:"), "");
    EXPECT_EQ(text::trim(report().back()), "***  end of Unreconciled Transactions report  ***");
}

}  // namespace
}  // namespace acc::nominal::testing

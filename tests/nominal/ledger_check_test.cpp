// The ledger check itself, on what it says of the leg numbers, the group codes and their
// counters: quiet on the engine's own postings (a group completed later included), and
// naming each fault of a hand-broken table.
#include <gtest/gtest.h>

#include <functional>

#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// Checks acc::testing::ledger_problems against books built by the nominal fixture. Legs come in
// two ways: through PostingGroup and journal, which also move the counters and totals, or through
// leg, which writes a bare nl_th record and leaves the counters alone. A case that adds bare legs
// with new numbers must therefore move the counters itself. Expected lists are compared whole, so
// an extra message or another order of messages fails the test.
class LedgerCheckTest : public NominalBookTest {
protected:
    // A leg written straight into nl_th, filed in no period (so no total row is its
    // concern): numbers and group as given, on the sales account.
    void leg(const char* ntran, const char* group, int debit, int credit, const char* source = "JN ",
             const char* tcode = "", bool deleted = false) {
        // Numbers and group codes are padded on the left to eight places, so "4" here equals the
        // number a journal gave. A filled th_dlwho is what marks the leg as deleted.
        ds->get("nl_th").append({{"th_ntran", Value(text::pad_left(ntran, 8))},
                                 {"th_post", Value(text::pad_left(group, 8))},
                                 {"th_ncode", Value(sales)},
                                 {"th_tdate", Value(d(2025, 3, 3))},
                                 {"th_debit", Value(Decimal(debit))},
                                 {"th_credit", Value(Decimal(credit))},
                                 {"th_source", Value(source)},
                                 {"th_tcode", Value(tcode)},
                                 {"th_dlwho", Value(deleted ? "TEST" : "")}});
    }
    std::vector<std::string> problems() { return acc::testing::ledger_problems(environment()); }
};

TEST_F(LedgerCheckTest, AGroupCompletedAfterOtherPostingsIsOnePosting) {
    PostingGroup g(ctx());
    g.post(bank, "JN", d(2025, 3, 10), "Sale", "", "S1", Decimal(120), 0);
    g.post(sales, "JN", d(2025, 3, 10), "Sale", "", "S1", 0, Decimal(100));
    g.post(tax, "JN", d(2025, 3, 10), "Sale", "", "S1", 0, Decimal(20));
    EXPECT_EQ(g.commit().reason(), "");
    // The tax leg is lost (record and total gone), other postings follow, and the
    // single-entry repair puts it back into the group.
    db::Cursor& th = ds->get("nl_th");
    // Order 2 finds a leg by its number; the third one of the group is the tax leg.
    th.set_order(2);
    ASSERT_TRUE(th.seek_exact(legs_of(g.code())[2]));
    db::Cursor& ap = ds->get("nl_ap");
    ap.set_order(1);
    // The key is the account code, the year and the period padded to two places, hence the space
    // in "2025 3". The total goes with its leg, so the missing 20.00 in the group is the one fault
    // left to report.
    ASSERT_TRUE(ap.seek_exact(tax + "2025 3"));
    ap.delete_record();
    th.delete_record();
    journal(d(2025, 3, 11), debtors, sales, "5.00");
    // 120 debit less the remaining 100 credit leaves 20.00.
    ASSERT_EQ(problems(), (std::vector<std::string>{"posting group " + text::trim(g.code()) + " leaves 20.00"}));
    // Existing makes the repair join the old group's code, so its single credit of 20 can commit
    // although it has no balancing leg of its own.
    PostingGroup repair(ctx(), PostingGroup::Existing{g.code()});
    repair.post(tax, "JN ", d(2025, 3, 12), "Lost tax leg", "", "", 0, Decimal(20));
    EXPECT_EQ(repair.commit().reason(), "");
    EXPECT_EQ(legs_of(g.code()).size(), 3u);
    // The late leg is no second posting: the group stood at 20.00 until it came, and had not
    // balanced before.
    EXPECT_EQ(problems(), std::vector<std::string>{});
}

TEST_F(LedgerCheckTest, NamesNumbersGivenTwiceMergedGroupsAndCountersBehind) {
    journal(d(2025, 3, 1), bank, sales, "10.00");  // group 1, legs 1 and 2
    journal(d(2025, 3, 2), debtors, sales, "7.00");  // group 2, legs 3 and 4
    // The counters hold the next number to give: four legs used leaves 5, two groups used leaves
    // 3.
    ASSERT_EQ(slot_num(frame::counter::nl_posting), Decimal(5));
    ASSERT_EQ(slot_num(frame::counter::nl_group), Decimal(3));
    ASSERT_EQ(problems(), std::vector<std::string>{});

    struct Case {
        const char* what;
        std::function<void()> breaks;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"a deleted leg numbered as a live one",
         [&] {
             // Leg 4 is already live in group 2. The deleted pair balances and the counters are
             // moved past 5 and 3, so the shared number is the only finding: deleted legs still
             // occupy their numbers.
             leg("4", "3", 1, 0, "JN ", "", true);
             leg("5", "3", 0, 1, "JN ", "", true);
             set_slot(frame::counter::nl_posting, 6);
             set_slot(frame::counter::nl_group, 4);
         },
         {"leg number 4 is used by 2 legs"}},
        {"a second commit with the same numbers into the group",
         [&] {
             // Group 2 now reads 3, 4, 3, 4 in written order and still balances, so the step back
             // from 4 to 3 gives the second posting away.
             leg("3", "2", 7, 0);
             leg("4", "2", 0, 7);
         },
         {"posting group 2 holds legs of two postings: leg 3 was written after leg 4", "leg number 3 is used by 2 legs",
          "leg number 4 is used by 2 legs"}},
        {"another document's legs straight after the group's",
         [&] {
             // Numbers keep rising here, so order tells nothing; group 2 was already at zero after
             // leg 4, and leg 5 brings another source and document.
             leg("5", "2", 3, 0, "SL ", "INV1");
             leg("6", "2", 0, 3, "SL ", "INV1");
             set_slot(frame::counter::nl_posting, 7);
         },
         {"posting group 2 holds legs of two postings: leg 5 (SL INV1) was written after its legs balanced"}},
        {"legs of the same kind of document after another group's",
         [&] {
             // The source is the same JN as in group 1, but that group balanced at leg 2 and group
             // 2's legs lie between.
             leg("5", "1", 3, 0);
             leg("6", "1", 0, 3);
             set_slot(frame::counter::nl_posting, 7);
         },
         {"posting group 1 holds legs of two postings: leg 5 (JN) was written after its legs balanced"}},
        {"the leg counter at a number in use",
         [&] { set_slot(frame::counter::nl_posting, 4); },
         {"leg counter (ac_st 101) stands at 4, at or below leg 4 in use"}},
        {"the group counter below a code in use",
         [&] { set_slot(frame::counter::nl_group, 1); },
         {"group counter (ac_st 107) stands at 1, at or below group 2 in use"}},
        {"a group code set by hand above the counter's range",
         [&] {
             // Group counter 3 is far below this code, yet the expected list is empty: such a code
             // is not held against the counter.
             leg("5", "90000001", 2, 0);
             leg("6", "90000001", 0, 2);
             set_slot(frame::counter::nl_posting, 7);
         },
         {}},
    };
    db::Cursor& th = ds->get("nl_th");
    th.set_order(db::record_order);
    // Record order makes go_bottom land on the latest append, so whatever lies beyond this count
    // was added by a case and can be removed from the end.
    const int64_t written = th.reccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.breaks();
        EXPECT_EQ(problems(), c.found);
        // Back to the two journals.
        while (th.go_bottom() && th.recno() > written) th.delete_record();
        set_slot(frame::counter::nl_posting, 5);
        set_slot(frame::counter::nl_group, 3);
        // An ASSERT, because leftovers of one case would be reported as faults of the next.
        ASSERT_EQ(problems(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace acc::nominal::testing

// Record locks around posting: a cash account another session holds refuses a group at
// once inside its transaction and is waited for only by the engines that hold it first;
// a lock the caller held before posting stays the caller's; a deletion holds its legs
// before its transaction.
#include <gtest/gtest.h>

#include <functional>

#include "data/tables_nl.h"
#include "frame/procs/record_holds.h"
#include "nominal/nl_journal.h"
#include "nominal/nl_period_store.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

class PostingLocksTest : public NominalBookTest {
protected:
    void SetUp() override {
        NominalBookTest::SetUp();
        co->state.get<frame::LockPatience>().half_seconds = 1;
        other = std::make_unique<db::DataSession>(co->env);
    }
    void TearDown() override {
        other.reset();
        NominalBookTest::TearDown();
    }
    // Holds the account's record in the other session.
    void hold_elsewhere(const std::string& ncode) {
        db::Cursor& ac = other->is_open("nl_ac") ? other->get("nl_ac") : other->open("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        ASSERT_TRUE(ac.seek_exact(ncode));
        ASSERT_TRUE(ac.lock_record());
    }
    int64_t account_rec(const std::string& ncode) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(ncode));
        return ac.recno();
    }
    Journal bank_journal() {
        Journal j;
        j.date = d(2025, 3, 3);
        j.legs.resize(2);
        j.legs[0].ncode = bank;
        j.legs[0].debit = Decimal(12);
        j.legs[1].ncode = sales;
        j.legs[1].credit = Decimal(12);
        for (JournalLeg& l : j.legs) l.desc = "Paid in";
        return j;
    }
    std::unique_ptr<db::DataSession> other;
};

// Inside a group (its numbers taken) the held bank account is not waited for: the group
// is refused whole with the account named, in both ways legs are written; the engine
// that holds it first says the same after its bounded wait. Nothing is written, no
// number is spent.
TEST_F(PostingLocksTest, AHeldCashAccountRefusesTheGroupWholeWithNothingWritten) {
    hold_elsewhere(bank);
    const std::string refusal = "Nominal Ledger account 1200 is in use by another user or form.";
    const Decimal legs_next = slot_num(frame::counter::nl_posting), groups_next = slot_num(frame::counter::nl_group);
    for (const auto legs : {PostingBatch::Legs::at_once, PostingBatch::Legs::at_commit}) {
        PostingBatch batch(book(), legs);
        {
            PostingGroup g(book());
            g.post(sales, "JN", d(2025, 3, 3), "Sale", "", "", 0, 5);
            g.post(bank, "JN", d(2025, 3, 3), "Sale", "", "", 5, 0);
            const frame::Result<bool> r = g.commit();
            EXPECT_FALSE(r) << "posted";
            EXPECT_NE(r.reason().find(refusal), std::string::npos) << r.reason();
        }
        batch.commit();
    }
    EXPECT_EQ(post_journal(book(), bank_journal()).reason(), refusal);
    EXPECT_EQ(count("nl_th"), 0);
    EXPECT_EQ(count("nl_ap"), 0);
    EXPECT_EQ(slot_num(frame::counter::nl_posting), legs_next);
    EXPECT_EQ(slot_num(frame::counter::nl_group), groups_next);
}

// The caller holds the bank account (as an engine does before its transaction) and
// posts: the posting leaves the lock to it, in both ways legs are written.
TEST_F(PostingLocksTest, ALockTheCallerHeldStaysHeldAfterThePosting) {
    const int64_t rec = account_rec(bank);
    for (const auto legs : {PostingBatch::Legs::at_once, PostingBatch::Legs::at_commit}) {
        frame::HeldRecords held(book());
        ASSERT_TRUE(held.lock("nl_ac", rec));
        {
            PostingBatch batch(book(), legs);
            PostingGroup g(book());
            g.post(bank, "JN", d(2025, 3, 3), "Sale", "", "", 5, 0);
            g.post(sales, "JN", d(2025, 3, 3), "Sale", "", "", 0, 5);
            EXPECT_EQ(g.commit().reason(), "");
            batch.commit();
        }
        EXPECT_TRUE(other->locks(other->database_of("nl_ac")).record_held_elsewhere("nl_ac", rec));
        held.release();
        EXPECT_FALSE(other->locks(other->database_of("nl_ac")).record_held_elsewhere("nl_ac", rec));
    }
    // A journal posted while the caller's work area holds the account leaves it held too.
    db::Cursor& ac = ds->get("nl_ac");
    ASSERT_TRUE(ac.go(rec));
    ASSERT_TRUE(ac.lock_record());
    ASSERT_TRUE(post_journal(book(), bank_journal()));
    EXPECT_EQ(ac.locked_record(), rec);
    EXPECT_TRUE(other->locks(other->database_of("nl_ac")).record_held_elsewhere("nl_ac", rec));
    ac.unlock_record();
    EXPECT_EQ(count("nl_th"), 6);
}

// A leg of the group held elsewhere: the deletion refuses after its bounded wait, naming
// the leg, with nothing written; freed, the group goes whole.
TEST_F(PostingLocksTest, ADeletionRefusesALegHeldElsewhereBeforeItsTransaction) {
    const std::string group = journal(d(2025, 3, 4), bank, sales, "30.00");
    const std::vector<std::string> legs = legs_of(group);
    db::Cursor& th = other->open("nl_th");
    th.set_order(data::nl_th::by_leg);
    ASSERT_TRUE(th.seek_exact(legs.back()));
    ASSERT_TRUE(th.lock_record());
    const std::vector<std::string> before = column("nl_th", "th_dlwho");
    EXPECT_EQ(nl_delete_transaction(book(), legs.front()).reason(),
              "Nominal Ledger transaction " + text::trim(legs.back()) + " is in use by another user or form.");
    EXPECT_EQ(column("nl_th", "th_dlwho"), before);
    th.unlock_record();
    EXPECT_TRUE(nl_delete_transaction(book(), legs.front()).value());
    for (const std::string& who : column("nl_th", "th_dlwho")) EXPECT_FALSE(text::trim(who).empty());
}

// Every refusal of the nominal calls leaves the ledger's tables and counters as they
// were: a deletion or an edit meeting a leg or cash account held elsewhere, a journal
// meeting a held cash account, a period that would leave postings in no period, a year of
// periods made already.
TEST_F(PostingLocksTest, RefusedCallsLeaveTheLedgersTablesAsTheyWere) {
    const std::string kept = journal(d(2025, 3, 4), bank, sales, "30.00");
    const std::string cash = journal(d(2025, 3, 5), bank, sales, "8.00");
    const std::vector<std::string> legs = legs_of(kept);
    db::Cursor& th = other->open("nl_th");
    th.set_order(data::nl_th::by_leg);
    ASSERT_TRUE(th.seek_exact(legs.back()));
    ASSERT_TRUE(th.lock_record());
    hold_elsewhere(bank);
    db::Cursor& pd = ds->get("nl_pd");
    pd.set_order(data::nl_pd::by_year_period);
    ASSERT_TRUE(pd.seek_exact("2025 3"));
    const int64_t march = pd.recno();
    ASSERT_TRUE(pd.lock_record());  // as the periods window holds the period it deletes

    const std::string leg_held = "Nominal Ledger transaction " + text::trim(legs.back()) + " is in use by another user or form.";
    Journal edit = *read_journal(book(), cash);
    edit.legs[0].debit = edit.legs[1].credit = Decimal(9);
    struct Case {
        const char* what;
        std::function<std::string()> call;  // the refusal's reason
        std::string reason;                 // "" any reason
    };
    const Case cases[] = {
        {"a leg held", [&] { return nl_delete_transaction(book(), legs.front()).reason(); }, leg_held},
        {"a leg held, by group", [&] { return nl_delete_batch(book(), kept).reason(); }, leg_held},
        {"its cash account held", [&] { return nl_delete_batch(book(), cash).reason(); }, ""},
        {"a journal, its cash account held", [&] { return post_journal(book(), bank_journal()).reason(); }, ""},
        {"an edit, its cash account held", [&] { return post_journal(book(), edit, cash).reason(); }, ""},
        {"a period holding postings", [&] { return delete_period(book(), march).reason(); }, ""},
        {"a year of periods made already",
         [&] { return nl_create_periods(book(), calendar_month, 12, 2025, d(2025, 1, 1)).reason(); },
         "Account periods for year 2025 already exist."},
    };
    const auto tables = {"nl_th", "nl_ac", "nl_ap", "nl_te", "nl_pd", "ac_st"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = acc::testing::table_snapshot(co->env, tables);
        const std::string why = c.call();
        EXPECT_FALSE(why.empty());
        if (!c.reason.empty()) {
            EXPECT_EQ(why, c.reason);
        }
        EXPECT_EQ(acc::testing::table_snapshot(co->env, tables), before);
    }
    pd.unlock_record();
}

}  // namespace
}  // namespace acc::nominal::testing

// The record-lock holder taking runs of consecutive records: what it holds and what it
// gives back, with another session of the company holding one record of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/procs/record_holds.h"
#include "platform/db/cursor.h"
#include "platform/db/layout.h"
#include "support/frame_fixture.h"
#include "support/outside_process.h"

namespace acc::frame::testing {
namespace {

class RecordHoldsTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        db::Layouts::instance().declare(db::TableDef{.code = "tf_rh",
                                                     .description = "Held records",
                                                     .field_notation = "rh_code C(4)",
                                                     .index_keys = {"rh_code"}});
        create("tf_rh");
        mine = std::make_unique<db::DataSession>(app->environment());
        theirs = std::make_unique<db::DataSession>(app->environment());  // contends as another process does
        db::Cursor& c = mine->open("tf_rh");
        for (int i = 1; i <= 8; ++i) c.append({{"rh_code", std::to_string(i)}});
        theirs->open("tf_rh");
    }
    void TearDown() override {
        mine.reset();
        theirs.reset();
        FrameTest::TearDown();
    }
    db::LockFile& their_locks() { return theirs->locks(theirs->database_of("tf_rh")); }
    // The records of 1..8 another session cannot take now.
    std::vector<int64_t> held_against_them() {
        std::vector<int64_t> v;
        for (int64_t r = 1; r <= 8; ++r)
            if (their_locks().record_held_elsewhere("tf_rh", r)) v.push_back(r);
        return v;
    }

    std::unique_ptr<db::DataSession> mine, theirs;
};

TEST_F(RecordHoldsTest, RunsAreHeldWholeAndGivenBackWhole) {
    struct Case {
        const char* name;
        std::vector<int64_t> records;
        int64_t theirs;  // held by the other session first (0: none)
        bool held;
        int64_t refused;
    };
    const Case cases[] = {
        {"one run", {2, 3, 4, 5}, 0, true, 0},
        {"runs and single records", {1, 3, 4, 6, 7, 8}, 0, true, 0},
        {"records out of order", {5, 4, 6, 2}, 0, true, 0},
        {"a run meeting another's record", {2, 3, 4, 5}, 4, false, 4},
        {"the record after a run", {2, 3, 6, 7}, 7, false, 7},
        {"another's record between runs", {2, 3, 6, 7}, 5, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (k.theirs) {
            ASSERT_TRUE(their_locks().try_lock_record("tf_rh", k.theirs));
        }
        {
            HeldRecords held(app->book(*mine));
            EXPECT_EQ(held.lock("tf_rh", k.records, LockWait::once), k.held);
            EXPECT_EQ(held.refused(), k.refused);
            if (k.held) {
                std::vector<int64_t> want = k.records;
                std::sort(want.begin(), want.end());
                EXPECT_EQ(held_against_them(), want);
            } else {
                EXPECT_TRUE(held_against_them().empty());  // none of the call's records stay held
            }
        }
        if (k.theirs) {
            EXPECT_TRUE(mine->locks(mine->database_of("tf_rh")).record_held_elsewhere("tf_rh", k.theirs));
            their_locks().unlock_record("tf_rh", k.theirs);
        }
        EXPECT_TRUE(held_against_them().empty());  // the holder gave every record back
    }
}

// A record this session holds already (a work area's lock) splits a run: it is left to its
// holder, not taken or given back.
TEST_F(RecordHoldsTest, ARecordHeldHereSplitsARunAndStaysWithItsHolder) {
    db::Cursor& c = mine->get("tf_rh");
    c.go(3);
    ASSERT_TRUE(c.lock_record());
    {
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock("tf_rh", {2, 3, 4}, LockWait::once));
        EXPECT_EQ(held_against_them(), (std::vector<int64_t>{2, 3, 4}));
    }
    EXPECT_EQ(held_against_them(), (std::vector<int64_t>{3}));
    EXPECT_EQ(c.locked_record(), 3);
    {
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock("tf_rh", {1, 5, 8}, LockWait::once));  // record 3 lies between them
    }
    EXPECT_EQ(held_against_them(), (std::vector<int64_t>{3}));
    // Under the work area's lock of the whole table every record counts as held here.
    ASSERT_TRUE(c.lock_table());
    {
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock("tf_rh", {2, 5, 6}, LockWait::once));
    }
    EXPECT_EQ(held_against_them().size(), 8u);
    c.unlock_table();
    EXPECT_EQ(held_against_them(), (std::vector<int64_t>{3}));  // the record lock taken back
}

// The whole table in one attempt: refused while another session holds one record, held
// beside a work area's own table lock, and given back only when both have let it go.
TEST_F(RecordHoldsTest, AWholeTableIsHeldInOneAttemptBesideAWorkAreasLock) {
    ASSERT_TRUE(their_locks().try_lock_record("tf_rh", 5));
    {
        HeldRecords held(app->book(*mine));
        EXPECT_FALSE(held.lock_whole("tf_rh"));
        EXPECT_TRUE(held_against_them().empty());
    }
    their_locks().unlock_record("tf_rh", 5);

    db::Cursor& c = mine->get("tf_rh");
    {
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock_whole("tf_rh"));
        EXPECT_EQ(held_against_them().size(), 8u);
        EXPECT_FALSE(their_locks().try_lock_record("tf_rh", 9));  // a record added later too
        ASSERT_TRUE(held.lock("tf_rh", {2, 3}, LockWait::once));   // counted as held here
        ASSERT_TRUE(c.lock_table());
        c.unlock_table();                                          // the holder keeps it
        EXPECT_EQ(held_against_them().size(), 8u);
        ASSERT_TRUE(c.lock_table());
    }
    EXPECT_EQ(held_against_them().size(), 8u);  // the work area keeps it
    c.unlock_table();
    EXPECT_TRUE(held_against_them().empty());
}

// The same between real processes: a record another program holds keeps the table from
// being held whole; once it is, several programs at once are refused every record of it,
// one added after the lock too, until it is given back.
TEST_F(RecordHoldsTest, AWholeTableMeetsOtherProcessesRecordLocks) {
    const db::Folders folders = app->environment().folders();
    // Another program's attempt at record `recno` (kept held, with its process, when granted).
    auto other_program = [folders](int64_t recno) {
        return std::make_unique<acc::testing::Worker>([=] {
            auto* env = new db::Environment;  // kept, with its locks, until the process is killed
            env->folders() = folders;
            auto* session = new db::DataSession(*env);
            db::Cursor& c = session->open("tf_rh");
            c.set_order(db::record_order);
            if (recno > 8)  // not written yet: only its lock
                return session->locks(session->database_of("tf_rh")).try_lock_record("tf_rh", recno)
                           ? std::string("held")
                           : std::string("refused");
            return c.go(recno) && c.lock_record() ? std::string("held") : std::string("refused");
        });
    };
    {
        auto holder = other_program(5);
        ASSERT_EQ(holder->answer(), "held");
        HeldRecords held(app->book(*mine));
        EXPECT_FALSE(held.lock_whole("tf_rh"));
        EXPECT_TRUE(held.lock("tf_rh", {1, 2, 3}, LockWait::once));  // the records it can have
    }
    HeldRecords held(app->book(*mine));
    ASSERT_TRUE(held.lock_whole("tf_rh"));
    {
        std::vector<std::unique_ptr<acc::testing::Worker>> others;
        for (int64_t r : {1, 5, 8, 9}) others.push_back(other_program(r));
        for (auto& w : others) EXPECT_EQ(w->answer(), "refused");
    }
    held.release();
    auto after = other_program(5);
    EXPECT_EQ(after->answer(), "held");
}

// Many records named at once are held as the one stretch from the first to the last,
// a record added after it staying free to others; where another program holds a record
// of the stretch, each named record is held on its own (another's record between them
// staying its), and one it holds among those named refuses the call with nothing kept.
TEST_F(RecordHoldsTest, ManyRecordsAreHeldAsOneStretchOrEachOnItsOwn) {
    db::Cursor& c = mine->get("tf_rh");
    for (int i = 9; i <= 200; ++i) c.append({{"rh_code", std::to_string(i % 10000)}});
    std::vector<int64_t> even;  // 2, 4, .. 200: many, with gaps
    for (int64_t r = 200; r >= 2; r -= 2) even.push_back(r);
    const db::Folders folders = app->environment().folders();
    auto other_program = [folders](int64_t recno) {
        return std::make_unique<acc::testing::Worker>([=] {
            auto* env = new db::Environment;  // kept, with its locks, until the process is killed
            env->folders() = folders;
            auto* session = new db::DataSession(*env);
            session->open("tf_rh");
            return session->locks(session->database_of("tf_rh")).try_lock_record("tf_rh", recno) ? std::string("held")
                                                                                                 : std::string("refused");
        });
    };
    {
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock_many("tf_rh", even, LockWait::once));
        std::vector<std::unique_ptr<acc::testing::Worker>> others;
        for (int64_t r : {2, 51, 200, 201}) others.push_back(other_program(r));
        EXPECT_EQ(others[0]->answer(), "refused");
        EXPECT_EQ(others[1]->answer(), "refused");  // inside the stretch
        EXPECT_EQ(others[2]->answer(), "refused");
        EXPECT_EQ(others[3]->answer(), "held");     // added after it
    }
    {
        auto holder = other_program(51);
        ASSERT_EQ(holder->answer(), "held");
        HeldRecords held(app->book(*mine));
        ASSERT_TRUE(held.lock_many("tf_rh", even, LockWait::once));
        std::vector<std::unique_ptr<acc::testing::Worker>> others;
        for (int64_t r : {50, 52, 53}) others.push_back(other_program(r));
        EXPECT_EQ(others[0]->answer(), "refused");
        EXPECT_EQ(others[1]->answer(), "refused");
        EXPECT_EQ(others[2]->answer(), "held");  // not named: free
    }
    {
        auto holder = other_program(100);
        ASSERT_EQ(holder->answer(), "held");
        HeldRecords held(app->book(*mine));
        EXPECT_FALSE(held.lock_many("tf_rh", even, LockWait::once));
        EXPECT_EQ(held.refused(), 100);
        auto after = other_program(50);
        EXPECT_EQ(after->answer(), "held");  // none of the call's records kept
    }
}

}  // namespace
}  // namespace acc::frame::testing

// Soft edit locks between two user sessions: the stamp, the read-only caption, the
// release, the take-over after the time-out (read alike under any regional date
// order), a stamp whose program was killed taken over at once, a record held by a
// record lock; the log copied back after many visits; and the private-list test.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "frame/procs/soft_locks.h"
#include "support/frame_fixture.h"
#include "support/log_state.h"
#include "support/outside_process.h"
#include "platform/db/layout.h"
#include "platform/db/log_checkpoint.h"
#include "platform/sys/text.h"

namespace acc::frame::testing {
namespace {

// A master table edited under a soft lock; its stamp field is ac_rlock.
void declare_accounts() {
    db::Layouts::instance().declare(db::TableDef{.code = "tf_ac",
                                                 .description = "Accounts",
                                                 .field_notation = "ac_ncode C(8); ac_rlock C(29)",
                                                 .index_keys = {"ac_ncode"}});
}

// The date and time `seconds` before now.
DateTime ago(int seconds) {
    DateTime now = DateTime::now();
    long long t = static_cast<long long>(now.date().serial()) * 86400 + now.seconds() - seconds;
    return DateTime(Date::from_serial(static_cast<int>(t / 86400)), static_cast<int>(t % 86400));
}

class SoftLockTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        declare_accounts();
        create("tf_ac");
        db::DataSession ds(app->environment());
        ds.open("tf_ac").append({{"ac_ncode", "1"}});
        app->user.who = "ANNE";
        app->program.record_lock_time = 8;
        other = std::make_unique<Session>(other_ui, other_registry,
                                          db::Folders{app->program.system_path, app->company().app_data_path, app->company().app_report_path});
        other->user.who = "BOB";
        other->program.record_lock_time = 8;
        mine = std::make_unique<db::DataSession>(app->environment());
        theirs = std::make_unique<db::DataSession>(other->environment());
        mine->open("tf_ac");
        theirs->open("tf_ac");
        holder = std::make_unique<db::DataSession>(app->environment());
        holder->open("tf_ac");
    }
    void TearDown() override {
        holder.reset();
        mine.reset();
        theirs.reset();
        other.reset();
        FrameTest::TearDown();
    }
    Ctx my_ctx() { return Ctx{*app, *mine}; }
    Ctx their_ctx() { return Ctx{*other, *theirs}; }
    std::string stamp_in_table() {
        db::DataSession ds(app->environment());
        return ds.open("tf_ac").text("ac_rlock");
    }
    // A stamp written by a window of a program that still runs: its session holds the mark.
    void put_stamp(const std::string& s) {
        db::Cursor& ac = holder->get("tf_ac");
        ac.replace("ac_rlock", s);
        ac.hold_mark();
    }

    forms::ScriptedUi other_ui;
    forms::Registry other_registry;
    std::unique_ptr<Session> other;
    std::unique_ptr<db::DataSession> mine, theirs, holder;
};

TEST_F(SoftLockTest, FirstViewerHoldsTheRecordOthersSeeItReadOnly) {
    std::string stamp = record_lock(my_ctx()).value();
    ASSERT_EQ(stamp.size(), 29u);
    EXPECT_TRUE(std::regex_match(stamp, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d by ANNE  )"))) << stamp;
    EXPECT_EQ(stamp_in_table(), stamp);
    EXPECT_EQ(mine->get("tf_ac").locked_record(), 0);  // no record lock is kept

    Result<std::string> refused = record_lock(their_ctx());  // another user
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "the record is held by " + text::trim(stamp));
    db::DataSession second_window(app->environment());
    second_window.open("tf_ac");
    EXPECT_FALSE(record_lock(Ctx{*app, second_window}));  // the same user in a second window

    // The reader's caption names the holder for users who could edit, not for viewers.
    std::string holder = soft_lock_holder(their_ctx());
    EXPECT_EQ(soft_lock_caption("Account Details", holder, true),
              "Account Details  (READ ONLY, record locked on " + text::rtrim(stamp) + ")");
    EXPECT_EQ(soft_lock_caption("Account Details", holder, false), "Account Details");

    EXPECT_TRUE(record_unlock(their_ctx(), ""));  // read-only window: nothing to release
    EXPECT_EQ(stamp_in_table(), stamp);
    EXPECT_TRUE(record_unlock(my_ctx(), stamp));
    EXPECT_EQ(text::trim(stamp_in_table()), "");
    EXPECT_TRUE(record_lock(their_ctx()));  // free again: the next viewer takes it
}

// Each visit commits its stamp and its clearing: after many, the window's release copies
// the log back, so that later reads look up little among the copies of the record's page.
TEST_F(SoftLockTest, ReleasesAfterManyVisitsLeaveTheLogCopiedBack) {
    // As many visits as the log holds pages at rest: two commits each, so the log passes the
    // point twice over.
    for (int i = 0; i < db::idle_log_pages; ++i) ASSERT_TRUE(record_unlock(my_ctx(), record_lock(my_ctx()).value()));
    const acc::testing::LogState log = acc::testing::log_state(app->company().app_data_path);
    // Each release finds the log short or copies it back: never idle_log_pages behind.
    EXPECT_LT(log.pages - log.copied, static_cast<uint32_t>(db::idle_log_pages));
    EXPECT_EQ(text::trim(stamp_in_table()), "");
}

TEST_F(SoftLockTest, StaleStampIsTakenOverAfterTheTimeOutUnderAnyDateOrder) {
    struct Case {
        int age_seconds;
        bool taken_over;
    } cases[] = {{8 * 3600 - 60, false}, {8 * 3600, true}, {3 * 86400, true}};
    for (DateOrder reader_order : {DateOrder::DMY, DateOrder::MDY, DateOrder::YMD}) {
        other->display.date_format = reader_order;
        for (const Case& k : cases) {
            SCOPED_TRACE(::testing::Message() << "order " << static_cast<int>(reader_order) << " age " << k.age_seconds);
            std::string old = soft_lock_stamp(ago(k.age_seconds), "ANNE");
            put_stamp(old);
            Result<std::string> taken = record_lock(their_ctx());
            EXPECT_EQ(taken.ok(), k.taken_over);
            std::string got = taken ? *taken : std::string();
            EXPECT_EQ(stamp_in_table(), k.taken_over ? got : old);
            if (k.taken_over) {
                // The old holder's release finds a foreign stamp and leaves it.
                EXPECT_TRUE(record_unlock(my_ctx(), old));
                EXPECT_EQ(stamp_in_table(), got);
            }
        }
    }
}

TEST_F(SoftLockTest, TwoDigitYearStampIsStillRead) {
    auto two_digit = [](const DateTime& t) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %s by ANNE  ", t.date().day(), t.date().month(),
                      t.date().year() % 100, t.time_text().c_str());
        return std::string(buf);
    };
    put_stamp(two_digit(ago(3600)));  // an hour old: still held
    EXPECT_FALSE(record_lock(their_ctx()));
    put_stamp(two_digit(ago(9 * 3600)));  // nine hours old: taken over
    EXPECT_TRUE(record_lock(their_ctx()));
    put_stamp("01/02/23 09:00:00 by ANNE  ");
    EXPECT_TRUE(record_lock(their_ctx()));
    EXPECT_EQ(time_diff_hours(Date::from_ymd(2023, 2, 1), "09:00", Date::from_ymd(2023, 2, 1), "17:00:00"),
              Decimal(8));
}

TEST_F(SoftLockTest, AStampOfAKilledProgramIsTakenOverAtOnceOneOfARunningProgramIsKept) {
    mine->get("tf_ac").append({{"ac_ncode", "2"}});
    // Two other programs, each stamping a record through a session of its own.
    auto program = [&](int64_t recno, const char* who) {
        return std::make_unique<acc::testing::Worker>([this, recno, who]() -> std::string {
            // Kept for the child's life (it waits to be killed): its window holds the stamp.
            auto* u = new forms::ScriptedUi;
            auto* r = new forms::Registry;
            auto* s = new Session(*u, *r, db::Folders{app->program.system_path, app->company().app_data_path,
                                                      app->company().app_report_path});
            s->user.who = who;
            s->program.record_lock_time = 8;
            auto* d = new db::DataSession(s->environment());
            d->open("tf_ac").go(recno);
            Result<std::string> stamp = record_lock(Ctx{*s, *d});
            return stamp ? *stamp : "refused: " + stamp.reason();
        });
    };
    auto crashed = program(1, "CAROL");
    auto running = program(2, "DAVE");
    ASSERT_NE(crashed->answer().find("by CAROL"), std::string::npos);
    ASSERT_NE(running->answer().find("by DAVE"), std::string::npos);
    db::Cursor& ac = theirs->get("tf_ac");
    for (int64_t recno : {1, 2}) {
        ac.go(recno);
        EXPECT_FALSE(record_lock(their_ctx())) << "both programs run: record " << recno << " is read-only";
    }
    crashed->kill9();
    ac.go(1);
    Result<std::string> taken = record_lock(their_ctx());
    ASSERT_TRUE(taken) << "the killed program's stamp is taken over at once";
    EXPECT_NE(taken->find("by BOB"), std::string::npos);
    ac.go(2);
    Result<std::string> refused = record_lock(their_ctx());
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.reason().find("by DAVE"), std::string::npos);
    // Once its window lets go, the stamp it leaves no longer counts either.
    running->kill9();
    EXPECT_TRUE(record_lock(their_ctx()));
}

TEST_F(SoftLockTest, RecordHeldByAnotherSessionOpensReadOnlyAndReleaseFails) {
    std::string stamp = record_lock(my_ctx()).value();
    db::DataSession poster(other->environment());
    db::Cursor& p = poster.open("tf_ac");
    ASSERT_TRUE(p.lock_record());  // a posting holds the record

    auto t0 = std::chrono::steady_clock::now();
    EXPECT_FALSE(record_unlock(my_ctx(), stamp));  // two attempts a second apart
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
    EXPECT_EQ(stamp_in_table(), stamp);  // stays until stale or cleared

    put_stamp("");
    Result<std::string> refused = record_lock(their_ctx());  // not stamped: read-only, empty stamp in the caption
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason(), "the record is locked by another session");
    EXPECT_EQ(soft_lock_caption("Account Details", soft_lock_holder(their_ctx()), true),
              "Account Details  (READ ONLY, record locked on )");
    p.unlock_record();
}

TEST(PrivateOk, AcceptsListedUsersAndEveryoneForAnEmptyList) {
    const std::string list = "ANNE  BOB   ";
    struct Case {
        const char* user;
        std::string list;
        bool ok;
    } cases[] = {
        {"ANNE", list, true}, {"BOB", list, true}, {"ANN", list, false}, {"CAROL", list, false},
        {"ANYONE", "", true}, {"ANYONE", "            ", true},
        {"BOB", "ANNE  BOB", false},  // a part slot at the end is ignored
    };
    for (const Case& k : cases) EXPECT_EQ(private_ok(k.user, k.list), k.ok) << k.user << " in [" << k.list << "]";
}

}  // namespace
}  // namespace acc::frame::testing

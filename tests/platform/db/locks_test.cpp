// Locks and transactions contested by a second process (a forked child with its own
// connection and lock file description) and by a second session of this process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/sys/text.h"
#include "support/db_fixture.h"
#include "support/outside_process.h"

namespace acc::db::testing {
namespace {

// A child process that runs `body` in its own environment on the same folder.
// It writes one byte to the parent when ready, then waits for a byte (or dies).
class Child {
public:
    Child(const std::string& dir, const std::function<void(Environment&, int to_parent, int from_parent)>& body) {
        int a[2], b[2];
        if (pipe(a) != 0 || pipe(b) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(a[0]);
            close(b[1]);
            int rc = 0;
            try {
                Environment env(Folders{dir, dir, dir});
                body(env, a[1], b[0]);
            } catch (...) {
                rc = 3;
            }
            _exit(rc);
        }
        close(a[1]);
        close(b[0]);
        from_child_ = a[0];
        to_child_ = b[1];
    }
    ~Child() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        close(from_child_);
        close(to_child_);
    }
    bool wait_ready() {
        char c;
        return read(from_child_, &c, 1) == 1;
    }
    void go_on() {
        char c = 'g';
        (void)!write(to_child_, &c, 1);
    }
    int finish() {
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    void kill9() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

    // Opens tp_pa in `s`, locks record `recno` (exit 4 when refused), tells the parent
    // and waits for it.
    static Cursor& hold_record(DataSession& s, int64_t recno, int out, int in) {
        Cursor& k = s.open("tp_pa");
        k.go(recno);
        if (!k.lock_record()) _exit(4);
        signal_ready(out);
        wait_parent(in);
        return k;
    }

    static void signal_ready(int fd) {
        char c = 'r';
        (void)!write(fd, &c, 1);
    }
    static void wait_parent(int fd) {
        char c;
        (void)!read(fd, &c, 1);
    }

private:
    pid_t pid_ = -1;
    int from_child_ = -1, to_child_ = -1;
};

TEST_F(DbTest, RecordLockHeldByAnotherProcessUntilItEnds) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Child child(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Child::hold_record(s, 2, out, in);
    });
    ASSERT_TRUE(child.wait_ready());
    c.go(2);
    EXPECT_FALSE(c.lock_record());
    c.go(1);
    EXPECT_TRUE(c.lock_record());  // other records are free
    EXPECT_FALSE(c.lock_table());  // a table lock needs every record free
    int tries = 0;
    child.kill9();  // locks vanish with the process that held them
    c.go(2);
    EXPECT_TRUE(c.lock_record_wait([&] { return ++tries < 5; }));
    EXPECT_EQ(c.locked_record(), 2);
}

TEST_F(DbTest, ExclusiveUseIsRefusedWhileAnotherProcessHasTheTableOpen) {
    Child child(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        s.open("tp_pa");
        Child::signal_ready(out);
        Child::wait_parent(in);
    });
    ASSERT_TRUE(child.wait_ready());
    ds->exclusive = true;
    try {
        ds->open("tp_pa");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_table_in_use);
    }
    child.go_on();
    EXPECT_EQ(child.finish(), 0);
    Cursor& c = ds->open("tp_pa");
    EXPECT_TRUE(c.exclusive());
    // While we hold it exclusively, nobody else can open it.
    DataSession other(*env);
    EXPECT_THROW(other.open("tp_pa"), DbError);
}

// Two sessions of this process on three parts: `a` in ds, `b` in s2.
class TwoSessionsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        a = &ds->open("tp_pa");
        add_parts(*a, 3);
        s2 = std::make_unique<DataSession>(*env);
        b = &s2->open("tp_pa");
    }
    void TearDown() override {
        s2.reset();
        DbTest::TearDown();
    }
    std::unique_ptr<DataSession> s2;
    Cursor* a = nullptr;
    Cursor* b = nullptr;
};

TEST_F(TwoSessionsTest, TwoSessionsOfOneProcessContendLikeTwoProcesses) {
    Cursor& a = *this->a;
    Cursor& b = *this->b;
    a.go(1);
    ASSERT_TRUE(a.lock_record());
    b.go(1);
    EXPECT_FALSE(b.lock_record());
    a.go(3);
    ASSERT_TRUE(a.lock_record());  // one lock per table: record 1 is freed
    EXPECT_EQ(a.locked_record(), 3);
    EXPECT_TRUE(b.lock_record());
    // The other session's pointer and order are its own.
    b.set_order(2, true);
    EXPECT_EQ(a.order(), 1);
    EXPECT_EQ(a.recno(), 3);
    // A lock refreshes the record: the other session's write is seen.
    b.replace("pa_name", "renamed");
    a.go(1);
    a.unlock_record();
    b.unlock_record();
    ASSERT_TRUE(a.lock_record());
    EXPECT_EQ(a.trimmed("pa_name"), "renamed");
    a.unlock_record();
    EXPECT_TRUE(b.lock_table());
    EXPECT_FALSE(a.lock_record());
    b.unlock_table();
    EXPECT_TRUE(a.lock_record());
}

TEST_F(DbTest, ProcessKilledInsideATransactionLeavesNothingOfIt) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 2);
    Child child(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        k.database().begin();
        for (int i = 0; i < 500; ++i) k.append({{"pa_code", "K" + std::to_string(i)}});
        k.go(1);
        k.replace("pa_name", "half-done");
        Child::signal_ready(out);
        Child::wait_parent(in);  // killed here, never commits
        k.database().commit();
    });
    ASSERT_TRUE(child.wait_ready());
    child.kill9();
    DataSession fresh(*env);
    env->advance_epoch();
    Cursor& f = fresh.open("tp_pa");
    EXPECT_EQ(f.count(), 2);
    f.go(1);
    EXPECT_EQ(f.trimmed("pa_name"), "Part 1");
    // The database is still writable after the crash.
    f.append({{"pa_code", "AFTER"}});
    EXPECT_EQ(f.count(), 3);
}

TEST_F(DbTest, OtherProcessesAppendsGetDistinctRecordNumbers) {
    Cursor& c = ds->open("tp_pa");
    Child child(dir, [](Environment& env, int out, int) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        Child::signal_ready(out);
        for (int i = 0; i < 200; ++i) k.append({{"pa_code", "C" + std::to_string(i)}});
    });
    ASSERT_TRUE(child.wait_ready());
    for (int i = 0; i < 200; ++i) c.append({{"pa_code", "P" + std::to_string(i)}});
    EXPECT_EQ(child.finish(), 0);
    env->advance_epoch();
    EXPECT_EQ(c.count(), 400);
    EXPECT_EQ(c.reccount(), 400);
}

// Two processes add 1 to one record, each 200 times in each of the two ways a writer
// works: take the record lock and then write (A), or begin a transaction, wait for the
// record lock inside it and write (B, releasing the lock before or after the commit).
// Neither may stall the other at its write, and no addition may be lost.
TEST_F(DbTest, RecordLockThenWriteAndTransactionThenLockWaitLoseNothing) {
    constexpr int rounds = 200;
    {
        Cursor& c = ds->open("tp_pa");
        c.append({{"pa_code", "CTR"}, {"pa_qty", Decimal(0)}});
        ds->close("tp_pa");
    }
    auto body = [](Environment& env, int out, int in) {
        try {
            DataSession s(env);
            Cursor& k = s.open("tp_pa");
            Child::signal_ready(out);
            Child::wait_parent(in);
            auto add_one = [&] { k.replace("pa_qty", k.number("pa_qty") + Decimal(1)); };
            for (int i = 0; i < rounds; ++i) {
                env.advance_epoch();
                k.go(1);
                if (!k.lock_record_wait()) _exit(4);
                usleep(500);  // the record is held a while before the write, as in a window
                add_one();
                k.unlock_record();

                Transaction t(k.database());
                k.go(1);
                if (!k.lock_record_wait()) _exit(4);
                add_one();
                if (i % 2) k.unlock_record();  // given up before the commit: held until it
                t.commit();
                k.unlock_record();
            }
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(5);
        }
    };
    Child one(dir, body), two(dir, body);
    ASSERT_TRUE(one.wait_ready());
    ASSERT_TRUE(two.wait_ready());
    one.go_on();
    two.go_on();
    EXPECT_EQ(one.finish(), 0);
    EXPECT_EQ(two.finish(), 0);
    env->advance_epoch();
    Cursor& c = ds->open("tp_pa");
    ASSERT_TRUE(c.go(1));
    EXPECT_EQ(c.number("pa_qty"), Decimal(4 * rounds));
}

// The two ways meet head on: another process holds the record and writes while this
// one waits for the record inside a transaction it began. The other's write goes
// through at once, and this one's change is made on top of it.
TEST_F(DbTest, WaitingForARecordInsideATransactionDoesNotStallItsHoldersWrite) {
    Cursor& c = ds->open("tp_pa");
    c.append({{"pa_code", "CTR"}, {"pa_qty", Decimal(10)}});
    Child holder(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Cursor& k = Child::hold_record(s, 1, out, in);  // until the parent waits for the record
        try {
            k.replace("pa_qty", k.number("pa_qty") + Decimal(1));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            _exit(5);
        }
        k.unlock_record();
    });
    ASSERT_TRUE(holder.wait_ready());
    Transaction t(c.database());
    c.go(1);
    bool told = false;
    ASSERT_TRUE(c.lock_record_wait([&] {
        if (!told) holder.go_on();
        told = true;
        return true;
    }));
    EXPECT_EQ(holder.finish(), 0);
    c.replace("pa_qty", c.number("pa_qty") + Decimal(1));
    t.commit();
    c.unlock_record();
    env->advance_epoch();
    c.go(1);
    EXPECT_EQ(c.number("pa_qty"), Decimal(12));
}

// Waiting for a record held elsewhere while holding the database write lock is refused
// at once; before the first write of a transaction it waits as usual.
TEST_F(TwoSessionsTest, RecordLockWaitInsideAWrittenTransactionIsRefused) {
    Cursor& a = *this->a;
    Cursor& b = *this->b;
    b.go(1);
    ASSERT_TRUE(b.lock_record());
    Transaction t(a.database());
    a.go(1);
    int waits = 0;
    EXPECT_FALSE(a.lock_record_wait([&] { return ++waits < 2; }));  // waited, gave up
    EXPECT_EQ(waits, 2);
    a.go(2);
    a.replace("pa_name", "written");
    a.go(1);
    try {
        waits = 0;
        a.lock_record_wait([&] { return ++waits < 3; });
        ADD_FAILURE() << "waited while holding the write lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), err_record_in_use);
        EXPECT_NE(std::string(e.what()).find("tp_pa"), std::string::npos);
    }
    t.commit();
}

// Records of one table with consecutive numbers are taken in one attempt: whole, or (one
// of them held elsewhere) not at all; another process meets each record of a run at once,
// and a killed holder's records are free at once.
// Another process's attempt at each of records 1..last (at most 7) of tp_pa: the records it
// was refused, as bits.
int refused_elsewhere(const std::string& dir, int64_t last = 6) {
    Child probe(dir, [last](Environment& env, int, int) {
        DataSession s(env);
        LockFile& other = s.locks(s.database_of("tp_pa"));
        int refused = 0;
        for (int64_t r = 1; r <= last; ++r)
            if (!other.try_lock_record("tp_pa", r)) refused |= 1 << r;
        _exit(refused);
    });
    return probe.finish();
}

int bits(std::initializer_list<int> records) {
    int b = 0;
    for (int r : records) b |= 1 << r;
    return b;
}

TEST_F(DbTest, ARunOfRecordsIsTakenWholeOrNotAtAll) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 6);
    LockFile& lf = ds->locks(c.database());
    {
        Child holder(dir, [](Environment& env, int out, int in) {
            DataSession s(env);
            Child::hold_record(s, 4, out, in);
        });
        ASSERT_TRUE(holder.wait_ready());
        EXPECT_FALSE(lf.try_lock_records("tp_pa", 2, 4));  // 2..5 meets record 4
        for (int64_t r : {2, 3, 5}) EXPECT_FALSE(lf.holds_record("tp_pa", r)) << r;
        EXPECT_EQ(refused_elsewhere(dir), bits({4}));  // nothing of the run was taken
        ASSERT_TRUE(lf.try_lock_records("tp_pa", 1, 3));
        for (int64_t r : {1, 2, 3}) EXPECT_TRUE(lf.holds_record("tp_pa", r)) << r;
        EXPECT_EQ(refused_elsewhere(dir), bits({1, 2, 3, 4}));
        holder.kill9();  // its lock goes with it
        EXPECT_TRUE(lf.try_lock_records("tp_pa", 4, 3));
    }
    EXPECT_EQ(refused_elsewhere(dir), bits({1, 2, 3, 4, 5, 6}));
    lf.unlock_records("tp_pa", 2, 4);  // a part of what the two runs took
    EXPECT_EQ(refused_elsewhere(dir), bits({1, 6}));
    EXPECT_FALSE(lf.holds_record("tp_pa", 3));
    EXPECT_TRUE(lf.holds_record("tp_pa", 6));
    // Given up inside a transaction that has written, a run stays held until it ends.
    {
        Transaction t(c.database());
        c.go(1);
        c.replace("pa_name", "changed");
        lf.unlock_records("tp_pa", 1, 6);
        EXPECT_EQ(refused_elsewhere(dir), bits({1, 6}));
        t.commit();
    }
    EXPECT_EQ(refused_elsewhere(dir), 0);
}

// Records given back together are given back over their whole stretch at once; what lies
// between them and is held, by another process or by this session through another holder,
// stays held.
TEST_F(DbTest, RecordsGivenBackTogetherLeaveWhatLiesBetweenThemHeld) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 7);
    LockFile& lf = ds->locks(c.database());
    Child holder(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Child::hold_record(s, 4, out, in);
    });
    ASSERT_TRUE(holder.wait_ready());
    c.go(6);
    ASSERT_TRUE(c.lock_record());  // this session's other holder, between the records
    ASSERT_TRUE(lf.try_lock_records("tp_pa", 2, 2));
    ASSERT_TRUE(lf.try_lock_record("tp_pa", 5));
    ASSERT_TRUE(lf.try_lock_record("tp_pa", 7));
    EXPECT_EQ(refused_elsewhere(dir, 7), bits({2, 3, 4, 5, 6, 7}));
    lf.unlock_records("tp_pa", std::vector<int64_t>{2, 3, 5, 7});
    EXPECT_EQ(refused_elsewhere(dir, 7), bits({4, 6}));
    EXPECT_TRUE(lf.holds_record("tp_pa", 6));
    for (int64_t r : {2, 3, 5, 7}) EXPECT_FALSE(lf.holds_record("tp_pa", r)) << r;
    c.unlock_record();
    holder.kill9();

    // Under this session's lock of the whole table, records taken and given back leave the
    // table lock whole; given up at last, it frees them all.
    ASSERT_TRUE(c.lock_table());
    EXPECT_TRUE(lf.holds_record("tp_pa", 3));
    ASSERT_TRUE(lf.try_lock_record("tp_pa", 1));
    lf.unlock_records("tp_pa", std::vector<int64_t>{1, 3, 7});
    lf.unlock_record("tp_pa", 2);
    EXPECT_EQ(refused_elsewhere(dir, 7), bits({1, 2, 3, 4, 5, 6, 7}));
    c.unlock_table();
    EXPECT_EQ(refused_elsewhere(dir, 7), 0);
}

// Three processes at once take overlapping runs (records 1-3 or 2-4) while a fourth holds
// record 3 at the start; each reads every record of its run under the run's lock and writes
// it back 1 higher, giving the run back before or after its commit. No addition may be lost.
TEST_F(DbTest, OverlappingRunsTakenByThreeProcessesAtOnceLoseNothing) {
    constexpr int rounds = 100, writers = 3;
    {
        Cursor& c = ds->open("tp_pa");
        for (int r = 1; r <= 4; ++r) c.append({{"pa_code", "R" + std::to_string(r)}, {"pa_qty", Decimal(0)}});
        ds->close("tp_pa");
    }
    auto first_of = [](int writer, int round) { return int64_t{1} + (writer + round) % 2; };
    Child holder(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Child::hold_record(s, 3, out, in);
    });
    ASSERT_TRUE(holder.wait_ready());
    std::vector<std::unique_ptr<Child>> children;
    for (int w = 0; w < writers; ++w)
        children.push_back(std::make_unique<Child>(dir, [w, first_of](Environment& env, int out, int in) {
            try {
                DataSession s(env);
                Cursor& k = s.open("tp_pa");
                LockFile& lf = s.locks(k.database());
                Child::signal_ready(out);
                Child::wait_parent(in);
                for (int i = 0; i < rounds; ++i) {
                    const int64_t first = first_of(w, i);
                    while (!lf.try_lock_records("tp_pa", first, 3)) usleep(200);
                    // Read under the run's lock only, as a window reads, then written.
                    env.advance_epoch();
                    Decimal read[3];
                    for (int64_t r = first; r < first + 3; ++r) {
                        k.go(r);
                        read[r - first] = k.number("pa_qty");
                    }
                    usleep(100);
                    Transaction t(k.database());
                    for (int64_t r = first; r < first + 3; ++r) {
                        k.go(r);
                        k.replace("pa_qty", read[r - first] + Decimal(1));
                    }
                    if (i % 2) lf.unlock_records("tp_pa", first, 3);  // held until the commit
                    t.commit();
                    if (!(i % 2)) lf.unlock_records("tp_pa", first, 3);
                }
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                _exit(5);
            }
        }));
    for (auto& c : children) ASSERT_TRUE(c->wait_ready());
    for (auto& c : children) c->go_on();
    usleep(200000);
    holder.kill9();  // record 3 comes free only now
    for (auto& c : children) EXPECT_EQ(c->finish(), 0);
    int expected[5] = {};
    for (int w = 0; w < writers; ++w)
        for (int i = 0; i < rounds; ++i)
            for (int64_t r = first_of(w, i); r < first_of(w, i) + 3; ++r) ++expected[r];
    env->advance_epoch();
    Cursor& c = ds->open("tp_pa");
    for (int64_t r = 1; r <= 4; ++r) {
        ASSERT_TRUE(c.go(r));
        EXPECT_EQ(c.number("pa_qty"), Decimal(expected[r])) << "record " << r;
    }
}

// A record lock given up inside a transaction that has written stays held until the
// transaction ends, so another session never reads the record before the change commits.
TEST_F(DbTest, RecordLockGivenUpInsideATransactionIsHeldUntilItEnds) {
    Cursor& a = ds->open("tp_pa");
    add_parts(a, 1);
    Child child(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        Child::signal_ready(out);
        Child::wait_parent(in);
        k.go(1);
        bool held = !k.lock_record();
        Child::signal_ready(out);
        Child::wait_parent(in);
        k.go(1);
        _exit(held && k.lock_record() ? 0 : 4);
    });
    ASSERT_TRUE(child.wait_ready());
    {
        Transaction t(a.database());
        a.go(1);
        ASSERT_TRUE(a.lock_record());
        a.replace("pa_name", "changed");
        a.unlock_record();
        EXPECT_EQ(a.locked_record(), 0);
        child.go_on();
        ASSERT_TRUE(child.wait_ready());  // it found the record held
        t.commit();
    }
    child.go_on();
    EXPECT_EQ(child.finish(), 0);  // and free after the commit
}

// Given up inside a transaction that has written, a record is still this session's: it
// takes it again at once though another process has queued for it meanwhile (that one
// could not have it before the commit anyway), and the other finds it held until it is
// given up after the commit.
TEST_F(DbTest, RecordGivenUpInsideATransactionIsTakenAgainPastAQueuedWaiter) {
    Cursor& a = ds->open("tp_pa");
    add_parts(a, 3);
    Child child(dir, [](Environment& env, int out, int in) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        Child::wait_parent(in);
        int rc = 0;
        {
            LockFile::Waiting queued(s.locks(k.database()), "tp_pa", 2);
            if (!queued.has_place()) rc = 5;
            k.go(2);
            if (k.lock_record()) rc = 6;  // held by the parent
            Child::signal_ready(out);
            Child::wait_parent(in);
            if (k.lock_record()) rc = 7;  // taken again there and kept past its commit
            Child::signal_ready(out);
            Child::wait_parent(in);
        }
        _exit(rc == 0 && k.lock_record() ? 0 : rc == 0 ? 4 : rc);
    });
    {
        Transaction t(a.database());
        a.go(2);
        ASSERT_TRUE(a.lock_record());
        a.replace("pa_name", "changed");
        a.unlock_record();
        child.go_on();
        ASSERT_TRUE(child.wait_ready());  // queued, and refused
        a.go(2);
        EXPECT_TRUE(a.lock_record());
        EXPECT_EQ(text::rtrim(a.text("pa_name")), "changed");
        a.replace("pa_name", "again");
        t.commit();
    }
    child.go_on();
    ASSERT_TRUE(child.wait_ready());  // still refused after the commit
    a.unlock_record();
    child.go_on();
    EXPECT_EQ(child.finish(), 0);  // and its own once given up
}

// Reads outside a transaction inside a SharedRead share one snapshot of the file; taking
// a lock, whichever way it is taken, ends it, so what is read under the lock is read as
// another process left it.
TEST_F(DbTest, SharedReadReadsUnderANewLockAsAnotherProcessLeftIt) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Database& db = c.database();
    LockFile& lf = ds->locks(db);
    struct Way {
        const char* name;
        std::function<bool()> lock;
        std::function<void()> unlock;
    };
    const Way ways[] = {
        {"record lock", [&] { return c.lock_record(); }, [&] { c.unlock_record(); }},
        {"table lock", [&] { return c.lock_table(); }, [&] { c.unlock_table(); }},
        {"lock file (a holder of records)", [&] { return lf.try_lock_record("tp_pa", 2); },
         [&] { lf.unlock_record("tp_pa", 2); }},
    };
    int n = 0;
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        SharedRead reads(db);
        c.go(2);
        const std::string before = c.trimmed("pa_name"), after = "Changed " + std::to_string(++n);
        Child child(dir, [&](Environment& env, int, int) {
            DataSession s(env);
            Cursor& k = s.open("tp_pa");
            k.go(2);
            if (!k.lock_record()) _exit(4);
            k.replace("pa_name", after);
            _exit(0);
        });
        ASSERT_EQ(child.finish(), 0);
        c.go(1);
        c.go(2);
        EXPECT_EQ(c.trimmed("pa_name"), before);  // the reads share the snapshot
        ASSERT_TRUE(w.lock());
        c.refresh();
        EXPECT_EQ(c.trimmed("pa_name"), after);
        c.go(1);
        c.go(2);
        EXPECT_EQ(c.trimmed("pa_name"), after);  // and so do those after it
        w.unlock();
    }
}

// A lock taken while nobody has committed since the SharedRead's snapshot began keeps
// that snapshot (it is the file as it is at the lock), and the record read in it is not
// read again: a change another process commits after the lock is not seen by the reads
// that follow, until a lock taken after it; a write of this connection's own is.
TEST_F(DbTest, SharedReadKeepsItsSnapshotUnderALockWhenNothingWasCommitted) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Database& db = c.database();
    SharedRead reads(db);
    c.go(2);
    const std::string before = c.trimmed("pa_name");
    const uint64_t read = c.records_read();
    ASSERT_TRUE(c.lock_record());
    EXPECT_EQ(c.records_read(), read);  // read in the snapshot that stands: not read again
    c.go(1);
    Child child(dir, [&](Environment& env, int, int) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        k.go(3);
        if (!k.lock_record()) _exit(4);
        k.replace("pa_name", "Changed after");
        _exit(0);
    });
    ASSERT_EQ(child.finish(), 0);
    c.go(3);
    EXPECT_NE(c.trimmed("pa_name"), "Changed after");  // the snapshot of before the lock
    c.go(2);
    EXPECT_EQ(c.trimmed("pa_name"), before);
    c.go(3);
    ASSERT_TRUE(c.lock_record());  // a lock after the commit: read as it was left
    EXPECT_EQ(c.trimmed("pa_name"), "Changed after");
    c.unlock_record();
    {
        Transaction t(db);  // a write of its own: the record held is read again
        c.go(2);
        c.replace("pa_name", "Mine");
        t.commit();
    }
    const uint64_t after_write = c.records_read();
    c.refresh();
    EXPECT_EQ(c.records_read(), after_write + 1);
    EXPECT_EQ(c.trimmed("pa_name"), "Mine");
}

// A transaction begun inside a SharedRead reads the file as it now is and writes; a write
// outside a transaction commits at once; another process sees both before the SharedRead
// ends.
TEST_F(DbTest, SharedReadGivesWayToTransactionsAndWrites) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Database& db = c.database();
    // Another process's reading of record `recno`: 0 when `seen` holds of it.
    auto other_reads = [&](int64_t recno, const std::function<bool(Cursor&)>& seen) {
        Child child(dir, [&](Environment& env, int, int) {
            DataSession s(env);
            Cursor& k = s.open("tp_pa");
            k.go(recno);
            _exit(seen(k) ? 0 : 5);
        });
        return child.finish();
    };
    SharedRead reads(db);
    c.go(2);
    ASSERT_TRUE(db.shared_read_open());
    Child writer(dir, [&](Environment& env, int, int) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        k.go(2);
        k.replace("pa_qty", Decimal(7));
        _exit(0);
    });
    ASSERT_EQ(writer.finish(), 0);
    {
        Transaction t(db);
        c.go(2);
        EXPECT_EQ(c.integer("pa_qty"), 7);
        c.replace("pa_qty", Decimal(c.integer("pa_qty") + 1));
        t.commit();
    }
    EXPECT_TRUE(db.shared_read_open());
    EXPECT_EQ(other_reads(2, [](Cursor& k) { return k.integer("pa_qty") == 8; }), 0);
    c.go(3);
    c.replace("pa_name", "Outside");
    EXPECT_FALSE(db.shared_read_open());
    EXPECT_EQ(other_reads(3, [](Cursor& k) { return k.trimmed("pa_name") == "Outside"; }), 0);
}

// A transaction begun inside a SharedRead whose snapshot is still the newest goes on in it
// holding the write lock (no other process writes until it ends); where another process
// holds the write lock at that moment, the transaction waits for it and reads what it left.
TEST_F(DbTest, TransactionBegunInASharedReadHoldsTheWriteLockAndReadsTheNewest) {
    Cursor& c = ds->open("tp_pa");
    add_parts(c, 3);
    Database& db = c.database();
    const std::string file = dir + "/" + database_file_name;
    if (!acc::testing::have_sqlite3_shell()) GTEST_SKIP() << "the sqlite3 shell is not installed";
    // Another program's attempt at the write lock, without waiting: "" when it had it.
    auto other_writes = [&] {
        return acc::testing::run_sqlite3(file, "BEGIN IMMEDIATE; UPDATE tp_pa SET pa_qty = 99 WHERE 0; COMMIT;");
    };
    {
        SharedRead reads(db);
        c.go(2);
        EXPECT_EQ(c.count(), 3);  // read in the shared read's snapshot
        ASSERT_TRUE(db.shared_read_open());
        Transaction t(db);
        EXPECT_TRUE(db.holds_write_lock());
        EXPECT_NE(other_writes().find("locked"), std::string::npos);
        c.replace("pa_qty", Decimal(c.integer("pa_qty") + 5));
        t.commit();
        EXPECT_EQ(other_writes(), "");
    }
    c.go(2);
    const int64_t qty = c.integer("pa_qty");
    SharedRead reads(db);
    EXPECT_EQ(c.count(), 3);  // the snapshot, taken before the other process writes
    Child writer(dir, [](Environment& env, int out, int) {
        DataSession s(env);
        Cursor& k = s.open("tp_pa");
        Transaction t(k.database());
        k.go(2);
        k.replace("pa_qty", Decimal(k.integer("pa_qty") + 1));
        Child::signal_ready(out);
        usleep(300'000);
        t.commit();
        _exit(0);
    });
    ASSERT_TRUE(writer.wait_ready());  // it holds the write lock
    {
        Transaction t(db);
        c.go(2);
        EXPECT_EQ(c.integer("pa_qty"), qty + 1);
        c.replace("pa_qty", Decimal(c.integer("pa_qty") + 1));
        t.commit();
    }
    EXPECT_EQ(writer.finish(), 0);
    c.go(1);
    c.go(2);
    EXPECT_EQ(c.integer("pa_qty"), qty + 2);
}

// Waiters for a record are served in the order they came: a later waiter, a first
// attempt and the holder that just gave the record up all stay refused while someone
// waits ahead of them; other records are not held up, and the places go round the ring
// for as long as waiters keep coming.
TEST_F(DbTest, WaitersForARecordAreServedInTheOrderTheyCame) {
    const std::string file = dir + "/queue.lck";
    LockFile a(file), b(file), c(file), d(file);  // four descriptions: four workstations
    ASSERT_TRUE(a.try_lock_record("tp_pa", 5));
    auto b_waits = std::make_unique<LockFile::Waiting>(b, "tp_pa", 5);
    auto c_waits = std::make_unique<LockFile::Waiting>(c, "tp_pa", 5);
    ASSERT_TRUE(b_waits->has_place());
    ASSERT_TRUE(c_waits->has_place());
    EXPECT_FALSE(b.try_lock_record("tp_pa", 5));  // still held
    EXPECT_TRUE(a.try_lock_record("tp_pa", 5));   // its holder's already
    a.unlock_record("tp_pa", 5);
    EXPECT_FALSE(a.try_lock_record("tp_pa", 5));  // the holder, wanting it again at once
    EXPECT_FALSE(d.try_lock_record("tp_pa", 5));  // a first attempt
    EXPECT_FALSE(d.try_lock_records("tp_pa", 4, 3));  // a run that holds it
    EXPECT_FALSE(c.try_lock_record("tp_pa", 5));  // behind b
    EXPECT_TRUE(d.try_lock_record("tp_pa", 6));  // nobody waits for 6
    EXPECT_TRUE(b.try_lock_record("tp_pa", 5));
    b_waits.reset();
    b.unlock_record("tp_pa", 5);
    EXPECT_FALSE(b.try_lock_record("tp_pa", 5));
    EXPECT_TRUE(c.try_lock_record("tp_pa", 5));
    c_waits.reset();
    c.unlock_record("tp_pa", 5);
    EXPECT_TRUE(d.try_lock_record("tp_pa", 5));  // the queue empty: as before
    d.unlock_record("tp_pa", 5);

    // A waiter that gives up holds nobody up.
    { LockFile::Waiting gave_up(b, "tp_pa", 5); }
    EXPECT_TRUE(a.try_lock_record("tp_pa", 5));
    a.unlock_record("tp_pa", 5);

    // Three waiters at a time for 100 rounds: the oldest is always the one served.
    std::vector<std::pair<LockFile*, std::unique_ptr<LockFile::Waiting>>> line;
    LockFile* stations[] = {&a, &b, &c};
    ASSERT_TRUE(d.try_lock_record("tp_pa", 5));
    for (int i = 0; i < 3; ++i) line.emplace_back(stations[i], std::make_unique<LockFile::Waiting>(*stations[i], "tp_pa", 5));
    d.unlock_record("tp_pa", 5);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        for (size_t k = 1; k < line.size(); ++k) ASSERT_FALSE(line[k].first->try_lock_record("tp_pa", 5));
        LockFile* served = line.front().first;
        ASSERT_TRUE(served->try_lock_record("tp_pa", 5));
        line.erase(line.begin());
        served->unlock_record("tp_pa", 5);
        line.emplace_back(served, std::make_unique<LockFile::Waiting>(*served, "tp_pa", 5));  // again, at the back
        ASSERT_TRUE(line.back().second->has_place());
    }
}

}  // namespace
}  // namespace acc::db::testing

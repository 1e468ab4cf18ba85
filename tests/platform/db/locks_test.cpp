// Locks and transactions contested by a second process (a forked child with its own
// connection and lock file description) and by a second session of this process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "db_fixture.h"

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
        Cursor& k = s.open("tp_pa");
        k.go(2);
        if (!k.lock_record()) _exit(4);
        Child::signal_ready(out);
        Child::wait_parent(in);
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

TEST_F(DbTest, TwoSessionsOfOneProcessContendLikeTwoProcesses) {
    Cursor& a = ds->open("tp_pa");
    add_parts(a, 3);
    DataSession s2(*env);
    Cursor& b = s2.open("tp_pa");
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

}  // namespace
}  // namespace acc::db::testing

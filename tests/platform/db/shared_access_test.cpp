// A database shared with other processes: the connection keeps SQLite's locks on its
// files for as long as it is open, whatever else opens the folder (another spelling of
// its path, a probe of this process, an outside reader), so a write it committed
// survives an outside read and a kill; a folder on a network file system keeps the
// rollback journal, and one held elsewhere with a write-ahead log is refused.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "support/db_fixture.h"
#include "platform/sys/file_access.h"
#include "support/outside_process.h"

namespace acc::db::testing {
namespace {

namespace fs = std::filesystem;
using acc::testing::holds_posix_lock;
using acc::testing::run_sqlite3;
using acc::testing::Sqlite3Holder;
using acc::testing::wait_for_posix_lock;
using acc::testing::Worker;

bool on_network(const std::string&) { return true; }

// SQLite's own check of the folder's database, through a connection of ours (the key
// function of the orders is registered there).
std::string integrity(const std::string& dir) {
    Database db(dir);
    std::string out;
    sqlite3_exec(
        db.handle(), "PRAGMA integrity_check",
        [](void* p, int, char** v, char**) {
            *static_cast<std::string*>(p) += v[0] ? v[0] : "";
            return 0;
        },
        &out, nullptr);
    return out;
}

class SharedAccess : public ::testing::Test {
protected:
    void SetUp() override {
        if (!acc::testing::have_sqlite3_shell()) GTEST_SKIP() << "the sqlite3 shell is not installed";
        dir = make_temp_dir("shared");
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }
    std::string file(const char* side = "") const { return dir + "/" + database_file_name + side; }
    // The parts in the folder, counted by a fresh connection of our own.
    int64_t parts() {
        Environment env(Folders{dir, dir, dir});
        DataSession ds(env);
        return ds.open("tp_pa").count();
    }
    static void add_part(DataSession& ds, const std::string& code) {
        Cursor& c = ds.is_open("tp_pa") ? ds.get("tp_pa") : ds.open("tp_pa");
        Transaction t(c.database());
        c.append({{"pa_code", code}, {"pa_name", "Part " + code}});
        t.commit();
    }
    std::string dir;
};

TEST_F(SharedAccess, ConnectionKeepsItsLocksWhateverElseOpensTheFolder) {
    Environment env(Folders{dir, dir, dir});
    Database& db = env.database(Folder::Data);
    db.create_table(parts_layout());
    DataSession ds(env);
    add_part(ds, "P1");
    auto held = [&] { return holds_posix_lock(::getpid(), file()) && holds_posix_lock(::getpid(), file("-shm")); };
    ASSERT_TRUE(held());

    // Other spellings of the folder reach the same connection.
    fs::create_directory_symlink(dir, dir + "-link");
    for (const std::string& spelling : {dir + "/", dir + "/.", dir + "//", dir + "-link"})
        EXPECT_EQ(&env.database_at(spelling), &db) << spelling;
    fs::remove(dir + "-link");
    // A look through an environment sharing the session's connections opens none.
    Environment look(Folders{dir, dir + "/", dir}, env);
    EXPECT_EQ(&look.database(Folder::Data), &db);
    EXPECT_TRUE(look.is_open(dir + "/"));
    // The files' group and mode are set by path, and a second connection of this
    // process comes and goes: SQLite's locks stay.
    sys::share_with_group(file(), sys::folder_group(dir), 0660);
    sys::share_with_group(file("-shm"), sys::folder_group(dir), 0660);
    { Database probe(dir); }
    EXPECT_TRUE(held());

    // An outside reader leaves the log and its index alone.
    EXPECT_EQ(run_sqlite3(file(), "SELECT count(*) FROM tp_pa"), "1");
    EXPECT_TRUE(fs::exists(file("-wal")));
    EXPECT_TRUE(fs::exists(file("-shm")));
    EXPECT_TRUE(held());

    ds.close_all();
    env.release(dir + "/");
    EXPECT_FALSE(env.is_open(dir));
    EXPECT_FALSE(holds_posix_lock(::getpid(), file()));
}

TEST_F(SharedAccess, WriteAfterAnOutsideReadSurvivesAKill) {
    {
        Environment env(Folders{dir, dir, dir});
        env.database(Folder::Data).create_table(parts_layout());
    }
    Worker child([&] {
        // Kept open until the child is killed.
        auto* env = new Environment(Folders{dir, dir, dir});
        auto* ds = new DataSession(*env);
        add_part(*ds, "P1");
        { Database probe(dir + "/"); }  // what once dropped the locks
        const std::string outside = run_sqlite3(file(), "SELECT count(*) FROM tp_pa");
        add_part(*ds, "P2");
        return outside;
    });
    EXPECT_EQ(child.answer(), "1");
    EXPECT_TRUE(holds_posix_lock(child.pid(), file()));
    EXPECT_TRUE(holds_posix_lock(child.pid(), file("-shm")));
    child.kill9();
    EXPECT_EQ(parts(), 2);
    EXPECT_EQ(integrity(dir), "ok");
}

TEST_F(SharedAccess, NetworkFolderKeepsTheRollbackJournal) {
    // A data set made with a write-ahead log is switched when nobody else holds it.
    {
        Environment env(Folders{dir, dir, dir});
        env.database(Folder::Data).create_table(parts_layout());
        EXPECT_EQ(env.database(Folder::Data).journal_mode(), "wal");
    }
    Worker writer([&] {
        auto* env = new Environment(Folders{dir, dir, dir});
        env->network_folder = on_network;
        auto* ds = new DataSession(*env);
        Cursor& c = ds->open("tp_pa");
        for (int batch = 0; batch < 40; ++batch) {
            Transaction t(c.database());
            for (int i = 0; i < 5; ++i) c.append({{"pa_code", "W" + std::to_string(batch * 5 + i)}});
            t.commit();
        }
        return c.database().journal_mode();
    });
    Environment env(Folders{dir, dir, dir});
    env.network_folder = on_network;
    Database& db = env.database(Folder::Data);
    EXPECT_TRUE(db.on_network());
    EXPECT_EQ(db.journal_mode(), "delete");
    DataSession ds(env);
    Cursor& c = ds.open("tp_pa");
    // Both processes write in batches of five; every read sees whole batches.
    int torn = 0;
    for (int batch = 0; batch < 40; ++batch) {
        {
            Transaction t(db);
            for (int i = 0; i < 5; ++i) c.append({{"pa_code", "R" + std::to_string(batch * 5 + i)}});
            t.commit();
        }
        env.advance_epoch();
        if (c.count() % 5 != 0) ++torn;
        EXPECT_FALSE(fs::exists(file("-wal")));
    }
    EXPECT_EQ(writer.answer(), "delete");
    writer.kill9();
    env.advance_epoch();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(c.count(), 400);

    // While it is held through the network, a local opening keeps the rollback journal.
    {
        Environment local(Folders{dir, dir, dir});
        local.network_folder = [](const std::string&) { return false; };
        EXPECT_EQ(local.database(Folder::Data).journal_mode(), "delete");
    }
    ds.close_all();
    env.release(dir);
    EXPECT_EQ(integrity(dir), "ok");
    // Nobody there any more: a local opening goes back to the write-ahead log.
    Environment local(Folders{dir, dir, dir});
    EXPECT_EQ(local.database(Folder::Data).journal_mode(), "wal");
}

TEST_F(SharedAccess, WorkstationsOpeningANetworkFolderAtOnceAllKeepTheRollbackJournal) {
    // Each round the data set starts with a write-ahead log and three workstations open it
    // through the network at the same moment: one switches it, and none of the others may
    // hold the log open while it waits for its turn (the switch would then be refused).
    { Environment(Folders{dir, dir, dir}).database(Folder::Data).create_table(parts_layout()); }
    constexpr int rounds = 30, stations = 3;
    for (int round = 0; round < rounds; ++round) {
        {
            Environment local(Folders{dir, dir, dir});
            ASSERT_EQ(local.database(Folder::Data).journal_mode(), "wal") << "round " << round;
        }
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<std::unique_ptr<Worker>> opening;
        for (int i = 0; i < stations; ++i)
            opening.push_back(std::make_unique<Worker>([&] {
                char start;
                if (read(go[0], &start, 1) != 1) return std::string("no start");
                auto* env = new Environment(Folders{dir, dir, dir});  // held until the child is killed
                env->network_folder = on_network;
                return env->database(Folder::Data).journal_mode();
            }));
        ASSERT_EQ(write(go[1], "xxx", stations), stations);
        for (auto& w : opening) EXPECT_EQ(w->answer(), "delete") << "round " << round;
        opening.clear();
        ::close(go[0]);
        ::close(go[1]);
        if (HasFailure()) break;
    }
    EXPECT_EQ(integrity(dir), "ok");
}

TEST_F(SharedAccess, NetworkFolderHeldElsewhereWithAWriteAheadLogIsRefused) {
    {
        Environment env(Folders{dir, dir, dir});
        env.database(Folder::Data).create_table(parts_layout());
        DataSession ds(env);
        add_part(ds, "P1");
    }
    auto content = [&] {
        std::ifstream f(file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    const std::string before = content();
    {
        Sqlite3Holder other(file(), "SELECT count(*) FROM tp_pa;");
        ASSERT_TRUE(wait_for_posix_lock(other.pid(), file()));
        Environment env(Folders{dir, dir, dir});
        env.network_folder = on_network;
        try {
            env.database(Folder::Data);
            ADD_FAILURE() << "opened while held with a write-ahead log";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), err_table_in_use);
            EXPECT_NE(std::string(e.what()).find("The data folder " + dir + " is on a network file system"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_FALSE(env.is_open(dir));
        EXPECT_EQ(run_sqlite3(file(), "PRAGMA journal_mode"), "wal");
    }
    EXPECT_EQ(content(), before);
    EXPECT_EQ(parts(), 1);
    // Once the other program let go, it opens with the rollback journal.
    Environment env(Folders{dir, dir, dir});
    env.network_folder = on_network;
    EXPECT_EQ(env.database(Folder::Data).journal_mode(), "delete");
}

}  // namespace
}  // namespace acc::db::testing

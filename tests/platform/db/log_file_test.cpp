// The write-ahead log's frames gathered into few writes: every commit is in the file,
// whole, by the time it returns, whatever its size (one page, or more pages than one
// write takes), after a transaction undone, and in a process that ends at once without
// closing anything, so another connection reads each commit as made. A checkpoint that
// reads the log ahead copies every page back as its last commit left it, and a commit
// that sums its frames again (reading them ahead) leaves a log that reads back whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/db/database.h"
#include "platform/db/log_checkpoint.h"
#include "support/db_fixture.h"
#include "support/log_state.h"
#include "support/outside_process.h"

namespace acc::db::testing {
namespace {

class LogFileTest : public DbTest {
protected:
    // A connection of the plain layer beside the engine's, reading the parts as stored.
    // With `uri` set, the file is read as a URI (copied_back's "immutable").
    std::string stored(const std::string& file = "", int uri = 0) {
        sqlite3* other = nullptr;
        const std::string path = file.empty() ? dir + "/" + database_file_name : file;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READONLY | uri, nullptr), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(other, "SELECT count(*), total(length(pa_notes)), total(pa_qty) FROM tp_pa", -1,
                                     &s, nullptr),
                  SQLITE_OK);
        std::string out = "not read";
        if (s && sqlite3_step(s) == SQLITE_ROW)
            out = std::to_string(sqlite3_column_int64(s, 0)) + " parts, " +
                  std::to_string(static_cast<long long>(sqlite3_column_double(s, 1))) + " note bytes, " +
                  std::to_string(static_cast<long long>(sqlite3_column_double(s, 2))) + " units";
        sqlite3_finalize(s);
        sqlite3_close(other);
        return out;
    }
    // The parts as the database file alone holds them (a copy of it without its log).
    std::string copied_back() {
        const std::string alone = dir + "/alone.db";
        std::filesystem::copy_file(dir + "/" + database_file_name, alone,
                                   std::filesystem::copy_options::overwrite_existing);
        return stored("file:" + alone + "?immutable=1", SQLITE_OPEN_URI);
    }
    static std::string figures(long long parts, long long notes, long long units) {
        return std::to_string(parts) + " parts, " + std::to_string(notes) + " note bytes, " + std::to_string(units) +
               " units";
    }
    // Appends `n` parts with notes of `note` bytes and `qty` units each, in one commit.
    void commit_parts(Cursor& c, int n, int note, int qty, bool undo = false) {
        Transaction t(env->database(Folder::Data));
        for (int i = 0; i < n; ++i)
            c.append({{"pa_code", "Q" + std::to_string(appended++)},
                      {"pa_notes", std::string(static_cast<size_t>(note), 'n')},
                      {"pa_qty", Decimal(qty)}});
        if (!undo) t.commit();
    }
    // Runs `work` on the parts in a child process of its own environment, which then
    // ends at once (no connection closed, nothing given back, as a kill leaves it); true
    // when `work` went through.
    bool in_a_process_ending_at_once(const std::function<void(Cursor&, Database&)>& work) {
        ds.reset();
        env.reset();
        const pid_t pid = fork();
        if (pid == 0) {
            int rc = 1;
            try {
                env = std::make_unique<Environment>(Folders{dir, dir, dir});
                ds = std::make_unique<DataSession>(*env);
                work(ds->open("tp_pa"), env->database(Folder::Data));
                rc = 0;
            } catch (...) {
            }
            _exit(rc);
        }
        return acc::testing::exit_code_of(pid) == 0;
    }
    int appended = 0;
};

// Commits of one page and of many more pages than one write takes (each note some
// 1,000 bytes: 600 of them are about 150 pages), one undone between them: each is read
// by the other connection as soon as it returns.
TEST_F(LogFileTest, EachCommitIsReadByAnotherConnectionAsSoonAsItReturns) {
    Cursor& c = ds->open("tp_pa");
    struct Case {
        const char* what;
        int parts, note, qty;
        bool undone;
    };
    const Case cases[] = {
        {"one small part", 1, 10, 1, false},
        {"six hundred parts with long notes", 600, 1000, 2, false},
        {"a transaction undone", 300, 1000, 5, true},
        {"one more small part", 1, 10, 3, false},
        {"six hundred more", 600, 1000, 1, false},
    };
    long long parts = 0, notes = 0, units = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        commit_parts(c, k.parts, k.note, k.qty, k.undone);
        if (!k.undone) parts += k.parts, notes += 1LL * k.parts * k.note, units += 1LL * k.parts * k.qty;
        EXPECT_EQ(stored(), figures(parts, notes, units));
    }
}

// Checkpoints of a large commit (its frames in turn, read ahead), on its own past 1,000
// pages and at rest; of commits that change parts again and again out of order (each
// part's latest frame lies anywhere in the log); and of a large commit written over the
// frames of the last (the log begun again): the database file alone then holds every
// part as the last commit left it.
TEST_F(LogFileTest, ACheckpointCopiesEveryPageBackAsTheLastCommitLeftIt) {
    Cursor& c = ds->open("tp_pa");
    c.set_order(1);
    Database& db = env->database(Folder::Data);
    long long parts = 0, notes = 0, units = 0;
    struct Case {
        const char* what;
        int parts, note, qty;  // appended in one commit
        int changes;           // then parts changed out of order, a commit each
    };
    const Case cases[] = {
        {"a commit of over 1,000 pages, copied back on its own", 4000, 1000, 1, 0},
        {"a commit of some 300 pages, copied back at rest", 1200, 1000, 2, 0},
        {"parts changed out of order, copied back at rest", 0, 0, 0, 600},
        {"a large commit over the last one's frames", 1200, 1000, 3, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.parts > 0) commit_parts(c, k.parts, k.note, k.qty);
        parts += k.parts, notes += 1LL * k.parts * k.note, units += 1LL * k.parts * k.qty;
        for (int i = 0; i < k.changes; ++i) {
            // Parts far apart in the file, each one unit more.
            const int part = static_cast<int>((i * 2654435761LL) % appended);
            ASSERT_TRUE(c.seek_exact("Q" + std::to_string(part)));
            c.replace("pa_qty", Value(c.number("pa_qty") + Decimal(1)));
            ++units;
        }
        checkpoint_at_rest(db);
        const acc::testing::LogState log = acc::testing::log_state(dir);
        EXPECT_EQ(log.copied, log.pages);
        EXPECT_EQ(copied_back(), figures(parts, notes, units));
    }
}

// A commit of more pages than the page cache holds that changes again pages it wrote out
// early (written over in place in the log, every frame after them summed again), in a
// process that ends at once: the log, read afresh from its frames (the shared index gone),
// holds the whole commit.
TEST_F(LogFileTest, ACommitSummingItsFramesAgainLeavesALogThatReadsBackWhole) {
    ASSERT_TRUE(in_a_process_ending_at_once([&](Cursor& c, Database& db) {
        c.set_order(1);
        db.exec("PRAGMA cache_size=10");
        Transaction t(db);
        for (int i = 0; i < 600; ++i)
            c.append({{"pa_code", "Q" + std::to_string(i)}, {"pa_notes", std::string(1000, 'n')}, {"pa_qty", Decimal(1)}});
        for (int i = 0; i < 600; i += 50) {  // parts whose pages went out long ago
            if (!c.seek_exact("Q" + std::to_string(i))) throw std::runtime_error("part not found");
            c.replace("pa_qty", Value(Decimal(2)));
        }
        t.commit();
    }));
    std::filesystem::remove(dir + "/" + database_file_name + "-shm");
    EXPECT_EQ(stored(), figures(600, 600000, 612));
}

// A process that commits and ends at once (no connection closed, nothing given back, as
// a kill leaves it) has left every commit in the file.
TEST_F(LogFileTest, AProcessEndingAtOnceAfterItsCommitsLeavesThemAll) {
    ASSERT_TRUE(in_a_process_ending_at_once([&](Cursor& c, Database&) {
        commit_parts(c, 1, 10, 1);
        commit_parts(c, 600, 1000, 2);
    }));
    EXPECT_EQ(stored(), figures(601, 600010, 1201));
}

}  // namespace
}  // namespace acc::db::testing

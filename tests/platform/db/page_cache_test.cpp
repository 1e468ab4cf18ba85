// SQLite's page cache as the layer sets it up: pages above the end of the file are
// discarded whenever a transaction ends or a savepoint is rolled back, whatever page splits
// did to their numbers meanwhile, so no connection reads a page that is no longer there.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/db/sqlite_setup.h"
#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

namespace fs = std::filesystem;

struct Conn {
    sqlite3* db = nullptr;
    explicit Conn(const std::string& file) {
        init_sqlite();
        EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        exec("PRAGMA journal_mode=WAL; PRAGMA cache_size=-65536; PRAGMA synchronous=OFF");
    }
    ~Conn() { sqlite3_close(db); }
    void exec(const std::string& sql) const {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << " in " << sql;
    }
    std::string text(const std::string& sql) const {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK) << sql;
        std::string out;
        if (s && sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    }
};

TEST(PageCache, PagesAboveTheEndGoWithRollbacksAndSplits) {
    const std::string dir = make_temp_dir("pcache");
    const std::string file = dir + "/t.db";
    Conn writer(file), reader(file);
    writer.exec("CREATE TABLE t (k TEXT, v INTEGER); CREATE INDEX t1 ON t(k); CREATE INDEX t2 ON t(v, k)");
    std::mt19937 rnd(7);
    auto insert = [&](int n, int round) {
        std::string sql = "INSERT INTO t VALUES ";
        for (int i = 0; i < n; ++i)
            sql += (i ? ",('" : "('") + std::string(20 + rnd() % 200, static_cast<char>('a' + rnd() % 26)) +
                   std::to_string(rnd()) + "'," + std::to_string(round) + ")";
        writer.exec(sql);
    };
    long long kept = 0;
    const std::string figures = "SELECT count(*) || '/' || total(v) || '/' || total(length(k)) FROM t";
    for (int round = 1; round <= 12; ++round) {
        // Grow the file, give the growth back at a savepoint and then whole, grow it again
        // with other rows: the pages given back must not come back from the cache.
        writer.exec("BEGIN IMMEDIATE");
        insert(300, round);
        writer.exec("SAVEPOINT s");
        insert(900, -round);
        writer.exec("DELETE FROM t WHERE v = " + std::to_string(round) + " AND rowid % 3 = 0");
        writer.exec("ROLLBACK TO s; RELEASE s");
        writer.exec("ROLLBACK");
        writer.exec("BEGIN IMMEDIATE");
        insert(400, round);
        writer.exec(round % 3 ? "COMMIT" : "ROLLBACK");
        if (round % 3) kept += 400;
        EXPECT_EQ(writer.text("SELECT count(*) FROM t"), std::to_string(kept)) << round;
        EXPECT_EQ(writer.text(figures), reader.text(figures)) << round;
        EXPECT_EQ(writer.text("PRAGMA integrity_check"), "ok") << round;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace acc::db::testing

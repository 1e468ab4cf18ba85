// The statements a connection keeps for the work areas that closed: bounded, handed to
// one work area at a time, and never standing for a table's storage once it changed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/db/sqlite_util.h"
#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

// The statements prepared on a connection whose text names `word`.
int statements_naming(sqlite3* db, const std::string& word) {
    int n = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (std::string(sqlite3_sql(s)).find(word) != std::string::npos) ++n;
    return n;
}

TEST(StatementPool, KeepsTheNewestUpToItsBoundEachTakenOnceAndForgetsATable) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    auto prepare = [&](const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), SQLITE_OK);
        return s;
    };
    {
        detail::StatementPool pool(3);
        // Two of one text (two work areas had it at once), then more than the bound.
        for (const char* sql : {"SELECT 1", "SELECT 2", "SELECT 2", "SELECT 3", "SELECT 4"})
            pool.give(prepare(sql), sql[7] == '3' ? "b" : "a");
        EXPECT_EQ(pool.kept(), 3u);
        EXPECT_EQ(statements_naming(db, "SELECT"), 3) << "the oldest given back were finalised";
        EXPECT_EQ(pool.take("SELECT 1"), nullptr);

        sqlite3_stmt* first = pool.take("SELECT 2");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(pool.take("SELECT 2"), nullptr) << "each kept statement goes to one taker";
        pool.give(first, "a");

        pool.forget("b");
        EXPECT_EQ(pool.take("SELECT 3"), nullptr);
        EXPECT_EQ(pool.kept(), 2u);
        sqlite3_stmt* four = pool.take("SELECT 4");
        ASSERT_NE(four, nullptr);
        EXPECT_EQ(sqlite3_step(four), SQLITE_ROW) << "handed out reset";
        pool.close();
        EXPECT_EQ(statements_naming(db, "SELECT 2"), 0);
        pool.give(four, "a");  // after the close: finalised at once
        EXPECT_EQ(statements_naming(db, "SELECT"), 0);
    }
    EXPECT_EQ(sqlite3_close(db), SQLITE_OK) << "nothing left prepared";
}

// "tp_sp" with the given fields, two orders: by code and by name.
const TableDef& declare_sp(const char* notation, const char* second_key = "UPPER(sp_name)") {
    return Layouts::instance().declare(TableDef{
        .code = "tp_sp",
        .description = "Test stock places",
        .field_notation = notation,
        .index_keys = {"sp_code", second_key},
    });
}

// Reads through work areas that take the statements their table's last work area left.
std::string read_sp(DataSession& ds, const char* code) {
    Cursor& c = ds.open("tp_sp");
    c.set_order(1);
    std::string shown = c.seek_exact(code) ? c.trimmed("sp_name") + " " + text_of(c.get("sp_qty"), NonText::shown) : "missing";
    c.set_order(2);
    c.go_top();
    shown += " / " + c.trimmed("sp_code");
    ds.close("tp_sp");
    return shown;
}

TEST_F(DbTest, AKeptStatementReadsATableDroppedAndMadeAgainWithAnotherLayout) {
    const char* first = "sp_code C(6); sp_name C(12); sp_qty N(6)";
    Database& db = env->database(Folder::Data);
    db.create_table(declare_sp(first));
    {
        Cursor& c = ds->open("tp_sp");
        c.append({{"sp_code", "A1"}, {"sp_name", "Zulu"}, {"sp_qty", Decimal(3)}});
        c.append({{"sp_code", "A2"}, {"sp_name", "Alpha"}, {"sp_qty", Decimal(4)}});
        ds->close("tp_sp");
    }
    ASSERT_EQ(read_sp(*ds, "A1"), "Zulu 3 / A2");
    ASSERT_GT(statements_naming(db.handle(), "tp_sp"), 0) << "kept for the next work area";

    // This process drops the table and makes it again: the same field names (the same
    // select list) with another kind of quantity and another second order.
    db.drop_table("tp_sp");
    EXPECT_EQ(statements_naming(db.handle(), "tp_sp"), 0) << "nothing kept for a dropped table";
    db.create_table(declare_sp("sp_code C(6); sp_name C(12); sp_qty C(3)", "sp_qty+sp_code"));
    {
        Cursor& c = ds->open("tp_sp");
        c.append({{"sp_code", "A1"}, {"sp_name", "Zulu"}, {"sp_qty", "xyz"}});
        c.append({{"sp_code", "A2"}, {"sp_name", "Alpha"}, {"sp_qty", "zzz"}});
        ds->close("tp_sp");
    }
    EXPECT_EQ(read_sp(*ds, "A1"), "Zulu xyz / A1");
    EXPECT_EQ(read_sp(*ds, "A2"), "Alpha zzz / A1");

    // Back to the first layout here; another process then makes the table again with the
    // fields in another order and one more, while this connection keeps its statements.
    db.drop_table("tp_sp");
    db.create_table(declare_sp(first));
    {
        Cursor& c = ds->open("tp_sp");
        c.append({{"sp_code", "A1"}, {"sp_name", "Zulu"}, {"sp_qty", Decimal(3)}});
        ds->close("tp_sp");
    }
    ASSERT_EQ(read_sp(*ds, "A1"), "Zulu 3 / A1");
    const pid_t pid = fork();
    if (pid == 0) {
        int rc = 1;
        try {
            Environment env2(Folders{dir, dir, dir});
            Database& other = env2.database(Folder::Data);
            other.drop_table("tp_sp");
            other.create_table(declare_sp("sp_note C(4); sp_qty N(6); sp_name C(12); sp_code C(6)"));
            DataSession s(env2);
            Cursor& c = s.open("tp_sp");
            c.append({{"sp_code", "B1"}, {"sp_name", "Bravo"}, {"sp_qty", Decimal(7)}, {"sp_note", "note"}});
            c.append({{"sp_code", "B2"}, {"sp_name", "Alpha"}, {"sp_qty", Decimal(8)}, {"sp_note", "note"}});
            rc = 0;
        } catch (...) {
        }
        _exit(rc);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(read_sp(*ds, "B1"), "Bravo 7 / B2") << "each field read by its name";
    EXPECT_EQ(read_sp(*ds, "A1"), "missing / B2");
}

}  // namespace
}  // namespace acc::db::testing

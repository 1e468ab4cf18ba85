// The layout version each database keeps with a table's layout, including a database
// whose layout list predates the version column, and a file whose orders hold their keys
// in the earlier form (blobs).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>

#include "support/db_fixture.h"
#include "platform/db/database.h"
#include "platform/db/session.h"

namespace acc::db::testing {
namespace {

int stored_version(Database& db, const std::string& code) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT version FROM _layouts WHERE code=?", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    int v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return v;
}

TEST(LayoutVersionTest, StoredWithTheLayoutAndAddedToOlderDatabases) {
    std::string dir = make_temp_dir("ver");
    {
        Database db(dir);
        db.create_table(parts_layout());
        EXPECT_EQ(stored_version(db, "tp_pa"), 1);
        // Turn the layout list back into its form without the version column.
        db.exec("CREATE TABLE _old (code TEXT PRIMARY KEY, fields TEXT NOT NULL, keys TEXT NOT NULL,"
                " date_order INTEGER NOT NULL DEFAULT 0, date_sep TEXT NOT NULL DEFAULT '/')");
        db.exec("INSERT INTO _old SELECT code, fields, keys, date_order, date_sep FROM _layouts");
        db.exec("DROP TABLE _layouts");
        db.exec("ALTER TABLE _old RENAME TO _layouts");
    }
    {
        Database db(dir);
        EXPECT_EQ(stored_version(db, "tp_pa"), 1);
        TableDef next = parts_layout();
        next.version = 3;
        db.store_layout(next, DateFormat{});
        EXPECT_EQ(stored_version(db, "tp_pa"), 3);
    }
    std::filesystem::remove_all(dir);
}

// The key of order 1 of tp_pa (pa_code: the three constants and the field) as files kept
// it when keys were blobs: the code padded to its width.
void blob_code_key(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string key(reinterpret_cast<const char*>(sqlite3_value_text(argv[3])),
                    static_cast<size_t>(sqlite3_value_bytes(argv[3])));
    key.resize(8, ' ');
    sqlite3_result_blob(ctx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

TEST(LayoutVersionTest, OrdersOfBlobKeysAreBuiltAgainWhenTheFileOpens) {
    const std::string dir = make_temp_dir("blobkeys");
    {
        Environment env(Folders{dir, dir, dir});
        Database& db = env.database(Folder::Data);
        db.create_table(parts_layout());
        {
            DataSession ds(env);
            Cursor& c = ds.open("tp_pa");
            for (const char* code : {"P003", "P001", "P002"}) c.append({{"pa_code", code}});
        }
        // The file as it was: order 1 rebuilt of blob keys, the stored keys without their form.
        ASSERT_EQ(sqlite3_create_function_v2(db.handle(), "table_key", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                             blob_code_key, nullptr, nullptr, nullptr),
                  SQLITE_OK);
        db.exec("REINDEX tp_pa_1");
        db.exec("UPDATE _layouts SET keys=substr(keys, instr(keys, 'pa_code')) WHERE code='tp_pa'");
    }
    {
        Environment env(Folders{dir, dir, dir});
        env.database(Folder::Data).create_table(parts_layout());
        DataSession ds(env);
        Cursor& c = ds.open("tp_pa");
        EXPECT_TRUE(c.seek_exact("P002"));
        EXPECT_EQ(c.trimmed("pa_code"), "P002");
        std::string codes;
        for (c.go_top(); !c.eof(); c.skip()) codes += c.trimmed("pa_code") + " ";
        EXPECT_EQ(codes, "P001 P002 P003 ");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace acc::db::testing

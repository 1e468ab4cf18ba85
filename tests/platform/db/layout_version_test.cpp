// The layout version each database keeps with a table's layout, including a database
// whose layout list predates the version column.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "support/db_fixture.h"
#include "platform/db/database.h"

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

}  // namespace
}  // namespace acc::db::testing

// Index orders set aside for a large load: built again before the transaction commits,
// brought back by a rollback, and meanwhile seen by every read in an order.
#include <sqlite3.h>

#include <vector>

#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

// The count is read through the given connection, so index changes its open transaction has not
// committed yet are included.
int indexes_of(Database& db, const char* table) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT count(*) FROM sqlite_master WHERE type='index' AND tbl_name=?", -1, &s,
                       nullptr);
    // SQLITE_STATIC makes SQLite keep the pointer itself, so the text must stay valid until the
    // statement is finalized below.
    sqlite3_bind_text(s, 1, table, -1, SQLITE_STATIC);
    sqlite3_step(s);
    const int n = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    return n;
}

// The connection's settings that building orders changes while it runs.
std::vector<long long> build_settings(Database& db) {
    std::vector<long long> v;
    for (const char* sql : {"PRAGMA mmap_size", "PRAGMA threads", "PRAGMA temp_store", "PRAGMA cache_size"}) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db.handle(), sql, -1, &s, nullptr);
        v.push_back(sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1);
        sqlite3_finalize(s);
    }
    return v;
}

// The part codes in order k.
std::vector<std::string> codes_in(Cursor& c, int k) {
    std::vector<std::string> v;
    c.set_order(k);
    // When go_top finds no record the result is empty. The cursor is left in order k and past the
    // last record, so a caller has to position it again before reading fields.
    for (bool ok = c.go_top(); ok; ok = c.skip()) v.push_back(c.trimmed("pa_code"));
    return v;
}

// The day falls in February 2026 and is chosen, like the name, so that the code, name and date
// orders each sort the added records differently.
void add(Cursor& c, const char* code, const char* name, int day) {
    c.append({{"pa_code", code}, {"pa_name", name}, {"pa_date", Date::from_ymd(2026, 2, day)}});
}

class LargeLoadTest : public DbTest {};

TEST_F(LargeLoadTest, OrdersSetAsideAreBuiltAtCommitAndEveryReadSeesThemMeanwhile) {
    Cursor& c = ds->open("tp_pa");
    Database& db = c.database();
    add_parts(c, 3);
    // Taken before the first build, so that the comparison after both transactions covers the
    // build made by a read and the one made at commit.
    const std::vector<long long> settings = build_settings(db);
    {
        Transaction t(db);
        // Written before the orders are set aside, while A002 is written after; the rebuilt
        // indexes have to hold both.
        add(c, "A001", "Zed", 9);
        ASSERT_TRUE(db.defer_orders("tp_pa"));
        EXPECT_TRUE(db.orders_deferred("tp_pa"));
        EXPECT_EQ(indexes_of(db, "tp_pa"), 0);
        EXPECT_FALSE(db.defer_orders("tp_pa")) << "once in a transaction";
        add(c, "A002", "Abel", 1);

        // Another connection sees the table as committed, in its orders.
        Environment other_env(Folders{dir, dir, dir});
        DataSession other(other_env);
        EXPECT_EQ(codes_in(other.open("tp_pa"), 1), (std::vector<std::string>{"P001", "P002", "P003"}));

        // A read in an order through this connection builds the orders first.
        c.set_order(2);
        // The name was stored as "Zed", so the key of order 2 is matched in upper case.
        ASSERT_TRUE(c.seek("ZED"));
        EXPECT_EQ(c.trimmed("pa_code"), "A001");
        EXPECT_FALSE(db.orders_deferred("tp_pa"));
        EXPECT_EQ(indexes_of(db, "tp_pa"), 3);
        t.commit();
    }
    {
        Transaction t(db);
        ASSERT_TRUE(db.defer_orders("tp_pa")) << "a new transaction";
        add(c, "A000", "Moe", 5);
        c.set_order(0);
        // Three parts, then A001 and A002, make five records, so A000 is record 6.
        ASSERT_TRUE(c.go(6));
        EXPECT_EQ(c.trimmed("pa_code"), "A000");
        EXPECT_TRUE(db.orders_deferred("tp_pa")) << "record order needs no index";
        t.commit();
    }
    EXPECT_FALSE(db.orders_deferred("tp_pa"));
    EXPECT_EQ(build_settings(db), settings) << "the builds leave the connection as they found it";
    EXPECT_GT(settings[0], 0) << "reads through the memory map";
    EXPECT_EQ(indexes_of(db, "tp_pa"), 3);
    EXPECT_EQ(codes_in(c, 1), (std::vector<std::string>{"A000", "A001", "A002", "P001", "P002", "P003"}));
    // By name: Abel, Moe, the three parts, Zed.
    EXPECT_EQ(codes_in(c, 2), (std::vector<std::string>{"A002", "A000", "P001", "P002", "P003", "A001"}));
    // By date: the three parts come first, then the 1st (A002), the 5th (A000) and the 9th (A001).
    EXPECT_EQ(codes_in(c, 3), (std::vector<std::string>{"P001", "P002", "P003", "A002", "A000", "A001"}));
    Environment other_env(Folders{dir, dir, dir});
    DataSession other(other_env);
    EXPECT_EQ(codes_in(other.open("tp_pa"), 3), codes_in(c, 3));
}

TEST_F(LargeLoadTest, ARollbackBringsTheOrdersBackAndALevelUndoingTheirBuildSetsThemAsideAgain) {
    Cursor& c = ds->open("tp_pa");
    Database& db = c.database();
    add_parts(c, 3);
    {
        Transaction t(db);
        ASSERT_TRUE(db.defer_orders("tp_pa"));
        add(c, "A001", "Zed", 9);
    }  // rolled back
    EXPECT_FALSE(db.orders_deferred("tp_pa"));
    EXPECT_EQ(indexes_of(db, "tp_pa"), 3);
    EXPECT_EQ(codes_in(c, 1), (std::vector<std::string>{"P001", "P002", "P003"}));
    {
        Transaction t(db);
        {
            Transaction inner(db);
            EXPECT_FALSE(db.defer_orders("tp_pa")) << "not inside a nested level";
        }
        // The refusal in the nested level does not use up the transaction's one chance to set the
        // orders aside.
        ASSERT_TRUE(db.defer_orders("tp_pa"));
        {
            Transaction inner(db);
            add(c, "A001", "Zed", 9);
            c.set_order(1);
            EXPECT_TRUE(c.seek("A001"));
            EXPECT_FALSE(db.orders_deferred("tp_pa"));
        }  // the level that built them is undone
        // Undoing the inner level removes both A001 and the indexes built for the seek. The orders
        // were set aside in the outer level, which still stands, so they are set aside again and
        // the outer commit builds them.
        EXPECT_TRUE(db.orders_deferred("tp_pa"));
        EXPECT_EQ(indexes_of(db, "tp_pa"), 0);
        add(c, "A002", "Abel", 1);
        t.commit();
    }
    EXPECT_EQ(indexes_of(db, "tp_pa"), 3);
    // A002 was added after the inner level was undone, so it is kept, while A001 is gone.
    EXPECT_EQ(codes_in(c, 1), (std::vector<std::string>{"A002", "P001", "P002", "P003"}));
    {
        Transaction t(db);
        c.scan_storage({"pa_code"}, [&](int64_t, const std::vector<Value>&) {
            EXPECT_FALSE(db.defer_orders("tp_pa")) << "while a read of this connection is open";
            return false;
        });
        // The refused call inside the scan left all three indexes in place.
        EXPECT_EQ(indexes_of(db, "tp_pa"), 3);
        t.commit();
    }
    // The indexes are built again at a commit, so with no transaction open there would be nothing
    // to bring them back.
    EXPECT_FALSE(db.defer_orders("tp_pa")) << "no transaction";
}

}  // namespace
}  // namespace acc::db::testing

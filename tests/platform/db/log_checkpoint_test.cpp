// When a connection copies its write-ahead log back into the database file: at a moment
// of rest once the log holds enough pages (a window's visits each commit a page or two),
// never inside a transaction or for a log of a few pages, and on its own at 1,000 pages
// however busy the connection is.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/database.h"
#include "platform/db/log_checkpoint.h"
#include "support/db_fixture.h"
#include "support/log_state.h"

namespace acc::db::testing {
namespace {

using acc::testing::log_state;
using acc::testing::LogState;

class LogCheckpointTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        c = &ds->open("tp_pa");
        add_parts(*c, 1);
        c->set_order(1);
        ASSERT_TRUE(c->seek_exact("P001"));
    }
    // Commits that each write the one page of the part, as a window's stamp does (each a
    // value other than the one before: an unchanged value writes nothing).
    void visits(int n) {
        for (int i = 0; i < n; ++i) c->replace("pa_qty", Value(Decimal(written++ % 7 + 1)));
    }
    int written = 0;
    Database& db() { return env->database(Folder::Data); }
    Cursor* c = nullptr;
};

TEST_F(LogCheckpointTest, CopiedBackAtRestOnceTheLogHasGrown) {
    struct Case {
        const char* what;
        int commits;
        bool in_transaction;
        bool copies;
    };
    const Case cases[] = {
        {"many small commits, at rest", 2 * idle_log_pages, false, true},
        {"a few small commits", 5, false, false},
        {"many small commits, a transaction open", 2 * idle_log_pages, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        visits(k.commits);
        std::optional<Transaction> tx;
        if (k.in_transaction) tx.emplace(db());
        const LogState before = log_state(dir);
        EXPECT_EQ(checkpoint_at_rest(db()), k.copies);
        const LogState after = log_state(dir);
        EXPECT_GE(before.pages, static_cast<uint32_t>(k.commits));
        if (k.copies) EXPECT_EQ(after.copied, after.pages);
        else EXPECT_EQ(after.copied, before.copied);
        tx.reset();
        // What the next case starts from: a log copied back.
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(db().handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr),
                  SQLITE_OK);
    }
    // The record reads back as the last commit left it.
    ASSERT_TRUE(c->seek_exact("P001"));
    EXPECT_EQ(c->number("pa_qty"), Decimal((written - 1) % 7 + 1));
}

TEST_F(LogCheckpointTest, TheLogIsCopiedBackAtAThousandPagesWithoutRest) {
    visits(1500);
    const LogState s = log_state(dir);
    EXPECT_LT(s.pages, 1000u);  // begun again after the copy at 1,000
}

}  // namespace
}  // namespace acc::db::testing

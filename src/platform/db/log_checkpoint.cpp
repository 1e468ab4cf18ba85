// The write-ahead log's copy back into the database file: at 1,000 pages, and at rest.
#include "platform/db/log_checkpoint.h"

#include <sqlite3.h>

#include "platform/db/database.h"
#include "platform/db/log_file.h"

namespace acc::db {

namespace {

// SQLite's own point for the copy after a commit (its automatic checkpoint, which a
// hook of our own replaces).
constexpr int full_log_pages = 1000;

struct LogSize {
    int pages = 0;  // in the log after this connection's last commit
};

int after_commit(void* arg, sqlite3* db, const char* name, int pages) {
    auto* log = static_cast<LogSize*>(arg);
    log->pages = pages;
    if (pages >= full_log_pages) {
        // As SQLite does: a passive copy, whose failure (a reader in the way) is no
        // failure of the commit.
        const LogReadAhead copying;
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        log->pages = 0;
    }
    return SQLITE_OK;
}

}  // namespace

void watch_log(Database& db) { sqlite3_wal_hook(db.handle(), after_commit, &db.state<LogSize>()); }

bool checkpoint_at_rest(Database& db) {
    LogSize& log = db.state<LogSize>();
    if (log.pages < idle_log_pages || db.read_only() || db.transaction_depth() > 0 ||
        sqlite3_txn_state(db.handle(), nullptr) != SQLITE_TXN_NONE)
        return false;
    log.pages = 0;
    int in_log = 0, copied = 0;
    const LogReadAhead copying;
    return sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &in_log, &copied) == SQLITE_OK &&
           copied > 0;
}

}  // namespace acc::db

// The plain side's SQLite connection, opened as the engine opens its own, so that a
// comparison measures the work and not a difference in set-up. Needs nothing of the engine.
#pragma once

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace acc::bench {

// A plain connection on the file `path` (made when missing) set up as the engine sets up
// its own: no SQLite mutexes on the connection (one thread uses it), a write-ahead log
// with NORMAL syncing, the same memory map, page cache and in-memory temporary store, and
// the same wait for a busy file. A plain side opened otherwise pays for work ours skips.
inline sqlite3* open_like_engine(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    sqlite3_busy_timeout(db, 30000);
    char* err = nullptr;
    if (sqlite3_exec(db,
                     "PRAGMA temp_store=MEMORY; PRAGMA journal_mode=WAL; PRAGMA cache_size=-65536;"
                     " PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456;",
                     nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string why = err ? err : "cannot set up " + path;
        sqlite3_free(err);
        sqlite3_close(db);
        throw std::runtime_error(why);
    }
    return db;
}

}  // namespace acc::bench

// The plain side's SQLite connection, opened as the engine opens its own, so that a
// comparison measures the work and not a difference in set-up. Needs nothing of the engine.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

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

// A table of the engine's data file and the name of its copy on the plain side.
struct CopiedTable {
    std::string engine, plain;
};

// Makes the plain connection `db`'s database (empty) a copy of the engine's data file
// `engine_file` page for page, so that both sides read the same stored records laid out
// alike in their files: each table of `tables` keeps the engine's columns (names, kinds
// and defaults, the record number as the row id) and values under its plain name. The
// engine's indexes are dropped (they use the engine's key function): the plain side makes
// its own over the columns it reads.
inline void copy_engine_tables(sqlite3* db, const std::string& engine_file, std::initializer_list<CopiedTable> tables) {
    const auto run = [&](const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = (err ? err : "failed") + std::string(" in ") + sql.substr(0, 80);
            sqlite3_free(err);
            throw std::runtime_error(why);
        }
    };
    sqlite3* from = nullptr;
    if (sqlite3_open_v2(engine_file.c_str(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(from);
        throw std::runtime_error("cannot open " + engine_file);
    }
    sqlite3_backup* copy = sqlite3_backup_init(db, "main", from, "main");
    const int copied = copy ? sqlite3_backup_step(copy, -1) : SQLITE_ERROR;
    sqlite3_backup_finish(copy);
    sqlite3_close(from);
    if (copied != SQLITE_DONE) throw std::runtime_error("cannot copy " + engine_file + ": " + sqlite3_errmsg(db));
    std::vector<std::string> indexes;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1, &s, nullptr);
    while (sqlite3_step(s) == SQLITE_ROW) indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
    run("BEGIN");
    for (const std::string& i : indexes) run("DROP INDEX " + quoted(i));
    for (const CopiedTable& t : tables)
        if (t.plain != t.engine) run("ALTER TABLE " + quoted(t.engine) + " RENAME TO " + quoted(t.plain));
    run("COMMIT");
}
}  // namespace acc::bench

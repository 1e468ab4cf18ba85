// The plain side's SQLite connection, opened as the engine opens its own, so that a
// comparison measures the work and not a difference in set-up. Needs nothing of the engine.
#pragma once

#include <sqlite3.h>

#include <initializer_list>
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

// A table of the engine's data file and the name of its copy on the plain side.
struct CopiedTable {
    std::string engine, plain;
};

// Makes each table of `tables` on the plain connection `db` as the engine's table stands in
// its data file `engine_file`: the same columns (names, kinds and defaults, the record
// number as the row id) holding the same values, row for row, so that both sides read the
// same stored records. None of the engine's indexes come along: the plain side makes its
// own over the columns it reads. Called outside a transaction of `db`.
inline void copy_engine_tables(sqlite3* db, const std::string& engine_file, std::initializer_list<CopiedTable> tables) {
    const auto run = [&](const std::string& sql) {
        char* err = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            const std::string why = (err ? err : "failed") + std::string(" in ") + sql.substr(0, 80);
            sqlite3_free(err);
            throw std::runtime_error(why);
        }
    };
    const auto quoted = [](const std::string& name) { return "\"" + name + "\""; };
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ?1 AS engine", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, engine_file.c_str(), -1, SQLITE_TRANSIENT);
    const int attached = sqlite3_step(attach);
    sqlite3_finalize(attach);
    if (attached != SQLITE_DONE) throw std::runtime_error("cannot attach " + engine_file + ": " + sqlite3_errmsg(db));
    run("BEGIN");
    for (const CopiedTable& t : tables) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT sql FROM engine.sqlite_master WHERE type = 'table' AND name = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, t.engine.c_str(), -1, SQLITE_TRANSIENT);
        const unsigned char* made = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_text(s, 0) : nullptr;
        const std::string sql = made ? reinterpret_cast<const char*>(made) : "";
        sqlite3_finalize(s);
        const size_t columns = sql.find('(');
        if (columns == std::string::npos) throw std::runtime_error("no table " + t.engine + " in " + engine_file);
        run("CREATE TABLE main." + quoted(t.plain) + " " + sql.substr(columns));
        run("INSERT INTO main." + quoted(t.plain) + " SELECT * FROM engine." + quoted(t.engine));
    }
    run("COMMIT");
    run("DETACH DATABASE engine");
}

}  // namespace acc::bench

// The databases of one user session: one SQLite file per folder (system folder,
// company data folder, company reports folder), opened on first use and shared by
// every data session of that user session.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/layout.h"
#include "platform/sys/date.h"

struct sqlite3;

namespace acc::db {

class Database;
namespace detail { class StatementCache; }

struct Folders {
    std::string system;   // app_system_path
    std::string data;     // app_data_path
    std::string reports;  // app_report_path
};

// Database file and lock file names inside a folder.
inline constexpr const char* database_file_name = "tables.db";
inline constexpr const char* lock_file_name = "tables.lck";

class Environment {
public:
    explicit Environment(Folders folders = {});
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Folder paths; changing them (company change) closes nothing already open.
    Folders& folders() { return folders_; }
    const std::string& path_of(Folder f) const;

    // Regional date format; an index that uses DTOC keeps the format it was built with.
    DateFormat date_format;

    // The database of a folder kind, or of a folder by path; created on first use.
    Database& database(Folder f);
    Database& database_at(const std::string& dir);
    // Closes the database connection of a folder (after every data session closed its tables).
    void release(const std::string& dir);

    // Read-ahead of record moves is kept only within one epoch. The window runtime
    // advances it at every event it dispatches, so each user action sees other
    // sessions' latest writes; taking a lock or beginning a transaction advances it too.
    unsigned epoch() const { return epoch_; }
    void advance_epoch() { ++epoch_; }

private:
    unsigned epoch_ = 1;
    Folders folders_;
    std::map<std::string, std::unique_ptr<Database>> dbs_;
};

class Database {
public:
    explicit Database(std::string dir);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& dir() const { return dir_; }
    std::string lock_path() const;

    bool has_table(std::string_view code);
    // Makes the table with its key columns and indexes; an existing table is brought up
    // to the declared layout (new fields added, changed keys rebuilt).
    void create_table(const TableDef& def, const DateFormat& fmt = {});
    void drop_table(std::string_view code);
    std::vector<std::string> table_codes();

    // Transactions nest: the outermost begin/commit is the SQL transaction, inner ones
    // are savepoints. rollback() undoes the innermost level.
    void begin();
    void commit();
    void rollback();
    int transaction_depth() const { return depth_; }

    // Changes whenever any connection committed a change to this file.
    unsigned data_version();

    sqlite3* handle() { return db_; }
    detail::StatementCache& statements() { return *cache_; }
    // Counts the writes made through this connection (read-ahead is dropped when it moves).
    uint64_t write_generation() const { return write_gen_; }
    void note_write() { ++write_gen_; }
    // Brings a table's stored layout up to its declaration once per connection.
    void check_layout(const TableDef& def, const DateFormat& fmt);
    // Runs SQL with no result rows; throws DbError(err_storage) on failure.
    void exec(const std::string& sql);

    // Records the table's layout and the date format its keys were built with.
    void store_layout(const TableDef& def, const DateFormat& fmt);
    // The date format an index with DTOC keys of the table was built with.
    DateFormat stored_date_format(std::string_view code);

private:
    void ensure_meta();
    void upgrade(const TableDef& def, const DateFormat& fmt);

    std::string dir_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<detail::StatementCache> cache_;
    int depth_ = 0;
    uint64_t write_gen_ = 0;
    std::vector<std::string> checked_;
};

// All-or-nothing unit of work: begins on construction, rolls back on destruction unless
// commit() was called. Nested units become savepoints of the outer one.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace acc::db

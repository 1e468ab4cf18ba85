// A data session: the private set of open tables of one window (or procedure run),
// with their own record pointers, orders and locks.
//
// Fixed behaviour of every data session: records marked deleted are hidden from every
// move and search; a failed seek leaves the pointer on the next higher key; one record
// lock per table at a time (taking one frees the previous); no automatic lock retries.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/cursor.h"
#include "platform/db/database.h"
#include "platform/db/locks.h"

namespace acc::db {

class DataSession {
public:
    explicit DataSession(Environment& env);
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    Environment& env() { return env_; }

    // Session option: tables are opened exclusively while this is on.
    bool exclusive = false;

    // Opens a table in a new work area with all its orders, selected, order 1.
    // Throws DbError: err_table_missing, err_table_in_use (exclusive refused).
    Cursor& open(std::string_view code);
    // Opens under another alias (a second copy of a table in the same session).
    Cursor& open_as(std::string_view code, std::string_view alias);
    // Closes outright; nothing happens when not open.
    void close(std::string_view alias);
    void close_all();

    bool is_open(std::string_view alias) const;
    Cursor* find(std::string_view alias);
    // The open table; throws DbError(err_not_open) when it is not open.
    Cursor& get(std::string_view alias);
    Cursor& operator[](std::string_view alias) { return get(alias); }

    // The selected work area (nullptr when none).
    Cursor* selected() { return selected_; }
    Cursor& select(std::string_view alias);
    std::vector<std::string> aliases() const;

    // Lock file of a folder's database for this session (opened on first use).
    LockFile& locks(Database& db);
    // Locks record `recno` of table `code` for this session in the lock order of the
    // database (see README.md), beside any work area's lock: one attempt; while another
    // session holds it, retried every 10 ms (`waiting` every half second: false gives up)
    // with the database write lock given up meanwhile when the transaction has not
    // written yet. Once it has, a record held elsewhere is not waited for: false. Release
    // with locks(db).unlock_record(code, recno).
    bool lock_record_in_order(std::string_view code, int64_t recno, const std::function<bool()>& waiting = {});

    // The database a table code lives in.
    Database& database_of(std::string_view code);

private:
    Environment& env_;
    std::vector<std::unique_ptr<Cursor>> areas_;
    Cursor* selected_ = nullptr;
    std::map<std::string, std::unique_ptr<LockFile>> lock_files_;
};

}  // namespace acc::db

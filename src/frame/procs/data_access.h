// The shared procedures that carry all table opening, record locking, warnings and
// event lines of the system. Each works in the data session of the window (or
// procedure run) that called it: the tables it opens belong to that session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_slots.h"
#include "frame/book.h"
#include "platform/db/session.h"

namespace acc::frame {

class Session;

// What a procedure is given: the user session and the caller's data session.
struct Ctx {
    Session& app;
    db::DataSession& data;
    // Name of the calling window or procedure (for warnings and the error log).
    std::string_view prog = {};

    // The same call as an engine call: the session's book over this data session.
    operator Book() const;
};

// Opens a table in a new work area, selected with order 1. Returns 0 when open. A
// failure goes to the error handler (last_error_number then holds its number) and
// returns that number.
int open_data(const Book& c, std::string_view code);
// Closes a table outright; nothing happens when it is not open.
void close_data(const Book& c, std::string_view code);
// Opens the table when it is not open and returns its code; returns "" (and touches
// nothing) when it was open already.
std::string check_open(const Book& c, std::string_view code);
// Closes what check_open opened (an empty handle does nothing).
void check_close(const Book& c, const std::string& handle);

// Whether the table of a declared layout exists: the layout is known, its folder is set
// and there, and the folder's database holds the table.
bool has_table(db::Environment& env, std::string_view code);
bool has_table(Session& s, std::string_view code);
bool has_table(db::DataSession& ds, std::string_view code);

// Tables a procedure borrows from the caller's data session: opened for it when the
// session does not have them open and closed again at its end; a table that was open
// already gets its order and record back; the work area that was selected is selected
// again.
//
//   Borrowed tables(c.data);
//   db::Cursor& st = tables.open("ac_st");
class Borrowed {
public:
    explicit Borrowed(db::DataSession& data);
    // As above; a table that cannot be opened is reported to the session's error
    // handler first (open_data).
    explicit Borrowed(const Book& c);
    ~Borrowed();
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

    // The table, open; throws db::DbError when it cannot be opened.
    db::Cursor& open(std::string_view code);
    // The table, open; nullptr when it could not be opened and the error handler was
    // told. Only for a Borrowed made with a Book.
    db::Cursor* try_open(std::string_view code);

private:
    struct Kept {
        std::string code;
        db::Cursor::Place place;
        uint64_t writes;     // this connection's writes to the table when it was borrowed
        uint64_t own;        // and those of the work area itself
        uint64_t deletions;  // and the records it marked deleted
    };
    db::Cursor* borrowed(std::string_view code);
    db::DataSession& data_;
    std::optional<Book> book_;
    std::string selected_;
    std::vector<std::string> opened_;
    std::vector<Kept> kept_;
};

// Gives the caller's selected work area back at the end: a Borrowed that borrows no table.
using KeepSelection = Borrowed;

// Runs `write` on the current record of `cur`, whose lock the caller has just taken,
// and gives the lock back afterwards, also when `write` throws.
template <class F>
void write_then_unlock(db::Cursor& cur, F write) {
    try {
        write();
    } catch (...) {
        cur.unlock_record();
        throw;
    }
    cur.unlock_record();
}

// One table a lookup reads, borrowed as above: `*visit` / `visit->` is the table.
class TableVisit {
public:
    TableVisit(const Book& c, std::string_view code) : tables_(c), cur_(tables_.open(code)) {}
    db::Cursor& operator*() { return cur_; }
    db::Cursor* operator->() { return &cur_; }

private:
    Borrowed tables_;
    db::Cursor& cur_;
};

// The record before (`direction` -1) or after (+1) the one of `code` in `by_account`
// that belongs to the same account (`account_field` equal to `account`): its record
// number, or 0 when there is none or `code` is not found. The cursor is left on the
// record of `code` (or where the search left it when not found).
int64_t sibling_record(db::Cursor& cur, const db::IndexOrder& by_code, std::string_view code,
                       const db::IndexOrder& by_account, std::string_view account_field, std::string_view account,
                       int direction);

// Locks the current record of the selected table (one lock per table at a time).
// - message only: one attempt; on failure shows the message and returns false;
// - message and wait: retries every 0.5 s, showing the message while it waits, until held;
// - neither: one attempt, no message.
bool rec_lock(const Book& c, std::optional<std::string> message = std::nullopt, bool wait = false);

// Shows the text (while display_warning is on) and appends it to the company's
// warning table with the date, time, user, company and calling procedure.
void warning(const Book& c, const std::string& text);

// Clears down a log table (the error log `log_er`, the warning log `warning`): removes
// every record in one transaction under exclusive use, then writes "<what> log cleared
// down (<n> messages)" to the diary, and answers the number removed. Opening it while
// another session has it open is a fault: the error handler is told, nothing is removed.
int64_t clear_log(const Book& c, std::string_view table, const std::string& what);

// The event memo with one line for the event added at its end (CR LF ended).
std::string add_log(const Session& s, const std::string& memo, std::string_view text);
std::string add_log(const Book& b, const std::string& memo, std::string_view text);

// Records an internal data inconsistency found by a routine in the error log.
void record_error(Session& s, const std::string& text, const std::string& procedure);

}  // namespace acc::frame

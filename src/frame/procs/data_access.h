// The shared procedures that carry all table opening, record locking, warnings and
// event lines of the system. Each works in the data session of the window (or
// procedure run) that called it: the tables it opens belong to that session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/session.h"

namespace acc::frame {

class Session;

// What a procedure is given: the user session and the caller's data session.
struct Ctx {
    Session& app;
    db::DataSession& data;
    // Name of the calling window or procedure (for warnings and the error log).
    std::string_view prog = {};
};

// Opens a table in a new work area, selected with order 1. Returns 0 when open. A
// failure goes to the error handler (last_error_number then holds its number) and
// returns that number.
int open_data(Ctx c, std::string_view code);
// Closes a table outright; nothing happens when it is not open.
void close_data(Ctx c, std::string_view code);
// Opens the table when it is not open and returns its code; returns "" (and touches
// nothing) when it was open already.
std::string check_open(Ctx c, std::string_view code);
// Closes what check_open opened (an empty handle does nothing).
void check_close(Ctx c, const std::string& handle);

// Gives the caller's selected table back when a lookup is done.
class KeepSelection {
public:
    explicit KeepSelection(db::DataSession& ds) : ds_(ds) {
        if (db::Cursor* c = ds.selected()) alias_ = c->alias();
    }
    ~KeepSelection() {
        if (!alias_.empty() && ds_.is_open(alias_)) ds_.select(alias_);
    }
    KeepSelection(const KeepSelection&) = delete;
    KeepSelection& operator=(const KeepSelection&) = delete;

private:
    db::DataSession& ds_;
    std::string alias_;
};

// A table a lookup reads: opened when the caller does not have it open (and closed
// again), or else the caller's own, whose order and record are put back afterwards.
// The caller's selected table is selected again at the end.
class TableVisit {
public:
    TableVisit(Ctx c, std::string_view code)
        : c_(c), keep_(c.data), handle_(check_open(c, code)), cur_(c.data.get(code)) {
        at_ = cur_.recno();
        order_ = cur_.order();
    }
    ~TableVisit() {
        if (handle_.empty()) {
            cur_.set_order(order_);
            if (at_ > 0) cur_.go(at_);
        }
        check_close(c_, handle_);
    }
    TableVisit(const TableVisit&) = delete;
    TableVisit& operator=(const TableVisit&) = delete;
    db::Cursor& operator*() { return cur_; }
    db::Cursor* operator->() { return &cur_; }

private:
    Ctx c_;
    KeepSelection keep_;
    std::string handle_;
    db::Cursor& cur_;
    int64_t at_ = 0;
    int order_ = 1;
};

// Locks the current record of the selected table (one lock per table at a time).
// - message only: one attempt; on failure shows the message and returns false;
// - message and wait: retries every 0.5 s, showing the message while it waits, until held;
// - neither: one attempt, no message.
bool rec_lock(Ctx c, std::optional<std::string> message = std::nullopt, bool wait = false);

// Shows the text (while display_warning is on) and appends it to the company's
// warning table with the date, time, user, company and calling procedure.
void warning(Ctx c, const std::string& text);

// The event memo with one line for the event added at its end (CR LF ended).
std::string add_log(const Session& s, const std::string& memo, std::string_view text);

// Records an internal data inconsistency found by a routine in the error log.
void record_error(Session& s, const std::string& text, const std::string& procedure);

}  // namespace acc::frame

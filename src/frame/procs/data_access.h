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

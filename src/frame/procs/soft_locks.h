// Soft edit locks of master records, and the private-list test of diary entries and
// documents.
//
// A window that shows an account, a supplier or a stock item writes a stamp into the
// record's `xx_rlock` field (xx: the table's suffix, so `ac_rlock` in `nl_ac`): the
// date, the time, " by " and the user ID. Other windows that show the record while
// the stamp is there open it read-only. The holding window removes its stamp when it
// saves on the way out, clears or closes; a stamp older than `app_record_lock_time`
// hours is taken over by the next window. While its window holds a stamp, the window's
// data session holds the record's holder mark in the lock file (db::Cursor::hold_mark);
// a stamp whose mark nobody holds was left by a program that no longer runs (a crash, a
// killed process, a workstation switched off) and is taken over at once, whatever its
// age. A record lock is held only for the moment the stamp is read or written.
//
// Stamps are written and read in one fixed date order (day/month/four-digit year with
// "/"), whatever the workstation's regional settings, so that every workstation reads
// every other's stamp alike. Older stamps with a two-digit year are still read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

// Takes the soft lock of the current record of the selected table: the stamp written
// (the window holds the lock), or refused, and the window must show the record
// read-only: someone else's live stamp, or the record stayed locked by another session
// through two attempts one second apart.
Result<std::string> record_lock(Ctx c);

// Releases the soft lock: clears `xx_rlock` of the current record of the selected
// table when it still holds `stamp` (a stamp taken over since is left alone). True
// for an empty stamp (nothing touched) or when the record could be locked; false
// when it could not (the stamp stays, no longer held, so the next window takes it over).
bool record_unlock(Ctx c, const std::string& stamp);

// The caption of a window showing a record read-only because of a soft lock: with
// the right to change records of the area (`may_change`) the window's caption
// followed by "  (READ ONLY, record locked on " + the holder's stamp, trimmed + ")";
// with view-only rights the plain caption.
std::string soft_lock_caption(std::string_view caption, std::string_view holder_stamp, bool may_change);

// The stamp held in the current record of the selected table (blank padded).
std::string soft_lock_holder(Ctx c);

// Name of a table's soft-lock field: the table code's suffix + "_rlock".
std::string rlock_field(std::string_view table_code);

// A stamp as record_lock writes it: 29 characters, "20/12/2024 14:05:33 by JOHN  ".
std::string soft_lock_stamp(const DateTime& when, std::string_view user);

// ---- Stamps in the company's tables, for the set-up window that clears them.

struct SoftLockEntry {
    std::string table;        // table code, "sl_ac"
    std::string description;  // the table's description, "Customer accounts"
    int64_t recno = 0;
    std::string record;       // the record's key in order 1, trimmed
    std::string stamp;        // as stored
    std::string when, user;   // read from the stamp: "20/12/2024 14:05:33", "ANNE"
    bool held = false;        // a running program holds it (its window is still open)
};

// Every stamp in the company's data tables that keep one, table by table in record order.
std::vector<SoftLockEntry> soft_lock_entries(Ctx c);

// Clears the entry's stamp when its record still holds it (true also when it had gone
// meanwhile). Refused when the record stays locked by another session through two
// attempts a second apart; nothing is written then.
Result<bool> clear_soft_lock(Ctx c, const SoftLockEntry& entry);

// True when `list` is empty or holds `user` (padded to 6) as one of its 6-character slots.
bool private_ok(std::string_view user, std::string_view list);

// Hours elapsed from the first date and time to the second, fractions included; the
// times are "HH:MM" or "HH:MM:SS". A blank date or an unreadable time gives 0.
Decimal time_diff_hours(Date from, std::string_view from_time, Date to, std::string_view to_time);

}  // namespace acc::frame

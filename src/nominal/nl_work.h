// Small helpers shared by the nominal ledger's routines that change legs, totals and
// journals after posting (deletion, recurring runs, the balance rebuild): the quiet
// record-lock wait used inside a transaction, and settings-slot reads.
#pragma once

#include <string>

#include "frame/session.h"
#include "nominal/nl_proc.h"
#include "platform/db/session.h"

namespace acc::nominal::work {

// Waits for the current record's lock without telling anybody: inside a transaction
// the company database is held, so no window may wait on the user. Window events are
// let through meanwhile. A record that goes away meanwhile ends the work with an error,
// so nothing is written through a lock that was never held (the transaction rolls back).
inline void lock_quietly(const Book& c, db::Cursor& cur) {
    if (!cur.lock_record_wait([&] {
            c.host.breathe();
            return true;
        }))
        throw db::DbError(db::err_eof, "A record of " + cur.code() + " went away while it was waited for");
}

// A record lock taken quietly (lock_quietly) on the cursor's current record and
// released when the holder goes, also when the work under it throws.
class LockHeld {
public:
    LockHeld(const Book& c, db::Cursor& cur) : cur_(cur) { lock_quietly(c, cur); }
    ~LockHeld() { cur_.unlock_record(); }
    LockHeld(const LockHeld&) = delete;
    LockHeld& operator=(const LockHeld&) = delete;

private:
    db::Cursor& cur_;
};

}  // namespace acc::nominal::work

// Record locks that a change takes before its transaction: the one holder every engine
// uses.
//
// The wait rule. Before the company database's transaction holds changes or numbers
// taken for writing (a counter lease), a record another session holds is waited for a
// bounded time, the book's LockPatience in half-second steps while the host breathes,
// and then refused; a transaction that only read gives the write lock up meanwhile
// (db::DataSession::lock_record_in_order: lock file first, the database write lock
// second). Once the transaction has written or taken its numbers, a record held
// elsewhere gets one attempt. `LockWait::once` always makes one attempt.
//
// A record this data session holds already (a work area's lock, a caller's holder)
// counts as held and is left to its holder: neither taken nor given back here. Every
// lock taken here is given back by release() or when the holder goes; a lock() that is
// refused keeps none of the records it took (refused() names the one it could not have).
//
// This is the one record-lock holder of src/: no other class takes and gives back record
// locks, and no other code loops waiting for one (cmake/record_holders.cmake).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/book.h"

namespace acc::db {
class Cursor;
}

namespace acc::frame {

// How long a bounded wait lasts, in half-seconds (kept per database environment in the
// book's state; tests shorten it).
struct LockPatience {
    int half_seconds = 6;
};

enum class LockWait { once, bounded };

class HeldRecords {
public:
    explicit HeldRecords(const Book& c, std::string table = {}) : c_(c), table_(std::move(table)) {}
    ~HeldRecords() { release(); }
    HeldRecords(const HeldRecords&) = delete;
    HeldRecords& operator=(const HeldRecords&) = delete;

    // Locks the records of `table` (record numbers; 0 or below: nothing to lock), in the
    // order given: callers pass them in key order, so two sessions locking overlapping
    // sets never wait on each other in a ring. `half_seconds` overrides the book's
    // patience for a bounded wait.
    bool lock(std::string_view table, const std::vector<int64_t>& records, LockWait wait = LockWait::bounded,
              int half_seconds = -1);
    bool lock(std::string_view table, int64_t recno, LockWait wait = LockWait::bounded, int half_seconds = -1) {
        return lock(table, std::vector<int64_t>{recno}, wait, half_seconds);
    }
    // The same in the table the holder was made for; `wait` false: one attempt each.
    bool lock(const std::vector<int64_t>& records, bool wait = true) {
        return lock(table_, records, wait ? LockWait::bounded : LockWait::once);
    }
    // The record a cursor is on (at its end: nothing to lock). Once held, taken here or
    // this data session's already (the cursor's table lock too), the cursor reads it
    // again as it now stands (its keys at once, any other field when first asked for).
    bool lock(db::Cursor& cur, LockWait wait = LockWait::bounded, int half_seconds = -1);
    // The records of `table` a procedure changes, in any order (repeats and numbers of 0 or
    // below left out). Many of them (`many` or more) are first asked for as the one stretch
    // from the first to the last in one attempt: one lock range where a lock a record would
    // make every further lock slower, and records added to the table meanwhile stay free.
    // When another session holds one of the stretch, each record named is locked on its
    // own as lock() does, `wait` and `half_seconds` as there.
    static constexpr size_t many = 64;
    bool lock_many(std::string_view table, std::vector<int64_t> records, LockWait wait = LockWait::bounded,
                   int half_seconds = -1);
    // Every record of `table` in one attempt, for a procedure that changes a great many of
    // them: false, nothing taken, while another session holds any record or the table.
    // Held until release(), beside any lock of a work area on it. Only before the
    // transaction's first write (one attempt: it does not wait).
    bool lock_whole(std::string_view table);
    void release();
    int64_t refused() const { return refused_; }

private:
    bool take(std::string_view table, int64_t recno, LockWait wait, int half_seconds);
    // Gives back the records held from held_[from] on.
    void give_back(size_t from);

    Book c_;
    std::string table_;
    std::vector<std::pair<std::string, int64_t>> held_;
    std::vector<std::string> whole_;  // tables held whole by lock_whole
    int64_t refused_ = 0;
};

}  // namespace acc::frame

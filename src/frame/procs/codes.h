// Internal codes from the company's counters, the date ranges of the list presets and
// the per-session unique code.
//
// A counter is a slot (record number) of the company settings `ac_st` whose `st_num`
// holds the next number. get_new_code moves it inside a write transaction of the
// company database (so the counter read is the latest committed one, also when the
// caller is in a transaction of its own): the database write lock keeps every step
// whole, so no record lock is taken and a counter step never waits for one (the slot's
// record may be held by a settings window writing its other fields). It skips numbers
// already used in the table the codes are for. It
// looks a number up in the table only while the counter may lag behind it: until this
// connection found the counter above every code of the table, and again whenever the
// counter stands below where this connection left it. Codes are 8 characters, the
// number right-aligned: 42 gives "      42".
//
// Inside a CounterLease (a posting scope) the leased counters are read once and
// written once: their numbers come from memory meanwhile, and from the first read on
// the lease pins the database write lock (db::Database::pin_write_lock), so no record
// wait can give it up and let another session take the same numbers: record locks the
// work needs are taken before the lease reads (frame/procs/record_holds.h).
//
// The counter slots are named in data/settings_slots.h (data::counter).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"

namespace acc::db {
class Database;
}

namespace acc::frame {

// Counter slots of the company settings (named in data/settings_slots.h).
namespace counter = data::counter;

// The counters of one transaction of the company database: while the lease is open,
// get_new_code takes the numbers of its slots from memory. A slot is read at its first
// number (or at open_all) and written once by write_back(), which the holder calls
// before the transaction commits. Work inside it
// that is undone hands its numbers back: reset(mark()) as the work began. Leases nest:
// the innermost open one on the database serves.
class CounterLease {
public:
    CounterLease(const Book& c, std::vector<int> slots);
    ~CounterLease();
    CounterLease(const CounterLease&) = delete;
    CounterLease& operator=(const CounterLease&) = delete;

    // Reads every slot now.
    void open_all();
    using Mark = std::vector<long long>;
    Mark mark() const;
    void reset(const Mark& m);
    // Writes the counters that moved.
    void write_back();

private:
    friend struct CounterSteps;
    struct Slot {
        int slot = 0;
        bool open = false, trusted = false;
        long long first = 0, next = 0;
    };
    Slot* find(int slot);
    void open(Slot& s);

    Book c_;
    db::Database& db_;
    CounterLease* outer_ = nullptr;
    std::vector<Slot> slots_;
    bool pinned_ = false;
};

// The next free code of the counter in `slot` for the table of the named order `order`
// (`data::sl_ac::by_code`), whose key begins with `field`. `ac_st` and the table must be
// open in the caller's data session. Never waits for the slot's record lock. A number
// found in use moves the counter to one above the highest code in the table (never
// backwards; posting groups above 90000000 do not count) and tries once more; found in
// use a second time, the user is told to re-index and the code is the table's record
// count + 1000, or the next number above it not in use. Afterwards the table is
// selected, controlled by `order`, on the record it was on. The caller appends its
// record with the code in `field`.
//
// With `db::record_order` (no table) the counter numbers documents whose number may also
// be typed by hand: the code is the counter's number as it stands, looked up nowhere,
// and no table's selection changes. Inside the caller's transaction either way, so work
// rolled back gives its numbers back.
std::string get_new_code(const Book& c, int slot, const db::IndexOrder& order, std::string_view field = {});

// Moves counter `slot` of the settings open in `st` (on the caller's lock or inside its
// transaction), for the work that numbers its own records: `set_next_code` after a run
// that took the numbers up to `next` - 1 itself (an import), `give_back_code` when the
// record numbered `code` was abandoned and the counter still stands just after it (true
// when it went back).
void set_next_code(db::Cursor& st, int slot, int64_t next);
bool give_back_code(db::Cursor& st, int slot, int64_t code);

// The next posting-group code (counter 107 over `nl_th` by group, `th_post`); opens
// `ac_st` and `nl_th` when they are not open and gives the caller's selection back.
std::string get_nl_group(const Book& c);

// First and last day of a list's date-range preset, relative to the working date
// `app_date` (presets 1 to 18; any other number is the month up to the working date).
Date get_date_from(const Session& s, int preset);
Date get_date_to(const Session& s, int preset);
// The captions of the presets in preset order (item n of a drop-down built from them is
// preset n): 18 start dates, 11 end dates.
const std::vector<std::string>& date_from_captions();
const std::vector<std::string>& date_to_captions();

// A code unique to this run: the trimmed user ID, underscores and the run's next
// number, 8 characters at most ("ANNE___7").
std::string get_user_unique_code(Session& s);

}  // namespace acc::frame

// Code counters of the company settings, the date-range presets and the per-run code.
#include "frame/procs/codes.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
#include <stdexcept>
#include <thread>

#include "data/tables_nl.h"
#include "frame/procs/dates.h"
#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/session.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/decimal.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Posting groups at or above this number are set by hand and never move the counter.
constexpr long long manual_group_floor = 90000000;

std::string code_text(long long n) {
    // Most codes fit their 8 places: written straight, right-aligned as str(8, 0) writes them.
    if (n < 0 || n > 99'999'999) return Decimal(n).str(8, 0);
    std::string t(8, ' ');
    size_t at = 8;
    do {
        t[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    return t;
}

long long code_value(const std::string& code) { return Decimal::val(code).trunc().to_int64(); }

// What this connection knows of the counters of its company database: the number it
// left each slot at, and the lease open on it.
struct CounterState {
    std::map<int, long long> written;
    // The value leases and counter steps last read or wrote in slots, good while ac_st
    // is unchanged for this connection since `seen_at`: a lease or a step takes a slot
    // from here instead of reading it again.
    std::map<int, long long> seen;
    db::Database::ChangeStamp seen_at;
    CounterLease* lease = nullptr;

    // The slots seen, emptied first when ac_st may have changed since.
    std::map<int, long long>& seen_now(db::Database& db) {
        if (!seen.empty() && !db.unchanged("ac_st", seen_at)) seen.clear();
        if (seen.empty()) seen_at = db.change_stamp("ac_st");
        return seen;
    }
};

// A counter's numbers need no look-up in its table while the counter stands at or above
// what this connection left it at, once it was found above every code of the table: each
// code of the table came from the counter since. A counter found lower (set back by hand,
// a data set copied in or restored) is looked at again.
bool trusted(const CounterState& state, int slot, long long now) {
    auto it = state.written.find(slot);
    return it != state.written.end() && now >= it->second;
}

// The highest code of the table in `order` (posting groups set by hand left out, unless
// every group is), as stored; empty when none. The record pointer of the table is left
// where it was.
std::string highest_code(const Book& c, const db::IndexOrder& order, std::string_view field) {
    db::Cursor& t = c.data.get(order.table);
    const int64_t at = t.recno();
    const int was_order = t.order();
    const bool was_desc = t.descending();
    t.set_order(order);
    t.go_bottom();
    if (order.table == data::nl_th::by_group.table && field == "th_post")
        while (!t.eof() && code_value(t.text(field)) > manual_group_floor)
            if (!t.skip(-1)) break;
    const std::string highest = t.eof() ? std::string() : t.text(field);
    t.set_order(was_order, was_desc);
    if (at >= 1) t.go(at);
    return highest;
}

// Whether number `n` sorts above every code of the table: then it and the numbers after
// it are free.
bool above_every_code(const Book& c, const db::IndexOrder& order, std::string_view field, long long n) {
    return code_text(n) > text::left(highest_code(c, order, field), 8);
}

// The counter of `slot` now, read in the current transaction.
long long counter_now(db::Cursor& st, int slot) {
    if (!st.go(slot)) throw db::DbError(db::err_eof, "Counter slot " + std::to_string(slot) + " is missing in ac_st");
    return st.number("st_num").trunc().to_int64();
}

// The counter of `slot` taken and moved on by one under the database write lock, in
// the transaction begun: the number it stood at, read as counter_now reads it (a whole
// number), and only its field read and written. The write counts as one of the work
// areas' own, so that what they hold of ac_st is read again; `st` stays where it was,
// its record read again when next used if it is the slot's.
long long counter_take(db::Cursor& st, int slot) {
    db::Database& db = st.database();
    struct Sql {
        std::string read, write;
        long long scale = 1, beyond = 1;  // beyond: the first number the field cannot show
    };
    static const Sql sql = [&] {
        const db::FieldDef& f = st.def().field("st_num");
        Sql q;
        for (int i = 0; i < f.decimals; ++i) q.scale *= 10;
        for (int i = 0; i < std::min(f.width - (f.decimals > 0 ? f.decimals + 1 : 0), 14); ++i) q.beyond *= 10;
        const std::string table = db::detail::quote(st.code()), num = db::detail::quote(f.name);
        q.read = "SELECT " + num + " FROM " + table + " WHERE _recno=?1";
        q.write = "UPDATE " + table + " SET " + num + "=?2 WHERE _recno=?1";
        return q;
    }();
    db.will_write(st.code());  // the write lock first: no one moves the counter between the read and the write
    // The number this connection last read or left in the slot stands while ac_st is
    // unchanged for it since (no write to it here, no rollback, no other connection's
    // commit): then it is not read again.
    CounterState& state = db.state<CounterState>();
    std::map<int, long long>& seen = state.seen_now(db);
    long long now = 0;
    if (auto it = seen.find(slot); it != seen.end()) {
        now = it->second;
    } else {
        db::detail::Stmt r = db.statements().get(sql.read);
        sqlite3_bind_int64(r, 1, slot);
        if (!r.step()) throw db::DbError(db::err_eof, "Counter slot " + std::to_string(slot) + " is missing in ac_st");
        now = sqlite3_column_int64(r, 0) / sql.scale;
    }
    if (now + 1 >= sql.beyond)
        throw db::DbError(db::err_value_too_wide, "Counter slot " + std::to_string(slot) + " cannot move past " +
                                                      std::to_string(now) + ": the number does not fit its field");
    {
        db::detail::Stmt w = db.statements().get(sql.write);
        sqlite3_bind_int64(w, 1, slot);
        sqlite3_bind_int64(w, 2, (now + 1) * sql.scale);
        w.step();
    }
    ++db.table_writes(st.code());
    db.note_write();
    seen[slot] = now + 1;
    state.seen_at = db.change_stamp(st.code());
    if (!st.eof() && st.recno() == slot) {
        if (st.deleted()) st.go(slot);
        else st.put_back(st.place(), db::Cursor::PutBack::later);  // read again when next used
    }
    return now;
}

// One counter step outside a lease: `change` gets the counter and gives its new value,
// inside a write transaction of the company database (the caller's own, or one of its
// own committed here). The database write lock keeps the step whole, as every step of
// every session is made under it; the slot's record lock is not taken (settings windows
// lock slots whose other fields they write, and a counter step must never wait).
template <class Change>
void counter_step(const Book&, db::Cursor& st, int slot, Change change) {
    db::Database& db = st.database();
    std::optional<db::Transaction> tx;
    if (db.transaction_depth() == 0) tx.emplace(db);
    const long long now = counter_now(st, slot);
    const long long next = change(now);
    st.replace("st_num", Decimal(next));
    if (tx) tx->commit();
}

std::string corruption_text(const Book& c, std::string_view alias) {
    if (const std::string desc = c.host.table_description(alias); !desc.empty())
        return "Detected possible index file corruption in " + desc +
               ".  Please re-index the accounts system before doing any further work.  ";
    return "Detected possible index file corruption.  Please re-index the accounts system before doing any further "
           "work.  ";
}

}  // namespace

// ---------------------------------------------------------------- CounterLease

CounterLease::CounterLease(const Book& c, std::vector<int> slots) : c_(c), db_(c.data.database_of("ac_st")) {
    for (int s : slots) slots_.push_back({s});
    CounterState& state = db_.state<CounterState>();
    outer_ = state.lease;
    state.lease = this;
}

CounterLease::~CounterLease() {
    db_.state<CounterState>().lease = outer_;
    if (pinned_) db_.unpin_write_lock();
}

CounterLease::Slot* CounterLease::find(int slot) {
    for (Slot& s : slots_)
        if (s.slot == slot) return &s;
    return nullptr;
}

void CounterLease::open(Slot& s) {
    if (s.open) return;
    // From the first read on, the write lock stays until the numbers are written back:
    // no record wait may give it up and let another session take the same numbers.
    if (!pinned_) {
        db_.pin_write_lock();
        pinned_ = true;
    }
    CounterState& state = db_.state<CounterState>();
    std::map<int, long long>& seen = state.seen_now(db_);
    if (auto it = seen.find(s.slot); it != seen.end()) s.next = s.first = it->second;
    else seen[s.slot] = s.next = s.first = counter_now(c_.data.get("ac_st"), s.slot);
    s.trusted = trusted(state, s.slot, s.next);
    s.open = true;
}

void CounterLease::open_all() {
    for (Slot& s : slots_) open(s);
}

CounterLease::Mark CounterLease::mark() const {
    Mark m;
    for (const Slot& s : slots_) m.push_back(s.open ? s.next : -1);
    return m;
}

void CounterLease::reset(const Mark& m) {
    for (size_t i = 0; i < slots_.size() && i < m.size(); ++i)
        if (slots_[i].open) slots_[i].next = m[i] >= 0 ? m[i] : slots_[i].first;
}

void CounterLease::write_back() {
    db::Cursor& st = c_.data.get("ac_st");
    CounterState& state = db_.state<CounterState>();
    std::map<int, long long>& seen = state.seen_now(db_);
    bool wrote = false;
    for (const Slot& s : slots_) {
        if (!s.open || s.next == s.first) continue;
        if (!st.replace_at(s.slot, {{"st_num", Value(Decimal(s.next))}}))
            throw db::DbError(db::err_eof, "Counter slot " + std::to_string(s.slot) + " is missing in ac_st");
        if (s.trusted) state.written[s.slot] = s.next;
        seen[s.slot] = s.next;
        wrote = true;
    }
    // The slots written and the others seen stay so until ac_st changes again.
    if (wrote) state.seen_at = db_.change_stamp("ac_st");
}

// ---------------------------------------------------------------- codes

// The steps of get_new_code that reach into the lease open on the company database.
struct CounterSteps {
    static CounterLease::Slot* leased(db::Database& db, int slot) {
        CounterLease* lease = db.state<CounterState>().lease;
        return lease && &lease->db_ == &db ? lease->find(slot) : nullptr;
    }
    static void open(db::Database& db, CounterLease::Slot& s) { db.state<CounterState>().lease->open(s); }

    // The counter's number, moved on by one; `known_free` says whether the number is
    // above every code of the table (always false without a table).
    static long long issue(const Book& c, int slot, const db::IndexOrder& order, std::string_view field,
                           bool& known_free) {
        db::Cursor& st = c.data.get("ac_st");
        db::Database& db = st.database();
        CounterState& state = db.state<CounterState>();
        const bool table = !order.table.empty();
        long long issued = 0;
        known_free = false;
        if (CounterLease::Slot* s = leased(db, slot)) {
            open(db, *s);
            if (table && !s->trusted && above_every_code(c, order, field, s->next)) s->trusted = true;
            issued = s->next++;
            known_free = table && s->trusted;
            return issued;
        }
        {
            std::optional<db::Transaction> tx;
            if (db.transaction_depth() == 0) tx.emplace(db);
            issued = counter_take(st, slot);
            known_free = table && (trusted(state, slot, issued) || above_every_code(c, order, field, issued));
            if (tx) tx->commit();
        }
        if (known_free) state.written[slot] = issued + 1;
        else if (table) state.written.erase(slot);
        return issued;
    }

    // Moves the counter past the highest code in use (never backwards: another session
    // may have moved it past that meanwhile).
    static void catch_up(const Book& c, int slot, const db::IndexOrder& order, std::string_view field) {
        const long long highest = code_value(highest_code(c, order, field));
        db::Cursor& st = c.data.get("ac_st");
        if (CounterLease::Slot* s = leased(st.database(), slot)) s->next = std::max(s->next, highest + 1);
        else counter_step(c, st, slot, [&](long long now) { return std::max(now, highest + 1); });
    }
};

void set_next_code(db::Cursor& st, int slot, int64_t next) {
    if (st.go(slot)) st.replace("st_num", Value(Decimal(next)));
}

bool give_back_code(db::Cursor& st, int slot, int64_t code) {
    if (code <= 0 || !st.go(slot) || st.number("st_num").trunc().to_int64() != code + 1) return false;
    st.replace("st_num", Value(Decimal(code)));
    return true;
}

std::string get_new_code(const Book& c, int slot, const db::IndexOrder& order, std::string_view field) {
    bool known_free = false;
    if (order.table.empty()) return code_text(CounterSteps::issue(c, slot, order, field, known_free));
    if (!order.key.starts_with(field) || field.empty())
        throw std::logic_error("get_new_code: order " + std::to_string(order.number) + " of " +
                               std::string(order.table) + " is not keyed on " + std::string(field));
    std::string code = code_text(CounterSteps::issue(c, slot, order, field, known_free));

    db::Cursor& t = c.data.select(order.table);
    if (known_free) {
        t.set_order(order);
        return code;
    }
    const int64_t at = t.recno();
    t.set_order(order);
    if (t.seek_exact(code)) {
        // The counter fell behind the table: move it past the highest code in use and
        // take the next number once more.
        CounterSteps::catch_up(c, slot, order, field);
        code = code_text(CounterSteps::issue(c, slot, order, field, known_free));
        db::Cursor& again = c.data.select(order.table);
        again.set_order(order);
        if (!known_free && again.seek_exact(code)) {
            c.host.tell(corruption_text(c, order.table), "Re-index required", Tone::exclamation);
            // A code for the work in hand; one that the table holds already is passed over.
            long long fallback = again.reccount() + 1000;
            while (again.seek_exact(code_text(fallback))) ++fallback;
            code = code_text(fallback);
        }
    }

    db::Cursor& back = c.data.select(order.table);
    // Back on the record it was on (counting the table would read all of it).
    if (at >= 1) back.go(at);
    return code;
}

std::string get_nl_group(const Book& c) {
    std::string selected;
    if (db::Cursor* cur = c.data.selected()) selected = cur->alias();
    std::string st = check_open(c, "ac_st");
    std::string th = check_open(c, "nl_th");
    auto restore = [&] {
        check_close(c, th);
        check_close(c, st);
        if (!selected.empty() && c.data.is_open(selected)) c.data.select(selected);
    };
    std::string code;
    try {
        code = get_new_code(c, counter::nl_group, data::nl_th::by_group, data::nl_th::th_post);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return code;
}

Date get_date_from(const Session& s, int preset) {
    const Date t = s.program.date;
    switch (preset) {
    case 1: return t;
    case 2: return t.add_days(-(t.dow() - 1));
    case 3: return start_month(t);
    case 4: return start_month(sub_month(t, 1));
    case 5: return start_month(sub_month(t, 3));
    case 6: return Date::from_ymd(t.year(), 1, 1);
    case 7: return s.company().app_prd_sdate;
    case 8:
        if (!s.company().app_prd_prev_end2.blank()) return s.company().app_prd_prev_end2.add_days(1);
        return sub_month(t, 1);
    case 9: return s.company().app_fys;
    case 10: return t.add_days(-7);
    case 11: return sub_month(t, 1);
    case 12: return sub_month(t, 3);
    case 13: return sub_month(t, 12);
    case 14: return sub_month(t, 24);
    case 15: return sub_month(t, 36);
    case 16: return sub_month(t, 60);
    case 17: return sub_month(t, 120);
    case 18: return Date::from_ymd(2000, 1, 1);
    default: return sub_month(t, 1);
    }
}

const std::vector<std::string>& date_from_captions() {
    static const std::vector<std::string> c = {
        "Today",          "Start of this week",          "Start of this month",          "Start of last month",
        "Start of the month 3 months ago", "Start of this year", "Start of this account period",
        "Start of last account period", "Start of the financial year", "7 days ago", "1 month ago", "3 months ago",
        "12 months ago",  "24 months ago",               "36 months ago",                "60 months ago",
        "120 months ago", "1st January 2000"};
    return c;
}

const std::vector<std::string>& date_to_captions() {
    static const std::vector<std::string> c = {
        "Today",           "End of this week",  "End of this month",          "End of this year",
        "End of this account period", "End of the financial year", "End of last week", "End of last month",
        "End of last year", "End of last account period", "Day before the financial year"};
    return c;
}

Date get_date_to(const Session& s, int preset) {
    const Date t = s.program.date;
    switch (preset) {
    case 1: return t;
    case 2: return t.add_days(7 - t.dow());
    case 3: return end_month(t);
    case 4: return Date::from_ymd(t.year(), 12, 31);
    case 5: return s.company().app_prd_edate;
    case 6: return s.company().app_fye;
    case 7: return t.add_days(t.dow() == 7 ? -7 : -t.dow());
    case 8: return end_month(sub_month(t, 1));
    case 9: return Date::from_ymd(t.year() - 1, 12, 31);
    case 10: return s.company().app_prd_prev_end1.blank() ? t : s.company().app_prd_prev_end1;
    case 11: return s.company().app_fys.add_days(-1);
    default: return t;
    }
}

std::string get_user_unique_code(Session& s) {
    ++s.program.unique_number;
    const std::string user = text::trim(s.user.who);
    const std::string digits = std::to_string(s.program.unique_number);
    long fill = 8 - static_cast<long>(text::length(user)) - static_cast<long>(digits.size());
    return text::left(user + std::string(std::max(0L, fill), '_') + digits, 8);
}

}  // namespace acc::frame

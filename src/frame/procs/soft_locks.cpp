// Soft edit locks (`xx_rlock` stamps) and the private-list test.
#include "frame/procs/soft_locks.h"

#include <chrono>
#include <optional>
#include <thread>

#include "frame/session.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/layout.h"
#include "platform/db/log_checkpoint.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// Every workstation writes and reads stamps in this order, whatever its regional settings.
constexpr DateFormat stamp_format{DateOrder::DMY, '/'};

db::Cursor& current(Ctx c) {
    db::Cursor* cur = c.data.selected();
    if (!cur) throw db::DbError(db::err_not_open, "No table is selected");
    return *cur;
}

// The soft-lock field of the cursor's table: the suffix's ("ac_rlock"), or the generic
// `xx_rlock` of the tables that name it so (sc_st, sc_mo).
std::string lock_field(const db::Cursor& cur) {
    std::string field = rlock_field(cur.code());
    if (cur.def().field_index(field) < 0 && cur.def().field_index("xx_rlock") >= 0) field = "xx_rlock";
    return field;
}

// Locks the current record: one attempt, then one more a second later. `had` tells
// whether this work area held the lock already (it is then kept afterwards). Inside the
// stamp's transaction: the database write lock is given up for the second's wait.
bool lock_twice(db::Cursor& cur, bool& had) {
    had = cur.locked_record() != 0 && cur.locked_record() == cur.recno();
    if (cur.eof()) return false;
    if (cur.lock_record()) return true;
    db::Database& db = cur.database();
    const bool released = db.release_write_lock();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    if (released) db.retake_write_lock();
    return cur.lock_record();
}

void release(db::Cursor& cur, bool had) {
    if (!had) cur.unlock_record();
}

// Seconds of the day from "HH:MM" or "HH:MM:SS".
std::optional<int> seconds_of(std::string_view t) {
    t = t.substr(0, std::min<size_t>(t.size(), 8));
    auto two = [&](size_t at) -> std::optional<int> {
        if (t.size() < at + 2 || t[at] < '0' || t[at] > '9' || t[at + 1] < '0' || t[at + 1] > '9')
            return std::nullopt;
        return (t[at] - '0') * 10 + (t[at + 1] - '0');
    };
    auto h = two(0), m = two(3);
    if (!h || !m || t[2] != ':') return std::nullopt;
    int s = 0;
    if (t.size() >= 8 && t[5] == ':') {
        auto sec = two(6);
        if (!sec) return std::nullopt;
        s = *sec;
    }
    return *h * 3600 + *m * 60 + s;
}

// The stamp is stale when it is at least the lock time-out old.
bool stale(const Session& s, const std::string& stamp) {
    size_t len = stamp.size() > 8 && stamp[8] == ' ' ? 8 : 10;
    std::optional<Date> taken = Date::parse(text::left(stamp, len), stamp_format);
    std::string time = text::substr(stamp, len + 1, 5);
    DateTime now = DateTime::now();
    if (!taken || taken->blank()) return false;  // unreadable: kept until cleared from the menu
    return time_diff_hours(*taken, time, now.date(), now.time_text()) >= Decimal(s.program.record_lock_time);
}

// Empties the current record's stamp when it still holds `stamp`, under its record lock
// (two attempts); false when the record could not be locked.
bool clear_stamp(db::Cursor& cur, const std::string& stamp) {
    const std::string field = lock_field(cur);
    // Read under the lock: the stamp and the keys, not the whole record.
    db::Cursor::Narrow stamp_only(cur, {field});
    // Read and written under one write lock (see record_lock).
    db::Transaction tx(cur.database());
    bool had = false;
    if (!lock_twice(cur, had)) {
        tx.commit();  // nothing written
        return false;
    }
    try {
        if (text::rtrim(cur.text(field)) == text::rtrim(stamp)) {
            cur.replace(field, std::string());  // the stamp moves no record in any order
        }
        tx.commit();
    } catch (...) {
        release(cur, had);
        throw;
    }
    release(cur, had);
    return true;
}

}  // namespace

std::string rlock_field(std::string_view table_code) {
    size_t us = table_code.find('_');
    std::string_view suffix = us == std::string_view::npos ? table_code : table_code.substr(us + 1);
    return std::string(suffix) + "_rlock";
}

std::string soft_lock_stamp(const DateTime& when, std::string_view user) {
    return when.date().dtoc(stamp_format) + " " + when.time_text() + " by " + text::pad_right(text::left(user, 6), 6);
}

Result<std::string> record_lock(Ctx c) {
    db::Cursor& cur = current(c);
    const std::string field = lock_field(cur);
    // Read under the lock: the stamp and the keys; the rest of the record is read when asked for.
    db::Cursor::Narrow stamp_only(cur, {field});
    // The stamp is read and written in one transaction, begun before the record lock is
    // taken: the read under the lock is made under the write lock too, not in a read
    // transaction of its own before the write's.
    db::Transaction tx(cur.database());
    bool had = false;
    if (!lock_twice(cur, had)) {
        tx.commit();  // nothing written
        return Result<std::string>::refused("the record is locked by another session");
    }
    std::string held;
    std::string stamp;
    try {
        held = cur.text(field);
        // A stamp nobody holds the mark of was left by a program that no longer runs.
        if (text::trim(held).empty() || !cur.mark_held() || stale(c.app, held)) {
            stamp = soft_lock_stamp(DateTime::now(), c.app.user.who);
            cur.hold_mark();
            cur.replace(field, stamp);  // the stamp moves no record in any order
        }
        tx.commit();
    } catch (...) {
        if (!stamp.empty()) cur.release_mark();
        release(cur, had);
        throw;
    }
    release(cur, had);
    if (stamp.empty()) return Result<std::string>::refused("the record is held by " + text::trim(held));
    return stamp;
}

bool record_unlock(Ctx c, const std::string& stamp) {
    if (stamp.empty()) return true;
    db::Cursor& cur = current(c);
    const bool cleared = clear_stamp(cur, stamp);
    cur.release_mark();  // a stamp left behind is no longer held
    // The window's visit is over: a moment of rest for the log its stamps grew.
    db::checkpoint_at_rest(cur.database());
    return cleared;
}

std::string soft_lock_caption(std::string_view caption, std::string_view holder_stamp, bool may_change) {
    std::string result(caption);
    if (may_change) result += "  (READ ONLY, record locked on " + text::trim(holder_stamp) + ")";
    return result;
}

std::string soft_lock_holder(Ctx c) {
    db::Cursor& cur = current(c);
    return cur.text(lock_field(cur));
}

std::vector<SoftLockEntry> soft_lock_entries(Ctx c) {
    std::vector<SoftLockEntry> out;
    for (const db::TableDef* def : db::Layouts::instance().all()) {
        if (def->folder != db::Folder::Data) continue;
        std::string field = rlock_field(def->code);
        if (def->field_index(field) < 0) field = "xx_rlock";
        if (def->field_index(field) < 0 || !c.data.database_of(def->code).has_table(def->code)) continue;
        const std::string alias = "rlock_" + def->code;
        db::Cursor& cur = c.data.is_open(alias) ? c.data.get(alias) : c.data.open_as(def->code, alias);
        std::vector<std::pair<int64_t, std::string>> stamped;
        cur.scan_storage({field}, [&](int64_t recno, const std::vector<Value>& v) {
            if (!text::trim(v[0].text()).empty()) stamped.emplace_back(recno, v[0].text());
            return true;
        });
        for (const auto& [recno, stamp] : stamped) {
            if (!cur.go(recno)) continue;
            SoftLockEntry e;
            e.table = def->code, e.description = def->description, e.recno = recno;
            e.record = text::trim(cur.key(1)), e.stamp = stamp;
            const size_t by = stamp.find(" by ");
            e.when = text::trim(stamp.substr(0, by));
            e.user = by == std::string::npos ? std::string() : text::trim(stamp.substr(by + 4));
            e.held = cur.mark_held();
            out.push_back(std::move(e));
        }
        c.data.close(alias);
    }
    return out;
}

Result<bool> clear_soft_lock(Ctx c, const SoftLockEntry& entry) {
    const std::string alias = "rlock_" + entry.table;
    db::Cursor& cur = c.data.is_open(alias) ? c.data.get(alias) : c.data.open_as(entry.table, alias);
    struct Closing {
        Ctx c;
        const std::string& alias;
        ~Closing() { c.data.close(alias); }
    } closing{c, alias};
    if (!cur.go(entry.recno)) return true;  // gone meanwhile
    if (!clear_stamp(cur, entry.stamp)) return Result<bool>::refused("the record is locked by another session");
    return true;
}

bool private_ok(std::string_view user, std::string_view list) {
    if (text::trim(list).empty()) return true;
    const std::string me = text::pad_right(text::left(user, 6), 6);
    const size_t slots = text::length(list) / 6;
    for (size_t i = 0; i < slots; ++i)
        if (text::substr(list, i * 6, 6) == me) return true;
    return false;
}

Decimal time_diff_hours(Date from, std::string_view from_time, Date to, std::string_view to_time) {
    auto a = seconds_of(from_time), b = seconds_of(to_time);
    if (from.blank() || to.blank() || !a || !b) return Decimal(0);
    long long secs = static_cast<long long>(to - from) * 86400 + (*b - *a);
    return Decimal::divide(Decimal(secs), Decimal(3600), 6);
}

}  // namespace acc::frame

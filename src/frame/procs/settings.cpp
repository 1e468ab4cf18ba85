#include "frame/procs/settings.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "frame/procs/record_holds.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"

namespace acc::frame {

namespace {

// The field's name (a literal: it outlives the assignments that name it).
std::string_view field_name(data::SlotField f) { return data::SettingSlot{0, f}.field_name(); }

// The first of `n` fields from `first` whose key is not below `k` (a binary search with
// the key comparison in line: the settings code looks fields up by the hundred).
template <class It>
It first_not_below(It first, size_t n, const SlotKey& k) {
    while (n > 0) {
        const size_t half = n / 2;
        const SlotKey& at = first[half].first;
        if (at.first < k.first || (at.first == k.first && at.second < k.second)) {
            first += half + 1;
            n -= half + 1;
        } else {
            n = half;
        }
    }
    return first;
}

}  // namespace

SlotValues::SlotValues(std::initializer_list<value_type> values) {
    items_.reserve(values.size());
    for (const value_type& e : values) emplace(e.first, e.second);
}

SlotValues::SlotValues(std::vector<value_type> values) : items_(std::move(values)) {
    const auto before = [](const value_type& a, const value_type& b) { return a.first < b.first; };
    if (!std::is_sorted(items_.begin(), items_.end(), before)) std::stable_sort(items_.begin(), items_.end(), before);
    items_.erase(std::unique(items_.begin(), items_.end(), [](const value_type& a, const value_type& b) { return a.first == b.first; }),
                 items_.end());
}

SlotValues::iterator SlotValues::lower_bound(const SlotKey& k) { return first_not_below(items_.begin(), items_.size(), k); }

SlotValues::const_iterator SlotValues::lower_bound(const SlotKey& k) const {
    return first_not_below(items_.begin(), items_.size(), k);
}

SlotValues::iterator SlotValues::find(const SlotKey& k) {
    auto it = lower_bound(k);
    return it != items_.end() && it->first == k ? it : items_.end();
}

SlotValues::const_iterator SlotValues::find(const SlotKey& k) const {
    auto it = lower_bound(k);
    return it != items_.end() && it->first == k ? it : items_.end();
}

Value& SlotValues::at(const SlotKey& k) {
    auto it = find(k);
    if (it == items_.end()) throw std::out_of_range("no such settings field");
    return it->second;
}

const Value& SlotValues::at(const SlotKey& k) const {
    auto it = find(k);
    if (it == items_.end()) throw std::out_of_range("no such settings field");
    return it->second;
}

std::pair<SlotValues::iterator, bool> SlotValues::emplace(const SlotKey& k, Value v) {
    if (items_.empty() || items_.back().first < k) {  // in rising order: at the end
        items_.emplace_back(k, std::move(v));
        return {items_.end() - 1, true};
    }
    auto it = lower_bound(k);
    if (it != items_.end() && it->first == k) return {it, false};
    return {items_.emplace(it, k, std::move(v)), true};
}

SlotValues::iterator SlotValues::emplace_hint(const_iterator hint, const SlotKey& k, Value v) {
    if ((hint == items_.end() || k < hint->first) && (hint == items_.begin() || std::prev(hint)->first < k))
        return items_.emplace(hint, k, std::move(v));
    return emplace(k, std::move(v)).first;
}

size_t SlotValues::erase(const SlotKey& k) {
    auto it = find(k);
    if (it == items_.end()) return 0;
    items_.erase(it);
    return 1;
}

namespace {
// The slot's field as stored, read by its record number without moving `st` (nothing
// when the table has no live record of the slot).
template <data::SlotField F>
Value slot_value(db::Cursor& st, data::Slot<F> slot) {
    Value v;
    st.value_at(slot.number, slot.field_name(), v);
    return v;
}
}  // namespace

std::string read_setting(db::Cursor& st, data::TextSlot slot) {
    Value v = slot_value(st, slot);
    return v.is_null() ? std::string() : std::move(v.text_to_fill());
}

std::string read_setting(db::Cursor& st, data::MemoSlot slot) {
    Value v = slot_value(st, slot);
    return v.is_null() ? std::string() : std::move(v.text_to_fill());
}

Decimal read_setting(db::Cursor& st, data::NumberSlot slot) {
    const Value v = slot_value(st, slot);
    return v.is_null() ? Decimal(0) : v.number();
}

Date read_setting(db::Cursor& st, data::DateSlot slot) {
    const Value v = slot_value(st, slot);
    return v.is_null() ? Date() : v.date();
}

bool write_setting(db::Cursor& st, data::SettingSlot slot, const Value& v, const std::function<bool()>& breathe,
                   bool make) {
    if (make)
        while (st.reccount() < slot.number) st.append_blank();
    if (!st.go(slot.number)) return false;
    const bool held = st.locked_record() == st.recno();
    if (!held && !(breathe ? st.lock_record_wait(breathe) : st.lock_record())) return false;
    st.replace(slot.field_name(), v);
    if (!held) st.unlock_record();
    return true;
}

namespace {

// The values of the fields `out` names, read from the settings table open in `st` (a
// missing slot leaves its null value). A run of slots in which at least every second
// record is wanted is read in one pass of the table from its first slot; the others each
// on its own. Each pass reads only the kinds of field its slots name.
void read_fields(db::Cursor& st, SlotValues& out) {
    static constexpr std::string_view all_names[] = {"st_str", "st_num", "st_dte", "st_mem"};
    static constexpr data::SlotField all_kinds[] = {data::SlotField::st_str, data::SlotField::st_num,
                                                    data::SlotField::st_dte, data::SlotField::st_mem};
    // What a pass hands its records to: the wanted fields are met walking `out` along,
    // as the records come in order.
    struct Walk {
        SlotValues::iterator it, end;
        int to;
        data::SlotField kinds[4];
        size_t count = 0;
    } walk;
    std::vector<std::string_view> names;
    names.reserve(4);
    for (auto first = out.begin(); first != out.end();) {
        // The run: from the first slot to the last that keeps at least every second record wanted.
        const int from = first->first.first;
        int to = from, distinct = 0, slot = from - 1;
        for (auto it = first; it != out.end(); ++it) {
            if (it->first.first != slot) {
                slot = it->first.first;
                ++distinct;
            }
            if (slot - from + 1 <= 2 * distinct) to = slot;
        }
        auto last = first;
        while (last != out.end() && last->first.first <= to) ++last;
        names.clear();
        walk.count = 0;
        for (int f = 0; f < 4; ++f)
            for (auto it = first; it != last; ++it)
                if (it->first.second == all_kinds[f]) {
                    names.push_back(all_names[f]);
                    walk.kinds[walk.count++] = all_kinds[f];
                    break;
                }
        walk.it = first;
        walk.end = last;
        walk.to = to;
        st.scan_storage(
            names,
            [w = &walk](int64_t recno, const std::vector<Value>& values) {
                if (recno > w->to) return false;
                for (; w->it != w->end && w->it->first.first < recno; ++w->it) {}
                for (; w->it != w->end && w->it->first.first == recno; ++w->it)
                    for (size_t f = 0; f < w->count; ++f)
                        if (w->kinds[f] == w->it->first.second) w->it->second = values[f];
                return true;
            },
            from);
        first = last;
    }
}

// A fingerprint of a value as read: the same for equal values (a number whatever its
// decimals), 64 bits of its text otherwise; none for a kind a settings field does not hold.
std::optional<uint64_t> fingerprint(const Value& v) {
    const uint64_t kind = static_cast<uint64_t>(v.kind()) * 0x9E3779B97F4A7C15ull;
    switch (v.kind()) {
    case Value::Kind::Null: return kind;
    case Value::Kind::Text: {
        // Settings texts are mostly trailing blanks: those are counted, not hashed.
        std::string_view t = v.text();
        const size_t size = t.size();
        constexpr uint64_t blanks = 0x2020202020202020ull;
        const auto word = [&](size_t back) {  // the 8 characters ending `back` from the end
            uint64_t w;
            std::memcpy(&w, t.data() + t.size() - back, 8);
            return w ^ blanks;
        };
        while (t.size() >= 32 && (word(8) | word(16) | word(24) | word(32)) == 0) t.remove_suffix(32);
        while (t.size() >= 8 && word(8) == 0) t.remove_suffix(8);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        return kind ^ std::hash<std::string_view>{}(t) ^ (static_cast<uint64_t>(size) * 0xBF58476D1CE4E5B9ull);
    }
    case Value::Kind::Number: {
        const Decimal d = v.number();
        __int128 m = d.mantissa();
        int scale = d.scale();
        if (m >= INT64_MIN && m <= INT64_MAX) {  // in 64 bits: no 128-bit division
            int64_t small = static_cast<int64_t>(m);
            for (; scale > 0 && small % 10 == 0; --scale) small /= 10;
            m = small;
        }
        for (; scale > 0 && m % 10 == 0; --scale) m /= 10;
        const auto u = static_cast<unsigned __int128>(m);
        uint64_t h = kind ^ static_cast<uint64_t>(u);
        h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull ^ static_cast<uint64_t>(u >> 64);
        return (h ^ (h >> 31)) * 0x94D049BB133111EBull ^ static_cast<uint64_t>(scale);
    }
    case Value::Kind::Date: return kind ^ static_cast<uint64_t>(v.date().serial());
    default: return std::nullopt;
    }
}

// What the reads of the settings found since the table last changed, each field's value
// by its fingerprint, with the table's change stamp from before the first of them (kept
// per connection): while nothing has changed the table since, the fields still hold
// those values, so a save whose loaded values are among them does not read them again
// under its locks.
struct SettingsRead {
    bool kept = false;
    db::Database::ChangeStamp stamp;
    std::vector<std::pair<SlotKey, uint64_t>> seen;  // by key
    std::vector<std::pair<SlotKey, uint64_t>> scratch;  // room for a read's fingerprints

    const uint64_t* find(const SlotKey& k) const {
        auto it = std::lower_bound(seen.begin(), seen.end(), k, [](const auto& e, const SlotKey& key) { return e.first < key; });
        return it != seen.end() && it->first == k ? &it->second : nullptr;
    }
    void keep(const SlotValues& values) {
        if (seen.empty()) {  // filled in place, in the room it kept
            for (const auto& [k, v] : values)
                if (auto f = fingerprint(v)) seen.emplace_back(k, *f);
            return;
        }
        std::vector<std::pair<SlotKey, uint64_t>>& read = scratch;
        read.clear();
        for (const auto& [k, v] : values)
            if (auto f = fingerprint(v)) read.emplace_back(k, *f);
        // Merged with what earlier reads found, the latest read's value standing.
        std::vector<std::pair<SlotKey, uint64_t>> all;
        all.reserve(seen.size() + read.size());
        auto a = seen.begin(), b = read.begin();
        while (a != seen.end() || b != read.end()) {
            if (b == read.end() || (a != seen.end() && a->first < b->first)) all.push_back(*a++);
            else {
                if (a != seen.end() && a->first == b->first) ++a;
                all.push_back(*b++);
            }
        }
        // A field read again in a kind no fingerprint covers is no longer known.
        for (const auto& [k, v] : values)
            if (!fingerprint(v))
                std::erase_if(all, [&](const auto& e) { return e.first == k; });
        seen = std::move(all);
    }
};

// Whether every field of `fields` is known to hold `loaded`'s value now.
// (The fields of `fields` that `loaded` has, that is.)
bool known_unchanged(db::Database& d, const SlotValues& fields, const SlotValues& loaded) {
    SettingsRead& r = d.state<SettingsRead>();
    if (!r.kept || !d.unchanged("ac_st", r.stamp)) return false;
    for (const auto& [k, v] : fields) {
        auto it = loaded.find(k);
        if (it == loaded.end()) continue;
        const uint64_t* seen = r.find(k);
        const std::optional<uint64_t> was = fingerprint(it->second);
        if (!seen || !was || *seen != *was) return false;
    }
    return true;
}

}  // namespace

SlotValues read_slot_values(const Book& c, const std::vector<data::SettingSlot>& fields) {
    std::vector<SlotValues::value_type> keys;
    keys.reserve(fields.size());
    for (const data::SettingSlot& f : fields) keys.emplace_back(key_of(f), Value());
    SlotValues out(std::move(keys));
    if (out.empty()) return out;
    TableVisit st(c, "ac_st");
    db::Database& d = st->database();
    // The change stamp and every pass read in one read transaction.
    db::SharedRead reads(d);
    SettingsRead& r = d.state<SettingsRead>();
    if (!r.kept || !d.unchanged("ac_st", r.stamp)) {
        // Taken before the read: a change committed meanwhile counts as after it.
        r.stamp = d.change_stamp("ac_st");
        r.seen.clear();
        r.kept = true;
    }
    read_fields(*st, out);
    r.keep(out);
    return out;
}

Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, const SlotValues& wanted,
                                      const std::function<void()>& before_write) {
    return write_slot_values(c, loaded, wanted, [&](SlotValues&) {
        if (before_write) before_write();
    });
}

Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, SlotValues wanted,
                                      const std::function<void(SlotValues& wanted)>& amend) {
    std::vector<int64_t> slots;
    slots.reserve(wanted.size());
    for (const auto& [k, v] : wanted)
        if (slots.empty() || slots.back() != k.first) slots.push_back(k.first);
    HeldRecords locks(c, "ac_st");
    if (!locks.lock(slots))
        return Result<bool>::refused(
            "The settings could not be saved: another user or window is using the company settings (slot " +
            std::to_string(locks.refused()) + ").  Please try again later.  ");
    TableVisit st(c, "ac_st");
    db::Transaction tx(st->database());
    if (amend) amend(wanted);
    // The fields that were loaded, as they stand now (read together, unless nothing can
    // have changed them since they were read); each checked against what was loaded: a
    // field another session changed undoes the whole transaction.
    SlotValues now;
    if (!known_unchanged(st->database(), wanted, loaded)) {
        now.reserve(wanted.size());
        for (const auto& [k, v] : wanted)
            if (loaded.count(k)) now.emplace_hint(now.end(), k, Value());
        read_fields(*st, now);
    }
    for (const auto& [k, v] : now)
        if (v != loaded.at(k))
            return Result<bool>::refused(
                "The settings were changed by another user while this window was open, so nothing was saved.  "
                "Close the window and open it again to see their changes.  ");
    // Each slot's fields written in one go; a slot without a record is left out.
    std::vector<db::Assignment> fields;
    fields.reserve(4);
    for (auto it = wanted.begin(); it != wanted.end();) {
        const int slot = it->first.first;
        fields.clear();
        for (; it != wanted.end() && it->first.first == slot; ++it)
            fields.emplace_back(field_name(it->first.second), std::move(it->second));
        st->replace_at(slot, fields);
    }
    tx.commit();
    return true;
}

int remember_choices(const Book& c, const SlotValues& values) {
    TableVisit st(c, "ac_st");
    db::Transaction tx(st->database());
    int written = 0;
    for (const auto& [k, v] : values) {
        if (!st->go(k.first) || !st->lock_record()) continue;
        try {
            st->replace(field_name(k.second), v);
        } catch (...) {
            st->unlock_record();
            throw;
        }
        st->unlock_record();
        ++written;
    }
    tx.commit();
    return written;
}

void make_setting_slots(db::Cursor& st, int count) {
    const bool numbered = st.def().field_index("record") >= 0;
    for (int64_t n = st.reccount(); n < count; ++n) {
        if (numbered)
            st.append({{"record", Value(Decimal(n + 1))}});
        else
            st.append_blank();
    }
}

}  // namespace acc::frame

#include "frame/procs/settings.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "frame/procs/record_holds.h"
#include "platform/db/cursor.h"
#include "platform/db/database.h"

namespace acc::frame {

namespace {

// The field's name (a literal: it outlives the assignments that name it).
std::string_view field_name(data::SlotField f) { return data::SettingSlot{0, f}.field_name(); }

}  // namespace

std::string read_setting(db::Cursor& st, data::TextSlot slot) {
    return st.go(slot) ? st.text(slot.field_name()) : std::string();
}

std::string read_setting(db::Cursor& st, data::MemoSlot slot) {
    return st.go(slot) ? st.text(slot.field_name()) : std::string();
}

Decimal read_setting(db::Cursor& st, data::NumberSlot slot) {
    return st.go(slot) ? st.number(slot.field_name()) : Decimal(0);
}

Date read_setting(db::Cursor& st, data::DateSlot slot) { return st.go(slot) ? st.date(slot.field_name()) : Date(); }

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
    std::vector<int> slots;
    for (const auto& [k, v] : out)
        if (slots.empty() || slots.back() != k.first) slots.push_back(k.first);
    const std::string_view all_names[] = {"st_str", "st_num", "st_dte", "st_mem"};
    const data::SlotField all_kinds[] = {data::SlotField::st_str, data::SlotField::st_num, data::SlotField::st_dte,
                                         data::SlotField::st_mem};
    // Reads the slots from..to, handing each wanted field its value.
    const auto pass = [&](int from, int to) {
        std::vector<std::string_view> names;
        std::vector<data::SlotField> kinds;
        for (int f = 0; f < 4; ++f)
            for (auto it = out.lower_bound({from, data::SlotField{}}); it != out.end() && it->first.first <= to; ++it)
                if (it->first.second == all_kinds[f]) {
                    names.push_back(all_names[f]);
                    kinds.push_back(all_kinds[f]);
                    break;
                }
        st.scan_storage(
            names,
            [&, it = out.lower_bound({from, data::SlotField{}})](int64_t recno, const std::vector<Value>& values) mutable {
                if (recno > to) return false;
                // The records come in order: the wanted fields are met walking the map along.
                for (; it != out.end() && it->first.first < recno; ++it) {}
                for (; it != out.end() && it->first.first == recno; ++it)
                    for (size_t f = 0; f < kinds.size(); ++f)
                        if (kinds[f] == it->first.second) it->second = values[f];
                return true;
            },
            from);
    };
    for (size_t first = 0; first < slots.size();) {
        size_t last = first;  // the run's last slot
        for (size_t i = first + 1; i < slots.size(); ++i)
            if (slots[i] - slots[first] + 1 <= 2 * static_cast<int>(i - first + 1)) last = i;
        pass(slots[first], slots[last]);
        first = last + 1;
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

    const uint64_t* find(const SlotKey& k) const {
        auto it = std::lower_bound(seen.begin(), seen.end(), k, [](const auto& e, const SlotKey& key) { return e.first < key; });
        return it != seen.end() && it->first == k ? &it->second : nullptr;
    }
    void keep(const SlotValues& values) {
        std::vector<std::pair<SlotKey, uint64_t>> read;
        read.reserve(values.size());
        for (const auto& [k, v] : values)
            if (auto f = fingerprint(v)) read.emplace_back(k, *f);
        if (seen.empty()) {
            seen = std::move(read);
            return;
        }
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
    SlotValues out;
    for (const data::SettingSlot& f : fields) out[key_of(f)] = Value();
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

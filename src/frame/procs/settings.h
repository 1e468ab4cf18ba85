// The one reader of the settings tables (`ac_st`, `sys_st`): a slot's value, read from
// the field its slot names (data/settings_slots.h), so that no reader can take the
// wrong column: the text of a text or memo slot (blank padded to the field's width), the
// number of a number slot, the date of a date slot. A slot the table has no record of
// reads as nothing: "", 0 or the blank date. The table's work area is not moved: only the
// slot's field is read, by its record number.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "platform/sys/value.h"

namespace acc::db {
class Cursor;
}

namespace acc::frame {

std::string read_setting(db::Cursor& st, data::TextSlot slot);
std::string read_setting(db::Cursor& st, data::MemoSlot slot);
Decimal read_setting(db::Cursor& st, data::NumberSlot slot);
Date read_setting(db::Cursor& st, data::DateSlot slot);

// The one writer of a settings slot outside the start-up and the counters: the value into
// the field its slot names, in the table open in `st`, under the slot's record lock,
// waited for while `breathe` says so (nothing: one try). With `make`, the blank slots up
// to it are added first. False, with nothing written, when the slot has no record or
// its lock was not had.
bool write_setting(db::Cursor& st, data::SettingSlot slot, const Value& v, const std::function<bool()>& breathe = {},
                   bool make = false);

// ---- The company's settings (`ac_st`) as a set of fields, for the settings windows.

// A field of a slot: the slot's record number and the field.
using SlotKey = std::pair<int, data::SlotField>;
inline SlotKey key_of(data::SettingSlot s) { return {s.number, s.field}; }

// Fields and their values, in key order (a slot's fields together, the slots rising),
// looked up by key as a map is. Kept as one sorted array: the sets are a few dozen
// fields, read and looked up far more than they change, so a field costs no allocation
// of its own. A field added or taken away moves the references to those after it.
class SlotValues {
public:
    using key_type = SlotKey;
    using mapped_type = Value;
    using value_type = std::pair<SlotKey, Value>;
    using iterator = std::vector<value_type>::iterator;
    using const_iterator = std::vector<value_type>::const_iterator;

    SlotValues() = default;
    // The first of equal keys stands, as a map keeps it.
    SlotValues(std::initializer_list<value_type> values);
    explicit SlotValues(std::vector<value_type> values);

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    auto rbegin() { return items_.rbegin(); }
    auto rend() { return items_.rend(); }
    auto rbegin() const { return items_.rbegin(); }
    auto rend() const { return items_.rend(); }
    bool empty() const { return items_.empty(); }
    size_t size() const { return items_.size(); }
    void clear() { items_.clear(); }
    void reserve(size_t n) { items_.reserve(n); }

    iterator lower_bound(const SlotKey& k);
    const_iterator lower_bound(const SlotKey& k) const;
    iterator find(const SlotKey& k);
    const_iterator find(const SlotKey& k) const;
    size_t count(const SlotKey& k) const { return find(k) != end() ? 1 : 0; }
    // Throws std::out_of_range for a key not held.
    Value& at(const SlotKey& k);
    const Value& at(const SlotKey& k) const;
    // The key's value, added as null when not held.
    Value& operator[](const SlotKey& k) { return emplace(k, Value()).first->second; }
    // Adds the key with `v` unless it is held (then nothing changes); where it is, and whether added.
    std::pair<iterator, bool> emplace(const SlotKey& k, Value v);
    // As emplace, looking first just before `hint` (end(): keys added in rising order).
    iterator emplace_hint(const_iterator hint, const SlotKey& k, Value v);
    size_t erase(const SlotKey& k);
    iterator erase(const_iterator it) { return items_.erase(it); }

    bool operator==(const SlotValues&) const = default;

private:
    std::vector<value_type> items_;  // by key, each key once
};

// The current values of the fields (a missing slot reads as a null value).
SlotValues read_slot_values(const Book& c, const std::vector<data::SettingSlot>& fields);

// Writes `wanted` under record locks of just their slots, in one transaction, when every
// field still holds what `loaded` says; `before_write` runs inside the transaction first.
// Refused, with nothing written, when a slot cannot be locked or another session changed
// one of the fields since they were loaded. A slot without a record is left out.
Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, const SlotValues& wanted,
                               const std::function<void()>& before_write = {});
// The same, `amend` running under the locks inside the transaction before the fields are
// checked and written: it may change the values of fields already in `wanted` (a code
// made in the transaction) and throws to refuse the whole save.
Result<bool> write_slot_values(const Book& c, const SlotValues& loaded, SlotValues wanted,
                               const std::function<void(SlotValues& wanted)>& amend);

// Writes choices a window remembers (a list's order, its columns) into their slots in one
// transaction, each slot's record tried once and held just for its write: a slot another
// session holds keeps its value, as a remembered choice is not worth a wait. Returns the
// number of slots written.
int remember_choices(const Book& c, const SlotValues& values);

// Adds blank slots to the settings table open in `st` until it has `count` (numbered in
// their `record` field where the table has one).
void make_setting_slots(db::Cursor& st, int count);

// The same from the company's settings (`ac_st`), opened for the read (an engine call
// passes its book, a window its ctx()).
template <data::SlotField F>
auto read_setting(const Book& c, data::Slot<F> slot) {
    TableVisit st(c, "ac_st");
    return read_setting(*st, slot);
}

}  // namespace acc::frame

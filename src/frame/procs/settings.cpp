#include "frame/procs/settings.h"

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
// on its own.
void read_fields(db::Cursor& st, SlotValues& out) {
    std::vector<int> slots;
    for (const auto& [k, v] : out)
        if (slots.empty() || slots.back() != k.first) slots.push_back(k.first);
    const std::vector<std::string_view> names = {"st_str", "st_num", "st_dte", "st_mem"};
    const data::SlotField kinds[] = {data::SlotField::st_str, data::SlotField::st_num, data::SlotField::st_dte,
                                     data::SlotField::st_mem};
    auto read_one = [&](int slot) {
        const bool found = st.go(slot);
        for (auto it = out.lower_bound({slot, data::SlotField{}}); it != out.end() && it->first.first == slot; ++it)
            if (found) it->second = st.get(field_name(it->first.second));
    };
    for (size_t first = 0; first < slots.size();) {
        size_t last = first;  // the run's last slot
        for (size_t i = first + 1; i < slots.size(); ++i)
            if (slots[i] - slots[first] + 1 <= 2 * static_cast<int>(i - first + 1)) last = i;
        if (last == first) {
            read_one(slots[first++]);
            continue;
        }
        const int from = slots[first], to = slots[last];
        st.scan_storage(
            names,
            [&](int64_t recno, const std::vector<Value>& values) {
                if (recno > to) return false;
                for (int f = 0; f < 4; ++f)
                    if (auto it = out.find({static_cast<int>(recno), kinds[f]}); it != out.end()) it->second = values[f];
                return true;
            },
            from);
        first = last + 1;
    }
}

}  // namespace

SlotValues read_slot_values(const Book& c, const std::vector<data::SettingSlot>& fields) {
    SlotValues out;
    for (const data::SettingSlot& f : fields) out[key_of(f)] = Value();
    if (out.empty()) return out;
    TableVisit st(c, "ac_st");
    read_fields(*st, out);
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
    // The fields as they stand now, read together; each checked against what was loaded,
    // and each slot's written in one go: a field another session changed undoes the whole
    // transaction.
    SlotValues now;
    for (const auto& [k, v] : wanted) now[k] = Value();
    read_fields(*st, now);
    for (auto it = wanted.begin(); it != wanted.end();) {
        const int slot = it->first.first;
        std::vector<db::Assignment> fields;
        for (; it != wanted.end() && it->first.first == slot; ++it) {
            auto was = loaded.find(it->first);
            if (was != loaded.end() && now[it->first] != was->second)
                return Result<bool>::refused(
                    "The settings were changed by another user while this window was open, so nothing was saved.  "
                    "Close the window and open it again to see their changes.  ");
            fields.emplace_back(field_name(it->first.second), it->second);
        }
        st->replace_at(slot, fields);  // a slot without a record is left out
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

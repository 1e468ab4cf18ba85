// The one reader of the settings tables (`ac_st`, `sys_st`): a slot's value, read from
// the field its slot names (data/settings_slots.h), so that no reader can take the
// wrong column: the text of a text or memo slot (blank padded to the field's width), the
// number of a number slot, the date of a date slot. A slot the table has no record of
// reads as nothing: "", 0 or the blank date.
#pragma once

#include <functional>
#include <string>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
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

// The same from the company's settings (`ac_st`), opened for the read (an engine call
// passes its book, a window its ctx()).
template <data::SlotField F>
auto read_setting(const Book& c, data::Slot<F> slot) {
    TableVisit st(c, "ac_st");
    return read_setting(*st, slot);
}

}  // namespace acc::frame

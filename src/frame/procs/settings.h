// The one reader of the settings tables (`ac_st`, `sys_st`): a slot's value, read from
// the field its slot names (data/settings_slots.h), so that no reader can take the
// wrong column: the text of a text or memo slot (blank padded to the field's width), the
// number of a number slot, the date of a date slot. A slot the table has no record of
// reads as nothing: "", 0 or the blank date.
#pragma once

#include <string>

#include "data/settings_slots.h"
#include "frame/procs/data_access.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::db {
class Cursor;
}

namespace acc::frame {

std::string read_setting(db::Cursor& st, data::TextSlot slot);
std::string read_setting(db::Cursor& st, data::MemoSlot slot);
Decimal read_setting(db::Cursor& st, data::NumberSlot slot);
Date read_setting(db::Cursor& st, data::DateSlot slot);

// The same from the company's settings (`ac_st`), opened for the read (an engine call
// passes its book, a window its ctx()).
template <data::SlotField F>
auto read_setting(const Book& c, data::Slot<F> slot) {
    TableVisit st(c, "ac_st");
    return read_setting(*st, slot);
}

}  // namespace acc::frame

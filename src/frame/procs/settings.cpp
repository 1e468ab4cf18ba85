#include "frame/procs/settings.h"

#include "platform/db/cursor.h"

namespace acc::frame {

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

}  // namespace acc::frame

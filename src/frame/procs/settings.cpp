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

}  // namespace acc::frame

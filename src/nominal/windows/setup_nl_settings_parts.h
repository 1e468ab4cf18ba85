// What the two files of the nominal ledger settings window share.
#pragma once

#include <string>

#include "platform/forms/control.h"
#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::nominal::settings_parts {

inline const char* const tax_scheme[] = {"Standard", "Cash Accounting"};
inline const char* const tax_units[] = {"Days", "Weeks", "Months", "Months (end)"};
inline constexpr forms::Colour red = forms::rgb(255, 0, 0);

// Goes through amount_of, so the value need not be a number already. The fraction-free result is
// narrowed to int.
inline int int_of(const Value& v) { return static_cast<int>(amount_of(v, AmountText::whole).to_int64()); }
inline Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }
inline std::string flag_of(const Value& v) { return text::left(text_of(v), 1); }
// Accepts only a capital Y or N once surrounding blanks are trimmed; "y", "Yes" and an empty box
// all fail.
inline bool yn(const forms::Control& c) {
    const std::string v = text::trim(text_of(c.value()));
    return v == "Y" || v == "N";
}
inline std::string unit_name(int n) { return n >= 1 && n <= 4 ? tax_units[n - 1] : "Unknown?"; }
// Both 0 and 1 read as Standard, so scheme_name(2) gives "Cash Accounting" and scheme_name(3)
// gives "Unknown?".
inline std::string scheme_name(int n) { return n == 0 || n == 1 ? tax_scheme[0] : n == 2 ? tax_scheme[1] : "Unknown?"; }

}  // namespace acc::nominal::settings_parts

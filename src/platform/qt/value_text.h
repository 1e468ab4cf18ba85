// How the renderer shows a control's typed value as text, and reads typed text back.
//
// A text box keeps the kind of its value (text, number, integer, date, date-time,
// logical); the widget only ever holds text. These two functions are the whole
// conversion: what the box shows for a value, and the value the user's typing
// stands for, in the kind the box holds. Typing that does not read as that kind
// gives nullopt, and the renderer then puts the shown text back.
#pragma once

#include <optional>
#include <string>

#include <QString>

#include "platform/sys/date.h"
#include "platform/sys/value.h"

namespace acc::qt {

// Text fields are shown without their padding blanks; blank dates show empty.
QString display_text(const Value& v, const DateFormat& f);

// The typed text read as the kind of `current` (a null current takes text).
// Numbers keep at least the decimals of the current value; empty typing gives
// zero, a blank date or false.
std::optional<Value> parse_typed(const QString& typed, const Value& current, const DateFormat& f);
// How a date is typed in this format, for a user: "dd/mm/yyyy", "mm/dd/yyyy", "yyyy/mm/dd".
std::string date_pattern(const DateFormat& f);

}  // namespace acc::qt

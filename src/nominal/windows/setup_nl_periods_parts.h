// What the two files of the account periods window share.
#pragma once

#include "platform/sys/value.h"

namespace acc::nominal::periods_parts {

inline const char* const heading = "Year  Prd  Start     End       Status";

inline Date date_of(const Value& v) { return v.kind() == Value::Kind::Date ? v.date() : Date(); }

}  // namespace acc::nominal::periods_parts

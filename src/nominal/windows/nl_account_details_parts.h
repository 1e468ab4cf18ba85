// What the two files of the nominal account window share.
#pragma once

#include <string>

#include "platform/sys/text.h"
#include "platform/sys/value.h"

namespace acc::nominal::account_details_parts {

// The inputs the check for Save looks at.
inline const char* const checked_inputs[] = {"combo1", "text12", "text3", "text4", "text2", "text6", "combo3", "combo2"};

inline std::string trim(const Value& v) { return v.kind() == Value::Kind::Text ? text::trim(v.text()) : std::string(); }

}  // namespace acc::nominal::account_details_parts

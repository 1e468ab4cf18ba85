// Control characters in UTF-8 text, for codes and typed texts that must hold none.
#pragma once

#include <string_view>

namespace acc::text {

// True when the text holds a control character (U+0000 to U+001F, U+007F to U+009F).
// `lines`: the text holds lines, so tab, line feed and carriage return are not counted.
bool has_control(std::string_view s, bool lines = false);

}  // namespace acc::text

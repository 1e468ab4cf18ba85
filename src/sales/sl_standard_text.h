// The lines a standard invoice text goes into: one description per line of the text, a
// line longer than a description (65 characters) going on in the next; the empty lines
// at its end dropped. The document window and the parts counter place them from the
// line the key was pressed in downwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace acc::sales {

inline constexpr size_t description_width = 65;

std::vector<std::string> standard_text_lines(std::string_view text);

}  // namespace acc::sales

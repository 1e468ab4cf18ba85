// The lines of a standard invoice text.
#include "sales/sl_standard_text.h"

#include "platform/sys/text.h"

namespace acc::sales {

std::vector<std::string> standard_text_lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // The `<=` lets an empty text, or one ending in a newline, give a last empty line, which the
    // trim at the end takes off again.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string part(text.substr(start, end - start));
        if (!part.empty() && part.back() == '\r') part.pop_back();
        // Measured in code points, not bytes: 150 of them go into 65, 65 and 20, and none is cut
        // in two.
        const std::u32string wide = text::to_u32(part);
        if (wide.empty()) lines.emplace_back();
        for (size_t k = 0; k < wide.size(); k += description_width)
            lines.push_back(text::from_u32(wide.substr(k, description_width)));
        start = end + 1;
    }
    while (!lines.empty() && text::trim(lines.back()).empty()) lines.pop_back();
    return lines;
}

}  // namespace acc::sales

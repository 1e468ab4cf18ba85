// Widths of texts in the layout fonts and breaking a text into the lines of a box, for the
// elements that wrap (message and notes). Widths are measured with Helvetica's character
// widths (bold when the font is bold), the metrics of the PDF maker's default face; a
// character beyond plain ASCII counts as a digit's width.
#pragma once

#include <string>
#include <vector>

#include "platform/output/drawn.h"

namespace acc::frame::layout {

// Width in cm of the text (UTF-8) in the font.
double text_width(const std::string& text, const output::Font& font);

// Height in cm of one line of the font: 1.2 times its size.
double line_height(const output::Font& font);

// The text broken into lines no wider than `width` cm: at line ends, and at blanks (which
// the break swallows); a word wider than the box is broken at the last character that
// fits. An empty text gives no lines; an empty line of the text stays an empty line.
std::vector<std::string> wrap_text(const std::string& text, double width, const output::Font& font);

}  // namespace acc::frame::layout

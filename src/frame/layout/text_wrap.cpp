// Text widths from Helvetica's character widths, and the line breaking of wrapped elements.
#include "frame/layout/text_wrap.h"

#include <array>

namespace acc::frame::layout {

namespace {

// Slack for the rounding of summed widths, so that a text exactly as wide as its box still fits.
constexpr double kEpsilon = 1e-9;
// An inch is 72 points or 2.54 cm.
constexpr double kCmPerPoint = 2.54 / 72.0;

// Advance widths of the characters 32 to 126 in thousandths of the font size.
constexpr std::array<short, 95> kRegular{
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,   // ' ' to '/'
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,   // '0' to '?'
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  // '@' to 'O'
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,   // 'P' to '_'
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,   // '`' to 'o'
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584};       // 'p' to '~'
// Same order as the table above: a character's index is its code less 32.
constexpr std::array<short, 95> kBold{
    278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
    975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
    333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
    611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584};
// The width of a digit in both tables, used for characters outside them.
constexpr short kOther = 556;

// A font without a size counts as 10 points, in widths and line heights alike.
double size_of(const output::Font& f) { return f.size > 0 ? f.size : 10.0; }

// Length in bytes of the UTF-8 character that starts at `at`.
size_t char_length(const std::string& s, size_t at) {
    // Bytes of the form 10xxxxxx continue a character, so "é" (C3 A9) gives 2. Starting at 1 makes
    // callers advance even on a stray continuation byte.
    size_t n = 1;
    while (at + n < s.size() && (static_cast<unsigned char>(s[at + n]) & 0xC0) == 0x80) ++n;
    return n;
}

double char_width(unsigned char first, const output::Font& font) {
    short units = kOther;
    // The first byte is enough: those of multi-byte characters lie above 126. "A" (65) is entry
    // 33, 667 units, which at 10 points makes about 0.235 cm.
    if (first >= 32 && first <= 126) units = (font.bold ? kBold : kRegular)[first - 32];
    return units / 1000.0 * size_of(font) * kCmPerPoint;
}

// Splits a word wider than the box: the longest head that fits (one character at least).
size_t fitting_head(const std::string& word, double width, const output::Font& font) {
    double used = 0;
    size_t at = 0;
    while (at < word.size()) {
        size_t n = char_length(word, at);
        double w = char_width(static_cast<unsigned char>(word[at]), font);
        // The first character is accepted even when it is wider than the box. Otherwise the head
        // would be empty and the loop in wrap_paragraph would cut nothing off and never end.
        if (at > 0 && used + w > width + kEpsilon) break;
        used += w;
        at += n;
    }
    return at;
}

void wrap_paragraph(const std::string& para, double width, const output::Font& font,
                    std::vector<std::string>& out) {
    std::vector<std::string> words;
    size_t at = 0;
    // Only the words are kept, so runs of blanks shrink to one space and blanks at either end
    // disappear.
    while (at < para.size()) {
        size_t b = para.find_first_not_of(" \t", at);
        if (b == std::string::npos) break;
        size_t e = para.find_first_of(" \t", b);
        if (e == std::string::npos) e = para.size();
        words.push_back(para.substr(b, e - b));
        at = e;
    }
    std::string line;
    for (std::string word : words) {
        std::string joined = line.empty() ? word : line + " " + word;
        if (text_width(joined, font) <= width + kEpsilon) {
            line = std::move(joined);
            continue;
        }
        if (!line.empty()) out.push_back(line);
        // Full pieces go out as lines of their own, and the rest starts the next line, where
        // following words may join it. When four characters fit, "abcdefghij" gives "abcd" and
        // "efgh" and leaves "ij".
        while (text_width(word, font) > width + kEpsilon) {
            size_t head = fitting_head(word, width, font);
            out.push_back(word.substr(0, head));
            word.erase(0, head);
        }
        line = std::move(word);
    }
    // Also done when the line is empty, which is how an empty paragraph becomes an empty line.
    out.push_back(line);
}

}  // namespace

double text_width(const std::string& text, const output::Font& font) {
    double w = 0;
    for (size_t at = 0; at < text.size(); at += char_length(text, at))
        w += char_width(static_cast<unsigned char>(text[at]), font);
    return w;
}

// At 10 points this is 12 points, about 0.42 cm.
double line_height(const output::Font& font) { return size_of(font) * 1.2 * kCmPerPoint; }

std::vector<std::string> wrap_text(const std::string& text, double width, const output::Font& font) {
    std::vector<std::string> lines;
    // Without this an empty text would give one empty line, as wrap_paragraph puts out at least
    // one.
    if (text.empty()) return lines;
    size_t at = 0;
    while (true) {
        // "a\n\nb" gives "a", an empty line and "b"; a line end at the very end adds an empty last
        // line.
        size_t end = text.find('\n', at);
        std::string para = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Texts with "\r\n" line ends leave the "\r" on the paragraph, where it would be measured
        // and drawn as a character.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        wrap_paragraph(para, width, font, lines);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return lines;
}

}  // namespace acc::frame::layout

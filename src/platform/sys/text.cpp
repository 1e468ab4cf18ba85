#include "platform/sys/text.h"
#include "platform/sys/text_control.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace acc::text {
namespace {

bool cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of character n (or s.size()).
size_t offset_of(std::string_view s, size_t n) {
    // A byte a character while the bytes are plain ASCII.
    size_t i = ascii_prefix(s.substr(0, std::min(n, s.size())));
    n -= i;
    while (i < s.size() && n > 0) {
        ++i;
        while (i < s.size() && cont(static_cast<unsigned char>(s[i]))) ++i;
        --n;
    }
    return i;
}

// Maps one code point; letters of ASCII and the Latin-1 supplement only.
uint32_t map_case(uint32_t cp, bool to_upper) {
    if (to_upper) {
        if (cp >= 'a' && cp <= 'z') return cp - 32;
        if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 32;
        if (cp == 0xFF) return 0x178;
    } else {
        if (cp >= 'A' && cp <= 'Z') return cp + 32;
        if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) return cp + 32;
        if (cp == 0x178) return 0xFF;
    }
    return cp;
}

void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Each ASCII letter of the other case among the eight bytes of `w` (all below 0x80) made
// `to_upper` or lower case: a byte b is such a letter when b + (0x80 - first) reaches 0x80
// and b + (0x80 - last - 1) does not; no sum carries into the next byte.
uint64_t map_ascii_word(uint64_t w, bool to_upper) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const uint64_t first = to_upper ? 'a' : 'A', last = to_upper ? 'z' : 'Z';
    const uint64_t letters = (w + (0x80 - first) * ones) & ~(w + (0x80 - last - 1) * ones) & highs;
    return w ^ (letters >> 2);  // 0x80 >> 2 is the bit that tells the cases apart
}

std::string map(std::string_view s, bool to_upper) {
    // The leading run of ASCII mapped in place in a copy, eight bytes at a time; from the
    // first other byte on, character by character.
    std::string out(s);
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ull) break;
        w = map_ascii_word(w, to_upper);
        std::memcpy(out.data() + i, &w, 8);
    }
    for (; i < s.size() && static_cast<unsigned char>(s[i]) < 0x80; ++i)
        out[i] = static_cast<char>(map_case(static_cast<unsigned char>(s[i]), to_upper));
    if (i == s.size()) return out;
    out.resize(i);
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(map_case(c, to_upper)));
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0 && i + 1 < s.size() && cont(static_cast<unsigned char>(s[i + 1]))) {
            uint32_t cp = ((c & 0x1F) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F);
            append_utf8(out, map_case(cp, to_upper));
            i += 2;
            continue;
        }
        // Other characters are copied unchanged.
        size_t j = i + 1;
        while (j < s.size() && cont(static_cast<unsigned char>(s[j]))) ++j;
        out.append(s.substr(i, j - i));
        i = j;
    }
    return out;
}

}  // namespace

std::u32string to_u32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        for (int k = 1; k < n; ++k)
            if (i + k >= s.size() || !cont(static_cast<unsigned char>(s[i + k]))) n = 1;
        uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(static_cast<char32_t>(cp));
        i += n;
    }
    return out;
}

std::string from_u32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) append_utf8(out, static_cast<uint32_t>(cp));
    return out;
}

bool has_line_break(std::string_view s) {
    return !s.empty() && (std::memchr(s.data(), '\n', s.size()) || std::memchr(s.data(), '\r', s.size()));
}

size_t ascii_prefix(std::string_view s) {
    // Eight bytes at a time while none has its high bit set.
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t w;
        std::memcpy(&w, s.data() + i, 8);
        if (w & 0x8080808080808080ull) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

size_t length(std::string_view s) {
    size_t i = ascii_prefix(s), n = i;
    for (; i < s.size(); ++i)
        if (!cont(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

std::string left(std::string_view s, size_t n) { return std::string(left_view(s, n)); }

std::string_view left_view(std::string_view s, size_t n) { return s.substr(0, offset_of(s, n)); }

std::string right(std::string_view s, size_t n) {
    size_t len = length(s);
    if (n >= len) return std::string(s);
    return std::string(s.substr(offset_of(s, len - n)));
}

std::string substr(std::string_view s, size_t start, size_t n) {
    size_t a = offset_of(s, start);
    size_t b = offset_of(s.substr(a), n);
    return std::string(s.substr(a, b));
}

std::string pad_right(std::string_view s, size_t n) {
    size_t len = length(s);
    std::string r(s);
    if (len < n) r.append(n - len, ' ');
    return r;
}

std::string pad_left(std::string_view s, size_t n) {
    size_t len = length(s);
    if (len >= n) return std::string(s);
    return std::string(n - len, ' ') + std::string(s);
}

namespace {

// Fields are stored at their full width, so long runs of blanks are common: they are
// passed over eight at a time, then a byte at a time.
constexpr uint64_t kEightBlanks = 0x2020202020202020ull;

bool eight_blanks_at(std::string_view s, size_t at) {
    uint64_t w;
    std::memcpy(&w, s.data() + at, 8);
    return w == kEightBlanks;
}

// The end of `s` without its trailing blanks.
size_t end_before_blanks(std::string_view s) {
    size_t e = s.size();
    while (e >= 8 && eight_blanks_at(s, e - 8)) e -= 8;
    while (e > 0 && s[e - 1] == ' ') --e;
    return e;
}

// The first place of `s` that is not a blank (its size when all are).
size_t start_after_blanks(std::string_view s) {
    size_t b = 0;
    while (b + 8 <= s.size() && eight_blanks_at(s, b)) b += 8;
    while (b < s.size() && s[b] == ' ') ++b;
    return b;
}

}  // namespace

std::string rtrim(std::string_view s) { return std::string(s.substr(0, end_before_blanks(s))); }

std::string ltrim(std::string_view s) { return std::string(s.substr(start_after_blanks(s))); }

std::string_view trim_view(std::string_view s) {
    s = s.substr(0, end_before_blanks(s));
    return s.substr(start_after_blanks(s));
}
std::string trim(std::string_view s) { return std::string(trim_view(s)); }
std::string upper(std::string_view s) { return map(s, true); }
std::string lower(std::string_view s) { return map(s, false); }

bool valid_utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (n == 0 || (n == 2 && c < 0xC2) || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if (!cont(static_cast<unsigned char>(s[i + k]))) return false;
        i += n;
    }
    return true;
}

size_t invalid_utf8_at(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        unsigned char c = b(0);
        if (c < 0x80) {
            i += ascii_prefix(s.substr(i));  // a stretch of plain ASCII at once
            continue;
        }
        size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        if (n == 0) return i;
        // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
        unsigned char lo = c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        unsigned char hi = c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        for (size_t k = 1; k < n; ++k) {
            if (i + k >= s.size()) return i;  // cut short: the sequence's first byte
            unsigned char ck = b(k);
            if (k == 1 ? (ck < lo || ck > hi) : (ck & 0xC0) != 0x80) return i + k;
        }
        i += n;
    }
    return std::string_view::npos;
}

bool has_control(std::string_view s, bool lines) {
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (lines && (c == '\t' || c == '\n' || c == '\r')) continue;
        if (c < 0x20 || c == 0x7F) return true;
        // U+0080 to U+009F: C2 80 to C2 9F.
        if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) <= 0x9F &&
            cont(static_cast<unsigned char>(s[i + 1])))
            return true;
    }
    return false;
}

}  // namespace acc::text

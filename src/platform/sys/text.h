// Text helpers for fixed-width fields: widths count characters of UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace acc::text {

// Number of characters (code points) in UTF-8 text.
size_t length(std::string_view s);
// Bytes of the leading run of plain ASCII (a character a byte, valid UTF-8 as it stands).
size_t ascii_prefix(std::string_view s);
// Whether the text holds a line break (a carriage return or a line feed).
bool has_line_break(std::string_view s);
// The first n characters (fewer when the text is shorter).
std::string left(std::string_view s, size_t n);
// The same without a copy: the part of `s` that is its first n characters.
std::string_view left_view(std::string_view s, size_t n);
// The last n characters.
std::string right(std::string_view s, size_t n);
// Characters [start, start+n) counted from 0.
std::string substr(std::string_view s, size_t start, size_t n);
// Padded with blanks to n characters; longer text is returned unchanged.
std::string pad_right(std::string_view s, size_t n);
std::string pad_left(std::string_view s, size_t n);
// Trailing / leading / both blanks removed.
std::string rtrim(std::string_view s);
std::string ltrim(std::string_view s);
std::string trim(std::string_view s);
// The same without a copy: the part of `s` between its leading and trailing blanks.
std::string_view trim_view(std::string_view s);
// ASCII and Latin-1 letters in capitals / small letters.
std::string upper(std::string_view s);
std::string lower(std::string_view s);
// True when the text is valid UTF-8.
bool valid_utf8(std::string_view s);
// Byte offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code
// points past U+10FFFF included); npos when the text is valid.
size_t invalid_utf8_at(std::string_view s);
// UTF-8 text as code points and back (for layouts that count and cut characters); a
// byte that starts no valid sequence stands for itself.
std::u32string to_u32(std::string_view s);
std::string from_u32(std::u32string_view s);

}  // namespace acc::text

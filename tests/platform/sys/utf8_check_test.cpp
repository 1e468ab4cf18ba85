// The UTF-8 check every stored text passes: the first byte that is not valid UTF-8,
// wherever it falls among stretches of plain ASCII read a word at a time.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sys/text.h"

namespace acc {
namespace {

TEST(Utf8Check, FirstInvalidByte) {
    constexpr size_t none = std::string_view::npos;
    const std::string ascii16 = "abcdefghijklmnop";
    const struct {
        std::string text;
        size_t at;
    } cases[] = {
        {"", none},
        {ascii16 + ascii16 + "xyz", none},
        {"abc\xFF", 3},                                    // before a whole word of ASCII
        {ascii16 + "\xFF" + ascii16, 16},                  // just after a word
        {ascii16 + "abc\xFF", 19},                         // in the tail after the words
        {ascii16 + "Caf\xC3\xA9 " + ascii16 + "\xC3", 38},  // valid pairs, then one cut short
        {"\xC3\xA9" + ascii16 + "\xE2\x82", 18},            // a triple cut short at the end
        {ascii16 + "\xE2\x28\xA1", 17},                     // a bad second byte is the one told
        {ascii16 + "\xC0\xAF", 16},                         // an overlong form
        {"\xF0\x9F\x98\x80" + ascii16, none},               // four bytes, then ASCII
    };
    for (const auto& c : cases) EXPECT_EQ(text::invalid_utf8_at(c.text), c.at) << c.text;
}

}  // namespace
}  // namespace acc

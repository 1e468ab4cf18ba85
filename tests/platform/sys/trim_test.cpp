// Blanks trimmed from either end, runs of them passed over a word at a time: every length
// of leading and trailing blanks around texts that hold blanks, tabs and non-ASCII inside.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/sys/text.h"

namespace acc {
namespace {

TEST(Trim, EveryRunOfBlanksAtEitherEnd) {
    const std::string inner[] = {"", "x", "a b", "\tb\t", "Caf\xC3\xA9  au lait", std::string(9, 'z') + " " + "q"};
    for (const std::string& in : inner)
        for (size_t lead : {0, 1, 7, 8, 9, 16, 17, 40})
            for (size_t trail : {0, 1, 7, 8, 9, 16, 17, 40}) {
                const std::string s = std::string(lead, ' ') + in + std::string(trail, ' ');
                SCOPED_TRACE("[" + s + "]");
                const bool blank = in.empty();  // all blanks: every trim leaves nothing
                EXPECT_EQ(text::trim_view(s), in);
                EXPECT_EQ(text::trim(s), in);
                EXPECT_EQ(text::rtrim(s), blank ? std::string() : std::string(lead, ' ') + in);
                EXPECT_EQ(text::ltrim(s), blank ? std::string() : in + std::string(trail, ' '));
            }
}

}  // namespace
}  // namespace acc

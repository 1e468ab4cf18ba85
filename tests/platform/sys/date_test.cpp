// Dates: calendar rules, the blank date, DTOS/DTOC and regional parsing.
#include <gtest/gtest.h>

#include "platform/sys/date.h"
#include "platform/sys/text.h"

namespace acc {
namespace {

TEST(Date, CalendarAndBlank) {
    Date d = Date::from_ymd(2024, 2, 29);
    EXPECT_EQ(d.add_days(1).dtos(), "20240301");
    EXPECT_EQ(Date::from_ymd(2026, 12, 21).dow(), 2);  // a Monday; Sunday is 1
    EXPECT_FALSE(Date::try_ymd(2023, 2, 29));
    EXPECT_EQ(Date::from_ymd(2000, 1, 1) - Date::from_ymd(1999, 12, 31), 1);
    Date blank;
    EXPECT_TRUE(blank.blank());
    EXPECT_EQ(blank.dtos(), "        ");
    EXPECT_LT(blank, Date::from_ymd(1, 1, 1));
}

// DTOS keeps every digit place, the year's leading zeros too, and reads back as written.
TEST(Date, DtosDigitsAtEveryPlace) {
    const struct {
        int y, m, d;
        const char* text;
    } cases[] = {{1, 1, 1, "00010101"}, {999, 9, 30, "09990930"}, {2000, 10, 9, "20001009"}, {9999, 12, 31, "99991231"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Date::from_ymd(c.y, c.m, c.d).dtos(), c.text);
        EXPECT_EQ(Date::from_dtos(c.text), Date::from_ymd(c.y, c.m, c.d));
    }
}

TEST(Date, RegionalTexts) {
    Date d = Date::from_ymd(2026, 3, 7);
    struct {
        DateFormat f;
        const char* text;
    } cases[] = {
        {{DateOrder::DMY, '/'}, "07/03/2026"},
        {{DateOrder::MDY, '-'}, "03-07-2026"},
        {{DateOrder::YMD, '.'}, "2026.03.07"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(d.dtoc(c.f), c.text);
        EXPECT_EQ(Date::parse(c.text, c.f), d);
    }
    EXPECT_EQ(Date::parse("7/3/26", {DateOrder::DMY, '/'}), d);
    EXPECT_EQ(Date::parse("  ", {}), Date{});
    EXPECT_FALSE(Date::parse("31/02/2026", {}));
    EXPECT_FALSE(Date::parse("1/2", {}));
    EXPECT_EQ(Date{}.dtoc({}), "          ");
}

TEST(Text, WidthsCountCharacters) {
    EXPECT_EQ(text::length("Åse"), 3u);
    EXPECT_EQ(text::pad_right("Åse", 5), "Åse  ");
    EXPECT_EQ(text::left("ÅÉÎØÜ", 2), "ÅÉ");
    EXPECT_EQ(text::right("abcdé", 2), "dé");
    // A plain ASCII head (past a word of eight bytes) and the characters after it.
    struct Cut {
        const char* s;
        size_t n;
        const char* left;
    } cuts[] = {{"abcdefghijÅÉz", 11, "abcdefghijÅ"}, {"abcdefghijÅÉz", 12, "abcdefghijÅÉ"},
                {"abcdefghijÅÉz", 10, "abcdefghij"},  {"abcdefghijÅÉz", 40, "abcdefghijÅÉz"},
                {"abcdefgh", 3, "abc"},               {"Å€abcdefghijkl", 3, "Å€a"}};
    for (const Cut& c : cuts) EXPECT_EQ(text::left(c.s, c.n), c.left) << c.s << " " << c.n;
    EXPECT_EQ(text::substr("abcdefghijÅÉz", 10, 2), "ÅÉ");
    EXPECT_EQ(text::upper("smørrebrød straße"), "SMØRREBRØD STRAßE");
    EXPECT_FALSE(text::valid_utf8("\xC3"));
    EXPECT_EQ(text::upper("a\xC3" "b"), "A\xC3" "B");  // a broken sequence is copied, not decoded
    EXPECT_EQ(text::upper("Part no. 7 zz"), "PART NO. 7 ZZ");
    EXPECT_EQ(text::lower("Mixed ÅSE Case"), "mixed åse case");
}

// Every ASCII byte at every place of a text longer than two words of eight, among blanks
// and before a Latin-1 letter or none, changes case as that one letter would: the eight
// bytes taken at once meet each byte at each place in a word and in the tail.
TEST(Text, CaseOfEveryAsciiByteAtEveryPlace) {
    struct Way {
        std::string (*map)(std::string_view);
        char first, last;
        const char *after, *after_mapped;
    } ways[] = {{text::upper, 'a', 'z', "", ""}, {text::upper, 'a', 'z', "é", "É"},
                {text::lower, 'A', 'Z', "", ""}, {text::lower, 'A', 'Z', "É", "é"}};
    for (const Way& w : ways)
        for (size_t at = 0; at < 19; ++at)
            for (char c = 1; c > 0; ++c) {
                std::string s(19, ' '), mapped(19, ' ');
                s[at] = c;
                mapped[at] = c >= w.first && c <= w.last ? static_cast<char>(c ^ 0x20) : c;
                ASSERT_EQ(w.map(s + w.after), mapped + w.after_mapped) << int(c) << " at " << at << w.after;
            }
}

}  // namespace
}  // namespace acc

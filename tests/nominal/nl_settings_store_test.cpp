// What a settings save counts as unchanged: texts equal without their trailing blanks
// (a stored text is padded to its field's width), numbers equal by value.
#include <gtest/gtest.h>

#include <string>

#include "nominal/nl_settings_store.h"

namespace acc::nominal {
namespace {

TEST(SameSettingTest, TextsCompareWithoutTrailingBlanksAndNumbersByValue) {
    const std::string padded = "Y" + std::string(253, ' ');
    const std::string long_blank_tail = "AB" + std::string(600, ' ');
    const struct {
        Value a, b;
        bool same;
    } cases[] = {
        {Value(padded), Value("Y"), true},
        {Value("Y"), Value(padded), true},
        {Value(padded), Value("N"), false},
        {Value(padded), Value("Y" + std::string(252, ' ') + "X"), false},
        {Value(long_blank_tail), Value("AB"), true},
        {Value(long_blank_tail + "C"), Value("AB"), false},
        {Value("AB" + std::string(300, ' ') + "C"), Value("AB" + std::string(299, ' ') + "C"), false},
        {Value(" Y"), Value("Y"), false},  // leading blanks count
        {Value(std::string(254, ' ')), Value(""), true},
        {Value(std::string(254, ' ')), Value(), true},  // nothing stored reads as no text
        {Value("0"), Value(Decimal(0)), false},         // a text against a number: as texts
        {Value(Decimal::from_scaled(100, 2)), Value(Decimal(1)), true},
        {Value(Decimal(2)), Value(Decimal(1)), false},
        {Value(), Value(Decimal(0)), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(same_setting(c.a, c.b), c.same) << "[" << c.a.to_display() << "] [" << c.b.to_display() << "]";
        EXPECT_EQ(same_setting(c.b, c.a), c.same) << "swapped";
    }
}

TEST(SameSettingTest, DropUnchangedKeepsOnlyTheFieldsWhoseValueMoves) {
    using data::SlotField;
    frame::SlotValues loaded = {{{51, SlotField::st_str}, Value("2100" + std::string(250, ' '))},
                                {{53, SlotField::st_num}, Value(Decimal(7))},
                                {{62, SlotField::st_str}, Value("N" + std::string(253, ' '))}};
    frame::SlotValues wanted = {{{51, SlotField::st_str}, Value("2100")},
                                {{53, SlotField::st_num}, Value(Decimal(8))},
                                {{62, SlotField::st_str}, Value("Y")},
                                {{70, SlotField::st_str}, Value("")}};  // never loaded: kept
    drop_unchanged(loaded, wanted);
    ASSERT_EQ(wanted.size(), 3u);
    EXPECT_FALSE(wanted.count({51, SlotField::st_str}));
    EXPECT_TRUE(wanted.count({53, SlotField::st_num}));
    EXPECT_TRUE(wanted.count({62, SlotField::st_str}));
    EXPECT_TRUE(wanted.count({70, SlotField::st_str}));
}

}  // namespace
}  // namespace acc::nominal

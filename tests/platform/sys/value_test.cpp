// Reading a control's or a field's value whatever its kind: text_of, amount_of, money_of.
#include <gtest/gtest.h>

#include "platform/sys/value.h"

namespace acc {
namespace {

// Each row pairs one Value with the result expected from every way of reading it. By default
// text_of gives the text of character values only and an empty string for the rest; NonText::shown
// also writes out numbers, logicals and dates, the date as 20260301. Blanks around a text are
// kept.
TEST(ValueReading, TextOfEachKind) {
    struct Case {
        Value v;
        std::string empty, shown;
    };
    const Case cases[] = {
        {Value("  abc "), "  abc ", "  abc "},
        {Value(), "", ""},
        {Value(Decimal::parse("-12.50")), "", "-12.50"},
        {Value(int64_t{42}), "", "42"},
        {Value(true), "", ".T."},
        {Value(Date::from_ymd(2026, 3, 1)), "", "20260301"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text_of(c.v), c.empty) << c.v.to_display();
        EXPECT_EQ(text_of(c.v, NonText::shown), c.shown) << c.v.to_display();
    }
}

// The row 12abc tells the modes apart: the default reads the leading 12, while whole gives 0
// because the text is not a number throughout. Rounding for money goes half away from zero, so
// 12.345 becomes 12.35 and -0.005 becomes -0.01.
TEST(ValueReading, AmountOfEachKindAndText) {
    struct Case {
        Value v;
        const char *leading, *whole, *money;
    };
    const Case cases[] = {
        {Value(Decimal::parse("12.345")), "12.345", "12.345", "12.35"},
        {Value(Decimal::parse("-0.005")), "-0.005", "-0.005", "-0.01"},
        {Value(int64_t{7}), "7", "7", "7"},
        {Value(" 12.5 "), "12.5", "12.5", "12.5"},
        {Value("12abc"), "12", "0", "12"},
        {Value("abc"), "0", "0", "0"},
        {Value(), "0", "0", "0"},
        {Value(true), "0", "0", "0"},
        {Value(Date::from_ymd(2026, 3, 1)), "0", "0", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(amount_of(c.v), Decimal::parse(c.leading)) << c.v.to_display();
        EXPECT_EQ(amount_of(c.v, AmountText::whole), Decimal::parse(c.whole)) << c.v.to_display();
        EXPECT_EQ(money_of(c.v), Decimal::parse(c.money)) << c.v.to_display();
    }
}

}  // namespace
}  // namespace acc

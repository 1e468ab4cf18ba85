// Typed values as the text boxes show them and read them back.
#include <gtest/gtest.h>

#include "platform/qt/value_text.h"

namespace acc::qt {
namespace {

// One table is checked for each direction: display_text turns a Value into the text of a box, and
// parse_typed turns typed text back into a Value, steered by the kind of the value the box holds
// now. Both use this day-month-year format, so 01/03/2024 is 1 March either way. An expected
// nullopt means the text is refused, unlike an empty text, which reads as zero or as a blank date.
const DateFormat british{DateOrder::DMY, '/'};

// The DateTime row gives its time as seconds from midnight: 3600 + 120 + 3 = 3723, shown as
// 01:02:03.
TEST(ValueText, ShownTextPerKind) {
    struct Case {
        Value v;
        const char* shown;
    } cases[] = {
        {Value("ABC     "), "ABC"},  // padding blanks are not shown
        {Value(Decimal::parse("12.50")), "12.50"},
        {Value(42), "42"},
        {Value(true), ".T."},
        {Value(Date::from_ymd(2024, 3, 1)), "01/03/2024"},
        {Value(Date()), ""},
        {Value(DateTime(Date::from_ymd(2024, 3, 1), 3600 + 2 * 60 + 3)), "01/03/2024 01:02:03"},
        {Value(), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(display_text(c.v, british).toStdString(), c.shown) << c.v.to_display();
}

TEST(ValueText, TypingReadsAsTheKindTheBoxHolds) {
    struct Case {
        Value current;
        const char* typed;
        std::optional<Value> read;
    } cases[] = {
        {Value("old"), " new ", Value(" new ")},
        {Value(Decimal::parse("0.00")), "12.5", Value(Decimal::parse("12.50"))},  // keeps the box's decimals
        {Value(Decimal::parse("0.00")), "1.125", Value(Decimal::parse("1.125"))},
        {Value(Decimal::parse("0.00")), "", Value(Decimal::parse("0.00"))},
        {Value(Decimal::parse("0.00")), "12,5", std::nullopt},
        {Value(7), " 12 ", Value(12)},
        {Value(7), "1.5", Value(Decimal::parse("1.5"))},
        {Value(7), "x", std::nullopt},
        {Value(false), "y", Value(true)},
        {Value(false), "maybe", std::nullopt},
        {Value(Date()), "1/3/2024", Value(Date::from_ymd(2024, 3, 1))},
        {Value(Date()), "", Value(Date())},
        {Value(Date()), "31/2/2024", std::nullopt},
        {Value(DateTime()), "01/03/2024 13:05", Value(DateTime(Date::from_ymd(2024, 3, 1), 13 * 3600 + 5 * 60))},
        {Value(DateTime()), "01/03/2024 25:00", std::nullopt},
        {Value(), "text", Value("text")},
    };
    for (const Case& c : cases) {
        auto got = parse_typed(c.typed, c.current, british);
        EXPECT_EQ(got.has_value(), c.read.has_value()) << c.typed;
        // Both sides must hold a value before they are dereferenced; a mismatch was already
        // reported by the check above.
        if (got && c.read) {
            EXPECT_EQ(*got, *c.read) << c.typed;
        }
    }
}

}  // namespace
}  // namespace acc::qt

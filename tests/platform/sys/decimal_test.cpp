// Exact decimals: parsing, rounding half away from zero, arithmetic, STR and VAL.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sys/decimal.h"

namespace acc {
namespace {

Decimal D(const char* s) { return Decimal::parse(s); }

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct {
        const char* in;
        int places;
        const char* out;
    } cases[] = {
        {"2.345", 2, "2.35"}, {"-2.345", 2, "-2.35"}, {"2.344", 2, "2.34"}, {"0.005", 2, "0.01"},
        {"-0.005", 2, "-0.01"}, {"1.5", 0, "2"}, {"-1.5", 0, "-2"}, {"1249.99", -2, "1200"},
        {"1250", -2, "1300"}, {"7", 2, "7"},
    };
    for (auto& c : cases) EXPECT_EQ(D(c.in).round(c.places).to_string(), c.out) << c.in << " @" << c.places;
}

TEST(Decimal, ArithmeticIsExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // A sum keeps the larger scale of its terms, at one scale or two; beyond 128 bits it throws.
    EXPECT_EQ((D("1.25") + D("-2.50")).to_string(), "-1.25");
    EXPECT_EQ((D("1.5") + D("0.25")).to_string(), "1.75");
    const __int128 most = ~(static_cast<__int128>(1) << 127);
    EXPECT_THROW(Decimal::from_scaled(most, 2) + Decimal::from_scaled(1, 2), std::overflow_error);
    EXPECT_THROW(Decimal::from_scaled(most, 0) + D("0.5"), std::overflow_error);
    EXPECT_EQ((D("19.99") * D("3")).to_string(), "59.97");
    EXPECT_EQ((D("1.29") * D("0.05")).round(2).to_string(), "0.06");
    EXPECT_EQ(Decimal::divide(D("10"), D("3"), 2).to_string(), "3.33");
    EXPECT_EQ(Decimal::divide(D("-2"), D("3"), 2).to_string(), "-0.67");
    EXPECT_EQ((D("1") / D("8")).normalized().to_string(), "0.125");
    EXPECT_THROW(D("1") / Decimal(0), std::domain_error);
    EXPECT_LT(D("-0.01"), Decimal(0));
    EXPECT_EQ(D("1.50"), D("1.5"));
}

TEST(Decimal, ParsingAcceptsPlainNumbersOnly) {
    EXPECT_EQ(D(" -12.50 ").to_string(), "-12.50");
    EXPECT_EQ(D(".5").to_string(), "0.5");
    for (const char* bad : {"", "abc", "1.2.3", "1,000", "--1", "."}) EXPECT_FALSE(Decimal::try_parse(bad)) << bad;
}

// Every digit and the point at its scale, either side of the 64-bit range the text is
// made in first.
TEST(Decimal, TextHoldsEveryDigitAtItsScale) {
    const __int128 above64 = static_cast<__int128>(UINT64_MAX) + 1;
    struct {
        Decimal d;
        const char* out;
    } cases[] = {
        {Decimal(0), "0"},
        {Decimal::from_scaled(0, 2), "0.00"},
        {Decimal::from_scaled(5, 2), "0.05"},
        {Decimal::from_scaled(12, 2), "0.12"},
        {Decimal::from_scaled(-12, 3), "-0.012"},
        {Decimal::from_scaled(123, 2), "1.23"},
        {Decimal::from_scaled(-100, 2), "-1.00"},
        {Decimal::from_scaled(static_cast<__int128>(UINT64_MAX), 0), "18446744073709551615"},
        {Decimal::from_scaled(above64, 0), "18446744073709551616"},
        {Decimal::from_scaled(-above64, 4), "-1844674407370955.1616"},
        {Decimal::from_scaled(above64 * 1000, 18), "18446.744073709551616000"},
        {Decimal::from_scaled(static_cast<__int128>((static_cast<unsigned __int128>(1) << 127) - 1), 0),
         "170141183460469231731687303715884105727"},
    };
    for (auto& c : cases) EXPECT_EQ(c.d.to_string(), c.out);
}

TEST(Decimal, StrAndVal) {
    EXPECT_EQ(D("2.345").str(10, 2), "      2.35");
    EXPECT_EQ(D("-2.345").str(10, 2), "     -2.35");
    EXPECT_EQ(D("123.4").str(8), "     123");
    EXPECT_EQ(D("123456").str(4), "****");
    EXPECT_EQ(D("12.5").str(3, 1), " 13");  // decimals dropped before it gives up
    EXPECT_EQ(Decimal::val("   42ABC").to_string(), "42");
    EXPECT_EQ(Decimal::val("        ").to_string(), "0");
    EXPECT_EQ(Decimal::val("-3.25x").to_string(), "-3.25");
}

// The number STR's text shows is the one VAL reads back from it, its places included:
// rounding that adds a digit, decimals dropped to fit, a sign taking room, asterisks.
TEST(Decimal, StrValueIsValOfStr) {
    const char* values[] = {"45",          "2.345",         "-2.345",          "0",
                            "-0.00004",    "0.00005",       "999999999.99994", "999999999.99995",
                            "-99999999.99995", "12345678901.23", "999999999999", "-9999999999999",
                            "99999999999999",  "999999999999999", "123456",        "12.5"};
    const std::pair<int, int> shapes[] = {{14, 4}, {12, 2}, {4, 0}, {3, 1}, {1, 0}, {8, 2}};
    for (const char* v : values)
        for (const auto& [width, decimals] : shapes)
            EXPECT_EQ(D(v).str_value(width, decimals).to_string(), Decimal::val(D(v).str(width, decimals)).to_string())
                << v << " in " << width << "," << decimals;
}

}  // namespace
}  // namespace acc

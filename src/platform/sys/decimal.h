// Exact decimal numbers for money, prices, quantities and rates.
//
// A Decimal is a 128-bit integer mantissa and a scale (number of decimal places):
// value = mantissa / 10^scale. Arithmetic is exact; division and rounding round
// half away from zero, which is the rounding of every amount in the ledgers.
// Binary floating point never holds a Decimal's value.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace acc {

class Decimal {
public:
    static constexpr int max_scale = 18;
    // Scale of the quotient of operator/ (before any explicit rounding).
    static constexpr int division_scale = 10;

    constexpr Decimal() = default;
    constexpr Decimal(int v) : m_(v) {}
    constexpr Decimal(long v) : m_(v) {}
    constexpr Decimal(long long v) : m_(v) {}
    // mantissa / 10^scale
    static Decimal from_scaled(__int128 mantissa, int scale);

    // Parses "12", "-12.345", "+0.5", ".5", with surrounding blanks. Nothing else.
    static std::optional<Decimal> try_parse(std::string_view text);
    // As try_parse, but throws std::invalid_argument on bad text.
    static Decimal parse(std::string_view text);
    // The number that the leading digits of a text spell, as VAL() reads it:
    // leading blanks skipped, an optional sign, digits and one decimal point;
    // reading stops at the first other character; no digits gives 0.
    static Decimal val(std::string_view text);

    __int128 mantissa() const { return m_; }
    int scale() const { return s_; }

    // Rounded to d places, half away from zero (d may be negative: tens, hundreds).
    Decimal round(int d) const;
    // Same value with exactly d places (rounding when d is smaller than scale()).
    Decimal with_scale(int d) const;
    // Integer part towards zero.
    Decimal trunc() const;
    // Trailing zero decimals removed.
    Decimal normalized() const;

    bool is_zero() const { return m_ == 0; }
    bool is_negative() const { return m_ < 0; }
    int sign() const { return m_ < 0 ? -1 : (m_ > 0 ? 1 : 0); }
    Decimal abs() const;

    // Value rounded to a whole number, as a 64-bit integer (throws on overflow).
    long long to_int64() const;
    // Mantissa at scale d, rounded; throws std::overflow_error when it does not fit 64 bits.
    long long scaled_int64(int d) const;
    // Approximate value for display maths only (never for money).
    double to_double() const;

    // The digits of the magnitude, at least `at_least` of them (zeros in front), written
    // so that they end just before `end`; returns the first. The 48 characters before
    // `end` take any magnitude with up to max_scale + 1 digits asked for.
    char* magnitude_digits(char* end, int at_least) const;

    // Plain text: "-12.50" keeps the scale; no thousands separator.
    std::string to_string() const;
    // Text with exactly d decimals, rounded.
    std::string to_string(int d) const;
    // STR(n, w, d): rounded to d decimals, right-aligned in w characters;
    // a number that does not fit gives w asterisks.
    std::string str(int width, int decimals = 0) const;
    // The number that text shows, as VAL would read it back: at the most decimals up to
    // `decimals` that fit, exactly that many places; 0 where it shows asterisks.
    Decimal str_value(int width, int decimals = 0) const;

    Decimal operator-() const;
    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator*(const Decimal& o) const;
    // Quotient rounded to max(division_scale, scales of the operands) places.
    // Throws std::domain_error on division by zero.
    Decimal operator/(const Decimal& o) const;
    // Quotient rounded to d places.
    static Decimal divide(const Decimal& a, const Decimal& b, int d);
    Decimal& operator+=(const Decimal& o) { return *this = *this + o; }
    Decimal& operator-=(const Decimal& o) { return *this = *this - o; }
    Decimal& operator*=(const Decimal& o) { return *this = *this * o; }

    std::strong_ordering operator<=>(const Decimal& o) const;
    bool operator==(const Decimal& o) const { return (*this <=> o) == 0; }

private:
    __int128 m_ = 0;
    int s_ = 0;
};

}  // namespace acc

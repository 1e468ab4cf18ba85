// Exact decimal arithmetic on a 128-bit mantissa.
#include "platform/sys/decimal.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace acc {
namespace {

using i128 = __int128;

// The table is built once, on the first call. 10^38 is the largest power of ten that a signed
// 128-bit integer holds.
i128 pow10(int n) {
    static const auto table = [] {
        struct T { i128 v[39]; } t{};
        t.v[0] = 1;
        for (int i = 1; i < 39; ++i) t.v[i] = t.v[i - 1] * 10;
        return t;
    }();
    if (n < 0 || n > 38) throw std::overflow_error("decimal scale out of range");
    return table.v[n];
}

i128 mul_checked(i128 a, i128 b) {
    i128 r;
    // Signed overflow is undefined in C++, so the builtin detects it instead of a test on the
    // result afterwards.
    if (__builtin_mul_overflow(a, b, &r)) throw std::overflow_error("decimal overflow");
    return r;
}

i128 add_checked(i128 a, i128 b) {
    i128 r;
    if (__builtin_add_overflow(a, b, &r)) throw std::overflow_error("decimal overflow");
    return r;
}

// a / b rounded half away from zero.
i128 div_round(i128 a, i128 b) {
    if (b == 0) throw std::domain_error("division by zero");
    i128 q = a / b;
    i128 r = a % b;
    if (r != 0) {
        i128 ar = r < 0 ? -r : r;
        i128 ab = b < 0 ? -b : b;
        // The direction comes from the operands, since q may be 0 and carry no sign: -7 / 10 has q
        // = 0 and becomes -1. For -25 / 10, twice 5 reaches 10, so -2 becomes -3.
        if (ar * 2 >= ab) q += ((a < 0) != (b < 0)) ? -1 : 1;
    }
    return q;
}

}  // namespace

Decimal Decimal::from_scaled(__int128 mantissa, int scale) {
    // Keeps every scale made through here within 0..18, which the scale shifts in the other
    // methods rely on.
    if (scale < 0 || scale > max_scale) throw std::overflow_error("decimal scale out of range");
    Decimal d;
    d.m_ = mantissa;
    d.s_ = scale;
    return d;
}

std::optional<Decimal> Decimal::try_parse(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (t.empty()) return std::nullopt;
    bool neg = false;
    if (t.front() == '+' || t.front() == '-') {
        neg = t.front() == '-';
        t.remove_prefix(1);
    }
    i128 m = 0;
    int scale = 0, digits = 0;
    bool point = false;
    for (char c : t) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                // A nineteenth decimal makes the text invalid; it is not rounded away, even when
                // it is a zero.
                if (scale == max_scale) return std::nullopt;
                ++scale;
            }
            // Tested before the multiplication: from 10^36 at most, the next value is at most
            // 10^37 + 9, well inside 128 bits.
            if (m > pow10(36)) return std::nullopt;
            m = m * 10 + (c - '0');
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // Refuses a lone sign or point, while "5." and ".5" both pass.
    if (digits == 0) return std::nullopt;
    return from_scaled(neg ? -m : m, scale);
}

Decimal Decimal::parse(std::string_view text) {
    auto d = try_parse(text);
    if (!d) throw std::invalid_argument("not a number: \"" + std::string(text) + "\"");
    return *d;
}

// Works like try_parse but keeps what was read when it must stop: "12.5kg" gives 12.5, "1.2.3"
// gives 1.2 and "abc" gives 0.
Decimal Decimal::val(std::string_view t) {
    size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    i128 m = 0;
    int scale = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (m > pow10(36) || (point && scale == max_scale)) break;
            if (point) ++scale;
            m = m * 10 + (c - '0');
        } else {
            break;
        }
    }
    return from_scaled(neg ? -m : m, scale);
}

Decimal Decimal::round(int d) const {
    // Never adds places: 12.5 rounded to 4 keeps scale 1. Use with_scale to pad with zeros.
    if (d >= s_) return *this;
    if (d >= 0) return from_scaled(div_round(m_, pow10(s_ - d)), d);
    // Round to tens, hundreds...: result kept at scale 0.
    i128 unit = pow10(s_ - d);
    // One division removes the decimals and the lower whole digits together, so nothing is rounded
    // twice: 1250.5 to hundreds is 12505 / 1000, rounded to 13, then 1300.
    return from_scaled(mul_checked(div_round(m_, unit), pow10(-d)), 0);
}

Decimal Decimal::with_scale(int d) const {
    if (d == s_) return *this;
    if (d < s_) return round(d);
    // Padding multiplies the mantissa, so a large value can throw overflow_error here; 12.5 at
    // scale 3 becomes 12500.
    return from_scaled(mul_checked(m_, pow10(d - s_)), d);
}

// Integer division cuts towards zero, so -2.7 gives -2 where round(0) gives -3.
Decimal Decimal::trunc() const { return from_scaled(m_ / pow10(s_), 0); }

Decimal Decimal::normalized() const {
    Decimal r = *this;
    // Stops at scale 0, so 100 keeps its zeros, and 0.00 ends as plain 0.
    while (r.s_ > 0 && r.m_ % 10 == 0) {
        r.m_ /= 10;
        --r.s_;
    }
    return r;
}

Decimal Decimal::abs() const { return from_scaled(m_ < 0 ? -m_ : m_, s_); }

long long Decimal::to_int64() const { return scaled_int64(0); }

long long Decimal::scaled_int64(int d) const {
    i128 v = with_scale(d).m_;
    // The comparison is made in 128 bits, before the narrowing could lose digits.
    if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("decimal does not fit 64 bits");
    return static_cast<long long>(v);
}

double Decimal::to_double() const {
    return static_cast<double>(m_) / static_cast<double>(pow10(s_));
}

char* Decimal::magnitude_digits(char* end, int at_least) const {
    // From the right; a 64-bit division a digit once what is left fits (lists format many
    // amounts a page).
    char* p = end;
    // Negated as unsigned, because the lowest signed value has no positive counterpart.
    unsigned __int128 a = m_ < 0 ? -static_cast<unsigned __int128>(m_) : static_cast<unsigned __int128>(m_);
    for (; a > UINT64_MAX; a /= 10) *--p = static_cast<char>('0' + static_cast<unsigned>(a % 10));
    uint64_t b = static_cast<uint64_t>(a);
    do {
        *--p = static_cast<char>('0' + b % 10);
        b /= 10;
    } while (b != 0);
    while (end - p < at_least) *--p = '0';
    return p;
}

std::string Decimal::to_string() const {
    // The digits (a whole one at least) with the point moved in before the scale's places.
    char buf[48];
    char* const end = buf + sizeof buf;
    // Asking for one digit more than the scale puts a zero before the point: mantissa 5 at scale 2
    // gives "005", then "0.05".
    char* p = magnitude_digits(end, s_ + 1);
    if (s_ > 0) {
        char* const point = end - s_ - 1;
        // Moves only the whole digits one place left, to free the point's place: "1250" at scale 2
        // becomes "12.50". The ranges may overlap, hence memmove.
        std::memmove(p - 1, p, static_cast<size_t>(point + 1 - p));
        *point = '.';
        --p;
    }
    if (m_ < 0) *--p = '-';
    return std::string(p, end);
}

std::string Decimal::to_string(int d) const { return with_scale(std::max(d, 0)).to_string(); }

std::string Decimal::str(int width, int decimals) const {
    std::string s = to_string(decimals);
    if (static_cast<int>(s.size()) > width) {
        // Drop decimals first, as far as needed, before giving up.
        for (int d = decimals - 1; d >= 0; --d) {
            // Each try rounds the original value again, not the shorter text: 123.456 in width 5
            // goes from "123.46" to "123.5".
            s = to_string(d);
            if (static_cast<int>(s.size()) <= width) break;
        }
        if (static_cast<int>(s.size()) > width) return std::string(std::max(width, 0), '*');
    }
    return std::string(width - s.size(), ' ') + s;
}

Decimal Decimal::str_value(int width, int decimals) const {
    for (int d = decimals; d >= 0; --d) {
        // The sign is taken after rounding, as in the text: -0.04 at one decimal is 0 and needs no
        // room for a minus.
        const Decimal v = with_scale(d);
        // The text holds a sign, at least one whole digit, and the point before any decimals.
        const int whole_room = width - (v.m_ < 0 ? 1 : 0) - (d > 0 ? d + 1 : 0);
        // Compares against a power of ten instead of building text: for 123.456 in width 5, 12346
        // is not below 10^4 at two decimals, but 1235 is at one.
        if (whole_room >= 1 && (v.m_ < 0 ? -v.m_ : v.m_) < pow10(whole_room + d)) return v;
    }
    return Decimal(0);
}

Decimal Decimal::operator-() const { return from_scaled(-m_, s_); }

Decimal Decimal::operator+(const Decimal& o) const {
    if (s_ == o.s_) return from_scaled(add_checked(m_, o.m_), s_);  // most sums: amounts at one scale
    int s = std::max(s_, o.s_);
    // Both go to the larger scale, so no digit is lost: 1.5 + 0.25 is 150 + 25 at scale 2.
    return from_scaled(add_checked(with_scale(s).m_, o.with_scale(s).m_), s);
}

Decimal Decimal::operator-(const Decimal& o) const { return *this + (-o); }

Decimal Decimal::operator*(const Decimal& o) const {
    int s = s_ + o.s_;
    i128 m = mul_checked(m_, o.m_);
    // Scales add up, so a product of two ten-place numbers has 20 places and is rounded back to
    // 18. The full product must fit 128 bits first.
    if (s > max_scale) {
        m = div_round(m, pow10(s - max_scale));
        s = max_scale;
    }
    return from_scaled(m, s);
}

Decimal Decimal::divide(const Decimal& a, const Decimal& b, int d) {
    if (b.m_ == 0) throw std::domain_error("division by zero");
    // a/b = (a.m / 10^a.s) / (b.m / 10^b.s); result mantissa at scale d:
    // a.m * 10^(d + b.s - a.s) / b.m
    int shift = d + b.s_ - a.s_;
    i128 num = a.m_, den = b.m_;
    // A negative shift enlarges the divisor instead of cutting the dividend, so div_round sees
    // every digit: 1.2345 / 1 to two places is 12345 / 100, giving 1.23.
    if (shift >= 0) num = mul_checked(num, pow10(shift));
    else den = mul_checked(den, pow10(-shift));
    return from_scaled(div_round(num, den), d);
}

Decimal Decimal::operator/(const Decimal& o) const {
    return divide(*this, o, std::max({division_scale, s_, o.s_}));
}

std::strong_ordering Decimal::operator<=>(const Decimal& o) const {
    // Compares values, not forms, so 1.50 equals 1.5. Bringing both to one scale can throw
    // overflow_error for very large numbers.
    int s = std::max(s_, o.s_);
    i128 a = with_scale(s).m_, b = o.with_scale(s).m_;
    if (a < b) return std::strong_ordering::less;
    if (a > b) return std::strong_ordering::greater;
    return std::strong_ordering::equal;
}

}  // namespace acc

// Day-number calendar arithmetic (proleptic Gregorian).
#include "platform/sys/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace acc {
namespace {

// Days from civil, after H. Hinnant's public-domain algorithms; day 1 is 0001-01-01.
constexpr int64_t days_from_civil(int y, unsigned m, unsigned d) {
    // January and February count as the last months of the year before, so a leap day ends the
    // shifted year and month lengths from March follow one formula.
    y -= m <= 2;
    // Division truncates towards zero, so a negative year is first lowered by 399 to round down:
    // year -1 gives era -1 and yoe 399, never a negative yoe.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Five months from March make 153 days. 1 March gives 0 and 1 April (153 + 2) / 5 = 31; the
    // unsigned sum with -3 wraps round to the right month index.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097LL + static_cast<int64_t>(doe) - 719468;  // days since 1970-01-01
}

// The inverse of days_from_civil, with the same years starting in March.
void civil_from_days(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections take out the leap days before dividing by 365. The final term matters on the
    // last day of an era: 146096 becomes 145999 and gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February were counted in the year before, so their year moves on by one here.
    y = static_cast<int>(yy + (m <= 2));
}

// Constant-initialised, so dates made during static initialisation elsewhere are right.
constexpr int64_t epoch_offset = -days_from_civil(1, 1, 1) + 1;  // serial of 1970-01-01

// Empty text passes too, so callers test the length as well.
bool all_blank(std::string_view s) {
    for (char c : s)
        if (c != ' ') return false;
    return true;
}

bool digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Checks neither digits nor overflow: callers run digits() first and pass at most four characters.
int to_int(std::string_view s) {
    int v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

}  // namespace

bool Date::leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int Date::days_in_month(int y, int m) {
    static const int n[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && leap(y) ? 29 : n[m - 1];
}

// The ranges are checked before the conversion to unsigned. 0001-01-01 becomes -719162 + 719163 =
// 1, so no valid date gets serial 0, which means blank.
std::optional<Date> Date::try_ymd(int y, int m, int d) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > days_in_month(y, m)) return std::nullopt;
    Date r;
    r.days_ = static_cast<int32_t>(days_from_civil(y, m, d) + epoch_offset);
    return r;
}

Date Date::from_ymd(int y, int m, int d) {
    auto r = try_ymd(y, m, d);
    if (!r) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "invalid date %04d-%02d-%02d", y, m, d);
        throw std::invalid_argument(buf);
    }
    return *r;
}

Date Date::today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

// A blank date gives three zeros, and so year(), month() and day() give 0 for it.
void Date::ymd(int& y, int& m, int& d) const {
    if (blank()) {
        y = m = d = 0;
        return;
    }
    civil_from_days(days_ - epoch_offset, y, m, d);
}

int Date::year() const { int y, m, d; ymd(y, m, d); return y; }
int Date::month() const { int y, m, d; ymd(y, m, d); return m; }
int Date::day() const { int y, m, d; ymd(y, m, d); return d; }

// Serial 1 gives 2, a Monday when Sunday is 1. Adding 7 before the second remainder keeps the
// result in 1..7 for negative serials, which from_serial accepts.
int Date::dow() const {
    if (blank()) return 0;
    // 0001-01-01 (serial 1) was a Monday.
    return static_cast<int>((days_ % 7 + 7) % 7) + 1;
}

Date Date::add_days(int n) const {
    // Without this, a blank date plus 5 would turn into the real date 0001-01-05.
    if (blank()) return *this;
    return from_serial(days_ + n);
}

std::string Date::dtos() const {
    if (blank()) return std::string(8, ' ');
    int y, m, d;
    ymd(y, m, d);
    // from_serial sets no limit, so a year may need more than four digits or a sign; the in-place
    // filling below has room for four digits only.
    if (y < 0 || y > 9999) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04d%02d%02d", y, m, d);
        return buf;
    }
    // Keys are made of these for every date read or sought: the digits set in place.
    std::string out(8, '0');
    for (int k = 3; k >= 0; --k, y /= 10) out[static_cast<size_t>(k)] = static_cast<char>('0' + y % 10);
    out[4] = static_cast<char>('0' + m / 10);
    out[5] = static_cast<char>('0' + m % 10);
    out[6] = static_cast<char>('0' + d / 10);
    out[7] = static_cast<char>('0' + d % 10);
    return out;
}

std::string Date::dtoc(const DateFormat& f) const {
    if (blank()) return std::string(10, ' ');
    int y, m, d;
    ymd(y, m, d);
    char buf[24];
    char s = f.separator;
    switch (f.order) {
    case DateOrder::DMY: std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", d, s, m, s, y); break;
    case DateOrder::MDY: std::snprintf(buf, sizeof buf, "%02d%c%02d%c%04d", m, s, d, s, y); break;
    case DateOrder::YMD: std::snprintf(buf, sizeof buf, "%04d%c%02d%c%02d", y, s, m, s, d); break;
    }
    return buf;
}

std::optional<Date> Date::from_dtos(std::string_view s) {
    // Blank is a valid answer here, a Date holding serial 0; nullopt is kept for malformed text
    // and impossible days such as "20230230".
    if (s.empty() || (s.size() == 8 && all_blank(s))) return Date{};
    if (s.size() != 8 || !digits(s)) return std::nullopt;
    return try_ymd(to_int(s.substr(0, 4)), to_int(s.substr(4, 2)), to_int(s.substr(6, 2)));
}

std::optional<Date> Date::parse(std::string_view s, const DateFormat& f) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return Date{};
    // Accept the regional separator and the other common ones.
    std::string_view parts[3];
    int n = 0;
    size_t start = 0;
    // Runs one step past the end so that the last part is closed like the others; the length is
    // tested first, so s[i] is not read there.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == f.separator || s[i] == '/' || s[i] == '.' || s[i] == '-') {
            // A fourth part is refused before it could be written beyond the array.
            if (n == 3) return std::nullopt;
            parts[n++] = s.substr(start, i - start);
            start = i + 1;
        }
    }
    if (n != 3) return std::nullopt;
    // Refuses the empty parts that doubled separators leave, and keeps the numbers short enough
    // for to_int.
    for (auto& p : parts)
        if (!digits(p) || p.size() > 4) return std::nullopt;
    int y, m, d;
    std::string_view ys;
    switch (f.order) {
    case DateOrder::DMY: d = to_int(parts[0]); m = to_int(parts[1]); ys = parts[2]; break;
    case DateOrder::MDY: m = to_int(parts[0]); d = to_int(parts[1]); ys = parts[2]; break;
    default: ys = parts[0]; m = to_int(parts[1]); d = to_int(parts[2]); break;
    }
    y = to_int(ys);
    // The length of the text decides, not the value: "49" is 2049 and "50" is 1950, but "0049"
    // stays year 49.
    if (ys.size() <= 2) y += y < 50 ? 2000 : 1900;  // two-digit years: 1950..2049
    return try_ymd(y, m, d);
}

// A blank date drops its seconds, so all blank date-times compare equal. The range check still
// applies to the argument given.
DateTime::DateTime(Date d, int seconds_of_day) : date_(d), secs_(d.blank() ? 0 : seconds_of_day) {
    if (seconds_of_day < 0 || seconds_of_day >= 86400) throw std::invalid_argument("invalid time of day");
}

DateTime DateTime::now() {
    // The local time of the last second asked for is kept: a run that stamps many records
    // asks for the same second over and over, and working it out is the most of the cost.
    thread_local std::time_t last = -1;
    thread_local DateTime last_now;
    const std::time_t t = std::time(nullptr);
    if (t != last) {
        std::tm tm{};
        localtime_r(&t, &tm);
        last_now = DateTime(Date::from_ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                            tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec);
        // Set only after last_now is complete: if the conversion throws, the next call works the
        // time out again.
        last = t;
    }
    return last_now;
}

std::string DateTime::time_text() const {
    char buf[16];
    // For 45296 seconds: 45296 / 3600 = 12, 754 % 60 = 34 and 45296 % 60 = 56, so "12:34:56".
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", secs_ / 3600, secs_ / 60 % 60, secs_ % 60);
    return buf;
}

std::string DateTime::ttos() const {
    if (blank()) return std::string(14, ' ');
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", secs_ / 3600, secs_ / 60 % 60, secs_ % 60);
    return date_.dtos() + buf;
}

std::optional<DateTime> DateTime::from_ttos(std::string_view s) {
    if (s.empty() || (s.size() == 14 && all_blank(s))) return DateTime{};
    if (s.size() != 14 || !digits(s)) return std::nullopt;
    auto d = Date::from_dtos(s.substr(0, 8));
    int h = to_int(s.substr(8, 2)), mi = to_int(s.substr(10, 2)), se = to_int(s.substr(12, 2));
    // Each field is checked by itself, because the constructor sees only the sum: "107500" would
    // otherwise pass as 11:15:00.
    if (!d || h > 23 || mi > 59 || se > 59) return std::nullopt;
    return DateTime(*d, h * 3600 + mi * 60 + se);
}

}  // namespace acc

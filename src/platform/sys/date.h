// Calendar dates and date-times, with the blank date of the tables.
//
// A Date is a day number (days since 1 Jan of year 1, proleptic Gregorian) or blank.
// DTOS/DTOC give the texts that index keys and reports use.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace acc {

// The regional date order of the workstation.
enum class DateOrder { DMY, MDY, YMD };

struct DateFormat {
    DateOrder order = DateOrder::DMY;  // British order until the regional settings are read
    char separator = '/';
};

class Date {
public:
    constexpr Date() = default;  // blank
    static Date from_ymd(int year, int month, int day);  // throws on an impossible date
    static std::optional<Date> try_ymd(int year, int month, int day);
    static Date today();
    // "YYYYMMDD" (8 blanks or empty gives blank); nullopt for anything else.
    static std::optional<Date> from_dtos(std::string_view s);
    // Text in the given regional format, four- or two-digit year; empty or blanks gives blank.
    static std::optional<Date> parse(std::string_view s, const DateFormat& f);

    bool blank() const { return days_ == 0; }
    int year() const;
    int month() const;
    int day() const;
    void ymd(int& y, int& m, int& d) const;
    // 1 Sunday ... 7 Saturday (the first day of the week is Sunday).
    int dow() const;
    int serial() const { return days_; }
    static Date from_serial(int days) { Date d; d.days_ = days; return d; }

    Date add_days(int n) const;
    int operator-(const Date& o) const { return days_ - o.days_; }

    // "YYYYMMDD"; a blank date gives 8 blanks.
    std::string dtos() const;
    // Regional text with four-digit year; a blank date gives blanks of the same width.
    std::string dtoc(const DateFormat& f) const;

    auto operator<=>(const Date&) const = default;

    static bool leap(int y);
    static int days_in_month(int y, int m);

private:
    int32_t days_ = 0;
};

class DateTime {
public:
    constexpr DateTime() = default;  // blank
    DateTime(Date d, int seconds_of_day);
    static DateTime now();
    bool blank() const { return date_.blank(); }
    Date date() const { return date_; }
    int seconds() const { return secs_; }
    // "HH:MM:SS"
    std::string time_text() const;
    // Sortable "YYYYMMDDHHMMSS"; blank gives 14 blanks.
    std::string ttos() const;
    static std::optional<DateTime> from_ttos(std::string_view s);
    auto operator<=>(const DateTime&) const = default;

private:
    Date date_;
    int32_t secs_ = 0;
};

}  // namespace acc

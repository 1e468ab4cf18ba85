// The login hours and barred dates of a user, and the admission rule of the login.
#include "access/login_rules.h"

#include "data/tables_users.h"
#include "platform/sys/text.h"

namespace acc::company {

namespace {

// Minutes of the day of a time hh.mm.
int minutes_of(const Decimal& t) {
    // Works in whole hundredths to avoid fractions: 9.30 becomes 930, then 9 * 60 + 30 = 570.
    long long hundredths = t.scaled_int64(2);
    return static_cast<int>(hundredths / 100 * 60 + hundredths % 100);
}

}  // namespace

Decimal login_time_at(std::string_view logtime, int n) {
    // Input 7 starts at character 35. The blank case is settled before the text is parsed.
    std::string slice = text::trim(text::substr(logtime, static_cast<size_t>(n) * 5, 5));
    return slice.empty() ? Decimal(0) : Decimal::val(slice);
}

// The form login_time_at reads back: 9.3 becomes " 9.30".
std::string login_time_text(const Decimal& t) { return text::pad_left(t.round(2).to_string(2), 5); }

bool login_time_allowed(std::string_view logtime, const DateTime& at) {
    // Six inputs per day, Sunday being day 1: Monday starts at input 6.
    int first = (at.date().dow() - 1) * 6;
    // Seconds are dropped, so 17:30:59 still lies in a window ending 17.30.
    int now = at.seconds() / 60;
    for (int w = 0; w < 3; ++w) {
        Decimal from = login_time_at(logtime, first + w * 2), to = login_time_at(logtime, first + w * 2 + 1);
        // Without this skip an empty window would admit at midnight. A window from 0.00 to 24.00
        // has one zero end and still counts.
        if (from.is_zero() && to.is_zero()) continue;
        if (now >= minutes_of(from) && now <= minutes_of(to)) return true;
    }
    // With hours in force and no window filled in, the user is refused all day.
    return false;
}

std::optional<std::string> login_time_problem(const Decimal& t, std::optional<Decimal> from) {
    if (t < Decimal(0))
        return "You can not enter a value less than zero.  The time must be between the values 0.00 and 24.00    ";
    if (t > Decimal(24))
        return "You can not enter a value larger than 24.00.  The time must be between the values 0.00 and 24.00    ";
    // 9.75 scales to 975, whose last two digits, 75, are refused.
    if (t.scaled_int64(2) % 100 > 59)
        return "You can not enter a value for minutes greater than 59.  The format for entering a time is HH.MM "
               "where'MM' must be a value between 00 and 59.    ";
    // A To equal to its From is accepted.
    if (from && t < *from) return "You can not enter a 'To' time that is before the 'From' time.   ";
    return std::nullopt;
}

Admission admit_login(const db::Cursor& us, db::Cursor* ur, const DateTime& at) {
    // The hours are checked first, so a user refused on both counts is told about the time.
    if (text::trim(us.text("us_logrest")) == "Y" && !login_time_allowed(us.text("us_logtime"), at))
        return Admission::outside_hours;
    if (ur) {
        ur->set_order(data::sys_ur::by_user_date);
        // The key is the user padded to six characters followed by the date, and must match the
        // whole index key. The seek moves ur.
        if (ur->seek_exact(text::pad_right(us.text("us_who"), 6) + at.date().dtos())) return Admission::barred_today;
    }
    return Admission::admitted;
}

std::string admission_message(Admission a) {
    switch (a) {
    case Admission::outside_hours: return "Login not allowed at this time.  ";
    case Admission::barred_today: return "Login not allowed today.  ";
    default: return {};
    }
}

}  // namespace acc::company

// When a user may sign in: the login hours of the user record and the barred dates.
//
// `us_logtime` holds 42 times of 5 characters: seven day blocks of 30 (Sunday first),
// each three windows of a From and a To written as hh.mm (minutes as the two
// decimals, "  9.30"-style, right-aligned with two decimals). A window whose From and
// To are both 0.00 is empty. `us_logrest` "Y" puts the windows in force; any other
// value leaves them out. A `sys_ur` record for the user and a date bars that date.
//
// The login window admits a user through `admit_login` alone; the user accounts
// window checks and writes the times through the helpers below.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::company {

constexpr int login_time_count = 42;

// The time of input n (0 to 41) of a stored `us_logtime`; a blank or missing slice is 0.
Decimal login_time_at(std::string_view logtime, int n);
// A time in its stored 5-character form.
std::string login_time_text(const Decimal& t);
// Whether a moment lies in one of the day's non-empty windows, both ends included,
// to the minute.
bool login_time_allowed(std::string_view logtime, const DateTime& at);

// Why a typed time is refused, or nothing when it stands. `from` is the From of the
// same window when the input is a To.
std::optional<std::string> login_time_problem(const Decimal& t, std::optional<Decimal> from = std::nullopt);

enum class Admission { admitted, outside_hours, barred_today };

// Whether the user of the current `sys_us` record may sign in at that moment; `ur`
// is the barred-date table (order 1 is used and left set), or null when there is none.
Admission admit_login(const db::Cursor& us, db::Cursor* ur, const DateTime& at);
// "Login not allowed at this time.  " or "Login not allowed today.  "; empty when admitted.
std::string admission_message(Admission a);

}  // namespace acc::company

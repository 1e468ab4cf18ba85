// What the users' list windows share: dates with two-digit years in the regional
// order, as the session, login-history and barred-date lists show them.
#pragma once

#include <string>

#include "platform/sys/date.h"

namespace acc::company {

// "dd/mm/yy" in the regional order and separator; a blank date gives 8 blanks.
std::string short_date(const Date& d, const DateFormat& f);

}  // namespace acc::company

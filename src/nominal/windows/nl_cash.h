// What the cash and bank windows share (cash book, cash account details, cash
// statement): the money pictures of their rows, the rights they test, the settings
// they read and the currency rates they convert with.
#pragma once

#include <optional>
#include <string>

#include "frame/procs/data_access.h"
#include "data/settings_slots.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class Session;
}
namespace acc::forms {
class Control;
}

namespace acc::nominal::cash {

inline constexpr const char* wide_picture = "999,999,999,999,999.99";
inline constexpr const char* picture = "999,999,999.99";

// (Amounts are shown through these pictures with frame::list_amount.)

// Whether the user may post and change cash accounts: nominal access digit below "2".
bool may_add(const frame::Session& s);
// The window caption for the nominal ledger's name and the title, with
// "  (VIEW ONLY)" for a user whose nominal access digit is "2" or above.
std::string caption(const frame::Session& s, const std::string& title);

// st_num / st_str of a settings slot of ac_st; 0 / "" when the slot is missing.

// The home-currency amount of an amount in a currency whose rate is `rate` units per
// unit of home currency, rounded to 2 places; none for a rate of 0 (no division).
std::optional<Decimal> to_home(const Decimal& amount, const Decimal& rate);

}  // namespace acc::nominal::cash

// How the integrity checks write their lines: amounts, counts and dates in the regional
// formats, and the section heading every ledger opens with. Included only by the
// sources of this folder.
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "maintenance/maintenance.h"
#include "platform/sys/decimal.h"

namespace acc::maintenance::internal {

// Room for the integer digits of an amount: 12 for single transactions and postings,
// 15 for turnover, balances, period totals and stock sales values, 18 for a supplier's
// turnover, 9 for stock quantities; costs with four decimals in 9 digits.
enum class Room { posting, total, wide, quantity };

// An amount with the thousands separator and two decimals, no blanks.
std::string amount(const Book& book, const Decimal& v, Room room = Room::posting);
// A stock cost with four decimals.
std::string cost4(const Book& book, const Decimal& v);
// A count with the thousands separator and no decimals.
std::string count(const Book& book, int64_t n);
// A date in the regional format, four-digit year.
std::string date(const Book& book, Date d);

// The ledger's heading line of its section.
void section_heading(IntegrityReport& r, const std::string& ledger, bool checked, bool all_years);

// Adds `v` to `sum` rounded to two decimals, as every running sum of the checks is kept.
inline void add(Decimal& sum, const Decimal& v) { sum = (sum + v).round(2); }

}  // namespace acc::maintenance::internal

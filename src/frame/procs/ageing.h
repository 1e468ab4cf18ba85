// The age of a ledger item, the one rule every aged list and report of both ledgers
// follows: the column (0 the newest debt ... 3 the oldest) an item falls in under one of
// the six ageing methods, at a reference date (today for the position now, the as-at
// date for a position rebuilt at an earlier date). Pure: it reads no table.
//
//   AgeingRule r{.method = 4, .reference = today, .period_ends = ends};
//   int col = aged_column(r, type, tdate, pdate);
//
// Methods 1 to 3 age every item by its transaction date; 4 to 6 age an invoice (type 1)
// by its due date and put every other item in the first column:
//   1, 4  by days: below 30 (the future included) / 30 to 59 / 60 to 89 / 90 or more;
//         by due date: due on or after the reference date / 1 to 29 days overdue / 30 to 59 /
//         60 or more;
//   2, 5  by calendar months back from the reference date's month: this or a later month /
//         the month before / the one before that / any earlier month;
//   3, 6  by the ends of the three account periods before the reference period: after the
//         first end / after the second and on or before the first / after the third and on
//         or before the second / on or before the third.
// A missing period end (blank) counts as earlier than every date, so the older debt stays
// in the last column that has an end; a missing item date counts as older than every
// date (the fourth column).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

inline constexpr int ageing_methods = 6;

struct AgeingRule {
    int method = 1;                      // 1 to 6; any other value ages as 1
    Date reference;                      // the date the items are aged at
    std::array<Date, 3> period_ends{};   // newest first; blank: no such period
};

// The column of one item.
int aged_column(const AgeingRule& r, int type, Date tdate, Date pdate);

// Calendar months from `d` back to the reference date's month: 0 the same month,
// negative for a later month; a blank date is further back than every month.
int months_back(Date d, Date reference);

// Days from `d` to the reference date (negative for a later date).
inline int age_in_days(Date d, Date reference) { return reference - d; }

// Past an age limit of `days`: older than that many days at the reference date (an item
// exactly `days` old is within it).
inline bool older_than(Date d, Date reference, int days) { return !d.blank() && reference - d > days; }

// Overdue at the reference date: due before it, or with no due date at all.
inline bool overdue_at(Date due, Date reference) { return due < reference; }

// ---- A position at an earlier date (the as-at date), rebuilt from the items and their
// allocations.

// An item counts at the as-at date when it is posted (status "C" open or "H" settled:
// never deleted, saved or any other kind) and dated on or before it.
bool counts_at(std::string_view hist, Date tdate, Date as_at);

// The value an item is owed at: its value less the construction-industry deduction.
inline Decimal net_value(const Decimal& value, const Decimal& cisded) { return (value - cisded).round(2); }

struct Allocation {
    Date date;
    Decimal value;  // signed opposite to the value of the item allocated to
};
// What an item still owed at the end of the as-at date: the net value, less what it
// allocated to others, plus what others allocated to it, counting the allocations dated
// on or before the as-at date, rounded at every step.
Decimal outstanding_at(Decimal net, const std::vector<Allocation>& made, const std::vector<Allocation>& received,
                       Date as_at);

}  // namespace acc::frame

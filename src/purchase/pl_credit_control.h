// The aged creditors of the whole ledger, as the credit control window shows them: each
// supplier's current items aged into four columns by one of three methods at the working
// date, the total, the overdue part and a dispute mark, with the totals of the listed
// suppliers and of the disputed items. The ageing is the sales ledger's
// (sales/sl_credit_control.h) over the purchase tables; the disputed overdue total is
// the plain sum of the disputed overdue items. Sums in whole pence; it only reads.
//
//   CreditControlOptions o;
//   o.method = 2; o.today = company date; o.period_ends = sales::sl_previous_period_ends(co);
//   o.exclude_older = 60;                    // items 60 days old or older count nowhere
//   CreditControl cc = pl_aged_credit(book, o);
#pragma once

#include "frame/book.h"
#include "frame/result.h"
#include "sales/sl_credit_control.h"

namespace acc::purchase {

using frame::Book;
using sales::CreditControl;
using sales::CreditControlOptions;
using sales::CreditControlRow;

// The three methods: 30 day, calendar month, account periods.
inline constexpr int pl_aged_methods = 3;

// Any method outside 1 to 3 ages as 1.
CreditControl pl_aged_credit(const Book& c, CreditControlOptions o);

// The days of "Exclude balances older than", one figure for the whole company.
int pl_credit_exclude_days(const Book& c);
// Stores it under one attempt at the slot's lock: false, with nothing written, when
// another session holds the slot (or the figure is not above 0).
bool pl_credit_exclude_days_save(const Book& c, int days);

}  // namespace acc::purchase

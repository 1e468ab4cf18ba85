// The aged creditors: what the business owes each supplier by the age of the debt, now
// or as at an earlier date, under one of the three ageing methods (30 day, calendar
// month, account periods), with an age limit: the purchase ledger's run of the aged
// position of sales/reports/aged_ledger.h over its own tables.
//
//   sales::AgedAsk ask;  ask.method = 3; ask.max_days = 90;
//   auto r = purchase::aged_creditors(book, ask, printer);
#pragma once

#include "sales/reports/aged_ledger.h"

namespace acc::purchase {

using sales::AgedAccount;
using sales::AgedAsk;
using sales::AgedItem;
using sales::AgedSink;
using sales::AgedStart;
using sales::AgedTotals;

// No age limit, as the window passes it.
inline constexpr int no_age_limit = 999999;

frame::Result<sales::AgedTotals> aged_creditors(const frame::Book& c, const AgedAsk& ask, AgedSink& sink,
                                                size_t page_accounts = 64);

}  // namespace acc::purchase

// The aged debtors: what each customer owes by the age of the debt, now or as at an
// earlier date, under one of the six ageing methods (sales/reports/aged_ledger.h), for
// the aged debtors summary and its compact form.
//
//   sales::AgedAsk ask;  ask.method = 2; ask.items = true; ask.as_at = past_date;
//   auto r = sales::aged_debtors(book, ask, printer);   // printer: an AgedSink
#pragma once

#include "sales/reports/aged_ledger.h"

namespace acc::sales {

frame::Result<AgedTotals> aged_debtors(const Book& c, const AgedAsk& ask, AgedSink& sink, size_t page_accounts = 64);

// The six method names of the report windows' lists.
inline constexpr int aged_debtor_methods = 6;

}  // namespace acc::sales

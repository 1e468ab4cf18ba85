// The sales ledger's repairs of the database fix window: each rebuilds one stored figure
// from the records it derives from, in one transaction under the records' locks
// (frame/procs/ledger_repair.h), with its busy window and its diary event (ledger "A",
// kind "F"). Each gives the number of records it changed; a record held by another user
// past the bounded wait refuses the whole repair with nothing changed.
//
//   auto r = sales::sl_fix_payment_dates(book);   // r.reason() when refused
#pragma once

#include <cstdint>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::sales {

// Last payment date (th_ldate) of every "H", "C" and "D" transaction from its allocations.
frame::Result<int64_t> sl_fix_payment_dates(const frame::Book& c);
// Each customer's balance and tax outstanding from its current transactions.
frame::Result<int64_t> sl_fix_balances(const frame::Book& c);
// The level tax fields of transactions and tax analysis rows from their single totals.
frame::Result<int64_t> sl_fix_tax(const frame::Book& c);
// Current transactions with nothing outstanding moved to history.
frame::Result<int64_t> sl_fix_zero_balances(const frame::Book& c);
// The cost (th_cost) of invoices, debit notes and credit notes from their cost lines.
frame::Result<int64_t> sl_fix_costs(const frame::Book& c);
// A code for every customer whose account code is empty.
frame::Result<int64_t> sl_fix_account_codes(const frame::Book& c);

inline constexpr const char* sl_payment_date_log = "Database Fix: Last payment date corrected";
inline constexpr const char* sl_costs_log = "Database Fix: Costs corrected";

}  // namespace acc::sales

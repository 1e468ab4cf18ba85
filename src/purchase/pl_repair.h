// The purchase ledger's repairs of the database fix window, the twins of the sales
// ledger's (sales/sl_repair.h): each in one transaction under the records' locks, with
// its busy window and diary event; each gives the number of records it changed and a
// record held by another user past the bounded wait refuses it with nothing changed.
#pragma once

#include <cstdint>
#include <vector>

#include "frame/book.h"
#include "frame/procs/ledger_repair.h"
#include "frame/result.h"

namespace acc::purchase {

frame::Result<int64_t> pl_fix_payment_dates(const frame::Book& c);
// Each supplier's balance from its current transactions (ac_balvat is left alone).
frame::Result<int64_t> pl_fix_balances(const frame::Book& c);
frame::Result<int64_t> pl_fix_tax(const frame::Book& c);
frame::Result<int64_t> pl_fix_zero_balances(const frame::Book& c);
frame::Result<int64_t> pl_fix_account_codes(const frame::Book& c);

// The steps that remove the temporary order of a print preview ("99999999"), its header
// and its lines, which older data may still hold.
std::vector<frame::RepairStep> po_preview_steps();

inline constexpr const char* pl_payment_date_log = "Database Fix: Last payment date";

}  // namespace acc::purchase

// What the allocation, deletion, stock and early-settlement procedures of the sales
// ledger share; included only inside src/sales.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales::detail {

inline Decimal r2(const Decimal& d) { return d.round(2); }

// A transaction code as stored (8, right-aligned) and as the logs and messages show it.
std::string tcode_key(std::string_view code);

// The working date: the company's fixed date, else today.
Date working_date(const frame::Book& c);

// An amount as the logs show it ("999,999,999,999,999.99", trimmed).
std::string log_amount(const frame::Book& c, const Decimal& v);

// The name of a transaction kind (the list of 20, the last for kinds outside the known).
std::string kind_name(int type);

// The full amount of a posted transaction: th_value - th_cisded, rounded to 2 places.
Decimal full_amount(const db::Cursor& th);

// Record locks of the sales engine: the frame's holder (frame/procs/record_holds.h), made
// for one table; lock(records, wait) waits the bounded time before the transaction's first
// write (one attempt after it, or with `wait` false).
using HeldRecords = frame::HeldRecords;

}  // namespace acc::sales::detail

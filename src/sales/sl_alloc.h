// Allocation: matching what a customer paid or was credited against what the customer
// owes, and undoing it.
//
//   auto r = sales::sl_allocate(book, payment, invoice);        // as much as both allow
//   auto r = sales::sl_allocate(book, payment, invoice, n("25")); // a part of it
//   if (!r) show(r.reason());                                   // nothing was changed
//
// The algorithm is the one the purchase ledger runs too (frame/procs/allocation.h).
// Each call is one transaction of the company database (a savepoint of the caller's when
// one is open); the transactions it changes are locked, in code order, before it opens (a
// caller that shows one of them in this data session keeps its own lock on it). Both
// sides are read again under their locks, so two workstations allocating against one
// invoice at once never take more than it has outstanding.
//
// The allocation date is the working date; under cash accounting (slot 209 = 2) the date
// of the side that is a payment, bounced payment or refund (kinds 4 to 6), the allocating
// transaction's winning when both are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/allocation.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// ta_value (the amount moved, in the allocating transaction's sign) and ta_date.
using Allocated = frame::Allocated;

// Allocates from `from` (the allocating transaction) to `to` (the target), both th_tcode.
// `amount` (either sign; its size is what moves): none moves as much as both have
// outstanding. Refused, with nothing changed, when either is missing or held by another
// user, they belong to two customers, either has nothing outstanding or both have the same
// sign, or the amount is 0 or more than either has outstanding. `on`: the allocation
// date, given (a contra's own date).
frame::Result<Allocated> sl_allocate(const Book& c, std::string_view from, std::string_view to,
                                     std::optional<Decimal> amount = std::nullopt, std::optional<Date> on = std::nullopt);

// The items of a settlement in one go (a contra's), to be held before the transaction
// opens (frame::HeldItems::hold) and settled by sl_allocate_each.
frame::HeldItems sl_items_to_settle(const Book& c);

// Allocates `from` against each of the held items in turn, as much as both have
// outstanding, dated `on`, in one transaction (frame::allocate_each): the settlement of a
// contra.
frame::Result<std::vector<Allocated>> sl_allocate_each(const Book& c, std::string_view from,
                                                       const frame::HeldItems& items, Date on);

// Allocates `from` to the customer's oldest open items, `amount` (positive) at most,
// passing over disputed items and items held elsewhere (frame::allocate_oldest_first);
// returns what is left.
Decimal sl_allocate_oldest(const Book& c, std::string_view from, std::string_view acode, Decimal amount);

// What undoing the allocations of a transaction touches: the allocating transactions
// whose allocations are all undone (the transaction itself when it allocated; otherwise
// every transaction that allocated to it, with all their allocations, those to others
// too), and every other transaction that is opened again by it, in code order.
using Unallocation = frame::Unallocation;
Unallocation sl_unallocate_plan(const Book& c, std::string_view code);

// The name of a transaction kind as lists and messages show it ("Invoice", "Payment" ...;
// "Unknown" outside the kinds).
std::string sl_kind_name(int type);

// Undoes the allocations of a transaction, whichever side it was on (the plan above), all
// or nothing. A transaction without allocation records gets its full amount outstanding
// again ("Unallocated (oustanding balance fixed)"). Every transaction touched ends with its
// last allocation date the latest of the allocations it still has (empty when none).
// Refused, with nothing changed, when a transaction it touches is held by another user
// (inside a caller's transaction that has written already; before it, they are waited
// for). The value is false when an allocation's target was missing (its record is removed
// and the fault warned about).
frame::Result<bool> sl_unallocate(const Book& c, std::string_view code);
// Undoes every allocation the transaction made as allocating transaction.
frame::Result<bool> sl_unallocate_tcode(const Book& c, std::string_view code);

}  // namespace acc::sales

// Allocation of purchase transactions: matching what was paid to or credited by a
// supplier against what is owed to it, and undoing it (pl_ta).
//
//   auto r = purchase::pl_allocate(book, payment, invoice);          // as much as both allow
//   auto r = purchase::pl_allocate(book, payment, invoice, n("25")); // a part of it
//   if (!r) show(r.reason());                                        // nothing was changed
//
// The sales ledger's algorithm over the purchase tables (frame/procs/allocation.h): each
// call is one transaction of the company database (a savepoint of the caller's when one
// is open); the transactions it changes are locked, in code order, before it opens (one
// attempt each for an allocation; waited for by an unallocation) and read again under
// the locks, so two workstations allocating against one invoice never take more than it
// has outstanding. The allocation date is the working date; under cash accounting
// (slot 213 = 2) the date of the side that is a payment, bounced payment or refund
// (kinds 4 to 6), the allocating transaction's winning when both are.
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

namespace acc::purchase {

using frame::Book;
using Allocated = frame::Allocated;
using Unallocation = frame::Unallocation;

// Allocates from `from` (the allocating transaction) to `to` (the target), both th_tcode.
// Refused, with nothing changed, when either is missing or held by another user, they
// belong to two suppliers, are one and the same, either has nothing outstanding or both
// have the same sign, or the amount is 0 or more than either has outstanding.
// `on`: the allocation date, given (a contra's own date).
frame::Result<Allocated> pl_allocate(const Book& c, std::string_view from, std::string_view to,
                                     std::optional<Decimal> amount = std::nullopt, std::optional<Date> on = std::nullopt);

// The items of a settlement in one go (a contra's), to be held before the transaction
// opens (frame::HeldItems::hold) and settled by pl_allocate_each.
frame::HeldItems pl_items_to_settle(const Book& c);

// Allocates `from` against each of the held items in turn, as much as both have
// outstanding, dated `on`, in one transaction (frame::allocate_each): the settlement of a
// contra.
frame::Result<std::vector<Allocated>> pl_allocate_each(const Book& c, std::string_view from,
                                                       const frame::HeldItems& items, Date on);

// Allocates `from` to the supplier's oldest open items, `amount` (positive) at most,
// passing over disputed items and items held elsewhere (frame::allocate_oldest_first);
// each item it settles, wholly or in part, takes `ptype` as its th_ptype. Returns what
// is left.
Decimal pl_allocate_oldest(const Book& c, std::string_view from, std::string_view acode, Decimal amount,
                           std::string_view ptype);

// What pl_unallocate of `code` would undo and reopen, for a question asked before it.
Unallocation pl_unallocate_plan(const Book& c, std::string_view code);

// Undoes every allocation the transaction took part in: those it made, else every
// allocation of each transaction that allocated to it (to others too). All or nothing;
// a transaction without allocation rows gets its full amount outstanding again. False
// (the rest done) when an allocation's target was missing.
frame::Result<bool> pl_unallocate(const Book& c, std::string_view code);
// Undoes every allocation the transaction made as allocating transaction.
frame::Result<bool> pl_unallocate_tcode(const Book& c, std::string_view code);

// The long name of a kind as messages show it, trimmed ("Invoice", "Bounced Pymnt";
// "[unknown?]" outside the kinds).
std::string pl_kind_name(int type);

}  // namespace acc::purchase

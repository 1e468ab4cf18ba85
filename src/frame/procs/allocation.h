// Allocation between the open items of a ledger (a customer's or a supplier's
// transactions): the one algorithm both the sales and the purchase ledger run over their
// own tables, each through its engine (sales/sl_alloc.h, purchase/pl_alloc.h), which
// passes the ledger's tables and texts. Only those engines call it.
//
// An allocation moves an amount from one transaction's outstanding amount (th_ostdg) to
// the other's and records it as one row of the ledger's allocation table; a transaction
// is "H" exactly when nothing is outstanding. The party's tax balance (ac_balvat, the
// tax in what is outstanding: outstanding_tax() of each current item) moves with every
// outstanding amount an allocation changes. Each call is one transaction of the company
// database (a savepoint of the caller's when one is open); the transactions it changes
// are locked, in code order, before it opens and read again under the locks.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_slots.h"
#include "frame/book.h"
#include "frame/procs/record_holds.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {

// A ledger's side of the allocation: its header and allocation tables (the same field
// names in both ledgers), their orders, and what its texts say.
struct AllocationLedger {
    std::string_view headers;            // "sl_th"
    std::string_view allocations;        // "sl_ta"
    db::IndexOrder by_code;              // headers by th_tcode
    db::IndexOrder by_allocator;         // allocations by ta_tcode + date
    db::IndexOrder by_target;            // allocations by ta_atran + date
    std::string_view letter;             // "S": the prefix of a code users see
    std::string_view parties;            // "customers"
    data::NumberSlot cash_accounting;    // the tax scheme slot (2: cash accounting)
    std::string (*kind_name)(int type);  // the kind's long name, trimmed
    std::string_view accounts;           // "sl_ac": the parties, with ac_balvat
    db::IndexOrder accounts_by_code;     // parties by ac_acode
    int untaxed_status = 0;              // an ac_status whose party keeps no balance (0: none)
    // A transaction without allocation rows whose outstanding amount is set right takes
    // its lock at one attempt, and one held elsewhere is told of and left (else waited for).
    bool fix_tries_once = false;
};

// The tax in what is outstanding of a transaction: th_tax in the proportion th_ostdg /
// th_value, rounded half away from zero to 2 places (0 when th_value is 0; all of it
// while nothing is allocated). A party's ac_balvat is the sum of it over its current
// items, as the balance check (db::Tally::share_of) computes it.
Decimal outstanding_tax(const Decimal& tax, const Decimal& ostdg, const Decimal& value);

struct Allocated {
    Decimal amount;  // ta_value: the amount moved, in the allocating transaction's sign
    Date date;       // ta_date
};

// Allocates `from` to `to` (th_tcode): as much as both have outstanding, or `amount`
// (its size; either sign). Refused, nothing changed, for a missing or held transaction,
// two parties, one and the same transaction, nothing outstanding, equal signs, 0 or more
// than either has outstanding. `on`: the allocation date, whatever the working date and
// the tax scheme would give (a contra settles its items on its own date).
Result<Allocated> allocate(const Book& c, const AllocationLedger& l, std::string_view from, std::string_view to,
                           std::optional<Decimal> amount = std::nullopt, std::optional<Date> on = std::nullopt);

// The items one transaction is to settle in one go (a contra's): found, locked and read
// again under their locks before the caller's transaction opens, only the fields the
// settlement uses; the locks are kept while it lives. allocate_each() takes the items as
// read here and reads them no more: the caller changes none of them meanwhile.
struct HeldItem {
    std::string tcode{};  // th_tcode, at its width
    int64_t recno = 0;
    std::string acode{}, hist{};  // hist without trailing blanks
    Decimal ostdg{}, tax{}, value{};
    int type = 0;
    Date tdate{};
    Date ldate{};
    std::string log{};
};
class HeldItems {
public:
    HeldItems(const Book& c, const AllocationLedger& l) : c_(c), l_(l), locks_(c, std::string(l.headers)) {}

    enum class Hold { held, twice, missing, in_use };
    // Finds `targets` (th_tcode) in one read, locks them in code order (waiting, as the
    // holder waits before a transaction) and reads them again under the locks in one
    // read. `twice`: a target named twice; `missing`: one not found (or gone before its
    // lock); `in_use`: one held by another user. Anything but `held` keeps no lock.
    Hold hold(const std::vector<std::string>& targets);
    // In the order of the targets.
    const std::vector<HeldItem>& items() const { return items_; }

private:
    Book c_;
    const AllocationLedger& l_;
    HeldRecords locks_;
    std::vector<HeldItem> items_;
};

// Allocates `from` against each of the held items in turn, as allocate() with no amount
// would (the smaller of the two outstanding amounts, in the allocating transaction's
// sign), dated `on`, in one transaction: the one settlement of several items (a contra).
// `from` is locked at one attempt and read again under its lock; each item is written
// once and the allocating transaction once, with a log line per allocation. Refused,
// nothing changed, when any allocate() would be refused. The amounts moved, in the order
// of the items.
Result<std::vector<Allocated>> allocate_each(const Book& c, const AllocationLedger& l, std::string_view from,
                                             const HeldItems& items, Date on);

// The automatic allocation of `from` (th_tcode, what it allocates positive: `amount`) to
// its party's current items oldest first, in the headers' order `by_party_status`
// (th_acode + th_hist + date ...): an item in dispute, an item with nothing or less than
// nothing outstanding and an item allocate() refuses (held by another user) are passed
// over; each allocation is allocate()'s, with its log lines and dates. The items that
// hold enough are read first, the rest only when one of them was passed over. Each item
// allocated also takes `item_fields`, in the allocation's own write under its lock.
// Returns what is left of `amount`; no cap on the items.
Decimal allocate_oldest_first(const Book& c, const AllocationLedger& l, db::IndexOrder by_party_status,
                              std::string_view from, std::string_view party, Decimal amount,
                              const std::vector<db::Assignment>& item_fields = {});

// What undoing the allocations of a transaction touches: the allocating transactions
// whose allocations are all undone (the transaction itself when it allocated; otherwise
// every transaction that allocated to it, with all their allocations), and every other
// transaction reopened by it, in code order.
struct Unallocation {
    std::vector<std::string> allocating;
    std::vector<std::string> reopened;
};
Unallocation unallocate_plan(const Book& c, const AllocationLedger& l, std::string_view code);

// Undoes the allocations of a transaction (the plan above; `only_allocating`: only those
// it made), all or nothing. A transaction without allocation rows gets its full amount
// outstanding again ("Unallocated (oustanding balance fixed)"); one whose own allocations
// are undone keeps what others allocated to it. Every transaction touched ends with its
// last allocation date the latest of the allocations it still has. Refused, nothing
// changed, when a transaction it touches is held by another user. The value is false when
// an allocation's target was missing (the row is removed and the fault warned about), and,
// nothing changed, when the ledger's fix tries its lock once and another user holds it
// ("Unable to update outstanding balance on ...", told through the host).
Result<bool> unallocate(const Book& c, const AllocationLedger& l, std::string_view code, bool only_allocating);

}  // namespace acc::frame

// The aged position of a ledger's accounts, now or as at an earlier date, as the aged
// debtors and aged creditors reports print it: the accounts in visible code order, each
// with its four age columns and total (and, asked, its open items), handed to a sink a
// page of accounts at a time, and the totals of the accounts handed over. It only reads.
//
// Now (the as-at date blank or today): the accounts with a balance, their open items
// (status "C") at their outstanding amounts, filtered by department and dispute.
// As at an earlier date: every account; each posted item ("C" or "H") dated on or before
// the date, at its net value (th_value - th_cisded) less what it allocated and plus what
// was allocated to it on or before the date (frame/procs/ageing.h); no department or
// dispute filter (an item whose last allocation, th_ldate, is on or before the date, or
// that no allocation ever moved, owes then what it owes today, and its allocations are not
// read). Both age with the one rule of frame/procs/ageing.h.
//
// Now, when only the accounts' figures are asked for (no items, every department and
// item, no age limit, and under the period methods three period ends), each account's
// columns, overdue amount and count of items are summed inside the database over its
// open items, split by the date its method ages on: the same figures to the penny, with
// no item brought into the program. Past the first screen's accounts the reads go
// through a page cache of bounded size, not the memory map, so the run takes the same
// memory however large the ledger; each batch of accounts is read in one read
// transaction.
//
//   struct Printer : sales::AgedSink { void accounts(std::span<const AgedAccount> page) override; };
//   auto r = sales::aged_debtors(book, ask, printer);      // sales/reports/sl_aged_debtors.h
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// The department choice of every account and item: all of them.
inline constexpr const char* aged_all_departments = "##ALL##";

struct AgedAsk {
    Date as_at;                    // blank or the clock's today: the position now
    int method = 1;                // 1 to 6 (purchases 1 to 3); any other value ages as 1
    bool exclude_in_credit = false;  // leave out accounts whose total is below 0
    bool items = false;            // hand each account's open items over with it
    bool exclude_disputed = false; // now only: leave out the items in dispute
    std::string department = aged_all_departments;  // now only: "##ALL##", 8 blanks (none) or a code
    int max_days = -1;             // items older than this many days count nowhere; below 0: no limit
    Date age_at;                   // now: the date the items are aged and counted overdue at (blank: today)
};

struct AgedItem {
    std::string tcode;
    Date tdate, pdate;
    int type = 0;
    Decimal value;        // th_value now; the net value at an earlier date
    Decimal outstanding;  // th_ostdg now; rebuilt at an earlier date
    std::string ref, desc;
    bool disputed = false;  // as the item stands today
    bool rebuild = false;   // at an earlier date: its allocations were read to find what it owed
};

struct AgedAccount {
    std::string acode, accno, name;
    std::array<Decimal, 4> columns{};  // the newest debt ... the oldest
    Decimal total;                     // the sum of the columns
    Decimal overdue;                   // due before the reference date, or with no due date
    std::vector<AgedItem> items;       // asked for: every counted item, in reading order
};

// What the run ages against, before the first account.
struct AgedStart {
    bool past = false;       // the position at an earlier date
    Date reference;          // today, or the as-at date
    int method = 1;          // the method in force
    std::array<Date, 3> period_ends{};  // the three ends before the reference period (blank: none)
};

struct AgedTotals {
    std::array<Decimal, 4> columns{};
    Decimal total, overdue;
    int64_t accounts = 0;  // handed over
    int64_t items = 0;     // counted on those accounts
};

class AgedSink {
public:
    virtual ~AgedSink() = default;
    virtual void start(const AgedStart&) {}
    // The next accounts to print, in visible code order.
    virtual void accounts(std::span<const AgedAccount> page) = 0;
    // How many accounts it prints before it begins its next page (0: not known). A sink
    // that knows is handed each batch as soon as it is aged, the batch sized to the room.
    virtual size_t room() const { return 0; }
};

// A ledger's tables as the aged reports read them: its accounts in visible code order,
// its items by account + status + date, its allocations by allocating and by allocated
// item, and the number of ageing methods it has.
struct AgedTables {
    db::IndexOrder accounts, items, allocations_made, allocations_received;
    int methods = 6;
};

frame::Result<AgedTotals> aged_ledger(const Book& c, const AgedTables& t, const AgedAsk& ask, AgedSink& sink,
                                      size_t page_accounts = 64);

// The ends of the three account periods before the one holding `d` (from the period
// list through nl_period_spans), newest first, blank where there are none; the current
// period ends when no period holds it.
std::array<Date, 3> period_ends_before(const Book& c, Date d);

}  // namespace acc::sales

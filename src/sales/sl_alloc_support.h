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

// Record locks on several records of one table, held until release() or the end of the
// object. A record the data session's own work area of the table holds already (a window
// that shows it) is left to that holder: it is neither taken nor given back here.
//
// Before a transaction has written, each record is waited for (the host breathes meanwhile);
// inside one that has written, each gets one attempt, so nothing waits while the database is
// held. Taken in the order given: callers pass them in key order, so two sessions locking
// overlapping sets never wait on each other in a ring.
class HeldRecords {
public:
    HeldRecords(const frame::Book& c, std::string table) : c_(c), table_(std::move(table)) {}
    ~HeldRecords() { release(); }
    HeldRecords(const HeldRecords&) = delete;
    HeldRecords& operator=(const HeldRecords&) = delete;

    // Locks every record; `wait` false: one attempt each. False, with none of those taken
    // here kept, when one could not be had (refused() names it).
    bool lock(const std::vector<int64_t>& records, bool wait);
    void release();
    int64_t refused() const { return refused_; }

private:
    frame::Book c_;
    std::string table_;
    std::vector<int64_t> held_;
    int64_t refused_ = 0;
};

}  // namespace acc::sales::detail

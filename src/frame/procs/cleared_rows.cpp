// The shared steps of the ledgers' clear-downs (see cleared_rows.h).
#include "frame/procs/cleared_rows.h"

#include <algorithm>
#include <iterator>

#include "platform/db/cursor.h"

namespace acc::frame {

bool hold_doomed(HeldRecords& held, std::string_view table, std::vector<int64_t>& records,
                 const std::function<std::vector<int64_t>()>& read_again) {
    // With no lock refused in this single try, `records` stands as first read and `read_again` is
    // not called.
    if (held.lock_many(table, records, LockWait::once)) return true;
    if (!held.lock_many(table, records)) return false;
    std::vector<int64_t> now = read_again(), added;
    // Both lists must be in rising order for this. If {3, 5, 9} were held and the second read
    // gives {5, 9, 12}, only 12 still needs a lock.
    std::set_difference(now.begin(), now.end(), records.begin(), records.end(), std::back_inserter(added));
    records = std::move(now);
    return held.lock(table, added, LockWait::once);
}

void delete_rows_of(Borrowed& tables, const char* table, const db::IndexOrder& order, std::string_view field,
                    const std::set<std::string>& codes) {
    db::Cursor& cur = tables.open(table);
    cur.set_order(order);
    // Record numbers are gathered first, so the scan has ended before any row is marked deleted.
    std::vector<int64_t> doomed;
    cur.scan_prefixes_fields({codes.begin(), codes.end()}, {field}, [&](int64_t recno, const std::vector<Value>&) {
        doomed.push_back(recno);
        return true;
    });
    std::sort(doomed.begin(), doomed.end());
    cur.delete_each_at(doomed);
}

}  // namespace acc::frame

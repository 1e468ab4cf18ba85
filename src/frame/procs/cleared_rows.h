// What the clear-downs of the ledgers share: the transactions a clear-down takes held
// as they were read before its transaction and as they read under it, and their rows of
// another table removed in one statement.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "frame/procs/record_holds.h"

namespace acc::frame {

// The record numbers (`recno`) of the rows a clear-down read, in rising numbers.
template <class Row>
std::vector<int64_t> record_numbers(const std::vector<Row>& rows) {
    std::vector<int64_t> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.push_back(r.recno);
    std::sort(out.begin(), out.end());
    return out;
}

// Holds `records`, what a clear-down read under its transaction (in rising numbers). In
// one attempt nothing can have changed since the read, the transaction holding the
// write lock; where another user holds one, they are waited for (the transaction gives
// the write lock up meanwhile while it has written nothing), read again under the locks
// through `read_again` (into `records`), and those the second read adds get one attempt
// each. False, nothing of this call kept, when one is held by another user.
bool hold_doomed(HeldRecords& held, std::string_view table, std::vector<int64_t>& records,
                 const std::function<std::vector<int64_t>()>& read_again);

// Marks deleted the records of `table` whose `field` is one of `codes` (not empty), found
// in one read through `order`, whose key begins with that field at its width: each code's
// records and no other.
void delete_rows_of(Borrowed& tables, const char* table, const db::IndexOrder& order, std::string_view field,
                    const std::set<std::string>& codes);

}  // namespace acc::frame

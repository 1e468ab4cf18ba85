// The record-lock holder of the engines: a bounded wait before the transaction's first
// write, one attempt after it.
#include "frame/procs/record_holds.h"

#include <algorithm>
#include <numeric>

#include "platform/db/cursor.h"
#include "platform/db/session.h"

namespace acc::frame {

bool HeldRecords::take(std::string_view table, int64_t recno, LockWait wait, int half_seconds) {
    db::Database& db = c_.data.database_of(table);
    db::LockFile& lf = c_.data.locks(db);
    if (lf.holds_record(table, recno)) return true;  // this data session's own: its holder keeps it
    bool had = lf.try_lock_record(table, recno);
    if (!had && wait == LockWait::bounded) {
        int left = half_seconds >= 0 ? half_seconds : c_.state.get<LockPatience>().half_seconds;
        had = c_.data.lock_record_in_order(table, recno, [&] {
            c_.host.breathe();
            return left-- > 0;
        });
    }
    if (had) held_.emplace_back(std::string(table), recno);
    return had;
}

bool HeldRecords::lock(std::string_view table, const std::vector<int64_t>& records, LockWait wait, int half_seconds) {
    refused_ = 0;
    const size_t before = held_.size();
    db::LockFile* lf = nullptr;  // found at the first record to lock
    auto free_here = [&](int64_t recno) { return recno > 0 && !lf->holds_record(table, recno); };
    for (size_t i = 0; i < records.size(); ++i) {
        const int64_t recno = records[i];
        if (recno <= 0) continue;
        if (!lf) lf = &c_.data.locks(c_.data.database_of(table));
        // A run of consecutive numbers none of which this session holds is asked for in
        // one attempt; where another holder has one of them, each is taken on its own.
        size_t run = 1;
        if (free_here(recno))
            while (i + run < records.size() && records[i + run] == recno + static_cast<int64_t>(run) &&
                   free_here(records[i + run]))
                ++run;
        if (run > 1 && lf->try_lock_records(table, recno, static_cast<int64_t>(run))) {
            for (size_t k = 0; k < run; ++k) held_.emplace_back(std::string(table), recno + static_cast<int64_t>(k));
            i += run - 1;
            continue;
        }
        if (take(table, recno, wait, half_seconds)) continue;
        give_back(before);  // none of this call's records stay held
        refused_ = recno;
        return false;
    }
    // Reads from here on see the records taken as locked.
    if (held_.size() > before) c_.environment().advance_epoch();
    return true;
}

bool HeldRecords::lock_many(std::string_view table, std::vector<int64_t> records, LockWait wait, int half_seconds) {
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    records.erase(records.begin(), std::upper_bound(records.begin(), records.end(), int64_t{0}));
    if (records.size() >= many) {
        std::vector<int64_t> stretch(static_cast<size_t>(records.back() - records.front() + 1));
        std::iota(stretch.begin(), stretch.end(), records.front());
        if (lock(table, stretch, LockWait::once)) return true;
    }
    return lock(table, records, wait, half_seconds);
}

bool HeldRecords::lock(db::Cursor& cur, LockWait wait, int half_seconds) {
    if (cur.eof()) return true;
    if (!cur.table_locked() && !lock(cur.code(), cur.recno(), wait, half_seconds)) return false;
    cur.refresh_keys();
    return true;
}

bool HeldRecords::lock_whole(std::string_view table) {
    refused_ = 0;
    if (!c_.data.locks(c_.data.database_of(table)).try_lock_table(table)) return false;
    whole_.emplace_back(table);
    c_.environment().advance_epoch();  // reads from here on see its records as locked
    return true;
}

void HeldRecords::release() {
    give_back(0);
    for (const std::string& table : whole_) c_.data.locks(c_.data.database_of(table)).unlock_table(table);
    whole_.clear();
}

void HeldRecords::give_back(size_t from) {
    // Each table's records in one call: the lock file gives back the stretch from the
    // first to the last at once where this session holds nothing between them.
    // Held in order already when taken in rising numbers, a table at a time.
    const auto first = held_.begin() + static_cast<std::ptrdiff_t>(from);
    if (!std::is_sorted(first, held_.end())) std::sort(first, held_.end());
    std::vector<int64_t> records;
    for (size_t i = from; i < held_.size();) {
        const std::string& table = held_[i].first;
        records.clear();
        size_t end = i;
        for (; end < held_.size() && held_[end].first == table; ++end) records.push_back(held_[end].second);
        c_.data.locks(c_.data.database_of(table)).unlock_records(table, records);
        i = end;
    }
    held_.resize(from);
}

}  // namespace acc::frame

// The record-lock holder of the engines: a bounded wait before the transaction's first
// write, one attempt after it.
#include "frame/procs/record_holds.h"

#include <algorithm>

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
    for (int64_t recno : records) {
        if (recno <= 0) continue;
        if (take(table, recno, wait, half_seconds)) continue;
        // None of this call's records stay held.
        db::LockFile& lf = c_.data.locks(c_.data.database_of(table));
        for (size_t i = before; i < held_.size(); ++i) lf.unlock_record(held_[i].first, held_[i].second);
        held_.resize(before);
        refused_ = recno;
        return false;
    }
    // Reads from here on see the records taken as locked.
    if (held_.size() > before) c_.environment().advance_epoch();
    return true;
}

bool HeldRecords::lock(db::Cursor& cur, LockWait wait, int half_seconds) {
    if (cur.eof()) return true;
    if (!cur.table_locked() && !lock(cur.code(), cur.recno(), wait, half_seconds)) return false;
    cur.refresh_keys();
    return true;
}

void HeldRecords::release() {
    for (const auto& [table, recno] : held_) c_.data.locks(c_.data.database_of(table)).unlock_record(table, recno);
    held_.clear();
}

}  // namespace acc::frame

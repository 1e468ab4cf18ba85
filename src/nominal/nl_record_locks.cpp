// Locks on several records of a table, taken one after the other with a bounded wait.
#include "nominal/nl_record_locks.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "frame/session.h"

namespace acc::nominal {

bool RecordLocks::lock(const std::vector<int64_t>& records, int tries) {
    db::Database& db = c_.data.database_of(table_);
    db::LockFile& locks = c_.data.locks(db);
    refused_ = 0;
    for (int64_t recno : records) {
        if (std::find(held_.begin(), held_.end(), recno) != held_.end()) continue;
        bool had = false;
        for (int attempt = 1; attempt <= tries && !had; ++attempt) {
            had = locks.try_lock_record(table_, recno);
            if (!had && attempt < tries) {
                c_.host.breathe();
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        }
        if (!had) {
            release();
            refused_ = recno;
            return false;
        }
        held_.push_back(recno);
    }
    c_.environment().advance_epoch();  // reads from here on see the records as locked
    return true;
}

void RecordLocks::release() {
    if (held_.empty()) return;
    db::LockFile& locks = c_.data.locks(c_.data.database_of(table_));
    for (int64_t recno : held_) locks.unlock_record(table_, recno);
    held_.clear();
}

}  // namespace acc::nominal

// Locks between sessions and processes: open-file-description byte-range locks on the
// lock file beside a database. Each data session has its own file description, so two
// sessions of one process contend exactly as two processes do; locks vanish with the
// process that held them.
//
// Byte map of the lock file: table t (a stable number from its code) owns the range
// [t<<32, (t+1)<<32): byte 0 of it is "table open" (shared while open shared, exclusive
// while open exclusively), byte r is record r, bytes 1.. are the whole-table file lock.
// Byte 1 of the file is the data-set lock (exclusive use of a whole company).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace acc::db {

class LockFile {
public:
    explicit LockFile(const std::string& path);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static uint64_t table_id(std::string_view code);

    // Each try_ call is one attempt: true when held, false when another holder has it.
    bool try_open_shared(std::string_view code);
    bool try_open_exclusive(std::string_view code);
    void release_open(std::string_view code);

    bool try_lock_record(std::string_view code, int64_t recno);
    void unlock_record(std::string_view code, int64_t recno);
    bool try_lock_table(std::string_view code);
    void unlock_table(std::string_view code);

    bool try_lock_dataset(bool exclusive);
    void unlock_dataset();

    // True when some other holder has a lock that conflicts with a write lock on the record.
    bool record_held_elsewhere(std::string_view code, int64_t recno);

private:
    bool try_lock(uint64_t start, uint64_t len, bool write);
    void unlock(uint64_t start, uint64_t len);
    bool conflicts(uint64_t start, uint64_t len, bool write);
    int fd_ = -1;
    std::string path_;
};

}  // namespace acc::db

// Locks between sessions and processes: open-file-description byte-range locks on the
// lock file beside a database. Each data session has its own file description, so two
// sessions of one process contend exactly as two processes do; locks vanish with the
// process that held them.
//
// Byte map of the lock file: table t (a stable number from its code) owns the range
// [t<<32, (t+1)<<32): byte 0 of it is "table open" (shared while open shared, exclusive
// while open exclusively), byte r is record r, bytes 1.. are the whole-table file lock.
// Byte 1 of the file is the data-set lock (exclusive use of a whole company). Byte 2
// (network_byte) is held shared by every connection that reached the database through a
// network file system, for as long as it is open; a local opening holds it exclusively
// for the moment it switches the database from the rollback journal to the write-ahead
// log (database.h). Byte 3 (journal_byte) is held exclusively by a connection through a
// network file system while it finds out the journal and switches it, so two of them
// never stand in each other's way.
//
// Holder marks lie in a zone of their own above every table's range (table t's marks in
// the range of t + 2^23, byte r for record r): a shared lock that the session holding a
// record's soft-lock stamp keeps for as long as it holds the stamp, so that a stamp whose
// holder no longer runs can be told from a live one. Being shared and apart, a mark meets
// no record, table or data-set lock.
//
// Queue places lie in a zone of their own from byte 2^62: record r of table t owns the 64
// bytes from 2^62 + ((t << 32 | r) << 6), a ring of places. A session that waits for a
// record takes the place after the last one held (an exclusive lock on its byte) and may
// take the record only once no place ahead of its own is held; while any place is held,
// a session that is not waiting (a first attempt, a single attempt, a holder that just
// gave the record up and wants it again) is refused the record and joins the queue when
// it waits. So waiters are served in the order they came, and a bounded wait ends in
// the record under steady load. A waiter that gives up leaves its place; one that dies
// loses it with its locks.
//
// A lock file bound to a database keeps the record and table locks given up while that
// database's transaction holds uncommitted changes until the transaction ends, so nobody reads
// a record whose change is not yet committed. In a folder that cannot be written the file
// is opened for reading: locks are then shared locks, which still meet other writers'
// locks; without a lock file at all every lock is granted (nobody can write there).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace acc::db {

class Database;

inline constexpr uint64_t network_byte = 2;
inline constexpr uint64_t journal_byte = 3;

class LockFile {
public:
    explicit LockFile(const std::string& path, Database* db = nullptr);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    static uint64_t table_id(std::string_view code);

    // Each try_ call is one attempt: true when held, false when another holder has it.
    bool try_open_shared(std::string_view code);
    bool try_open_exclusive(std::string_view code);
    void release_open(std::string_view code);

    bool try_lock_record(std::string_view code, int64_t recno);
    // Records first .. first+count-1 of a table in one attempt: all of them are held
    // after it, or (another holder having one of them) none was taken.
    bool try_lock_records(std::string_view code, int64_t first, int64_t count);
    // True when this lock file holds the record (a caller's lock taken before, or the
    // table's lock).
    bool holds_record(std::string_view code, int64_t recno) const;
    void unlock_record(std::string_view code, int64_t recno);
    // Gives up records first .. first+count-1 (those held) as unlock_record does each.
    void unlock_records(std::string_view code, int64_t first, int64_t count);
    // Gives up the records of `records` (ascending) as unlock_record does each, in one
    // call over the whole stretch from the first to the last where nothing between them
    // is held here: giving up a byte this description does not hold leaves other
    // holders' locks on it as they are.
    void unlock_records(std::string_view code, const std::vector<int64_t>& records);
    bool try_lock_table(std::string_view code);
    void unlock_table(std::string_view code);

    bool try_lock_dataset(bool exclusive);
    void unlock_dataset();

    // True when some other holder has a lock that conflicts with a write lock on the record.
    bool record_held_elsewhere(std::string_view code, int64_t recno);

    // A place in the queue of the sessions waiting for a record, for as long as it lives:
    // while it does, this lock file's attempts at the record succeed only in its turn.
    // Without a place (every place of the ring held) its attempts are those of a first
    // attempt: refused while others wait. A lock file for reading keeps no queue.
    class Waiting {
    public:
        Waiting(LockFile& locks, std::string_view code, int64_t recno);
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;
        bool has_place() const { return place_ >= 0; }

    private:
        LockFile& locks_;
        uint64_t ring_ = 0;
        int place_ = -1;
    };

    // The holder mark of a record: taken (shared, so several may hold it), given up, and
    // whether anyone holds it, this description included.
    bool hold_mark(std::string_view code, int64_t recno);
    void release_mark(std::string_view code, int64_t recno);
    bool mark_held(std::string_view code, int64_t recno);

    // Called by the bound database: its transaction ended / it is closing.
    void release_deferred();
    void unbind() { db_ = nullptr; }

private:
    bool try_lock(uint64_t start, uint64_t len, bool write);
    // Gives up a range now, or at the end of the bound database's write transaction
    // (true: set aside for then).
    bool release(uint64_t start, uint64_t len);
    // Gives up a range except the record bytes still held (those of a table locked
    // whole here included).
    void release_now(uint64_t start, uint64_t len);
    bool conflicts(uint64_t start, uint64_t len, bool write);
    // The queue: the places of `ring` that other holders have (a bit each), and whether a
    // record may be taken now by this lock file (no place ahead of its own, or none at
    // all when it holds none), for the records first .. first+count-1.
    uint64_t places_held_elsewhere(uint64_t ring);
    bool may_take(uint64_t first_record_byte, uint64_t count);
    struct Place {
        int place, first;  // its own, and the first held ahead of it when it was taken
    };
    int fd_ = -1;
    bool read_only_ = false;
    std::string path_;
    Database* db_ = nullptr;
    std::set<uint64_t> records_;  // record bytes held
    // The first byte of each table range locked whole here, once for each holder of it (a
    // work area's table lock, an engine's holder): the range goes when the last lets it go.
    std::multiset<uint64_t> tables_;
    // Record bytes given up while their release waits for the end of the transaction:
    // still held by the description until then.
    std::set<uint64_t> kept_;
    std::set<uint64_t> marks_;    // holder-mark bytes held
    std::map<uint64_t, Place> places_;  // queue places held, by their ring's first byte
    std::vector<std::pair<uint64_t, uint64_t>> deferred_;
};

}  // namespace acc::db

// The databases of one user session: one SQLite file per folder (system folder,
// company data folder, company reports folder), opened on first use and shared by
// every data session of that user session.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/layout.h"
#include "platform/sys/date.h"

struct sqlite3;

namespace acc::db {

class Database;
class LockFile;
namespace detail {
class StatementCache;
class StatementPool;
struct KeyFunctionState;
}

struct Folders {
    Folders(std::string system_folder = {}, std::string data_folder = {}, std::string reports_folder = {},
            std::string scratch_folder = {})
        : system(std::move(system_folder)), data(std::move(data_folder)), reports(std::move(reports_folder)),
          scratch(std::move(scratch_folder)) {}
    std::string system;   // app_system_path
    std::string data;     // app_data_path
    std::string reports;  // app_report_path
    std::string scratch;  // this workstation's scratch tables, in the temp folder
};

// Database file and lock file names inside a folder.
inline constexpr const char* database_file_name = "tables.db";
inline constexpr const char* lock_file_name = "tables.lck";

// True when `dir` lies on a network file system (NFS, SMB/CIFS, any FUSE mount, and the
// like), told by statfs. The shared memory of a write-ahead log reaches no other
// computer there, so a database in such a folder keeps a rollback journal instead.
bool on_network_file_system(const std::string& dir);

// Where a database's folder lies, for its journal: found out with statfs (detect) or as
// the caller says.
enum class Medium { detect, local, network };

class Connections;

class Environment {
public:
    explicit Environment(Folders folders = {});
    // An environment over other folders that uses the connections of `shared` (and its
    // settings as they are now): a user session keeps one connection per database, so
    // a look into another company's folders opens none of its own beside the session's.
    Environment(Folders folders, Environment& shared);
    ~Environment();
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

    // Folder paths; changing them (company change) closes nothing already open.
    Folders& folders() { return folders_; }
    const std::string& path_of(Folder f) const;

    // Regional date format; an index that uses DTOC keeps the format it was built with.
    DateFormat date_format;
    // The company's stock code size (app_sc_codesize) for the keys that name it, used when
    // a table's orders are rebuilt; an index keeps the size it was built with.
    int stock_code_size = 20;

    // Opens every database of this environment for reading only. A folder that cannot
    // be written (read-only files or directory, read-only medium) is opened so anyway.
    bool read_only = false;

    // Tells whether a folder lies on a network file system; on_network_file_system when
    // not set.
    std::function<bool(const std::string& dir)> network_folder;

    // The database of a folder kind, or of a folder by path; created on first use. One
    // connection per folder, however its path is spelt ("data", "data/", a link to it).
    Database& database(Folder f);
    Database& database_at(const std::string& dir);
    // True when this environment (or one sharing its connections) has the folder's
    // database open.
    bool is_open(const std::string& dir) const;
    // Closes the database connection of a folder (after every data session closed its tables).
    void release(const std::string& dir);

    // Read-ahead of record moves is kept only within one epoch. The window runtime
    // advances it at every event it dispatches, so each user action sees other
    // sessions' latest writes; taking a lock or beginning a transaction advances it too.
    unsigned epoch() const { return epoch_; }
    void advance_epoch() { ++epoch_; }

    // Waits for a record lock another session held, made by the sessions of this
    // environment so far.
    uint64_t record_lock_waits() const { return record_lock_waits_; }
    void note_record_lock_wait() { ++record_lock_waits_; }

private:
    unsigned epoch_ = 1;
    uint64_t record_lock_waits_ = 0;
    Folders folders_;
    std::shared_ptr<Connections> dbs_;
};

class Database {
public:
    // Opens (or creates) the folder's database; for reading only when `read_only` is set
    // or when the folder or its database file cannot be written.
    //
    // A database keeps a write-ahead log, except in a folder on a network file system:
    // there it keeps the rollback journal, and one found with a write-ahead log is
    // switched over, or refused (err_table_in_use, naming the folder, nothing written)
    // while another connection holds it. A database in the rollback journal is switched
    // to the write-ahead log by a local opening only when no workstation holds it
    // through the network (see locks.h, network_byte).
    explicit Database(std::string dir, bool read_only = false, Medium medium = Medium::detect);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& dir() const { return dir_; }
    std::string lock_path() const;
    // True when the database was opened for reading only; every write is refused with
    // err_read_only.
    bool read_only() const { return read_only_; }
    // True when its folder lies on a network file system.
    bool on_network() const { return network_; }
    // The journal in use, as SQLite names it: "wal" (write-ahead log) or "delete"
    // (rollback journal).
    std::string journal_mode();

    // Writes a copy of the whole database, as it stands at one moment, into `dir` as its
    // database file, in place of any there (whose connections must be closed).
    void copy_to(const std::string& dir);

    bool has_table(std::string_view code);
    // Makes the table with its key columns and indexes; an existing table is brought up
    // to the declared layout (new fields added, changed keys rebuilt).
    void create_table(const TableDef& def, const DateFormat& fmt = {});
    void drop_table(std::string_view code);
    std::vector<std::string> table_codes();

    // Transactions nest: the outermost begin/commit is the SQL transaction, inner ones
    // are savepoints. rollback() undoes the innermost level.
    //
    //
    // begin() takes the database write lock at once, so what a transaction read is still
    // so when it writes. Lock order (see README.md): no session waits for a record lock
    // while its transaction holds the write lock with changes in it; a wait before the
    // transaction's first write gives the write lock up meanwhile (release_write_lock,
    // retake_write_lock), and a record lock given up after a write stays held until the
    // transaction ends.
    void begin();
    // ---- reads outside a transaction, in one read transaction
    // Outside a transaction every statement opens and ends a read transaction of its own
    // on the log (locks on its shared memory each time). Between begin_shared_read and
    // end_shared_read (nested: the outermost pair counts) the reads share one, whose
    // snapshot is taken at its first read. It never reads anything older than these
    // rules allow: taking a record or table lock ends the snapshot (renew_shared_read),
    // so what is read under the lock is read after it was taken; begin() takes the write
    // lock in it while its snapshot is the newest, ends it otherwise; the end of the
    // transaction begins a new one; a write outside one ends it for good (commits at once).
    // SharedRead below is the guard.
    void begin_shared_read();
    void end_shared_read();
    // Ends the shared read's snapshot: the next read takes a new one. For the layer's
    // locks; nothing when no shared read is open.
    void renew_shared_read();
    // Ends the shared read's transaction for a wait (a record lock waited for, while window
    // events run: nothing read meanwhile is held to one moment); resume_shared_read opens
    // one again when the shared read is still begun. True when one was open.
    bool pause_shared_read();
    void resume_shared_read() { open_shared_read(); }
    // The number of the shared read's snapshot now taken (0: none is). Each snapshot has
    // a number of its own; a lock that leaves it standing (renew_shared_read) keeps it.
    uint64_t read_snapshot() const;
    // True while the reads share one read transaction opened in SQL.
    bool shared_read_open() const { return reading_; }
    // Begins a level that is opened in SQL only when something is written inside it: a
    // level nobody writes in costs nothing, and committing it only closes it.
    void begin_deferred();
    // Keeps the innermost level begun whole: the levels begun inside it, until it ends,
    // are part of it instead of savepoints (work that is undone whole whenever a part of
    // it fails, as a batch posting is, pays for no savepoint). Such an inner level
    // undone after it wrote cannot give back what it wrote: the whole level's commit
    // then fails (DbError err_storage, the transaction left to be rolled back), so
    // nothing of it is ever kept half. Nothing when no level is begun or one below is
    // kept whole already.
    void keep_whole();
    void commit();
    void rollback();
    int transaction_depth() const { return depth_; }
    // True when the innermost level begun is open in SQL (begun, or written in when deferred).
    bool innermost_level_open() const { return depth_ > 0 && open_ == depth_ && !inside_whole(); }
    // True while this connection holds the database write lock.
    bool holds_write_lock() const { return open_ > 0; }
    // The hold of the write lock this connection is in (each hold a number of its own), 0
    // while it holds none: no other connection commits while one lasts, so what this
    // connection read in it stays so unless this connection changes it.
    uint64_t write_hold() const { return open_ > 0 ? holds_ : 0; }
    // The levels this connection undid so far (rollbacks of transactions and savepoints).
    uint64_t rollbacks() const { return rollbacks_; }
    // True while the transaction holds changes that are not committed yet.
    bool has_uncommitted_writes() const { return open_ > 0 && wrote_; }
    // Pins the write lock of the begun transaction (taking it again first when a wait
    // gave it up): while pinned it is never given up, so what was read under it for
    // writing at commit (a counter lease's numbers) stays so. unpin_write_lock undoes
    // one pin.
    void pin_write_lock();
    void unpin_write_lock() {
        if (pins_ > 0) --pins_;
    }
    // True when no wait may give the write lock up: the transaction holds changes or
    // its write lock is pinned. A record held elsewhere is then refused at once.
    bool keeps_write_lock() const { return open_ > 0 && (wrote_ || pins_ > 0); }
    // Called before every write: refuses it in a read-only database (naming `what`) and
    // takes the write lock of a begun transaction whose lock was given up.
    void will_write(std::string_view what = {});
    // Gives up the write lock of a transaction that has not written yet and is not
    // pinned (true when it did), for a wait; retake_write_lock takes it again.
    bool release_write_lock();
    void retake_write_lock();

    // ---- index orders built once, for a large load
    // Sets a table's index orders aside inside the open transaction: its indexes are
    // dropped now and built again from all its records before the transaction commits,
    // sorting each key once instead of inserting every record into each index. Worth it
    // when the load writes more records than the table held. The orders stay in effect
    // for every reader: other connections see the table as committed (with its
    // orders), and a read in an order of the table through this connection builds them
    // again first (the work areas do it). Only in the transaction itself, with no
    // nested level begun: false, and nothing done, otherwise, or when the table's
    // orders were set aside before in this transaction. A rollback brings the indexes
    // back; a key that cannot be built makes the commit fail (DbError) and leaves the
    // transaction open, to be rolled back.
    bool defer_orders(std::string_view code);
    // True while the table's orders are set aside in this transaction.
    bool orders_deferred(std::string_view code) const {
        return !deferred_.empty() && deferred_missing(code);
    }
    // Builds the table's set-aside orders again now (a read needs them).
    void restore_orders(std::string_view code);

    // Changes whenever another connection committed a change to this file (not with this
    // connection's own commits, which the table stamps below count).
    unsigned others_version();
    // Savepoints this connection opened in SQL so far (nested levels that were written in).
    uint64_t savepoints_opened() const { return savepoints_; }

    // Moves whenever a table may have changed for this connection: a write to it through
    // this connection, a rollback, or a commit by another connection; not when this
    // connection commits what it wrote. For caches of a table's contents kept across
    // transactions.
    struct ChangeStamp {
        uint64_t own = 0, rollbacks = 0;
        unsigned others = 0;
        uint64_t hold = 0;  // the hold of the write lock `others` was read in (0: none)
        bool operator==(const ChangeStamp& o) const {
            return own == o.own && rollbacks == o.rollbacks && others == o.others;
        }
    };
    ChangeStamp change_stamp(std::string_view code);
    // True when the table cannot have changed for this connection since `since` was
    // taken (as comparing change_stamp tells). No other connection commits while this one
    // holds the write lock, so within one hold the other connections' version is read
    // once: `since` keeps the hold it was last found unchanged in.
    bool unchanged(std::string_view code, ChangeStamp& since);
    // The counter of this connection's writes to a table (kept by its work areas).
    uint64_t& table_writes(std::string_view code);

    // State the layers above keep per connection (caches of what this database holds),
    // made on first use and gone with the connection.
    template <class T>
    T& state() {
        auto& p = states_[std::type_index(typeid(T))];
        if (!p) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

    sqlite3* handle() { return db_; }
    detail::StatementCache& statements() { return *cache_; }
    // Where the work areas of this connection leave their read statements when they close.
    const std::shared_ptr<detail::StatementPool>& statement_pool() const { return pool_; }
    detail::KeyFunctionState& key_state() { return *key_state_; }
    // Counts the writes made through this connection (read-ahead is dropped when it moves).
    uint64_t write_generation() const { return write_gen_; }
    void note_write() { ++write_gen_; }
    // Brings a table's stored layout up to its declaration once per connection.
    void check_layout(const TableDef& def, const DateFormat& fmt);
    // Runs SQL with no result rows; throws DbError(err_storage) on failure.
    void exec(const std::string& sql);

    // Records the table's layout and the date format and stock code size its keys were
    // built with.
    void store_layout(const TableDef& def, const DateFormat& fmt, int code_size = 20);
    // The date format an index with DTOC keys of the table was built with.
    DateFormat stored_date_format(std::string_view code);
    // The stock code size its keys naming app_sc_codesize were built with (20 when none).
    int stored_code_size(std::string_view code);
    // Both, as the table's work areas build their keys with them.
    struct KeySettings {
        DateFormat format;
        int code_size = 20;
        ChangeStamp stamp;  // of the layouts table when they were read
    };
    const KeySettings& key_settings(std::string_view code);

    // Lock files whose releases wait for the end of this connection's transaction.
    void attach(LockFile* lf);
    void detach(LockFile* lf);

private:
    void open_connection(const std::string& path, bool read_only);
    void choose_journal();
    void ensure_meta();
    void upgrade(const TableDef& def, const DateFormat& fmt);
    void run(const char* sql);
    // A transaction statement (begin, commit, savepoints, rollback) through the statement cache.
    void control(const std::string& sql);
    void open_levels();
    void transaction_ended();
    // The levels that are open in SQL while nothing is given up: all, or those up to
    // the level kept whole.
    int sql_levels() const { return whole_ > 0 && depth_ > whole_ ? whole_ : depth_; }
    bool inside_whole() const { return whole_ > 0 && depth_ > whole_; }
    // The tables whose orders were set aside in this transaction: each index's name and
    // statement, and whether some of them are missing now.
    struct DeferredOrders {
        std::string table;
        std::vector<std::pair<std::string, std::string>> indexes;
        bool missing = true;
    };
    bool deferred_missing(std::string_view code) const;
    void build_orders(DeferredOrders& d);

    std::string dir_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<detail::StatementCache> cache_;
    std::shared_ptr<detail::StatementPool> pool_;
    std::unique_ptr<detail::KeyFunctionState> key_state_;
    bool read_only_ = false;
    bool network_ = false;
    int network_hold_ = -1;  // the lock file, holding network_byte while on a network folder
    int depth_ = 0;  // transaction levels begun
    uint64_t holds_ = 0;  // times this connection took the write lock
    uint64_t others_hold_ = 0;  // the hold others_seen_ was read in (0: none)
    unsigned others_seen_ = 0;
    // has_table's answers, kept while the schema has the version they were found in.
    std::map<std::string, bool, std::less<>> tables_seen_;
    std::map<std::string, KeySettings, std::less<>> key_settings_;
    int64_t tables_seen_version_ = -1;
    // The shared reads' read transactions opened so far: one snapshot each. What the
    // schema's and the other connections' versions were found to be in one (the number
    // it was read in, 0: none) holds while that snapshot lasts: nothing another
    // connection commits reaches it, and this connection writes nothing in it.
    uint64_t read_txns_ = 0;
    uint64_t tables_seen_txn_ = 0, others_txn_ = 0;
    int open_ = 0;   // of those, the levels open in SQL (all of them, unless given up for a wait)
    int shared_reads_ = 0;  // begin_shared_read calls not ended
    bool reading_ = false;  // the shared read's transaction is open in SQL (depth 0 only)
    bool shared_reads_suspended_ = false;  // a write outside a transaction ended it for good
    // The connection keeps a write-ahead log (found when it opened: a log in use stays so
    // while any connection holds the file).
    bool log_ = false;
    // The header of the log's index when the shared read's transaction began (when the
    // log's shared memory told it): a lock leaves the snapshot as it is while the header
    // is still this.
    unsigned char kept_header_[48] = {};
    bool header_kept_ = false;
    void open_shared_read();
    void close_shared_read();
    bool wrote_ = false;  // the transaction has written
    uint64_t writes_ = 0;  // will_write calls
    int whole_ = 0;        // the level kept whole (0: none)
    std::vector<uint64_t> whole_inner_;  // per level begun inside it: writes_ when it began
    bool whole_spoiled_ = false;  // such a level was undone after it wrote
    int pins_ = 0;        // pin_write_lock calls not undone
    uint64_t write_gen_ = 0;
    uint64_t savepoints_ = 0;
    uint64_t rollbacks_ = 0;
    std::map<std::string, uint64_t, std::less<>> table_writes_;

    // ---- the tables' write counters last asked for
    // Each names its table by the key of its entry in table_writes_ (entries stay where
    // they are and are never removed): a movement or a posting asks for a few tables'
    // counters many times over.
    struct WritesSeen {
        std::string_view code;
        uint64_t* writes = nullptr;
    };
    WritesSeen writes_seen_[8];
    unsigned writes_seen_next_ = 0;  // the entry the next new table takes
    std::map<std::type_index, std::shared_ptr<void>> states_;
    std::vector<std::string> checked_;
    std::vector<LockFile*> lock_files_;
    std::vector<DeferredOrders> deferred_;
    int bounded_ = 0;  // BoundedMemory guards alive
    bool bounded_map_off_ = false;  // the outermost of them switched the memory map off
    friend class BoundedMemory;
};

// For work over a whole table (re-index, rewrite, pack, a layout upgrade): reads go
// through copies instead of the memory map, and sorts and the transaction's sub-journal
// through temporary files instead of the memory of the connection's temporary store, so
// memory stays bounded however large the table. Take it before the transaction begins:
// where the sub-journal lives is chosen when the transaction begins. Taken or given back
// inside a shared read (SharedRead), it ends the shared read's transaction for the change
// and begins it again. Guards nest; the outermost chooses the map.
class BoundedMemory {
public:
    // `kept` leaves the memory map as it is, for a read of a whole range in its order:
    // its mapped pages are the file's, bounded by the map's size, and need no copies.
    enum class Map { off, kept };
    explicit BoundedMemory(Database& db, Map map = Map::off);
    ~BoundedMemory();
    BoundedMemory(const BoundedMemory&) = delete;
    BoundedMemory& operator=(const BoundedMemory&) = delete;

private:
    Database& db_;
};

// Reads outside a transaction sharing one read transaction while it lives (see
// Database::begin_shared_read): for a run of reads before record locks are taken, or
// after a commit, that would each open one of their own.
class SharedRead {
public:
    explicit SharedRead(Database& db) : db_(db) { db_.begin_shared_read(); }
    ~SharedRead() {
        try { db_.end_shared_read(); } catch (...) {}
    }
    SharedRead(const SharedRead&) = delete;
    SharedRead& operator=(const SharedRead&) = delete;

private:
    Database& db_;
};

// All-or-nothing unit of work: begins on construction, rolls back on destruction unless
// commit() was called. Nested units become savepoints of the outer one.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
        if (!done_) {
            try { db_.rollback(); } catch (...) {}
        }
    }
    void commit() { db_.commit(); done_ = true; }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Database& db_;
    bool done_ = false;
};

}  // namespace acc::db

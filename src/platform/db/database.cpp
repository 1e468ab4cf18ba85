// One SQLite database per folder: connection set-up, the layout table, table creation
// and upgrade, and nested transactions.
//
// Storage of a table: a SQL table named by the table code with the record number as
// rowid (_recno), the deleted mark (_del) and one column per field; each index order is
// an expression index over the key function (key_index.h), so keys are kept only in the
// indexes.
#include "platform/db/database.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "platform/db/key_index.h"
#include "platform/db/keyexpr.h"
#include "platform/db/locks.h"
#include "platform/db/log_checkpoint.h"
#include "platform/db/log_file.h"
#include "platform/db/sqlite_setup.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/file_access.h"

namespace acc::db {

using detail::fail;
using detail::quote;

// ---------------------------------------------------------------- Environment

namespace {

// The table of stored layouts, for the change stamps of what is kept from it.
constexpr std::string_view layouts_table = "_layouts";

// One spelling per folder: the canonical path when the folder exists, the path made
// normal otherwise; no trailing separator.
std::string folder_key(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::canonical(dir.empty() ? "." : dir, ec);
    if (ec) p = fs::absolute(dir, ec).lexically_normal();
    std::string k = p.string();
    while (k.size() > 1 && k.back() == '/') k.pop_back();
    return k;
}

}  // namespace

// The open databases of a user session, by the folder's canonical path, and the paths
// they were asked for by (so a path is made canonical once). The last path found is
// answered first: a posting asks for the same folder many times over.
class Connections {
public:
    std::map<std::string, std::unique_ptr<Database>> by_key;
    std::map<std::string, std::string> key_of_spelling;

    Database* find(const std::string& dir) {
        if (last_ && dir == last_dir_) return last_;
        Database* db = lookup(dir);
        if (db) {
            last_dir_ = dir;
            last_ = db;
        }
        return db;
    }
    Database& add(const std::string& dir, std::unique_ptr<Database> db) {
        std::string key = folder_key(dir);
        key_of_spelling[dir] = key;
        return *(by_key[key] = std::move(db));
    }
    void erase(const std::string& dir) {
        last_ = nullptr;
        std::string key = folder_key(dir);
        auto it = by_key.find(key);
        if (it == by_key.end()) {
            // A folder gone meanwhile no longer has its canonical path: the spellings tell.
            auto s = key_of_spelling.find(dir);
            if (s == key_of_spelling.end()) return;
            key = s->second;
            it = by_key.find(key);
            if (it == by_key.end()) return;
        }
        std::erase_if(key_of_spelling, [&](const auto& e) { return e.second == key; });
        by_key.erase(it);
    }

private:
    Database* lookup(const std::string& dir) {
        auto s = key_of_spelling.find(dir);
        if (s != key_of_spelling.end()) {
            auto it = by_key.find(s->second);
            if (it != by_key.end()) return it->second.get();
        }
        std::string key = folder_key(dir);
        auto it = by_key.find(key);
        if (it == by_key.end()) return nullptr;
        key_of_spelling[dir] = key;
        return it->second.get();
    }

    std::string last_dir_;
    Database* last_ = nullptr;
};

Environment::Environment(Folders folders) : folders_(std::move(folders)), dbs_(std::make_shared<Connections>()) {}

Environment::Environment(Folders folders, Environment& shared)
    : date_format(shared.date_format), stock_code_size(shared.stock_code_size), read_only(shared.read_only),
      network_folder(shared.network_folder), folders_(std::move(folders)), dbs_(shared.dbs_) {}

Environment::~Environment() = default;

const std::string& Environment::path_of(Folder f) const {
    switch (f) {
    case Folder::System: return folders_.system;
    case Folder::Reports: return folders_.reports;
    case Folder::Scratch: return folders_.scratch;
    default: return folders_.data;
    }
}

Database& Environment::database(Folder f) {
    const std::string& p = path_of(f);
    if (p.empty()) {
        const char* names[] = {"system", "data", "reports", "scratch"};
        throw DbError(err_table_missing, std::string("no ") + names[static_cast<int>(f)] + " folder is set");
    }
    return database_at(p);
}

Database& Environment::database_at(const std::string& dir) {
    if (Database* db = dbs_->find(dir)) return *db;
    Medium medium = network_folder ? (network_folder(dir) ? Medium::network : Medium::local) : Medium::detect;
    return dbs_->add(dir, std::make_unique<Database>(dir, read_only, medium));
}

bool Environment::is_open(const std::string& dir) const { return dbs_->find(dir) != nullptr; }

void Environment::release(const std::string& dir) { dbs_->erase(dir); }

bool on_network_file_system(const std::string& dir) {
    struct statfs fs {};
    if (::statfs(dir.empty() ? "." : dir.c_str(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE (sshfs, and any other FUSE mount)
    case 0x564C:      // NCP
    case 0x73757245:  // Coda
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9P
    case 0x0BD00BD0:  // Lustre
    case 0x7461636F:  // OCFS2
    case 0x01161970:  // GFS2
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- Database

namespace {

// Data files are shared by the OS accounts of the installation, which share the group of
// the folder: read and write for owner and group, nothing for others.
constexpr mode_t shared_file_mode = 0660;

// Makes a new database file whole under a private name and links it into place, so no
// session ever meets a half-made (empty) file; the first of two sessions wins.
void create_database_file(const std::string& path, const struct stat& folder, bool network) {
    std::string tmp = path + ".new." + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, network ? "CREATE TABLE _made (x)" : "PRAGMA journal_mode=WAL; CREATE TABLE _made (x)",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "DROP TABLE _made", nullptr, nullptr, nullptr);
    std::string msg = db && rc != SQLITE_OK ? sqlite3_errmsg(db) : "";
    sqlite3_close(db);
    if (rc != SQLITE_OK) {
        ::unlink(tmp.c_str());
        throw DbError(err_storage, "cannot create " + path + ": " + msg);
    }
    sys::share_with_group(tmp, folder.st_gid, shared_file_mode);
    int linked = ::link(tmp.c_str(), path.c_str());
    int link_errno = errno;
    ::unlink(tmp.c_str());
    if (linked != 0 && link_errno != EEXIST)
        throw DbError(err_storage, "cannot create " + path + ": " + std::strerror(link_errno));
}

// Reads go through a memory map of the file (up to this size) instead of copies; not on
// a network file system, where a file cut short by another computer would end the
// program at the next read of the map.
constexpr const char* mmap_pragma = "PRAGMA mmap_size=268435456";
constexpr const char* no_mmap_pragma = "PRAGMA mmap_size=0";
// The page cache of a connection (grown as used, up to 64 MiB), and SQLite's own default
// for work over a whole table.
constexpr const char* page_cache_pragma = "PRAGMA cache_size=-65536";
constexpr const char* bounded_cache_pragma = "PRAGMA cache_size=-2000";
// A build of orders after a large load: runs of 16 MiB, sorted and merged by the
// connection's own thread (helper threads cost more processor time than they save in
// waiting).
constexpr const char* sort_threads_pragma = "PRAGMA threads=0; PRAGMA cache_size=-16384";
const char* map_pragma(Database& db) { return db.on_network() ? no_mmap_pragma : mmap_pragma; }

// The other files SQLite keeps beside a database.
constexpr const char* side_files[] = {"-wal", "-shm", "-journal"};

// One row's first column as text.
std::string pragma_text(sqlite3* db, const char* sql, int* rc_out = nullptr) {
    std::string out;
    auto row = [](void* p, int n, char** values, char**) {
        if (n > 0 && values[0]) *static_cast<std::string*>(p) = values[0];
        return 0;
    };
    int rc = sqlite3_exec(db, sql, row, &out, nullptr);
    if (rc_out) *rc_out = rc;
    return out;
}

bool writable(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

// A folder whose database cannot be changed: a read-only medium, an unwritable folder
// or an unwritable database file.
bool folder_read_only(const std::string& dir, const std::string& file) {
    struct statvfs vs {};
    if (::statvfs(dir.c_str(), &vs) == 0 && (vs.f_flag & ST_RDONLY)) return true;
    if (!writable(dir)) return true;
    return ::access(file.c_str(), F_OK) == 0 && !writable(file);
}

std::string file_uri(const std::string& path) {
    std::string u = "file:";
    const char* hex = "0123456789ABCDEF";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            u += '%';
            u += hex[c >> 4];
            u += hex[c & 15];
        } else {
            u += static_cast<char>(c);
        }
    }
    return u;
}

}  // namespace

Database::Database(std::string dir, bool read_only, Medium medium) : dir_(std::move(dir)) {
    init_sqlite();
    struct stat folder {};
    if (::stat(dir_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        throw DbError(err_table_missing, "folder does not exist: " + dir_);
    std::string path = dir_ + "/" + database_file_name;
    read_only_ = read_only || folder_read_only(dir_, path);
    network_ = medium == Medium::network || (medium == Medium::detect && on_network_file_system(dir_));
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        if (errno != ENOENT) throw DbError(err_storage, "cannot open " + path + ": " + std::strerror(errno));
        if (read_only_) throw DbError(err_table_missing, "no database in the read-only folder " + dir_);
        create_database_file(path, folder, network_);
    } else if (S_ISREG(file.st_mode) && file.st_size == 0) {
        // A data set never has an empty file: it was cut off (a full disk, a failed copy).
        throw DbError(err_storage, "the data file " + path + " is empty (0 bytes): the data set is damaged");
    }
    // By path: the files are never opened outside SQLite, whose locks on them another
    // connection of this process may hold.
    auto share_files = [&] {
        sys::share_with_group(path, folder.st_gid, shared_file_mode);
        for (const char* side : side_files) sys::share_with_group(path + side, folder.st_gid, shared_file_mode);
    };
    if (!read_only_) share_files();
    open_connection(path, read_only_);
    key_state_ = std::make_unique<detail::KeyFunctionState>();
    detail::register_key_function(db_, key_state_.get());
    detail::register_key_list(db_);
    sqlite3_busy_timeout(db_, 30000);
    // Savepoints and sorts keep their pages in memory, not in temporary files.
    sqlite3_exec(db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    cache_ = std::make_unique<detail::StatementCache>(db_);
    pool_ = std::make_shared<detail::StatementPool>();
    cache_->before_write = [this] { will_write(); };
    // A page cache that holds what a batch of postings changes in its seven orders, so
    // that a long transaction does not write its pages to the log and read them back.
    // Setting it reads the schema, which opens a write-ahead log and keeps it open: it
    // comes after the journal is chosen (see choose_journal).
    auto size_page_cache = [this] { sqlite3_exec(db_, page_cache_pragma, nullptr, nullptr, nullptr); };
    if (read_only_) {
        size_page_cache();
        return;
    }
    try {
        choose_journal();
        size_page_cache();
        // A write-ahead log is safe from power loss with NORMAL; a rollback journal needs FULL.
        log_ = journal_mode() == "wal";
        run(log_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
        run(map_pragma(*this));
        watch_log(*this);  // the log copied back at 1,000 pages, and at rest
        ensure_meta();
        share_files();  // the -wal and -shm just made carry this process's group
    } catch (...) {
        cache_.reset();
        pool_->close();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        if (network_hold_ >= 0) ::close(network_hold_);
        network_hold_ = -1;
        throw;
    }
}

namespace {

bool lock_byte(int fd, short type, uint64_t at, bool wait) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(at);
    fl.l_len = 1;
    while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) != 0)
        if (errno != EINTR) return false;
    return true;
}

int open_lock_file(const std::string& path) { return ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660); }

}  // namespace

// The write-ahead log keeps its index in shared memory, which reaches no other computer:
// through a network file system the database keeps the rollback journal. Each switch
// needs the connection alone on the database; the lock file's network byte tells a local
// opening that a workstation is in through the network.
//
// Nothing may read the database before this: a connection that has read a database in
// write-ahead log mode keeps the log open (and its shared lock on the file) until it
// closes, so a workstation that read first and then waited here for the journal byte would
// hold up the one switching the journal, which gives up after a second.
void Database::choose_journal() {
    if (!network_) {
        if (journal_mode() == "wal") return;
        // Held elsewhere (a workstation through the network, or another connection for a
        // moment), the database keeps its rollback journal; a later opening switches it.
        int fd = open_lock_file(lock_path());
        if (fd < 0 || lock_byte(fd, F_WRLCK, network_byte, false)) pragma_text(db_, "PRAGMA journal_mode=WAL");
        if (fd >= 0) ::close(fd);  // the lock file: SQLite holds nothing on it
        return;
    }
    network_hold_ = open_lock_file(lock_path());
    if (network_hold_ >= 0) {
        lock_byte(network_hold_, F_RDLCK, network_byte, true);
        lock_byte(network_hold_, F_WRLCK, journal_byte, true);
    }
    struct Unlock {
        int fd;
        ~Unlock() {
            if (fd >= 0) lock_byte(fd, F_UNLCK, journal_byte, false);
        }
    } unlock{network_hold_};
    if (journal_mode() != "wal") return;
    // Another connection's hold on the file may be a moment's (a checkpoint): a few tries.
    int rc = SQLITE_OK;
    std::string now;
    for (int attempt = 0; attempt < 10; ++attempt) {
        now = pragma_text(db_, "PRAGMA journal_mode=DELETE", &rc);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (rc == SQLITE_OK && now == "delete") return;
    if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw DbError(err_table_in_use,
                      "The data folder " + dir_ +
                          " is on a network file system, and another program or workstation has its database open in "
                          "write-ahead log mode, which cannot be shared over a network.  Close the data there, then "
                          "open it again.");
    throw DbError(err_storage, "cannot change the journal of " + dir_ + "/" + database_file_name + ": " +
                                   sqlite3_errmsg(db_));
}

std::string Database::journal_mode() { return pragma_text(db_, "PRAGMA journal_mode"); }

void Database::copy_to(const std::string& dir) {
    std::string path = dir + "/" + database_file_name;
    std::string tmp = path + ".new." + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    sqlite3* to = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(to, "main", db_, "main");
        if (!b) {
            rc = sqlite3_errcode(to);
        } else {
            // One step: the copy is of one moment, whatever other connections write.
            rc = sqlite3_backup_step(b, -1);
            int end = sqlite3_backup_finish(b);
            rc = rc == SQLITE_DONE ? end : rc;
        }
    }
    std::string msg = rc == SQLITE_OK ? "" : to ? sqlite3_errmsg(to) : "out of memory";
    sqlite3_close(to);
    for (const char* side : side_files) ::unlink((tmp + side).c_str());
    struct stat folder {};
    if (rc == SQLITE_OK && ::stat(dir.c_str(), &folder) == 0) sys::share_with_group(tmp, folder.st_gid, shared_file_mode);
    // The old database's journal and log belong to the file being replaced: they go first.
    if (rc == SQLITE_OK)
        for (const char* side : side_files) ::unlink((path + side).c_str());
    if (rc == SQLITE_OK && ::rename(tmp.c_str(), path.c_str()) != 0) msg = std::strerror(errno), rc = SQLITE_CANTOPEN;
    if (rc != SQLITE_OK) {
        ::unlink(tmp.c_str());
        throw DbError(err_storage, "cannot copy " + dir_ + "/" + database_file_name + " to " + path + ": " + msg);
    }
}

void Database::open_connection(const std::string& path, bool read_only) {
    auto attempt = [&](const std::string& name, int flags) {
        // Through the layer that writes a commit's log frames at once, where it is registered.
        const char* layer = sqlite3_vfs_find(log_file_layer) ? log_file_layer : nullptr;
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, layer);
        // A read-only open succeeds lazily: reading the schema shows whether the file can be read.
        if (rc == SQLITE_OK && read_only)
            rc = sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK) {
            if (read_only) sqlite3_exec(db_, mmap_pragma, nullptr, nullptr, nullptr);
            return std::string();
        }
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        return msg.empty() ? std::string("cannot open") : msg;
    };
    std::string err;
    if (!read_only) {
        err = attempt(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    } else {
        if (::access(path.c_str(), R_OK) != 0)
            throw DbError(err_table_missing, "no readable database in the read-only folder " + dir_);
        err = attempt(path, SQLITE_OPEN_READONLY);
        // Where the shared-memory index of the write-ahead log cannot be made (an unwritable
        // folder), the file is read as it stands: nobody can change it there.
        if (!err.empty()) err = attempt(file_uri(path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    }
    if (!err.empty()) throw DbError(err_storage, "cannot open " + path + ": " + err);
}

Database::~Database() {
    shared_reads_ = 0;
    cache_.reset();
    if (pool_) pool_->close();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    transaction_ended();
    for (LockFile* lf : lock_files_) lf->unbind();
    sqlite3_close_v2(db_);
    if (network_hold_ >= 0) ::close(network_hold_);
}

std::string Database::lock_path() const { return dir_ + "/" + lock_file_name; }

void Database::run(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw DbError(err_storage, msg + " (" + std::string(sql).substr(0, 80) + ")");
    }
}

void Database::control(const std::string& sql) {
    // Prepared once: a posting transaction runs its begin and commit thousands of times.
    cache_->transaction_statement(sql).step();
}

void Database::exec(const std::string& sql) {
    will_write();
    // SQL of its own may change any table, past the tables' write counts: every change
    // stamp and every record read moves on, as after a rollback.
    note_write();
    ++rollbacks_;
    run(sql.c_str());
}

void Database::will_write(std::string_view what) {
    if (read_only_)
        throw DbError(err_read_only, (what.empty() ? std::string("The database") : "File '" + std::string(what) + "'") +
                                         " cannot be changed: the folder " + dir_ + " is open for reading only.");
    // A write outside a transaction commits at once: never inside the shared read.
    if (depth_ == 0 && reading_) {
        close_shared_read();
        shared_reads_suspended_ = true;
    }
    open_levels();
    wrote_ = true;
    ++writes_;
}

void Database::open_levels() {
    if (read_only_) return;  // reads need no transaction there, and writes are refused
    while (open_ < sql_levels()) {
        control(open_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT sp" + std::to_string(open_));
        if (open_ > 0) ++savepoints_;
        else ++holds_;
        ++open_;
    }
}

void Database::pin_write_lock() {
    if (depth_ > 0 && open_ == 0 && !read_only_) {
        control("BEGIN IMMEDIATE");  // the outermost level only: inner ones open when written in
        ++holds_;
        open_ = 1;
    }
    ++pins_;
}

bool Database::release_write_lock() {
    if (open_ == 0 || wrote_ || pins_ > 0) return false;
    run("ROLLBACK");  // it only read: nothing is lost
    open_ = 0;
    return true;
}

void Database::retake_write_lock() { open_levels(); }

void Database::attach(LockFile* lf) { lock_files_.push_back(lf); }

void Database::detach(LockFile* lf) {
    lock_files_.erase(std::remove(lock_files_.begin(), lock_files_.end(), lf), lock_files_.end());
}

void Database::transaction_ended() {
    for (LockFile* lf : lock_files_) lf->release_deferred();
    open_shared_read();
}

void Database::begin_shared_read() {
    if (shared_reads_++ == 0) {
        shared_reads_suspended_ = false;
        open_shared_read();
    }
}

void Database::end_shared_read() {
    if (shared_reads_ == 0) throw std::logic_error("end_shared_read without begin_shared_read");
    if (--shared_reads_ == 0) close_shared_read();
}

namespace {

// The header of the log's index, as it stands in its shared memory now (false: not to be
// had). Every commit to the log writes a new one (its change counter moves, with the
// log's last frame), and a reader's snapshot is the log as the header told when the
// snapshot was taken. The memory is the connection's own mapping, asked of the VFS: no
// file is opened. Read without a lock: a header caught while a commit writes it differs
// from both the old one and the new one, which only makes the caller take a new snapshot.
constexpr size_t log_header_size = 48;

bool log_header(sqlite3* db, unsigned char (&out)[log_header_size]) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods ||
        file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return false;
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, 32768, 0, &region) != SQLITE_OK || !region) return false;
    std::memcpy(out, const_cast<const void*>(region), log_header_size);
    return true;
}

}  // namespace

void Database::renew_shared_read() {
    if (!reading_) return;
    // The snapshot stays where nothing was committed since the read transaction began: it
    // is then the file as it is now, and ending it would cost two locks on the log's
    // shared memory for the same snapshot.
    unsigned char now[log_header_size];
    if (header_kept_ && log_header(db_, now) && std::memcmp(now, kept_header_, log_header_size) == 0) return;
    close_shared_read();
    open_shared_read();
}

bool Database::pause_shared_read() {
    const bool was = reading_;
    close_shared_read();
    return was;
}

void Database::open_shared_read() {
    if (reading_ || shared_reads_ == 0 || shared_reads_suspended_ || depth_ > 0 || !sqlite3_get_autocommit(db_)) return;
    control("BEGIN");  // deferred: the snapshot is taken by the first read
    reading_ = true;
    ++read_txns_;
    // The log's header now: the snapshot, taken at the first read, holds at least this.
    // Only in the log this connection opened with: a connection under the rollback
    // journal has no shared memory, and asking for it would make one.
    header_kept_ = log_ && log_header(db_, kept_header_);
}

uint64_t Database::read_snapshot() const {
    // Only the shared read's own transaction, and only while it only reads (a transaction
    // begun inside it ends the shared read's first): a snapshot once taken stays as it
    // is until the transaction ends.
    return reading_ && depth_ == 0 && sqlite3_txn_state(db_, "main") == SQLITE_TXN_READ ? read_txns_ : 0;
}

void Database::close_shared_read() {
    if (!reading_) return;
    reading_ = false;
    if (!sqlite3_get_autocommit(db_)) control("COMMIT");
}

void Database::ensure_meta() {
    exec("CREATE TABLE IF NOT EXISTS _layouts (code TEXT PRIMARY KEY, fields TEXT NOT NULL, keys TEXT NOT NULL,"
         " date_order INTEGER NOT NULL DEFAULT 0, date_sep TEXT NOT NULL DEFAULT '/',"
         " version INTEGER NOT NULL DEFAULT 1)");
    // Databases made before layouts carried a version get the column (every row at 1), and
    // likewise the stock code size the keys naming it were built with (20 before it was
    // kept). Each statement is done with before anything is written, and the columns are
    // added under the write lock and looked for again there: programs opening one company
    // at once would otherwise both add them, or one would find its read outdated by the
    // other's change and fail ("database is locked").
    auto has_column = [&](const char* name) {
        auto s = cache_->get("SELECT 1 FROM pragma_table_info('_layouts') WHERE name=?");
        detail::bind_text(s, 1, name);
        return s.step();
    };
    struct Added {
        const char* name;
        const char* sql;
    };
    static const Added added[] = {
        {"version", "ALTER TABLE _layouts ADD COLUMN version INTEGER NOT NULL DEFAULT 1"},
        {"code_size", "ALTER TABLE _layouts ADD COLUMN code_size INTEGER NOT NULL DEFAULT 20"},
    };
    if (std::all_of(std::begin(added), std::end(added), [&](const Added& a) { return has_column(a.name); })) return;
    run("BEGIN IMMEDIATE");  // waits for another writer under the busy timeout
    try {
        for (const Added& a : added)
            if (!has_column(a.name)) run(a.sql);
        run("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

bool Database::has_table(std::string_view code) {
    // The schema table is read through to answer, so the answers are kept while the
    // schema's version (moved by every change of it, here or elsewhere, and by a
    // rollback of one) stays the same.
    // Within one snapshot of a shared read the version is read once.
    if (tables_seen_txn_ == 0 || tables_seen_txn_ != read_snapshot()) {
        int64_t version = -1;
        {
            auto v = cache_->get("PRAGMA schema_version");
            if (v.step()) version = sqlite3_column_int64(v, 0);
        }
        tables_seen_txn_ = read_snapshot();
        if (version != tables_seen_version_) {
            tables_seen_.clear();
            tables_seen_version_ = version;
        }
    }
    if (auto it = tables_seen_.find(code); it != tables_seen_.end()) return it->second;
    auto s = cache_->get("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    detail::bind_text(s, 1, code);
    const bool there = s.step();
    tables_seen_.emplace(std::string(code), there);
    return there;
}

std::vector<std::string> Database::table_codes() {
    std::vector<std::string> v;
    auto s = cache_->get("SELECT code FROM _layouts ORDER BY code");
    while (s.step()) v.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    return v;
}

Database::ChangeStamp Database::change_stamp(std::string_view code) {
    return {table_writes(code), rollbacks_, others_version(), open_ > 0 ? holds_ : 0};
}

bool Database::unchanged(std::string_view code, ChangeStamp& since) {
    if (since.own != table_writes(code) || since.rollbacks != rollbacks_) return false;
    if (open_ > 0 && since.hold == holds_) return true;
    if (since.others != others_version()) return false;
    since.hold = open_ > 0 ? holds_ : 0;
    return true;
}

uint64_t& Database::table_writes(std::string_view code) {
    // Codes are short and mostly alike in length: their last characters tell most apart
    // before the whole text is compared.
    const size_t n = code.size();
    for (const WritesSeen& w : writes_seen_)
        if (w.code.size() == n && n > 0 && w.code[n - 1] == code[n - 1] && w.code[0] == code[0] &&
            std::memcmp(w.code.data(), code.data(), n) == 0)
            return *w.writes;
    auto it = table_writes_.find(code);
    if (it == table_writes_.end()) it = table_writes_.emplace(std::string(code), 0).first;
    writes_seen_[writes_seen_next_++ % std::size(writes_seen_)] = {it->first, &it->second};
    return it->second;
}

unsigned Database::others_version() {
    // No other connection commits while this one holds the write lock: read once a hold.
    if (open_ > 0 && others_hold_ == holds_) return others_seen_;
    // Nor does anything reach the snapshot of a shared read: read once a snapshot.
    if (others_txn_ != 0 && others_txn_ == read_snapshot()) return others_seen_;
    // Read in a read transaction of its own when none is open, so never stale; the file's
    // own data version would move with this connection's commits too.
    auto s = cache_->get("PRAGMA data_version");
    const unsigned v = s.step() ? static_cast<unsigned>(sqlite3_column_int64(s, 0)) : 0;
    others_hold_ = open_ > 0 ? holds_ : 0;
    others_txn_ = read_snapshot();
    others_seen_ = v;
    return v;
}

const Database::KeySettings& Database::key_settings(std::string_view code) {
    // Asked by every work area that opens: kept while nothing can have changed the
    // layouts table (a write to it here, a rollback, another connection's commit).
    auto it = key_settings_.find(code);
    if (it != key_settings_.end() && unchanged(layouts_table, it->second.stamp)) return it->second;
    KeySettings k;
    k.stamp = change_stamp(layouts_table);
    auto s = cache_->get("SELECT date_order, date_sep, code_size FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, code);
    if (s.step()) {
        k.format.order = static_cast<DateOrder>(sqlite3_column_int(s, 0));
        auto sep = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (sep && *sep) k.format.separator = sep[0];
        k.code_size = sqlite3_column_int(s, 2);
    }
    if (it == key_settings_.end()) it = key_settings_.emplace(std::string(code), k).first;
    else it->second = k;
    return it->second;
}

DateFormat Database::stored_date_format(std::string_view code) { return key_settings(code).format; }

int Database::stored_code_size(std::string_view code) { return key_settings(code).code_size; }

namespace {

void write_layout_row(Database& db, const TableDef& def, const DateFormat& fmt, int code_size) {
    ++db.table_writes(layouts_table);
    // The table's storage or the settings its keys are made with change: statements
    // kept for it are not taken again.
    db.statement_pool()->forget(def.code);
    auto s = db.statements().get(
        "INSERT OR REPLACE INTO _layouts (code, fields, keys, date_order, date_sep, version, code_size) "
        "VALUES (?,?,?,?,?,?,?)");
    detail::bind_text(s, 1, def.code);
    detail::bind_text(s, 2, detail::fields_signature(def));
    detail::bind_text(s, 3, detail::keys_signature(def));
    sqlite3_bind_int(s, 4, static_cast<int>(fmt.order));
    detail::bind_text(s, 5, std::string(1, fmt.separator));
    sqlite3_bind_int(s, 6, def.version);
    sqlite3_bind_int(s, 7, code_size);
    s.step();
}

std::vector<std::string> table_columns(Database& db, const std::string& code) {
    std::vector<std::string> cols;
    auto s = db.statements().get("SELECT name FROM pragma_table_info(?)");
    detail::bind_text(s, 1, code);
    while (s.step()) cols.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    return cols;
}

std::vector<std::string> table_indexes(Database& db, const std::string& code) {
    std::vector<std::string> v;
    auto s = db.statements().get("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL");
    detail::bind_text(s, 1, code);
    while (s.step()) v.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    return v;
}

bool has_index(Database& db, const std::string& name) {
    auto s = db.statements().get("SELECT 1 FROM sqlite_master WHERE type='index' AND name=?");
    detail::bind_text(s, 1, name);
    return s.step();
}

std::string create_index_sql(const TableDef& def, int k, const DateFormat& fmt, int code_size) {
    const std::string holds = detail::order_condition(def, k);
    const std::string carried = detail::carried_columns(def, k);
    return "CREATE INDEX " + quote(def.code + "_" + std::to_string(k)) + " ON " + quote(def.code) + " (" +
           detail::key_expression(def, k, fmt, code_size) + (carried.empty() ? "" : "," + carried) + ")" +
           (holds.empty() ? "" : " WHERE " + holds);
}

// Key columns of the older storage, which kept every key in the row.
bool is_key_column(const std::string& col) {
    return col.size() > 2 && col[0] == '_' && col[1] == 'k' &&
           std::all_of(col.begin() + 2, col.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

namespace {

// Runs `change` outside the shared read's transaction, when one is open (the temporary
// store cannot change inside a transaction, nor the memory map while the transaction
// holds a page of it): the transaction is ended for it and begun again after, the reads
// that follow taking a new snapshot.
template <class F>
void outside_shared_read(Database& db, F change) {
    const bool reading = db.pause_shared_read();
    change();
    if (reading) db.resume_shared_read();
}

}  // namespace

BoundedMemory::BoundedMemory(Database& db, Map map) : db_(db) {
    if (db_.bounded_++ > 0) return;
    db_.bounded_map_off_ = map == Map::off;
    outside_shared_read(db_, [&] {
        if (db_.bounded_map_off_) sqlite3_exec(db_.db_, no_mmap_pragma, nullptr, nullptr, nullptr);
        sqlite3_exec(db_.db_, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr);
        sqlite3_exec(db_.db_, bounded_cache_pragma, nullptr, nullptr, nullptr);
    });
}

BoundedMemory::~BoundedMemory() {
    if (--db_.bounded_ > 0) return;
    outside_shared_read(db_, [&] {
        // A map left as it was is not set again.
        if (db_.bounded_map_off_) sqlite3_exec(db_.db_, map_pragma(db_), nullptr, nullptr, nullptr);
        sqlite3_exec(db_.db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
        sqlite3_exec(db_.db_, page_cache_pragma, nullptr, nullptr, nullptr);
    });
}

namespace detail {

std::vector<std::pair<int, std::string>> rebuild_indexes(Database& db, const TableDef& def, const DateFormat& fmt,
                                                         int code_size, int from) {
    // Dropping and building read every page of the table and its indexes, and building
    // sorts every key.
    BoundedMemory bounded_memory(db);
    db.statement_pool()->forget(def.code);
    from = std::max(from, 1);
    if (from == 1) {
        for (auto& ix : table_indexes(db, def.code)) db.exec("DROP INDEX " + quote(ix));
        for (auto& col : table_columns(db, def.code))
            if (is_key_column(col)) db.exec("ALTER TABLE " + quote(def.code) + " DROP COLUMN " + quote(col));
    } else {
        for (int k = from; k <= static_cast<int>(def.indexes.size()); ++k)
            db.exec("DROP INDEX IF EXISTS " + quote(def.code + "_" + std::to_string(k)));
    }
    // A key that fails on some record sorts that record first and is reported.
    KeyFunctionState& st = db.key_state();
    struct Lenient {
        KeyFunctionState& st;
        explicit Lenient(KeyFunctionState& s) : st(s) { st.lenient = true; }
        ~Lenient() { st.lenient = false; }
    } lenient(st);
    std::vector<std::pair<int, std::string>> failures;
    for (int k = from; k <= static_cast<int>(def.indexes.size()); ++k) {
        st.failure.clear();
        db.exec(create_index_sql(def, k, fmt, code_size));
        if (!st.failure.empty()) failures.emplace_back(k, st.failure);
    }
    db.note_write();
    return failures;
}

}  // namespace detail

void Database::store_layout(const TableDef& def, const DateFormat& fmt, int code_size) {
    write_layout_row(*this, def, fmt, code_size);
}

void Database::create_table(const TableDef& def, const DateFormat& fmt) {
    if (has_table(def.code)) {
        upgrade(def, fmt);
        return;
    }
    Transaction t(*this);
    std::string sql = "CREATE TABLE " + quote(def.code) + " (_recno INTEGER PRIMARY KEY, _del INTEGER NOT NULL DEFAULT 0";
    for (auto& f : def.fields)
        sql += ", " + quote(f.name) + " " + detail::column_type(f) + " NOT NULL DEFAULT " + detail::column_default(f);
    sql += ")";
    exec(sql);
    for (int k = 1; k <= static_cast<int>(def.indexes.size()); ++k) exec(create_index_sql(def, k, fmt, 20));
    write_layout_row(*this, def, fmt, 20);
    t.commit();
    checked_.push_back(def.code);
}

void Database::check_layout(const TableDef& def, const DateFormat& fmt) {
    if (std::find(checked_.begin(), checked_.end(), def.code) != checked_.end()) return;
    auto s = cache_->get("SELECT fields, keys FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, def.code);
    bool same = false;
    if (s.step()) {
        same = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) == detail::fields_signature(def) &&
               reinterpret_cast<const char*>(sqlite3_column_text(s, 1)) == detail::keys_signature(def);
    }
    sqlite3_reset(s);
    if (same && !read_only_) {
        // Rows of the older storage carried every key: those columns go, the orders are built anew.
        auto cols = table_columns(*this, def.code);
        same = std::none_of(cols.begin(), cols.end(), is_key_column);
    }
    if (!same) {
        if (read_only_)
            throw DbError(err_read_only, "File '" + def.code + "' has an older layout that cannot be brought up to date: the folder " +
                                             dir_ + " is open for reading only.");
        upgrade(def, fmt);
    }
    checked_.push_back(def.code);
}

void Database::upgrade(const TableDef& def, const DateFormat& fmt) {
    BoundedMemory bounded_memory(*this);
    Transaction t(*this);
    auto cols = table_columns(*this, def.code);
    auto has = [&](const std::string& c) { return std::find(cols.begin(), cols.end(), c) != cols.end(); };
    for (auto& f : def.fields)
        if (!has(f.name))
            exec("ALTER TABLE " + quote(def.code) + " ADD COLUMN " + quote(f.name) + " " + detail::column_type(f) +
                 " NOT NULL DEFAULT " + detail::column_default(f));

    std::string old_fields, old_keys;
    {
        auto s = cache_->get("SELECT fields, keys FROM _layouts WHERE code=?");
        detail::bind_text(s, 1, def.code);
        if (s.step()) {
            old_fields = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            old_keys = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        }
    }
    // Keys hold fields at their full width, so a changed field changes the keys too.
    const std::string keys = detail::keys_signature(def);
    const bool key_columns = std::any_of(cols.begin(), cols.end(), is_key_column);
    const bool keys_changed = old_keys != keys || old_fields != detail::fields_signature(def) || key_columns;
    // A layout that only added orders after the stored ones, its fields as they were,
    // keeps those: only the new orders are built, in the stored key format.
    const bool added = keys_changed && !key_columns && !old_fields.empty() &&
                       old_fields == detail::fields_signature(def) && keys.starts_with(old_keys);
    DateFormat use = keys_changed && !added ? fmt : stored_date_format(def.code);
    int code_size = stored_code_size(def.code);
    if (keys_changed)
        detail::rebuild_indexes(*this, def, use, code_size,
                                added ? 1 + static_cast<int>(std::count(old_keys.begin(), old_keys.end(), '\n')) : 1);
    write_layout_row(*this, def, use, code_size);
    t.commit();
}

void Database::drop_table(std::string_view code) {
    Transaction t(*this);
    exec("DROP TABLE IF EXISTS " + quote(code));
    pool_->forget(code);
    cache_->forget(code);
    auto s = cache_->get("DELETE FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, code);
    s.step();
    ++table_writes(layouts_table);
    ++table_writes(code);  // what was read of its records stands no longer
    t.commit();
    checked_.erase(std::remove(checked_.begin(), checked_.end(), std::string(code)), checked_.end());
}

namespace {

// Takes the write lock inside the read transaction open on `db`, keeping its snapshot: a
// statement that writes nothing but needs the lock. SQLite grants it inside a read
// transaction only while no other connection has committed since the snapshot was taken
// (in the write-ahead log; under a rollback journal the shared lock keeps every writer out
// meanwhile) and refuses it at once otherwise. True when taken.
bool write_lock_in_read(sqlite3* db, detail::StatementCache& cache) {
    // Only where a snapshot was taken: with none yet, BEGIN IMMEDIATE costs the same.
    if (sqlite3_get_autocommit(db) || sqlite3_txn_state(db, "main") != SQLITE_TXN_READ) return false;
    int rc = SQLITE_ERROR;
    try {
        detail::Stmt intent = cache.transaction_statement("DELETE FROM _layouts WHERE 0");
        rc = sqlite3_step(intent);
    } catch (const DbError&) {
        return false;  // not prepared: the transaction begins as always
    }
    return rc == SQLITE_DONE && !sqlite3_get_autocommit(db) && sqlite3_txn_state(db, "main") == SQLITE_TXN_WRITE;
}

}  // namespace

void Database::begin() {
    bool held = false;
    if (depth_ == 0) {
        wrote_ = false;
        // What the transaction reads is read under its write lock: the shared read's
        // snapshot goes on into the transaction where it is still the newest (taking the
        // write lock in it then saves ending one read transaction and opening another),
        // and is given up otherwise (the transaction then waits for the lock as always).
        const uint64_t snapshot = read_snapshot();
        held = reading_ && !read_only_ && write_lock_in_read(db_, *cache_);
        if (held) reading_ = false;
        else close_shared_read();
        // The other connections' version read in that snapshot stays theirs for the hold
        // begun in it: the lock was granted because none of them had committed since.
        if (held && snapshot != 0 && others_txn_ == snapshot) others_hold_ = holds_ + 1;
    }
    ++depth_;
    if (held) {
        ++holds_;
        open_ = 1;
    }
    if (inside_whole()) {
        whole_inner_.push_back(writes_);
        return;
    }
    try {
        open_levels();
    } catch (...) {
        --depth_;
        throw;
    }
}

void Database::begin_deferred() {
    if (depth_ == 0) {
        begin();  // the outermost level is the transaction: it takes the write lock at once
        return;
    }
    ++depth_;
    if (inside_whole()) whole_inner_.push_back(writes_);
}

void Database::keep_whole() {
    if (depth_ == 0 || whole_ > 0) return;
    whole_ = depth_;
    whole_spoiled_ = false;
}

void Database::commit() {
    if (depth_ == 0) throw std::logic_error("commit without a transaction");
    if (inside_whole()) {  // part of the level kept whole: it ends with it
        whole_inner_.pop_back();
        --depth_;
        return;
    }
    if (depth_ == whole_) {
        if (whole_spoiled_)
            throw DbError(err_storage, "The changes were not saved: a part of them was undone after it was written, "
                                       "so they can only be undone whole.");
        whole_ = 0;
    }
    // Orders set aside are built before the transaction ends; a failure leaves it open.
    if (depth_ == 1)
        for (DeferredOrders& d : deferred_)
            if (d.missing) build_orders(d);
    if (open_ == depth_) {
        if (depth_ == 1) {
            // The commit holds the log's write lock: a commit that sums its frames again
            // reads them ahead (log_file.h).
            const LogReadAhead reading;
            control("COMMIT");
        } else {
            control("RELEASE sp" + std::to_string(depth_ - 1));
        }
        --open_;
    }
    --depth_;
    if (depth_ == 0) {
        deferred_.clear();
        transaction_ended();
    }
}

void Database::rollback() {
    if (depth_ == 0) throw std::logic_error("rollback without a transaction");
    note_write();
    ++rollbacks_;
    if (inside_whole()) {  // nothing to undo alone: a level that wrote spoils the whole one
        if (writes_ != whole_inner_.back()) whole_spoiled_ = true;
        whole_inner_.pop_back();
        --depth_;
        return;
    }
    if (depth_ == whole_) {
        whole_ = 0;
        whole_spoiled_ = false;
    }
    if (open_ == depth_) {
        --open_;
        if (depth_ == 1) {
            // A failed statement may have ended the transaction already.
            if (!sqlite3_get_autocommit(db_)) control("ROLLBACK");
        } else {
            std::string sp = "sp" + std::to_string(depth_ - 1);
            control("ROLLBACK TO " + sp);
            control("RELEASE " + sp);
        }
    }
    --depth_;
    if (depth_ == 0) {
        deferred_.clear();  // the indexes are back
        transaction_ended();
    } else {
        // A level that built orders again may have taken them away with it.
        for (DeferredOrders& d : deferred_)
            if (!d.missing)
                d.missing = std::any_of(d.indexes.begin(), d.indexes.end(),
                                        [&](const auto& ix) { return !has_index(*this, ix.first); });
    }
}

bool Database::defer_orders(std::string_view code) {
    if (read_only_ || depth_ != 1 || open_ != 1) return false;
    if (std::any_of(deferred_.begin(), deferred_.end(), [&](const DeferredOrders& d) { return d.table == code; }))
        return false;
    DeferredOrders d{std::string(code), {}, true};
    {
        auto s = cache_->get("SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL");
        detail::bind_text(s, 1, code);
        while (s.step())
            d.indexes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                                   reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
    }
    if (d.indexes.empty()) return false;
    will_write(code);
    size_t dropped = 0;
    for (const auto& ix : d.indexes) {
        // Refused while a statement of this connection is still reading (the caller is
        // inside a read): the orders left then stay in use.
        if (sqlite3_exec(db_, ("DROP INDEX " + quote(ix.first)).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) break;
        ++dropped;
    }
    if (dropped == 0) return false;
    note_write();
    deferred_.push_back(std::move(d));
    return true;
}

bool Database::deferred_missing(std::string_view code) const {
    for (const DeferredOrders& d : deferred_)
        if (d.table == code) return d.missing;
    return false;
}

void Database::restore_orders(std::string_view code) {
    for (DeferredOrders& d : deferred_)
        if (d.table == code && d.missing) build_orders(d);
}

void Database::build_orders(DeferredOrders& d) {
    // Each build sorts every key of the table: through temporary files rather than the
    // memory of the connection's temporary store, so memory stays bounded however
    // large the load. (Where that cannot be switched inside the transaction, the sort
    // stays in memory.) Each run of keys is held in memory up to the page cache's size,
    // so the cache is smaller meanwhile and the run in hand takes no more than it did.
    //
    // The memory map is off meanwhile: the table's pages, all written in this transaction,
    // are in the log where the map does not reach, yet with the map on every read of a
    // page also looks it up in the log's index first, and the sorter maps its own files;
    // a large build takes less time without it.
    struct SortOnFile {
        Database& db;
        bool on = false;
        explicit SortOnFile(Database& d) : db(d) {
            on = db.bounded_ == 0 && sqlite3_exec(db.db_, "PRAGMA temp_store=FILE", nullptr, nullptr, nullptr) == SQLITE_OK;
            if (on) sqlite3_exec(db.db_, sort_threads_pragma, nullptr, nullptr, nullptr);
            if (on) sqlite3_exec(db.db_, no_mmap_pragma, nullptr, nullptr, nullptr);
        }
        ~SortOnFile() {
            if (!on) return;
            sqlite3_exec(db.db_, "PRAGMA threads=0; PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
            sqlite3_exec(db.db_, page_cache_pragma, nullptr, nullptr, nullptr);
            sqlite3_exec(db.db_, map_pragma(db), nullptr, nullptr, nullptr);
        }
    } sort_on_file(*this);
    for (const auto& [name, sql] : d.indexes)
        if (!has_index(*this, name)) exec(sql);
    d.missing = false;
    note_write();
}

}  // namespace acc::db

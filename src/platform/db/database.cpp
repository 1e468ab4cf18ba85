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
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/db/key_index.h"
#include "platform/db/keyexpr.h"
#include "platform/db/locks.h"
#include "platform/db/sqlite_util.h"
#include "platform/sys/file_access.h"

namespace acc::db {

using detail::fail;
using detail::quote;

// ---------------------------------------------------------------- Environment

Environment::Environment(Folders folders) : folders_(std::move(folders)) {}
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
    auto it = dbs_.find(dir);
    if (it != dbs_.end()) return *it->second;
    auto db = std::make_unique<Database>(dir, read_only);
    return *dbs_.emplace(dir, std::move(db)).first->second;
}

void Environment::release(const std::string& dir) { dbs_.erase(dir); }

// ---------------------------------------------------------------- Database

namespace {

// Data files are shared by the OS accounts of the installation, which share the group of
// the folder: read and write for owner and group, nothing for others.
constexpr mode_t shared_file_mode = 0660;

// Makes a new database file whole under a private name and links it into place, so no
// session ever meets a half-made (empty) file; the first of two sessions wins.
void create_database_file(const std::string& path, const struct stat& folder) {
    std::string tmp = path + ".new." + std::to_string(::getpid());
    ::unlink(tmp.c_str());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE _made (x)", nullptr, nullptr, nullptr);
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

// Reads go through a memory map of the file (up to this size) instead of copies.
constexpr const char* mmap_pragma = "PRAGMA mmap_size=268435456";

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

Database::Database(std::string dir, bool read_only) : dir_(std::move(dir)) {
    struct stat folder {};
    if (::stat(dir_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
        throw DbError(err_table_missing, "folder does not exist: " + dir_);
    std::string path = dir_ + "/" + database_file_name;
    read_only_ = read_only || folder_read_only(dir_, path);
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) {
        if (errno != ENOENT) throw DbError(err_storage, "cannot open " + path + ": " + std::strerror(errno));
        if (read_only_) throw DbError(err_table_missing, "no database in the read-only folder " + dir_);
        create_database_file(path, folder);
    } else if (S_ISREG(file.st_mode) && file.st_size == 0) {
        // A data set never has an empty file: it was cut off (a full disk, a failed copy).
        throw DbError(err_storage, "the data file " + path + " is empty (0 bytes): the data set is damaged");
    }
    if (!read_only_)
        for (const char* side : {"", "-wal", "-shm"}) sys::share_with_group(path + side, folder.st_gid, shared_file_mode);
    open_connection(path, read_only_);
    key_state_ = std::make_unique<detail::KeyFunctionState>();
    detail::register_key_function(db_, key_state_.get());
    sqlite3_busy_timeout(db_, 30000);
    // Savepoints and sorts keep their pages in memory, not in temporary files.
    sqlite3_exec(db_, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    cache_ = std::make_unique<detail::StatementCache>(db_);
    cache_->before_write = [this] { will_write(); };
    if (read_only_) return;
    try {
        run("PRAGMA journal_mode=WAL");
        run("PRAGMA synchronous=NORMAL");
        run(mmap_pragma);
        ensure_meta();
    } catch (...) {
        cache_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void Database::open_connection(const std::string& path, bool read_only) {
    auto attempt = [&](const std::string& name, int flags) {
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr);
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
    cache_.reset();
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    transaction_ended();
    for (LockFile* lf : lock_files_) lf->unbind();
    sqlite3_close_v2(db_);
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

void Database::exec(const std::string& sql) {
    will_write();
    run(sql.c_str());
}

void Database::will_write(std::string_view what) {
    if (read_only_)
        throw DbError(err_read_only, (what.empty() ? std::string("The database") : "File '" + std::string(what) + "'") +
                                         " cannot be changed: the folder " + dir_ + " is open for reading only.");
    open_levels();
    wrote_ = true;
}

void Database::open_levels() {
    if (read_only_) return;  // reads need no transaction there, and writes are refused
    while (open_ < depth_) {
        run(open_ == 0 ? "BEGIN IMMEDIATE" : ("SAVEPOINT sp" + std::to_string(open_)).c_str());
        if (open_ > 0) ++savepoints_;
        ++open_;
    }
}

bool Database::release_write_lock() {
    if (open_ == 0 || wrote_) return false;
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
    auto s = cache_->get("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?");
    detail::bind_text(s, 1, code);
    return s.step();
}

std::vector<std::string> Database::table_codes() {
    std::vector<std::string> v;
    auto s = cache_->get("SELECT code FROM _layouts ORDER BY code");
    while (s.step()) v.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    return v;
}

Database::ChangeStamp Database::change_stamp(std::string_view code) {
    return {table_writes(code), rollbacks_, data_version()};
}

uint64_t& Database::table_writes(std::string_view code) {
    auto it = table_writes_.find(code);
    if (it == table_writes_.end()) it = table_writes_.emplace(std::string(code), 0).first;
    return it->second;
}

unsigned Database::data_version() {
    unsigned v = 0;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_DATA_VERSION, &v);
    return v;
}

DateFormat Database::stored_date_format(std::string_view code) {
    auto s = cache_->get("SELECT date_order, date_sep FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, code);
    DateFormat f;
    if (s.step()) {
        f.order = static_cast<DateOrder>(sqlite3_column_int(s, 0));
        auto sep = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        if (sep && *sep) f.separator = sep[0];
    }
    return f;
}

int Database::stored_code_size(std::string_view code) {
    auto s = cache_->get("SELECT code_size FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, code);
    return s.step() ? sqlite3_column_int(s, 0) : 20;
}

namespace {

void write_layout_row(Database& db, const TableDef& def, const DateFormat& fmt, int code_size) {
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

std::string create_index_sql(const TableDef& def, int k, const DateFormat& fmt, int code_size) {
    return "CREATE INDEX " + quote(def.code + "_" + std::to_string(k)) + " ON " + quote(def.code) + " (" +
           detail::key_expression(def, k, fmt, code_size) + ")";
}

// Key columns of the older storage, which kept every key in the row.
bool is_key_column(const std::string& col) {
    return col.size() > 2 && col[0] == '_' && col[1] == 'k' &&
           std::all_of(col.begin() + 2, col.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

namespace detail {

std::vector<std::pair<int, std::string>> rebuild_indexes(Database& db, const TableDef& def, const DateFormat& fmt,
                                                         int code_size) {
    // Dropping and building read every page of the table and its indexes: through copies,
    // so memory stays bounded.
    struct NoMap {
        Database& db;
        explicit NoMap(Database& d) : db(d) { sqlite3_exec(db.handle(), "PRAGMA mmap_size=0", nullptr, nullptr, nullptr); }
        ~NoMap() { sqlite3_exec(db.handle(), mmap_pragma, nullptr, nullptr, nullptr); }
    } no_map(db);
    for (auto& ix : table_indexes(db, def.code)) db.exec("DROP INDEX " + quote(ix));
    for (auto& col : table_columns(db, def.code))
        if (is_key_column(col)) db.exec("ALTER TABLE " + quote(def.code) + " DROP COLUMN " + quote(col));
    // A key that fails on some record sorts that record first and is reported.
    KeyFunctionState& st = db.key_state();
    struct Lenient {
        KeyFunctionState& st;
        explicit Lenient(KeyFunctionState& s) : st(s) { st.lenient = true; }
        ~Lenient() { st.lenient = false; }
    } lenient(st);
    std::vector<std::pair<int, std::string>> failures;
    for (int k = 1; k <= static_cast<int>(def.indexes.size()); ++k) {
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
    bool keys_changed = old_keys != detail::keys_signature(def) || old_fields != detail::fields_signature(def) ||
                        std::any_of(cols.begin(), cols.end(), is_key_column);
    DateFormat use = keys_changed ? fmt : stored_date_format(def.code);
    int code_size = stored_code_size(def.code);
    if (keys_changed) detail::rebuild_indexes(*this, def, use, code_size);
    write_layout_row(*this, def, use, code_size);
    t.commit();
}

void Database::drop_table(std::string_view code) {
    Transaction t(*this);
    exec("DROP TABLE IF EXISTS " + quote(code));
    auto s = cache_->get("DELETE FROM _layouts WHERE code=?");
    detail::bind_text(s, 1, code);
    s.step();
    t.commit();
    checked_.erase(std::remove(checked_.begin(), checked_.end(), std::string(code)), checked_.end());
}

void Database::begin() {
    if (depth_ == 0) wrote_ = false;
    ++depth_;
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
}

void Database::commit() {
    if (depth_ == 0) throw std::logic_error("commit without a transaction");
    if (open_ == depth_) {
        run(depth_ == 1 ? "COMMIT" : ("RELEASE sp" + std::to_string(depth_ - 1)).c_str());
        --open_;
    }
    --depth_;
    if (depth_ == 0) transaction_ended();
}

void Database::rollback() {
    if (depth_ == 0) throw std::logic_error("rollback without a transaction");
    note_write();
    ++rollbacks_;
    if (open_ == depth_) {
        --open_;
        if (depth_ == 1) {
            // A failed statement may have ended the transaction already.
            if (!sqlite3_get_autocommit(db_)) run("ROLLBACK");
        } else {
            std::string sp = "sp" + std::to_string(depth_ - 1);
            run(("ROLLBACK TO " + sp).c_str());
            run(("RELEASE " + sp).c_str());
        }
    }
    --depth_;
    if (depth_ == 0) transaction_ended();
}

}  // namespace acc::db

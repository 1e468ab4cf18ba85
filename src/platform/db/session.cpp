// Data sessions: work areas, opening and closing tables, per-session lock files.
#include "platform/db/session.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace acc::db {

namespace {

// Aliases are short and mostly of one length (table codes): their last and first
// characters tell most apart before the whole text is compared.
bool same_alias(const std::string& a, std::string_view b) {
    const size_t n = b.size();
    if (a.size() != n) return false;
    // The empty alias is settled first, since a[n - 1] would index out of range when n is 0.
    return n == 0 || (a[n - 1] == b[n - 1] && a[0] == b[0] && std::memcmp(a.data(), b.data(), n) == 0);
}

}  // namespace

DataSession::DataSession(Environment& env) : env_(env) {}

DataSession::~DataSession() { close_all(); }

Database& DataSession::database_of(std::string_view code) { return env_.database(folder_of(code)); }

LockFile& DataSession::locks(Database& db) {
    // Keyed by folder, so the tables of one folder share a lock file within the session. The
    // reference handed out stays good as more are added, until close_all() clears the map.
    auto it = lock_files_.find(db.dir());
    if (it != lock_files_.end()) return *it->second;
    return *lock_files_.emplace(db.dir(), std::make_unique<LockFile>(db.lock_path(), &db)).first->second;
}

bool DataSession::lock_record_in_order(std::string_view code, int64_t recno, const std::function<bool()>& waiting) {
    using namespace std::chrono;
    Database& db = database_of(code);
    LockFile& lf = locks(db);
    if (lf.try_lock_record(code, recno)) return true;
    // Once the transaction must keep the write lock there is no waiting: the record's holder may
    // itself need that lock before it can finish, and neither would move.
    if (db.keeps_write_lock()) return false;
    env_.note_record_lock_wait();
    const bool released = db.release_write_lock();
    const bool paused = db.pause_shared_read();  // window events read meanwhile
    bool held = false;
    try {
        LockFile::Waiting in_turn(lf, code, recno);  // served after those waiting already
        // `told` starts half a second in the past, so `waiting` is asked on the first pass, before
        // any sleep, and a caller can give up at once.
        for (auto told = steady_clock::now() - milliseconds(500); !held;) {
            if (steady_clock::now() - told >= milliseconds(500)) {
                if (waiting && !waiting()) break;
                told = steady_clock::now();
            }
            std::this_thread::sleep_for(milliseconds(10));
            held = lf.try_lock_record(code, recno);
        }
    } catch (...) {
        // A throw from `waiting` or from a lock attempt must not leave the transaction without its
        // write lock or its shared read. `in_turn` has already been destroyed here, so the place
        // in the queue is not held while the write lock is retaken.
        if (released) db.retake_write_lock();
        if (paused) db.resume_shared_read();
        throw;
    }
    if (paused) db.resume_shared_read();
    if (released) {
        db.retake_write_lock();
        env_.advance_epoch();  // what is read from here on is as the retaken lock shows it
    }
    return held;
}

Cursor& DataSession::open(std::string_view code) { return open_as(code, code); }

Cursor& DataSession::open_as(std::string_view code, std::string_view alias) {
    if (is_open(alias)) throw DbError(err_table_in_use, "Alias '" + std::string(alias) + "' is already in use.");
    const TableDef* def = Layouts::instance().find(code);
    if (!def) throw DbError(err_table_missing, "File '" + std::string(code) + "' does not exist.");
    Database& db = database_of(code);
    // Finding the table, its key settings and its first record read in one read
    // transaction rather than one each.
    SharedRead reads(db);
    if (!db.has_table(code)) throw DbError(err_table_missing, "File '" + std::string(code) + "' does not exist.");
    LockFile& lf = locks(db);
    // One "open" hold per table and session: a second alias of the same table shares it.
    bool already = std::any_of(areas_.begin(), areas_.end(), [&](auto& c) { return c->code() == code; });
    // Read once, so that the hold asked for and the cursor made below agree.
    bool excl = exclusive;
    if (!already) {
        bool ok = excl ? lf.try_open_exclusive(code) : lf.try_open_shared(code);
        if (!ok)
            throw DbError(err_table_in_use, excl ? "File '" + std::string(code) + "' is in use (exclusive use refused)."
                                                 : "File '" + std::string(code) + "' is in use by another user.");
    }
    try {
        db.check_layout(*def, env_.date_format);
        areas_.push_back(std::make_unique<Cursor>(*this, db, *def, std::string(alias), excl));
    } catch (...) {
        // Only a hold taken by this call is given back; one that was there before belongs to
        // another alias still open on the table.
        if (!already) lf.release_open(code);
        throw;
    }
    // The areas are held by pointer, so this address survives the vector growing or losing other
    // entries.
    selected_ = areas_.back().get();
    env_.advance_epoch();
    selected_->land_on_top();
    return *selected_;
}

void DataSession::close(std::string_view alias) {
    auto it = std::find_if(areas_.begin(), areas_.end(), [&](auto& c) { return c->alias() == alias; });
    if (it == areas_.end()) return;
    Cursor& c = **it;
    // Copied because the cursor is destroyed by the erase below, while the code is still needed to
    // look for other aliases and release the hold.
    std::string code = c.code();
    Database& db = c.database();
    if (c.table_locked()) c.unlock_table();
    c.unlock_record();
    if (selected_ == it->get()) selected_ = nullptr;
    areas_.erase(it);
    // Looked for after the erase, so that the closing area does not count itself: the table's hold
    // goes with its last alias.
    bool still = std::any_of(areas_.begin(), areas_.end(), [&](auto& a) { return a->code() == code; });
    if (!still) locks(db).release_open(code);
}

// The lock files go last because each close() releases its table through them. References got from
// locks() end here.
void DataSession::close_all() {
    while (!areas_.empty()) close(std::string(areas_.back()->alias()));
    lock_files_.clear();
}

bool DataSession::is_open(std::string_view alias) const {
    return std::any_of(areas_.begin(), areas_.end(), [&](auto& c) { return same_alias(c->alias(), alias); });
}

Cursor* DataSession::find(std::string_view alias) {
    for (auto& c : areas_)
        if (same_alias(c->alias(), alias)) return c.get();
    return nullptr;
}

Cursor& DataSession::get(std::string_view alias) {
    if (auto c = find(alias)) return *c;
    throw DbError(err_not_open, "Alias '" + std::string(alias) + "' is not found.");
}

Cursor& DataSession::select(std::string_view alias) {
    // When the alias is not open, get() throws before the assignment and the earlier selection
    // stands.
    selected_ = &get(alias);
    return *selected_;
}

std::vector<std::string> DataSession::aliases() const {
    std::vector<std::string> v;
    for (auto& c : areas_) v.push_back(c->alias());
    return v;
}

}  // namespace acc::db

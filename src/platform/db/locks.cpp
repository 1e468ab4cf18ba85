// Byte-range locks on a database's lock file (Linux open-file-description locks).
#include "platform/db/locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/sys/file_access.h"

namespace acc::db {

namespace {
constexpr uint64_t range_len = uint64_t{1} << 32;
constexpr uint64_t dataset_byte = 1;
constexpr uint64_t mark_zone = uint64_t{1} << 23;  // above every table id
constexpr uint64_t queue_zone = uint64_t{1} << 62;
constexpr int ring_size = 64;  // queue places of one record

// The first byte of a record's ring of queue places; 0 for a record number out of range.
// Table ids reach 2^23, so the last ring ends below 2^62 + 2^62.
uint64_t ring_of(std::string_view code, int64_t recno) {
    if (recno <= 0 || static_cast<uint64_t>(recno) >= range_len) return 0;
    return queue_zone + (((LockFile::table_id(code) << 32) | static_cast<uint64_t>(recno)) << 6);
}

// The byte of a record's holder mark; 0 for a record number out of range.
uint64_t mark_byte(std::string_view code, int64_t recno) {
    if (recno <= 0 || static_cast<uint64_t>(recno) >= range_len) return 0;
    return ((LockFile::table_id(code) + mark_zone) << 32) + static_cast<uint64_t>(recno);
}

struct flock range(short type, uint64_t start, uint64_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(len);
    return fl;
}
}  // namespace

LockFile::LockFile(const std::string& path, Database* db) : path_(path), db_(db) {
    if (db_ && db_->read_only()) {
        read_only_ = true;
    } else {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
        read_only_ = fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
        if (fd_ < 0 && !read_only_)
            throw DbError(err_storage, "cannot open lock file " + path + ": " + std::strerror(errno));
        if (fd_ >= 0) {
            // Every OS account of the installation (the folder's group) takes locks in it.
            size_t slash = path.find_last_of('/');
            sys::share_with_group(fd_, sys::folder_group(slash == std::string::npos ? "." : path.substr(0, slash)),
                                  0660);
        }
    }
    if (read_only_) fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);  // may be missing: then no locks
    if (db_) db_->attach(this);
}

LockFile::~LockFile() {
    if (db_) db_->detach(this);
    if (fd_ >= 0) ::close(fd_);  // closing the description drops every lock it holds
}

uint64_t LockFile::table_id(std::string_view code) {
    uint32_t h = 2166136261u;
    for (char c : code) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return (h & 0x7FFFFFu) + 1;  // 1 .. 2^23; never 0, so byte 1 stays free for the data set
}

bool LockFile::try_lock(uint64_t start, uint64_t len, bool write) {
    if (fd_ < 0) return true;
    struct flock fl = range(write && !read_only_ ? F_WRLCK : F_RDLCK, start, len);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) {
        // What the bound database reads from here on is read after the lock was taken.
        if (write && db_) db_->renew_shared_read();
        return true;
    }
    if (errno == EAGAIN || errno == EACCES) return false;
    throw DbError(err_storage, "lock failed on " + path_ + ": " + std::strerror(errno));
}

bool LockFile::release(uint64_t start, uint64_t len) {
    if (db_ && db_->has_uncommitted_writes()) {
        deferred_.emplace_back(start, len);
        return true;
    }
    release_now(start, len);
    return false;
}

void LockFile::release_now(uint64_t start, uint64_t len) {
    if (fd_ < 0) return;
    // Records of a table locked whole here stay under its lock until it is given up.
    if (!tables_.empty() && (start & (range_len - 1)) != 0 && tables_.contains(start & ~(range_len - 1))) return;
    uint64_t from = start;
    auto unlock_to = [&](uint64_t to) {
        if (to <= from) return;
        struct flock fl = range(F_UNLCK, from, to - from);
        ::fcntl(fd_, F_OFD_SETLK, &fl);
    };
    for (auto it = records_.lower_bound(start); it != records_.end() && *it < start + len; ++it) {
        unlock_to(*it);
        from = *it + 1;
    }
    unlock_to(start + len);
}

void LockFile::release_deferred() {
    kept_.clear();
    auto ranges = std::move(deferred_);
    deferred_.clear();
    for (auto& [start, len] : ranges) release_now(start, len);
}

bool LockFile::conflicts(uint64_t start, uint64_t len, bool write) {
    if (fd_ < 0) return false;
    struct flock fl = range(write ? F_WRLCK : F_RDLCK, start, len);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool LockFile::try_open_shared(std::string_view code) { return try_lock(table_id(code) << 32, 1, false); }
bool LockFile::try_open_exclusive(std::string_view code) { return try_lock(table_id(code) << 32, 1, true); }
void LockFile::release_open(std::string_view code) { release_now(table_id(code) << 32, 1); }

bool LockFile::try_lock_record(std::string_view code, int64_t recno) { return try_lock_records(code, recno, 1); }

bool LockFile::try_lock_records(std::string_view code, int64_t first, int64_t count) {
    if (first <= 0 || count <= 0 || static_cast<uint64_t>(first) >= range_len ||
        static_cast<uint64_t>(count) >= range_len - static_cast<uint64_t>(first))
        return false;
    const uint64_t at = (table_id(code) << 32) + static_cast<uint64_t>(first);
    const uint64_t n = static_cast<uint64_t>(count);
    // Waiters first: a record is taken here only in this lock file's turn, unless it is
    // held here already (taken before, or under the table's lock).
    auto held_here = [&] {
        if (tables_.contains(table_id(code) << 32)) return true;
        auto it = records_.lower_bound(at);
        for (uint64_t b = at; b < at + n; ++b, ++it)
            if (it == records_.end() || *it != b) return false;
        return true;
    };
    // Given up inside this transaction and so never let go: the description holds every
    // byte still, nobody can have taken one meanwhile, and a waiter gets none of them
    // before the transaction ends whatever happens here. Taken again as they are (no
    // queue test, no lock call); refusing them would only make this session wait behind
    // a waiter that waits for it.
    auto kept_here = [&] {
        if (kept_.empty()) return false;
        auto it = kept_.lower_bound(at);
        for (uint64_t b = at; b < at + n; ++b, ++it)
            if (it == kept_.end() || *it != b) return false;
        return true;
    };
    if (kept_here()) {
        kept_.erase(kept_.lower_bound(at), kept_.lower_bound(at + n));
    } else {
        if (!held_here() && !may_take(ring_of(code, first), n)) return false;
        // One range: the kernel grants it whole or refuses it whole.
        if (!try_lock(at, n, true)) return false;
    }
    for (uint64_t b = at; b < at + n; ++b) records_.insert(records_.end(), b);
    // Taken again before a deferred release: it simply stays held (release_now leaves
    // the record bytes held alone).
    std::erase_if(deferred_, [&](const auto& r) { return r.second == 1 && r.first >= at && r.first < at + n; });
    return true;
}

bool LockFile::holds_record(std::string_view code, int64_t recno) const {
    if (recno <= 0 || static_cast<uint64_t>(recno) >= range_len) return false;
    const uint64_t base = table_id(code) << 32;
    return records_.contains(base + static_cast<uint64_t>(recno)) || tables_.contains(base);
}

void LockFile::unlock_record(std::string_view code, int64_t recno) { unlock_records(code, recno, 1); }

void LockFile::unlock_records(std::string_view code, int64_t first, int64_t count) {
    if (first <= 0 || count <= 0 || static_cast<uint64_t>(first) >= range_len) return;
    const uint64_t at = (table_id(code) << 32) + static_cast<uint64_t>(first);
    const uint64_t n = std::min(static_cast<uint64_t>(count), range_len - static_cast<uint64_t>(first));
    const auto from = records_.lower_bound(at), to = records_.lower_bound(at + n);
    std::vector<uint64_t> gone(from, to);
    records_.erase(from, to);
    if (release(at, n)) kept_.insert(gone.begin(), gone.end());
}

void LockFile::unlock_records(std::string_view code, const std::vector<int64_t>& records) {
    const uint64_t base = table_id(code) << 32;
    uint64_t first = 0, last = 0;
    std::vector<uint64_t> gone;
    for (int64_t r : records) {
        if (r <= 0 || static_cast<uint64_t>(r) >= range_len) continue;
        const uint64_t b = base + static_cast<uint64_t>(r);
        if (records_.erase(b) != 0) gone.push_back(b);
        if (first == 0) first = b;
        last = b;
    }
    if (first == 0) return;
    // Every byte between them that this description holds is a record of records_ (a
    // table locked whole here keeps all of them), which release_now leaves held; the
    // other bytes of the stretch are not held here, and giving them up changes nothing
    // for anyone. (Ranges set aside for the end of a transaction exist only while its
    // changes are uncommitted, when this release is set aside as well.)
    if (release(first, last - first + 1)) kept_.insert(gone.begin(), gone.end());
}

bool LockFile::try_lock_table(std::string_view code) {
    const uint64_t base = table_id(code) << 32;
    if (tables_.contains(base)) {  // held whole here already: one more holder of it
        tables_.insert(base);
        return true;
    }
    if (!try_lock(base + 1, range_len - 1, true)) return false;
    tables_.insert(base);
    // Taken again before a deferred release of it: it stays held.
    std::erase_if(deferred_, [&](const auto& r) { return r.first == base + 1 && r.second == range_len - 1; });
    return true;
}

void LockFile::unlock_table(std::string_view code) {
    const uint64_t base = table_id(code) << 32;
    const auto held = tables_.find(base);
    if (held == tables_.end()) return;
    tables_.erase(held);
    if (tables_.contains(base)) return;  // another holder here keeps it
    release(base + 1, range_len - 1);
}

bool LockFile::try_lock_dataset(bool exclusive) { return try_lock(dataset_byte, 1, exclusive); }
void LockFile::unlock_dataset() { release_now(dataset_byte, 1); }

bool LockFile::record_held_elsewhere(std::string_view code, int64_t recno) {
    if (recno <= 0) return false;
    return conflicts((table_id(code) << 32) + static_cast<uint64_t>(recno), 1, true);
}

uint64_t LockFile::places_held_elsewhere(uint64_t ring) {
    uint64_t held = 0;
    // Each answer names one lock held elsewhere; the stretches on either side of it are
    // asked again, so k places held take 2k + 1 questions.
    std::vector<std::pair<uint64_t, uint64_t>> ask{{0, ring_size}};
    while (!ask.empty()) {
        const auto [lo, hi] = ask.back();
        ask.pop_back();
        if (lo >= hi) continue;
        struct flock fl = range(F_WRLCK, ring + lo, hi - lo);
        if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0 || fl.l_type == F_UNLCK) continue;
        const uint64_t start = static_cast<uint64_t>(fl.l_start);
        const uint64_t from = std::max(start, ring + lo) - ring;
        const uint64_t to = fl.l_len == 0 ? hi : std::min(start + static_cast<uint64_t>(fl.l_len), ring + hi) - ring;
        for (uint64_t b = from; b < to; ++b) held |= uint64_t{1} << b;
        ask.emplace_back(lo, from);
        ask.emplace_back(std::max(to, from + 1), hi);
    }
    return held;
}

bool LockFile::may_take(uint64_t ring, uint64_t count) {
    if (fd_ < 0 || read_only_ || ring == 0) return true;
    if (const auto own = places_.find(ring); own != places_.end() && count == 1) {
        // Waiting here: the turn comes once no place between the first one held ahead at
        // the time this one was taken and this one is held any more.
        const auto [place, first] = own->second;
        auto held = [&](int from, int to) { return from < to && conflicts(ring + from, to - from, true); };
        if (first == place) return true;
        if (first < place) return !held(first, place);
        return !held(first, ring_size) && !held(0, place);
    }
    // Not waiting: refused while anyone waits for one of the records.
    return !conflicts(ring, count * ring_size, true);
}

LockFile::Waiting::Waiting(LockFile& locks, std::string_view code, int64_t recno)
    : locks_(locks), ring_(ring_of(code, recno)) {
    if (locks_.fd_ < 0 || locks_.read_only_ || ring_ == 0 || locks_.places_.contains(ring_)) return;
    for (int attempt = 0; attempt < ring_size; ++attempt) {
        const uint64_t held = locks_.places_held_elsewhere(ring_);
        auto is_held = [&](int i) { return (held >> (i % ring_size) & 1) != 0; };
        int place = 0, first = 0;
        if (held != 0) {
            // The places held run from the one after the widest stretch of free places
            // round to the one before it: the new place is the first of that stretch.
            int widest = -1, last = 0;
            for (int i = 0; i < ring_size; ++i) {
                if (!is_held(i)) continue;
                int gap = 0;
                while (gap < ring_size - 1 && !is_held(i + 1 + gap)) ++gap;
                if (gap > widest) {
                    widest = gap;
                    last = i;
                }
            }
            if (widest == 0) return;  // every place held: this one waits outside the queue
            place = (last + 1) % ring_size;
            first = (last + 1 + widest) % ring_size;
        }
        struct flock fl = range(F_WRLCK, ring_ + static_cast<uint64_t>(place), 1);
        if (::fcntl(locks_.fd_, F_OFD_SETLK, &fl) == 0) {
            place_ = place;
            locks_.places_[ring_] = {place, first};
            return;
        }
        if (errno != EAGAIN && errno != EACCES) return;
        // Another waiter took it meanwhile: look again.
    }
}

LockFile::Waiting::~Waiting() {
    if (place_ < 0) return;
    // Given up at once, even inside a transaction: a place guards no data.
    struct flock fl = range(F_UNLCK, ring_ + static_cast<uint64_t>(place_), 1);
    ::fcntl(locks_.fd_, F_OFD_SETLK, &fl);
    locks_.places_.erase(ring_);
}

bool LockFile::hold_mark(std::string_view code, int64_t recno) {
    const uint64_t at = mark_byte(code, recno);
    if (at == 0 || !try_lock(at, 1, false)) return false;
    marks_.insert(at);
    return true;
}

void LockFile::release_mark(std::string_view code, int64_t recno) {
    const uint64_t at = mark_byte(code, recno);
    if (at == 0 || marks_.erase(at) == 0) return;
    release_now(at, 1);
}

bool LockFile::mark_held(std::string_view code, int64_t recno) {
    const uint64_t at = mark_byte(code, recno);
    if (at == 0) return false;
    return marks_.contains(at) || conflicts(at, 1, true);
}

}  // namespace acc::db

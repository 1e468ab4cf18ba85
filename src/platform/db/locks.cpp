// Byte-range locks on a database's lock file (Linux open-file-description locks).
#include "platform/db/locks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/db/error.h"
#include "platform/sys/file_access.h"

namespace acc::db {

namespace {
constexpr uint64_t range_len = uint64_t{1} << 32;
constexpr uint64_t dataset_byte = 1;

struct flock range(short type, uint64_t start, uint64_t len) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(start);
    fl.l_len = static_cast<off_t>(len);
    return fl;
}
}  // namespace

LockFile::LockFile(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
    if (fd_ < 0) throw DbError(err_storage, "cannot open lock file " + path + ": " + std::strerror(errno));
    // Every OS account of the installation (the folder's group) takes locks in it.
    size_t slash = path.find_last_of('/');
    sys::share_with_group(fd_, sys::folder_group(slash == std::string::npos ? "." : path.substr(0, slash)), 0660);
}

LockFile::~LockFile() {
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
    struct flock fl = range(write ? F_WRLCK : F_RDLCK, start, len);
    if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) return true;
    if (errno == EAGAIN || errno == EACCES) return false;
    throw DbError(err_storage, "lock failed on " + path_ + ": " + std::strerror(errno));
}

void LockFile::unlock(uint64_t start, uint64_t len) {
    struct flock fl = range(F_UNLCK, start, len);
    ::fcntl(fd_, F_OFD_SETLK, &fl);
}

bool LockFile::conflicts(uint64_t start, uint64_t len, bool write) {
    struct flock fl = range(write ? F_WRLCK : F_RDLCK, start, len);
    if (::fcntl(fd_, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

bool LockFile::try_open_shared(std::string_view code) { return try_lock(table_id(code) << 32, 1, false); }
bool LockFile::try_open_exclusive(std::string_view code) { return try_lock(table_id(code) << 32, 1, true); }
void LockFile::release_open(std::string_view code) { unlock(table_id(code) << 32, 1); }

bool LockFile::try_lock_record(std::string_view code, int64_t recno) {
    if (recno <= 0 || static_cast<uint64_t>(recno) >= range_len) return false;
    return try_lock((table_id(code) << 32) + static_cast<uint64_t>(recno), 1, true);
}

void LockFile::unlock_record(std::string_view code, int64_t recno) {
    if (recno <= 0 || static_cast<uint64_t>(recno) >= range_len) return;
    unlock((table_id(code) << 32) + static_cast<uint64_t>(recno), 1);
}

bool LockFile::try_lock_table(std::string_view code) {
    return try_lock((table_id(code) << 32) + 1, range_len - 1, true);
}

void LockFile::unlock_table(std::string_view code) { unlock((table_id(code) << 32) + 1, range_len - 1); }

bool LockFile::try_lock_dataset(bool exclusive) { return try_lock(dataset_byte, 1, exclusive); }
void LockFile::unlock_dataset() { unlock(dataset_byte, 1); }

bool LockFile::record_held_elsewhere(std::string_view code, int64_t recno) {
    if (recno <= 0) return false;
    return conflicts((table_id(code) << 32) + static_cast<uint64_t>(recno), 1, true);
}

}  // namespace acc::db

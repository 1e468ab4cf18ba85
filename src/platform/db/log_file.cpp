// The file layer of the system's databases: SQLite's default one, with the frames a
// write-ahead log receives gathered into one write per commit (see log_file.h).
#include "platform/db/log_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace acc::db {

namespace {

sqlite3_vfs* below = nullptr;  // SQLite's default layer, which does the work
sqlite3_vfs layer{};

// The log's format: each frame is a header of 24 bytes followed by the page; bytes 4-7
// of a commit's last frame hold the database's size in pages (0 in every other frame).
constexpr int frame_header = 24;
constexpr int log_header = 32;  // the log's own, at its start; the first frame follows it
constexpr int largest_page = 65536;
// The most the default layer writes in one call (it cuts a write to 17 bits).
constexpr size_t gathered_most = 0x1ffff;

// The stretch read at once: some sixty pages of 4 KiB.
constexpr sqlite3_int64 read_ahead_most = 256 * 1024;

// The LogReadAhead of this thread (its number, from 1), or 0.
thread_local unsigned reading_ahead = 0;
thread_local unsigned guards_made = 0;

bool ends_commit(const void* header) {
    const auto* b = static_cast<const unsigned char*>(header);
    return (b[4] | b[5] | b[6] | b[7]) != 0;
}

// A log file: SQLite's own file below, and the frames gathered for it.
struct LogFile {
    sqlite3_file base;
    sqlite3_file* file = nullptr;  // the file of the layer below, placed after this one
    std::vector<unsigned char> gathered;
    sqlite3_int64 start = 0;  // the offset of the first byte gathered
    bool page_due = false;    // a frame's header is gathered, its page is to follow
    bool commit_due = false;  // and that frame ends a commit
    size_t page = largest_page;  // the size of the last page gathered
    // Where this connection's next frame goes (after the log's header, or after the last
    // frame it wrote; -1 when not known), and a header it wrote alone just before (-1).
    sqlite3_int64 next_frame_at = -1, header_alone_at = -1;
    // Read ahead within LogReadAhead `ahead_guard`: `ahead_size` bytes from `ahead_start`
    // (their room made once, for the longest stretch, not cleared for each); the end of
    // the last read within it (-1 before its first) and the file's size (-1 until asked).
    std::vector<unsigned char> ahead;
    size_t ahead_size = 0;
    sqlite3_int64 ahead_start = 0, last_read_end = -1, size_in_guard = -1;
    unsigned ahead_guard = 0;

    sqlite3_int64 end() const { return start + static_cast<sqlite3_int64>(gathered.size()); }

    int flush() {
        page_due = commit_due = false;
        if (gathered.empty()) return SQLITE_OK;
        const int rc = file->pMethods->xWrite(file, gathered.data(), static_cast<int>(gathered.size()), start);
        gathered.clear();
        return rc;
    }
    void gather(const void* data, int n, sqlite3_int64 at) {
        if (gathered.empty()) start = at;
        const auto* b = static_cast<const unsigned char*>(data);
        gathered.insert(gathered.end(), b, b + n);
    }

    int read_below(void* out, int n, sqlite3_int64 at) { return file->pMethods->xRead(file, out, n, at); }

    // A read, from what was read ahead when it lies there; the gathered frames are
    // written first.
    int read(void* out, int n, sqlite3_int64 at) {
        if (int rc = flush(); rc != SQLITE_OK) return rc;
        if (reading_ahead == 0) return read_below(out, n, at);
        if (ahead_guard != reading_ahead) {  // a new guard: nothing read before it holds
            ahead_size = 0;
            ahead_guard = reading_ahead;
            last_read_end = size_in_guard = -1;
        }
        // The next frame, or the next frame's page.
        const bool in_turn = last_read_end >= 0 && (at == last_read_end || at == last_read_end + frame_header);
        last_read_end = at + n;
        if (at >= ahead_start && at + n <= ahead_start + static_cast<sqlite3_int64>(ahead_size)) {
            std::memcpy(out, ahead.data() + (at - ahead_start), static_cast<size_t>(n));
            return SQLITE_OK;
        }
        ahead_size = 0;
        if (!in_turn) return read_below(out, n, at);
        if (size_in_guard < 0 && file->pMethods->xFileSize(file, &size_in_guard) != SQLITE_OK) size_in_guard = 0;
        const sqlite3_int64 stretch = std::min(read_ahead_most, size_in_guard - at);
        if (stretch <= n) return read_below(out, n, at);
        if (ahead.size() < static_cast<size_t>(read_ahead_most)) ahead.resize(static_cast<size_t>(read_ahead_most));
        ahead_size = static_cast<size_t>(stretch);
        if (read_below(ahead.data(), static_cast<int>(stretch), at) != SQLITE_OK) {
            ahead_size = 0;
            return read_below(out, n, at);
        }
        ahead_start = at;
        std::memcpy(out, ahead.data(), static_cast<size_t>(n));
        return SQLITE_OK;
    }

    // A frame's header is gathered (after what was, when it follows on from it), its page
    // then follows it; any other write goes through, after what was gathered.
    // This connection's write, in what was read ahead as well.
    void write_ahead(const void* data, int n, sqlite3_int64 at) {
        const sqlite3_int64 from = std::max(at, ahead_start),
                            to = std::min(at + n, ahead_start + static_cast<sqlite3_int64>(ahead_size));
        if (from < to)
            std::memcpy(ahead.data() + (from - ahead_start), static_cast<const unsigned char*>(data) + (from - at),
                        static_cast<size_t>(to - from));
    }
    int truncate(sqlite3_int64 size) {
        ahead_size = 0;
        size_in_guard = -1;
        if (int rc = flush(); rc != SQLITE_OK) return rc;
        return file->pMethods->xTruncate(file, size);
    }

    // A frame's header is gathered when it comes where the next frame goes; a header
    // written anywhere else is one written again over a frame in the log (a commit that
    // sums its frames again), which no page follows: it goes through at once, or it
    // would wait past the commit's end.
    int write(const void* data, int n, sqlite3_int64 at) {
        write_ahead(data, n, at);
        const sqlite3_int64 alone_before = std::exchange(header_alone_at, -1);
        if (n == frame_header && at == next_frame_at) {
            if (!gathered.empty() && (at != end() || page_due || gathered.size() + n + page > gathered_most))
                if (int rc = flush(); rc != SQLITE_OK) return rc;
            gather(data, n, at);
            page_due = true;
            commit_due = ends_commit(data);
            return SQLITE_OK;
        }
        if (page_due && at == end() && gathered.size() + static_cast<size_t>(n) <= gathered_most) {
            gather(data, n, at);
            page_due = false;
            page = static_cast<size_t>(n);
            next_frame_at = at + n;
            return commit_due ? flush() : SQLITE_OK;
        }
        if (int rc = flush(); rc != SQLITE_OK) return rc;
        if (n == frame_header) header_alone_at = at;
        // The log begun again, or a frame written whole after another connection's.
        if ((at == 0 && n == log_header) || (alone_before >= 0 && at == alone_before + frame_header))
            next_frame_at = at + n;
        return file->pMethods->xWrite(file, data, n, at);
    }
};

LogFile& log_of(sqlite3_file* f) { return *reinterpret_cast<LogFile*>(f); }
sqlite3_file* below_of(sqlite3_file* f) { return log_of(f).file; }
// The gathered frames written first: every call but a write that can be gathered.
int flushed(sqlite3_file* f) { return log_of(f).flush(); }

int log_close(sqlite3_file* f) {
    const int written = flushed(f);
    sqlite3_file* file = below_of(f);
    const int rc = file->pMethods->xClose(file);
    log_of(f).~LogFile();
    return written != SQLITE_OK ? written : rc;
}
// A call of the file below, made once the gathered frames are written (`Call` is one of
// its methods).
template <auto Call, class... Args>
int flushed_then(sqlite3_file* f, Args... args) {
    if (int rc = flushed(f); rc != SQLITE_OK) return rc;
    return (below_of(f)->pMethods->*Call)(below_of(f), args...);
}
// A call of the file below as it stands (nothing it does touches the log's contents).
template <auto Call, class... Args>
auto below_then(sqlite3_file* f, Args... args) {
    return (below_of(f)->pMethods->*Call)(below_of(f), args...);
}

int log_read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    try {
        return log_of(f).read(out, n, at);
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
}
int log_truncate(sqlite3_file* f, sqlite3_int64 size) { return log_of(f).truncate(size); }
int log_write(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    try {
        return log_of(f).write(data, n, at);
    } catch (const std::bad_alloc&) {
        return SQLITE_NOMEM;
    }
}
void log_shm_barrier(sqlite3_file* f) {
    flushed(f);
    below_of(f)->pMethods->xShmBarrier(below_of(f));
}

// The methods of a log file: those of the file below, each behind the gathered frames.
sqlite3_io_methods log_methods_over(const sqlite3_io_methods& m) {
    sqlite3_io_methods out{};
    out.iVersion = m.iVersion;
    out.xClose = log_close;
    out.xRead = log_read;
    out.xWrite = log_write;
    out.xTruncate = log_truncate;
    out.xSync = flushed_then<&sqlite3_io_methods::xSync, int>;
    out.xFileSize = flushed_then<&sqlite3_io_methods::xFileSize, sqlite3_int64*>;
    out.xLock = flushed_then<&sqlite3_io_methods::xLock, int>;
    out.xUnlock = flushed_then<&sqlite3_io_methods::xUnlock, int>;
    out.xCheckReservedLock = flushed_then<&sqlite3_io_methods::xCheckReservedLock, int*>;
    out.xFileControl = flushed_then<&sqlite3_io_methods::xFileControl, int, void*>;
    out.xSectorSize = below_then<&sqlite3_io_methods::xSectorSize>;
    out.xDeviceCharacteristics = below_then<&sqlite3_io_methods::xDeviceCharacteristics>;
    if (m.iVersion >= 2) {
        out.xShmMap = m.xShmMap ? flushed_then<&sqlite3_io_methods::xShmMap, int, int, int, void volatile**> : nullptr;
        out.xShmLock = m.xShmLock ? flushed_then<&sqlite3_io_methods::xShmLock, int, int, int> : nullptr;
        out.xShmBarrier = m.xShmBarrier ? log_shm_barrier : nullptr;
        out.xShmUnmap = m.xShmUnmap ? flushed_then<&sqlite3_io_methods::xShmUnmap, int> : nullptr;
    }
    if (m.iVersion >= 3) {
        out.xFetch = m.xFetch ? flushed_then<&sqlite3_io_methods::xFetch, sqlite3_int64, int, void**> : nullptr;
        out.xUnfetch = m.xUnfetch ? below_then<&sqlite3_io_methods::xUnfetch, sqlite3_int64, void*> : nullptr;
    }
    return out;
}

// The methods for log files over files with methods `m`: made once for each kind of file
// below (the default layer has one for its logs), kept for the process.
const sqlite3_io_methods* methods_over(const sqlite3_io_methods* m) {
    static std::mutex guard;
    static std::map<const sqlite3_io_methods*, sqlite3_io_methods> made;
    const std::lock_guard<std::mutex> hold(guard);
    auto it = made.find(m);
    if (it == made.end()) it = made.emplace(m, log_methods_over(*m)).first;
    return &it->second;
}

// Where the file of the layer below lies in a log file's room.
constexpr size_t below_at = (sizeof(LogFile) + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) *
                            alignof(std::max_align_t);

int layer_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out_flags) {
    // Every other file is the layer below's own, opened in the room as it is.
    if ((flags & SQLITE_OPEN_WAL) == 0) return below->xOpen(below, name, f, flags, out_flags);
    auto* file = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + below_at);
    std::memset(file, 0, static_cast<size_t>(below->szOsFile));
    const int rc = below->xOpen(below, name, file, flags, out_flags);
    if (rc != SQLITE_OK || !file->pMethods) {
        if (file->pMethods) file->pMethods->xClose(file);
        f->pMethods = nullptr;
        return rc != SQLITE_OK ? rc : SQLITE_CANTOPEN;
    }
    LogFile* log = new (f) LogFile;
    log->base.pMethods = methods_over(file->pMethods);
    log->file = file;
    return SQLITE_OK;
}

// The rest is the layer below's.
int layer_delete(sqlite3_vfs*, const char* name, int sync_dir) { return below->xDelete(below, name, sync_dir); }
int layer_access(sqlite3_vfs*, const char* name, int flags, int* out) { return below->xAccess(below, name, flags, out); }
int layer_full_path(sqlite3_vfs*, const char* name, int n, char* out) { return below->xFullPathname(below, name, n, out); }
void* layer_dl_open(sqlite3_vfs*, const char* name) { return below->xDlOpen(below, name); }
void layer_dl_error(sqlite3_vfs*, int n, char* out) { below->xDlError(below, n, out); }
void (*layer_dl_sym(sqlite3_vfs*, void* lib, const char* sym))(void) { return below->xDlSym(below, lib, sym); }
void layer_dl_close(sqlite3_vfs*, void* lib) { below->xDlClose(below, lib); }
int layer_randomness(sqlite3_vfs*, int n, char* out) { return below->xRandomness(below, n, out); }
int layer_sleep(sqlite3_vfs*, int us) { return below->xSleep(below, us); }
int layer_current_time(sqlite3_vfs*, double* out) { return below->xCurrentTime(below, out); }
int layer_last_error(sqlite3_vfs*, int n, char* out) {
    return below->xGetLastError ? below->xGetLastError(below, n, out) : 0;
}
int layer_current_time_int64(sqlite3_vfs*, sqlite3_int64* out) { return below->xCurrentTimeInt64(below, out); }
int layer_set_call(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr p) { return below->xSetSystemCall(below, name, p); }
sqlite3_syscall_ptr layer_get_call(sqlite3_vfs*, const char* name) { return below->xGetSystemCall(below, name); }
const char* layer_next_call(sqlite3_vfs*, const char* name) { return below->xNextSystemCall(below, name); }

}  // namespace

LogReadAhead::LogReadAhead() : outer_(reading_ahead) {
    if (++guards_made == 0) ++guards_made;  // 0 is for none
    reading_ahead = guards_made;
}
// The guard it was within reads on afresh: a log's stretch read within this one is not its.
LogReadAhead::~LogReadAhead() {
    if (outer_ != 0 && ++guards_made == 0) ++guards_made;
    reading_ahead = outer_ != 0 ? guards_made : 0;
}

bool register_log_file_layer() {
    below = sqlite3_vfs_find(nullptr);
    if (!below) return false;
    layer.iVersion = below->iVersion;
    layer.szOsFile = static_cast<int>(below_at) + below->szOsFile;
    layer.mxPathname = below->mxPathname;
    layer.zName = log_file_layer;
    layer.xOpen = layer_open;
    layer.xDelete = layer_delete;
    layer.xAccess = layer_access;
    layer.xFullPathname = layer_full_path;
    layer.xDlOpen = below->xDlOpen ? layer_dl_open : nullptr;
    layer.xDlError = below->xDlError ? layer_dl_error : nullptr;
    layer.xDlSym = below->xDlSym ? layer_dl_sym : nullptr;
    layer.xDlClose = below->xDlClose ? layer_dl_close : nullptr;
    layer.xRandomness = layer_randomness;
    layer.xSleep = layer_sleep;
    layer.xCurrentTime = layer_current_time;
    layer.xGetLastError = layer_last_error;
    if (below->iVersion >= 2) layer.xCurrentTimeInt64 = below->xCurrentTimeInt64 ? layer_current_time_int64 : nullptr;
    if (below->iVersion >= 3) {
        layer.xSetSystemCall = below->xSetSystemCall ? layer_set_call : nullptr;
        layer.xGetSystemCall = below->xGetSystemCall ? layer_get_call : nullptr;
        layer.xNextSystemCall = below->xNextSystemCall ? layer_next_call : nullptr;
    }
    return sqlite3_vfs_register(&layer, 0) == SQLITE_OK;
}

}  // namespace acc::db

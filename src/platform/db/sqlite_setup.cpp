// SQLite's process-wide set-up, made before SQLite first initialises.
//
// The page cache is SQLite's own, with one thing changed: discarding the pages above a
// page number (which SQLite asks for at the end of every transaction) is skipped when no
// page above it can be in the cache. SQLite's cache knows only the highest page number it
// was ever given, and a page split that swaps two pages' numbers passes one of them
// through a number far above the file's end for a moment; after that, each commit walked
// the whole cache (up to 64 MiB of pages) to find nothing to discard. Here every cache
// keeps a bound that the numbers in it stay under, so the walk happens only where a page
// can really be above the limit.
//
// Its memory comes from small blocks kept per thread. The SQLite of the system is built
// without its own per-connection store of small blocks, so every value a statement reads
// into its registers (each text column of a row, at every run) was a call to the C
// library's allocator, whose per-thread cache keeps only a few blocks of a size: a write
// of one wide record took some fifty of them and most went the slow way. Here each
// thread keeps freed blocks of up to 512 bytes, by size in steps of 16, up to a bound per
// size, and hands them out again; larger ones go to the C library directly (and all of
// them under the address checker, which then watches every block).
//
// The file layer the system's databases are opened through (log_file.h) is registered
// here beside SQLite's default one.
#include "platform/db/sqlite_setup.h"

#include "platform/db/log_file.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>

namespace acc::db {

namespace {

// ------------------------------------------------------------------ memory

// Each block starts with a header of 16 bytes (keeping the alignment the C library
// gives) that holds the size handed out.
constexpr size_t header = 16;
constexpr size_t step = 16, small_classes = 32, small_limit = step * small_classes;
constexpr uint32_t kept_per_class = 256;

struct FreeBlock {
    FreeBlock* next;
};
// Trivially destructible, so that a block freed while the thread's other objects go
// away still finds it; `gone` once the thread's blocks were given back.
struct ThreadBlocks {
    FreeBlock* head[small_classes];
    uint32_t count[small_classes];
    bool registered;
    bool gone;
};
thread_local ThreadBlocks blocks{};

void give_back(ThreadBlocks& b) {
    for (size_t c = 0; c < small_classes; ++c) {
        while (FreeBlock* f = b.head[c]) {
            b.head[c] = f->next;
            std::free(f);
        }
        b.count[c] = 0;
    }
}
struct AtThreadEnd {
    ~AtThreadEnd() {
        give_back(blocks);
        blocks.gone = true;
    }
};
// Arranges for the thread's blocks to be given back when it ends.
void give_back_at_thread_end() {
    thread_local AtThreadEnd at_end;
    (void)at_end;
}

size_t& size_of_block(void* user) { return *reinterpret_cast<size_t*>(static_cast<char*>(user) - header); }

int rounded(int n) {
    const size_t u = static_cast<size_t>(n);
    return static_cast<int>(u <= small_limit ? (u + step - 1) / step * step : (u + 7) / 8 * 8);
}

void* mem_malloc(int n) {
    if (n <= 0) return nullptr;
    const size_t size = static_cast<size_t>(rounded(n));
    if (size <= small_limit) {
        ThreadBlocks& b = blocks;
        const size_t c = size / step - 1;
        if (FreeBlock* f = b.head[c]) {
            b.head[c] = f->next;
            --b.count[c];
            *reinterpret_cast<size_t*>(f) = size;  // the link took the size's place
            return reinterpret_cast<char*>(f) + header;
        }
    }
    void* base = std::malloc(header + size);
    if (!base) return nullptr;
    *static_cast<size_t*>(base) = size;
    return static_cast<char*>(base) + header;
}

void mem_free(void* p) {
    if (!p) return;
    const size_t size = size_of_block(p);
    void* base = static_cast<char*>(p) - header;
    ThreadBlocks& b = blocks;
    if (size <= small_limit && !b.gone) {
        const size_t c = size / step - 1;
        if (b.count[c] < kept_per_class) {
            if (!b.registered) {
                b.registered = true;
                give_back_at_thread_end();
            }
            FreeBlock* f = static_cast<FreeBlock*>(base);
            f->next = b.head[c];
            b.head[c] = f;
            ++b.count[c];
            return;
        }
    }
    std::free(base);
}

int mem_size(void* p) { return p ? static_cast<int>(size_of_block(p)) : 0; }

void* mem_realloc(void* p, int n) {
    if (!p) return mem_malloc(n);
    const size_t had = size_of_block(p);
    if (static_cast<size_t>(rounded(n)) == had) return p;
    void* q = mem_malloc(n);
    if (!q) return nullptr;
    std::memcpy(q, p, std::min(had, static_cast<size_t>(rounded(n))));
    mem_free(p);
    return q;
}

int mem_roundup(int n) { return rounded(n); }
int mem_init(void*) { return SQLITE_OK; }
void mem_shutdown(void*) {}

void install_memory() {
#if defined(__SANITIZE_ADDRESS__)
    return;  // under the address checker SQLite's blocks stay the checker's, to be watched
#endif
    static const sqlite3_mem_methods methods{mem_malloc, mem_free,    mem_realloc, mem_size,
                                             mem_roundup, mem_init, mem_shutdown, nullptr};
    sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
}

// ------------------------------------------------------------------ the page cache

sqlite3_pcache_methods2 sqlites_cache{};  // SQLite's own, which every cache here wraps

struct Cache {
    sqlite3_pcache* inner = nullptr;
    // No page in the cache has a number above `highest`, but for the numbers in `moved`:
    // numbers above it that a page was moved to, kept until the page moves on or they are
    // discarded (a page dropped from the cache leaves its number here: the bound stays safe).
    unsigned highest = 0;
    std::set<unsigned> moved;

    unsigned bound() const { return moved.empty() ? highest : std::max(highest, *moved.rbegin()); }
};

Cache* cache_of(sqlite3_pcache* p) { return reinterpret_cast<Cache*>(p); }

int init(void* arg) { return sqlites_cache.xInit(arg); }
void shutdown(void* arg) { sqlites_cache.xShutdown(arg); }

sqlite3_pcache* create(int page_size, int extra, int purgeable) {
    sqlite3_pcache* inner = sqlites_cache.xCreate(page_size, extra, purgeable);
    if (!inner) return nullptr;
    Cache* c = new (std::nothrow) Cache;
    if (c) c->inner = inner;
    if (!c) sqlites_cache.xDestroy(inner);
    return reinterpret_cast<sqlite3_pcache*>(c);
}

void cachesize(sqlite3_pcache* p, int pages) { sqlites_cache.xCachesize(cache_of(p)->inner, pages); }
int pagecount(sqlite3_pcache* p) { return sqlites_cache.xPagecount(cache_of(p)->inner); }

sqlite3_pcache_page* fetch(sqlite3_pcache* p, unsigned key, int create_flag) {
    Cache* c = cache_of(p);
    sqlite3_pcache_page* page = sqlites_cache.xFetch(c->inner, key, create_flag);
    if (page && key > c->highest && !c->moved.count(key)) c->highest = key;
    return page;
}

void unpin(sqlite3_pcache* p, sqlite3_pcache_page* page, int discard) {
    sqlites_cache.xUnpin(cache_of(p)->inner, page, discard);
}

void rekey(sqlite3_pcache* p, sqlite3_pcache_page* page, unsigned from, unsigned to) {
    Cache* c = cache_of(p);
    sqlites_cache.xRekey(c->inner, page, from, to);
    c->moved.erase(from);  // numbers are unique in a cache: none is left at `from`
    if (to > c->highest) c->moved.insert(to);
}

void truncate(sqlite3_pcache* p, unsigned limit) {
    Cache* c = cache_of(p);
    if (c->bound() < limit) return;  // nothing at `limit` or above
    sqlites_cache.xTruncate(c->inner, limit);
    c->highest = std::min(c->highest, limit > 0 ? limit - 1 : 0);
    c->moved.erase(c->moved.lower_bound(limit), c->moved.end());
}

void destroy(sqlite3_pcache* p) {
    Cache* c = cache_of(p);
    sqlites_cache.xDestroy(c->inner);
    delete c;
}

void shrink(sqlite3_pcache* p) { sqlites_cache.xShrink(cache_of(p)->inner); }

void install_page_cache() {
    if (sqlite3_config(SQLITE_CONFIG_GETPCACHE2, &sqlites_cache) != SQLITE_OK || !sqlites_cache.xFetch) return;
    static sqlite3_pcache_methods2 ours{};
    ours = sqlites_cache;
    ours.xInit = sqlites_cache.xInit ? init : nullptr;
    ours.xShutdown = sqlites_cache.xShutdown ? shutdown : nullptr;
    ours.xCreate = create;
    ours.xCachesize = cachesize;
    ours.xPagecount = pagecount;
    ours.xFetch = fetch;
    ours.xUnpin = unpin;
    ours.xRekey = rekey;
    ours.xTruncate = truncate;
    ours.xDestroy = destroy;
    ours.xShrink = shrink;
    sqlite3_config(SQLITE_CONFIG_PCACHE2, &ours);
}

}  // namespace

void init_sqlite() {
    // Once SQLite has initialised (other code opened a database first) the settings are
    // refused and SQLite runs as it was set up; the layer works either way.
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        install_memory();
        install_page_cache();
        const bool initialised = sqlite3_initialize() == SQLITE_OK;
        register_log_file_layer();
        return initialised;
    }();
    (void)done;
}

}  // namespace acc::db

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
#include "platform/db/sqlite_setup.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>
#include <set>

namespace acc::db {

namespace {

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
        install_page_cache();
        return sqlite3_initialize() == SQLITE_OK;
    }();
    (void)done;
}

}  // namespace acc::db

// SQLite's process-wide set-up, made before SQLite first initialises.
#include "platform/db/sqlite_setup.h"

#include <sqlite3.h>

namespace acc::db {

void init_sqlite() {
    // Once SQLite has initialised (other code opened a database first) the settings are
    // refused and SQLite runs as it was set up; the layer works either way.
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    (void)done;
}

}  // namespace acc::db

// A connection's setting as SQLite reports it (PRAGMA `name`'s first column), -1 when it
// gives no row.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "platform/db/database.h"

namespace acc::testing {

inline int64_t pragma_value(db::Database& db, const char* name) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db.handle(), (std::string("PRAGMA ") + name).c_str(), -1, &s, nullptr);
    const int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return v;
}

}  // namespace acc::testing

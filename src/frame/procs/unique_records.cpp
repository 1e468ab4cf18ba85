// The unique append: test and append under one write transaction.
#include "frame/procs/unique_records.h"

#include "platform/db/database.h"

namespace acc::frame {

bool append_unique(db::Cursor& table, std::string_view key, const std::vector<db::Assignment>& values) {
    db::Transaction tx(table.database());
    bool found = table.seek_exact(key);
    if (!found) table.append(values);
    tx.commit();
    return !found;
}

}  // namespace acc::frame

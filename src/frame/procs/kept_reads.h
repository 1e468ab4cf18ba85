#pragma once
// What one connection has read from a table, kept for its later reads while nothing can have
// changed the table: another connection's commit, a write through this connection or a rollback
// empties it.

#include <cstddef>
#include <limits>
#include <string_view>

#include "platform/db/database.h"

namespace acc::frame {

template <class Found>
struct KeptReads {
    bool read = false;
    db::Database::ChangeStamp stamp;
    Found found;
};

// This connection's reads of `table` kept as `Found` (a container, one type per kind of reading),
// emptied first when the table may have changed since they were made or when they have grown past
// `most`. The stamp is taken before the reads that follow: a change committed meanwhile counts as
// after them.
template <class Found>
Found& kept_reads(db::Database& db, std::string_view table,
                  std::size_t most = std::numeric_limits<std::size_t>::max()) {
    KeptReads<Found>& k = db.state<KeptReads<Found>>();
    if (!k.read || !db.unchanged(table, k.stamp) || k.found.size() > most) {
        k.found.clear();
        k.stamp = db.change_stamp(table);
        k.read = true;
    }
    return k.found;
}

}  // namespace acc::frame

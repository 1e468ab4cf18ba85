// The state of a database's write-ahead log as its shared index (the -shm file beside
// the database) holds it: the log's last page, and how many pages are copied back into
// the database file. All copied back: reads no longer look anything up in the log.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/db/database.h"

namespace acc::testing {

struct LogState {
    uint32_t pages = 0, copied = 0;
};

inline LogState log_state(const std::string& folder) {
    std::ifstream shm(folder + "/" + db::database_file_name + "-shm", std::ios::binary);
    char head[100] = {};
    shm.read(head, sizeof head);
    LogState s;
    std::memcpy(&s.pages, head + 16, 4);   // the index header's last frame
    std::memcpy(&s.copied, head + 96, 4);  // the checkpoint's frames copied back
    return s;
}

}  // namespace acc::testing

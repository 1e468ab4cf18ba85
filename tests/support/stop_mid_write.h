// A forked child that stops inside a write: once `after` rows have changed through its
// connection, it tells the parent by a byte 'k' on `fd` and waits to be killed with its
// transaction still open. The parent kills it knowing the kill lands mid-write, however
// loaded the machine.
#pragma once

#include <sqlite3.h>
#include <unistd.h>

namespace acc::testing {

inline void stop_after_changes(sqlite3* db, int after, int fd) {
    struct Stop {
        int left;
        int fd;
    };
    static Stop stop;
    stop = {after, fd};
    sqlite3_update_hook(
        db,
        [](void* p, int, const char*, const char*, sqlite3_int64) {
            auto* s = static_cast<Stop*>(p);
            if (--s->left != 0) return;
            if (write(s->fd, "k", 1) != 1) _exit(2);
            for (;;) pause();
        },
        &stop);
}

}  // namespace acc::testing

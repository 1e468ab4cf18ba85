// A forked child that stops inside a write: once `after` rows have changed through its
// connection, it tells the parent by a byte 'k' on `fd` and waits to be killed with its
// transaction still open. The parent kills it knowing the kill lands mid-write, however
// loaded the machine.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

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

// Starts a child through `start` (given the pipe's end to stop_after_changes on and to
// write 'd' to when its work ends first; it returns the child's pid), waits for its byte,
// kills it with SIGKILL and reaps it. The byte: 'k' when the kill landed mid-write.
inline char kill_mid_write(const std::function<pid_t(int fd)>& start) {
    int stopped[2];
    if (pipe(stopped) != 0) return 0;
    const pid_t pid = start(stopped[1]);
    close(stopped[1]);
    char c = 0;
    if (read(stopped[0], &c, 1) != 1) c = 0;
    close(stopped[0]);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return c;
}

}  // namespace acc::testing

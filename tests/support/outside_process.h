// Test helpers for data shared with other processes: the sqlite3 shell as an outside
// reader, a forked child that works and is killed, this test program started afresh for
// the test running now, and the POSIX locks a process holds (from /proc).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace acc::testing {

// True when the sqlite3 shell can be run.
inline bool have_sqlite3_shell() { return std::system("sqlite3 -version >/dev/null 2>&1") == 0; }

// The sqlite3 shell in a process of its own on `file`, running `sql` (its output, or
// "exit N: ..." when it failed). Exec'd, so nothing of this process's SQLite is shared.
inline std::string run_sqlite3(const std::string& file, const std::string& sql) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(out[1], 2);
        close(out[0]);
        close(out[1]);
        execlp("sqlite3", "sqlite3", "-batch", file.c_str(), sql.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!WIFEXITED(st) || WEXITSTATUS(st) != 0) return "exit " + std::to_string(WEXITSTATUS(st)) + ": " + text;
    return text;
}

// The sqlite3 shell holding `file` open (after running `sql`) until closed.
class Sqlite3Holder {
public:
    Sqlite3Holder(const std::string& file, const std::string& sql) {
        int in[2];
        if (pipe(in) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            ::close(in[0]);
            ::close(in[1]);
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execlp("sqlite3", "sqlite3", "-batch", "-cmd", sql.c_str(), file.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ::close(in[0]);
        to_shell_ = in[1];
    }
    ~Sqlite3Holder() { close(); }
    Sqlite3Holder(const Sqlite3Holder&) = delete;
    Sqlite3Holder& operator=(const Sqlite3Holder&) = delete;
    pid_t pid() const { return pid_; }
    void close() {
        if (pid_ <= 0) return;
        ::close(to_shell_);  // end of input: the shell closes the database and exits
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int to_shell_ = -1;
};

// This test program run again in a child process, on the test running now only, with
// `vars` set in its environment and its standard output dropped: a global test
// environment of the program that finds them does the child's work and exits before any
// test runs. Descriptors opened without close-on-exec (pipes) reach it. Its pid.
inline pid_t exec_this_test(const std::vector<std::pair<std::string, std::string>>& vars) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe");
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string filter = std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    for (const auto& [name, value] : vars) setenv(name.c_str(), value.c_str(), 1);
    execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

// The exit code of a child process, waited for (-1 when it did not exit).
inline int exit_code_of(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The inode number of a file (0 when it does not exist).
inline unsigned long inode_of(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<unsigned long>(st.st_ino) : 0;
}

// True when process `pid` holds a POSIX lock (the kind SQLite takes) on the file. Read
// from the process's own descriptors of the file (/proc/PID/fdinfo lists the locks taken
// through each), not from /proc/locks: that list is read a page at a time, and a lock
// another process drops meanwhile shifts the rest, so on a busy machine a held lock can
// be skipped.
inline bool holds_posix_lock(pid_t pid, const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return false;
    const std::string proc = "/proc/" + std::to_string(pid);
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator(proc + "/fd", ec)) {
        struct stat st {};
        if (::stat(fd.path().c_str(), &st) != 0 || st.st_ino != file.st_ino || st.st_dev != file.st_dev) continue;
        std::ifstream info(proc + "/fdinfo/" + fd.path().filename().string());
        for (std::string line; std::getline(info, line);) {
            // "lock:\t1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
            std::istringstream in(line);
            std::string tag, id, kind;
            if (in >> tag >> id >> kind && tag == "lock:" && kind == "POSIX") return true;
        }
    }
    return false;
}

// Waits (up to ten seconds) until `pid` holds a POSIX lock on the file.
inline bool wait_for_posix_lock(pid_t pid, const std::string& path) {
    for (int i = 0; i < 1000; ++i) {
        if (holds_posix_lock(pid, path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A forked copy of this process that runs `work`, tells the parent its answer (one
// line), then waits to be killed. Fork it while this process has no database open: the
// child must not inherit connections.
class Worker {
public:
    explicit Worker(const std::function<std::string()>& work) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            close(out[0]);
            std::string answer;
            try {
                answer = work();
            } catch (const std::exception& e) {
                answer = std::string("failed: ") + e.what();
            } catch (...) {
                answer = "failed";
            }
            for (char& c : answer)
                if (c == '\n') c = ' ';
            answer += '\n';
            (void)!write(out[1], answer.data(), answer.size());
            for (;;) pause();
        }
        close(out[1]);
        from_child_ = out[0];
    }
    ~Worker() {
        kill9();
        close(from_child_);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    pid_t pid() const { return pid_; }
    // The child's answer (empty when it died first).
    std::string answer() {
        std::string line;
        char c;
        while (read(from_child_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }
    void kill9() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int from_child_ = -1;
};

}  // namespace acc::testing

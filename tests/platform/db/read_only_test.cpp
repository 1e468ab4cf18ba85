// A data folder that cannot be written (archive media, a read-only share) opens for
// reading: moves and seeks work, every write is refused with err_read_only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

namespace fs = std::filesystem;

// Reads the five parts of the fixture and tries each kind of write; returns what went
// wrong (empty when everything behaved).
std::string read_but_not_write(Environment& env) {
    std::string wrong;
    auto note = [&](const std::string& what) { wrong += what + "; "; };
    DataSession s(env);
    Cursor& c = s.open("tp_pa");
    if (!c.database().read_only()) note("not opened read-only");
    if (c.count() != 5) note("count " + std::to_string(c.count()));
    c.set_order(2);
    if (!c.seek("PART 3") || c.trimmed("pa_code") != "P003") note("seek failed");
    if (!c.lock_record()) note("record lock refused");
    auto refused = [&](const char* what, const std::function<void()>& write) {
        try {
            write();
            note(std::string(what) + " accepted");
        } catch (const DbError& e) {
            if (e.number() != err_read_only || std::string(e.what()).find("tp_pa") == std::string::npos)
                note(std::string(what) + ": " + e.what());
        }
    };
    refused("replace", [&] { c.replace("pa_name", "changed"); });
    refused("append", [&] { c.append({{"pa_code", "NEW"}}); });
    refused("delete", [&] { c.delete_record(); });
    refused("write in a transaction", [&] {
        Transaction t(c.database());
        c.replace("pa_qty", Decimal(1));
        t.commit();
    });
    c.refresh();
    if (c.trimmed("pa_name") != "Part 3" || c.count() != 5) note("data changed");
    return wrong;
}

TEST_F(DbTest, ReadOnlyFolderOpensForReading) {
    add_parts(ds->open("tp_pa"), 5);
    ds.reset();
    env.reset();

    // The layer's own flag, on a folder that could be written.
    {
        Environment ro(Folders{dir, dir, dir});
        ro.read_only = true;
        EXPECT_EQ(read_but_not_write(ro), "");
    }

    // A copy with read-only files in a read-only folder. Root is not stopped by the
    // permissions, so there the copy is opened by a child that gave up root.
    std::string copy = make_temp_dir("ro");
    for (auto& e : fs::directory_iterator(dir)) {
        fs::copy_file(e.path(), copy / e.path().filename());
        fs::permissions(copy / e.path().filename(), fs::perms(0444));
    }
    fs::permissions(copy, fs::perms(0555));
    int status = -1;
    if (geteuid() == 0) {
        pid_t pid = fork();
        if (pid == 0) {
            int rc = 0;
            if (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0) _exit(6);
            try {
                Environment ro(Folders{copy, copy, copy});
                std::string wrong = read_but_not_write(ro);
                if (!wrong.empty()) std::fprintf(stderr, "%s\n", wrong.c_str()), rc = 1;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
                rc = 2;
            }
            _exit(rc);
        }
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    } else {
        Environment ro(Folders{copy, copy, copy});
        EXPECT_EQ(read_but_not_write(ro), "");
    }
    // Nothing was created in the copy (no journal left behind, no lock file made).
    for (auto& e : fs::directory_iterator(copy))
        EXPECT_TRUE(fs::exists(fs::path(dir) / e.path().filename())) << e.path();
    fs::permissions(copy, fs::perms(0755));
    fs::remove_all(copy);
}

}  // namespace
}  // namespace acc::db::testing

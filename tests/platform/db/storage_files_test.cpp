// The files a data set is kept in: who may read them, and what the database layer does
// with a file that is not a whole database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/db_fixture.h"

namespace acc::db::testing {
namespace {

namespace fs = std::filesystem;

struct stat stat_of(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

class StorageFiles : public ::testing::Test {
protected:
    void SetUp() override { dir = make_temp_dir("files"); }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name) const { return dir + "/" + name; }
    std::string dir;
};

TEST_F(StorageFiles, NewFilesAreSharedWithTheFolderGroupAndHiddenFromOthers) {
    // The folder belongs to the installation's group; a process whose own group differs
    // still gives the files that group.
    const gid_t group = ::getegid() + 4321;
    if (::chown(dir.c_str(), static_cast<uid_t>(-1), group) != 0) GTEST_SKIP() << "cannot give the folder a group";
    {
        Environment env(Folders{dir, dir, dir});
        env.database(Folder::Data).create_table(parts_layout());
        DataSession ds(env);
        ds.open("tp_pa").append({{"pa_code", "P1"}});
        ASSERT_TRUE(ds.get("tp_pa").lock_record());
        for (const char* name : {database_file_name, lock_file_name, "tables.db-wal", "tables.db-shm"}) {
            if (!fs::exists(file(name))) continue;
            struct stat st = stat_of(file(name));
            EXPECT_EQ(st.st_mode & 0777, 0660u) << name;
            EXPECT_EQ(st.st_gid, group) << name;
        }
    }
    // A file left world-readable by an older version is closed to others on opening.
    ::chmod(file(database_file_name).c_str(), 0644);
    Environment env(Folders{dir, dir, dir});
    env.database(Folder::Data);
    EXPECT_EQ(stat_of(file(database_file_name)).st_mode & 0777, 0660u);
}

TEST_F(StorageFiles, EmptyOrForeignFileIsReportedDamagedAndKept) {
    struct Case {
        const char* what;
        std::string content;
    };
    for (const Case& c : {Case{"empty file", ""}, Case{"not a database", std::string(5000, 'x')}}) {
        std::ofstream(file(database_file_name), std::ios::binary | std::ios::trunc) << c.content;
        Environment env(Folders{dir, dir, dir});
        try {
            env.database(Folder::Data);
            ADD_FAILURE() << c.what << " was opened as a database";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number(), err_storage) << c.what;
            if (c.content.empty()) {
                EXPECT_NE(std::string(e.what()).find("damaged"), std::string::npos);
            }
        }
        EXPECT_EQ(fs::file_size(file(database_file_name)), c.content.size()) << c.what << " was replaced";
    }
}

TEST_F(StorageFiles, MissingFileIsMadeWholeAtOnce) {
    Environment env(Folders{dir, dir, dir});
    env.database(Folder::Data);
    EXPECT_GT(fs::file_size(file(database_file_name)), 0u);
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".new."), std::string::npos) << e.path();
}

TEST_F(StorageFiles, SqliteRunsWithoutMemoryStatistics) {
    // With the statistics on, every allocation of SQLite takes a process-wide lock; the
    // layer turns them off before SQLite first runs, so nothing is counted however much
    // the connection allocates.
    Environment env(Folders{dir, dir, dir});
    env.database(Folder::Data).create_table(parts_layout());
    DataSession ds(env);
    auto& parts = ds.open("tp_pa");
    for (int i = 0; i < 200; ++i) parts.append({{"pa_code", "P" + std::to_string(i)}});
    EXPECT_EQ(sqlite3_memory_used(), 0);
    EXPECT_EQ(sqlite3_memory_highwater(0), 0);
}

}  // namespace
}  // namespace acc::db::testing

// The command-line re-index as a scheduled task meets it: the real program started in
// a fresh home, without a display, with a time limit. It must end by itself, say why in
// index.txt and on its output streams, and tell success from failure by its exit status.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "data/tables.h"
#include "support/temp_folder.h"
#include "platform/db/session.h"
#include "platform/sys/decimal.h"

namespace acc::testing {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, so a run that wrote no index.txt gives an
// empty log instead of an error. Binary mode keeps the "\r\n" line ends the tests look for.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// What one run left behind. A status of -1 also stands for a run ended by a signal of its own.
// `out` and `err` hold this run only, while `log` is the whole index.txt, earlier runs included.
struct Outcome {
    bool timed_out = false;
    int status = -1;  // exit status; -1 when killed
    std::string out, err, log;
};

class ReindexProgram : public ::testing::Test {
public:
    void SetUp() override {
        root = acc::testing::make_temp_dir("program");
        prog = root / "prog";
        fs::create_directories(prog);
        fs::create_directories(root / "home");
        // index.txt lies beside the program: each test runs its own copy (a hard link).
        std::error_code ec;
        fs::create_hard_link(ACC_PROGRAM, prog / "velmorant", ec);
        // A hard link cannot cross file systems, so a temporary folder on another one gets a real
        // copy.
        if (ec) fs::copy_file(ACC_PROGRAM, prog / "velmorant");
        // Must stay the XDG_DATA_HOME that run() passes plus "velmorant"; otherwise install()
        // would fill a folder the program does not look in.
        base = root / "data" / "velmorant";
        // install() fetches the table layouts by name, so they are declared before any test body
        // runs.
        data::declare_all_tables();
        data::declare_frame_tables();
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path system() const { return base / "system"; }
    fs::path company_data(const std::string& code) const { return base / "ledgers" / code / "data"; }

    // An installed system with the company ACME (its settings table only).
    void install() {
        fs::create_directories(system());
        fs::create_directories(company_data("ACME"));
        fs::create_directories(base / "ledgers" / "ACME" / "reports");
        // The environment and the session below are local, so both are closed when install()
        // returns and a test may then damage the files or start the program.
        db::Environment env(db::Folders{system().string(), company_data("ACME").string(),
                                        (base / "ledgers" / "ACME" / "reports").string()});
        for (const char* t : {"sys_dd", "sys_st", "sys_co", "sys_us", "log_ul", "ac_st"}) {
            const auto& def = db::Layouts::instance().get(t);
            env.database(def.folder).create_table(def);
        }
        db::DataSession ds(env);
        ds.open("sys_dd").append({{"dd_table", "sys_co"}});
        ds.open("sys_co").append({{"co_company", "ACME"}, {"co_iso3166", "GBR"}, {"co_allow", "Y"}});
        db::Cursor& st = ds.open("ac_st");
        for (int i = 0; i < 10; ++i) st.append({{"st_num", Decimal(1)}});
    }

    // Starts the program with one argument, waits for it at most `limit`, and collects its exit
    // status, its streams and its log. A run over the limit is killed and reported through
    // timed_out.
    Outcome run(const std::string& parameter, std::chrono::seconds limit = std::chrono::seconds(30)) {
        fs::path out = root / "stdout", err = root / "stderr";
        pid_t pid = fork();
        if (pid == 0) {
            // O_TRUNC empties the file, so a second run in the same test does not see the first
            // one's output.
            int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(o, 1);
            dup2(e, 2);
            // Standard input is at its end from the start, so a prompt that reads it gets end of
            // file instead of hanging on a terminal.
            int null = ::open("/dev/null", O_RDONLY);
            dup2(null, 0);
            std::string exe = (prog / "velmorant").string();
            // This list replaces the whole environment: no DISPLAY is inherited, Qt draws off
            // screen, and the home and data folders lie in the test's own tree.
            std::vector<std::string> env = {"HOME=" + (root / "home").string(),
                                            "XDG_DATA_HOME=" + (root / "data").string(),
                                            "XDG_CONFIG_HOME=" + (root / "home").string(),
                                            "QT_QPA_PLATFORM=offscreen", "LANG=C.UTF-8",
                                            "PATH=/usr/bin:/bin"};
            std::vector<char*> envp, argv = {exe.data(), const_cast<char*>(parameter.c_str()), nullptr};
            // The pointers lead into the strings of `env`, so they are taken only once that list
            // is complete; both arrays end with a null pointer, as execve requires.
            for (auto& v : env) envp.push_back(v.data());
            envp.push_back(nullptr);
            execve(exe.c_str(), argv.data(), envp.data());
            // Reached only when execve fails. _exit skips the exit handlers and buffered output
            // copied from the test process, and 127 matches neither status the tests expect.
            _exit(127);
        }
        Outcome r;
        // The steady clock keeps the limit right even if the system time is changed during the
        // run.
        auto until = std::chrono::steady_clock::now() + limit;
        int st = 0;
        // With WNOHANG, waitpid returns 0 while the child still runs and its pid once it has
        // ended, which leaves the loop with `st` filled in.
        while (waitpid(pid, &st, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                r.timed_out = true;
                kill(pid, SIGKILL);
                // This wait blocks, so the killed child is reaped and has stopped writing before
                // its files are read.
                waitpid(pid, &st, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!r.timed_out && WIFEXITED(st)) r.status = WEXITSTATUS(st);
        r.out = slurp(out);
        r.err = slurp(err);
        r.log = slurp(prog / "index.txt");
        return r;
    }

    fs::path root, prog, base;
};

TEST_F(ReindexProgram, WithoutAUsableSystemDataSetItEndsAtOnceSayingWhy) {
    struct Case {
        const char* what;
        std::function<void(ReindexProgram&)> prepare;
        const char* says;
    };
    const Case cases[] = {
        {"nothing installed", [](ReindexProgram&) {}, "is not installed in"},
        {"empty data file",
         [](ReindexProgram& t) {
             t.install();
             fs::resize_file(t.system() / "tables.db", 0);
             // fs::remove does not fail on an absent file, so this works whether or not closing
             // the database left a log.
             fs::remove(t.system() / "tables.db-wal");
         },
         "is damaged"},
        {"not a database",
         [](ReindexProgram& t) {
             t.install();
             fs::remove(t.system() / "tables.db-wal");
             fs::remove(t.system() / "tables.db-shm");
             // The temporary stream closes at the end of this statement, so all 8192 bytes are on
             // disk before the size is taken.
             std::ofstream(t.system() / "tables.db", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
         },
         "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the data and the log of the case before are cleared
        // first.
        fs::remove_all(root / "data");
        fs::remove(prog / "index.txt");
        c.prepare(*this);
        const uintmax_t size_before = fs::exists(system() / "tables.db") ? fs::file_size(system() / "tables.db") : 0;
        Outcome r = run("reindex");
        ASSERT_FALSE(r.timed_out) << "the run waited for an answer";
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.log.find(" Re-index stopped: "), std::string::npos) << r.log;
        EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
        EXPECT_TRUE(r.log.ends_with("\r\n\r\n")) << r.log;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // The data set is left for repair, never replaced by an empty one; none is made.
        if (size_before > 0 || fs::exists(system() / "tables.db")) {
            // Where nothing was installed size_before is 0, so a file the run created with any
            // content fails here. If the run deleted the 8192-byte file, file_size throws and the
            // test fails too.
            EXPECT_EQ(fs::file_size(system() / "tables.db"), size_before);
        }
    }
}

TEST_F(ReindexProgram, RefusalsReachTheLogAndTheOutputAndFailTheRun) {
    install();
    // The code is given in lower case and comes back as ZZ in the message.
    Outcome unknown = run("reindex=zz");
    ASSERT_FALSE(unknown.timed_out);
    EXPECT_EQ(unknown.status, 1);
    EXPECT_NE(unknown.out.find(" Company code ZZ not found?\r\n"), std::string::npos) << unknown.out;
    EXPECT_NE(unknown.log.find(" Company code ZZ not found?\r\n"), std::string::npos);

    // Another session is inside the company: it holds the company's data set.
    db::Environment theirs(db::Folders{system().string(), company_data("ACME").string(), {}});
    db::DataSession session(theirs);
    // The lock is held until `session` goes at the end of the test, so the system files run below
    // succeeds while the company is still in use.
    ASSERT_TRUE(session.locks(theirs.database(db::Folder::Data)).try_lock_dataset(false));
    Outcome in_use = run("reindex=acme");
    ASSERT_FALSE(in_use.timed_out);
    EXPECT_EQ(in_use.status, 1);
    const std::string refused = "Unable to gain exclusive access to the data files.";
    EXPECT_NE(in_use.out.find(refused), std::string::npos) << in_use.out;
    EXPECT_NE(in_use.log.find(refused), std::string::npos);
    EXPECT_TRUE(in_use.log.starts_with(unknown.log));  // appended to the earlier run

    Outcome system_files = run("reindex=systemfiles");
    ASSERT_FALSE(system_files.timed_out);
    EXPECT_EQ(system_files.status, 0) << system_files.out << system_files.err;
    EXPECT_NE(system_files.out.find(" Re-index operation completed\r\n"), std::string::npos);
}

}  // namespace
}  // namespace acc::testing

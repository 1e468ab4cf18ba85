// Leg numbers and group codes from several processes at once, forked and started
// afresh, single groups and batches of both kinds, while another process holds the bank
// account's record now and then: no number is ever given twice and every group holds
// the legs of one posting only, also when posters are killed halfway.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/procs/record_holds.h"
#include "support/nominal_fixture.h"

namespace acc::nominal::testing {
namespace {

// What one poster does: `groups` two-leg groups (bank against sales), each leg described
// "P<poster> G<group>", as single groups (kind 0) or in batches of four (1: legs at once,
// 2: legs at commit). An engine-style poster (`prelock`) holds the bank account before
// its transaction, as the posting engines do; the others leave it to the posting, which
// refuses the group while another holds it.
struct PosterPlan {
    int poster = 0, kind = 0, groups = 0;
    bool prelock = false;
    std::string bank, sales;
};

void post_groups(const frame::Book& b, const PosterPlan& p) {
    int k = 0;
    auto one = [&](PostingGroup& g, int n) {
        const std::string desc = "P" + std::to_string(p.poster) + " G" + std::to_string(n);
        const Decimal amount = Decimal(1 + n % 7);
        g.post(p.bank, "JN", d(2025, 3, 1 + n % 28), desc, "", "", amount, 0);
        g.post(p.sales, "JN", d(2025, 3, 1 + n % 28), desc, "", "", 0, amount);
        (void)g.commit();  // a refused group leaves nothing; the poster goes on
    };
    while (k < p.groups) {
        frame::HeldRecords bank(b);
        if (p.prelock) {
            db::Cursor& ac = b.data.get("nl_ac");
            ac.set_order(data::nl_ac::by_code);
            if (!ac.seek_exact(p.bank)) throw std::runtime_error("no bank account " + p.bank);
            if (!bank.lock("nl_ac", ac.recno())) continue;  // waited, still held: again
        }
        if (p.kind == 0) {
            PostingGroup g(b);
            one(g, k++);
        } else {
            PostingBatch batch(b, p.kind == 1 ? PostingBatch::Legs::at_once : PostingBatch::Legs::at_commit);
            for (int i = 0; i < 4 && k < p.groups; ++i) {
                PostingGroup g(b);
                one(g, k++);
            }
            batch.commit();
        }
    }
}

std::string plan_text(const PosterPlan& p) {
    std::ostringstream o;
    o << p.poster << ' ' << p.kind << ' ' << p.groups << ' ' << p.prelock << ' ' << p.bank << '|' << p.sales;
    return o.str();
}

PosterPlan plan_of(const std::string& text) {
    PosterPlan p;
    std::istringstream in(text);
    in >> p.poster >> p.kind >> p.groups >> p.prelock;
    std::string rest;
    std::getline(in >> std::ws, rest);
    p.bank = text::pad_left(rest.substr(0, rest.find('|')), 8);
    p.sales = text::pad_left(rest.substr(rest.find('|') + 1), 8);
    return p;
}

// A poster started afresh (this test program run again): the company folder and the
// plan come in the environment, and the process ends when the posting is done.
class PosterProgram : public ::testing::Environment {
public:
    void SetUp() override {
        const char* root = std::getenv("ACC_TEST_POSTER_ROOT");
        const char* plan = std::getenv("ACC_TEST_POSTER_PLAN");
        if (!root || !plan) return;
        int rc = 1;
        try {
            data::declare_all_tables();
            data::declare_company_tables();
            data::declare_frame_tables();
            acc::testing::TestBooks co(root, "EXEC");
            in_march_2025(co.company);
            db::DataSession data(co.env);
            data.open("nl_ac");
            post_groups(co.book(data), plan_of(plan));
            rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "poster: %s\n", e.what());
        }
        _exit(rc);
    }
};
const auto* const poster_program = ::testing::AddGlobalTestEnvironment(new PosterProgram);

class PostingNumbersProcessesTest : public NominalBookTest {
protected:
    // A poster in a forked process with a data session of its own.
    pid_t fork_poster(const PosterPlan& p) {
        pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 1;
        try {
            acc::testing::TestBooks books(dir.path(), "FORK");
            books.company = co->company;
            db::DataSession data(books.env);
            data.open("nl_ac");
            post_groups(books.book(data), p);
            rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "poster: %s\n", e.what());
        }
        _exit(rc);
    }
    // A poster started afresh: this program run again, told the plan.
    pid_t exec_poster(const PosterPlan& p) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe");
        const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string filter = std::string("--gtest_filter=") + t->test_suite_name() + "." + t->name();
        const std::string root = dir.path(), plan = plan_text(p);
        pid_t pid = fork();
        if (pid != 0) return pid;
        const int null = ::open("/dev/null", O_WRONLY);  // the program's own report is not wanted
        dup2(null, 1);
        setenv("ACC_TEST_POSTER_ROOT", root.c_str(), 1);
        setenv("ACC_TEST_POSTER_PLAN", plan.c_str(), 1);
        execl(self.c_str(), self.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Holds the bank account's record in bursts (this process's own lock file) until
    // every poster has ended; the exit codes of the posters.
    std::vector<int> hold_bank_at_times(const std::vector<pid_t>& posters) {
        db::Cursor& ac = ds->get("nl_ac");
        ac.set_order(data::nl_ac::by_code);
        EXPECT_TRUE(ac.seek_exact(bank));
        const int64_t rec = ac.recno();
        db::LockFile& locks = ds->locks(ds->database_of("nl_ac"));
        std::vector<int> codes(posters.size(), -2);
        size_t left = posters.size();
        for (int round = 0; left > 0; ++round) {
            const bool hold = round % 2 == 0;
            if (hold) locks.try_lock_record("nl_ac", rec);
            std::this_thread::sleep_for(std::chrono::milliseconds(hold ? 40 : 25));
            if (hold) locks.unlock_record("nl_ac", rec);
            for (size_t i = 0; i < posters.size(); ++i) {
                int status = 0;
                if (codes[i] == -2 && waitpid(posters[i], &status, WNOHANG) == posters[i]) {
                    codes[i] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                    --left;
                }
            }
        }
        return codes;
    }
    // Every leg number once; every group code the legs of one posting (one
    // description), and each posting under one group code.
    void expect_numbers_given_once(size_t at_least_groups) {
        db::DataSession s(co->env);
        db::Cursor& th = s.open("nl_th");
        std::map<std::string, int> legs;
        std::map<std::string, std::set<std::string>> descs_of_group, groups_of_desc;
        for (th.go_top(); !th.eof(); th.skip()) {
            ++legs[th.text("th_ntran")];
            descs_of_group[th.text("th_post")].insert(th.trimmed("th_desc"));
            groups_of_desc[th.trimmed("th_desc")].insert(th.text("th_post"));
        }
        for (const auto& [n, times] : legs) EXPECT_EQ(times, 1) << "leg number " << n;
        for (const auto& [g, descs] : descs_of_group) EXPECT_EQ(descs.size(), 1u) << "group " << g;
        for (const auto& [desc, groups] : groups_of_desc) EXPECT_EQ(groups.size(), 1u) << desc;
        EXPECT_GE(descs_of_group.size(), at_least_groups);
        EXPECT_EQ(legs.size(), 2 * descs_of_group.size());
    }
    PosterPlan plan(int poster, int kind, int groups, bool prelock) {
        return {poster, kind, groups, prelock, bank, sales};
    }
};

TEST_F(PostingNumbersProcessesTest, PostersBesideAHeldBankAccountNeverShareANumber) {
    for (const int processes : {2, 4}) {
        std::vector<pid_t> posters;
        for (int i = 0; i < processes; ++i) {
            const PosterPlan p = plan(processes * 10 + i, i % 3, 24, i % 2 == 0);
            posters.push_back(i < processes / 2 ? fork_poster(p) : exec_poster(p));
        }
        for (int code : hold_bank_at_times(posters)) EXPECT_EQ(code, 0);
    }
    // Every engine-style poster's groups are all there.
    expect_numbers_given_once(3 * 24);
}

TEST_F(PostingNumbersProcessesTest, KilledPostersLeaveNoPartOfAGroupAndNoSharedNumber) {
    std::mt19937 rng(20261228);
    for (int round = 0; round < 3; ++round) {
        std::vector<pid_t> posters;
        for (int i = 0; i < 3; ++i) {
            const PosterPlan p = plan(100 + round * 10 + i, (round + i) % 3, 1000000, i != 1);
            posters.push_back(i == 2 ? exec_poster(p) : fork_poster(p));
        }
        std::thread killer([&] {
            for (pid_t pid : posters) {
                std::this_thread::sleep_for(std::chrono::milliseconds(150 + rng() % 200));
                kill(pid, SIGKILL);
            }
        });
        for (int code : hold_bank_at_times(posters)) EXPECT_EQ(code, -1);
        killer.join();
    }
    expect_numbers_given_once(10);
}

}  // namespace
}  // namespace acc::nominal::testing

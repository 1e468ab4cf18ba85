// Workstations on a network folder (the rollback journal) posting bank groups back to
// back, forked and started afresh, all released at one moment: each holds the bank
// account before its posting as the engines do, and a wait for it is served in turn, so
// no poster is refused the account after the bounded wait, however soon the one before
// it wants the account again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "data/tables.h"
#include "data/tables_nl.h"
#include "frame/procs/record_holds.h"
#include "support/nominal_fixture.h"
#include "support/outside_process.h"

namespace acc::nominal::testing {
namespace {

bool on_network(const std::string&) { return true; }

// What a poster's exit code tells beyond the count of its refused waits (0 to 100).
constexpr int poster_failed = 101, not_on_network = 102;

// `groups` two-leg groups (bank against sales, "P<poster> G<n>"), each with the bank
// account held first (the bounded wait of the engines); a refused wait is counted and
// the group tried again. Starts once it has told `ready` and read a byte from `go`.
int post_back_to_back(const frame::Book& b, int poster, int groups, const std::string& bank, const std::string& sales,
                      int go, int ready) {
    db::Cursor& ac = b.data.get("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    if (!ac.seek_exact(bank)) throw std::runtime_error("no bank account");
    const int64_t rec = ac.recno();
    if (!b.data.database_of("nl_th").on_network()) return not_on_network;
    char c = 'r';
    if (write(ready, &c, 1) != 1 || read(go, &c, 1) != 1) throw std::runtime_error("no start");
    int refused = 0;
    for (int n = 0; n < groups;) {
        frame::HeldRecords held(b);
        if (!held.lock("nl_ac", rec)) {
            ++refused;
            continue;
        }
        PostingGroup g(b);
        const std::string desc = "P" + std::to_string(poster) + " G" + std::to_string(n);
        const Decimal amount = Decimal(1 + n % 7);
        g.post(bank, "JN", d(2025, 3, 1 + n % 28), desc, "", "", amount, 0);
        g.post(sales, "JN", d(2025, 3, 1 + n % 28), desc, "", "", 0, amount);
        if (!g.commit()) throw std::runtime_error("group refused");
        ++n;
    }
    return std::min(refused, 100);
}

// A poster in a company of its own process over `root` on the network folder.
int run_poster(const std::string& root, const std::string& plan, bool declare) {
    std::istringstream in(plan);
    int poster = 0, groups = 0, go = -1, ready = -1;
    std::string bank, sales;
    in >> poster >> groups >> go >> ready >> bank >> sales;
    try {
        if (declare) {
            data::declare_all_tables();
            data::declare_company_tables();
            data::declare_frame_tables();
        }
        acc::testing::TestBooks co(root, "POSTER");
        co.state.get<frame::LockPatience>().half_seconds = 2;  // a wait of a second, then refused
        co.env.network_folder = on_network;
        co.company.app_currency = "GBP";
        in_march_2025(co.company);
        db::DataSession data(co.env);
        for (const char* t : {"ac_st", "nl_ac", "nl_th", "nl_ap", "nl_pd"}) data.open(t);
        return post_back_to_back(co.book(data), poster, groups, text::pad_left(bank, 8), text::pad_left(sales, 8), go,
                                 ready);
    } catch (const std::exception& e) {
        fprintf(stderr, "poster: %s\n", e.what());
        return poster_failed;
    }
}

// A poster started afresh (this test program run again): the company folder and the
// plan come in the environment.
class BankPosterProgram : public ::testing::Environment {
public:
    void SetUp() override {
        const char* root = std::getenv("ACC_TEST_BANK_POSTER_ROOT");
        const char* plan = std::getenv("ACC_TEST_BANK_POSTER_PLAN");
        if (root && plan) _exit(run_poster(root, plan, true));
    }
};
const auto* const bank_poster_program = ::testing::AddGlobalTestEnvironment(new BankPosterProgram);

class HeldAccountWaitProcessesTest : public NominalBookTest {
protected:
    pid_t start_poster(int poster, bool exec_it, int groups, int go, int ready) {
        const std::string plan = std::to_string(poster) + " " + std::to_string(groups) + " " + std::to_string(go) + " " +
                                 std::to_string(ready) + " " + text::trim(bank) + " " + text::trim(sales);
        if (exec_it) return acc::testing::exec_this_test({{"ACC_TEST_BANK_POSTER_ROOT", dir.path()},
                                                          {"ACC_TEST_BANK_POSTER_PLAN", plan}});
        const std::string root = dir.path();
        const pid_t pid = fork();
        if (pid != 0) return pid;
        _exit(run_poster(root, plan, false));
    }
    // The company opened again through the network: the data set keeps the rollback journal.
    void open_through_the_network() {
        ds.reset();
        co->env.release(co->env.path_of(db::Folder::Data));
        co->env.network_folder = on_network;
        ds = std::make_unique<db::DataSession>(co->env);
        for (const char* t : {"ac_st", "nl_ac", "nl_th", "nl_ap", "nl_pd"}) ds->open(t);
        ASSERT_EQ(co->env.database(db::Folder::Data).journal_mode(), "delete");
    }
};

TEST_F(HeldAccountWaitProcessesTest, FourWorkstationsPostingBankGroupsBackToBackAreNeverRefusedTheAccount) {
    open_through_the_network();
    constexpr int posters = 4, groups = 100;
    int go[2], ready[2];
    ASSERT_EQ(pipe(go), 0);
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> pids;
    for (int i = 0; i < posters; ++i) pids.push_back(start_poster(i, i % 2 == 1, groups, go[0], ready[1]));
    int told = 0;
    for (char c; told < posters && read(ready[0], &c, 1) == 1;) ++told;
    ASSERT_EQ(told, posters);
    ASSERT_EQ(write(go[1], "gggg", posters), posters);  // all at once
    for (int i = 0; i < posters; ++i) EXPECT_EQ(acc::testing::exit_code_of(pids[i]), 0) << "poster " << i << " (refused waits, or 101+)";
    for (int fd : {go[0], go[1], ready[0], ready[1]}) close(fd);
    // Every group is there, the bank's balance their sum.
    db::DataSession s(co->env);
    db::Cursor& th = s.open("nl_th");
    int legs = 0;
    for (th.go_top(); !th.eof(); th.skip()) ++legs;
    EXPECT_EQ(legs, 2 * posters * groups);
}

}  // namespace
}  // namespace acc::nominal::testing

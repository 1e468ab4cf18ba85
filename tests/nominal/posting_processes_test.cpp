// Posting from several processes: two users whose postings make the same new periods
// at once, and a process killed at random moments while it posts, which must never
// leave part of a group behind.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

#include "support/nominal_fixture.h"
#include "platform/forms/scripted_ui.h"

namespace acc::nominal::testing {
namespace {

using PostingProcessesTest = NominalTest;

TEST_F(PostingProcessesTest, TwoUsersMakingTheSamePeriodsMakeThemOnce) {
    set_slot(slot::auto_periods, 1);
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    auto post_in_2027 = [this](frame::Ctx c) {
        PostingGroup g(c);
        g.post(bank, "JN", d(2027, 6, 1), "Far ahead", "", "", 5, 0);
        g.post(sales, "JN", d(2027, 6, 1), "Far ahead", "", "", 0, 5);
        if (const auto r = g.commit(); !r) throw std::runtime_error(r.reason());
    };
    pid_t a = in_child(post_in_2027, gate[0]);
    pid_t b = in_child(post_in_2027, gate[0]);
    ASSERT_EQ(write(gate[1], "go", 2), 2);  // both start at once
    EXPECT_EQ(exit_code(a), 0);
    EXPECT_EQ(exit_code(b), 0);
    close(gate[0]);
    close(gate[1]);
    std::map<std::string, int> per_year;
    for (const std::string& y : column("nl_pd", "pd_year")) ++per_year[y];
    EXPECT_EQ(per_year, (std::map<std::string, int>{{"2024", 12}, {"2025", 12}, {"2026", 12}, {"2027", 12}}));
    EXPECT_EQ(count("nl_th"), 4);
    db::Cursor& ap = ds->get("nl_ap");
    ASSERT_TRUE(ap.seek_exact(bank + "2027" + " 6"));
    EXPECT_EQ(ap.number("ap_trans"), Decimal(2));
}

// A child posts groups of two to four legs without end, one transaction each or many
// in a batch; it is killed at random moments. Every group found afterwards has all its
// legs, and the totals and cash balances match the legs (the ledger check at the end).
// The first batches are large loads into a leg table that is still small, whose orders
// are built at commit: killed while it posts or builds them, the table keeps every order
// whole.
TEST_F(PostingProcessesTest, AKilledPosterNeverLeavesPartOfAGroup) {
    std::mt19937 rng(20261226);
    const std::vector<std::string> accounts = {bank, euro_bank, debtors, sales, tax};
    struct Mode {
        int per_batch;  // groups; 0: one transaction each
        int64_t large_after;
    };
    for (const Mode mode : {Mode{100, 20}, Mode{0, 0}, Mode{25, PostingBatch::large_load_legs}}) {
        const int per_batch = mode.per_batch;
        for (int round = 0; round < 10; ++round) {
            const unsigned seed = rng();
            int started[2];
            ASSERT_EQ(pipe(started), 0);
            pid_t pid = in_child([&, seed](frame::Ctx c) {
                std::mt19937 r(seed);
                auto group = [&] {
                    const int legs = 2 + static_cast<int>(r() % 3);
                    PostingGroup g(c);
                    Decimal rest;
                    for (int i = 0; i < legs; ++i) {
                        const std::string& acc = accounts[r() % accounts.size()];
                        const Decimal amount = i + 1 < legs ? Decimal::from_scaled(1 + r() % 100000, 2) : -rest;
                        rest += amount;
                        g.post(acc, "JN", d(2025, 1 + static_cast<int>(r() % 12), 1), std::to_string(legs) + " legs",
                               "", "", amount, 0);
                    }
                    if (const auto r = g.commit(); !r) throw std::runtime_error(r.reason());
                };
                for (bool first = true;; first = false) {
                    if (per_batch == 0) {
                        group();
                    } else {
                        PostingBatch batch(c, PostingBatch::Legs::at_commit, mode.large_after);
                        for (int k = 0; k < per_batch; ++k) group();
                        batch.commit();
                    }
                    if (first && write(started[1], "s", 1) != 1) return;
                }
            });
            // Killed once it is posting, at a random moment of its work.
            char b;
            ASSERT_EQ(read(started[0], &b, 1), 1) << "the child did not start posting in round " << round;
            close(started[0]);
            close(started[1]);
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 30000));
            kill(pid, SIGKILL);
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself in round " << round;
        }
    }
    // Each group holds exactly the legs its description announces.
    std::map<std::string, std::pair<int, int>> groups;  // legs found, legs announced
    db::DataSession s(app->environment());
    db::Cursor& th = s.open("nl_th");
    for (th.go_top(); !th.eof(); th.skip()) {
        auto& g = groups[th.text("th_post")];
        ++g.first;
        g.second = std::stoi(th.trimmed("th_desc"));
    }
    EXPECT_GT(groups.size(), 20u);
    for (const auto& [code, legs] : groups) EXPECT_EQ(legs.first, legs.second) << "group " << code;
    std::string integrity;
    sqlite3_exec(
        ds->database_of("nl_th").handle(), "PRAGMA integrity_check",
        [](void* p, int, char** v, char**) {
            *static_cast<std::string*>(p) += v[0] ? v[0] : "";
            return 0;
        },
        &integrity, nullptr);
    EXPECT_EQ(integrity, "ok");
}

// A session holds the record of the group counter and then changes the counter itself
// (read again under the database), while another process posts: the poster never waits
// for the slot and never holds the database while waiting, so both finish. No number is
// lost or given twice.
TEST_F(PostingProcessesTest, APosterAndASessionHoldingTheCounterSlotBothFinish) {
    const Decimal next_group = slot_num(frame::counter::nl_group);
    db::Cursor& st = ds->get("ac_st");
    ASSERT_TRUE(st.go(frame::counter::nl_group));
    ASSERT_TRUE(st.lock_record());
    constexpr int groups = 20;
    pid_t pid = in_child([&](frame::Ctx c) {
        for (int i = 0; i < groups; ++i) {
            PostingGroup g(c);
            g.post(bank, "JN", d(2025, 3, 1 + i), "Posted", "", "", 7, 0);
            g.post(sales, "JN", d(2025, 3, 1 + i), "Posted", "", "", 0, 7);
            if (const auto r = g.commit(); !r) throw std::runtime_error(r.reason());
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the poster is posting by now
    {
        // The holder's own change of the counter, read again under the database.
        db::Transaction tx(st.database());
        st.refresh();
        st.replace("st_num", Value(st.number("st_num") + Decimal(1)));
        tx.commit();
    }
    st.unlock_record();
    EXPECT_EQ(exit_code(pid), 0);
    EXPECT_EQ(slot_num(frame::counter::nl_group), next_group + Decimal(groups + 1));
    std::map<std::string, int> legs;
    for (const std::string& g : column("nl_th", "th_post")) ++legs[g];
    EXPECT_EQ(legs.size(), static_cast<size_t>(groups));
    for (const auto& [code, n] : legs) EXPECT_EQ(n, 2) << "group " << code;
}

}  // namespace
}  // namespace acc::nominal::testing

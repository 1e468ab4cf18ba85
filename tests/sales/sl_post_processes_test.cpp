// Posting sales documents from other processes: a poster killed at random moments
// leaves each document wholly posted or not at all, and two processes posting to one
// customer at the same time end with the right balance and turnover.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "data/tables_ac_fm.h"
#include "data/tables_nl.h"
#include "nominal/nl_journal.h"
#include "sales/sl_delete.h"
#include "sales/sl_proc.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

class SlPostProcesses : public acc::testing::SalesBookTest {
protected:
    // Runs `work` in a child process over the same company, with a book of its own;
    // returns its pid. The child exits 0 when the work finished without an exception.
    pid_t in_child(const std::function<void(const Book&)>& work) {
        const frame::CompanyContext company = co->company;
        pid_t pid = fork();
        if (pid != 0) return pid;
        int rc = 1;
        try {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            work(other.book(data, "child"));
            rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        _exit(rc);
    }
    static int exit_code(pid_t pid) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Posts, in `b`, each of the documents whose posting group is still blank.
    static void post_unposted(const Book& b, const std::vector<std::string>& codes, int signal_fd = -1) {
        bool first = true;
        for (const std::string& code : codes) {
            {
                db::Cursor& th = b.data.is_open("sl_th") ? b.data.get("sl_th") : b.data.open("sl_th");
                th.set_order(data::sl_th::by_code);
                if (!th.seek_exact(code) || !text::trim(th.text("th_nlpost")).empty()) continue;
            }
            auto r = sl_post_invoice(b, code, "N");
            if (!r) throw std::runtime_error("refused: " + r.reason());
            if (first && signal_fd >= 0 && write(signal_fd, "s", 1) != 1) return;
            first = false;
        }
        // Nothing was left to post: the waiting parent is told all the same.
        if (first && signal_fd >= 0 && write(signal_fd, "s", 1) != 1) return;
    }

    // The documents' posting state: how many are posted, and the total and net of those.
    struct Posted {
        int count = 0;
        Decimal full, net;
    };
    Posted posted(const std::vector<std::string>& codes) {
        Posted p;
        db::DataSession s(environment());
        db::Cursor& th = s.open("sl_th");
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(data::nl_th::by_group);
        th.set_order(data::sl_th::by_code);
        for (const std::string& code : codes) {
            EXPECT_TRUE(th.seek_exact(code));
            const std::string group = th.text("th_nlpost");
            int legs = 0;
            if (!text::trim(group).empty())
                nl.scan(group, [&](db::Cursor& r) {
                    EXPECT_EQ(r.text("th_tcode"), code);
                    ++legs;
                    return true;
                });
            if (legs == 0) {
                EXPECT_TRUE(text::trim(group).empty()) << "S" << code << ": a group without legs";
                continue;
            }
            EXPECT_EQ(legs, 3) << "S" << code;
            ++p.count;
            p.full += th.number("th_value");
            p.net += th.number("th_value") - th.number("th_tax");
        }
        return p;
    }

    std::vector<std::string> invoices(const std::string& acode, int n) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i)
            v.push_back(document({.acode = acode,
                                  .lines = {{Decimal::from_scaled(1000 + 7 * i, 2).to_string(2)}},
                                  .taxes = {{1, Decimal::from_scaled(200 + i, 2).to_string(2)}}}));
        return v;
    }
};

TEST_F(SlPostProcesses, APosterKilledAtRandomLeavesEachDocumentWholeOrUntouched) {
    const std::vector<std::string> codes = invoices(terms, 120);
    std::mt19937 rng(20250314);
    for (int round = 0; round < 6; ++round) {
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        // A child that posted everything before its kill waits for it, so every round ends
        // the same way; the short waits keep most rounds killing it mid-posting.
        pid_t pid = in_child([&](const Book& b) {
            post_unposted(b, codes, started[1]);
            for (;;) pause();
        });
        char c;
        ASSERT_EQ(read(started[0], &c, 1), 1) << "the child did not start posting in round " << round;
        close(started[0]);
        close(started[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 15000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before it was killed in round " << round;
        // What the killed posters left: each posted document with its legs, its balance and turnover.
        const Posted p = posted(codes);
        EXPECT_EQ(balance(terms), p.full) << "round " << round;
        EXPECT_EQ(turnover(terms, "2025"), p.count ? p.net.to_string(2) : std::string("none")) << "round " << round;
    }
    EXPECT_GT(posted(codes).count, 0);
    post_unposted(book(), codes);  // the rest, here: the checks at the end see the whole ledger
    EXPECT_EQ(posted(codes).count, 120);
}

TEST_F(SlPostProcesses, TwoProcessesPostingToOneCustomerEndWithTheRightBalanceAndTurnover) {
    const std::vector<std::string> codes = invoices(cash, 60);
    const std::vector<std::string> first(codes.begin(), codes.begin() + 30), second(codes.begin() + 30, codes.end());
    // The customer is held while both start, so that they queue on it and then interleave.
    db::Cursor& ac = ds->get("sl_ac");
    ac.set_order(data::sl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(cash));
    ASSERT_TRUE(ac.lock_record());
    pid_t a = in_child([&](const Book& b) { post_unposted(b, first); });
    pid_t b = in_child([&](const Book& b) { post_unposted(b, second); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ac.unlock_record();
    EXPECT_EQ(exit_code(a), 0);
    EXPECT_EQ(exit_code(b), 0);
    const Posted p = posted(codes);
    EXPECT_EQ(p.count, 60);
    EXPECT_EQ(balance(cash), p.full);
    EXPECT_EQ(turnover(cash, "2025"), p.net.to_string(2));
    Decimal total;
    for (int i = 0; i < 60; ++i) total += Decimal::from_scaled(1200 + 8 * i, 2);
    EXPECT_EQ(p.full, total);
}

// The customer held by another workstation: the poster says so and waits, without holding
// the company database meanwhile (the holder writes while it waits), then posts.
TEST_F(SlPostProcesses, APosterWaitsForTheCustomerOutsideItsTransaction) {
    const std::string code = invoices(cash, 1).front();
    int locked[2];
    ASSERT_EQ(pipe(locked), 0);
    pid_t holder = in_child([&](const Book& b) {
        db::Cursor& ac = b.data.open("sl_ac");
        ac.set_order(data::sl_ac::by_code);
        if (!ac.seek_exact(cash) || !ac.lock_record()) throw std::runtime_error("could not hold the customer");
        if (write(locked[1], "l", 1) != 1) throw std::runtime_error("pipe");
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        db::Cursor& st = b.data.open("ac_st");
        db::Transaction t(st.database());  // fails after the busy time-out if the poster held the database
        st.go(8);
        st.replace("st_num", Value(Decimal(8)));
        t.commit();
        ac.unlock_record();
    });
    char c;
    ASSERT_EQ(read(locked[0], &c, 1), 1);
    auto r = sl_post_invoice(book(), code, "N");
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(exit_code(holder), 0);
    EXPECT_EQ(co->host.told,
              std::vector<std::string>{"Record locked: Customer record locked by another form or user.  It must be "
                                       "released before this transaction can be posted."});
    EXPECT_EQ(posted({code}).count, 1);
    EXPECT_EQ(balance(cash), posted({code}).full);
}

// Invoices posted and deleted beside two cash-book posters, while this process holds the
// bank account now and then: no leg number twice, every invoice's group holds its own
// legs only, every journal's group its own (and a deleted invoice takes nothing of a
// journal with it).
TEST_F(SlPostProcesses, InvoicesPostedAndDeletedBesideCashBookPostersShareNoNumber) {
    for (const char* t : {"sc_sf", "sc_st", "sc_mo", "sc_mh", "sc_md", "sc_sd", "sc_to", "sc_mc", "sc_dc"}) create(t);
    const std::vector<std::string> codes = invoices(terms, 30);
    const std::vector<std::string> doomed(codes.begin(), codes.begin() + 10);
    pid_t poster = in_child([&](const Book& b) { post_unposted(b, codes); });
    pid_t deleter = in_child([&](const Book& b) {
        for (int pass = 0; pass < 200; ++pass) {
            bool left = false;
            for (const std::string& code : doomed) {
                db::Cursor& th = b.data.is_open("sl_th") ? b.data.get("sl_th") : b.data.open("sl_th");
                th.set_order(data::sl_th::by_code);
                if (!th.seek_exact(code) || th.trimmed("th_hist") == "D") continue;
                left = true;
                if (text::trim(th.text("th_nlpost")).empty()) continue;  // not posted yet
                sl_delete_transaction(b, code);  // a refusal (a record in use) is tried again
            }
            if (!left) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        throw std::runtime_error("the invoices to delete were never all deleted");
    });
    std::vector<pid_t> cash_book;
    for (int who = 0; who < 2; ++who)
        cash_book.push_back(in_child([&, who](const Book& b) {
            for (int i = 0; i < 25;) {
                nominal::Journal j;
                j.date = nominal::testing::d(2025, 3, 1 + i % 28);
                const std::string desc = "Cash " + std::to_string(who) + "-" + std::to_string(i);
                j.legs.resize(2);
                j.legs[0].ncode = bank;
                j.legs[0].debit = Decimal(3 + i);
                j.legs[1].ncode = sales;
                j.legs[1].credit = Decimal(3 + i);
                for (nominal::JournalLeg& l : j.legs) l.desc = desc;
                if (nominal::post_journal(b, j)) ++i;  // refused: the bank account held too long, again
            }
        }));
    db::Cursor& ac = ds->get("nl_ac");
    ac.set_order(data::nl_ac::by_code);
    ASSERT_TRUE(ac.seek_exact(bank));
    db::LockFile& locks = ds->locks(ds->database_of("nl_ac"));
    for (int i = 0; i < 12; ++i) {
        locks.try_lock_record("nl_ac", ac.recno());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        locks.unlock_record("nl_ac", ac.recno());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (pid_t pid : cash_book) EXPECT_EQ(exit_code(pid), 0);
    EXPECT_EQ(exit_code(poster), 0);
    EXPECT_EQ(exit_code(deleter), 0);

    const Posted p = posted(codes);  // each invoice's group holds its own three legs
    EXPECT_EQ(p.count, 30);
    db::DataSession s(environment());
    db::Cursor& nl = s.open("nl_th");
    std::set<std::string> numbers;
    std::map<std::string, std::set<std::string>> sources;  // group: document or journal of each leg
    for (nl.go_top(); !nl.eof(); nl.skip()) {
        EXPECT_TRUE(numbers.insert(nl.text("th_ntran")).second) << "leg number " << nl.text("th_ntran");
        sources[nl.text("th_post")].insert(nl.text("th_source") == "JN " ? nl.trimmed("th_desc") : nl.text("th_tcode"));
    }
    int journals = 0;
    for (const auto& [group, from] : sources) {
        EXPECT_EQ(from.size(), 1u) << "group " << group;
        journals += from.begin()->rfind("Cash ", 0) == 0;
    }
    EXPECT_EQ(journals, 50);
}

// An analysis code changed between two postings, by another process or by this one, is
// posted as it then stands: the sales leg of each line goes to the account it names then.
TEST_F(SlPostProcesses, AnAnalysisCodeChangedBetweenPostingsPostsToItsAccountThen) {
    auto line_account = [&](const std::string& code) {
        const PostedDocument p = *sl_post_invoice(book(), code, "N");
        db::DataSession s(environment());
        db::Cursor& nl = s.open("nl_th");
        nl.set_order(data::nl_th::by_group);
        std::string account;
        nl.scan(p.group, [&](db::Cursor& r) {
            if (r.trimmed("th_desc").find("Desk") != std::string::npos) account = r.text("th_ncode");
            return true;
        });
        return account;
    };
    auto point_service_at = [](const Book& b, const std::string& account) {
        db::Cursor& cd = b.data.is_open("ac_cd") ? b.data.get("ac_cd") : b.data.open("ac_cd");
        cd.set_order(data::ac_cd::by_type_code);
        if (!cd.seek_exact("S" + text::pad_right("SERVICE", 8)) || !cd.lock_record()) throw std::runtime_error("no code");
        cd.replace("cd_ncode1", Value(account));
        cd.unlock_record();
    };
    auto doc = [&] { return document({.acode = cash, .lines = {{"10.00", "SERVICE", "1", "Desk"}}}); };
    EXPECT_EQ(line_account(doc()), services);
    EXPECT_EQ(exit_code(in_child([&](const Book& b) { point_service_at(b, labour); })), 0);
    EXPECT_EQ(line_account(doc()), labour);
    point_service_at(book(), services);
    EXPECT_EQ(line_account(doc()), services);
}

}  // namespace
}  // namespace acc::sales

// The purchase ledger settings saved while another process takes debit note numbers and
// posts: the other never waits longer than the bounded wait of a slot lock, no number
// repeats, and what both write survives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "nominal/nl_proc.h"
#include "purchase/pl_settings.h"
#include "support/ledger_check.h"
#include "support/purchase_fixture.h"

namespace acc::purchase {
namespace {

namespace ST = data::ac_st;
using Clock = std::chrono::steady_clock;

// Forks a child that opens the same books and, thirty times, takes a debit note number and posts a
// journal, while the parent loads and saves the settings five times. The child sends its numbers
// and its longest round through a pipe. The parent reads them once its saves are done and compares
// them with the stored counter.
class PlSettingsProcesses : public acc::testing::PurchaseBookTest {
protected:
    void SetUp() override {
        PurchaseBookTest::SetUp();
        create("ac_dl");
        frame::make_setting_slots(ds->get("ac_st"), ST::pl_esd_posting);
        // The save refuses a required account that is empty or unknown, so these slots point at
        // one that exists.
        for (auto slot : {ST::pl_debit_note_account, ST::pl_write_off_account, ST::pl_opening_balances,
                          ST::pl_accruals_account, ST::pl_prepayments_account, ST::pl_esd_account})
            set_text(slot, purchases);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::counter::pl_debit_note);
        st.replace("st_num", Value(Decimal(1)));  // slot 53 st_str is the write-off account
    }
    std::string stored(data::TextSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return text::trim(st.text("st_str"));
    }
};

TEST_F(PlSettingsProcesses, NumbersTakenAndPostedMeanwhileNeverWaitLongAndBothWritesSurvive) {
    const PlLayouts lists = pl_layout_lists(book());
    // Loaded before the fork, so the first save starts from values the child has since moved on
    // from.
    PlSettings shown = pl_settings_load(book());  // the window is open from here

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const frame::CompanyContext company = co->company;
    const std::string dr = purchases, cr = bank;
    const pid_t pid = fork();
    if (pid == 0) {
        // The other workstation: each debit note takes its number, then a journal posts.
        close(out[0]);
        int rc = 1;
        try {
            // The child builds its own environment over the same folder instead of using the
            // inherited one, so it meets the parent's work only through the stored tables.
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            const frame::Book b = other.book(data, "child");
            data.open("ac_st");
            data.open("pl_th");
            long longest = 0;
            std::string report;
            for (int i = 0; i < 30; ++i) {
                // The time covers taking the number, posting and committing, but not the pause
                // after them.
                const auto start = Clock::now();
                const std::string number =
                    frame::get_new_code(b, data::counter::pl_debit_note, data::pl_th::by_stock_document, "th_href");
                nominal::PostingGroup g(b);
                g.post(dr, "JN", Date::from_ymd(2025, 3, 10), "Debit note " + text::trim(number), "", "", Decimal(10), 0);
                g.post(cr, "JN", Date::from_ymd(2025, 3, 10), "Debit note " + text::trim(number), "", "", 0, Decimal(10));
                // The exception skips the write and leaves rc at 1, which the parent sees as a
                // failed exit status.
                if (!g.commit()) throw std::runtime_error("refused");
                longest = std::max<long>(longest,
                                         std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
                report += text::trim(number) + "\n";
                // Thirty pauses of 15 ms keep the child busy for at least 450 ms, so the parent's
                // saves, which start after 150 ms, fall among its postings.
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            report += "longest " + std::to_string(longest) + "\n";
            if (write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size())) rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        // Leaves without running the destructors and exit handlers inherited from the test runner,
        // which belong to the parent.
        _exit(rc);
    }
    // The read loop below ends only when no write end is open, so the parent must give up its own
    // copy.
    close(out[1]);

    // The user works in the window a while, then presses OK, and does it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Thirty numbers counted from 1 stay far below 1000, so this is a raise and not a step back
    // over used numbers.
    shown.next_debit_note = Decimal(1000);
    shown.last_cost = "Y";
    auto r = pl_settings_save(book(), shown, lists);
    ASSERT_TRUE(r.ok()) << r.reason();
    for (int round = 0; round < 4; ++round) {
        PlSettings again = pl_settings_load(book());
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // The rounds store N, Y, N, Y, so the last one leaves the Y expected at the end.
        again.batch_confirm = round % 2 ? "Y" : "N";
        auto saved = pl_settings_save(book(), again, lists);
        ASSERT_TRUE(saved.ok()) << saved.reason();
    }

    std::string report;
    char buf[4096];
    // Read to the end before waiting, so the child can't be stuck on a full pipe while the parent
    // waits for it.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;

    // The numbers rise without a repeat, past the raised counter, which carries on from the last.
    std::vector<long> numbers;
    long longest = -1;
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("longest ", 0) == 0) longest = std::stol(line.substr(8));
        else if (!line.empty()) numbers.push_back(std::stol(line));
    }
    ASSERT_EQ(numbers.size(), 30u);
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]);
    // Shows that the child took numbers after the raise; otherwise the overlap would not have been
    // tested.
    EXPECT_GE(numbers.back(), 1000);
    db::DataSession s(environment());
    db::Cursor& st = s.open("ac_st");
    st.go(data::counter::pl_debit_note);
    // The slot holds the next free number: if the last one taken was 1020, it must hold 1021. A
    // later save that wrote back the counter it had loaded would break this.
    EXPECT_EQ(st.number("st_num"), Decimal(numbers.back() + 1));
    EXPECT_LT(longest, 3500) << "a posting waited past the bounded wait of a slot lock";
    EXPECT_EQ(stored(ST::pl_last_cost), "Y");
    EXPECT_EQ(stored(ST::pl_batch_confirm), "Y");
    acc::testing::expect_ledger_consistent(environment());
}

}  // namespace
}  // namespace acc::purchase

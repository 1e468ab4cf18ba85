// The sales ledger settings saved while another process numbers and posts invoices: the
// poster never waits longer than the bounded wait of a slot lock, and what both write
// survives.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

#include "sales/sl_proc.h"
#include "sales/sl_settings.h"
#include "support/ledger_check.h"
#include "support/sales_fixture.h"

namespace acc::sales {
namespace {

namespace ST = data::ac_st;
using Clock = std::chrono::steady_clock;

// Books on which a settings save can go through: the accounts it requires are filled in, and the
// invoice counter starts at 1, so the test knows how far the counter can have run.
class SlSettingsProcesses : public acc::testing::SalesBookTest {
protected:
    void SetUp() override {
        SalesBookTest::SetUp();
        for (auto slot : {ST::sl_debit_note_account, ST::sl_write_off_account, ST::sl_esd_account})
            set_text(slot, sales);
        db::Cursor& st = ds->get("ac_st");
        st.go(data::counter::sl_invoice);
        st.replace("st_num", Value(Decimal(1)));  // slot 4 st_str is the debtors control account
    }
    std::string stored(data::TextSlot slot) {
        db::DataSession s(environment());
        db::Cursor& st = s.open("ac_st");
        st.go(slot);
        return text::trim(st.text("st_str"));
    }
};

// The parent plays the settings window and the forked child the poster, both on the same folder at
// once. The child sends its numbers and its slowest time through a pipe, and the parent judges
// them after the child has ended.
TEST_F(SlSettingsProcesses, InvoicesNumberedAndPostedMeanwhileNeverWaitLongAndBothWritesSurvive) {
    std::vector<std::string> codes;
    for (int i = 0; i < 40; ++i)
        codes.push_back(document({.acode = terms, .lines = {{Decimal::from_scaled(1000 + i, 2).to_string(2)}},
                                  .taxes = {{1, "2.00"}}}));
    SlSettings shown = sl_settings_load(book());  // the window is open from here

    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const frame::CompanyContext company = co->company;
    const pid_t pid = fork();
    if (pid == 0) {
        // The other workstation: each invoice takes its number from the counter, then posts.
        close(out[0]);
        int rc = 1;
        try {
            // The child opens books and a session of its own: a file open at the fork shares its
            // offset between both processes, so the inherited session stays unused here.
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            const frame::Book b = other.book(data, "child");
            data.open("ac_st");
            data.open("sl_th");
            long longest = 0;
            std::string report;
            for (const std::string& code : codes) {
                const auto start = Clock::now();
                const std::string number = frame::get_new_code(b, data::counter::sl_invoice, data::sl_th::by_stock_document, "th_href");
                if (!sl_post_invoice(b, code, "N")) throw std::runtime_error("refused");
                longest = std::max<long>(longest, std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
                report += text::trim(number) + "\n";
                // Outside the timing. 40 pauses of 15 ms keep the child busy for at least 600 ms,
                // while the parent's pauses up to its last save add up to 150 + 4 * 60 = 390 ms,
                // which leaves room for the two to overlap.
                std::this_thread::sleep_for(std::chrono::milliseconds(15));
            }
            report += "longest " + std::to_string(longest) + "\n";
            if (write(out[1], report.data(), report.size()) == static_cast<ssize_t>(report.size())) rc = 0;
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        // _exit keeps the child from running on into the parent's checks or the exit handlers
        // copied by the fork. rc is 0 only once the whole report is written.
        _exit(rc);
    }
    // If the parent kept this write end open, its read loop below would never see the end of the
    // pipe.
    close(out[1]);

    // The user works in the window a while, then presses OK, and does it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    // Higher than the child can have reached: 40 invoices from 1 leave the counter at 41 at most,
    // so the raise is not refused as too low.
    shown.next_invoice = Decimal(1000);
    shown.wide_form = "Y";
    auto r = sl_settings_save(book(), shown);
    ASSERT_TRUE(r.ok()) << r.reason();
    for (int round = 0; round < 4; ++round) {
        SlSettings again = sl_settings_load(book());
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        // Round 3 comes last and is odd, so "Y" must be what is stored at the end.
        again.back_dating = round % 2 ? "Y" : "N";
        auto saved = sl_settings_save(book(), again);
        ASSERT_TRUE(saved.ok()) << saved.reason();
    }

    std::string report;
    char buf[4096];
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
    ASSERT_EQ(numbers.size(), codes.size());
    for (size_t i = 1; i < numbers.size(); ++i) EXPECT_LT(numbers[i - 1], numbers[i]);
    // A number of 1000 or more shows that the child was still numbering after the first save.
    EXPECT_GE(numbers.back(), 1000);
    db::DataSession s(environment());
    db::Cursor& st = s.open("ac_st");
    st.go(data::counter::sl_invoice);
    EXPECT_EQ(st.number("st_num"), Decimal(numbers.back() + 1));
    EXPECT_LT(longest, 3500) << "a posting waited past the bounded wait of a slot lock";
    EXPECT_EQ(stored(ST::sl_wide_invoice_form), "Y");
    EXPECT_EQ(stored(ST::sl_back_dating), "Y");
    Decimal total;
    // Each invoice is 10.00 + i/100 net plus 2.00 tax, so 12.00 to 12.39 and 487.80 together.
    for (int i = 0; i < 40; ++i) total += Decimal::from_scaled(1200 + i, 2);
    EXPECT_EQ(balance(terms), total);
    acc::testing::expect_ledger_consistent(environment());
}

}  // namespace
}  // namespace acc::sales

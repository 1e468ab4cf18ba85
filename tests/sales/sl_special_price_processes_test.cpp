// A customer's special price saved from two processes released at the same moment: the
// first price for an item is added once, the other save updating it (or refused while
// the record is held), never a second record.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include "sales/sl_doc_checks.h"
#include "support/sl_stock_fixture.h"

namespace acc::sales::testing {
namespace {

// Two forked processes each save a special price for the same 100 items and one customer, then the
// parent counts the records. Each child opens its own books and session, reports on one pipe and
// blocks on the other until the parent has heard from both. Child 0 saves price 10 and child 1
// price 11, so either may be the price left.
class SpecialPriceProcesses : public SalesStockTest {
protected:
    void SetUp() override {
        SalesStockTest::SetUp();
        create("sc_sp");
    }
};

TEST_F(SpecialPriceProcesses, TwoUsersSavingTheFirstPriceLeaveOneRecord) {
    std::vector<std::string> items;
    for (int i = 0; i < 100; ++i) items.push_back(item("RACE-" + std::to_string(i)));
    int release[2], ready[2];
    ASSERT_EQ(pipe(release), 0);
    ASSERT_EQ(pipe(ready), 0);
    const frame::CompanyContext company = co->company;
    const std::string customer = terms;
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
        kids[k] = fork();
        if (kids[k] != 0) continue;
        close(release[1]);
        close(ready[0]);
        int rc = 1;
        try {
            acc::testing::TestBooks other(dir.path(), "OTHER");
            other.company = company;
            db::DataSession data(other.env);
            const Book b = other.book(data, "KID" + std::to_string(k));
            char go;
            if (write(ready[1], "r", 1) == 1 && read(release[0], &go, 1) == 1) {
                rc = 0;
                for (const std::string& code : items) {
                    DocLine line;
                    line.scode = code;
                    line.each = Decimal(10 + k);
                    const Result<bool> r = save_special_price(b, customer, line);
                    // A refusal with the lock text is an accepted outcome of the race; a refusal
                    // for another reason makes the child exit with 1, which fails the parent's
                    // status check.
                    if (!r && r.reason() != special_price_locked_text) rc = 1;
                }
            }
        } catch (const std::exception& e) {
            fprintf(stderr, "child: %s\n", e.what());
        }
        // Leaves without unwinding into the test runner, so the child neither runs the parent's
        // remaining checks nor tears down the fixture's books.
        _exit(rc);
    }
    close(release[0]);
    // With the parent's write end closed, a child that dies early gives end of file in the loop
    // below instead of a hang.
    close(ready[1]);
    char both[2];
    for (size_t got = 0; got < 2;) {  // both set up and waiting
        const ssize_t n = read(ready[0], both + got, 2 - got);
        ASSERT_GT(n, 0);
        got += static_cast<size_t>(n);
    }
    close(ready[0]);
    ASSERT_EQ(write(release[1], "gg", 2), 2);  // both go at once
    close(release[1]);
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::map<std::string, int> rows;
    db::DataSession s(environment());
    db::Cursor& sp = s.open("sc_sp");
    for (sp.go_top(); !sp.eof(); sp.skip()) {
        EXPECT_EQ(sp.text("sp_acode"), customer);
        const Decimal price = sp.number("sp_value");
        EXPECT_TRUE(price == Decimal(10) || price == Decimal(11)) << price.to_string();
        ++rows[sp.text("sp_scode")];
    }
    // An item without a record counts 0 here, so a lost save fails as well as a duplicate.
    for (const std::string& code : items) EXPECT_EQ(rows[code], 1) << code;
}

}  // namespace
}  // namespace acc::sales::testing

// The ageing rule of every aged list and report, at a fixed reference date: the column of
// an item under each of the six methods with the edges of each column, period ends that
// are missing, the age limit, and the rebuild of what an item owed at an earlier date
// from its allocations.
#include <gtest/gtest.h>

#include "frame/procs/ageing.h"

namespace acc::frame {
namespace {

Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }
Decimal money(const char* t) { return Decimal::parse(t); }

// Type codes passed to aged_column. They matter in the due-date methods: the payment under method
// 4 and the credit note under method 5 stay in column 0 although both are dated 2020.
constexpr int inv = 1, crn = 3, pay = 4;

// Runs one table of items through aged_column at a fixed reference date, so the results don't
// depend on the day the test runs. The rows sit in pairs on either side of a column edge, so an
// edge that moves by one day fails a named row.
TEST(Ageing, EachMethodPutsTheItemInItsColumn) {
    const Date ref = d(2025, 3, 5);
    // Newest first, and each end belongs to its own period: 28 February gives column 1, 31 January
    // column 2 and 31 December column 3, while 1 March is past the first end and gives column 0.
    const std::array<Date, 3> ends = {d(2025, 2, 28), d(2025, 1, 31), d(2024, 12, 31)};
    // An empty Date stands for a period end that is missing. Items before the only end stay in
    // column 1 however old they are, as the 2019 row shows.
    const std::array<Date, 3> one_end = {d(2025, 2, 28), Date(), Date()};
    struct Case {
        int method, type;
        // tdate is the date that methods 1 to 3 age by; methods 4 to 6 age an invoice by pdate,
        // its due date. An empty pdate means no due date, which puts an invoice in column 3 under
        // methods 4 and 6.
        Date tdate, pdate;
        int column;
        const char* what;
        std::array<Date, 3> ends;
    };
    // Method 1 changes column at 30, 60 and 90 days. Method 4 counts days overdue and runs one
    // column ahead: 1 to 29 days give column 1, 30 days column 2 and 60 days column 3. Methods 2
    // and 5 count calendar months, so a due date in March 2024 is twelve months back and not the
    // current month.
    const Case cases[] = {
        {1, inv, d(2025, 2, 4), {}, 0, "29 days", ends},
        {1, inv, d(2025, 2, 3), {}, 1, "30 days", ends},
        {1, inv, d(2025, 1, 5), {}, 1, "59 days", ends},
        {1, inv, d(2025, 1, 4), {}, 2, "60 days", ends},
        {1, inv, d(2024, 12, 6), {}, 2, "89 days", ends},
        {1, inv, d(2024, 12, 5), {}, 3, "90 days", ends},
        {1, inv, d(2025, 6, 1), {}, 0, "dated in the future", ends},
        {1, pay, d(2025, 1, 20), d(2025, 1, 20), 1, "a payment ages by its date", ends},
        {2, inv, d(2025, 3, 1), {}, 0, "this month", ends},
        {2, inv, d(2025, 4, 10), {}, 0, "a later month", ends},
        {2, inv, d(2025, 2, 28), {}, 1, "February", ends},
        {2, inv, d(2025, 1, 1), {}, 2, "January", ends},
        {2, inv, d(2024, 12, 31), {}, 3, "December", ends},
        {2, inv, d(2024, 3, 5), {}, 3, "March of the year before", ends},
        {3, inv, d(2025, 3, 1), {}, 0, "after the first period end", ends},
        {3, inv, d(2025, 2, 28), {}, 1, "on the first period end", ends},
        {3, inv, d(2025, 1, 31), {}, 2, "on the second", ends},
        {3, inv, d(2024, 12, 31), {}, 3, "on the third", ends},
        {3, inv, d(2025, 1, 10), {}, 1, "before the only end: its column", one_end},
        {3, inv, d(2019, 1, 10), {}, 1, "long before the only end: still its column", one_end},
        {4, inv, d(2024, 1, 1), d(2025, 3, 5), 0, "due today", ends},
        {4, inv, d(2024, 1, 1), d(2025, 5, 1), 0, "due later", ends},
        {4, inv, d(2024, 1, 1), d(2025, 3, 4), 1, "due yesterday", ends},
        {4, inv, d(2024, 1, 1), d(2025, 2, 4), 1, "29 days overdue", ends},
        {4, inv, d(2024, 1, 1), d(2025, 2, 3), 2, "30 days overdue", ends},
        {4, inv, d(2024, 1, 1), d(2025, 1, 4), 3, "60 days overdue", ends},
        {4, inv, d(2024, 1, 1), {}, 3, "an invoice with no due date", ends},
        {4, pay, d(2020, 1, 1), d(2020, 1, 1), 0, "a payment of any date", ends},
        {5, inv, d(2024, 1, 1), d(2025, 4, 1), 0, "due in a later month", ends},
        {5, inv, d(2024, 1, 1), d(2025, 2, 1), 1, "due last month", ends},
        {5, inv, d(2024, 1, 1), d(2024, 3, 20), 3, "due in this month of the year before", ends},
        {5, crn, d(2020, 1, 1), d(2020, 1, 1), 0, "a credit note", ends},
        {6, inv, d(2024, 1, 1), d(2025, 3, 1), 0, "due after the first period end", ends},
        {6, inv, d(2024, 1, 1), d(2025, 1, 15), 2, "due in the period before", ends},
        {6, inv, d(2024, 1, 1), d(2024, 12, 31), 3, "due on the third end", ends},
        {6, inv, d(2024, 1, 1), {}, 3, "no due date", ends},
        {6, inv, d(2024, 1, 1), d(2024, 6, 1), 1, "before the only end", one_end},
        {0, inv, d(2025, 1, 4), {}, 2, "an unknown method ages as 30 day", ends},
    };
    for (const Case& c : cases) {
        const AgeingRule r{.method = c.method, .reference = ref, .period_ends = c.ends};
        EXPECT_EQ(aged_column(r, c.type, c.tdate, c.pdate), c.column) << "method " << c.method << ": " << c.what;
    }
}

// months_back ignores the day of the month: 31 December is one month back from any day in January,
// and a later month gives a negative count.
TEST(Ageing, MonthsAgeAndLimits) {
    const Date ref = d(2025, 1, 31);
    EXPECT_EQ(months_back(d(2025, 1, 1), ref), 0);
    EXPECT_EQ(months_back(d(2024, 12, 31), ref), 1);
    EXPECT_EQ(months_back(d(2025, 3, 1), ref), -2);
    EXPECT_EQ(age_in_days(d(2025, 1, 2), ref), 29);
    // Method 1 needs no period ends, so the rule leaves them out.
    EXPECT_EQ(aged_column({.method = 1, .reference = ref}, inv, d(2025, 1, 2), {}), 0);
    EXPECT_EQ(aged_column({.method = 1, .reference = ref}, inv, d(2025, 1, 1), {}), 1);
    // The age limit leaves out only what is older than the days.
    EXPECT_FALSE(older_than(d(2024, 11, 2), ref, 90));
    // 1 November is 91 days before 31 January and 2 November exactly 90, so the limit itself is
    // still inside.
    EXPECT_TRUE(older_than(d(2024, 11, 1), ref, 90));
    EXPECT_FALSE(older_than(d(1990, 1, 1), ref, 999999));
    EXPECT_TRUE(overdue_at(d(2025, 1, 30), ref));
    EXPECT_FALSE(overdue_at(d(2025, 1, 31), ref));
    // A missing due date counts as overdue, in line with column 3 for such invoices above.
    EXPECT_TRUE(overdue_at(Date(), ref));
}

TEST(Ageing, WhatAnItemOwedAtAnEarlierDate) {
    const Date as_at = d(2025, 1, 31);
    // An item counts only with status C or H and a date no later than the as-at date, that day
    // included.
    EXPECT_TRUE(counts_at("C", d(2025, 1, 31), as_at));
    EXPECT_TRUE(counts_at("H", d(2024, 6, 1), as_at));
    EXPECT_FALSE(counts_at("C", d(2025, 2, 1), as_at)) << "dated after the as-at date (a payment made later)";
    for (const char* other : {"D", "W", "P", "A", "E", "R", "I", "V", ""})
        EXPECT_FALSE(counts_at(other, d(2024, 6, 1), as_at)) << other;
    // An invoice of 100 paid by a payment allocated to it before, on and after the date.
    struct Case {
        Date allocated;
        const char* invoice;
        const char* payment;
    };
    for (const Case& c : {Case{d(2025, 1, 15), "0.00", "0.00"}, Case{as_at, "0.00", "0.00"},
                          Case{d(2025, 2, 1), "100.00", "-100.00"}}) {
        // One allocation is seen from both ends and carries the payment's sign. As the third
        // argument it is added to the invoice: 100 + -100 = 0. As the second it is taken off the
        // payment that made it: -100 - -100 = 0. Dated 1 February it is ignored, and both amounts
        // stand in full.
        const std::vector<Allocation> alloc = {{c.allocated, money("-100.00")}};
        EXPECT_EQ(outstanding_at(money("100.00"), {}, alloc, as_at), money(c.invoice)) << c.allocated.dtos();
        EXPECT_EQ(outstanding_at(money("-100.00"), alloc, {}, as_at), money(c.payment)) << c.allocated.dtos();
    }
    // Part payments on both sides of the date, and the net value of a deduction.
    const Decimal net = net_value(money("1200.00"), money("200.00"));
    EXPECT_EQ(net, money("1000.00"));
    // Only the January part counts: 1000.00 - 300.33 = 699.67. The 99.67 allocated in February is
    // still owed at the as-at date.
    EXPECT_EQ(outstanding_at(net, {}, {{d(2025, 1, 5), money("-300.33")}, {d(2025, 2, 5), money("-99.67")}}, as_at),
              money("699.67"));
    // A credit note that allocated part of itself.
    EXPECT_EQ(outstanding_at(money("-50.00"), {{d(2025, 1, 10), money("-20.00")}}, {}, as_at), money("-30.00"));
}

}  // namespace
}  // namespace acc::frame

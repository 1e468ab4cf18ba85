// The ageing of one open item under the six methods of the credit control window, at a
// fixed working date, with the edges of each column.
#include <gtest/gtest.h>

#include "sales/sl_credit_control.h"

namespace acc::sales {
namespace {

// Checks which ageing column, from 0 for current to 3 for oldest, aged_column gives one item at a
// working date of 14 March 2025. A table pairs a method, a type and the item's two dates with the
// column expected, and one loop builds fresh options for each row and compares. A last block tries
// the period methods again with no period ends set. No ledger or database is opened, so rows can
// be added in whatever order reads best.
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

TEST(AgedColumn, EachMethodPutsTheItemInItsColumn) {
    const Date today = d(2025, 3, 14);
    // Newest first. An item moves one column back for each end its date is on or before: under
    // method 6 a due date of 15 January is within the first two ends but after 31 December, so it
    // lands in column 2.
    const std::array<Date, 3> ends = {d(2025, 2, 28), d(2025, 1, 31), d(2024, 12, 31)};
    constexpr int inv = 1, pay = 4;
    struct Case {
        int method, type;
        Date tdate, pdate;
        int column;
        const char* what;
    };
    // Days are counted to 14 March, so 12 February is 16 + 14 = 30 days back. That is column 1
    // under method 1 but column 2 under method 4, where column 1 holds items 1 to 29 days overdue.
    const Case cases[] = {
        {1, inv, d(2025, 2, 13), {}, 0, "29 days"},
        {1, inv, d(2025, 2, 12), {}, 1, "30 days"},
        {1, inv, d(2025, 1, 14), {}, 1, "59 days"},
        {1, inv, d(2025, 1, 13), {}, 2, "60 days"},
        {1, inv, d(2024, 12, 14), {}, 3, "90 days"},
        {1, inv, d(2025, 4, 1), {}, 0, "post-dated"},
        {1, pay, d(2025, 1, 28), {}, 1, "payment 45 days old"},
        {2, inv, d(2025, 3, 1), {}, 0, "this month"},
        {2, inv, d(2025, 4, 1), {}, 0, "post-dated month"},
        {2, inv, d(2025, 2, 28), {}, 1, "last month"},
        {2, inv, d(2025, 1, 1), {}, 2, "two months back"},
        {2, inv, d(2024, 12, 31), {}, 3, "older"},
        {3, inv, d(2025, 3, 1), {}, 0, "after the last period end"},
        {3, inv, d(2025, 2, 28), {}, 1, "on the last period end"},
        {3, inv, d(2025, 1, 31), {}, 2, "on the second"},
        {3, inv, d(2024, 12, 31), {}, 3, "on the third"},
        {4, inv, d(2025, 1, 1), d(2025, 3, 14), 0, "due today"},
        {4, inv, d(2025, 1, 1), d(2025, 3, 13), 1, "due yesterday"},
        {4, inv, d(2025, 1, 1), d(2025, 2, 13), 1, "29 days past"},
        {4, inv, d(2025, 1, 1), d(2025, 2, 12), 2, "30 days past"},
        {4, inv, d(2025, 1, 1), d(2025, 1, 13), 3, "60 days past"},
        {4, inv, d(2025, 1, 1), {}, 3, "invoice without a due date"},
        {4, pay, d(2025, 1, 28), d(2025, 1, 28), 0, "a payment is current"},
        {5, inv, d(2024, 1, 1), d(2024, 3, 20), 3, "same month a year earlier"},
        {5, inv, d(2025, 1, 1), d(2025, 2, 1), 1, "due last month"},
        {5, 3, d(2024, 1, 1), d(2024, 1, 1), 0, "a credit note is current"},
        {6, inv, d(2025, 1, 1), d(2025, 3, 1), 0, "due after the last period end"},
        {6, inv, d(2025, 1, 1), d(2025, 1, 15), 2, "due in the period before"},
        {6, inv, d(2025, 1, 1), {}, 3, "no due date"},
        {9, inv, d(2025, 1, 12), {}, 2, "an unknown method ages as 30 day"},
    };
    for (const Case& c : cases) {
        CreditControlOptions o;
        o.method = c.method;
        o.today = today;
        o.period_ends = ends;
        // The method and the row's text go into the message because a failed row does not stop the
        // loop.
        EXPECT_EQ(aged_column(o, c.type, c.tdate, c.pdate), c.column) << "method " << c.method << ": " << c.what;
    }
    // No period ends before the current one: everything current, but an invoice
    // without a due date is oldest under the due-date method.
    CreditControlOptions none;
    // The period ends keep their default here.
    none.today = today;
    none.method = 3;
    EXPECT_EQ(aged_column(none, inv, d(2020, 1, 1), {}), 0);
    none.method = 6;
    EXPECT_EQ(aged_column(none, inv, d(2020, 1, 1), d(2020, 1, 1)), 0);
    EXPECT_EQ(aged_column(none, inv, d(2020, 1, 1), {}), 3);
}

}  // namespace
}  // namespace acc::sales

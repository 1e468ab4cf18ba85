// The aged creditors over posted books: the position now with and without the age limit
// (the ledger's balances as the grand total), and the position at an earlier date,
// rebuilt from the allocations, with the limit counted from that date.
#include <gtest/gtest.h>

#include "purchase/pl_alloc.h"
#include "purchase/reports/pl_aged_creditors.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::testing::aged_text;
using acc::testing::AgedCapture;
Date d(int y, int m, int day) { return Date::from_ymd(y, m, day); }

class PlAgedCreditorsTest : public acc::testing::PurchaseReportTest {
protected:
    AgedCapture run(AgedAsk ask) {
        AgedCapture got;
        auto r = aged_creditors(book(), ask, got);
        EXPECT_TRUE(r) << r.reason();
        if (r) last = *r;
        return got;
    }
    sales::AgedTotals last;
};

TEST_F(PlAgedCreditorsTest, NowAndAsAtWithTheAgeLimit) {
    invoice(paper, "120.00", d(2025, 3, 10));
    invoice(paper, "60.00", d(2024, 12, 14));  // 90 days before today
    invoice(paper, "30.00", d(2024, 12, 13));  // 91
    const std::string owed = invoice(haulage, "50.00", d(2025, 1, 20));
    const std::string paid = payment(haulage, "50.00", d(2025, 3, 12));
    if (ostdg(owed) != Decimal(0)) {
        ASSERT_TRUE(pl_allocate(book(), paid, owed, std::nullopt, d(2025, 3, 12)));
    }

    AgedAsk ask;
    ask.items = true;
    AgedCapture got = run(ask);
    ASSERT_EQ(got.rows.size(), 1u) << "the haulier is paid";
    EXPECT_EQ(aged_text(*got.find("PAPER")), "120.00 0.00 0.00 90.00 = 210.00");
    EXPECT_EQ(last.total, balance(paper) + balance(haulage));
    ask.max_days = 90;
    got = run(ask);
    EXPECT_EQ(aged_text(*got.find("PAPER")), "120.00 0.00 0.00 60.00 = 180.00") << "exactly 90 days old stays";
    EXPECT_EQ(got.find("PAPER")->items.size(), 2u);
    ask.method = 4;  // the purchase ledger has three methods: ages as 30 day
    EXPECT_EQ(run(ask).started.method, 1);

    // At 11 March: the haulier's payment was still to come.
    ask = {};
    ask.as_at = d(2025, 3, 11);
    ask.max_days = 87;
    got = run(ask);
    EXPECT_TRUE(got.started.past);
    EXPECT_EQ(aged_text(*got.find("HAULAGE")), "0.00 50.00 0.00 0.00 = 50.00");
    EXPECT_EQ(aged_text(*got.find("PAPER")), "120.00 0.00 60.00 0.00 = 180.00") << "87 days before it: in";
    ask.max_days = no_age_limit;
    EXPECT_EQ(aged_text(*run(ask).find("PAPER")), "120.00 0.00 90.00 0.00 = 210.00");
}

}  // namespace
}  // namespace acc::purchase

// The purchase daybook's rows over posted books: the type slots against the range's
// transactions by type, the supplier's name when asked, the outstanding-only choice with
// the periods it closes, and a department not on file refused with nothing handed over.
#include <gtest/gtest.h>

#include "purchase/pl_alloc.h"
#include "purchase/reports/pl_daybook.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::sales::testing::d;
using acc::sales::testing::n;

struct Capture : DaybookSink {
    std::vector<DaybookRow> rows_;
    std::vector<DaybookPeriod> periods;
    void rows(std::span<const DaybookRow> page) override { rows_.insert(rows_.end(), page.begin(), page.end()); }
    void period(const DaybookPeriod& p) override { periods.push_back(p); }
};

class PlDaybookTest : public acc::testing::PurchaseReportTest {};

TEST_F(PlDaybookTest, RowsAndSlotsOfThePostedRange) {
    invoice(paper, "120.00", d(2025, 1, 10));
    const std::string owed = invoice(haulage, "60.00", d(2025, 2, 3));
    invoice(paper, "-12.00", d(2025, 2, 9));
    const std::string paid = payment(haulage, "60.00", d(2025, 3, 1));
    ASSERT_TRUE(pl_allocate(book(), paid, owed, std::nullopt, d(2025, 3, 1)));
    invoice(paper, "600.00", d(2024, 12, 31));  // outside the range

    DaybookAsk ask = sales::daybook_ask(d(2025, 1, 1), d(2025, 3, 31), "111111111111", "", true);
    ask.columns.name = true;
    Capture got;
    const std::string before = snapshot({"pl_ac", "pl_th", "pl_ta", "nl_th", "ac_st"});
    auto r = purchase::daybook(book(), ask, got);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(snapshot({"pl_ac", "pl_th", "pl_ta", "nl_th", "ac_st"}), before);
    ASSERT_EQ(got.rows_.size(), 4u);
    EXPECT_EQ(got.rows_[0].name, "Fenwick Paper Mills");
    EXPECT_EQ(got.rows_[0].net, n("100.00"));
    EXPECT_EQ(got.rows_[0].tax, n("20.00"));

    std::array<Decimal, 20> gross{}, tax{};
    tables("pl_th").scan("", [&](db::Cursor& th) {
        const Date t = th.date("th_tdate");
        const std::string hist = th.trimmed("th_hist");
        if (t < d(2025, 1, 1) || t > d(2025, 3, 31) || (hist != "C" && hist != "H")) return true;
        const size_t k = static_cast<size_t>(sales::daybook_slot(static_cast<int>(th.integer("th_type"))) - 1);
        gross[k] += th.number("th_value");
        tax[k] += th.number("th_tax");
        return true;
    });
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(r->slot(k).gross, gross[static_cast<size_t>(k - 1)]) << k;
        EXPECT_EQ(r->slot(k).tax, tax[static_cast<size_t>(k - 1)]) << k;
    }
    EXPECT_EQ(r->slot(1).gross, n("180.00"));
    EXPECT_EQ(r->slot(3).gross, n("-12.00"));

    // Monthly, outstanding only, invoices and credit notes.
    ask.selection = "421010000000";
    Capture open;
    r = purchase::daybook(book(), ask, open);
    ASSERT_TRUE(r);
    EXPECT_EQ(open.rows_.size(), 2u) << "the paid invoice left out";
    ASSERT_EQ(open.periods.size(), 2u);
    EXPECT_EQ(open.periods[0].gross, n("120.00"));
    EXPECT_EQ(open.periods[1].gross, n("-12.00"));
    EXPECT_EQ(r->closing.gross, Decimal(0));

    // A department not on file: refused, nothing handed over.
    ask.department = "GONE";
    ask.all_departments = false;
    Capture none;
    r = purchase::daybook(book(), ask, none);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Department code not found?  ");
    EXPECT_TRUE(none.rows_.empty() && none.periods.empty());
}

}  // namespace
}  // namespace acc::purchase

// The purchase tax analysis over posted books: code 1's totals against the range's tax
// records and the tax legs posted in those dates, the suppliers' codes and lines of the
// detail entries, and a run that writes nothing.
#include <gtest/gtest.h>

#include "purchase/reports/pl_purchase_tax.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using acc::sales::testing::d;
using acc::sales::testing::n;

// Keeps a copy of what the analysis hands over, in the order it arrives, so the test can check the
// callbacks apart from the returned result.
struct Capture : sales::TaxAnalysisSink {
    std::vector<int> codes;
    std::vector<sales::TaxEntry> entries;
    void code(const sales::TaxCodeTotals& r) override { codes.push_back(r.code); }
    void entry(const sales::TaxEntry& e) override { entries.push_back(e); }
};

class PlTaxAnalysisTest : public acc::testing::PurchaseReportTest {};

TEST_F(PlTaxAnalysisTest, CodeTotalsEqualTheRecordsAndThePostedLegs) {
    // Amounts include tax at 20%: 120.00 is 100.00 goods and 20.00 tax, 60.00 is 50.00 and 10.00,
    // -12.00 is -10.00 and -2.00. Together they give the 140.00 and 28.00 expected below.
    invoice(paper, "120.00", d(2025, 3, 3));
    invoice(haulage, "60.00", d(2025, 3, 10));
    invoice(paper, "-12.00", d(2025, 3, 20));
    invoice(paper, "600.00", d(2025, 4, 2));  // after the range
    // Dated inside the range but carrying no tax, so it must change neither the totals nor the
    // number of entries.
    payment(haulage, "60.00", d(2025, 3, 21));

    const std::string before = snapshot({"pl_th", "pl_tx", "pl_td", "nl_th", "ac_st"});
    Capture got;
    auto r = purchase::tax_analysis(book(), sales::tax_analysis_ask(d(2025, 3, 1), d(2025, 3, 31), "1", 2), got);
    ASSERT_TRUE(r) << r.reason();
    EXPECT_EQ(snapshot({"pl_th", "pl_tx", "pl_td", "nl_th", "ac_st"}), before);
    ASSERT_EQ(r->codes.size(), 1u);
    const sales::TaxCodeTotals& one = r->codes[0];
    EXPECT_EQ(one.goods, n("140.00"));
    EXPECT_EQ(one.tax[0], n("28.00"));

    Decimal records, legs;
    tables("pl_tx").scan("", [&](db::Cursor& t) {
        if (t.date("tx_tdate") >= d(2025, 3, 1) && t.date("tx_tdate") <= d(2025, 3, 31)) records += t.number("tx_tax1");
        return true;
    });
    // Debits less credits, so the negative invoice's leg lowers the sum. The date test matches the
    // one on the tax records, both ends included.
    tables("nl_th").scan("", [&](db::Cursor& t) {
        if (t.text("th_ncode") == tax && t.date("th_tdate") >= d(2025, 3, 1) && t.date("th_tdate") <= d(2025, 3, 31))
            legs += t.number("th_debit") - t.number("th_credit");
        return true;
    });
    EXPECT_EQ(one.tax[0], records);
    EXPECT_EQ(one.tax[0], legs.round(2));

    EXPECT_EQ(got.codes, std::vector<int>{1});
    // Three documents fall in the range; the April invoice and the payment give no entry.
    // Asserted, because the lines below index into the list.
    ASSERT_EQ(got.entries.size(), 3u);
    EXPECT_EQ(text::trim(got.entries[0].accno), "PAPER");
    EXPECT_EQ(got.entries[0].tax, n("20.00"));
    ASSERT_EQ(got.entries[0].items.size(), 1u);
    EXPECT_EQ(got.entries[0].items[0].anal, "MATS");
    EXPECT_EQ(got.entries[0].items[0].value, n("100.00"));
    EXPECT_EQ(got.entries[2].type, 3);
}

}  // namespace
}  // namespace acc::purchase

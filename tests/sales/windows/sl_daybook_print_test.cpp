// The sales daybook as printed through the text device: the heading placed by the report
// width (97 + 10 + 10 = 117), the selection lines, a detail row with its optional
// columns, the blank zero tax of a payment, the closing subtotal, the type analysis and
// the closing line; a daily subtotal kept whole across a page break; the narrow layout
// without tax; the type analysis' spreadsheet columns; a refused run that keeps nothing.
#include <gtest/gtest.h>

#include "sales/windows/daybook_print.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using frame::testing::change_company;

class SlDaybookPrintTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_tax_short = "VAT";
            c.app_currency = "GBP";
        });
        // April 2025, which the standard ledger leaves empty.
        sale({.acode = c1, .hist = "C", .type = invoice, .tdate = d(2025, 4, 1), .ref = "A1", .desc = "Widgets",
              .value = "120.00", .tax = "20.00", .pdate = d(2025, 5, 1)});
        // A payment that settles the second invoice.
        const int64_t pay = sale({.acode = c3, .hist = "H", .type = payment, .tdate = d(2025, 4, 2), .ref = "BACS",
                                  .desc = "Payment", .value = "-70.00"});
        const int64_t inv = sale({.acode = c3, .hist = "H", .type = invoice, .tdate = d(2025, 4, 4), .ref = "A2",
                                  .desc = "Gadgets", .value = "70.00", .tax = "10.00"});
        allocate(pay, inv, "-70.00", d(2025, 4, 4));
    }
    frame::Result<DaybookTotals> print(const std::string& parms, bool due = false, bool last_paid = false) {
        return sl_daybook(ctx(), d(2025, 4, 1), d(2025, 4, 30), parms, std::string(8, ' '), "", "", false, true, due,
                          last_paid, false, false, false, false, false, false);
    }
    static std::string centred(const std::string& t, size_t width) { return std::string((width - t.size()) / 2, ' ') + t; }
};

TEST_F(SlDaybookPrintTest, HeadingRowsClosingAndTypeAnalysis) {
    ASSERT_TRUE(print("111111111111", true, true));
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(at(l[0], 0, 30), "Acme Trading");
    EXPECT_EQ(l[0].substr(51, 13), "SALES DAYBOOK") << "117 / 2 - 7";
    EXPECT_EQ(l[0].substr(92, 13), "Date 14/03/25") << "117 - 25";
    EXPECT_EQ(l[0].substr(109), "Page   1") << "117 - 8";
    EXPECT_EQ(l[2], "Date range of report: from 01/04/25 to 30/04/25");
    EXPECT_EQ(l[3], "");
    EXPECT_EQ(l[4], "Date     A/c       Type Ref.     Description/Job                Net           VAT         Total  "
                    "Due Date  LastPaid");
    EXPECT_EQ(l[5].substr(0, 97), "01/04/25 ABB001    Inv  A1       Widgets                     100.00         20.00 "
                                  "       120.00  ");
    EXPECT_EQ(at(l[5], 97, 10), "01/05/25") << "the due date of an invoice";
    EXPECT_EQ(l[6], "02/04/25 CAR003    Pay  BACS     Payment                     -70.00                      -70.00")
        << "a payment's zero tax is blank";
    // The closing subtotal: its rule, then net in the wide picture at 49.
    EXPECT_EQ(l[8].substr(53), "  ------------  ------------  ------------");
    EXPECT_EQ(l[9].substr(49), "             90.00         30.00        120.00");
    EXPECT_EQ(l[11], "Selected transaction type analysis for this report:");
    EXPECT_EQ(l[13], "Transactions                  Net                 VAT               Total         Outstanding");
    EXPECT_EQ(l[14], "Invoice                    160.00               30.00              190.00              120.00");
    EXPECT_EQ(l[15], "Debit Note                   0.00                0.00                0.00                0.00");
    EXPECT_EQ(l[17].substr(0, 33), "Payment                    -70.00") << "no tax on a payment: blank";
    EXPECT_EQ(at(l[17], 33, 20), "");
    // Ten type rows, no slot 20, then the rule and the grand totals.
    EXPECT_EQ(l[24], "                    -------------       -------------       -------------       -------------");
    EXPECT_EQ(l[25], "                            90.00               30.00              120.00              120.00");
    EXPECT_EQ(l[27], centred("***  end of Sales Daybook report  ***", 117));
    EXPECT_EQ(l.size(), 28u);
    EXPECT_EQ(runs_kept(), 1);

    // Without tax: width 73, one amount column.
    change_company(*app, [](frame::CompanyContext& c) { c.app_istax = false; });
    ASSERT_TRUE(print("131000000000"));
    p = pages();
    EXPECT_EQ(p[0][0].substr(29, 13), "SALES DAYBOOK");
    EXPECT_EQ(p[0][3], "Transactions with NO outstanding balances.");
    EXPECT_EQ(p[0][5].substr(53), "             Total");
    EXPECT_EQ(p[0][6].substr(53), "             70.00");
    EXPECT_EQ(p[0][8].substr(49), "                 70.00");
    EXPECT_EQ(p[0][12], "Transactions                Total           Outstanding");
    EXPECT_EQ(p[0][13], "Invoice                     70.00                  0.00");
}

// Rows on lines up to 6: the first day's subtotal does not fit under its row, so it goes
// whole to the next page; the next day's starts a third.
TEST_F(SlDaybookPrintTest, ADailySubtotalGoesWholeToTheNextPage) {
    set_slot(201, 6);
    ASSERT_TRUE(print("211111111111"));
    const auto p = pages();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0][5].substr(0, 15), "01/04/25 ABB001");
    EXPECT_EQ(p[0].size(), 6u);
    EXPECT_EQ(p[1][0].substr(89), "Page   2");
    EXPECT_EQ(p[1][5].substr(53), "  ------------  ------------  ------------");
    EXPECT_EQ(p[1][6].substr(0, 16), "01/04/25 Tuesday");
    EXPECT_EQ(p[1][6].substr(53), "        100.00         20.00        120.00");
    // The last page ends with the type analysis and the closing line, over 97.
    EXPECT_EQ(p.back().back(), centred("***  end of Sales Daybook report  ***", 97));
}

TEST_F(SlDaybookPrintTest, TypeAnalysisSpreadsheetColumnsAndARefusedRun) {
    output_to(frame::device::spreadsheet);
    ASSERT_TRUE(print("111111111111"));
    const auto row = [&](const std::string& first) -> const std::vector<Value>* {
        for (const auto& r : sheet.rows)
            if (!r.empty() && r[0].kind() == Value::Kind::Text && r[0].text() == first) return &r;
        return nullptr;
    };
    const auto* inv = row("Invoice");
    ASSERT_NE(inv, nullptr);
    ASSERT_GE(inv->size(), 5u);
    EXPECT_EQ((*inv)[1].number(), Decimal::parse("160.00")) << "net in B";
    EXPECT_EQ((*inv)[4].number(), Decimal::parse("120.00")) << "outstanding in E";
    EXPECT_EQ(row("Selected transaction type analysis for this report:")->size(), 1u);

    const int64_t kept = runs_kept();
    output_to(frame::device::clipboard);
    const auto r = sl_daybook(ctx(), d(2025, 4, 30), d(2025, 4, 1), "111111111111", "", "", "", false, true, false,
                              false, false, false, false, false, false, false);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "The 'From' date can not be later than the 'To' date.  ");
    EXPECT_EQ(runs_kept(), kept) << "nothing delivered or kept";
    EXPECT_FALSE(app->report.running);
}

}  // namespace
}  // namespace acc::sales

// The aged debtors reports as printed: the heading of each method and selection, the
// captions, a customer row, a transaction block broken over a page, the totals and the
// closing line, the position at an earlier date, the compact report's closing line at
// the foot of a page, and the spreadsheet columns of the values.
#include <gtest/gtest.h>

#include "sales/reports/sl_aged_debtors.h"
#include "sales/windows/aged_print.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

class SlAgedDebtPrintTest : public acc::testing::ReportWindowTest {
protected:
    AgedTotals engine(AgedAsk ask) {
        struct Nothing : AgedSink {
            void accounts(std::span<const AgedAccount>) override {}
        } none;
        return *aged_debtors(ctx(), ask, none);
    }
    static std::string money(const Decimal& v) { return v.to_string(2); }
};

TEST_F(SlAgedDebtPrintTest, SummaryHeadingRowsTotalsAndClosing) {
    department("NORTH");
    sl_aged_debt_summary(ctx(), true, false, false, 4, false, false, "NORTH   ");
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(at(l[0], 0, 30), "Acme Trading");
    EXPECT_EQ(at(l[0], 35, 30), "AGED DEBTORS SUMMARY");
    EXPECT_EQ(at(l[0], 67, 15), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(88), "Page  1");
    EXPECT_EQ(l[2], "Based on payment due date. None invoice transactions will appear in first column.");
    EXPECT_EQ(at(l[3], 0, 40), "For department: NORTH");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(at(l[5], 0, 8), "A/c");
    EXPECT_EQ(l[5].substr(47, 12), "        Over");
    EXPECT_EQ(at(l[6], 0, 8), "Code");
    EXPECT_EQ(at(l[6], 8, 20), "Customer");
    EXPECT_EQ(l[6].substr(35), "     Current     30 days     60 days     90 days       Total");
    // No item has the department: no row, zero totals, the closing line.
    EXPECT_EQ(at(l[8], 0, 10), "Totals:");
    EXPECT_EQ(l[8].substr(35), "        0.00        0.00        0.00        0.00        0.00");
    const std::string closing = "***  end of Aged Debtors Summary report  ***";
    EXPECT_EQ(l[10], std::string((95 - closing.size()) / 2, ' ') + closing);

    // Every department, method 2: the months of today and the two before, and the rows.
    sl_aged_debt_summary(ctx(), true, false, false, 2, false, false, aged_all_departments);
    p = pages();
    const auto& m = p[0];
    EXPECT_EQ(m[2], "");
    EXPECT_EQ(m[4].substr(35, 48), "       March    February     January       Older");
    EXPECT_EQ(at(m[5], 0, 8), "ABB001");
    EXPECT_EQ(at(m[5], 8, 27), "Abbott Office Supplies");
    AgedAsk ask;
    ask.method = 2;
    const AgedTotals t = engine(ask);
    const std::string& totals = m[m.size() - 3];
    EXPECT_EQ(at(totals, 0, 10), "Totals:");
    EXPECT_EQ(at(totals, 83, 12), text::trim(frame::report_format(*app, Value(t.total), "9,999,999.99")));
    EXPECT_FALSE(t.total.is_zero());
    EXPECT_EQ(m[m.size() - 4].substr(35), "    --------    --------    --------    --------    --------");
    EXPECT_EQ(runs_kept(), 2);
}

TEST_F(SlAgedDebtPrintTest, ATransactionBlockGoesOnOverThePageAfterABlankLine) {
    set_slot(201, 9);  // rows on lines up to 9
    sl_aged_debt_summary(ctx(), true, false, true, 1, false, false, aged_all_departments);
    const auto p = pages();
    ASSERT_GE(p.size(), 2u);
    // Page 1: the heading, the first customer and its block's captions.
    EXPECT_EQ(at(p[0][5], 0, 8), "ABB001");
    EXPECT_EQ(p[0][6], "");
    EXPECT_EQ(p[0][7].substr(3), "Date      DueDate   Type           Reference      Description              Value      O/Stdg");
    EXPECT_EQ(at(p[0][8], 23, 15), "Invoice");
    // Page 2: the heading again, a blank line, then the block goes on without its captions.
    EXPECT_EQ(p[1][0].substr(88), "Page  2");
    EXPECT_EQ(p[1][5], "");
    EXPECT_EQ(at(p[1][6], 23, 15), "Invoice");
    EXPECT_EQ(p[1][6].substr(0, 3), "   ");
}

TEST_F(SlAgedDebtPrintTest, AsAtAnEarlierDate) {
    sl_prev_aged_debt_summary(ctx(), Date::from_ymd(2025, 1, 31), false, false, false, 1, true);
    const auto p = pages();
    ASSERT_FALSE(p.empty());
    const auto& l = p[0];
    EXPECT_EQ(at(l[0], 35, 50), "AGED DEBTORS SUMMARY as of 31/01/25");
    EXPECT_EQ(at(l[0], 90, 15), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(112), "Page  1");
    EXPECT_EQ(at(l[2], 0, 8), "A/c");
    EXPECT_EQ(at(l[3], 0, 8), "Code");
    EXPECT_EQ(l[3].substr(29, 18), "           Current");
    EXPECT_EQ(at(l[4], 0, 8), "ABB001") << "the first detail line";
    const std::string closing = "***  end of Aged Debtors Summary report  ***";
    EXPECT_EQ(p.back().back(), std::string((119 - closing.size()) / 2, ' ') + closing);
}

TEST_F(SlAgedDebtPrintTest, CompactClosingLineOnlyWhenItFitsThePage) {
    // Two customers owe already; with 102 more the last full line is line 54, with 104
    // line 55.
    for (int k = 0; k < 104; ++k) {
        char accno[16];
        std::snprintf(accno, sizeof accno, "Z%05d", k);
        sale({add_customer(accno, std::string("Customer ") + accno), "C", invoice, d(2025, 3, 1), "INV", "Goods",
              "10.00"});
        if (k == 101) {
            sl_aged_debt_compact(ctx(), true, false, false, aged_all_departments);
            const auto p = pages();
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(at(p[0][0], 30, 37), "AGED DEBTORS SUMMARY (COMPACT)");
            EXPECT_EQ(p[0][2].substr(48), "A/c     Customer               Total    Overdue");
            EXPECT_NE(p[0][54], "");
            EXPECT_EQ(at(p[0][57], 0, 95), "***  end of Aged Debtors Summary (Compact) report  ***");
        }
    }
    sl_aged_debt_compact(ctx(), true, false, false, aged_all_departments);
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NE(p[0][55], "");
    EXPECT_LT(p[0].size(), 58u) << "no closing line";
}

TEST_F(SlAgedDebtPrintTest, SpreadsheetColumnsOfTheValues) {
    output_to(frame::device::spreadsheet);
    sl_aged_debt_summary(ctx(), true, false, true, 1, false, false, aged_all_departments);
    const output::Sheet s = sheet;
    const auto row = [&](const std::string& first) -> const std::vector<Value>* {
        for (const auto& r : s.rows)
            if (!r.empty() && r[0].kind() == Value::Kind::Text && r[0].text() == first) return &r;
        return nullptr;
    };
    const auto* account = row("ABB001");
    ASSERT_NE(account, nullptr);
    ASSERT_GE(account->size(), 7u);
    EXPECT_EQ((*account)[1].text(), "Abbott Office Supplies");
    EXPECT_EQ((*account)[6].kind(), Value::Kind::Number) << "the total in G";
    const auto* captions = row("Date");
    ASSERT_NE(captions, nullptr);
    EXPECT_EQ((*captions)[6].text(), "O/Stdg");
    const auto* totals = row("Totals:");
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ((*totals)[6].kind(), Value::Kind::Number);
}

}  // namespace
}  // namespace acc::sales

// The purchase analysis as printed through the text device: the summary's heading and
// code rows with the catch-all row, the total and the closing line; the detail form's
// columns, its kind line, the sub-heading and a line row; nothing counted.
#include <gtest/gtest.h>

#include "purchase/windows/pl_purchase_analysis_print.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

// Gives the report two January invoices with one detail line each. MATS is in the code table and
// leads to account 5100; HAUL is not, so its 1,000.00 can only appear in the catch-all row. The
// expected totals all follow from these two lines.
class PlPurchaseAnalysisPrintTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        // Has to come first: the data set and the invoice records in pl used below are the base
        // fixture's.
        ReportWindowTest::SetUp();
        for (const char* t : {"pl_td", "nl_ac"}) {
            create(t);
            ds->open(t);
        }
        // The key is right-aligned to eight characters and must match cd_ncode1 below exactly,
        // blanks included, for the MATS row to find account 5100.
        ds->get("nl_ac").append({{"ac_ncode", Value("       1")}, {"ac_accno", Value("5100")}});
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")},
                                 {"cd_ncode1", Value("       1")}, {"cd_rate1", Value(Decimal(1))}});
        line(pl.s1_jan_inv, "MATS", "4", "Card stock", "200.00");
        line(pl.s2_jan_inv, "HAUL", "1", "Haulage", "1000.00");  // a code the table lacks
    }
    // Adds a detail line to the invoice at the given record number, taking the invoice's own code
    // as the link. The line number is fixed at 1, so the helper suits one line per invoice.
    void line(int64_t rec, const char* code, const char* qty, const char* desc, const char* value) {
        db::Cursor& th = ds->get("pl_th");
        th.go(rec);
        ds->get("pl_td").append({{"td_tcode", Value(th.text("th_tcode"))}, {"td_line", Value("  1")},
                                 {"td_qty", Value(Decimal::parse(qty))}, {"td_desc", Value(desc)},
                                 {"td_sanal", Value(code)}, {"td_value", Value(Decimal::parse(value))}});
    }
    // Option 1 prints the summary and 2 the detail; kind 0 takes everything, 1 goods and 3
    // service. The checks here are not fatal, as a function that returns a value cannot use
    // ASSERT, so with no page it returns an empty list for the caller's size check to catch.
    std::vector<std::string> print(int option, int kind) {
        EXPECT_TRUE(pl_purchase_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), option, "", kind));
        const auto p = pages();
        EXPECT_EQ(p.size(), 1u);
        return p.empty() ? std::vector<std::string>{} : p[0];
    }
};

TEST_F(PlPurchaseAnalysisPrintTest, SummaryAndDetailForms) {
    auto l = print(1, 0);
    ASSERT_GE(l.size(), 11u);
    // The at() checks ignore the padding of a column; the substr ones compare blanks too and so
    // fix the exact positions.
    EXPECT_EQ(at(l[0], 0, 25), "Acme Trading");
    EXPECT_EQ(l[0].substr(25, 17), "PURCHASE ANALYSIS");
    EXPECT_EQ(l[0].substr(55, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(73), "Page  1");
    EXPECT_EQ(l[2], "Summary of purchases for all purchase transactions between 01/01/25 and 31/01/25");
    EXPECT_EQ(at(l[4], 0, 10), "Code");
    EXPECT_EQ(l[4].substr(20), "Description                          Total Value");
    EXPECT_EQ(l[5].substr(0, 29), "MATS      5100      Materials");
    EXPECT_EQ(at(l[5], 50, 18), "200.00");
    EXPECT_EQ(at(l[6], 0, 20), "") << "the catch-all row has no code or account";
    EXPECT_EQ(at(l[6], 20, 30), "No purchase code found?");
    EXPECT_EQ(at(l[6], 50, 18), "1,000.00");
    EXPECT_EQ(l[7].substr(50), "    --------------");
    EXPECT_EQ(at(l[8], 20, 30), "Total purchases:");
    // 200.00 + 1,000.00: the catch-all row counts towards the total.
    EXPECT_EQ(at(l[8], 50, 18), "1,200.00");
    EXPECT_NE(l[10].find("***  end of Purchase Analysis report  ***"), std::string::npos);

    l = print(2, 1);
    ASSERT_GE(l.size(), 15u);
    EXPECT_EQ(l[0].substr(39, 17), "PURCHASE ANALYSIS");
    EXPECT_EQ(l[0].substr(70, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(87), "Page   1");
    EXPECT_EQ(l[2].substr(0, 20), "Details of purchases");
    // The kind line and the blank after it push the headings down by two, from row 4 in the
    // summary above to row 6.
    EXPECT_EQ(l[4], "Reporting Goods Only");
    EXPECT_EQ(at(l[6], 0, 10), "Code");
    EXPECT_EQ(at(l[7], 0, 10), "MATS");
    EXPECT_EQ(l[8], "");
    EXPECT_EQ(l[9], "Date     Ref.    Tp Supp.     Quantity  Description                                 Total Value");
    EXPECT_EQ(l[10].substr(0, 26), "09/01/25 FP-1002 I  FEN001");
    EXPECT_EQ(at(l[10], 28, 10), "4.00");
    EXPECT_EQ(at(l[10], 40, 37), "Card stock");
    EXPECT_EQ(at(l[10], 77, 18), "200.00");
    EXPECT_EQ(at(l[14], 50, 18), "200.00") << "the goods code alone";

    // Nothing counted: the rule and a zero total.
    l = print(1, 3);
    // No code row and no catch-all row stand between the headings and the rule. HAUL is left out
    // as well, since a code missing from the table counts under neither goods nor service.
    EXPECT_EQ(l[4], "Reporting Service Only");
    EXPECT_EQ(l[7].substr(50), "    --------------");
    EXPECT_EQ(at(l[8], 50, 18), "0.00");
}

}  // namespace
}  // namespace acc::purchase

// The sales tax analysis as printed through the text device: the heading with its codes
// row in detail mode on the first page only, a code's heading block and entries, the
// summary in each layout the named levels choose (rates with 2 or 4 decimals, none),
// the closing line; the summary's spreadsheet columns; a refused run that keeps nothing.
#include <gtest/gtest.h>

#include "sales/windows/tax_analysis_print.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

using frame::testing::change_company;

class SlSalesTaxPrintTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        levels({"VAT", "", "", ""});
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}, {"cd_rate2", Value(Decimal::parse("2.5"))}});
        // The standard ledger's lines are all of code 1, with an analysis code.
        ds->get("sl_td").scan("", [&](db::Cursor& td) {
            td.replace("td_taxcode", Value(Decimal(1)));
            td.replace("td_sanal", Value("GOODS"));
            return true;
        });
    }
    void levels(std::array<std::string, 4> names) {
        change_company(*app, [&](frame::CompanyContext& c) {
            c.app_tax_level = names;
            c.app_tax = "Vat";
            c.app_tax_short = "VAT";
        });
    }
    // January 2025: four posted sales documents on code 1, one deleted, one saved, one proforma.
    frame::Result<TaxAnalysis> print(int option, const std::string& code = "") {
        return sl_sales_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), code, option);
    }
    static std::string centred(const std::string& t, size_t width) { return std::string((width - t.size()) / 2, ' ') + t; }
};

TEST_F(SlSalesTaxPrintTest, SummaryInEachLayout) {
    ASSERT_TRUE(print(1));
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    auto l = p[0];
    EXPECT_EQ(at(l[0], 0, 29), "Acme Trading");
    EXPECT_EQ(l[0].substr(29, 12), "VAT ANALYSIS");
    EXPECT_EQ(l[0].substr(63, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(83), "Page  1");
    EXPECT_EQ(l[2].substr(29), "Date range: 01/01/25 to 31/01/25");
    EXPECT_EQ(l[4], "") << "no codes row in summary mode";
    EXPECT_EQ(l[6], "Code  Description                    Rate%  Goods/Service           VAT");
    EXPECT_EQ(at(l[7], 0, 6), "1");
    EXPECT_EQ(at(l[7], 6, 30), "Standard");
    EXPECT_EQ(at(l[7], 36, 7), "20.00") << "one level: two decimals";
    EXPECT_EQ(at(l[7], 43, 14), "830.00");
    EXPECT_EQ(at(l[7], 57, 14), "166.00");
    EXPECT_EQ(l[8].substr(43), "    ----------    ----------");
    EXPECT_EQ(at(l[9], 43, 14), "830.00");
    EXPECT_EQ(at(l[9], 0, 43), "");
    EXPECT_EQ(l[11], centred("***  end of Sales VAT Analysis report  ***", 95));
    EXPECT_EQ(l.size(), 12u);

    // Two levels: rates with four decimals after each level's tax.
    levels({"VAT", "Levy", "", ""});
    ASSERT_TRUE(print(1));
    l = pages()[0];
    EXPECT_EQ(l[6], "Code  Description                    Goods/Service           VAT   Rate%          Levy   Rate%");
    EXPECT_EQ(at(l[7], 36, 14), "830.00");
    EXPECT_EQ(at(l[7], 64, 8), "20.0000");
    EXPECT_EQ(at(l[7], 72, 14), "0.00");
    EXPECT_EQ(at(l[7], 86, 8), "2.5000");
    EXPECT_EQ(l[8].substr(36), "    ----------    ----------            ----------");

    // Three levels: no rates; four: the description cut to 19 and the goods at 25.
    levels({"VAT", "Levy", "Duty", ""});
    ASSERT_TRUE(print(1));
    l = pages()[0];
    EXPECT_EQ(at(l[6], 78, 14), "Duty");
    EXPECT_EQ(at(l[7], 50, 14), "166.00");
    levels({"VAT", "Levy", "Duty", "Excise"});
    ASSERT_TRUE(print(1));
    l = pages()[0];
    EXPECT_EQ(at(l[6], 25, 14), "Goods/Service");
    EXPECT_EQ(at(l[6], 81, 14), "Excise");
    EXPECT_EQ(at(l[7], 25, 14), "830.00");
    EXPECT_EQ(at(l[7], 39, 14), "166.00");
}

TEST_F(SlSalesTaxPrintTest, DetailBlocksAndEntries) {
    levels({"VAT", "Levy", "", ""});
    ASSERT_TRUE(print(2, " 1"));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(l[4], "Code  Description                        VAT       Levy") << "the codes row on page 1";
    EXPECT_EQ(at(l[7], 0, 6), "1");
    EXPECT_EQ(at(l[7], 6, 30), "Standard");
    EXPECT_EQ(at(l[7], 36, 8), "20.0000");
    EXPECT_EQ(at(l[7], 44, 1), "%");
    EXPECT_EQ(at(l[7], 47, 8), "2.5000");
    EXPECT_EQ(l[9], "Date      Type  A/c     Ref.             VAT  Item                  SalesAnl         Value");
    EXPECT_EQ(at(l[10], 0, 10), "01/01/25");
    EXPECT_EQ(at(l[10], 10, 6), "Inv");
    EXPECT_EQ(at(l[10], 16, 8), "ABB001");
    EXPECT_EQ(at(l[10], 24, 8), "INV1003");
    EXPECT_EQ(at(l[10], 32, 12), "100.00");
    EXPECT_EQ(at(l[10], 46, 20), "Chairs");
    EXPECT_EQ(at(l[10], 68, 8), "GOODS");
    EXPECT_EQ(at(l[10], 76, 14), "500.00");
    // Four entries, one row each, then the summary two rows down.
    EXPECT_EQ(at(l[11], 0, 10), "15/01/25");
    EXPECT_EQ(at(l[13], 0, 10), "15/01/25");
    EXPECT_EQ(at(l[16], 0, 4), "Code");
    EXPECT_EQ(at(l[17], 36, 14), "830.00");
    EXPECT_EQ(l.back(), centred("***  end of Sales VAT Analysis report  ***", 95));
}

TEST_F(SlSalesTaxPrintTest, SpreadsheetColumnsAndARefusedRun) {
    output_to(frame::device::spreadsheet);
    ASSERT_TRUE(print(1));
    const std::vector<Value>* row = nullptr;
    for (const auto& r : sheet.rows)
        if (r.size() > 1 && r[1].kind() == Value::Kind::Text && r[1].text() == "Standard") row = &r;
    ASSERT_NE(row, nullptr);
    ASSERT_GE(row->size(), 5u);
    EXPECT_EQ((*row)[2].number(), Decimal(20)) << "the rate in C";
    EXPECT_EQ((*row)[3].number(), Decimal::parse("830.00")) << "goods in D";
    EXPECT_EQ((*row)[4].number(), Decimal::parse("166.00")) << "tax in E";

    const int64_t kept = runs_kept();
    output_to(frame::device::clipboard);
    auto r = print(1, "-5");
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "Vat code not found?");
    r = sl_sales_tax(ctx(), d(2025, 1, 31), d(2025, 1, 1), "", 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(runs_kept(), kept) << "nothing delivered or kept";
    EXPECT_FALSE(app->report.running);
}

}  // namespace
}  // namespace acc::sales

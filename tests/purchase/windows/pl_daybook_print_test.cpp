// The purchase daybook as printed through the text device: the heading's columns moved
// right only with tax and the registration column, the supplier's name or the
// description in the third column, the closing subtotal, the type analysis with the
// closing line over 95; a daily subtotal kept whole across a page break; the layout
// without tax; the nothing-selected report; a refused run that keeps nothing.
#include <gtest/gtest.h>

#include "purchase/windows/pl_daybook_print.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using frame::testing::change_company;

class PlDaybookPrintTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax_pl = true;
            c.app_tax_short = "VAT";
        });
        ds->get("pl_ac").set_order(data::pl_ac::by_code);
        ASSERT_TRUE(ds->get("pl_ac").seek_exact(s1));
        ds->get("pl_ac").replace("ac_taxref", Value("GB123456789"));
    }
    // January 2025 of the standard ledger: two invoices and a credit note posted, one
    // invoice deleted.
    frame::Result<sales::DaybookTotals> print(const std::string& parms, bool taxreg = false, int options = 1,
                                              Date from = d(2025, 1, 1)) {
        return pl_daybook(ctx(), from, d(2025, 1, 31), parms, std::string(8, ' '), taxreg, true, options);
    }
    static std::string centred(const std::string& t, size_t width) { return std::string((width - t.size()) / 2, ' ') + t; }
    static size_t line_of(const std::vector<std::string>& page, const std::string& start) {
        for (size_t i = 0; i < page.size(); ++i)
            if (page[i].rfind(start, 0) == 0) return i;
        return page.size();
    }
};

TEST_F(PlDaybookPrintTest, HeadingRowsClosingAndTypeAnalysis) {
    ASSERT_TRUE(print("111111111111", true));
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(at(l[0], 0, 30), "Acme Trading");
    EXPECT_EQ(l[0].substr(50, 16), "PURCHASE DAYBOOK") << "tax and the registration column";
    EXPECT_EQ(l[0].substr(90, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(109), "Page   1");
    EXPECT_EQ(l[2], "") << "no date range line";
    EXPECT_EQ(l[3], "Date     A/c      Supplier       Type Ref.                      Net           VAT         Total"
                    "  VAT Registration");
    EXPECT_EQ(at(l[4], 0, 53), "09/01/25 FEN001   Fenwick Paper  Inv  FP-1002");
    EXPECT_EQ(at(l[4], 53, 14), "200.00");
    EXPECT_EQ(at(l[4], 67, 14), "40.00");
    EXPECT_EQ(at(l[4], 81, 14), "240.00");
    EXPECT_EQ(at(l[4], 97, 20), "GB123456789");
    EXPECT_EQ(at(l[5], 33, 5), "Crn");
    EXPECT_EQ(at(l[5], 81, 14), "-48.00");
    EXPECT_EQ(at(l[6], 9, 9), "GRE002");
    EXPECT_EQ(at(l[6], 97, 20), "") << "no registration number on file";
    // The closing subtotal: its rules, net in the wide picture at 49.
    EXPECT_EQ(l[7].substr(53), "  ------------   -----------  ------------");
    EXPECT_EQ(l[8].substr(49), "          1,160.00        232.00      1,392.00");
    EXPECT_EQ(l[10], "Selected transaction type analysis for this report:");
    EXPECT_EQ(l[12], "Transactions                  Net                 VAT               Total         Outstanding");
    EXPECT_EQ(at(l[13], 0, 13), "Invoice");
    EXPECT_EQ(at(l[13], 13, 20), "1,200.00");
    EXPECT_EQ(at(l[13], 53, 20), "1,440.00");
    EXPECT_EQ(at(l[15], 13, 20), "-40.00") << "credit notes";
    EXPECT_EQ(at(l[16], 33, 20), "") << "no tax on payments: blank";
    EXPECT_EQ(at(l[14], 33, 20), "0.00") << "debit notes print a zero tax";
    EXPECT_EQ(at(l[24], 53, 20), "1,392.00");
    EXPECT_EQ(l.back(), centred("***  end of Purchase Daybook report  ***", 95));
    EXPECT_EQ(runs_kept(), 1);

    // Without the registration column the heading stays at 38, 67 and 87; print option 2
    // heads the third column "TranDesc" and shows the description.
    ASSERT_TRUE(print("111111111111", false, 2));
    p = pages();
    EXPECT_EQ(p[0][0].substr(38, 16), "PURCHASE DAYBOOK");
    EXPECT_EQ(p[0][0].substr(67, 13), "Date 14/03/25");
    EXPECT_EQ(p[0][0].substr(87), "Page   1");
    EXPECT_EQ(at(p[0][3], 18, 15), "TranDesc");
    EXPECT_EQ(at(p[0][4], 18, 15), "Card stock");
    EXPECT_EQ(at(p[0][5], 18, 15), "Damaged reams");

    // Without tax: one amount column, the registration at 73, the title still at 38.
    change_company(*app, [](frame::CompanyContext& c) { c.app_istax_pl = false; });
    ASSERT_TRUE(print("121000000000", true));
    p = pages();
    EXPECT_EQ(p[0][0].substr(38, 16), "PURCHASE DAYBOOK");
    EXPECT_EQ(p[0][2], "Transactions with outstanding balances only.");
    EXPECT_EQ(at(p[0][4], 53, 18), "Total");
    EXPECT_EQ(at(p[0][4], 73, 20), "VAT Registration");
    EXPECT_EQ(at(p[0][5], 53, 18), "240.00");
    EXPECT_EQ(at(p[0][5], 73, 20), "GB123456789");
    const size_t types = line_of(p[0], "Transactions  ");
    ASSERT_LT(types + 1, p[0].size());
    EXPECT_EQ(p[0][types], "Transactions                  Total           Outstanding");
    EXPECT_EQ(at(p[0][types + 1], 13, 22), "1,440.00");
}

// Rows on lines up to 6: the 9th's subtotal does not fit under its two rows, so it goes
// whole to the next page; the empty 10th and 11th close with zeros.
TEST_F(PlDaybookPrintTest, ADailySubtotalGoesWholeToTheNextPage) {
    set_slot(201, 6);
    ASSERT_TRUE(print("211111111111", false, 1, d(2025, 1, 9)));
    const auto p = pages();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(p[0][4].substr(0, 15), "09/01/25 FEN001");
    EXPECT_EQ(p[0].size(), 6u);
    EXPECT_EQ(p[1][0].substr(87), "Page   2");
    EXPECT_EQ(p[1][4].substr(53), "  ------------  ------------  ------------");
    EXPECT_EQ(p[1][5].substr(0, 17), "09/01/25 Thursday");
    EXPECT_EQ(at(p[1][5], 53, 14), "160.00");
    EXPECT_EQ(at(p[1][5], 81, 14), "192.00");
    bool tenth = false;
    for (const auto& page : p)
        for (const auto& line : page)
            if (line.rfind("10/01/25 Friday", 0) == 0) tenth = at(line, 81, 14) == "0.00";
    EXPECT_TRUE(tenth) << "an empty day closes with zeros";
    EXPECT_EQ(p.back().back(), centred("***  end of Purchase Daybook report  ***", 95));
}

TEST_F(PlDaybookPrintTest, NothingSelectedAndARefusedRun) {
    ASSERT_TRUE(print("100000000000"));
    auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(at(l[5], 53, 42), "0.00          0.00          0.00") << "the closing subtotal, zero";
    const size_t types = line_of(l, "Transactions  ");
    ASSERT_LT(types + 3, l.size());
    EXPECT_EQ(at(l[types + 1], 0, 95), "-------------       -------------       -------------       -------------")
        << "no type rows";
    EXPECT_EQ(l.back(), centred("***  end of Purchase Daybook report  ***", 95));

    const int64_t kept = runs_kept();
    const auto r = pl_daybook(ctx(), d(2025, 1, 31), d(2025, 1, 1), "111111111111", "", false, true, 1);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.reason(), "The 'From' date can not be later than the 'To' date.  ");
    const auto bad = pl_daybook(ctx(), d(2025, 1, 1), d(2025, 1, 31), "111111111111", "GONE    ", false, false, 1);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.reason(), "Department code not found?  ");
    EXPECT_EQ(runs_kept(), kept) << "nothing delivered or kept";
    EXPECT_FALSE(app->report.running);
}

}  // namespace
}  // namespace acc::purchase

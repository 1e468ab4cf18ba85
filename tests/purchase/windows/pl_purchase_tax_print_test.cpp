// The purchase tax analysis as printed through the text device: its date and page at 68
// and 88, the purchase analysis column of the entries, a transaction without lines, the
// summary and the closing line.
#include <gtest/gtest.h>

#include "purchase/windows/pl_purchase_tax_print.h"
#include "support/company_for_test.h"
#include "support/report_fixture.h"

namespace acc::purchase {
namespace {

using frame::testing::change_company;

// Builds two January supplier invoices with tax records, prints the purchase tax analysis over
// them and reads the page back by row and column. SetUp runs in a fixed order: the base fixture
// supplies the ledger, the company's tax is named "VAT", the two tables that tax_record writes to
// are created and opened, and only then are the records added. The single test compares fixed
// positions in the page lines, so a moved column fails it as surely as a wrong amount.
class PlPurchaseTaxPrintTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        change_company(*app, [](frame::CompanyContext& c) {
            c.app_tax_level = {"VAT", "", "", ""};
            c.app_tax = "VAT";
            c.app_tax_short = "VAT";
        });
        for (const char* t : {"pl_tx", "pl_td"}) {
            create(t);
            ds->open(t);
        }
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}});
        // January's invoices with their tax records; the first with a line, the second without.
        tax_record(pl.s1_jan_inv, "200.00", "40.00", "Card stock");
        tax_record(pl.s2_jan_inv, "1000.00", "200.00", "");
    }
    // Takes the transaction code and date from the invoice header at rec, so the tax record and
    // the optional line both carry the invoice's own key.
    void tax_record(int64_t rec, const char* goods, const char* tax, const std::string& line) {
        db::Cursor& th = ds->get("pl_th");
        th.go(rec);
        const std::string tcode = th.text("th_tcode");
        ds->get("pl_tx").append({{"tx_tcode", Value(tcode)}, {"tx_tdate", Value(th.date("th_tdate"))},
                                 {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(Decimal::parse(goods))},
                                 {"tx_tax1", Value(Decimal::parse(tax))}});
        // An empty text writes no line at all, which leaves that invoice with its tax record
        // alone. The line takes the same goods amount, so the two tables agree.
        if (!line.empty())
            ds->get("pl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value("  1")},
                                     {"td_qty", Value(Decimal(4))}, {"td_desc", Value(line)},
                                     {"td_sanal", Value("MATS")}, {"td_taxcode", Value(" 1")},
                                     {"td_value", Value(Decimal::parse(goods))}});
    }
    // Pads on the left only, by half the spare width rounded down: the 45 character closing line
    // in a width of 95 gets 25 blanks. The text must not be longer than the width, because the
    // subtraction is unsigned.
    static std::string centred(const std::string& t, size_t width) { return std::string((width - t.size()) / 2, ' ') + t; }
};

TEST_F(PlPurchaseTaxPrintTest, HeadingEntriesAndSummary) {
    ASSERT_TRUE(pl_purchase_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), "", 2));
    const auto p = pages();
    ASSERT_EQ(p.size(), 1u);
    const auto& l = p[0];
    EXPECT_EQ(l[0].substr(29, 12), "VAT ANALYSIS");
    EXPECT_EQ(l[0].substr(68, 13), "Date 14/03/25");
    EXPECT_EQ(l[0].substr(88), "Page  1");
    EXPECT_EQ(l[4], "Code  Description                        VAT");
    EXPECT_EQ(at(l[7], 6, 30), "Standard");
    EXPECT_EQ(at(l[9], 68, 8), "PurchAnl");
    EXPECT_EQ(at(l[10], 16, 8), "FEN001");
    EXPECT_EQ(at(l[10], 24, 8), "FP-1002");
    EXPECT_EQ(at(l[10], 32, 12), "40.00");
    EXPECT_EQ(at(l[10], 46, 20), "Card stock");
    EXPECT_EQ(at(l[10], 68, 8), "MATS");
    EXPECT_EQ(at(l[10], 76, 14), "200.00");
    EXPECT_EQ(at(l[11], 16, 8), "GRE002");
    EXPECT_EQ(at(l[11], 46, 30), "") << "no lines: the goods value alone";
    EXPECT_EQ(at(l[11], 76, 14), "1,000.00");
    // Both invoices share code " 1", so one summary row holds 200.00 + 1,000.00 goods and, in the
    // next column, 40.00 + 200.00 tax.
    EXPECT_EQ(at(l[15], 43, 14), "1,200.00");
    EXPECT_EQ(at(l[15], 57, 14), "240.00");
    EXPECT_EQ(l.back(), centred("***  end of Purchase VAT Analysis report  ***", 95));
}

}  // namespace
}  // namespace acc::purchase

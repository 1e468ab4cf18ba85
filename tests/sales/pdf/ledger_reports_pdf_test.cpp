// The daybooks, the tax analyses, the purchase analysis and the suppliers by purchases
// through the real PDF device, read back with pdftotext: each heading, a daily subtotal
// carried onto the next page, the type analysis, the summaries and each closing line.
#include <gtest/gtest.h>

#include "purchase/windows/pl_daybook_print.h"
#include "purchase/windows/pl_purchase_analysis_print.h"
#include "purchase/windows/pl_purchase_tax_print.h"
#include "purchase/windows/pl_suppliers_by_purchases_print.h"
#include "sales/windows/daybook_print.h"
#include "sales/windows/tax_analysis_print.h"
#include "support/company_for_test.h"
#include "support/report_pdf_fixture.h"

namespace acc::sales {
namespace {

class LedgerReportsPdfTest : public acc::testing::ReportPdfTest {
protected:
    void SetUp() override {
        ReportPdfTest::SetUp();
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax = true;
            c.app_istax_pl = true;
            c.app_tax = "VAT";
            c.app_tax_short = "VAT";
            c.app_tax_level = {"VAT", "", "", ""};
        });
        for (const char* t : {"pl_tx", "pl_td", "pl_to", "nl_ac"}) {
            create(t);
            ds->open(t);
        }
        ds->get("ac_cd").append({{"cd_type", Value("T")}, {"cd_code", Value(" 1")}, {"cd_desc", Value("Standard")},
                                 {"cd_rate1", Value(Decimal(20))}});
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")}});
        db::Cursor& th = ds->get("pl_th");
        th.go(pl.s1_jan_inv);
        const std::string tcode = th.text("th_tcode");
        ds->get("pl_tx").append({{"tx_tcode", Value(tcode)}, {"tx_tdate", Value(th.date("th_tdate"))},
                                 {"tx_taxcode", Value(" 1")}, {"tx_goods", Value(Decimal(200))},
                                 {"tx_tax1", Value(Decimal(40))}});
        ds->get("pl_td").append({{"td_tcode", Value(tcode)}, {"td_line", Value("  1")}, {"td_qty", Value(Decimal(4))},
                                 {"td_desc", Value("Card stock")}, {"td_sanal", Value("MATS")},
                                 {"td_taxcode", Value(" 1")}, {"td_value", Value(Decimal(200))}});
        ds->get("pl_to").append({{"to_acode", Value(s1)}, {"to_year", Value("2025")}, {"to_value", Value(Decimal(200))}});
    }
};

TEST_F(LedgerReportsPdfTest, TheDaybooksReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    set_slot(201, 10);  // short pages: the daily subtotals run over several
    const Pages s = pdf("sales-daybook", [&] {
        ASSERT_TRUE(sl_daybook(ctx(), d(2025, 1, 1), d(2025, 1, 31), "211111111111", std::string(8, ' '), "", "",
                               false, true, false, false, false, false, false, false, false, false));
    });
    EXPECT_TRUE(has(s.first, "Acme Trading SALES DAYBOOK Date 14/03/25 Page 1")) << s.first;
    EXPECT_TRUE(has(s.first, "Date range of report: from 01/01/25 to 31/01/25"));
    EXPECT_TRUE(has(s.first, "Date A/c Type Ref. Description/Job Net VAT Total")) << s.first;
    EXPECT_TRUE(has(s.second, "SALES DAYBOOK Date 14/03/25 Page 2")) << s.second;
    EXPECT_TRUE(has(s.second, "/01/25 ") && (has(s.second, "day ") || has(s.second, "day\n")))
        << "a daily subtotal on the next page: " << s.second;
    EXPECT_TRUE(has(s.all, "Selected transaction type analysis for this report:"));
    EXPECT_TRUE(has(s.all, "Transactions Net VAT Total Outstanding"));
    EXPECT_TRUE(has(s.all, "*** end of Sales Daybook report ***")) << s.all;

    const Pages p = pdf("purchase-daybook", [&] {
        ASSERT_TRUE(purchase::pl_daybook(ctx(), d(2025, 1, 1), d(2025, 1, 31), "211111111111", std::string(8, ' '),
                                         false, true, 1));
    });
    EXPECT_TRUE(has(p.first, "Acme Trading PURCHASE DAYBOOK Date 14/03/25 Page 1")) << p.first;
    EXPECT_TRUE(has(p.first, "Date A/c Supplier Type Ref. Net VAT Total")) << p.first;
    EXPECT_TRUE(has(p.all, "Fenwick Paper"));
    EXPECT_TRUE(has(p.second, "PURCHASE DAYBOOK Date 14/03/25 Page 2")) << p.second;
    EXPECT_TRUE(has(p.all, "Selected transaction type analysis for this report:"));
    EXPECT_TRUE(has(p.all, "*** end of Purchase Daybook report ***")) << p.all;
}

TEST_F(LedgerReportsPdfTest, TheAnalysesReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const Pages t = pdf("sales-tax", [&] { ASSERT_TRUE(sl_sales_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), "", 2)); });
    EXPECT_TRUE(has(t.first, "Acme Trading VAT ANALYSIS Date 14/03/25 Page 1")) << t.first;
    EXPECT_TRUE(has(t.first, "Date range: 01/01/25 to 31/01/25"));
    EXPECT_TRUE(has(t.first, "Date Type A/c Ref. VAT Item SalesAnl Value")) << t.first;
    EXPECT_TRUE(has(t.all, "Code Description Rate% Goods/Service VAT")) << t.all;
    EXPECT_TRUE(has(t.all, "*** end of Sales VAT Analysis report ***"));

    const Pages pt =
        pdf("purchase-tax", [&] { ASSERT_TRUE(purchase::pl_purchase_tax(ctx(), d(2025, 1, 1), d(2025, 1, 31), "1", 2)); });
    EXPECT_TRUE(has(pt.first, "Card stock MATS 200.00")) << pt.first;
    EXPECT_TRUE(has(pt.all, "*** end of Purchase VAT Analysis report ***"));

    const Pages pa = pdf("purchase-analysis", [&] {
        ASSERT_TRUE(purchase::pl_purchase_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 2, "", 0));
    });
    EXPECT_TRUE(has(pa.first, "PURCHASE ANALYSIS Date 14/03/25 Page 1")) << pa.first;
    EXPECT_TRUE(has(pa.first, "MATS Materials 200.00")) << pa.first;
    EXPECT_TRUE(has(pa.first, "Total purchases: 200.00"));
    EXPECT_TRUE(has(pa.all, "*** end of Purchase Analysis report ***"));

    const Pages sp = pdf("suppliers", [&] { ASSERT_TRUE(purchase::pl_suppliers_by_purchases(ctx(), 2025, 1)); });
    EXPECT_TRUE(has(sp.first, "SUPPLIERS BY PURCHASES Date 14/03/25 Page 1")) << sp.first;
    EXPECT_TRUE(has(sp.first, "A/c Supplier FYE 2025 2024 2023 2022"));
    EXPECT_TRUE(has(sp.first, "FEN001 Fenwick Paper Mills 200 0 0 0")) << sp.first;
    EXPECT_TRUE(has(sp.first, "Year totals: 200 0 0 0"));
    EXPECT_TRUE(has(sp.all, "*** end of Suppliers by Purchases report ***"));
}

}  // namespace
}  // namespace acc::sales

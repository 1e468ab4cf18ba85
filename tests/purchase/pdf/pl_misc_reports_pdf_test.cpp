// The purchase analyses of the miscellaneous reports through the real PDF device, read
// back with pdftotext: each heading, a department's transactions carried onto the next
// page, the catch-all rows, the totals and each closing line.
#include <gtest/gtest.h>

#include "purchase/windows/pl_payment_terms_print.h"
#include "purchase/windows/pl_payments_by_type_print.h"
#include "purchase/windows/pl_purchases_by_area_print.h"
#include "purchase/windows/pl_purchases_by_dept_print.h"
#include "purchase/windows/pl_supplier_activity_print.h"
#include "purchase/windows/pl_supplier_purchase_types_print.h"
#include "support/company_for_test.h"
#include "support/report_pdf_fixture.h"

namespace acc::purchase {
namespace {

// Prints the purchase analyses one after another over one small ledger and looks for headings,
// amounts and closing lines in the text read back from each PDF. SetUp adds to the base fixture's
// data a department, an analysis code and one transaction line, and the expected rows depend on
// them. The pdf helper runs the printing lambda and returns the text by page; p is reused, so a
// report's checks must stand before the next pdf call.
class PlMiscReportsPdfTest : public acc::testing::ReportPdfTest {
protected:
    void SetUp() override {
        // The base must run first, because the steps below already use app, ds and the record
        // numbers in pl.
        ReportPdfTest::SetUp();
        frame::testing::change_company(*app, [](frame::CompanyContext& c) {
            c.app_istax_pl = true;
            c.app_tax_short = "VAT";
        });
        for (const char* t : {"pl_td"}) {
            create(t);
            ds->open(t);
        }
        department("NORTH");
        ds->get("ac_cd").append({{"cd_type", Value("R")}, {"cd_code", Value("MATS")}, {"cd_desc", Value("Materials")}});
        db::Cursor& th = ds->get("pl_th");
        // go makes this invoice the current record, so th.text below reads its code and the new
        // line belongs to it.
        th.go(pl.s1_jan_inv);
        ds->get("pl_td").append({{"td_tcode", Value(th.text("th_tcode"))}, {"td_line", Value("  1")},
                                 {"td_qty", Value(Decimal(4))}, {"td_desc", Value("Card stock")},
                                 {"td_sanal", Value("MATS")}, {"td_value", Value(Decimal(200))}});
        th.go(pl.s2_jan_inv);
        // replace changes the current record only, so NORTH goes to the second invoice. The first
        // is given no department here, which leaves purchases for the catch-all row.
        th.replace("th_dept", Value("NORTH"));
    }
};

TEST_F(PlMiscReportsPdfTest, TheAnalysesReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    set_slot(201, 9);  // short pages: the catch-all's transactions run onto page 2
    // ASSERT_TRUE leaves only the lambda when it fails; the checks after it still run on whatever
    // text came back.
    Pages p = pdf("by-dept", [&] { ASSERT_TRUE(pl_purchases_by_dept(ctx(), d(2025, 1, 1), d(2025, 1, 31), 2)); });
    EXPECT_TRUE(has(p.first, "PURCHASE ANALYSIS BY DEPARTMENT")) << p.first;
    EXPECT_TRUE(has(p.first, "NORTH")) << p.first;
    EXPECT_TRUE(has(p.all, "No department found?")) << p.all;
    EXPECT_TRUE(has(p.second, "PURCHASE ANALYSIS BY DEPARTMENT")) << p.second;
    EXPECT_TRUE(has(p.all, "Total purchases:")) << p.all;
    EXPECT_TRUE(has(p.all, "1,160.00"));
    // The blanks in the text depend on how pdftotext rebuilds them from positions on the page, so
    // one or two are accepted.
    EXPECT_TRUE(has(p.all, "***  end of Purchase Analysis by Department report  ***") ||
                has(p.all, "*** end of Purchase Analysis by Department report ***"))
        << p.all;
    // The setting would otherwise carry over to the reports below, whose checks look at the first
    // page only and would miss totals pushed onto a second.
    set_slot(201, 0);

    p = pdf("payments", [&] {
        // The period is December because the 480.00 payment falls there; the activity report at
        // the end covers January and so lists its supplier at 0.
        ASSERT_TRUE(pl_payments_by_payment_type(ctx(), d(2024, 12, 1), d(2024, 12, 31), std::string(8, ' '), 2));
    });
    EXPECT_TRUE(has(p.first, "PAYMENTS BY PAYMENT TYPE")) << p.first;
    EXPECT_TRUE(has(p.first, "No payment type found?")) << "the payment carries no type";
    EXPECT_TRUE(has(p.first, "480.00"));
    EXPECT_TRUE(has(p.first, "Totals:"));
    EXPECT_TRUE(has(p.first, "end of Payments by Payment Type report"));

    p = pdf("area", [&] { ASSERT_TRUE(pl_purchase_by_area_account(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1)); });
    EXPECT_TRUE(has(p.first, "PURCHASE ANALYSIS BY COUNTRY/AREA")) << p.first;
    EXPECT_TRUE(has(p.first, "Unknown?"));
    EXPECT_TRUE(has(p.first, "Totals:"));
    EXPECT_TRUE(has(p.first, "end of Purchase Analyis by Country/Area report"));
    // The amount and description expected here come from SetUp: the line of 200 carries the code
    // MATS, which the ac_cd record describes as Materials.
    p = pdf("area-codes", [&] { ASSERT_TRUE(pl_purchase_by_area_panal(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1)); });
    EXPECT_TRUE(has(p.first, "P/A Code")) << p.first;
    EXPECT_TRUE(has(p.first, "Materials"));
    EXPECT_TRUE(has(p.first, "200.00"));

    p = pdf("types", [&] {
        ASSERT_TRUE(pl_supplier_purchase_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), 1, Decimal()));
    });
    EXPECT_TRUE(has(p.first, "supplierS BY PURCHASE TYPE")) << p.first;
    EXPECT_TRUE(has(p.first, "Subtotal:"));
    EXPECT_TRUE(has(p.first, "Total purchases:"));
    EXPECT_TRUE(has(p.first, "end of Suppliers by Purchase Type Analysis report"));

    p = pdf("terms", [&] { ASSERT_TRUE(pl_payment_to_terms_analysis(ctx(), d(2023, 12, 31), 2)); });
    EXPECT_TRUE(has(p.first, "PAYMENT TO TERMS ANALYSIS")) << p.first;
    EXPECT_TRUE(has(p.first, "Quarter End ->"));
    // The date passed is the end of 2023, so finding 2022 shows that the analysis also reaches
    // back to the year before.
    EXPECT_TRUE(has(p.first, "2022"));
    EXPECT_TRUE(has(p.first, "Average days overdue:"));
    EXPECT_TRUE(has(p.first, "end of P/L - Payment to Terms Analysis report"));

    p = pdf("activity", [&] {
        ASSERT_TRUE(pl_supplier_activity_analysis(ctx(), d(2025, 1, 1), d(2025, 1, 31), Decimal(), Decimal(), 2));
    });
    EXPECT_TRUE(has(p.first, "SUPPLIER ACTIVITY")) << p.first;
    EXPECT_TRUE(has(p.first, "Trans. type: Payments"));
    EXPECT_TRUE(has(p.first, "FEN001")) << "no payment in January: listed at 0";
    EXPECT_TRUE(has(p.first, "end of P/L - Supplier Activity Analysis report"));
}

}  // namespace
}  // namespace acc::purchase

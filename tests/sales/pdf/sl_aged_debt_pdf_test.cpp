// The aged debtors and aged creditors reports through the real PDF device, read back
// with pdftotext: heading, method line, department line, captions, a customer row, a
// transaction block broken over a page under a fresh heading, the totals and the closing
// line.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frame/report/report_devices.h"
#include "platform/qt/qt_output.h"
#include "purchase/windows/pl_aged_credit_print.h"
#include "sales/windows/aged_print.h"
#include "support/pdf_text.h"
#include "support/report_fixture.h"

namespace acc::sales {
namespace {

// Three aged reports are run in one test, each written to its own PDF and read back as page one,
// page two and the whole text. SetUp sends report output to a PDF file and adds the department
// NORTH; pdf() then answers the request for a file name, runs the report and extracts the text.
// The page length is set within the test and carries over to later reports until it is set again.
class AgedPdfTest : public acc::testing::ReportWindowTest {
protected:
    void SetUp() override {
        ReportWindowTest::SetUp();
        // The folder is made before any report runs, because pdf() places its files in it.
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        frame::plug_output_devices(*app, qt::paged_devices());
        frame::app_get_report_types(*app);
        output_to(frame::device::file_pdf);
        department("NORTH");
    }
    struct Pages {
        std::string first, second, all;
    };
    // The file name is supplied before run(), as the report asks for it while running. A page that
    // cannot be read comes back as an empty string, so a phrase expected on it fails, but a check
    // that a phrase is absent passes.
    Pages pdf(const std::string& name, const std::function<void()>& run) {
        const std::string path = root + "/temp/" + name + ".pdf";
        ui.answer_file(path);
        run();
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        return {test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 2).value_or(""),
                test::pdf_text(path).value_or("")};
    }
    // The match is exact, blanks and case included.
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(AgedPdfTest, TheSummariesReadBackFromThePdf) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    set_slot(201, 10);  // short pages: the first customer's block goes on over the page
    const Pages a = pdf("debtors", [&] { sl_aged_debt_summary(ctx(), true, false, true, 4, false, false, "##ALL##"); });
    EXPECT_TRUE(has(a.first, "Acme Trading AGED DEBTORS SUMMARY Date 14/03/25 Page 1")) << a.first;
    EXPECT_TRUE(has(a.first, "Based on payment due date. None invoice transactions will appear in first column."));
    EXPECT_TRUE(has(a.first, "Code Customer Current 30 days 60 days 90 days Total")) << a.first;
    EXPECT_TRUE(has(a.first, "ABB001 Abbott Office Supplies"));
    EXPECT_TRUE(has(a.first, "Date DueDate Type Reference Description Value O/Stdg"));
    EXPECT_TRUE(has(a.second, "AGED DEBTORS SUMMARY Date 14/03/25 Page 2")) << a.second;
    // An empty page would pass this check too; the heading before it and "Invoice" after it show
    // that page two exists and carries on the block.
    EXPECT_FALSE(has(a.second, "Date DueDate Type")) << "the block's captions are not repeated";
    EXPECT_TRUE(has(a.second, "Invoice"));
    EXPECT_TRUE(has(a.all, "Totals:"));
    EXPECT_TRUE(has(a.all, "*** end of Aged Debtors Summary report ***")) << a.all;

    set_slot(201, 58);
    // The department is passed padded to eight characters but printed without the padding. Its
    // totals are 0 in all five columns.
    const Pages b = pdf("department", [&] { sl_aged_debt_summary(ctx(), false, false, false, 1, true, false, "NORTH   "); });
    EXPECT_TRUE(has(b.first, "For department: NORTH")) << b.first;
    EXPECT_TRUE(has(b.first, "Over Over Over"));
    EXPECT_TRUE(has(b.first, "Totals: 0 0 0 0 0")) << b.first;

    const Pages c = pdf("creditors", [&] {
        purchase::pl_prev_aged_credit_summary(ctx(), Date::from_ymd(2025, 2, 28), true, false, false, 2, false, 999999);
    });
    EXPECT_TRUE(has(c.first, "AGED CREDITORS SUMMARY as of 28/02/25")) << c.first;
    // The columns count back from the month of the date passed in: 28/02/25 gives February,
    // January and December, with earlier amounts under Older.
    EXPECT_TRUE(has(c.first, "Code Supplier February January December Older Total")) << c.first;
    EXPECT_TRUE(has(c.first, "FEN001 Fenwick Paper Mills"));
    EXPECT_TRUE(has(c.all, "*** end of Aged Creditors Summary report ***"));
}

}  // namespace
}  // namespace acc::sales

// The small stock lists through the real PDF device, read back with pdftotext: each
// list's heading and end line, a special prices block across a page break in both widths.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/report/report_devices.h"
#include "platform/qt/qt_output.h"
#include "stock/windows/sc_report_misc.h"
#include "support/pdf_text.h"
#include "support/stock_report_fixture.h"

namespace acc::stock::testing {
namespace {

// These tests print the small stock lists to PDF files and check the text that comes back, so
// layout and paging are tested through the real paged device. The fixture makes the PDF file
// device the current report output, then a helper picks a report by its button, runs it and
// returns the text of the first two pages. Tests that need an option set it on the open window
// before calling the helper, since the run uses whatever the window holds at that moment.
class MiscReportsPdfTest : public StockReportTest {
protected:
    void SetUp() override {
        StockReportTest::SetUp();
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        frame::plug_output_devices(*app, qt::paged_devices());
        // The devices are plugged in and the report types read before the PDF device's number is
        // looked up for the output setting.
        frame::app_get_report_types(*app);
        app->report.output = acc::testing::report_device_number(*app, frame::device::file_pdf);
    }
    // Runs a page's report into a PDF file; its first two pages' text.
    std::pair<std::string, std::string> pdf(sc_report_misc& w, int button, const std::string& name) {
        app->click(*w.cmd_reports[static_cast<size_t>(button)]);
        const std::string path = root + "/temp/" + name + ".pdf";
        // The file name is supplied before the report button is clicked, because the run asks for
        // it during that click.
        ui.answer_file(path);
        app->click(w.cmd_report.button());
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        // A page that cannot be read comes back as empty text, so a report that stops short fails
        // the caller's text checks instead of throwing.
        return {test::pdf_text(path, 1, 1).value_or(""), test::pdf_text(path, 2, 2).value_or("")};
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(MiscReportsPdfTest, EachListsHeadingAndEndLine) {
    code("M", "ACME", "Acme Fasteners");
    code("K", "DAMAGE", "Damaged in store");
    auto& w = static_cast<sc_report_misc&>(open("sc_report_misc"));
    const auto manf = pdf(w, 0, "manufacturers").first;
    EXPECT_TRUE(has(manf, "MANUFACTURERS LIST")) << manf;
    EXPECT_TRUE(has(manf, "ACME Acme Fasteners"));
    EXPECT_TRUE(has(manf, "*** end of Manufacturers report ***"));
    // The codes page is selected here as well as inside the helper, so that its detail level can
    // be chosen before the run.
    app->click(*w.cmd_reports[1]);
    app->set_value_as_user(*w.cbo_sales_detail, Value("Full details (6 lines/code, minimum)"));
    app->set_focus(w.cmd_report.button());
    const auto codes = pdf(w, 1, "codes").first;
    EXPECT_TRUE(has(codes, "SALES DISCOUNT CODES")) << codes;
    EXPECT_TRUE(has(codes, "Discount Code: TRADE"));
    EXPECT_TRUE(has(codes, "<---Discount on Retail--->"));
    EXPECT_TRUE(has(codes, "*** end of Sales Discount Codes report ***"));
    const auto adj = pdf(w, 5, "adjustments").first;
    EXPECT_TRUE(has(adj, "STOCK ADJUSTMENTS ANALYSIS")) << adj;
    EXPECT_TRUE(has(adj, "Damaged in store"));
    EXPECT_TRUE(has(adj, "*** end of Stock Adjustments Analysis report ***"));
}

TEST_F(MiscReportsPdfTest, SpecialPricesOverAPageBreakInBothWidths) {
    // Short pages of 14 lines make twelve prices plus headings run on to a second page in both
    // widths.
    set_slot(201, 14);
    set_slot(211, 14);
    for (int i = 0; i < 12; ++i) {
        // The codes run from P10 to P21, all of two digits, so the first belongs on page one and
        // the last on page two.
        const std::string scode = stock_item("P" + std::to_string(10 + i));
        table("sc_sp").append({{"sp_scode", Value(scode)}, {"sp_acode", Value("       1")},
                               {"sp_type", Value(Decimal(1))}, {"sp_value", Value(Decimal(i + 1))},
                               {"sp_rdate", Value(d(2025, 9, 1))}});
    }
    auto& w = static_cast<sc_report_misc&>(open("sc_report_misc"));
    const auto [first, second] = pdf(w, 4, "special95");
    EXPECT_TRUE(has(first, "SPECIAL PRICES LIST")) << first;
    EXPECT_TRUE(has(first, "Customer: ACME Acme Ltd"));
    EXPECT_TRUE(has(first, "P10 Widget P10"));
    EXPECT_TRUE(has(second, "Page 2")) << second;
    EXPECT_TRUE(has(second, "P21 Widget P21"));
    // The customer's heading stands only where the block starts; the continuation page carries on
    // with its items.
    EXPECT_FALSE(has(second, "Customer: ACME"));
    EXPECT_TRUE(has(second, "*** end of Special Prices report ***"));
    app->set_value_as_user(*w.opt_width, Value(int64_t{2}));
    // The same prices are run again under another file name, so the wide pages cannot be confused
    // with the narrow ones. The review date of 1 September 2025 prints as 01/09/25.
    const auto [wide1, wide2] = pdf(w, 4, "special132");
    EXPECT_TRUE(has(wide1, "ReviewDue")) << wide1;
    EXPECT_TRUE(has(wide2, "01/09/25")) << wide2;
    EXPECT_TRUE(has(wide2, "*** end of Special Prices report ***"));
}

}  // namespace
}  // namespace acc::stock::testing

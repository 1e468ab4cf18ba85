// The default invoice layout as shipped (A4) and as a North American company gets it
// (Letter), filled with the fixture invoice of 40 lines and written through the Qt PDF
// maker, read back with pdftotext: two pages, every line once, the company, the address,
// the heading fields and the column headings on both pages, the tax analysis and the
// totals on the last.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/company_test_fixture.h"
#include "company/default_records.h"
#include "support/frame_fixture.h"
#include "frame/layout/layout_output.h"
#include "platform/qt/qt_output.h"
#include "support/invoice_layout.h"
#include "support/pdf_text.h"

namespace acc::company {
namespace {

namespace fs = std::filesystem;

class DefaultLayoutsPdfTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
        frame::layout::plug_layout_devices(*app, {qt::write_drawn_pdf});
    }
};

TEST_F(DefaultLayoutsPdfTest, FortyLineInvoiceOnA4AndLetterGivesTwoPages) {
    for (const char* paper : {"a4", "letter"}) {
        SCOPED_TRACE(paper);
        const std::string folder = root + "/" + paper;
        fs::create_directories(folder);
        fs::copy_file(fs::path(testing::layout_source()) / "sli00001.json", folder + "/sli00001.json");
        if (std::string(paper) == "letter") {
            ASSERT_EQ(north_american_paper(folder), 1);
        }

        const std::string pdf = folder + "/invoice.pdf";
        frame::Result<std::string> r =
            frame::layout::output_report_form_to_pdf(*app, folder + "/sli00001", test::invoice_source(40), pdf);
        ASSERT_TRUE(r.ok()) << r.reason();
        std::optional<std::string> one = test::pdf_text(pdf, 1, 1), two = test::pdf_text(pdf, 2, 2);
        ASSERT_TRUE(one && two);
        EXPECT_FALSE(test::pdf_text(pdf, 3, 3).has_value());  // no third page
        for (int i = 1; i <= 40; ++i) {
            const std::string desc = test::invoice_item(i);
            EXPECT_EQ(test::occurrences(*one, desc) + test::occurrences(*two, desc), 1) << desc;
        }
        for (const std::string* page : {&*one, &*two}) {
            for (const char* word : {"INVOICE", "Fixture Trading Ltd", "1 Fixture Street", "A Customer Ltd",
                                     "2 Customer Road", "INV00042", "CUST01", "27/12/2026", "Quantity",
                                     "Price"})
                EXPECT_EQ(test::occurrences(*page, word), 1) << word << "\n" << *page;
        }
        EXPECT_EQ(test::occurrences(*one, "Description"), 1);  // the lines' heading; the tax table's too on page 2
        EXPECT_EQ(test::occurrences(*two, "Description"), 2);
        EXPECT_EQ(test::occurrences(*one, "Page 1 of 2"), 1);
        EXPECT_EQ(test::occurrences(*two, "Page 2 of 2"), 1);
        // The totals and the tax analysis (the goods of its one tax code are the lines' total).
        const std::pair<const char*, int> last_page[] = {{"Lines total", 1},   {"Tax analysis", 1}, {"Standard rate", 1},
                                                         {"20.00", 1},         {"1,000.00", 2},     {"1,200.00", 1}};
        for (const auto& [word, times] : last_page) {
            EXPECT_EQ(test::occurrences(*one, word), 0) << word;
            EXPECT_EQ(test::occurrences(*two, word), times) << word << "\n" << *two;
        }
    }
}

}  // namespace
}  // namespace acc::company

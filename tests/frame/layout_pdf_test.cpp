// A document layout filled and written as a PDF through the Qt PDF maker, read back with
// pdftotext: the fixture invoice of 40 lines gives two pages, every line once, the headings
// on both pages and the totals on the last.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/layout/layout_output.h"
#include "frame_fixture.h"
#include "platform/qt/qt_output.h"
#include "support/invoice_layout.h"
#include "support/pdf_text.h"

namespace acc::frame::testing {
namespace {

class LayoutPdfTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
        layout = root + "/SLI00001";
        ASSERT_TRUE(layout::save_layout(test::invoice_layout(), layout::layout_file(layout)).ok());
        layout::plug_layout_devices(*app, {qt::write_drawn_pdf});
    }
    static int count(const std::string& text, const std::string& word) {
        int n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
        return n;
    }
    std::string layout;
};

TEST_F(LayoutPdfTest, FortyLineInvoiceGivesTwoPages) {
    ASSERT_TRUE(layout::check_report(layout));
    std::string path = root + "/invoice.pdf";
    Result<std::string> r = layout::output_report_form_to_pdf(*app, layout, test::invoice_source(40), path);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(*r, path);

    std::optional<std::string> one = test::pdf_text(path, 1, 1), two = test::pdf_text(path, 2, 2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(test::pdf_text(path, 3, 3).has_value());  // no third page
    for (int i = 1; i <= 40; ++i) {
        std::string n = std::to_string(i);
        std::string desc = "Item " + std::string(3 - n.size(), '0') + n;
        EXPECT_EQ(count(*one, desc) + count(*two, desc), 1) << desc;
    }
    for (const std::string* page : {&*one, &*two}) {
        EXPECT_EQ(count(*page, "INVOICE"), 1) << *page;
        EXPECT_EQ(count(*page, "Description"), 1);
        EXPECT_EQ(count(*page, "INV00042"), 1);
    }
    EXPECT_EQ(count(*one, "Page 1 of 2"), 1);
    EXPECT_EQ(count(*two, "Page 2 of 2"), 1);
    EXPECT_EQ(count(*one, "Invoice Total"), 0);
    EXPECT_EQ(count(*two, "Invoice Total"), 1);
    EXPECT_EQ(count(*two, "1,000.00"), 1);
    EXPECT_EQ(count(*two, "1,200.00"), 1);
}

TEST_F(LayoutPdfTest, RefusalsAndTheFileChosenByTheUser) {
    // No layout file, no PDF maker, a file that cannot be written: refused, nothing claimed.
    EXPECT_FALSE(layout::output_report_form_to_pdf(*app, root + "/SLI00099", test::invoice_source(1),
                                                   root + "/x.pdf").ok());
    EXPECT_FALSE(layout::output_report_form_to_pdf(*app, layout, test::invoice_source(1),
                                                   root + "/no/such/folder/x.pdf").ok());
    // Asked: the user's file is written.
    std::string chosen = root + "/chosen.pdf";
    ui.answer_file(chosen);
    Result<std::string> r = layout::output_report_form_to_pdf(*app, layout, test::invoice_source(2), root, true);
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(*r, chosen);
    EXPECT_TRUE(std::filesystem::exists(chosen));
    app->layout_devices.reset();
    EXPECT_FALSE(layout::output_report_form_to_pdf(*app, layout, test::invoice_source(1), root + "/y.pdf").ok());
    EXPECT_FALSE(std::filesystem::exists(root + "/y.pdf"));
}

}  // namespace
}  // namespace acc::frame::testing

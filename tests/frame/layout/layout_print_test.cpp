// Document layouts printed through the Qt printers: the fixture invoice of 40 lines printed
// to a PDF printer and read back with pdftotext (two pages, every line once; two copies
// give every page twice), a printer that is not set up refused by name, the printer dialog
// cancelled, and the PDF preview opened in the viewer.
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/layout/layout_output.h"
#include "support/frame_fixture.h"
#include "platform/qt/qt_output.h"
#include "support/invoice_layout.h"
#include "support/pdf_text.h"

namespace acc::frame::testing {
namespace {

class LayoutPrintTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        layout = root + "/SLI00001";
        ASSERT_TRUE(layout::save_layout(test::invoice_layout(), layout::layout_file(layout)).ok());
        layout::plug_layout_devices(*app, {qt::write_drawn_pdf, qt::print_drawn});
    }
    // How often each of the invoice's item lines stands on the pages first to last.
    static std::vector<int> item_counts(const std::string& text, int lines) {
        std::vector<int> out;
        for (int i = 1; i <= lines; ++i) {
            std::string n = std::to_string(i);
            const std::string desc = "Item " + std::string(3 - n.size(), '0') + n;
            int k = 0;
            for (size_t at = text.find(desc); at != std::string::npos; at = text.find(desc, at + 1)) ++k;
            out.push_back(k);
        }
        return out;
    }
    output::PrintJob pdf_job(const std::string& file, int copies = 1) {
        output::PrintJob job;
        job.target = output::PrintJob::Target::PdfFile;
        job.pdf_path = file;
        job.copies = copies;
        return job;
    }
    std::string layout;
};

TEST_F(LayoutPrintTest, FortyLineInvoicePrintedToAPdfPrinter) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const layout::FilledDocument doc =
        layout::fill_layout(*layout::load_layout(layout::layout_file(layout)), test::invoice_source(40));
    const std::string file = root + "/printed.pdf";
    Result<bool> r = layout::print_document(*app, doc, pdf_job(file));
    ASSERT_TRUE(r.ok()) << r.reason();

    std::optional<std::string> one = test::pdf_text(file, 1, 1), two = test::pdf_text(file, 2, 2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(test::pdf_text(file, 3, 3).has_value());
    std::optional<std::string> all = test::pdf_text(file);
    ASSERT_TRUE(all);
    EXPECT_EQ(item_counts(*all, 40), std::vector<int>(40, 1));
    EXPECT_EQ(item_counts(*one, 31), std::vector<int>(31, 1));  // 31 lines fill the first page
    for (const std::string* page : {&*one, &*two}) {
        EXPECT_NE(page->find("INVOICE"), std::string::npos);
        EXPECT_NE(page->find("INV00042"), std::string::npos);
    }
    EXPECT_NE(one->find("Page 1 of 2"), std::string::npos);
    EXPECT_EQ(one->find("Invoice Total"), std::string::npos);
    EXPECT_NE(two->find("Page 2 of 2"), std::string::npos);
    EXPECT_NE(two->find("1,200.00"), std::string::npos);

    // Two copies on a device that makes no copies itself: the pages twice over.
    const std::string twice = root + "/twice.pdf";
    ASSERT_TRUE(layout::print_document(*app, doc, pdf_job(twice, 2)).ok());
    ASSERT_TRUE(test::pdf_text(twice, 4, 4).has_value());
    EXPECT_FALSE(test::pdf_text(twice, 5, 5).has_value());
    EXPECT_NE(test::pdf_text(twice, 3, 3)->find("Page 1 of 2"), std::string::npos);
    EXPECT_EQ(item_counts(*test::pdf_text(twice), 40), std::vector<int>(40, 2));

    // No copies: nothing printed, nothing written.
    ASSERT_TRUE(layout::print_document(*app, doc, pdf_job(root + "/none.pdf", 0)).ok());
    EXPECT_FALSE(std::filesystem::exists(root + "/none.pdf"));
}

TEST_F(LayoutPrintTest, PrinterNotSetUpIsRefusedByName) {
    Result<bool> r = layout::print_report_form(*app, layout, test::invoice_source(2), "No Such Printer 42");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.reason().find("No Such Printer 42"), std::string::npos) << r.reason();
    // The default printer: printed when this workstation has one, else refused with why.
    if (qt::QtPrintService().default_printer().empty()) {
        Result<bool> d = layout::print_report_form(*app, layout, test::invoice_source(2));
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.reason(), "no default printer is set up");
    }
    // The printer the user picks in the dialog is not set up either.
    ui.answer_printer("Gone Printer");
    Result<std::string> c = layout::print_report_form_choose(*app, layout, test::invoice_source(2));
    ASSERT_FALSE(c.ok());
    EXPECT_NE(c.reason().find("Gone Printer"), std::string::npos);
    // A layout that cannot be read asks for no printer.
    EXPECT_FALSE(layout::print_report_form_choose(*app, root + "/SLI00099", test::invoice_source(2)).ok());
    EXPECT_TRUE(ui.unused().empty()) << ::testing::PrintToString(ui.unused());
    // No printer plugged in: refused, never a silent success.
    app->report.layout_devices->print = nullptr;
    EXPECT_FALSE(layout::print_report_form(*app, layout, test::invoice_source(2), "Any").ok());
}

TEST_F(LayoutPrintTest, DialogCancelledAndCopiesCounted) {
    // Counting the jobs on a recording printer: the dialog cancelled prints nothing, a
    // printer picked prints once, copies go with the job, none prints nothing.
    std::vector<output::PrintJob> jobs;
    app->report.layout_devices->print = [&](const output::DrawnDocument&, const output::PrintJob& job) {
        jobs.push_back(job);
        return output::OutputResult::success();
    };
    ui.answer_printer("");
    Result<std::string> c = layout::print_report_form_choose(*app, layout, test::invoice_source(2));
    ASSERT_FALSE(c.ok());
    EXPECT_EQ(c.reason(), layout::cancelled);
    EXPECT_TRUE(jobs.empty());
    ui.answer_printer("Office Laser");
    c = layout::print_report_form_choose(*app, layout, test::invoice_source(2));
    ASSERT_TRUE(c.ok()) << c.reason();
    EXPECT_EQ(*c, "Office Laser");
    ASSERT_TRUE(layout::print_report_form(*app, layout, test::invoice_source(2), "Office Laser", 3).ok());
    ASSERT_TRUE(layout::print_report_form(*app, layout, test::invoice_source(2), {}, 0).ok());
    ASSERT_TRUE(layout::print_report_form(*app, layout, test::invoice_source(2)).ok());
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].printer_name, "Office Laser");
    EXPECT_EQ(jobs[0].copies, 1);
    EXPECT_EQ(jobs[1].target, output::PrintJob::Target::NamedPrinter);
    EXPECT_EQ(jobs[1].copies, 3);
    EXPECT_EQ(jobs[2].target, output::PrintJob::Target::DefaultPrinter);
}

TEST_F(LayoutPrintTest, PdfPreviewOpensTheViewer) {
    app->program.reptemp_path = root + "/temp";
    Result<std::string> r =
        layout::preview_report_pdf(*app, layout, test::invoice_source(40), "Preview Sales Ledger Invoice");
    ASSERT_TRUE(r.ok()) << r.reason();
    EXPECT_EQ(*r, root + "/temp/Preview Sales Ledger Invoice.pdf");
    ASSERT_EQ(ui.shell_opened, std::vector<std::string>{*r});
    if (test::have_pdftotext()) {
        ASSERT_TRUE(test::pdf_text(*r, 2, 2).has_value());
        EXPECT_FALSE(test::pdf_text(*r, 3, 3).has_value());
    }
    // A title that would leave the temp folder stays in it.
    ui.shell_open_result = true;
    Result<std::string> t = layout::preview_report_pdf(*app, layout, test::invoice_source(1), "../../etc/x");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(std::filesystem::path(*t).parent_path(), std::filesystem::path(root + "/temp"));
}

TEST_F(LayoutPrintTest, WithoutAPdfViewerThePreviewOrASavedPdfIsOffered) {
    app->program.reptemp_path = root + "/temp";
    const std::string documents = root + "/documents";
    change_company(*app, [&](CompanyContext& c) { c.app_document_path = documents; });
    ui.shell_open_result = false;
    const std::string temp = root + "/temp/Preview.pdf";
    struct Case {
        forms::Answer answer;
        bool preview;
        const char* saved;  // the file the save dialog is answered with
    } cases[] = {{forms::Answer::Yes, true, nullptr},
                 {forms::Answer::No, false, "/kept.pdf"},
                 {forms::Answer::Cancel, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ui.expect_message(layout::no_pdf_viewer_text, c.answer);
        if (c.saved) ui.answer_file(root + c.saved);
        Result<std::string> r = layout::preview_report_pdf(*app, layout, test::invoice_source(1), "Preview");
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.reason(), layout::cancelled) << "the user was told and chose";
        EXPECT_FALSE(std::filesystem::exists(temp)) << "no file left where the user will not find it";
        EXPECT_EQ(app->find_form("app_report_preview") != nullptr, c.preview);
        if (c.saved) {
            EXPECT_EQ(ui.last_file_folder, documents);
            EXPECT_EQ(ui.last_file_name, "Invoice.pdf") << "the layout's title";
            EXPECT_TRUE(std::filesystem::exists(root + c.saved));
        }
        app->release_all();
    }
}

}  // namespace
}  // namespace acc::frame::testing

// A report run delivered through the real output devices: to a spreadsheet file read back
// with the workbook reader, and to a PDF file (the Qt paged devices) whose text is
// extracted again.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/tables.h"
#include "frame/report/report_devices.h"
#include "frame/report/report_engine.h"
#include "support/frame_fixture.h"
#include "platform/output/workbook_reader.h"
#include "platform/qt/qt_output.h"
#include "support/pdf_text.h"

namespace acc::frame::testing {
namespace {

class ReportDevicesTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        data::declare_all_tables();
        create("ac_st");
        {
            db::DataSession ds(app->environment());
            db::Cursor& st = ds.open("ac_st");
            for (int i = 0; i < 250; ++i) st.append_blank();
            st.go(data::ac_st::lines_per_page);
            st.replace("st_num", Decimal(10));  // a short page: the run takes two
            st.go(data::counter::report_run);
            st.replace("st_num", Decimal(1));
        }
        app->program.reptemp_path = root + "/temp";
        std::filesystem::create_directories(app->program.reptemp_path);
        plug_output_devices(*app, qt::paged_devices());
        data = std::make_unique<db::DataSession>(app->environment());
        app_get_report_types(*app);
    }
    void TearDown() override {
        data.reset();
        FrameTest::TearDown();
    }
    Ctx ctx() { return Ctx{*app, *data, "report_devices_test"}; }
    void choose(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (report_device_code(*app, i) == code) {
                app->report.output = i;
                return;
            }
        FAIL() << "no device " << code;
    }
    // Nine customers with balances, headed on every page.
    void run() {
        Session& s = *app;
        report_start(s, "Balances");
        int line = 99, page = 0;
        int end = report_end_line(ctx());
        for (int i = 1; i <= 9; ++i) {
            if (line > end) {
                ++page;
                report_line(s, "H", 0, 0, Value("BALANCES  page " + std::to_string(page)));
                report_line(s, "H", 1, 0, Value("Account"), "", "A");
                report_line(s, "H", 1, 12, Value("Balance"), "", "B");
                line = 3;
            }
            report_line(s, "D", line, 0, Value("C" + std::to_string(1000 + i)), "", "A");
            report_line(s, "D", line, 12, Value(Decimal::parse(std::to_string(i) + ".25")), "99,999.99", "B");
            ++line;
        }
        report_end(ctx());
    }
    std::unique_ptr<db::DataSession> data;
};

TEST_F(ReportDevicesTest, SpreadsheetFileReadsBackWithExactNumbers) {
    choose(device::spreadsheet);
    run();
    ASSERT_EQ(ui.shell_opened.size(), 1u);  // written to the temp folder and opened
    std::string path = ui.shell_opened[0];
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    output::WorkbookSheet sheet = output::read_first_sheet(path);
    ASSERT_GE(sheet.used_rows(), 10u);  // the heading once, then nine customers
    EXPECT_EQ(sheet.cell(0, 0).text, "Account");
    EXPECT_EQ(sheet.cell(1, 0).text, "C1001");
    EXPECT_EQ(sheet.cell(9, 0).text, "C1009");
    EXPECT_EQ(sheet.cell(9, 1).kind, output::WorkbookCell::Kind::Number);
    EXPECT_EQ(sheet.cell(9, 1).number, Decimal::parse("9.25"));
}

TEST_F(ReportDevicesTest, PdfFileHoldsEveryPageOfTheRun) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    std::string path = root + "/temp/balances.pdf";
    ui.answer_file(path);
    choose(device::file_pdf);
    run();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::optional<std::string> pdf = test::pdf_text(path);
    ASSERT_TRUE(pdf);
    const std::string& text = *pdf;
    EXPECT_NE(text.find("BALANCES page 1"), std::string::npos) << text;
    EXPECT_NE(text.find("BALANCES page 2"), std::string::npos) << text;
    EXPECT_NE(text.find("C1009"), std::string::npos);
    EXPECT_NE(text.find("9.25"), std::string::npos);
}

// The PDF devices draw a run's pages as they are read back from its spool: the layout of
// every page (paper turned, type size) comes from the widest line and the longest page of
// the whole run, here both on its last page, so the file reads back word for word and box
// for box as the run laid out whole does; the spool goes, and an abandoned run leaves none.
TEST_F(ReportDevicesTest, PdfStreamedReadsBackAsTheWholeRun) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const auto files = [&] {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(app->program.reptemp_path))
            out.push_back(e.path().filename().string());
        return out;
    };
    const std::string streamed = root + "/streamed.pdf", whole = root + "/whole.pdf";
    ui.answer_file(streamed);
    choose(device::file_pdf);
    Session& s = *app;
    report_start(s, "Wide");
    report_line(s, "H", 0, 0, Value("WIDE  page 1"));
    report_line(s, "D", 2, 0, Value("C1001"));
    report_line(s, "H", 0, 0, Value("WIDE  page 2"));
    for (int line = 2; line <= 14; ++line) report_line(s, "D", line, 0, Value("C" + std::to_string(1000 + line)));
    report_line(s, "T", 15, 110, Value("END-OF-THE-WIDE-LINE"));
    report_end(ctx());
    EXPECT_TRUE(files().empty()) << "the spool is gone";

    ASSERT_TRUE(report_load(ctx(), 1));
    const ReportRun& run = *report_engine(*app).loaded;
    ASSERT_EQ(run.pages.size(), 2u);
    ASSERT_TRUE(qt::write_pdf(report_document(run), whole).ok);
    ASSERT_EQ(test::pdf_text(streamed), test::pdf_text(whole));
    EXPECT_NE(test::pdf_text(streamed)->find("END-OF-THE-WIDE-LINE"), std::string::npos);
    for (int page = 1; page <= 2; ++page) {
        const std::vector<test::PdfWord> a = test::pdf_words(streamed, page), b = test::pdf_words(whole, page);
        ASSERT_EQ(a.size(), b.size()) << page;
        ASSERT_FALSE(a.empty()) << page;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].text, b[k].text);
            EXPECT_DOUBLE_EQ(a[k].x_min, b[k].x_min) << a[k].text;
            EXPECT_DOUBLE_EQ(a[k].y_max, b[k].y_max) << a[k].text;
        }
    }
    EXPECT_GT(test::pdf_words(streamed, 1).at(0).x_max, 0);

    std::filesystem::remove(streamed);
    report_start(s, "Wide");
    report_line(s, "D", 0, 0, Value("C1001"));
    report_line(s, "D", 0, 0, Value("C1002"));
    report_clear(s);
    EXPECT_FALSE(std::filesystem::exists(streamed));
    EXPECT_TRUE(files().empty()) << "an abandoned run leaves no spool";
}

}  // namespace
}  // namespace acc::frame::testing

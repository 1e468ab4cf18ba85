// PDF and printer output: the text read back from the PDF (pdftotext -layout) must show the
// report's pages, lines and columns as the text report lays them out.
#include <cstdio>

#include "support/output_fixture.h"
#include "platform/qt/qt_fixture.h"
#include "platform/qt/qt_output.h"

namespace acc::qt {
namespace {

using output::PrintJob;
using output::TextDocument;
using output::TextPage;
using output::testing::TempDir;

// The test program's one application object, made before the devices would make their own.
class PdfOutput : public ::testing::Test {
protected:
    // application() keeps one static QApplication, so calling it before every test creates it once
    // and then hands back the same object.
    void SetUp() override { qt::testing::application(); }
};
using Printing = PdfOutput;

// Pages 1 and 2 hold 43 lines and page 3 holds 44, so a page break placed a line early or late
// shows up as a mismatch.
TextDocument three_page_report() {
    TextDocument doc;
    doc.title = "Trial Balance";
    doc.width = 90;
    for (int p = 1; p <= 3; ++p) {
        TextPage page;
        char head[128];
        // The heading takes 40 + 40 + 5 + 3 = 88 columns, inside the document's width of 90 and
        // the 128-byte buffer.
        std::snprintf(head, sizeof head, "%-40s%-40sPage %3d", "Demo Trading Ltd", "TRIAL BALANCE", p);
        page.lines.push_back(head);
        page.lines.push_back("");
        page.lines.push_back("Account   Name                                  Debit          Credit");
        for (int i = 0; i < 40; ++i) {
            char line[128];
            // An empty amount still fills its 14 columns, so the credit keeps its place when the
            // debit is blank. Odd rows end in blanks, which normalized() strips from both sides of
            // the comparison. Account numbers do not repeat: page 2, row 5 gives 1000 + 200 + 5 =
            // 1205.
            std::snprintf(line, sizeof line, "%-10d%-30s%14s  %14s", 1000 + p * 100 + i, "Sales - ledger",
                          i % 2 ? "1,234.50" : "", i % 2 ? "" : "98,765.43");
            page.lines.push_back(line);
        }
        if (p == 3) page.lines.push_back("               ***  end of Trial Balance report  ***");
        doc.pages.push_back(page);
    }
    return doc;
}

// Returns what the command wrote to its standard output. If the pipe cannot be opened the result
// is empty, and the exit status is dropped, so a failed tool shows up later as missing text.
std::string run(const std::string& cmd) {
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    if (p) pclose(p);
    return out;
}

// Character pitch of the PDF's fixed-pitch text, from the widest word's box.
double pdf_pitch(const std::string& pdf) {
    std::string boxes = run("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
    double pitch = 0;
    size_t best = 0, at = 0;
    while ((at = boxes.find("<word xMin=\"", at)) != std::string::npos) {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0, &y0, &x1, &y1);
        size_t open = boxes.find('>', at) + 1, close = boxes.find('<', open);
        std::string word = boxes.substr(open, close - open);
        // The longest word spreads the rounding of its coordinates over the most characters: 160
        // characters in a box 480 wide give a pitch of 3. A word with '&' is passed over because
        // the output writes such characters as entities, which would inflate its length.
        if (word.find('&') == std::string::npos && word.size() > best) {
            best = word.size();
            pitch = (x1 - x0) / static_cast<double>(word.size());
        }
        // Going on from the end of this word keeps find() from returning the same one forever.
        at = close;
    }
    return pitch;
}

using Pages = std::vector<std::vector<std::string>>;

// Trailing blanks and trailing empty lines removed, and the indentation that all lines
// share (the page margin, in the PDF's text) taken off.
Pages normalized(Pages pages) {
    // Starts at the largest value so that the first line with text sets it.
    size_t indent = std::string::npos;
    for (auto& pg : pages) {
        for (auto& l : pg) {
            while (!l.empty() && l.back() == ' ') l.pop_back();
            // Trailing blanks are gone by now, so a line of blanks alone is empty and cannot
            // affect the minimum. Lines starting at columns 6 and 21 give 6 and end up at 0 and
            // 15.
            if (!l.empty()) indent = std::min(indent, l.find_first_not_of(' '));
        }
        while (!pg.empty() && pg.back().empty()) pg.pop_back();
    }
    // A second pass, because the smallest indentation is known only once all pages have been read.
    for (auto& pg : pages)
        for (auto& l : pg)
            if (!l.empty()) l.erase(0, indent);
    while (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

// The PDF's text read at its own character pitch, page by page.
Pages pdf_pages(const std::string& pdf) {
    char pitch[32];
    std::snprintf(pitch, sizeof pitch, "%.4f", pdf_pitch(pdf));
    std::string out = run(std::string("pdftotext -layout -fixed ") + pitch + " '" + pdf + "' - 2>/dev/null");
    Pages pages(1);
    std::string line;
    for (char c : out) {
        if (c == '\f') {
            // pdftotext ends a page with a form feed, so the last one opens an extra empty page,
            // which normalized() drops.
            pages.emplace_back();
        } else if (c == '\n') {
            pages.back().push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return normalized(pages);
}

void expect_pages_match(const TextDocument& doc, const std::string& pdf) {
    Pages want;
    for (const auto& pg : doc.pages) want.push_back(pg.lines);
    want = normalized(want);
    Pages got = pdf_pages(pdf);
    // A different page count must stop the helper here, since the loop indexes both lists with the
    // same number.
    ASSERT_EQ(got.size(), want.size());
    for (size_t p = 0; p < got.size(); ++p) EXPECT_EQ(got[p], want[p]) << "page " << p + 1;
}

TEST_F(PdfOutput, ThreePagesReadBackAsLaidOut) {
    TempDir dir;
    TextDocument doc = three_page_report();
    std::string pdf = dir.file("tb.pdf");
    ASSERT_TRUE(write_pdf(doc, pdf).ok);
    expect_pages_match(doc, pdf);
}

TEST_F(PdfOutput, WideLandscapeReportKeepsItsColumns) {
    TempDir dir;
    TextDocument doc;
    doc.width = 160;
    doc.landscape = true;
    std::string ruler;
    // Sixteen blocks of ten characters make one unbroken word of 160, the full width of the
    // document.
    for (int i = 0; i < 16; ++i) ruler += std::to_string(i % 10) + "---------";
    // The ruler starts in column 0, so the shared indentation is 0 and the 150 blanks before
    // "Total" have to survive the round trip.
    doc.pages.push_back({{ruler, std::string(150, ' ') + "Total", "£ 12.50 net"}});
    ASSERT_TRUE(write_pdf(doc, dir.file("wide.pdf")).ok);
    expect_pages_match(doc, dir.file("wide.pdf"));
}

TEST_F(PdfOutput, UnwritablePathFails) {
    TextDocument doc = three_page_report();
    EXPECT_FALSE(write_pdf(doc, "/nonexistent-folder/x.pdf").ok);
}

TEST_F(Printing, PrintToPdfFileGoesThroughThePrinterPath) {
    TempDir dir;
    TextDocument doc = three_page_report();
    QtPrintService printers;
    PrintJob job;
    job.target = PrintJob::Target::PdfFile;
    job.pdf_path = dir.file("printed.pdf");
    ASSERT_TRUE(printers.print(doc, job).ok);
    expect_pages_match(doc, job.pdf_path);
}

TEST_F(Printing, UnknownNamedPrinterIsRefused) {
    QtPrintService printers;
    PrintJob job;
    job.target = PrintJob::Target::NamedPrinter;
    job.printer_name = "No Such Printer 4711";
    auto r = printers.print(three_page_report(), job);
    EXPECT_FALSE(r.ok);
    // The error must name the printer that was asked for, not just report a failure.
    EXPECT_NE(r.error.find("No Such Printer 4711"), std::string::npos);
}

}  // namespace
}  // namespace acc::qt

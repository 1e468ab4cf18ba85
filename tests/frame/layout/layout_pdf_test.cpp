// A document layout filled and written as a PDF through the Qt PDF maker, read back with
// pdftotext: the fixture invoice of 40 lines gives two pages, every line once, the headings
// on both pages and the totals on the last; wrapped notes and the tax table show their
// lines; a label sheet of 3 x 7 spills 25 labels onto two pages; barcodes come out as
// dark bars where their box is (the page as pixels, through pdftoppm).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "frame/layout/layout_output.h"
#include "support/frame_fixture.h"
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
        const std::string desc = test::invoice_item(i);
        EXPECT_EQ(test::occurrences(*one, desc) + test::occurrences(*two, desc), 1) << desc;
    }
    for (const std::string* page : {&*one, &*two}) {
        EXPECT_EQ(test::occurrences(*page, "INVOICE"), 1) << *page;
        EXPECT_EQ(test::occurrences(*page, "Description"), 1);
        EXPECT_EQ(test::occurrences(*page, "INV00042"), 1);
    }
    EXPECT_EQ(test::occurrences(*one, "Page 1 of 2"), 1);
    EXPECT_EQ(test::occurrences(*two, "Page 2 of 2"), 1);
    EXPECT_EQ(test::occurrences(*one, "Invoice Total"), 0);
    EXPECT_EQ(test::occurrences(*two, "Invoice Total"), 1);
    EXPECT_EQ(test::occurrences(*two, "1,000.00"), 1);
    EXPECT_EQ(test::occurrences(*two, "1,200.00"), 1);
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
    app->report.layout_devices.reset();
    EXPECT_FALSE(layout::output_report_form_to_pdf(*app, layout, test::invoice_source(1), root + "/y.pdf").ok());
    EXPECT_FALSE(std::filesystem::exists(root + "/y.pdf"));
}

// Page 1 of a PDF as grey pixels at 72 dots an inch (one pixel = 1/72 inch); empty when
// pdftoppm is missing or fails.
struct Grey {
    int width = 0, height = 0;
    std::string pixels;
    bool dark(double x_cm, double y_cm) const {
        int x = static_cast<int>(x_cm / 2.54 * 72), y = static_cast<int>(y_cm / 2.54 * 72);
        return x >= 0 && y >= 0 && x < width && y < height && static_cast<unsigned char>(pixels[y * width + x]) < 128;
    }
};
Grey first_page_pixels(const std::string& pdf) {
    Grey g;
    std::string out = pdf + "-page";
    if (std::system(("pdftoppm -gray -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + out + "' 2>/dev/null").c_str()) != 0)
        return g;
    std::ifstream in(out + ".pgm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> g.width >> g.height >> maxval;
    in.get();
    g.pixels.resize(static_cast<size_t>(g.width * g.height));
    in.read(g.pixels.data(), static_cast<std::streamsize>(g.pixels.size()));
    if (magic != "P5" || !in) g = Grey{};
    std::remove((out + ".pgm").c_str());
    return g;
}

TEST_F(LayoutPdfTest, NotesTaxTableBarcodeAndQrCodeReachThePdf) {
    using namespace layout;
    Layout l = test::invoice_layout();
    Element notes = element_at(ElementKind::Notes, 0, 0.2, 9, 1.3);  // three lines
    Element tax = element_at(ElementKind::TaxTable, 0, 1.6, 9, 1.4);
    tax.row_height = 0.45;
    tax.columns = {{"Tax code", "tx_desc", 4, "", Align::Left}, {"Tax", "tx_tax1", 3, "#,##0.00", Align::Right}};
    l.summary.elements.push_back(notes);
    l.summary.elements.push_back(tax);
    for (const Element& e : {test::image_at(ImageSource::Barcode, 11, 2.4, 7, 1.5, "th_ref"),
                             test::image_at(ImageSource::QrCode, 11, 4.2, 1.8, 1.8, "th_ref"),
                             test::image_at(ImageSource::Logo, 11, 0, 3, 1)})
        l.header.elements.push_back(e);
    ASSERT_TRUE(save_layout(l, layout_file(layout)).ok());
    std::ofstream(root + "/logo.pgm", std::ios::binary) << "P5\n30 10\n255\n" << std::string(300, '\0');  // black
    change_company(*app, [&](CompanyContext& c) { c.app_logo_f = root + "/logo.pgm"; });

    RecordSource src = test::invoice_source(3);
    src.header["th_notes"] = "Goods remain our property until paid in full. Please quote the invoice "
                             "number with your payment.\nThank you.\nThis line is beyond the third line of the box.";
    src.tax_rows = {{{"tx_desc", "Standard 20%"}, {"tx_tax1", "1234.5"}}, {{"tx_desc", "Reduced 5%"}, {"tx_tax1", "3.25"}},
                    {{"tx_desc", "Zero rated"}, {"tx_tax1", "0"}}};
    std::string path = root + "/notes.pdf";
    Result<std::string> r = output_report_form_to_pdf(*app, layout, src, path);
    ASSERT_TRUE(r.ok()) << r.reason();
    std::optional<std::string> text = test::pdf_text(path);
    ASSERT_TRUE(text);
    for (const char* words : {"Goods remain our property", "Please quote", "Thank you.", "Tax code", "Standard 20%", "1,234.50",
                              "Reduced 5%", "3.25"})
        EXPECT_EQ(test::occurrences(*text, words), 1) << words << "\n" << *text;
    EXPECT_EQ(test::occurrences(*text, "beyond the third line"), 0);  // does not fit the notes' box
    EXPECT_EQ(test::occurrences(*text, "Zero rated"), 0);             // does not fit the table's box
    // Every word of the notes is drawn inside the box, though the face drawn is wider than
    // the widths the lines were broken by.
    const double pt = 72 / 2.54, box_left = 1.5 * pt, box_right = (1.5 + 9) * pt;
    int notes_words = 0;
    for (const test::PdfWord& w : test::pdf_words(path, 1)) {
        if (w.y_min < (1.5 + 7 + 3 * 0.6) * pt || w.y_max > (1.5 + 7 + 3 * 0.6 + 1.6) * pt || w.x_min > 11 * pt) continue;
        ++notes_words;
        EXPECT_GE(w.x_min, box_left - 0.5) << w.text;
        EXPECT_LE(w.x_max, box_right + 0.5) << w.text;
    }
    EXPECT_GE(notes_words, 17);

    Grey g = first_page_pixels(path);
    if (g.width == 0) GTEST_SKIP() << "pdftoppm is not installed";
    const double x0 = 1.5 + 11, y0 = 1.5 + 2.4;  // the barcode's box on the sheet
    EXPECT_TRUE(g.dark(x0 + 0.02, y0 + 0.75));    // the start character's first bar
    int dark = 0, light = 0;
    for (double x = x0; x < x0 + 7; x += 2.54 / 72) (g.dark(x, y0 + 0.75) ? dark : light)++;
    EXPECT_GT(dark, 40);
    EXPECT_GT(light, 40);
    EXPECT_FALSE(g.dark(x0 - 0.3, y0 + 0.75));  // nothing drawn beside the box
    EXPECT_FALSE(g.dark(x0 + 3, y0 - 0.3));
    EXPECT_TRUE(g.dark(x0 + 0.05, y0 + 1.8 + 0.05));  // the QR code's finder pattern, top left
    EXPECT_TRUE(g.dark(x0 + 1.5, 1.5 + 0.5));         // the company's logo, taken by the output
}

TEST_F(LayoutPdfTest, LabelSheetOfThreeBySevenSpillsTwentyFiveLabelsOntoTwoPages) {
    using namespace layout;
    Layout l;
    l.title = "Barcode Labels";
    l.page.margins = {1.3, 1.3, 0.7, 0.7};
    l.page.labels = {3, 7, 6.35, 3.81, 6.6, 3.81, 1};
    l.detail.elements = {test::element_at(ElementKind::Field, 0.3, 0.2, 5.5, 0.5, "bc_sku"),
                         test::image_at(ImageSource::Barcode, 0.3, 0.9, 5.5, 2, "bc_bcode")};
    ASSERT_TRUE(save_layout(l, layout_file(layout)).ok());
    RecordSource src;
    for (int i = 1; i <= 25; ++i)
        src.rows.push_back({{"bc_sku", "LBL-" + std::to_string(100 + i)}, {"bc_bcode", "50" + std::to_string(100 + i)}});
    std::string path = root + "/labels.pdf";
    ASSERT_TRUE(output_report_form_to_pdf(*app, layout, src, path).ok());
    std::optional<std::string> one = test::pdf_text(path, 1, 1), two = test::pdf_text(path, 2, 2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(test::pdf_text(path, 3, 3).has_value());
    for (int i = 1; i <= 25; ++i) {
        std::string label = "LBL-" + std::to_string(100 + i);
        EXPECT_EQ(test::occurrences(*one, label), i <= 21 ? 1 : 0) << label;
        EXPECT_EQ(test::occurrences(*two, label), i <= 21 ? 0 : 1) << label;
    }
    // The first row of labels reads across the sheet.
    size_t a = one->find("LBL-101"), b = one->find("LBL-102"), c = one->find("LBL-103"), d = one->find("LBL-104");
    EXPECT_TRUE(a < b && b < c && c < d);
    EXPECT_EQ(one->substr(a, c + 7 - a).find('\n'), std::string::npos) << *one;
    Grey g = first_page_pixels(path);
    if (g.width == 0) GTEST_SKIP() << "pdftoppm is not installed";
    int bars = 0;
    for (int column = 0; column < 3; ++column)
        for (double x = 0.7 + column * 6.6 + 0.3; x < 0.7 + column * 6.6 + 5.8; x += 2.54 / 72)
            bars += g.dark(x, 1.3 + 6 * 3.81 + 1.9);  // the last row's barcodes
    EXPECT_GT(bars, 60);
}

}  // namespace
}  // namespace acc::frame::testing

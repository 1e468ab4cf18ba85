// The document layout format (round trip, refusals) and the layout engine (expressions,
// number pictures, pagination with repeated header and footer and the totals at the end).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/layout/layout.h"
#include "frame/layout/layout_fill.h"
#include "frame/layout/layout_output.h"
#include "support/invoice_layout.h"

namespace fs = std::filesystem;
using namespace acc::frame::layout;
using acc::frame::Result;

namespace {

// Every text item of a page, in the order drawn.
std::vector<std::string> texts(const FilledPage& p) {
    std::vector<std::string> out;
    // Items of other kinds are passed over, so an index into this list need not be the same as an
    // index into the page's items.
    for (const auto& it : p.items)
        if (it.kind == ItemKind::Text) out.push_back(it.text);
    return out;
}

// Compares complete item texts, so a title counts when it stands alone and not as a part of a
// longer text.
int count_on(const FilledPage& p, const std::string& text) {
    auto t = texts(p);
    return static_cast<int>(std::count(t.begin(), t.end(), text));
}

}  // namespace

TEST(LayoutFormat, SavedLayoutLoadsEqualAndSavesTheSameText) {
    Layout l = acc::test::invoice_layout();
    l.page.paper = Paper::Letter;
    l.page.orientation = Orientation::Landscape;
    // No two margins are alike, so a mix-up between them in the writer or the reader shows up as a
    // difference.
    l.page.margins = {1.25, 2.0, 0.8, 1.1};
    Element img;
    img.kind = ElementKind::Image;
    img.left = 14.2;
    img.width = 3.7;
    img.height = 1.9;
    img.file = "logo.png";
    l.header.elements.push_back(img);
    l.header.elements[1].font = {"Times", 11.5, true, true};

    fs::path file = fs::temp_directory_path() / "layout_roundtrip_test.json";
    ASSERT_TRUE(save_layout(l, file.string()).ok());
    Result<Layout> back = load_layout(file.string());
    // Stops the test on a refusal, since the result is dereferenced right after.
    ASSERT_TRUE(back.ok()) << back.reason();
    EXPECT_EQ(*back, l);
    EXPECT_EQ(layout_to_json(*back), layout_to_json(l));
    // The file is in the system's shared temporary folder, so the test has to delete it itself.
    fs::remove(file);
}

// Every kind of element and a label sheet, with values off their defaults, survive a save
// and a load; a file written before these fields existed loads with their defaults.
TEST(LayoutFormat, EveryElementKindAndALabelSheetRoundTrip) {
    Layout l = acc::test::invoice_layout();
    // Three across and seven down, labels of 6.35 x 3.81 cm, pitches of 6.6 and 3.9, starting at
    // the fourth label.
    l.page.labels = {3, 7, 6.35, 3.81, 6.6, 3.9, 4};
    auto element = [](ElementKind kind, double left) {
        Element e;
        e.kind = kind;
        e.left = left;
        e.top = 0.25;
        e.width = 4;
        e.height = 2;
        return e;
    };
    Element msg = element(ElementKind::Message, 0);
    msg.text = "th_message2";
    msg.font = {"Times", 9, false, true};
    msg.align = Align::Centre;
    Element notes = element(ElementKind::Notes, 4);
    Element tax = element(ElementKind::TaxTable, 8);
    tax.columns = {{"Code", "tx_taxcode", 1.5, "", Align::Left}, {"Tax", "tx_tax1", 2.5, "#,##0.00", Align::Right}};
    tax.row_height = 0.45;
    l.summary.elements.push_back(msg);
    l.summary.elements.push_back(notes);
    l.summary.elements.push_back(tax);
    // Numbers are cast to enumerators so that all five picture sources are covered; the symbology
    // takes every second value up to 8 and the QR level starts again at 0 after 3.
    for (int s = 0; s < 5; ++s) {
        Element img = element(ElementKind::Image, 12 + s);
        img.source = static_cast<ImageSource>(s);
        img.file = "pic" + std::to_string(s) + ".png";
        img.text = "th_ifile" + std::to_string(s);
        img.symbology = static_cast<Symbology>(s * 2);
        img.qr_level = static_cast<QrLevel>(s % 4);
        l.header.elements.push_back(img);
    }
    std::string text = layout_to_json(l);
    Result<Layout> back = layout_from_json(text);
    ASSERT_TRUE(back.ok()) << back.reason();
    EXPECT_EQ(*back, l);
    EXPECT_EQ(layout_to_json(*back), text);
    // Pins the names as written in the file, which a round trip alone would not notice changing.
    EXPECT_NE(text.find("\"tax_table\""), std::string::npos);
    EXPECT_NE(text.find("\"qrcode\""), std::string::npos);

    const std::string old = R"({"format": "acc-layout", "version": 1, "title": "Old",
        "page": {"paper": "A4", "orientation": "portrait",
                 "margins": {"top": 1, "bottom": 1, "left": 1, "right": 1}},
        "bands": {"header": {"height": 3, "elements": [
                      {"type": "image", "left": 0, "top": 0, "width": 3, "height": 2, "file": "logo.png"}]},
                  "detail": {"height": 0.5, "elements": []},
                  "summary": {"height": 0, "elements": [
                      {"type": "tax_table", "left": 0, "top": 0, "width": 8, "height": 2}]},
                  "footer": {"height": 0, "elements": []}}})";
    // The text leaves out the label sheet, the picture's source and code settings, and the table's
    // columns and row height; the checks below show what each becomes.
    Result<Layout> loaded = layout_from_json(old);
    ASSERT_TRUE(loaded.ok()) << loaded.reason();
    EXPECT_FALSE(loaded->page.labels.is_labels());
    const Element& img = loaded->header.elements.at(0);
    EXPECT_EQ(img.source, ImageSource::File);
    EXPECT_EQ(img.file, "logo.png");
    EXPECT_EQ(img.symbology, Symbology::Code128);
    EXPECT_EQ(img.qr_level, QrLevel::M);
    EXPECT_TRUE(loaded->summary.elements.at(0).columns.empty());
    EXPECT_DOUBLE_EQ(loaded->summary.elements.at(0).row_height, 0.5);
    Result<Layout> again = layout_from_json(layout_to_json(*loaded));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *loaded);
}

TEST(LayoutFormat, RefusesWhatIsNotALayout) {
    std::string good = layout_to_json(acc::test::invoice_layout());
    // Each call starts from the valid text again, so the changes do not add up. A search text that
    // is not there makes replace throw, which fails the test instead of testing an unchanged
    // layout.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    for (const std::string& text : {std::string("{not json"), std::string("{}"),
                                    with("\"acc-layout\"", "\"other\""), with("\"field\"", "\"barcode\""),
                                    with("\"A4\"", "\"A9\""), with("\"summary\"", "\"sidebar\""),
                                    with("\"across\": 0", "\"across\": -2"),
                                    with("\"across\": 0", "\"across\": 3")}) {  // three across, no rows
        Result<Layout> r = layout_from_json(text);
        EXPECT_FALSE(r.ok()) << text.substr(0, 60);
        EXPECT_FALSE(r.reason().empty());
    }
    EXPECT_FALSE(check_report((fs::temp_directory_path() / "no_such_layout").string()));
}

TEST(LayoutFill, NumberPicturesAndExpressions) {
    struct Case { const char* value; const char* format; const char* want; };
    // Covers grouping by thousands, halves rounded away from zero (12.5 to 13), a carry into a new
    // digit (999.995 to 1000.00), the empty picture, and a value that is not a number and stays as
    // it is.
    for (const Case& c : {Case{"1234567.5", "#,##0.00", "1,234,567.50"}, Case{"-1234.555", "#,##0.00", "-1,234.56"},
                          Case{"999.995", "0.00", "1000.00"}, Case{"12.5", "0", "13"}, Case{"42", "", "42"},
                          Case{"abc", "0.00", "abc"}, Case{"0", "#,##0.00", "0.00"}})
        EXPECT_EQ(format_number(c.value, c.format), c.want) << c.value << " " << c.format;

    RecordSource src = acc::test::invoice_source(3);
    const Record& row = src.rows[1];
    EXPECT_EQ(evaluate("td_desc", "", src, &row, 1, 1), "Item 002");
    // The row has no th_ref of its own, so the name is looked up in the header.
    EXPECT_EQ(evaluate("th_ref", "", src, &row, 1, 1), "INV00042");       // header seen from a row
    EXPECT_EQ(evaluate("'Ref: ' + th_ref + \" (a+b)\"", "", src, nullptr, 1, 1), "Ref: INV00042 (a+b)");
    EXPECT_EQ(evaluate("sum(td_net)", "#,##0.00", src, nullptr, 1, 1), "75.00");
    // The names page and pages stand for the last two arguments, here 2 and 3.
    EXPECT_EQ(evaluate("'Page ' + page + ' of ' + pages", "", src, nullptr, 2, 3), "Page 2 of 3");
    EXPECT_EQ(evaluate("no_such_field", "", src, &row, 1, 1), "");
}

TEST(LayoutFill, FortyLinesMakeTwoPagesWithEveryLineOnceAndTotalsLast) {
    FilledDocument doc = fill_layout(acc::test::invoice_layout(), acc::test::invoice_source(40));
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.width, 21.0);
    for (int i = 1; i <= 40; ++i) {
        std::string desc = "Item " + std::string(i < 10 ? "00" : "0") + std::to_string(i);
        // Adding both pages proves two things at once: no line is dropped at the page break and
        // none is repeated after it.
        EXPECT_EQ(count_on(doc.pages[0], desc) + count_on(doc.pages[1], desc), 1) << desc;
    }
    EXPECT_EQ(count_on(doc.pages[0], "Item 031"), 1);  // 31 lines fill the first page
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(count_on(doc.pages[p], "Description"), 1);
        EXPECT_EQ(count_on(doc.pages[p], "INV00042"), 1);
        EXPECT_EQ(count_on(doc.pages[p], "Page " + std::to_string(p + 1) + " of 2"), 1);
    }
    // The totals belong after the last line, so a page that is followed by another must not show
    // them.
    EXPECT_EQ(count_on(doc.pages[0], "Invoice Total"), 0);
    EXPECT_EQ(count_on(doc.pages[1], "Invoice Total"), 1);
    EXPECT_EQ(count_on(doc.pages[1], "1,000.00"), 1);  // sum of the lines
    EXPECT_EQ(count_on(doc.pages[1], "1,200.00"), 1);

    // Positions: lines run down from below the header, within the page body.
    const PageItem* first = nullptr;
    const PageItem* last = nullptr;
    for (const auto& it : doc.pages[0].items) {
        if (it.text == "Item 001") first = &it;
        if (it.text == "Item 031") last = &it;
    }
    // Both lines must have been found before their positions are read through the pointers.
    ASSERT_TRUE(first && last);
    EXPECT_NEAR(first->y, 1.5 + 7.0, 1e-9);
    EXPECT_NEAR(first->x, 1.5 + 2.2, 1e-9);
    EXPECT_NEAR(last->y + 0.6, 29.7 - 1.5 - 1.0 - 0.1, 1e-9);
}

TEST(LayoutFill, TotalsMoveToANewPageWhenTheyDoNotFit) {
    struct Case { int lines; size_t pages; };
    // The limit is between 26 and 27 lines: they leave 3.1 and 2.5 cm of the 18.7 cm body, and the
    // totals fit in the first alone. 62 lines fill two pages exactly, which pushes the totals to a
    // third. An invoice without lines still gets its page.
    for (const Case& c : {Case{0, 1}, Case{26, 1}, Case{27, 2}, Case{31, 2}, Case{62, 3}}) {
        FilledDocument doc = fill_layout(acc::test::invoice_layout(), acc::test::invoice_source(c.lines));
        ASSERT_EQ(doc.pages.size(), c.pages) << c.lines;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(count_on(doc.pages[p], "Description"), 1);
            // The totals are expected once, on the last page, whether they share it with lines or
            // stand there alone.
            EXPECT_EQ(count_on(doc.pages[p], "Invoice Total"), p + 1 == c.pages ? 1 : 0) << c.lines;
        }
    }
    // A detail band taller than the page body still gives one line a page.
    Layout tall = acc::test::invoice_layout();
    // No page can hold a band of 30 cm, so each of the three lines is placed on a page regardless,
    // and the totals follow on the fourth.
    tall.detail.height = 30;
    EXPECT_EQ(fill_layout(tall, acc::test::invoice_source(3)).pages.size(), 4u);
}

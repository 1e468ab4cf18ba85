// The document layout format (round trip, refusals) and the layout engine (expressions,
// number pictures, pagination with repeated header and footer and the totals at the end,
// wrapped message and notes, tax tables, label sheets, barcodes, QR codes and pictures).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "frame/layout/layout.h"
#include "frame/layout/layout_fill.h"
#include "frame/layout/layout_output.h"
#include "frame/layout/text_wrap.h"
#include "support/invoice_layout.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using namespace acc::frame::layout;
using acc::frame::Result;

namespace {

// Every text item of a page, in the order drawn.
std::vector<std::string> texts(const FilledPage& p) {
    std::vector<std::string> out;
    // Picture items carry the path of their file in the same text field, so without the check on
    // kind those paths would mix with the printed words.
    for (const auto& it : p.items)
        if (it.kind == ItemKind::Text) out.push_back(it.text);
    return out;
}

// The whole text of an item has to match, not a part of it. Adding the counts of several pages
// shows whether a line was lost (0) or printed twice (2).
int count_on(const FilledPage& p, const std::string& text) {
    auto t = texts(p);
    return static_cast<int>(std::count(t.begin(), t.end(), text));
}

}  // namespace

TEST(LayoutFormat, SavedLayoutLoadsEqualAndSavesTheSameText) {
    Layout l = acc::test::invoice_layout();
    l.page.paper = Paper::Letter;
    l.page.orientation = Orientation::Landscape;
    // Four different margins and several fractions make the comparison strict: a margin read into
    // another's place, or a number written with too few digits, would break equality.
    l.page.margins = {1.25, 2.0, 0.8, 1.1};
    Element img;
    img.kind = ElementKind::Image;
    img.left = 14.2;
    img.width = 3.7;
    img.height = 1.9;
    img.file = "logo.png";
    l.header.elements.push_back(img);
    l.header.elements[1].font = {"Times", 11.5, true, true};

    const acc::testing::TempFolder tmp("layout");
    const fs::path file = tmp / "layout_roundtrip_test.json";
    ASSERT_TRUE(save_layout(l, file.string()).ok());
    Result<Layout> back = load_layout(file.string());
    // An ASSERT, because a refused load holds no layout and the next lines dereference the result.
    ASSERT_TRUE(back.ok()) << back.reason();
    EXPECT_EQ(*back, l);
    // Comparing the text as well catches a lost field that the layout's own comparison might not
    // look at.
    EXPECT_EQ(layout_to_json(*back), layout_to_json(l));
}

// Every kind of element and a label sheet, with values off their defaults, survive a save
// and a load; a file written before these fields existed loads with their defaults.
TEST(LayoutFormat, EveryElementKindAndALabelSheetRoundTrip) {
    Layout l = acc::test::invoice_layout();
    // In order: labels across and down, label width and height, pitch across and down, and the
    // first label to use. The numbers all differ, so two swapped fields cannot go unnoticed.
    l.page.labels = {3, 7, 6.35, 3.81, 6.6, 3.9, 4};
    auto element = [](ElementKind kind, double left) { return element_at(kind, left, 0.25, 4, 2); };
    Element msg = element(ElementKind::Message, 0);
    msg.text = "th_message2";
    msg.font = {"Times", 9, false, true};
    msg.align = Align::Centre;
    Element notes = element(ElementKind::Notes, 4);
    Element tax = element(ElementKind::TaxTable, 8);
    // A column is its title, the expression for its cells, its width in cm, a number picture and
    // its alignment. An empty picture leaves the value as it is.
    tax.columns = {{"Code", "tx_taxcode", 1.5, "", Align::Left}, {"Tax", "tx_tax1", 2.5, "#,##0.00", Align::Right}};
    tax.row_height = 0.45;
    l.summary.elements.push_back(msg);
    l.summary.elements.push_back(notes);
    l.summary.elements.push_back(tax);
    // The casts walk the enumerators by number: sources 0 to 4, symbologies 0, 2, 4, 6, 8 and QR
    // levels 0, 1, 2, 3, 0. Reordering or inserting enumerators changes which ones are covered
    // here.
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
    // These names are part of the file format. A name changed in both the writer and the reader
    // would still pass the round trip above, yet would make stored files unreadable.
    EXPECT_NE(text.find("\"tax_table\""), std::string::npos);
    EXPECT_NE(text.find("\"qrcode\""), std::string::npos);

    // There is no label sheet here, the picture has no source, symbology or QR level, and the tax
    // table has neither columns nor a row height. The loader has to fill in each of these and must
    // not refuse the file.
    const std::string old = R"({"format": "acc-layout", "version": 1, "title": "Old",
        "page": {"paper": "A4", "orientation": "portrait",
                 "margins": {"top": 1, "bottom": 1, "left": 1, "right": 1}},
        "bands": {"header": {"height": 3, "elements": [
                      {"type": "image", "left": 0, "top": 0, "width": 3, "height": 2, "file": "logo.png"}]},
                  "detail": {"height": 0.5, "elements": []},
                  "summary": {"height": 0, "elements": [
                      {"type": "tax_table", "left": 0, "top": 0, "width": 8, "height": 2}]},
                  "footer": {"height": 0, "elements": []}}})";
    Result<Layout> loaded = layout_from_json(old);
    ASSERT_TRUE(loaded.ok()) << loaded.reason();
    EXPECT_FALSE(loaded->page.labels.is_labels());
    const Element& img = loaded->header.elements.at(0);
    EXPECT_EQ(img.source, ImageSource::File);
    EXPECT_EQ(img.file, "logo.png");
    EXPECT_EQ(img.symbology, Symbology::Code128);
    EXPECT_EQ(img.qr_level, QrLevel::M);
    // Missing columns stay an empty list; the loader does not put a standard set in their place.
    EXPECT_TRUE(loaded->summary.elements.at(0).columns.empty());
    EXPECT_DOUBLE_EQ(loaded->summary.elements.at(0).row_height, 0.5);
    // The filled-in defaults must survive being saved again, so that opening and saving an old
    // file does not change its layout.
    Result<Layout> again = layout_from_json(layout_to_json(*loaded));
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(*again, *loaded);
}

TEST(LayoutFormat, RefusesWhatIsNotALayout) {
    std::string good = layout_to_json(acc::test::invoice_layout());
    // Changes the first occurrence in a valid text, so each case has a single thing wrong with it.
    // The searched text must occur in the saved layout: if find fails, replace throws
    // std::out_of_range and the test fails, so a renamed key cannot turn a case into a silent
    // pass.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The last two cases are refused for different reasons: -2 is out of range by itself, while 3
    // is a usable number that does not go with zero labels down.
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
    // Halves round away from zero: 12.5 gives 13, where rounding to even would give 12, and
    // -1234.555 gives -1,234.56. A carry may add a digit (999.995 to 1000.00), an empty picture
    // changes nothing, and text that is no number passes through as it is.
    for (const Case& c : {Case{"1234567.5", "#,##0.00", "1,234,567.50"}, Case{"-1234.555", "#,##0.00", "-1,234.56"},
                          Case{"999.995", "0.00", "1000.00"}, Case{"12.5", "0", "13"}, Case{"42", "", "42"},
                          Case{"abc", "0.00", "abc"}, Case{"0", "#,##0.00", "0.00"}})
        EXPECT_EQ(format_number(c.value, c.format), c.want) << c.value << " " << c.format;

    RecordSource src = acc::test::invoice_source(3);
    const Record& row = src.rows[1];
    // The last two arguments are the page number and the number of pages. The row pointer selects
    // the line whose fields are visible, and null means that no line is current, as in the calls
    // below.
    EXPECT_EQ(evaluate("td_desc", "", src, &row, 1, 1), "Item 002");
    EXPECT_EQ(evaluate("th_ref", "", src, &row, 1, 1), "INV00042");       // header seen from a row
    // Either kind of quote opens a literal, and the plus sign and brackets inside it are plain
    // text, not operators.
    EXPECT_EQ(evaluate("'Ref: ' + th_ref + \" (a+b)\"", "", src, nullptr, 1, 1), "Ref: INV00042 (a+b)");
    // The sum runs over the rows of the source itself, so it needs no current row.
    EXPECT_EQ(evaluate("sum(td_net)", "#,##0.00", src, nullptr, 1, 1), "75.00");
    EXPECT_EQ(evaluate("'Page ' + page + ' of ' + pages", "", src, nullptr, 2, 3), "Page 2 of 3");
    // An unknown name gives empty text, not an error, so a document still prints when a field is
    // missing.
    EXPECT_EQ(evaluate("no_such_field", "", src, &row, 1, 1), "");
}

TEST(LayoutFill, FortyLinesMakeTwoPagesWithEveryLineOnceAndTotalsLast) {
    FilledDocument doc = fill_layout(acc::test::invoice_layout(), acc::test::invoice_source(40));
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_DOUBLE_EQ(doc.width, 21.0);
    for (int i = 1; i <= 40; ++i) {
        // Pads the number to three digits as the fixture does: 7 becomes 007 and 40 becomes 040.
        // This holds up to 99 lines.
        std::string desc = "Item " + std::string(i < 10 ? "00" : "0") + std::to_string(i);
        EXPECT_EQ(count_on(doc.pages[0], desc) + count_on(doc.pages[1], desc), 1) << desc;
    }
    EXPECT_EQ(count_on(doc.pages[0], "Item 031"), 1);  // 31 lines fill the first page
    // Header and footer are repeated on both pages. The footer prints the number of pages, which
    // depends on how all the lines and the totals were divided.
    for (size_t p = 0; p < 2; ++p) {
        EXPECT_EQ(count_on(doc.pages[p], "Description"), 1);
        EXPECT_EQ(count_on(doc.pages[p], "INV00042"), 1);
        EXPECT_EQ(count_on(doc.pages[p], "Page " + std::to_string(p + 1) + " of 2"), 1);
    }
    EXPECT_EQ(count_on(doc.pages[0], "Invoice Total"), 0);
    EXPECT_EQ(count_on(doc.pages[1], "Invoice Total"), 1);
    // The total covers the lines of both pages, not just the nine (40 - 31) printed on this one.
    EXPECT_EQ(count_on(doc.pages[1], "1,000.00"), 1);  // sum of the lines
    EXPECT_EQ(count_on(doc.pages[1], "1,200.00"), 1);

    // Positions: lines run down from below the header, within the page body.
    const PageItem* first = nullptr;
    const PageItem* last = nullptr;
    // The pointers refer to items inside doc, which must stay unchanged while they are in use.
    for (const auto& it : doc.pages[0].items) {
        if (it.text == "Item 001") first = &it;
        if (it.text == "Item 031") last = &it;
    }
    ASSERT_TRUE(first && last);
    // The top margin of 1.5 plus the header band of 7.0 puts the first line at 8.5 cm from the top
    // of the sheet.
    EXPECT_NEAR(first->y, 1.5 + 7.0, 1e-9);
    EXPECT_NEAR(first->x, 1.5 + 2.2, 1e-9);
    // The A4 height of 29.7 less the bottom margin 1.5 and the footer 1.0 ends the body at 27.2.
    // From 8.5 that leaves 18.7 cm, and 31 lines of 0.6 take 18.6, so the last line ends 0.1 above
    // the footer.
    EXPECT_NEAR(last->y + 0.6, 29.7 - 1.5 - 1.0 - 0.1, 1e-9);
}

TEST(LayoutFill, TotalsMoveToANewPageWhenTheyDoNotFit) {
    struct Case { int lines; size_t pages; };
    // The body has 18.7 cm. After 26 lines (15.6) the remaining 3.1 holds the totals, but after 27
    // lines the remaining 2.5 does not. With 31 or 62 lines the pages are full and the totals get
    // a page of their own. No lines at all still give one page with headings and totals.
    for (const Case& c : {Case{0, 1}, Case{26, 1}, Case{27, 2}, Case{31, 2}, Case{62, 3}}) {
        FilledDocument doc = fill_layout(acc::test::invoice_layout(), acc::test::invoice_source(c.lines));
        ASSERT_EQ(doc.pages.size(), c.pages) << c.lines;
        for (size_t p = 0; p < doc.pages.size(); ++p) {
            EXPECT_EQ(count_on(doc.pages[p], "Description"), 1);
            EXPECT_EQ(count_on(doc.pages[p], "Invoice Total"), p + 1 == c.pages ? 1 : 0) << c.lines;
        }
    }
    // A detail band taller than the page body still gives one line a page.
    Layout tall = acc::test::invoice_layout();
    // 30 cm is more than the 18.7 cm body. An engine that waited for a page with enough room would
    // not come to an end; here three lines take three pages and the totals a fourth.
    tall.detail.height = 30;
    EXPECT_EQ(fill_layout(tall, acc::test::invoice_source(3)).pages.size(), 4u);
}

namespace {

using acc::test::element_at;
using acc::test::image_at;

// A page with nothing but the header band holding the elements, margins 1 cm.
Layout header_only(std::vector<Element> elements) {
    // With a margin of 1 cm, an element at (x, y) in the band is drawn at (x + 1, y + 1) on the
    // page, which is where the leading 1 in the expected positions comes from.
    Layout l;
    l.page.margins = {1, 1, 1, 1};
    l.header.height = 20;
    l.header.elements = std::move(elements);
    return l;
}

// The pointers lead into p.items, so the page must be a named object that outlives them and is not
// changed or reassigned meanwhile.
std::vector<const PageItem*> of_kind(const FilledPage& p, ItemKind kind) {
    std::vector<const PageItem*> out;
    for (const auto& it : p.items)
        if (it.kind == kind) out.push_back(&it);
    return out;
}

}  // namespace

TEST(LayoutFill, MessageAndNotesWrapIntoTheirBox) {
    // 10 point lines are 0.4233 cm high: three fit in 1.3 cm.
    Element msg = element_at(ElementKind::Message, 0, 0, 5, 1.3);
    Element notes = element_at(ElementKind::Notes, 6, 0, 3, 5);
    RecordSource src;
    // The element has no expression, so its text comes from the default field for its kind:
    // "message" here and "th_notes" for the notes.
    src.header["message"] =
        "Thank you for your order. Payment is due within thirty days of the invoice date; "
        "late payments carry interest at the statutory rate.";
    src.header["th_notes"] = "Deliver to the rear entrance\n\nAskForMrSupercalifragilistic";
    FilledPage page = fill_layout(header_only({msg, notes}), src).pages.at(0);
    auto lines = texts(page);

    std::vector<std::string> message(lines.begin(), lines.begin() + 3);
    EXPECT_EQ(message[0].rfind("Thank you for your order.", 0), 0u) << message[0];
    // Wrapping drops the space at each break, so putting one space back between the lines must
    // give the original text again.
    std::string joined;
    for (size_t i = 0; i < message.size(); ++i) {
        // Using i as an index into page.items works because the message was listed first and its
        // lines are the first items drawn.
        const PageItem& it = page.items[i];
        EXPECT_LE(text_width(it.text, it.font), 5 + 1e-9) << it.text;
        EXPECT_NEAR(it.y, 1 + i * line_height(msg.font), 1e-9);
        EXPECT_NEAR(it.x, 1, 1e-9);
        joined += (i ? " " : "") + it.text;
    }
    // The three lines are the text's start, word for word; the rest does not fit the box.
    EXPECT_EQ(src.header["message"].rfind(joined, 0), 0u) << joined;
    EXPECT_LT(joined.size(), src.header["message"].size());

    // The notes keep their empty line and break a word wider than the box.
    std::vector<std::string> rest(lines.begin() + 3, lines.end());
    // Two lines for the first paragraph, one empty line, and at least two pieces of the long word.
    ASSERT_GE(rest.size(), 5u);
    EXPECT_EQ(rest[0], "Deliver to the rear");
    EXPECT_EQ(rest[1], "entrance");
    EXPECT_EQ(rest[2], "");
    std::string word;
    // The pieces are joined with nothing between them: a word cut to fit gains no hyphen and loses
    // no letter.
    for (size_t i = 3; i < rest.size(); ++i) word += rest[i];
    EXPECT_EQ(word, "AskForMrSupercalifragilistic");
    for (const auto* it : of_kind(page, ItemKind::Text)) EXPECT_LE(text_width(it->text, it->font), it->width + 1e-9);

    // Bold text is wider; the expression of the element wins over the default field.
    Font bold;
    bold.bold = true;
    EXPECT_GT(text_width("Total", bold), text_width("Total", Font{}));
    // The header still holds "message", so falling back to the default field would show up as the
    // old text.
    msg.text = "'Fixed: ' + th_ref";
    src.header["th_ref"] = "INV1";
    EXPECT_EQ(texts(fill_layout(header_only({msg}), src).pages.at(0)), std::vector<std::string>{"Fixed: INV1"});
}

TEST(LayoutFill, TaxTableShowsOneLinePerTaxCodeWithinItsBox) {
    Element tax = element_at(ElementKind::TaxTable, 2, 1, 8, 1.5);
    tax.row_height = 0.5;
    tax.columns = {{"Code", "tx_taxcode", 1.5, "", Align::Left},
                   {"Rate", "tx_rate1", 2, "0.00", Align::Right},
                   {"Tax", "tx_tax1", 2.5, "#,##0.00", Align::Right},
                   {"", "'of ' + th_ref", 2, "", Align::Left}};
    RecordSource src;
    src.header["th_ref"] = "INV9";
    // The codes have a leading space, which must reach the page: a column without a picture is not
    // trimmed.
    src.tax_rows = {{{"tx_taxcode", " 1"}, {"tx_rate1", "20"}, {"tx_tax1", "1234.5"}},
                    {{"tx_taxcode", " 2"}, {"tx_rate1", "5"}, {"tx_tax1", "3.25"}},
                    {{"tx_taxcode", " 0"}, {"tx_rate1", "0"}, {"tx_tax1", "0"}}};
    FilledPage page = fill_layout(header_only({tax}), src).pages.at(0);
    // Heading and two rows fill 1.5 cm; the third tax code does not fit.
    EXPECT_EQ(texts(page), (std::vector<std::string>{"Code", "Rate", "Tax", "", " 1", "20.00", "1,234.50", "of INV9",
                                                     " 2", "5.00", "3.25", "of INV9"}));
    EXPECT_TRUE(page.items[0].font.bold);
    EXPECT_FALSE(page.items[4].font.bold);
    // Four cells make a line, so item 10 is the third cell of the third line. Its x is margin 1 +
    // box 2 + the column widths 1.5 and 2 = 6.5; its y is margin 1 + box 1 + two lines of 0.5 = 3.
    const PageItem& tax2 = page.items[10];
    EXPECT_NEAR(tax2.x, 1 + 2 + 1.5 + 2, 1e-9);
    EXPECT_NEAR(tax2.y, 1 + 1 + 2 * 0.5, 1e-9);
    EXPECT_EQ(tax2.align, Align::Right);

    // Without titles there is no heading line; without tax rows nothing at all.
    for (auto& c : tax.columns) c.title.clear();
    EXPECT_EQ(texts(fill_layout(header_only({tax}), src).pages.at(0)).size(), 12u);
    src.tax_rows.clear();
    EXPECT_TRUE(fill_layout(header_only({tax}), src).pages.at(0).items.empty());
}

TEST(LayoutFill, LabelSheetFillsOneLabelPerRowAcrossThenDown) {
    Layout l;
    l.page.margins = {1.3, 1.3, 0.7, 0.7};
    l.page.labels = {3, 7, 6.35, 3.81, 6.6, 3.81, 1};
    Element code = element_at(ElementKind::Field, 0.2, 0.3, 6, 0.5);
    code.text = "bc_sku";
    Element heading = element_at(ElementKind::Text, 0, 0, 5, 0.5);  // the header band is not drawn
    heading.text = "HEADING";
    l.header.height = 2;
    l.header.elements = {heading};
    l.detail.elements = {code};
    RecordSource src;
    // A sheet holds 3 x 7 = 21 labels, so 25 rows leave four for the second sheet.
    for (int i = 1; i <= 25; ++i) src.rows.push_back({{"bc_sku", "SKU" + std::to_string(i)}});

    FilledDocument doc = fill_layout(l, src);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(texts(doc.pages[0]).size(), 21u);
    EXPECT_EQ(texts(doc.pages[1]), (std::vector<std::string>{"SKU22", "SKU23", "SKU24", "SKU25"}));
    struct Where { size_t page, item; double x, y; };
    // Each label draws a single item, so the item index is the label's position counted from 0.
    // Item 2 ends the first row, item 3 begins the second one pitch lower, and item 20 is the last
    // label, in column 2 and row 6. The positions use the pitch of 6.6, not the label width of
    // 6.35.
    for (const Where& w : {Where{0, 0, 0.7 + 0.2, 1.3 + 0.3}, Where{0, 2, 0.7 + 2 * 6.6 + 0.2, 1.3 + 0.3},
                           Where{0, 3, 0.7 + 0.2, 1.3 + 3.81 + 0.3}, Where{0, 20, 0.7 + 2 * 6.6 + 0.2, 1.3 + 6 * 3.81 + 0.3},
                           Where{1, 3, 0.7 + 0.2, 1.3 + 3.81 + 0.3}}) {
        const PageItem& it = doc.pages[w.page].items.at(w.item);
        EXPECT_NEAR(it.x, w.x, 1e-9) << it.text;
        EXPECT_NEAR(it.y, w.y, 1e-9) << it.text;
    }

    // A part-used sheet: starting at label 20, two labels end the first sheet.
    l.page.labels.start = 20;
    src.rows.resize(3);
    doc = fill_layout(l, src);
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(texts(doc.pages[0]), (std::vector<std::string>{"SKU1", "SKU2"}));
    EXPECT_NEAR(doc.pages[0].items[0].x, 0.7 + 6.6 + 0.2, 1e-9);
    EXPECT_NEAR(doc.pages[1].items[0].x, 0.7 + 0.2, 1e-9);
    // No rows: one empty sheet; a start beyond the sheet counts as the first label;
    // no pitch takes the label's size.
    src.rows.clear();
    doc = fill_layout(l, src);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.pages[0].items.empty());
    // Two by two labels of 5 x 4 cm with both pitches zero. Start 9 lies beyond the four labels,
    // so A, B and C take the first three; B is 5 cm to the right of A and C is 4 cm below it.
    l.page.labels = {2, 2, 5, 4, 0, 0, 9};
    src.rows = {{{"bc_sku", "A"}}, {{"bc_sku", "B"}}, {{"bc_sku", "C"}}};
    doc = fill_layout(l, src);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NEAR(doc.pages[0].items[1].x, 0.7 + 5 + 0.2, 1e-9);
    EXPECT_NEAR(doc.pages[0].items[2].y, 1.3 + 4 + 0.3, 1e-9);
}

TEST(LayoutFill, BarcodesAndQrCodesAreFilledRectanglesInTheirBox) {
    Element bar = image_at(ImageSource::Barcode, 2, 1, 6.8, 1.5, "td_code");
    Element qr = image_at(ImageSource::QrCode, 10, 1, 4, 2, "'HEL' + 'LO'");
    RecordSource src;
    src.header["td_code"] = "ABC";
    FilledPage page = fill_layout(header_only({bar}), src).pages.at(0);
    // Code 128 "ABC": 68 modules of 0.1 cm, 19 bars the whole height of the box.
    auto bars = of_kind(page, ItemKind::Fill);
    // A start code, three letters and a checksum have three bars in 11 modules each, and the stop
    // code has four bars in 13: 5 x 3 + 4 = 19 bars and 5 x 11 + 13 = 68 modules.
    ASSERT_EQ(bars.size(), 19u);
    // The bars reach both edges of the box; no quiet zone is taken from its width, so a layout has
    // to leave that space around the element.
    EXPECT_NEAR(bars.front()->x, 3, 1e-9);
    EXPECT_NEAR(bars.back()->x + bars.back()->width, 3 + 6.8, 1e-9);
    for (const auto* b : bars) {
        EXPECT_NEAR(b->y, 2, 1e-9);
        EXPECT_NEAR(b->height, 1.5, 1e-9);
        double modules = b->width / 0.1;
        EXPECT_NEAR(modules, std::round(modules), 1e-9);
        EXPECT_GE(std::round(modules), 1);
        EXPECT_LE(std::round(modules), 4);  // a Code 128 bar is one to four modules wide
    }

    // QR version 1 (21 modules) in the largest square of the 4 x 2 box, centred.
    page = fill_layout(header_only({qr}), src).pages.at(0);
    auto modules = of_kind(page, ItemKind::Fill);
    ASSERT_FALSE(modules.empty());
    const double m = 2.0 / 21;
    double left = 99, right = 0, top = 99, bottom = 0;
    for (const auto* q : modules) {
        // Just the height is fixed at one module, which leaves the engine free to join
        // neighbouring dark modules of a row into one wider rectangle.
        EXPECT_NEAR(q->height, m, 1e-9);
        left = std::min(left, q->x), right = std::max(right, q->x + q->width);
        top = std::min(top, q->y), bottom = std::max(bottom, q->y + q->height);
    }
    // The 2 cm square in a box 4 cm wide leaves 1 cm on each side. The outermost modules show its
    // edges exactly, because the three finder patterns of a QR code touch all four sides.
    EXPECT_NEAR(left, 11 + 1, 1e-9);
    EXPECT_NEAR(right, 11 + 3, 1e-9);
    EXPECT_NEAR(top, 2, 1e-9);
    EXPECT_NEAR(bottom, 4, 1e-9);

    // What the kind cannot encode, or an empty value, draws nothing.
    bar.symbology = Symbology::Ean13;
    EXPECT_TRUE(fill_layout(header_only({bar}), src).pages.at(0).items.empty());
    src.header.clear();
    EXPECT_TRUE(fill_layout(header_only({qr}), src).pages.at(0).items.size() > 0);  // the fixed text
    qr.text = "td_code";
    EXPECT_TRUE(fill_layout(header_only({qr}), src).pages.at(0).items.empty());
}

TEST(LayoutFill, PicturesComeOnlyFromTheCompanysFolders) {
    const acc::testing::TempFolder tmp("layout-pictures");
    const fs::path root = tmp.path();
    for (const char* d : {"layouts", "docs", "elsewhere"}) fs::create_directories(root / d);
    for (const char* f : {"layouts/pic.png", "docs/SLTH00000001-1.png", "elsewhere/x.png"}) std::ofstream(root / f) << "x";
    // The link lies inside the layouts folder but leads out of it, so "link/x.png" tests where a
    // path really ends and not how it is spelled.
    fs::create_symlink(root / "elsewhere", root / "layouts" / "link");
    const std::string layouts = (root / "layouts").string() + "/", docs = (root / "docs").string() + "/";

    RecordSource src;
    // In order: the logo, the folders pictures may come from, and the folder in which the names
    // given by a document's fields are looked up.
    src.images = {"/srv/company/logo.png", {layouts, docs}, docs};
    src.header = {{"th_ifile1", "SLTH00000001-1.png"}, {"th_ifile2", (root / "elsewhere/x.png").string()},
                  {"th_ifile3", docs + "SLTH00000001-1.png"}, {"th_ifile4", "../elsewhere/x.png"}};
    // Returns the path of the picture drawn. A File picture is named directly in the layout, while
    // for an Item the name is an expression that yields the file name.
    auto shown = [&](ImageSource source, const std::string& name) -> std::string {
        Element img = image_at(source, 0, 0, 3, 2);
        (source == ImageSource::File ? img.file : img.text) = name;
        FilledPage page = fill_layout(header_only({img}), src).pages.at(0);
        return page.items.empty() ? std::string("(none)") : page.items[0].text;
    };
    // The logo is outside both folders and is drawn all the same: its path comes from the source's
    // settings and not from the layout or a field.
    EXPECT_EQ(shown(ImageSource::Logo, ""), "/srv/company/logo.png");
    EXPECT_EQ(shown(ImageSource::File, "pic.png"), layouts + "pic.png");
    EXPECT_EQ(shown(ImageSource::File, docs + "SLTH00000001-1.png"), docs + "SLTH00000001-1.png");
    EXPECT_EQ(shown(ImageSource::Item, "th_ifile1"), docs + "SLTH00000001-1.png");
    EXPECT_EQ(shown(ImageSource::Item, "th_ifile3"), docs + "SLTH00000001-1.png");
    // The elsewhere picture does exist, so a missing file is not the reason it is left out. The
    // third path even begins with the layouts folder, which shows that comparing the start of the
    // text is not enough. The field th_ifile5 is not set and gives an empty name.
    for (const auto& [source, name] : std::vector<std::pair<ImageSource, std::string>>{
             {ImageSource::File, (root / "elsewhere/x.png").string()}, {ImageSource::File, "../elsewhere/x.png"},
             {ImageSource::File, layouts + "../elsewhere/x.png"}, {ImageSource::File, "link/x.png"},
             {ImageSource::File, "/etc/passwd"}, {ImageSource::File, ""}, {ImageSource::Item, "th_ifile2"},
             {ImageSource::Item, "th_ifile4"}, {ImageSource::Item, "th_ifile5"}})
        EXPECT_EQ(shown(source, name), "(none)") << name;
    src.images.logo.clear();
    EXPECT_EQ(shown(ImageSource::Logo, ""), "(none)");
}

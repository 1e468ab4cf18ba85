// The stock delivery note (goods returned to a supplier): the layout each output takes
// and its devices, the HTML merge (quantities sent shown positive, the supplier's part
// codes, the alternative address, escaping), the text page, the refusals, and the note
// output by name as the stock return window calls it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "data/tables_sc.h"
#include "frame/report/report_delivery.h"
#include "purchase/windows/pl_windows.h"
#include "purchase/windows/sc_print_delivery.h"
#include "sales/windows/app_view_html.h"
#include "stock/sc_delivery_doc.h"
#include "support/pl_doc_fixture.h"

namespace acc::purchase {
namespace {

namespace fs = std::filesystem;
namespace dev = frame::device;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Adds to the document fixture one return of two items to the fixture's supplier. The characters <
// > & in the reference and a description show whether an output escapes them where it must and
// leaves them alone elsewhere.
class ScPrintDeliveryTest : public testing::PlDocOutputTest {
protected:
    void SetUp() override {
        PlDocOutputTest::SetUp();
        for (const char* t : {"sc_mh", "sc_mo", "sc_mc"}) {
            create(t);
            ds->open(t);
        }
        // One layout of kind SCDP, for printed and PDF notes, and one template of kind SCDH, for
        // HTML. The refusal test hides each kind in turn.
        ship("scd00009.json", "SC", "D", "P", "00009", "Plain stock delivery note");
        ship("scd00025.html", "SC", "D", "H", "00025", "Plain stock delivery note");
        ds->get("sc_mh").append({{"mh_href", Value(href)}, {"mh_dref", Value("RET-<7>")}, {"mh_date", Value(d(2025, 3, 11))},
                                 {"mh_type", Value(Decimal(4))}, {"mh_acode", Value(supplier)}});
        struct M {
            const char* mref;
            const char* scode;
            const char* sku;
            const char* desc;
            const char* qty;
            const char* each;
            const char* cost;
        };
        // Goods sent back are stored with negative quantities but positive costs: 3 at 15.0000
        // make 45.00 and 1 at 25.5000 makes 25.50, so the total of the text page is 70.50.
        const M moves[] = {{"M1", "ITEM1", "TP-8", "Terracotta pot 8in", "-3", "15.0000", "45.00"},
                           {"M2", "ITEM2", "GU-1", "Glazed urn & lid", "-1", "25.5000", "25.50"}};
        for (const M& m : moves)
            ds->get("sc_mo").append({{"mo_mref", Value(text::pad_left(m.mref, 8))},
                                     {"mo_scode", Value(text::pad_right(m.scode, 8))},
                                     {"mo_href", Value(href)},
                                     {"mo_acode", Value(supplier)},
                                     {"mo_sku", Value(m.sku)},
                                     {"mo_desc", Value(m.desc)},
                                     {"mo_qty", Value(Decimal::parse(m.qty))},
                                     {"mo_cstprc", Value(Decimal::parse(m.each))},
                                     {"mo_cstper", Value(Decimal(1))},
                                     {"mo_cost", Value(Decimal::parse(m.cost))}});
        // Only the first item has part codes of this supplier: the first by code shows,
        // though written after the other.
        ds->get("sc_mc").append({{"mc_scode", Value(text::pad_right("ITEM1", 8))}, {"mc_acode", Value(supplier)},
                                 {"mc_mcode", Value("BRO-TP9")}});
        ds->get("sc_mc").append({{"mc_scode", Value(text::pad_right("ITEM1", 8))}, {"mc_acode", Value(supplier)},
                                 {"mc_mcode", Value("BRO-TP8")}});
        // This part code of ITEM2 belongs to another account, so the note must leave the
        // supplier's part blank for that item.
        ds->get("sc_mc").append({{"mc_scode", Value(text::pad_right("ITEM2", 8))}, {"mc_acode", Value(text::pad_left("9", 8))},
                                 {"mc_mcode", Value("OTHER")}});
    }
    // Changes the fixture's header record in place. It returns void because ASSERT_TRUE needs
    // that; a failed seek ends this helper before replace could touch another record.
    void set_header(std::vector<db::Assignment> v) {
        db::Cursor& mh = ds->get("sc_mh");
        mh.set_order(data::sc_mh::by_href);
        ASSERT_TRUE(mh.seek_exact(href));
        mh.replace(v);
    }
    // Keys compare at full width, so the reference is padded on the left to eight characters here
    // and used in that form for the header, the moves and the calls.
    const std::string href = text::pad_left("55", 8);
};

TEST_F(ScPrintDeliveryTest, LayoutBySlotsAndTheOneOffAndEveryLayoutDevice) {
    marked_layout("SCD", "00101", "ONE-OFF", "Zone one-off");
    marked_layout("SCD", "00102", "PRINT SLOT", "Zone print");
    marked_layout("SCD", "00103", "PDF SLOT", "Zone pdf");
    // In order: a one-off layout wins over the slot; without one, viewing takes slot 163; the PDF
    // e-mail takes slot 169; and a slot of 0 falls back to the shipped note. The slot number 102
    // stands for the layout "00102".
    const struct {
        const char* device;
        const char* click;
        const char* one_off;
        int slot163, slot169;
        const char* shown;
    } cases[] = {{dev::view_text, "L", "00101", 102, 103, "ONE-OFF"},
                 {dev::view_text, "L", "", 102, 103, "PRINT SLOT"},
                 {dev::email_pdf, "R", "", 102, 103, "PDF SLOT"},
                 {dev::view_text, "L", "", 0, 103, "Returned Goods Note"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.one_off);
        ASSERT_TRUE(choose(c.device));
        set_num(163, c.slot163);
        set_num(169, c.slot169);
        app->report.layout = c.one_off;
        // Closes the preview of the previous case, so that preview() below can find just the one
        // this case opened.
        app->release_all();
        EXPECT_TRUE(sc_print_delivery(*app, c.click, href)) << last_message();
        ASSERT_NE(preview(), nullptr) << last_message();
        EXPECT_EQ(preview()->document().title, c.shown);
        // The one-off choice is read, not used up: it is still set after the output, which is why
        // the test clears it by hand after the loop.
        EXPECT_EQ(app->report.layout, c.one_off);
    }
    app->report.layout.clear();
    set_num(163, 0);
    set_num(169, 0);
    // These texts come from the preview the last case left open, the shipped layout. The
    // supplier's name and the reference appear as stored, with no HTML escaping, and the quantity
    // -3 shows as 3.00.
    for (const char* want : {"RETURNED GOODS", "Brookfield <Pottery> & Sons", "RET-<7>", "TP-8 Terracotta pot 8in", "3.00"})
        EXPECT_TRUE(has(preview_texts(), want)) << want << "\n" << preview_texts();
    // The e-mail case ran with the click "R", which opened a preview and sent nothing. The same
    // device with "L" sends the note below.
    EXPECT_TRUE(sent.empty());

    ASSERT_TRUE(choose(dev::email_pdf));
    ASSERT_TRUE(sc_print_delivery(*app, "L", href)) << last_message();
    ASSERT_EQ(sent.size(), 1u);
    // The characters < and > of the reference become underscores in the file name, RET-<7> giving
    // RET-_7_, while the subject keeps them. The attachment is a temporary file, gone once the
    // mail has been handed over.
    EXPECT_EQ(fs::path(sent[0].attachment).filename().string(), "DeliveryNoteRET-_7_.pdf");
    EXPECT_FALSE(fs::exists(sent[0].attachment));
    EXPECT_EQ(sent[0].subject, "Delivery Note RET-<7>");
    EXPECT_EQ(sent[0].kind_code, "SCDP");
    EXPECT_EQ(sent[0].to, "accounts@brookfield.test");
    EXPECT_EQ(sent[0].info, "P" + supplier);

    // Memo slot 153 gives the folder in which the file dialog starts. The folder is created first,
    // as the PDF is really written there.
    set_mem(153, root + "/returns");
    fs::create_directories(root + "/returns");
    ASSERT_TRUE(choose(dev::file_pdf));
    ui.answer_file(root + "/returns/r.pdf");
    ASSERT_TRUE(sc_print_delivery(*app, "L", href)) << last_message();
    EXPECT_EQ(ui.last_file_folder, root + "/returns");
    EXPECT_EQ(written.back(), root + "/returns/r.pdf");
}

TEST_F(ScPrintDeliveryTest, HtmlShowsWhatWasSentBackWithThePartCodesEscaped) {
    app->report.output = 0;
    // Each placeholder sits between ampersands. The bars split the header fields, so a field that
    // came out empty or in the wrong place would show in the comparison.
    const std::string tmpl =
        "<p>&SupplierAccount&|&SupplierName&|&SupplierAddress&|&SupplierCountry&|&SupplierOurAcnt&|&TranHdrNumber&|"
        "&TranHdrDelDate&</p><table><tr><td>&TranDetQuantity&</td><td>&TranDetCode&</td><td>&TranDetDescription&</td>"
        "<td>&TranDetStockExtra&</td><td>&TranDetStockSupp&</td><td>&TranDetPriceEach&</td><td>&TranDetPricePer&</td>"
        "<td>&TranDetPriceTotal&</td></tr></table>";
    std::string html = sc_print_delivery_html(*app, "L", href, tmpl);
    // Every address line ends in <br>, the last one too. The second item has neither an extra text
    // nor a part code from this supplier, so its two cells must be there but empty, keeping the
    // columns in line.
    for (const char* want :
         {"<p>BRO001|Brookfield &lt;Pottery&gt; &amp; Sons|Kiln Yard<br>Stoke<br>ST1 2AB<br>|France|HART01|"
          "RET-&lt;7&gt;|11/03/2025</p>",
          "<td>3.00</td><td>TP-8</td><td>Terracotta pot 8in</td><td>Frost proof</td><td>BRO-TP8</td><td>15.0000</td>"
          "<td>1.00</td><td>45.00</td>",
          "<td>1.00</td><td>GU-1</td><td>Glazed urn &amp; lid</td><td></td><td></td><td>25.5000</td>"})
        EXPECT_TRUE(has(html, want)) << want << "\n" << html;

    // The first line of the alternative address takes the place of the supplier's name and the
    // rest that of the address. Lines end in a carriage return, and the blank one between "Unit 4"
    // and "Dock Road" is kept as an extra <br>.
    set_header({{"mh_altaddr", Value("Returns Desk\rUnit 4\r\rDock Road")}});
    EXPECT_EQ(sc_print_delivery_html(*app, "L", href, "&SupplierName&|&SupplierAddress&"),
              "Returns Desk|Unit 4<br><br>Dock Road<br>");

    // The HTML outputs: e-mailed once as the body, saved starting in slot 154's folder.
    add_template("SCDH", "00201", "<p>NOTE &TranHdrNumber&</p>");
    // Slot 167 holds 201 and so picks the template "00201" for the HTML e-mail in place of the
    // shipped one.
    set_num(167, 201);
    ASSERT_TRUE(choose(dev::email_html));
    ASSERT_TRUE(sc_print_delivery(*app, "L", href));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].html_body, "<br><p>NOTE RET-&lt;7&gt;</p>");
    // The HTML mail names the account in its subject, where the PDF mail names the note.
    EXPECT_EQ(sent[0].subject, "Delivery Note for account BRO001  ");
    EXPECT_EQ(sent[0].kind_code, "SCDH");
    set_mem(154, root + "/html");
    ASSERT_TRUE(choose(dev::file_html));
    ui.answer_file("");
    EXPECT_TRUE(sc_print_delivery(*app, "L", href));  // cancelled: nothing written
    EXPECT_EQ(ui.last_file_folder, root + "/html");
    // The clipboard is not an output for HTML: the merged text is still returned, but the message
    // is shown and no further mail goes out.
    ASSERT_TRUE(choose(dev::clipboard));
    ui.clear_messages();
    EXPECT_FALSE(sc_print_delivery_html(*app, "L", href).empty());
    EXPECT_EQ(last_message(), "No valid output selected for this document?  ");
    EXPECT_EQ(sent.size(), 1u);
}

// The HTML reads only the fields of the columns a template shows (the items' texts only
// when shown): each column alone gives the cells it gives among all of them.
TEST_F(ScPrintDeliveryTest, EachColumnAloneShowsWhatItShowsAmongAll) {
    const frame::Book b = book();
    const char* columns[] = {"Quantity", "Code",      "Description", "StockExtra",
                             "StockSupp", "PriceEach", "PricePer",    "PriceTotal"};
    // Builds one row with all eight columns, so that column n of this table can be set against a
    // table holding that column alone.
    std::string all = "<table><tr>";
    for (const char* c : columns) all += std::string("<td>&TranDet") + c + "&</td>|";
    all += "</tr></table>";
    frame::Result<std::string> every = stock::delivery_note_html(b, href, all);
    ASSERT_TRUE(every);
    for (size_t n = 0; n < std::size(columns); ++n) {
        const std::string tmpl = std::string("<table><tr><td>&TranDet") + columns[n] + "&</td></tr></table>";
        frame::Result<std::string> one = stock::delivery_note_html(b, href, tmpl);
        ASSERT_TRUE(one);
        EXPECT_EQ(testing::html_column(*one, 0), testing::html_column(*every, n)) << columns[n];
        // Two empty columns would compare equal and prove nothing, so each column must also show
        // some text. The first item fills even the extra text and the part code.
        EXPECT_NE(testing::html_column(*one, 0), "") << columns[n];
    }
    EXPECT_EQ(stock::delivery_note_html(b, "NOSUCH", all).reason(), stock::delivery_not_found);
}

// Each line shows its own item's extra text and part code whatever order the items come
// in: an item again after a later one, a line without an item (showing neither, though a
// part code of a blank item is there), every route alike.
TEST_F(ScPrintDeliveryTest, EachLineShowsItsOwnItemsTextsInMovementOrder) {
    // M3 names ITEM1 again after ITEM2, which would expose a text carried over from the line
    // before. M4 has a blank item. The product codes S-M3 and S-M4 tell these lines from the first
    // two.
    for (const auto& [mref, scode] : {std::pair{"M3", "ITEM1"}, std::pair{"M4", ""}})
        ds->get("sc_mo").append({{"mo_mref", Value(text::pad_left(mref, 8))},
                                 {"mo_scode", Value(text::pad_right(scode, 8))},
                                 {"mo_href", Value(href)},
                                 {"mo_sku", Value(std::string("S-") + mref)},
                                 {"mo_qty", Value(Decimal(-1))}});
    // Eight spaces are exactly the key that M4's blank item would seek, so a lookup made without
    // first testing for a blank item would wrongly show NO-ITEM.
    ds->get("sc_mc").append({{"mc_scode", Value(std::string(8, ' '))}, {"mc_acode", Value(supplier)},
                             {"mc_mcode", Value("NO-ITEM")}});
    const frame::Book b = book();
    const std::string tmpl = "<table><tr><td>&TranDetCode&|&TranDetStockExtra&|&TranDetStockSupp&</td></tr></table>";
    const std::string want =
        "<table><tr><td>TP-8|Frost proof|BRO-TP8</td></tr><tr><td>GU-1||</td></tr>"
        "<tr><td>S-M3|Frost proof|BRO-TP8</td></tr><tr><td>S-M4||</td></tr></table>";
    frame::Result<std::string> html = stock::delivery_note_html(b, href, tmpl);
    ASSERT_TRUE(html);
    EXPECT_EQ(*html, want);
    // The layouts' whole read gives each line the same texts.
    frame::Result<stock::DeliveryDocument> whole = stock::load_delivery_document(b, href);
    ASSERT_TRUE(whole);
    std::string texts;
    // Joins both texts of each line, so that a line with neither still leaves its mark as "|;" and
    // the order of the lines is compared as well.
    for (const stock::DeliveryLine& l : whole->lines) texts += l.extra + "|" + l.supplier_part + ";";
    EXPECT_EQ(texts, "Frost proof|BRO-TP8;|;Frost proof|BRO-TP8;|;");
}

TEST_F(ScPrintDeliveryTest, TextPageRowsAndColumns) {
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_tax_short = "VAT"; });
    // Indexes the cells of a freshly built page by row and column, without trailing spaces. The
    // book is taken anew on each call so that a change to the company made between calls is seen.
    // A page that fails gives an empty map.
    auto page = [&] {
        const frame::Book b = book();
        std::map<std::pair<int, int>, std::string> cells;
        if (frame::Result<frame::TextPage> p = stock::delivery_note_text_page(b, href))
            for (const frame::TextCell& c : p->cells) cells[{c.row, c.col}] = text::rtrim(c.text);
        return cells;
    };
    auto cells = page();
    auto at = [&](int r, int c) { return cells.count({r, c}) ? cells[{r, c}] : std::string("<none>"); };
    EXPECT_EQ(at(0, 5), "DELIVERY NOTE");
    EXPECT_EQ(at(0, 70), "Hartley Supplies Ltd");
    EXPECT_EQ(at(3, 5), "Brookfield <Pottery> & Sons");
    EXPECT_EQ(at(3, 68), "RET-<7>");
    // The text page writes the year with two digits, where the HTML note has four.
    EXPECT_EQ(at(4, 68), "11/03/25");
    EXPECT_EQ(at(5, 68), "BRO001");
    EXPECT_EQ(at(6, 50), "Your VAT reg:");  // a tax-registered company
    EXPECT_EQ(at(6, 68), "FR123");
    EXPECT_EQ(at(7, 5), "France");
    // The lines start at row 12, one row for each item. Amounts are trimmed on both sides because
    // only trailing spaces were removed above.
    EXPECT_EQ(text::trim(at(12, 0)), "3.00");
    EXPECT_EQ(at(12, 16), "TP-8 - Terracotta pot 8in");
    EXPECT_EQ(text::trim(at(13, 61)), "25.5000");
    EXPECT_EQ(at(15, 61), "Total:");
    EXPECT_EQ(text::trim(at(15, 76)), "70.50");
    EXPECT_EQ(at(16, 5), "Delivery Note from:");
    EXPECT_EQ(at(17, 5), "Hartley Supplies Ltd");
    EXPECT_EQ(at(18, 5), "4 Mill Lane");
    EXPECT_EQ(at(24, 5), "Tel:");
    EXPECT_EQ(at(24, 15), "0113 496 0000");
    EXPECT_EQ(at(28, 5), "VAT registration number GB123456789");

    // With the company no longer registered for tax, the label for the supplier's registration
    // must be absent altogether, not just blank.
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_istax = false; });
    cells = page();
    EXPECT_EQ(at(6, 50), "<none>");
    EXPECT_EQ(stock::delivery_note_text_page(book(), "NOSUCH").reason(), stock::delivery_not_found);
}

TEST_F(ScPrintDeliveryTest, RefusalsOutputNothingAndTheNoteIsCalledByName) {
    // Each case sets up one obstacle and names the exact message it must give; the arranging is a
    // function so that it runs after the loop has reset the state.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no output chosen", [&] { app->report.output = 0; }, "No valid output type selected?  "},
        {"text while a report runs", [&] {
             choose(dev::clipboard);
             app->report.running = true;
         }, "Sorry, you can not output this document to Clipboard while a report is in progress (even if it is "
            "paused). You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', 'HTML File', or "
            "'PDF File'.  "},
        {"slot names a missing file", [&] {
             choose(dev::print);
             // No layout "00099" exists. A slot naming a missing layout is refused, unlike a slot
             // of 0, which falls back to the shipped one.
             set_num(163, 99);
         }, "Default delivery note layout could not be found?  "},
        {"no layout at all", [&] {
             choose(dev::print);
             hide_layouts("SCDP");
         }, "No Delivery Note (stock return) layouts available?  "},
        {"no HTML template", [&] {
             choose(dev::view_html);
             hide_layouts("SCDH");
         }, "No Delivery Note HTML layout found?  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier case may have left: open windows, the running flag, slot 163, old
        // messages and the clipboard. Hidden layouts are not brought back, so the cases that hide
        // them stand last.
        app->release_all();
        app->report.running = false;
        set_num(163, 0);
        ui.clear_messages();
        ui.clipboard.clear();
        c.arrange();
        EXPECT_FALSE(sc_print_delivery(*app, "L", href));
        EXPECT_EQ(last_message(), c.message);
        // A refusal must leave no window open and nothing on the clipboard, besides giving its
        // message and returning false.
        EXPECT_TRUE(app->stack().empty());
        EXPECT_TRUE(ui.clipboard.empty());
    }
    // The running flag would make the clipboard call below be refused, so it is cleared first. The
    // two checks after it cover all the cases together: nothing was printed or mailed.
    app->report.running = false;
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(sent.empty());

    // By name, as the stock return window's Delivery Note button calls it.
    register_purchase_windows(registry);
    ASSERT_TRUE(choose(dev::clipboard));
    // Called by name, the note gives a null value and not the true or false of the direct call, so
    // success is read from the clipboard. It works though both kinds of layout are still hidden,
    // as the text page does not need them.
    EXPECT_TRUE(app->call("sc_print_delivery", {Value("L"), Value(href)}).is_null());
    EXPECT_TRUE(has(ui.clipboard, "DELIVERY NOTE")) << ui.clipboard;
    EXPECT_TRUE(has(ui.clipboard, "Terracotta pot 8in")) << ui.clipboard;
    EXPECT_TRUE(app->stack().empty());
}

}  // namespace
}  // namespace acc::purchase

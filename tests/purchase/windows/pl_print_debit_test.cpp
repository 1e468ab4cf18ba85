// Debit note and purchase invoice output: the debit note's layout by its slots and every
// device of its routes, the HTML merge (tax table by levels, one-off address, text lines,
// escaping), its text page with the copy mark and the message, the invoice's text page
// with the description squeeze, and the refusals, which output nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "data/tables_pl_po.h"
#include "frame/report/report_delivery.h"
#include "purchase/pl_doc_output.h"
#include "purchase/windows/pl_print_documents.h"
#include "sales/windows/app_view_html.h"
#include "support/pl_doc_fixture.h"

namespace acc::purchase {
namespace {

namespace fs = std::filesystem;
namespace dev = frame::device;

// A plain search for exact text, with case and blanks counting. An empty part would be found in
// every text.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The tests work on one debit note and one invoice of the base fixture. They either run a whole
// output route and look at what reached the preview, mail, file, clipboard or printer, or build a
// page or HTML directly and compare it cell by cell.
class PlPrintDebitTest : public testing::PlDocOutputTest {
protected:
    // Changes fields of the debit note's header. The order by code is set before the seek, which
    // depends on it, and a failed seek ends the helper before anything could be written to another
    // record.
    void set_debit(std::vector<db::Assignment> v) {
        db::Cursor& th = ds->get("pl_th");
        th.set_order(data::pl_th::by_code);
        ASSERT_TRUE(th.seek_exact(debit));
        th.replace(v);
    }
    // The cells of a text page by row and column, without their trailing blanks.
    using Cells = std::map<std::pair<int, int>, std::string>;
    // Turns a page into a map by row and column, so two pages can be compared whole and a cell can
    // be looked up by its place. Leading blanks are kept, which is why the tests trim
    // right-aligned amounts themselves. If two cells share a place, the later one is kept.
    Cells cells_of(const frame::TextPage& page) {
        Cells cells;
        for (const frame::TextCell& c : page.cells) cells[{c.row, c.col}] = text::rtrim(c.text);
        return cells;
    }
    Cells debit_page() {
        const frame::Book b = book();
        Result<frame::TextPage> page = debit_text_page(b, debit, read_pl_doc_settings(b));
        return page ? cells_of(*page) : Cells{};
    }
    // Loads the document whole and lays it out as an invoice page; a credit note goes through the
    // same code and differs in its captions. A failed load gives an empty map.
    Cells invoice_page(const std::string& tcode) {
        const frame::Book b = book();
        Result<SentDocument> doc = load_pl_document(b, tcode);
        return doc ? cells_of(invoice_text_page(b, *doc)) : Cells{};
    }
    static std::string at(const Cells& c, int row, int col) {
        auto it = c.find({row, col});
        return it == c.end() ? "<none>" : it->second;
    }
    // Switches tax on purchases on or off. The tax names are set in both cases, so with tax off
    // missing tax rows are due to the switch and not to a missing name.
    void tax_on_purchases(bool on) {
        frame::testing::change_company(*app, [&](frame::CompanyContext& c) {
            c.app_istax_pl = on;
            c.app_tax = "VAT";
            c.app_tax_short = "VAT";
        });
    }
};

TEST_F(PlPrintDebitTest, LayoutBySlotByDeviceAndEveryLayoutDevice) {
    marked_layout("PLD", "00101", "PRINT SLOT", "Zone print");
    marked_layout("PLD", "00102", "PDF SLOT", "Zone pdf");
    // The text view takes the layout in slot 55 and the PDF view the one in slot 59. In the third
    // case slot 55 is 0 while slot 59 still names a layout, and the text view must fall back to
    // the plain one instead of borrowing the other's.
    const struct {
        const char* device;
        int slot55, slot59;
        const char* shown;
    } cases[] = {{dev::view_text, 101, 102, "PRINT SLOT"},
                 {dev::view_pdf, 101, 102, "PDF SLOT"},
                 {dev::view_text, 0, 102, "Debit Note"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        ASSERT_TRUE(choose(c.device));
        set_num(55, c.slot55);
        set_num(59, c.slot59);
        // The windows of the round before are released, so the preview examined below belongs to
        // this round.
        app->release_all();
        // The device is compared as a string, by its content; comparing the two pointers would
        // test addresses.
        if (std::string(c.device) == dev::view_pdf) {
            // The PDF preview goes through the viewer: "R" shows the same layout in the preview.
            EXPECT_TRUE(pl_print_debit(*app, debit, "R")) << last_message();
        } else {
            EXPECT_TRUE(pl_print_debit(*app, debit, "L")) << last_message();
        }
        ASSERT_NE(preview(), nullptr) << last_message();
        EXPECT_EQ(preview()->document().title, c.shown);
    }
    // With both slots at 0 the plain layout is used for the rest of this test, so the outputs
    // below can be searched for the note's own texts.
    set_num(55, 0);
    set_num(59, 0);
    app->release_all();
    ASSERT_TRUE(choose(dev::view_text));
    ASSERT_TRUE(pl_print_debit(*app, debit, "L"));
    EXPECT_EQ(preview()->document().title,
              "Debit Note");  // the plain layout; its lines with the item's code
    for (const char* want : {"DEBIT NOTE", "Brookfield <Pottery> & Sons", "TP-8      Terracotta pots", "66.00"})
        EXPECT_TRUE(has(preview_texts(), want)) << want << "\n" << preview_texts();

    ASSERT_TRUE(choose(dev::email_pdf));
    ASSERT_TRUE(pl_print_debit(*app, debit, "L")) << last_message();
    ASSERT_EQ(sent.size(), 1u);
    // The note's number DN-<5> contains characters that a file name can't hold on Windows; each
    // becomes an underscore. The subject below keeps the number as it is.
    EXPECT_EQ(fs::path(sent[0].attachment).filename().string(), "DebitNoteDN-_5_.pdf");  // kept a file name
    // The attachment is a temporary file that is gone once the mail has been handed over, so its
    // text is checked through the copy kept in attached.
    EXPECT_FALSE(fs::exists(sent[0].attachment));
    EXPECT_EQ(sent[0].subject, "Debit Note DN-<5>");
    EXPECT_EQ(sent[0].kind_code, "PLDP");
    EXPECT_EQ(sent[0].to, "accounts@brookfield.test");
    EXPECT_TRUE(has(attached[0], "Terracotta pots"));

    // A PDF file is offered in the company's documents folder under the note's name.
    ASSERT_TRUE(choose(dev::file_pdf));
    // The answer to the file dialogue is given beforehand, since the dialogue appears during the
    // call. The user's choice decides the path, while the name offered is checked separately.
    ui.answer_file(root + "/dn.pdf");
    ASSERT_TRUE(pl_print_debit(*app, debit, "L")) << last_message();
    EXPECT_EQ(written.back(), root + "/dn.pdf");
    EXPECT_EQ(ui.last_file_name, "DebitNoteDN-_5_.pdf");

    ASSERT_TRUE(choose(dev::print));
    EXPECT_TRUE(pl_print_debit(*app, debit, "L"));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(has(jobs[0].second, "Glazed urn & lid"));
}

TEST_F(PlPrintDebitTest, HtmlMergesTheNoteItsTaxTableAndLinesEscaped) {
    tax_on_purchases(true);
    // The template has each header token once, separated by bars, then the tax tokens, then a
    // table row that is repeated for each line of the note. The bars show an empty value that
    // would otherwise go unseen.
    const std::string tmpl =
        "<p>&SupplierName&|&SupplierAddress&|&SupplierCountry&|&SupplierPayable&|&SupplierIBAN&</p>"
        "<p>&TranHdrReference&|&TranHdrNumber&|&TranHdrSubTotal&|&TranHdrTotalTax&|&TranHdrTotalValue&|"
        "&TranHdrDepartment&|&TranHdrEarlyAmnt&|&TranHdrCISRate&</p>&TranHdrTaxAnalysis&"
        "<p>&TranHdrTaxCode&|&TranHdrTaxRate1&|&TranHdrTaxGoods&|&TranHdrTaxAmount1&</p>"
        "<table><tr><td>&TranDetQuantity&</td><td>&TranDetDescription&</td><td>&TranDetStockCode&</td>"
        "<td>&TranDetStockDesc&</td><td>&TranDetStockExtra&</td><td>&TranDetPurchAnalysis&</td>"
        "<td>&TranDetPriceEach&</td><td>&TranDetPriceTotal&</td><td>&TranDetTaxCode&</td></tr></table>";
    // No output is chosen: with the template passed in, the call gives back the merged HTML, and
    // the test compares that.
    app->report.output = 0;
    std::string html = pl_print_debit_html(*app, debit, "L", tmpl);
    // The figures hang together: goods of 30.00 and 25.00 at 20% give tax of 6.00 and 5.00, so
    // 55.00 plus 11.00 makes 66.00. The first line is 2.00 at 15.00, hence 30.00. The payment
    // tokens stay in the text unmerged, and a line without an item leaves its other cells empty.
    for (const char* want :
         {"<p>Brookfield &lt;Pottery&gt; &amp; Sons|Kiln Yard<br>Stoke<br>ST1 2AB<br>|France|&SupplierPayable&|"
          "&SupplierIBAN&</p>",  // no payment tokens on a debit note
          "<p>3|DN-&lt;5&gt;|55.00|11.00|66.00|GARDEN|0.00|0.00%</p>",
          "<table><tr><td>Code<br> 1<br> 2<br></td><td width=\"15\"></td><td>Rate<br>20.0000%<br>20.0000%<br></td>",
          "<td align=\"right\">VAT Amount<br>6.00<br>5.00<br></td></tr></table>",
          "<p> 1<br> 2<br>|20.0000%<br>20.0000%<br>|30.00<br>25.00<br>|6.00<br>5.00<br></p>",
          "<td>2.00</td><td>TP-8      Terracotta pots</td><td>TP-8</td><td>Terracotta pot 8in</td><td>Frost proof</td>"
          "<td>MATS    </td><td>15.00</td><td>30.00</td><td>1</td>",
          "<td></td><td>Cracked in transit</td><td></td><td></td><td></td><td></td><td></td><td></td><td></td>",
          "<td>Glazed urn &amp; lid</td>"})
        EXPECT_TRUE(has(html, want)) << want << "\n" << html;

    // Two tax levels: the amounts and rates captioned by the levels' names.
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_tax_level = {"GST", "PST", "", ""}; });
    // With two levels named, each gets its own amount and rate columns. The tax of this note lies
    // wholly in the first level, so PST shows 0.00 for both codes, and the codes gain their
    // descriptions.
    html = pl_print_debit_html(*app, debit, "L", "&TranHdrTaxAnalysis&");
    EXPECT_EQ(html,
              "<table><tr><td>Code<br> 1<br> 2<br></td><td width=\"15\"></td><td>Description<br>Standard<br>Reduced<br></td>"
              "<td align=\"right\">GST Amount<br>6.00<br>5.00<br></td><td>GST Rate<br>20.0000%<br>20.0000%<br></td>"
              "<td width=\"15\"></td><td align=\"right\">PST Amount<br>0.00<br>0.00<br></td><td>PST Rate<br>0.0000%<br>"
              "0.0000%<br></td><td width=\"15\"></td><td align=\"right\">Goods Value<br>30.00<br>25.00<br></td></tr></table>");
    // This setting empties the analysis table but not the separate tax tokens: the brackets close
    // on nothing while the two codes are still listed.
    frame::testing::change_company(*app, [&](frame::CompanyContext& c) { c.app_notax_pl = true; });
    EXPECT_EQ(pl_print_debit_html(*app, debit, "L", "[&TranHdrTaxAnalysis&]&TranHdrTaxCode&"), "[] 1<br> 2<br>");

    // A one-off address: its first line the name, every further line the address.
    set_debit({{"th_altaddr", Value("Returns Dept\rUnit <4>\r\rDock Road")}});
    // The lines are separated by carriage returns. The blank line between "Unit <4>" and "Dock
    // Road" is kept as a break of its own, and the country still comes out after the address.
    EXPECT_EQ(pl_print_debit_html(*app, debit, "L", "&SupplierName&|&SupplierAddress&|&SupplierCountry&"),
              "Returns Dept|Unit &lt;4&gt;<br><br>Dock Road<br>|France");
}

// The invoice's text page reads only the line fields it shows, the debit note's HTML only
// the fields of the columns a template shows (the items' texts only when shown): each
// gives what reading everything gives.
TEST_F(PlPrintDebitTest, RoutesReadingOnlyTheShownLineFieldsShowWhatWholeReadsShow) {
    const frame::Book b = book();
    const char* columns[] = {"Quantity",      "Description", "StockCode",  "StockDesc", "StockExtra",
                             "PurchAnalysis", "PriceEach",   "PriceTotal", "TaxCode"};
    // One row with all nine columns serves as the reference. Merging it needs the fields of each
    // column, the items' texts included.
    std::string all = "<table><tr>";
    for (const char* c : columns) all += std::string("<td>&TranDet") + c + "&</td>";
    all += "</tr></table>";
    for (const std::string& tcode : {debit, inv1}) {
        // The same document is read twice, whole and with the reduced read, and both must lay out
        // to the same cells. If the invoice page starts to show another line field, the reduced
        // read has to fetch it too, or this comparison fails.
        Result<SentDocument> whole = load_pl_document(b, tcode),
                             text = load_pl_document(b, tcode, SentRead::shown_without_items);
        ASSERT_TRUE(whole && text);
        EXPECT_EQ(cells_of(invoice_text_page(b, *text)), cells_of(invoice_text_page(b, *whole))) << tcode;
        // Each column alone gives its cells among all of them.
        Result<std::string> every = debit_html(b, tcode, all);
        ASSERT_TRUE(every);
        for (size_t n = 0; n < std::size(columns); ++n) {
            Result<std::string> one =
                debit_html(b, tcode, std::string("<table><tr><td>&TranDet") + columns[n] + "&</td></tr></table>");
            ASSERT_TRUE(one);
            // The column merged alone is column 0 of its table and must equal column n of the full
            // one. A column whose field is not fetched when it stands alone would differ here.
            EXPECT_EQ(testing::html_column(*one, 0), testing::html_column(*every, n)) << tcode << " " << columns[n];
        }
    }
    // A code that matches no transaction gives a reason naming the code, not an empty document.
    EXPECT_EQ(debit_html(b, "NOSUCH", all).reason(), "No purchase transaction NOSUCH");
}

// Each line shows its own item's texts whatever order the items come in: an item again
// after a later one, an item with no extra text, an item with no stock record (showing
// none), of two extra texts of one item the first, on both reads alike.
TEST_F(PlPrintDebitTest, EachLineShowsItsOwnItemsTextsInLineOrder) {
    // AITEM gets a stock record but no extra text, so its last cell must be empty and not carry
    // over the text of the ITEM1 line before it.
    ds->get("sc_sf").append({{"sf_scode", Value(text::pad_right("AITEM", 8))}, {"sf_sku", Value("AB-1")},
                              {"sf_desc", Value("Bird bath")}});
    // A second extra text for ITEM1 is added after the one already there. "Frost proof" must still
    // be shown and "Second text" never.
    ds->get("sc_st").append({{"st_scode", Value(text::pad_right("ITEM1", 8))}, {"st_extra", Value("Second text")}});
    // The note already has three lines, so the added ones are numbered 4 to 7, padded to three
    // characters like the others.
    int n = 3;
    // The order is chosen so that neither sorted items nor a single pass over them fits the lines:
    // ZZZ comes first though it sorts last, and ITEM1 returns after AITEM. Texts fetched in item
    // order must therefore be put back to the right lines.
    for (const char* scode : {"ZZZ", "ITEM1", "AITEM", "ITEM1"})
        ds->get("pl_td").append({{"td_tcode", Value(debit)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                                 {"td_qty", Value(Decimal(1))}, {"td_desc", Value(scode)}, {"td_scode", Value(scode)}});
    const frame::Book b = book();
    const std::string tmpl =
        "<table><tr><td>&TranDetDescription&|&TranDetStockCode&|&TranDetStockDesc&|&TranDetStockExtra&</td></tr></table>";
    // ZZZ has no stock record, so its description stands as typed and its code column is blank
    // too.
    const std::string want =
        "<table><tr><td>TP-8      Terracotta pots|TP-8|Terracotta pot 8in|Frost proof</td></tr>"
        "<tr><td>Cracked in transit|||</td></tr><tr><td>Glazed urn &amp; lid|||</td></tr><tr><td>ZZZ|||</td></tr>"
        "<tr><td>ITEM1|TP-8|Terracotta pot 8in|Frost proof</td></tr><tr><td>AITEM|AB-1|Bird bath|</td></tr>"
        "<tr><td>ITEM1|TP-8|Terracotta pot 8in|Frost proof</td></tr></table>";
    Result<std::string> html = debit_html(b, debit, tmpl);
    ASSERT_TRUE(html);
    EXPECT_EQ(*html, want);
    // The layouts' whole read gives each line the same texts.
    Result<SentDocument> whole = load_pl_document(b, debit);
    ASSERT_TRUE(whole);
    std::string texts;
    // The texts of the whole read are joined in line order, one group for each of the seven lines,
    // to compare both ways of reading against the same facts.
    for (const SentLine& l : whole->lines) texts += l.sku + "|" + l.desc + "|" + l.extra + ";";
    EXPECT_EQ(texts, "TP-8|Terracotta pot 8in|Frost proof;||;||;||;TP-8|Terracotta pot 8in|Frost proof;AB-1|Bird bath|;"
                     "TP-8|Terracotta pot 8in|Frost proof;");
}

TEST_F(PlPrintDebitTest, HtmlRoutesByDeviceAndSaysSoForAnOutputItDoesNotServe) {
    add_template("PLDH", "00201", "<p>NOTE &TranHdrNumber&</p>");
    // Setting 74 selects the HTML template. It holds the number as ten digits, where the template
    // itself was added under five.
    set_str(74, "0000000201");
    ASSERT_TRUE(choose(dev::email_html));
    ASSERT_TRUE(pl_print_debit(*app, debit, "L"));
    ASSERT_EQ(sent.size(), 1u);
    // The mail puts a line break before the merged note; the viewer further down gets the note
    // without it.
    EXPECT_EQ(sent[0].html_body, "<br><p>NOTE DN-&lt;5&gt;</p>");
    // The HTML mail's subject names the account, with its padding, whereas the PDF mail's subject
    // names the note.
    EXPECT_EQ(sent[0].subject, "Debit Note for account BRO001  ");
    EXPECT_EQ(sent[0].kind_code, "PLDH");

    ASSERT_TRUE(choose(dev::file_html));
    ui.answer_file(root + "/dn.html");
    ASSERT_TRUE(pl_print_debit(*app, debit, "L"));
    EXPECT_TRUE(fs::exists(root + "/dn.html"));

    ASSERT_TRUE(choose(dev::view_html));
    ASSERT_TRUE(pl_print_debit(*app, debit, "L"));
    // The cast yields null if the front window is of another class, and the check after it stops
    // the test before it is used.
    auto* v = dynamic_cast<sales::app_view_html*>(app->stack().front());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->html(), "<p>NOTE DN-&lt;5&gt;</p>");

    // Reached with the printer or the clipboard, it says so and outputs nothing.
    for (const char* d : {dev::print, dev::clipboard}) {
        SCOPED_TRACE(d);
        ASSERT_TRUE(choose(d));
        ui.clear_messages();
        ui.clipboard.clear();
        // The merged HTML is still returned although the output is refused, so a caller can't take
        // a non-empty result as proof that something was output.
        EXPECT_FALSE(pl_print_debit_html(*app, debit, "L").empty());
        EXPECT_EQ(last_message(), "No valid output selected for this document?  ");
        EXPECT_TRUE(ui.clipboard.empty());
    }
    EXPECT_TRUE(jobs.empty());
    // The one mail is still that of the first step; neither refused device added to it.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(PlPrintDebitTest, DebitNoteTextPageWithCopyMarkMessageAndTotals) {
    tax_on_purchases(true);
    // Nine lines are set where the page has room for eight: line n is printed at row 21 + n, so
    // the eighth falls on row 29 and the ninth is dropped.
    set_mem(54, "Line 1\rLine 2\rLine 3\rLine 4\rLine 5\rLine 6\rLine 7\rLine 8\rLine 9");
    Cells c = debit_page();
    EXPECT_EQ(at(c, 0, 5), "DEBIT NOTE");
    EXPECT_EQ(at(c, 0, 65), "Hartley Supplies Ltd");
    EXPECT_EQ(at(c, 2, 5), "To:");
    EXPECT_EQ(at(c, 3, 5), "Brookfield <Pottery> & Sons");
    EXPECT_EQ(at(c, 3, 65), "DN-<5>");
    EXPECT_EQ(at(c, 4, 5), "Kiln Yard");
    EXPECT_EQ(at(c, 6, 5), "ST1 2AB");
    EXPECT_EQ(at(c, 7, 5), "France");  // not the home country
    EXPECT_EQ(at(c, 6, 65), "BRO001");
    // The note has not been output before, so the place of the copy mark has no cell. The second
    // half of the test gives it an output date and finds the mark there.
    EXPECT_EQ(at(c, 8, 50), "<none>");
    EXPECT_EQ(text::trim(at(c, 12, 0)), "2.00");
    EXPECT_EQ(at(c, 12, 16), "TP-8      Terracotta pots");
    // The page prints the price with four decimals, while the HTML merge gives the same price as
    // 15.00.
    EXPECT_EQ(text::trim(at(c, 12, 61)), "15.0000");
    EXPECT_EQ(text::trim(at(c, 13, 0)), "0.00");  // a text line prints its zeros
    // Totals two rows below the last line.
    EXPECT_EQ(at(c, 16, 61), "Sub total:");
    // The note's three lines take rows 12 to 14, which puts the first total on row 16. The rows
    // after it follow from there, so another line on the note would move them all down by one.
    EXPECT_EQ(text::trim(at(c, 16, 76)), "55.00");
    EXPECT_EQ(at(c, 17, 61), "VAT:");
    EXPECT_EQ(at(c, 18, 61), "Total:");
    EXPECT_EQ(at(c, 18, 68), "<none>");
    EXPECT_EQ(text::trim(at(c, 18, 76)), "66.00");
    EXPECT_EQ(at(c, 19, 5), "Debit note raised by:");
    EXPECT_EQ(at(c, 20, 45), "Your VAT registration number FR123");
    EXPECT_EQ(at(c, 22, 40), "Line 1");
    EXPECT_EQ(at(c, 26, 40), "Line 5");
    EXPECT_EQ(at(c, 27, 5), "Tel:");
    EXPECT_EQ(at(c, 27, 40), "Line 6");
    EXPECT_EQ(at(c, 29, 40), "Line 8");
    // The whole page is searched, since a line that overflowed could have landed in some other
    // cell.
    for (const auto& [pos, t] : c) EXPECT_NE(t, "Line 9");

    // Output before: the copy mark; another currency between "Total:" and the amount;
    // without tax on purchases no tax rows; a one-off address of ten lines.
    tax_on_purchases(false);
    // The output date is what turns the next page into a copy, and the foreign currency fills
    // column 68, which was empty before. The address has more lines than the page's address block
    // usually gets.
    set_debit({{"th_idate", Value(d(2025, 3, 13))},
               {"th_curr", Value("EUR")},
               {"th_altaddr", Value("Name\r2\r3\r4\r5\r6\r7\r8\r9\r10")}});
    c = debit_page();
    EXPECT_EQ(at(c, 8, 50), debit_copy_line);
    // Without the sub total and tax rows the total moves up from row 18 to row 16.
    EXPECT_EQ(at(c, 16, 61), "Total:");
    EXPECT_EQ(at(c, 16, 68), "EUR");
    EXPECT_EQ(at(c, 3, 5), "Name");
    EXPECT_EQ(at(c, 4, 5), "2");
    // The name is on row 3, so line n of the address is printed on row n + 2 and the eighth lands
    // on row 10.
    EXPECT_EQ(at(c, 10, 5), "8");
    // The registration line would now be on row 18, two rows higher than before; with tax off it
    // is not printed.
    EXPECT_EQ(at(c, 18, 45), "<none>");
}

TEST_F(PlPrintDebitTest, InvoiceTextPageSqueezesAStockCodeAndPrintsTheCreditNoteAsSuch) {
    tax_on_purchases(true);
    db::Cursor& td = ds->get("pl_td");
    // The first description has a code followed by a run of blanks and is squeezed to one blank.
    // The third also has a double blank, but far into the text, and must stay as typed. The last
    // stands for a text line.
    const struct {
        const char* desc;
        const char* printed;
    } lines[] = {{"ABC123      Widget", "ABC123 Widget"},
                 {"Plain words", "Plain words"},
                 {"A description longer than twenty  then", "A description longer than twenty  then"},
                 {"0", "0"}};
    int n = 0;
    // The line described as "0" gets no quantity, price or value, which makes it a text line; the
    // others get 1 at 5.00.
    for (const auto& l : lines)
        td.append({{"td_tcode", Value(inv1)}, {"td_line", Value(text::pad_left(std::to_string(++n), 3))},
                   {"td_qty", Value(Decimal(std::string(l.desc) == "0" ? 0 : 1))}, {"td_desc", Value(l.desc)},
                   {"td_ceach", Value(Decimal(std::string(l.desc) == "0" ? 0 : 5))},
                   {"td_cvalue", Value(Decimal(std::string(l.desc) == "0" ? 0 : 5))}});
    Cells c = invoice_page(inv1);
    EXPECT_EQ(at(c, 0, 5), "INVOICE");
    EXPECT_EQ(at(c, 0, 71), "Hartley Supplies Ltd");
    EXPECT_EQ(at(c, 2, 5), "From:");
    EXPECT_EQ(at(c, 3, 50), "Invoice:");
    EXPECT_EQ(at(c, 3, 65), "PINV-1");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(at(c, 12 + i, 16), lines[i].printed);
    EXPECT_EQ(at(c, 15, 0), "");  // a text line prints only its description
    EXPECT_EQ(at(c, 15, 77), "");
    EXPECT_EQ(text::trim(at(c, 12, 77)), "5.00");
    // Four lines fill rows 12 to 15, and the totals start two rows below the last one, on row 17.
    EXPECT_EQ(at(c, 17, 62), "Sub total:");
    EXPECT_EQ(at(c, 19, 62), "Total:");
    EXPECT_EQ(at(c, 20, 5), "Supplier VAT registration number FR123");

    // The credit note is added without lines, to see both its captions and the place of the totals
    // when there is nothing to list.
    const std::string credit = add_purchase(3, "CN-9", "10.00", "Credit", d(2025, 3, 9));
    c = invoice_page(credit);
    EXPECT_EQ(at(c, 0, 5), "CREDIT NOTE");
    EXPECT_EQ(at(c, 3, 50), "Credit note:");
    // The same rule holds as for a document with lines: the last line counts as row 11, so the
    // totals start on row 13.
    EXPECT_EQ(at(c, 13, 62), "Sub total:");  // no lines: the totals at row 13

    EXPECT_EQ(squeezed_description("CODE12  Item"), "CODE12 Item");
    // A description is cut to the 46 characters its column holds, here 60 down to 46.
    EXPECT_EQ(squeezed_description(std::string(60, 'x')), std::string(46, 'x'));
}

TEST_F(PlPrintDebitTest, TextRoutesAndRefusalsOutputNothing) {
    ASSERT_TRUE(choose(dev::clipboard));
    EXPECT_TRUE(pl_print_debit(*app, debit, "L"));
    EXPECT_TRUE(has(ui.clipboard, "DEBIT NOTE")) << ui.clipboard;
    // The clipboard is emptied between the two, so the invoice can't pass on text left by the
    // debit note.
    ui.clipboard.clear();
    EXPECT_TRUE(pl_print_invoice(*app, inv1, "L"));
    EXPECT_TRUE(has(ui.clipboard, "INVOICE")) << ui.clipboard;

    // Each case brings about its own obstacle and makes the call in act, so the loop can first put
    // back what the case before it changed.
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* message;
    };
    // The message names the device refused and those that remain open, and it is the same for a
    // debit note and an invoice.
    const char* running =
        "Sorry, you can not output this document to Clipboard while a report is in progress (even if it is paused). "
        "You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', 'HTML File' or 'PDF File'.  ";
    const Case cases[] = {
        {"no output chosen", [&] { app->report.output = 0; return pl_print_debit(*app, debit, "L"); },
         "No valid output type selected?  "},
        {"invoice, no output chosen", [&] { app->report.output = 0; return pl_print_invoice(*app, inv1, "L"); },
         "No valid output type selected?  "},
        {"debit note text while a report runs", [&] {
             // The device is chosen before the report is marked as running, so the refusal comes
             // from the output call itself.
             choose(dev::clipboard);
             app->report.running = true;
             return pl_print_debit(*app, debit, "L");
         }, running},
        {"invoice text while a report runs", [&] {
             choose(dev::clipboard);
             app->report.running = true;
             return pl_print_invoice(*app, inv1, "L");
         }, running},
        {"no layout at all", [&] {
             choose(dev::view_text);
             hide_layouts("PLDP");
             return pl_print_debit(*app, debit, "L");
         }, "No Debit Note layouts available?  "},
        {"slot names a missing file", [&] {
             // The cases run in this order for a reason: the layouts hidden by the case before are
             // not brought back here, and a slot naming layout 9 must still get the message about
             // the default layout, not the one about having none.
             choose(dev::print);
             set_num(55, 9);
             return pl_print_debit(*app, debit, "L");
         }, "Default debit note layout not found?  "},
        {"no HTML template", [&] {
             choose(dev::email_html);
             hide_layouts("PLDH");
             return pl_print_debit(*app, debit, "L");
         }, "No Debit Note HTML layout found?  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->release_all();
        // Two of the cases leave a report marked as running, which would otherwise refuse the next
        // one for the wrong reason.
        app->report.running = false;
        ui.clear_messages();
        ui.clipboard.clear();
        EXPECT_FALSE(c.act());
        EXPECT_EQ(last_message(), c.message);
        // After a refusal there must be no window left behind and nothing on the clipboard,
        // besides the false result and the exact message.
        EXPECT_TRUE(app->stack().empty());
        EXPECT_TRUE(ui.clipboard.empty());
    }
    app->report.running = false;
    // Checked once after the loop, as neither list is cleared in it: a mail or print job from one
    // of the refused calls would still be here.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(jobs.empty());
}

}  // namespace
}  // namespace acc::purchase

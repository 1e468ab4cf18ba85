// Remittance advice output: the layout each output takes, every device of the three
// routes, the HTML merge (the factor paid, bank details opened, values escaped), the text
// page's rows and columns, and the refusals, which output nothing.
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

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PlPrintRemittanceTest : public testing::PlDocOutputTest {
protected:
    // Moves the pl_ra cursor to the advice by its code and stores F1 as its factor. The change
    // stays in the table, so a test must finish its checks of the unfactored advice before calling
    // this, and read or merge again afterwards to see the factor. A failed seek leaves this helper
    // only; the calling test carries on.
    void pay_factor() {
        db::Cursor& ra = ds->get("pl_ra");
        ra.set_order(data::pl_ra::by_code);
        ASSERT_TRUE(ra.seek_exact(rcode));
        ra.replace("ra_fcode", Value("F1"));
    }
};

TEST_F(PlPrintRemittanceTest, LayoutByOneOffThenSlotByDeviceThenFirstByDescription) {
    // The descriptions begin with "Zone" so that these three sort after the plain "Remittance
    // Advice", which the third case expects as the first by description. Each title differs, so
    // the title of the preview tells which layout was taken.
    marked_layout("PLR", "00101", "ONE-OFF", "Zone one-off");
    marked_layout("PLR", "00102", "PRINT SLOT", "Zone print");
    marked_layout("PLR", "00103", "PDF SLOT", "Zone pdf");
    // One row per choice. Slots 54 and 58 hold a layout's code as a number, so 102 names "00102",
    // and 0 means that the slot sets no default. The text view and the user printer look to slot
    // 54, the PDF devices to slot 58, and a one-off code goes before both.
    struct Case {
        const char* device;
        const char* click;
        const char* one_off;
        int slot54, slot58;
        const char* shown;  // the previewed layout's title
    };
    const Case cases[] = {
        {dev::view_text, "L", "00101", 102, 103, "ONE-OFF"},
        {dev::view_text, "L", "", 102, 103, "PRINT SLOT"},
        {dev::view_text, "L", "", 0, 103, "Remittance Advice"},  // the plain advice sorts first
        {dev::email_pdf, "R", "", 102, 103, "PDF SLOT"},          // "R" previews the PDF default, sends nothing
        {dev::file_pdf, "R", "00101", 102, 103, "ONE-OFF"},
        {dev::user, "R", "", 102, 0, "PRINT SLOT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.click + " '" + c.one_off + "'");
        // A user printer has no ready entry to choose, so one is appended. The lists types and
        // device run in parallel, and output is an index counted from 1, 0 being no output; the
        // new size is therefore both the top and the number of the new entry.
        if (std::string(c.device) == dev::user) {
            app->report.types.push_back("Office laser");
            app->report.device.push_back("USER");
            app->report.device_top = static_cast<int>(app->report.device.size());
            app->report.output = app->report.device_top;
        } else {
            ASSERT_TRUE(choose(c.device));
        }
        // Both slots are written for every row, as a value left from the row before would change
        // the choice: the third row clears slot 54 and the fourth needs 102 there again.
        set_num(54, c.slot54);
        set_num(58, c.slot58);
        app->report.layout = c.one_off;
        // Closes the preview of the previous row, so that preview() below can only answer with the
        // one this call opens.
        app->release_all();
        EXPECT_TRUE(pl_print_remittance(*app, rcode, c.click)) << last_message();
        ASSERT_NE(preview(), nullptr) << last_message();
        EXPECT_EQ(preview()->document().title, c.shown);
        EXPECT_EQ(app->report.layout, c.one_off);  // left as the caller set it
    }
    // Checked once for all the rows: the "R" clicks on the e-mail, file and printer devices would
    // each have left an entry here had they reached the device instead of a preview.
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(written.empty());
}

TEST_F(PlPrintRemittanceTest, LayoutDevicesPreviewFileEmailAndPrinters) {
    ASSERT_TRUE(choose(dev::view_text));
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L"));
    // The layout shows the supplier's name as stored, with its < and &, whereas the HTML route has
    // to escape it. The 120.00 is the full value of PINV-1, not the 100.00 this advice pays of it.
    const std::string shown = preview_texts();
    for (const char* want : {"REMITTANCE ADVICE", "Brookfield <Pottery> & Sons", "Kiln Yard", "PINV-1", "PINV-2",
                             "120.00", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(shown, want)) << want << "\n" << shown;

    // A PDF e-mailed to the supplier under the advice's name, removed once sent.
    ASSERT_TRUE(choose(dev::email_pdf));
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    // Fatal, because sent[0] and attached[0] are read next.
    ASSERT_EQ(sent.size(), 1u);
    const frame::EmailMessage& m = sent[0];
    EXPECT_EQ(fs::path(m.attachment).filename().string(), "RemittanceAdvice41.pdf");
    EXPECT_FALSE(fs::exists(m.attachment));
    // The file is already gone from disk here, so its text has to come from what the fixture kept
    // at the time of sending.
    EXPECT_TRUE(has(attached[0], "PINV-2")) << attached[0];
    EXPECT_EQ(m.to, "accounts@brookfield.test");
    EXPECT_EQ(m.subject, "Remittance Advice 41 for A/c: BRO001   Supplier: Brookfield <Pottery> & Sons");
    // The layout route marks its e-mail PLRP and 'P'; the HTML route marks its own PLRH and 'H'.
    EXPECT_EQ(m.kind_code, "PLRP");
    EXPECT_EQ(m.kind, 'P');
    EXPECT_EQ(m.info, "P" + supplier);

    // A PDF file starts in slot 55's folder; a cancelled dialog writes nothing.
    set_mem(55, root + "/advices");
    fs::create_directories(root + "/advices");
    ASSERT_TRUE(choose(dev::file_pdf));
    // The count is taken after the e-mail, whose PDF is in the list too, so the cancelled dialog
    // below is measured against this figure and not against zero.
    const size_t files = written.size();  // the e-mailed one
    // The answer is queued before the call, since the dialog opens and closes inside it.
    ui.answer_file(root + "/advices/ra.pdf");
    EXPECT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    EXPECT_EQ(written.back(), root + "/advices/ra.pdf");
    EXPECT_EQ(ui.last_file_folder, root + "/advices");
    // An empty answer is a cancelled dialog. The messages are cleared first so that the empty last
    // message proves the cancel is silent: the call returns false but warns of nothing.
    ui.answer_file("");
    ui.clear_messages();
    EXPECT_FALSE(pl_print_remittance(*app, rcode, "L"));
    EXPECT_EQ(written.size(), files + 1);
    EXPECT_EQ(last_message(), "");

    // The current printer, and a named one.
    ASSERT_TRUE(choose(dev::print));
    EXPECT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    // The text put in types is the printer's name that the job must carry. The plain print device
    // gives an empty name instead, which stands for the current printer.
    app->report.types.push_back("Office laser");
    app->report.device.push_back("USER");
    app->report.device_top = static_cast<int>(app->report.device.size());
    app->report.output = app->report.device_top;
    EXPECT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(jobs[0].first, "");
    EXPECT_EQ(jobs[1].first, "Office laser");
    EXPECT_TRUE(has(jobs[1].second, "PINV-1"));
}

// Bars part the tokens so that an empty value still shows as two bars together, and a value in the
// wrong place breaks the match. The bank fields have labels as several of them can be blank side
// by side. The single table row is repeated for each line of the advice.
constexpr const char* every_token =
    "<p>&SupplierAccount&|&SupplierName&|&SupplierAddress&|&SupplierCountry&|&SupplierOurAcnt&|&SupplierPayable&|"
    "&SupplierPayIns&|IBAN=&SupplierIBAN&|BIC=&SupplierBIC&|ACC=&SupplierBankAcnt&|SORT=&SupplierBankCode&|"
    "&SupplierPrefPay&|&SupplierTaxNumber&|&SupplierCrdtTerm&|&SupplierCrdtLimit&|&SupplierCurrency&|"
    "&SupplierCISBtype&</p><p>&RemittanceNumber&|&RemittanceRaised&|&RemittancePaidMeth&|&RemittanceValue&|"
    "&RemittanceBy&|&RemittanceNotes&|&CompanyName&</p><table><tr><td>&TranHdrReference&</td><td>&TranHdrType&</td>"
    "<td>&TranHdrNumber&</td><td>&TranHdrPaymentMade&</td><td>&TranHdrEarlyDiscAmnt&</td><td>&TranHdrEarlyAmnt&</td>"
    "<td>&TranHdrEarlyApplied&</td><td>&TranHdrPaymentDue&</td></tr></table>";

TEST_F(PlPrintRemittanceTest, HtmlMergesThePayeeTheAdviceAndItsLinesEscaped) {
    app->report.output = 0;  // the merged text only
    std::string html = pl_print_remittance_html(*app, rcode, "L", every_token);
    // Each text spans several neighbouring tokens, so order and blanks are checked along with the
    // values. Stored < and & come out escaped, while the <br> after each line of an address or
    // note is the merge's own markup and stays as it is. The lines pay 100.00 and 50.00, which
    // agrees with the advice's 150.00.
    for (const char* want :
         {"BRO001|Brookfield &lt;Pottery&gt; &amp; Sons|Kiln Yard<br>Stoke<br>ST1 2AB<br>|France|HART01|Brookfield Ltd|"
          "Quote our ref<br>Pay by the 5th<br>|IBAN=GB29NWBK60161331926819|BIC=NWBKGB2L|ACC=|SORT=601613|"
          "Bank transfer|FR123|30 days from invoice date|5,000|Euro|Unknown?",
          "41|10/03/2025|Cheque|150.00|ANNA|Part payment<br>|Hartley Supplies Ltd",
          "<td>1</td><td>Invoice</td><td>PINV-1</td><td>100.00</td><td>n/a</td><td>n/a</td><td>Applied</td>"
          "<td>31/03/2025</td>",
          "<td>2</td><td>Invoice</td><td>PINV-2</td><td>50.00</td><td>n/a</td><td>n/a</td><td>Not applied</td>"})
        EXPECT_TRUE(has(html, want)) << want << "\n" << html;
    EXPECT_TRUE(sent.empty());

    // Paid to the factor: the payee's fields are the factor's, the account's the supplier's.
    pay_factor();
    html = pl_print_remittance_html(*app, rcode, "L", every_token);
    // A blank field of the factor stays blank and is not filled from the supplier: BIC and SORT
    // are empty here although the supplier has NWBKGB2L and 601613. The account BRO001, the tax
    // number and the credit terms are still the supplier's.
    EXPECT_TRUE(has(html, "BRO001|Northern Factors|1 Bank St<br>M1 1AA<br>||NF-77||"
                          "|IBAN=GB11FACT00001111222233|BIC=|ACC=|SORT=||FR123|30 days from invoice date"))
        << html;
    // The match above covers one stretch of the page; this makes sure the supplier's IBAN is
    // nowhere else in it, beside the factor's name.
    EXPECT_FALSE(has(html, "GB29NWBK")) << html;
}

TEST_F(PlPrintRemittanceTest, RoutesReadingOnlyTheirFieldsMakeTheDocumentsOfWholeReads) {
    db::Cursor& th = ds->get("pl_th");
    th.set_order(data::pl_th::by_code);
    ASSERT_TRUE(th.seek_exact(inv1));
    // Fills the fields behind the less common columns on the first invoice. Left blank, a column
    // whose field a narrow read forgot to fetch would give the same blank cell both ways and the
    // comparison would prove nothing.
    th.replace({{"th_ddate", Value(d(2025, 3, 20))}, {"th_curr", Value("EUR")}, {"th_eval", Value(Decimal(90))},
                {"th_eper", Value(Decimal(2))}, {"th_edate", Value(d(2025, 3, 15))}, {"th_dept", Value("D1")},
                {"th_cisamt", Value(Decimal(10))}, {"th_cisded", Value(Decimal(2))}, {"th_cisrte", Value(Decimal(20))},
                {"th_po_ref", Value("PO<9>")}, {"th_auth_on", Value(d(2025, 3, 2))}, {"th_chck_on", Value(d(2025, 3, 3))}});
    const frame::Book b = book();
    Result<RemittanceDocument> whole = load_remittance(b, rcode);
    ASSERT_TRUE(whole);
    // Each detail column alone gives its cells among all of them, a row per line the whole
    // read gives.
    const char* columns[] = {"Reference", "Type", "TaxDate", "DelDate", "Number", "Description", "PORef",
                             "TotalValue", "TotalOstdg", "TotalTax", "Currency", "PaymentDue", "PaymentMade",
                             "EarlyDisc", "EarlyDiscAmnt", "EarlyAmnt", "EarlyDate", "EarlyApplied", "Department",
                             "AuthorID", "AuthorDate", "CheckID", "CheckDate", "CISAmount", "CISDeduction", "CISRate"};
    std::string all = "<p>&RemittanceNumber&</p><table><tr>";
    for (const char* c : columns) all += std::string("<td>&TranHdr") + c + "&</td>";
    all += "</tr></table>";
    Result<std::string> every = remittance_html(b, rcode, all);
    ASSERT_TRUE(every);
    size_t rows = 0;
    // The template has one <tr> and no heading row, so each <tr> in the result stands for one line
    // of the advice. The search resumes one character on, or it would find the same tag for ever.
    for (size_t at = every->find("<tr>"); at != std::string::npos; at = every->find("<tr>", at + 1)) ++rows;
    EXPECT_EQ(rows, whole->lines.size());
    for (size_t n = 0; n < std::size(columns); ++n) {
        // A template with a single column makes the route read only what that column needs. Its
        // cell 0 is then set against cell n of the full row: for "DelDate", n is 3.
        Result<std::string> one = remittance_html(
            b, rcode, std::string("<p>&RemittanceNumber&</p><table><tr><td>&TranHdr") + columns[n] + "&</td></tr></table>");
        ASSERT_TRUE(one);
        EXPECT_EQ(testing::html_column(*one, 0), testing::html_column(*every, n)) << columns[n];
    }
    // An unknown advice must give the reason itself, not a page with its tokens left blank.
    EXPECT_EQ(remittance_html(b, "NOSUCH", all).reason(), advice_not_found);
}

TEST_F(PlPrintRemittanceTest, HtmlRoutesByDeviceAndTakesTheTemplateOfItsOwnKind) {
    add_template("PLRH", "00201", "<p>FIRST &RemittanceNumber& &SupplierName&</p>");
    add_template("PLDH", "00202", "<p>DEBIT NOTE &TranHdrNumber&</p>");
    add_template("PLRH", "00203", "<p>SLOT &RemittanceNumber&</p>");
    // The remittance's code is the first five characters of slot 74, here "00202". That template
    // exists but is of kind PLDH, so it must be passed over as if the slot named nothing usable.
    set_str(74, "0020200000");  // the debit note's code in the remittance's place
    ASSERT_TRUE(choose(dev::email_html));
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L"));
    ASSERT_EQ(sent.size(), 1u);
    // Not the debit note's: the first remittance template by description, the shipped one.
    EXPECT_TRUE(has(sent[0].html_body, "<h1>Remittance Advice</h1>")) << sent[0].html_body;
    EXPECT_FALSE(has(sent[0].html_body, "DEBIT NOTE")) << sent[0].html_body;
    // This route words its subject differently from the PDF e-mail, and the two blanks at the end
    // are part of the expected text.
    EXPECT_EQ(sent[0].subject, "Remittance Advice for account BRO001  ");
    EXPECT_EQ(sent[0].kind_code, "PLRH");
    EXPECT_EQ(sent[0].kind, 'H');
    EXPECT_TRUE(sent[0].attachment.empty());

    set_str(74, "00203");
    set_mem(56, root + "/html");
    fs::create_directories(root + "/html");
    ASSERT_TRUE(choose(dev::file_html));
    ui.answer_file(root + "/html/ra.html");
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L"));
    EXPECT_EQ(ui.last_file_folder, root + "/html");
    std::ifstream f(root + "/html/ra.html");
    std::stringstream saved;
    // The file is read back whole and compared for equality, so the saved page must be the merged
    // template with nothing added around it.
    saved << f.rdbuf();
    EXPECT_EQ(saved.str(), "<p>SLOT 41</p>");

    // The one-off code chooses the template; "R" opens the viewer whatever the device.
    app->report.layout = "00201";
    ASSERT_TRUE(choose(dev::email_html));
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "R"));
    // Still the one message from the start of the test: the e-mail device is chosen, yet "R" sends
    // nothing.
    EXPECT_EQ(sent.size(), 1u);
    auto* v = dynamic_cast<sales::app_view_html*>(app->stack().front());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(has(v->html(), "FIRST 41 Brookfield &lt;Pottery&gt; &amp; Sons")) << v->html();
}

TEST_F(PlPrintRemittanceTest, TextPageRowsAndColumns) {
    auto page_of = [&] {
        const frame::Book b = book();
        Result<frame::TextPage> page = remittance_text_page(b, rcode, d(2025, 3, 14));
        std::map<std::pair<int, int>, std::string> cells;
        if (!page) return cells;
        for (const frame::TextCell& c : page->cells) cells[{c.row, c.col}] = c.text;
        return cells;
    };
    auto cells = page_of();
    // Texts as stored, compared without their trailing blanks.
    auto at = [&](int row, int col) {
        return cells.count({row, col}) ? text::rtrim(cells[{row, col}]) : std::string("<none>");
    };
    EXPECT_EQ(at(0, 5), "REMITTANCE ADVICE");
    // The company name is set to end at column 85. It has 20 characters, so it starts at 65.
    EXPECT_EQ(at(0, 85 - 20), "Hartley Supplies Ltd");
    EXPECT_EQ(at(2, 5), "Brookfield <Pottery> & Sons");
    EXPECT_EQ(at(2, 68), "14/03/25");
    EXPECT_EQ(at(3, 68), "41");
    EXPECT_EQ(at(4, 68), "BRO001");
    EXPECT_EQ(at(5, 68), "HART01");
    EXPECT_EQ(at(6, 68), "5,000.00");
    EXPECT_EQ(at(7, 68), "30 days");
    EXPECT_EQ(at(8, 5), "ST1 2AB");
    // This place is for the supplier's name when a factor is paid; without a factor no cell is put
    // there at all.
    EXPECT_EQ(at(8, 50), "<none>");
    EXPECT_EQ(at(10, 81), "       Payment");
    EXPECT_EQ(at(11, 0), "01/03/25");
    EXPECT_EQ(at(11, 10), "Inv");
    EXPECT_EQ(at(11, 15), "PINV-1");
    // Column 65 has the invoice's full value and column 81 the part this advice pays, 100.00 of
    // 120.00.
    EXPECT_EQ(text::trim(at(11, 65)), "120.00");
    EXPECT_EQ(text::trim(at(11, 81)), "100.00");
    EXPECT_EQ(text::trim(at(12, 81)), "50.00");
    // The closing block three rows below the last line, the advice's own total.
    EXPECT_EQ(at(15, 5), "Hartley Supplies Ltd");
    EXPECT_EQ(at(15, 66), "Total payment:");
    EXPECT_EQ(text::trim(at(15, 81)), "150.00");
    EXPECT_EQ(at(17, 40), "In the event of any query on this");
    EXPECT_EQ(at(22, 5), "Tel:");
    EXPECT_EQ(at(22, 15), "0113 496 0000");
    EXPECT_EQ(at(25, 5), "Web:");

    // Paid to the factor, the supplier named beside the post code; lines of missing
    // transactions give no row, the closing block then at row 13.
    pay_factor();
    db::Cursor& rd = ds->get("pl_rd");
    // Record order does not depend on the field being rewritten, so the walk can neither miss a
    // line nor meet one twice.
    rd.set_order(db::record_order);
    for (bool ok = rd.go_top(); ok && !rd.eof(); ok = rd.skip()) rd.replace("rd_tcode", Value(text::pad_left("99", 8)));
    cells = page_of();
    EXPECT_EQ(at(2, 5), "Northern Factors");
    EXPECT_EQ(at(3, 5), "1 Bank St");
    EXPECT_EQ(at(5, 68), "NF-77");
    EXPECT_EQ(at(8, 50), "Brookfield <Pottery> & Sons");
    EXPECT_EQ(at(11, 0), "<none>");
    // The block starts two rows below the next free one. The two lines earlier filled rows 11 and
    // 12, giving 13 + 2 = 15; with no lines it is 11 + 2 = 13.
    EXPECT_EQ(at(13, 66), "Total payment:");
    // Still 150.00 although no line is printed, so the total is read from the advice and not added
    // up from the rows.
    EXPECT_EQ(text::trim(at(13, 81)), "150.00");
}

TEST_F(PlPrintRemittanceTest, RefusalsOutputNothing) {
    // The arrange functions run inside the loop, one before each call, not when the table is
    // built. The loop resets the windows, the running flag, slot 58, the messages and the
    // clipboard, but not the chosen output or the hidden layouts, so check what earlier rows leave
    // behind before reordering them.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no output chosen", [&] { app->report.output = 0; }, "No valid output type selected?  "},
        {"no layout at all", [&] {
             choose(dev::view_text);
             hide_layouts("PLRP");
         }, "No Remittance Advice layouts available?  "},
        {"slot names a missing file", [&] {
             choose(dev::view_pdf);
             set_num(58, 9);
         }, "Default remittance advice layout not found?  "},
        {"no HTML template", [&] {
             choose(dev::view_html);
             hide_layouts("PLRH");
         }, "No Remittance Advice HTML layout found?  "},
        {"text output while a report runs", [&] {
             choose(dev::clipboard);
             app->report.running = true;
         }, "Sorry, you can not output this document to Clipboard while a report is in progress (even if it is "
            "paused). You can select 'View (text)', 'View (HTML)', 'View (PDF)', 'Print', 'Email', or 'PDF File', or "
            "'HTML File'.  "},
        {"no such advice", [&] { choose(dev::view_text); }, "Remittance advice could not be found?  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->release_all();
        app->report.running = false;
        set_num(58, 0);
        ui.clear_messages();
        ui.clipboard.clear();
        c.arrange();
        // The row's label decides which advice is asked for, so changing the text "no such advice"
        // in the table alone would make that row ask for the existing advice.
        EXPECT_FALSE(pl_print_remittance(*app, std::string(c.what) == "no such advice" ? "999" : rcode, "L"));
        EXPECT_EQ(last_message(), c.message);
        EXPECT_TRUE(app->stack().empty());
        EXPECT_TRUE(ui.clipboard.empty());
    }
    app->report.running = false;
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(written.empty());

    // The HTML route reached with a device it does not serve warns.
    add_template("PLRH", "00201", "<p>&RemittanceNumber&</p>");
    ASSERT_TRUE(choose(dev::print));
    ui.clear_messages();
    // The merged text is returned even though the device is refused, so a caller cannot tell from
    // the result that nothing was output; the message is the only sign.
    EXPECT_FALSE(pl_print_remittance_html(*app, rcode, "L").empty());
    EXPECT_EQ(last_message(), "No valid output selected for this document?  ");
    EXPECT_TRUE(jobs.empty());
}

TEST_F(PlPrintRemittanceTest, TextRouteGoesToTheChosenOutputForTheSupplier) {
    ASSERT_TRUE(choose(dev::clipboard));
    EXPECT_TRUE(pl_print_remittance(*app, rcode, "R"));  // "R" has no effect on the text route
    EXPECT_TRUE(has(ui.clipboard, "REMITTANCE ADVICE")) << ui.clipboard;
    EXPECT_TRUE(has(ui.clipboard, "Total payment:")) << ui.clipboard;
    // On the other two routes "R" opens a window, so an empty stack shows that the click was
    // ignored here.
    EXPECT_TRUE(app->stack().empty());
}

}  // namespace
}  // namespace acc::purchase

// Purchase order output: the route by device, the layout each output takes and its
// refusals, the e-mailed PDF and its name, and the text page's rows and columns.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <regex>

#include "data/tables_pl_po.h"
#include "frame/company/company_key.h"
#include "nominal/nl_settings_store.h"
#include "data/tables_sl.h"
#include "purchase/po_records.h"
#include "purchase/windows/po_print_order.h"
#include "support/po_doc_fixture.h"

namespace acc::purchase {
namespace {

namespace fs = std::filesystem;
namespace dev = frame::device;
namespace po_th = data::po_th;

// An empty part is found in any text, so a wanted string must not be empty or its check would pass
// whatever the output holds.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Adds nothing of its own: the members the tests share, such as app, ds, ui, pcode and sent, come
// from the base fixture. gtest builds a new fixture object for each test, but the cases looped
// over inside one test share its tables and settings.
class PoPrintOrderTest : public testing::PoDocOutputTest {};

// Three layouts are marked with titles of their own, so the title of the previewed document tells
// which rule picked it. A slot holds the layout's code as a number: 102 in slot 63 leads to layout
// 00102.
TEST_F(PoPrintOrderTest, LayoutByOneOffThenSlotByDeviceThenFirstByDescriptionAndTheOneOffAppliesOnce) {
    marked_layout("POO", "00101", "ONE-OFF", "Zone one-off");
    marked_layout("POO", "00102", "PRINT SLOT", "Zone print");
    marked_layout("POO", "00103", "PDF SLOT", "Zone pdf");
    struct Case {
        const char* device;
        const char* mode;
        const char* one_off;
        int slot63, slot74;
        const char* shown;  // the previewed layout's title
    };
    // The rows go down the order of choice. With one-off 00101 set, the slots are ignored; without
    // it, view_text takes slot 63 and the PDF devices take slot 74; a 0 in the slot that applies
    // falls through to the first layout by description, even when the other slot is filled.
    const Case cases[] = {
        {dev::view_text, "L", "00101", 102, 103, "ONE-OFF"},
        {dev::view_text, "L", "", 102, 103, "PRINT SLOT"},
        {dev::view_text, "L", "", 0, 103, "Purchase Order"},  // the plain order sorts first
        {dev::email_pdf, "R", "", 102, 103, "PDF SLOT"},       // "R" previews the PDF default, sends nothing
        {dev::email_pdf, "R", "00101", 102, 103, "ONE-OFF"},
        {dev::file_pdf, "R", "", 102, 0, "Purchase Order"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.mode + " '" + c.one_off + "'");
        ASSERT_TRUE(choose(c.device));
        set_num(63, c.slot63);
        set_num(74, c.slot74);
        app->report.layout = c.one_off;
        // Closes the window of the case before, so that the preview found afterwards can only be
        // the one this case opened.
        app->release_all();
        EXPECT_TRUE(po_print_order(*app, pcode, c.mode)) << last_message();
        ASSERT_NE(preview(), nullptr) << last_message();
        EXPECT_EQ(preview()->document().title, c.shown);
        // The one-off must be used up by the output. If it stayed set, the user's next order would
        // print on it too.
        EXPECT_TRUE(app->report.layout.empty());
    }
    // Two of the cases chose the e-mail device, so this shows that mode "R" stopped at the
    // preview.
    EXPECT_TRUE(sent.empty());
}

TEST_F(PoPrintOrderTest, PreviewShowsTheOrderedQuantitiesAndTheSupplier) {
    ASSERT_TRUE(choose(dev::view_text));
    ASSERT_TRUE(po_print_order(*app, pcode, "L"));
    std::string shown;
    ASSERT_NE(preview(), nullptr);
    // Each item's text is closed by a line end, so a wanted string has to stand within one item
    // and cannot be matched by the end of one joined to the start of the next.
    for (const auto& page : preview()->document().pages)
        for (const auto& item : page.items) shown += item.text + "\n";
    for (const char* want : {"PURCHASE ORDER", "Brookfield Pottery", "Kiln Yard", "Terracotta pots", "8.00", "TP-8",
                             "Glazed urns", "120.00", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(shown, want)) << want << "\n" << shown;
}

TEST_F(PoPrintOrderTest, EmailedPdfIsNamedFromTheCodeSentToTheSupplierAndRemoved) {
    ASSERT_TRUE(choose(dev::email_pdf));
    ASSERT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
    ASSERT_EQ(sent.size(), 1u);
    const frame::EmailMessage& m = sent[0];
    EXPECT_EQ(fs::path(m.attachment).filename().string(), "PurchaseOrder123.pdf");
    // The expected folder is resolved first, since the attachment carries a resolved path and a
    // plain text comparison would fail on a link or a relative part.
    EXPECT_EQ(fs::path(m.attachment).parent_path().string(), fs::weakly_canonical(app->program.reptemp_path).string());
    // The temporary PDF is gone once the call returns, which is why its text is checked through
    // attached and not read from the file.
    EXPECT_FALSE(fs::exists(m.attachment));
    EXPECT_TRUE(has(attached[0], "Terracotta pots")) << attached[0];
    EXPECT_EQ(m.to, "orders@brookfield.test");
    EXPECT_EQ(m.subject, "Purchase Order 123  Spring pots");
    EXPECT_EQ(m.kind_code, "POOP");
    EXPECT_EQ(m.kind, 'P');
    EXPECT_EQ(m.info, "P" + supplier);

    // A PDF file starts in slot 57's folder under the order's name.
    set_mem(57, root + "/orders");
    fs::create_directories(root + "/orders");
    ASSERT_TRUE(choose(dev::file_pdf));
    ui.answer_file(root + "/orders/po.pdf");
    EXPECT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
    EXPECT_EQ(written.back(), root + "/orders/po.pdf");
    ui.answer_file("");  // cancelled: not output, nothing said
    // Cleared so that the empty message checked below belongs to the cancelled call and not to an
    // earlier one.
    ui.clear_messages();
    EXPECT_FALSE(po_print_order(*app, pcode, "L"));
    EXPECT_EQ(last_message(), "");
}

// Each case starts from the same reset state, then its arrange step brings in the one condition
// that must be refused. The checks after the call are the same for all of them: false returned,
// the message told, no preview, an empty clipboard and no one-off left.
TEST_F(PoPrintOrderTest, RefusalsOutputNothing) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* message;
    };
    const Case cases[] = {
        {"no output chosen", [&] { app->report.output = 0; }, "No valid output type selected?  "},
        {"no layout at all", [&] {
             choose(dev::view_text);
             // The loop below takes every layout out of the order type and nothing puts them back,
             // so the later cases run without one. They still expect other messages: a layout
             // named by a slot or a one-off is looked for before the list of layouts, and the
             // missing order 999 is told before the missing layouts.
             db::Cursor& dl = ds->get("ac_dl");
             // Walking in record order keeps the position steady while dl_type1 changes. Under an
             // index that uses the field, a changed row could move and others be skipped.
             dl.set_order(db::record_order);
             for (bool ok = dl.go_top(); ok && !dl.eof(); ok = dl.skip()) dl.replace("dl_type1", Value("XX"));
         }, "No Purchase Order layouts available?  "},
        {"slot names a missing file", [&] {
             choose(dev::view_text);
             set_num(63, 9);
         }, "Default purchase order layout could not be found?  "},
        {"one-off names a missing file", [&] {
             choose(dev::view_pdf);
             app->report.layout = "00555";
         }, "Default purchase order layout could not be found?  "},
        {"text output while a report runs", [&] {
             choose(dev::clipboard);
             app->report.running = true;
         }, "while a report is in progress (even if it is paused). You can select 'View (text)', 'View (HTML)', "
            "'View (PDF)', 'Print', 'Email', 'HTML File', or 'PDF File'.  "},
        {"no such order", [&] { choose(dev::view_text); }, "No purchase order 999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app->release_all();
        // Undoes what an earlier case may have left in the session and in slot 63. This has to
        // come before arrange, which sets these same values.
        app->report.running = false;
        set_num(63, 0);
        ui.clear_messages();
        ui.clipboard.clear();
        c.arrange();
        // The case is told apart by its text. The conversion to std::string matters, as comparing
        // two char pointers would compare addresses.
        EXPECT_FALSE(po_print_order(*app, std::string(c.what) == "no such order" ? "999" : pcode, "L"));
        EXPECT_TRUE(has(last_message(), c.message)) << last_message();
        EXPECT_EQ(preview(), nullptr);
        EXPECT_TRUE(ui.clipboard.empty());
        // A refusal uses up the one-off as well: 00555 must not be tried again at the next output.
        EXPECT_TRUE(app->report.layout.empty());
    }
    // The flag is cleared again so that the fixture is not taken down with a report marked as
    // running.
    app->report.running = false;
    EXPECT_TRUE(sent.empty());
}

// The order previewed in one start of the program and then in the next, after a first run
// that ended normally and after one killed with its session open.
TEST_F(PoPrintOrderTest, TheOrderPrintsInEveryRunOfTheProgram) {
    ASSERT_TRUE(choose(dev::view_text));
    // Prints within the session of the other run and not in app, and hands the outcome back as
    // text. "shown" needs both a true result and the order's own line in the preview, so an empty
    // preview does not count.
    auto print_in = [&](RunEnd end) {
        return in_another_run(
            [&](frame::Session& s) {
                const bool out = po_print_order(s, pcode, "L");
                return out && has(preview_texts(s), "Terracotta pots") ? std::string("shown") : std::string("not shown");
            },
            end);
    };
    // Gives four runs: normal then normal, and killed then normal. The second of each pair shows
    // that what the first left behind does not stop the output.
    for (RunEnd first : {RunEnd::normal, RunEnd::killed}) {
        EXPECT_EQ(print_in(first), "shown");
        EXPECT_EQ(print_in(RunEnd::normal), "shown");
    }
    // The test's own session, which was there before those runs, must still be able to print after
    // them.
    EXPECT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
}

TEST_F(PoPrintOrderTest, TextPageRowsAndColumns) {
    set_mem(62, "Quote our order number\r\non every delivery note");
    frame::Book b = app->book(*ds);
    // Loads the order and the settings afresh at each call, so changes made with set_order are
    // seen. The cells are keyed by row and column, and if two were put at one place the later
    // would hide the earlier.
    auto page_of = [&] {
        Result<PoDocument> doc = load_po_document(b, "123");
        EXPECT_TRUE(doc.ok());
        std::map<std::pair<int, int>, std::string> cells;
        for (const frame::TextCell& c : po_text_page(b, *doc, load_po_settings(b)).cells) cells[{c.row, c.col}] = c.text;
        return cells;
    };
    auto cells = page_of();
    auto at = [&](int row, int col) { return cells.count({row, col}) ? cells[{row, col}] : std::string("<none>"); };
    EXPECT_EQ(at(0, 5), "PURCHASE ORDER");
    // The name is 20 characters long and is set to end at column 90, so it starts at 70. A longer
    // name would start further left.
    EXPECT_EQ(at(0, 90 - 20), "Hartley Supplies Ltd");
    EXPECT_EQ(at(3, 5), "Brookfield Pottery");
    EXPECT_EQ(at(4, 5), "Kiln Yard");
    EXPECT_EQ(at(3, 50), "Hartley Supplies Ltd");  // delivered to the company by default
    EXPECT_EQ(at(4, 50), "4 Mill Lane");
    EXPECT_EQ(at(11, 22), "20/03/25");
    EXPECT_EQ(at(11, 69), "ANNA");
    EXPECT_EQ(at(12, 22), "123");
    EXPECT_EQ(at(13, 69), "GARDEN");
    EXPECT_EQ(at(14, 22), "BRO001");
    EXPECT_EQ(at(14, 50), "<none>");  // not printed before
    EXPECT_EQ(at(16, 61), "           Each");
    // Amounts are padded on the left to line up, so they are trimmed before comparing. The figures
    // agree: 8 at 10.0000 is 80, the urns add 20, the sub total is 100.00, and with 20 of VAT the
    // total is 120.00.
    EXPECT_EQ(text::trim(at(17, 0)), "8.00");
    EXPECT_EQ(text::trim(at(17, 61)), "10.0000");
    // Rows from here depend on the lines before them: the first item is on 17, its supplier code
    // on 18, the text line on 19 and the urns on 20. With 21 left blank the sub total falls on 22,
    // and one more line in the order would move it down.
    EXPECT_EQ(at(18, 16), "TP-8");  // the supplier's code on a line of its own
    EXPECT_EQ(at(19, 16), "Please deliver to the side gate");
    EXPECT_EQ(at(20, 16), "Glazed urns");
    EXPECT_EQ(at(22, 61), "Sub total:");  // after one blank line
    EXPECT_EQ(text::trim(at(22, 76)), "100.00");
    EXPECT_EQ(at(23, 61), "VAT:");
    EXPECT_EQ(text::trim(at(24, 76)), "120.00");
    EXPECT_EQ(at(24, 68), "<none>");  // the base currency is not named
    EXPECT_EQ(at(25, 5), "Goods/services ordered by:");
    // The text of slot 62 is split at its line end, each part taking a row of its own at column
    // 40.
    EXPECT_EQ(at(28, 40), "Quote our order number");
    EXPECT_EQ(at(29, 40), "on every delivery note");
    EXPECT_EQ(at(33, 5), "Tel:");
    EXPECT_EQ(at(37, 5), "VAT registration number GB123456789");

    // Printed once, in a foreign currency, delivered to the order's own address.
    set_order({{po_th::th_rdate, Value(d(2025, 3, 11))},
               {po_th::th_curr, Value("EUR")},
               {po_th::th_daddr, Value("Harrow Annexe\r\nUnit 4\r\nKnaresborough")}});
    // The date in th_rdate is what makes this a copy. The three lines of the order's own address
    // take rows 3 to 5, in place of the company's.
    cells = page_of();
    EXPECT_EQ(at(14, 50), "*** THIS P/O IS A COPY ***");
    EXPECT_EQ(at(24, 68), "EUR");
    EXPECT_EQ(at(3, 50), "Harrow Annexe");
    EXPECT_EQ(at(5, 50), "Knaresborough");
    // To a customer whose account is gone: the block stays empty.
    set_order({{po_th::th_dcs, Value("C")}, {po_th::th_dacode, Value(text::pad_left("99", 8))}});
    cells = page_of();
    // The block leaves one cell with empty text and no second row, and does not fall back to the
    // company's or the order's address. The supplier's block is unaffected.
    EXPECT_EQ(at(3, 50), "");
    EXPECT_EQ(at(4, 50), "<none>");
    EXPECT_EQ(at(3, 5), "Brookfield Pottery");

    // Through the route to the clipboard.
    ASSERT_TRUE(choose(dev::clipboard));
    // The order still has its th_rdate, so the clipboard text must carry the copy line too.
    EXPECT_TRUE(po_print_order(*app, pcode, "L"));
    EXPECT_TRUE(has(ui.clipboard, "*** THIS P/O IS A COPY ***")) << ui.clipboard;
}

TEST_F(PoPrintOrderTest, HtmlFromTheShippedTemplateFillsEveryTokenEscapedWithBankDetailsByRights) {
    std::ifstream in(std::string(ACC_SOURCE_ROOT) + "/src/company/layouts/poo00024.html");
    std::stringstream shipped;
    shipped << in.rdbuf();
    // A template that could not be opened leaves the stream empty, and the test stops here instead
    // of going on with only the tokens added below.
    ASSERT_FALSE(shipped.str().empty());
    // Every token of the order, the supplier and its lines, in one template.
    std::string all = shipped.str();
    // Each token is written behind its own name, as in CompanyTel=&CompanyTel&, so a check can tie
    // a value to the token that produced it.
    for (const char* t : {"SupplierAccount", "SupplierCountry", "SupplierTel1", "SupplierCrdtTerm", "SupplierCrdtLimit",
                          "SupplierPayIns", "SupplierIBAN", "SupplierBankAcnt", "SupplierBankCode", "SupplierPrefPay",
                          "TranHdrOrderTime", "TranHdrTotalWeight", "TranHdrCurrency", "TranHdrDepartment",
                          "TranHdrAuthorDate", "TranHdrCreateID", "CompanyTel"})
        all += "<p>" + std::string(t) + "=&" + t + "&</p>\n";
    const std::string total = "&TranDetPriceTotal&</td>";
    // Without this stop a missing token would make the position wrap round to near the start of
    // the text, and the cell would be inserted in the wrong place.
    ASSERT_NE(all.find(total), std::string::npos);
    // The new cell goes straight after the line total, inside the part repeated for each order
    // line, so both lines of the order fill it. The bars keep empty values visible.
    all.insert(all.find(total) + total.size(),
               "<td>&TranDetStockCode&|&TranDetStockDesc&|&TranDetStockExtra&|&TranDetPurchAnalysis&|"
               "&TranDetTaxCode&|&TranDetWeight&|&TranDetSolvent&|&TranDetUnit&|&TranDetSuppUOI&|&TranDetBins&|"
               "&TranDetItemCNCode&</td>");
    // The first line's item, its extra description and the supplier's part code.
    create("sc_mc");
    // Codes are kept right-aligned in 8 characters, and the same padded value has to be in the
    // order line and in the three tables for them to be found from each other.
    const std::string item = text::pad_left("41", 8);
    db::Cursor& td = ds->get("po_td");
    td.set_order(data::po_td::by_order_line);
    ASSERT_TRUE(td.seek_exact(pcode + line_text(1)));
    td.replace("td_scode", Value(item));
    ds->open("sc_sf").append({{"sf_scode", Value(item)}, {"sf_sku", Value("POT-8")}, {"sf_desc", Value("Pot 8in")}});
    ds->open("sc_st").append({{"st_scode", Value(item)}, {"st_extra", Value("Frost proof")}});
    ds->open("sc_mc").append({{"mc_scode", Value(item)}, {"mc_acode", Value(supplier)}, {"mc_mcode", Value("BP-88")}});

    set_mem(62, "");
    set_num(64, 3);
    set_slot_key();
    db::Cursor& ac = ds->get("pl_ac");
    ac.go_top();
    frame::Book b = app->book(*ds);
    // The name carries the characters that HTML must escape, and the payment instructions are long
    // enough to need a line break. The bank fields are stored sealed, so a readable value on the
    // page shows that they were opened again.
    ac.replace({{"ac_name", Value("Brookfield <Pots> & Co")},
                {"ac_termst", Value(Decimal(2))},
                {"ac_terms", Value(Decimal(30))},
                {"ac_payins", Value("Pay by transfer to the account below, quoting the order number please")},
                {"ac_iban", Value(*nominal::seal_setting(b, "GB29NWBK60161331926819", 64))},
                {"ac_baccnt", Value(*nominal::seal_setting(b, "31926819", 32))},
                {"ac_bsort", Value(*nominal::seal_setting(b, "60-16-13", 64))}});
    // The merge is called directly here and must work without any output device chosen.
    app->report.output = 0;
    // Matches a name between two ampersands. Escaped text such as &lt; has a semicolon before any
    // second ampersand, so it is not taken for a token.
    const std::regex token("&[A-Za-z0-9]+&");
    auto merged = [&] {
        Result<PoDocument> doc = load_po_document(b, pcode);
        EXPECT_TRUE(doc.ok());
        return po_print_order_html(*app, *doc, "L", all);
    };
    std::string html = merged();
    std::smatch left;
    // A token left in the page fails the test and is named in the message. An empty value counts
    // as filled: the urns have no stock item, so their cell begins "|Glazed urns||".
    EXPECT_FALSE(std::regex_search(html, left, token)) << left.str() << "\n" << html;
    for (const char* want : {"Purchase Order 123", "Brookfield &lt;Pots&gt; &amp; Co", "8.000", "BP-88",
                             "POT-8|Pot 8in|Frost proof|", "20.00</td><td>|Glazed urns||",
                             "Terracotta pots", "120.00", "30 days from invoice date",
                             "Pay by transfer to the account below,<br>", "SupplierIBAN=GB29NWBK60161331926819",
                             "SupplierBankCode=60-16-13", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(html, want)) << want << "\n" << html;
    // A user who may not change suppliers sees the bank details masked.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.user_profile[3] = '2'; });
    // The same order and template are merged again, so the changed user profile alone accounts for
    // the difference in the bank details.
    html = merged();
    EXPECT_TRUE(has(html, "SupplierIBAN=******************6819")) << html;
    // The mask keeps the length and the last four characters: an eight-digit account number
    // becomes four stars and four digits.
    EXPECT_TRUE(has(html, "SupplierBankAcnt=****6819")) << html;
    // Looks through the whole page, so a bank detail shown unmasked by the shipped part of the
    // template would be caught as well.
    EXPECT_FALSE(has(html, "GB29NWBK")) << html;
}

TEST_F(PoPrintOrderTest, HtmlRouteByDeviceAndTemplateChoice) {
    add_template("POOH", "00201", "<p>FIRST &TranHdrOrderNumber&</p>");
    add_template("POOH", "00202", "<p>SLOT &TranHdrOrderNumber&</p>");
    add_template("SLIH", "00203", "<p>OTHER TYPE &TranHdrOrderNumber&</p>");
    // The template's code stands after the first ten characters of slot 74, so it is written
    // behind ten blanks.
    auto slot74 = [&](const std::string& code) { set_str(74, std::string(10, ' ') + code); };
    // The HTML file starts in slot 58's folder; the e-mail carries it as its body.
    set_mem(58, root + "/html");
    fs::create_directories(root + "/html");
    slot74("00202");
    ASSERT_TRUE(choose(dev::file_html));
    ui.answer_file(root + "/html/po.html");
    EXPECT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
    std::ifstream f(root + "/html/po.html");
    std::stringstream saved;
    saved << f.rdbuf();
    // The file holds the merged template and nothing else, unlike the e-mail body below, which
    // begins with a <br>.
    EXPECT_EQ(saved.str(), "<p>SLOT 123</p>");

    ASSERT_TRUE(choose(dev::email_html));
    app->report.layout = "00203";  // a one-off of another type is merged all the same, once
    EXPECT_TRUE(po_print_order(*app, pcode, "L"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].html_body, "<br><p>OTHER TYPE 123</p>");
    EXPECT_EQ(sent[0].subject, "Purchase Order for account BRO001  ");
    EXPECT_EQ(sent[0].kind_code, "POOH");
    EXPECT_EQ(sent[0].attachment, "");
    EXPECT_TRUE(app->report.layout.empty());

    // No slot code: the first by description; none at all: the message, nothing output.
    slot74("     ");
    // The device is still the HTML e-mail chosen above. Template 00203 is of another type and is
    // passed over: only a one-off may name it.
    EXPECT_TRUE(po_print_order(*app, pcode, "L"));
    EXPECT_EQ(sent.back().html_body, "<br><p>FIRST 123</p>");
    db::Cursor& dl = ds->get("ac_dl");
    // Record order again, as the loop changes the type of each row it passes.
    dl.set_order(db::record_order);
    for (bool ok = dl.go_top(); ok && !dl.eof(); ok = dl.skip()) dl.replace("dl_type1", Value("XX"));
    ui.clear_messages();
    EXPECT_FALSE(po_print_order(*app, pcode, "L"));
    EXPECT_EQ(last_message(), "No Purchase Order HTML layout found?  ");
    // The two are the one-off and the first by description; the refused call added none.
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
}  // namespace acc::purchase

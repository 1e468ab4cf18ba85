// Sales document output through the session: the layout each output takes, the print
// copies with the generated lines and the alternative address, the event line and the
// first-output date written only after an output that succeeded, refusals that write
// nothing, printing on two printers, and the HTML documents and text pages of every kind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "data/tables_sl.h"
#include "frame/report/html_document.h"
#include "frame/report/report_run.h"
#include "frame/startup/login.h"
#include "support/doc_output_fixture.h"
#include "sales/sl_doc_output.h"
#include "sales/windows/app_view_html.h"
#include "sales/windows/sl_print_document.h"
#include "sales/windows/sl_windows.h"

namespace acc::sales::testing {
namespace {

namespace fs = std::filesystem;
namespace th = data::sl_th;
using frame::device::email_html;
using frame::device::email_pdf;
using frame::device::file_html;
using frame::device::file_pdf;
using frame::device::view_html;
using frame::device::view_text;

// The search is case-sensitive and an empty part is found in any text, so a wanted string must
// never be empty or its check proves nothing.
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture for the tests that need a session. It adds the sales and layout windows to the base
// fixture and puts a recorder in place of e-mail delivery, so a test can read what would have been
// sent.
class SlDocOutputTest : public DocOutputTest {
protected:
    // The base set-up has to run first, because the lines after it use the registry and
    // dereference app.
    void SetUp() override {
        DocOutputTest::SetUp();
        register_sales_windows(registry);
        frame::layout::register_layout_windows(registry);
        // Returning true tells the caller that the mail went out, so an e-mailed document counts
        // as a successful output and gets its event line.
        frame::report_engine(*app).delivery.email = [this](const frame::EmailMessage& m) {
            sent.push_back(m);
            // Whether the attachment exists must be noted during the call, since the temporary PDF
            // is deleted once the mail is sent. A mail without an attachment records false.
            attachment_there.push_back(!m.attachment.empty() && fs::exists(m.attachment));
            return true;
        };
    }
    // The texts the last output left: the log line and the first-output date.
    std::string log(const std::string& tcode) { return text_of(header(tcode, "th_log")); }
    // A blank date means that the document has had no output that sets it.
    Date idate(const std::string& tcode) { return header(tcode, "th_idate").date(); }
    std::string last_message() { return ui.last_message() ? ui.last_message()->message.text : std::string(); }

    // Grows in step with attachment_there: the same index in both describes the same mail.
    std::vector<frame::EmailMessage> sent;
    std::vector<bool> attachment_there;
};

// Each case fills some of the places a layout can come from and reads the title of the layout that
// won. The three marked layouts have different titles, so the title alone tells which place was
// used.
TEST_F(SlDocOutputTest, LayoutPrecedenceOneOffThenCustomerThenCompanySlotThenFirstOfItsType) {
    marked_layout("SLI", "00101", "ONE-OFF LAYOUT", "Zone one-off");
    marked_layout("SLI", "00102", "CUSTOMER LAYOUT", "Zone customer");
    marked_layout("SLI", "00103", "SLOT LAYOUT", "Zone slot");
    // One row per case: the document type, then the three sources in falling precedence, then the
    // expected title. An empty string or a slot of 0 means that the source is not set.
    struct Case {
        int type;
        const char* one_off;
        const char* customer;  // ac_layouts
        int slot;
        const char* shown;     // the layout's title; empty: refused
    };
    // ac_layouts is one string cut into fixed slices. The invoice's number stands at its start,
    // while the credit note's begins after 15 characters, hence the padding on the next line. With
    // "00102" at the start, a type 3 document finds nothing in its own slice and falls through to
    // slot 103.
    const std::string inv_print = "00102";
    const std::string credit_print = std::string(15, ' ') + "00102";
    const Case cases[] = {
        {1, "00101", "00102", 103, "ONE-OFF LAYOUT"},
        {1, "", "00102", 103, "CUSTOMER LAYOUT"},
        {1, "", "", 103, "SLOT LAYOUT"},
        {1, "", "", 0, "Invoice"},                           // the plain invoice sorts first
        {2, "", "00102", 0, "Invoice"},                      // a debit note takes no customer layout
        {3, "", credit_print.c_str(), 0, "CUSTOMER LAYOUT"},  // a credit note takes its own slice
        {3, "", inv_print.c_str(), 103, "SLOT LAYOUT"},       // ... not the invoice's
    };
    ASSERT_TRUE(choose(view_text));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.one_off + "' '" + c.customer + "' " + std::to_string(c.slot));
        ds->get("sl_ac").go_top();
        ds->get("sl_ac").replace("ac_layouts", Value(c.customer));
        // The slot holds a plain number that matches the five-digit layout number: 103 selects
        // "00103".
        set_num(3, c.slot);
        const std::string tcode = add_invoice(c.type);
        app->report.layout = c.one_off;
        app->release_all();
        sl_print_invoice(*app, tcode);
        // The preview is taken from the front of the stack, so one left over from the previous
        // case would be mistaken for this one's. The pointer is null if the stack is empty or
        // another window is in front, and the failure then prints the last message, which tells
        // why the output was refused.
        auto* p = app->stack().empty() ? nullptr : dynamic_cast<frame::layout::app_report_preview*>(app->stack().front());
        ASSERT_NE(p, nullptr) << last_message();
        EXPECT_EQ(p->document().title, c.shown);
        // The one-off choice is used up by one output. If it stayed, it would also decide the
        // layout of the next document printed.
        EXPECT_TRUE(app->report.layout.empty());
    }
}

// Prints the same invoice twice, first with the CIS switch and a settlement discount and then
// without them, and compares the generated lines in the preview.
TEST_F(SlDocOutputTest, PreviewShowsTheCopiesWithAlternativeAddressAndGeneratedLinesThenNotesTheOutput) {
    set_mem(42, "Customer to account for the VAT to HMRC under the domestic reverse charge rules.");
    set_str(47, "Y");
    set_mem(9, "Deduct #DISC%# if paid by #date# (#days# days): pay #discamnt#.");
    // The figures follow from a total of 145.00. Less the CIS deduction of 10.00 the balance is
    // 135.00, and less the settlement discount of 3.38 the amount to pay is 131.62. From the
    // invoice date, 10/03/25, to 24/03/2025 is 14 days.
    set_header(inv, {{th::th_altaddr, Value("Harrow Annexe\r\nUnit 4\r\nKnaresborough")},
                     {th::th_ukrvta, Value(Decimal(100))},
                     {th::th_cisded, Value(Decimal(10))},
                     {th::th_eper, Value(Decimal::parse("2.5"))},
                     {th::th_eval, Value(Decimal::parse("3.38"))},
                     {th::th_edate, Value(d(2025, 3, 24))}});
    ASSERT_TRUE(choose(view_text));
    sl_print_invoice(*app, inv);
    const std::string shown = preview_texts();
    // The pound sign is written as its two UTF-8 bytes, and the literal is broken after them
    // because a hex escape takes in every hex digit that follows: "\xA310" would not be the sign
    // and "10". The settlement sentence is looked for in two parts, leaving out the join between
    // "(14" and "days)". The token #DISC%# is filled in capitals here and in small letters in the
    // HTML test.
    for (const char* want : {"Harrow Annexe", "Unit 4", "Knaresborough", "Terracotta pots", "Seed trays <large>",
                             "Total subject to reverse charge: 100.00", "A CIS deduction of \xC2\xA3" "10.00 applies.",
                             "The balance to pay is \xC2\xA3" "135.00", "Deduct 2.50 if paid by 24/03/2025 (14",
                             "days): pay 131.62.", "INVOICE", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(shown, want)) << want << "\n" << shown;
    EXPECT_FALSE(has(shown, "Station Road")) << "the alternative address replaces the account's";
    EXPECT_TRUE(has(log(inv), "Invoice output to View (text)")) << log(inv);
    // The first-output date is not copied from the document, whose own date is 10/03/25.
    EXPECT_EQ(idate(inv), d(2025, 3, 14));

    // The copies are this user's tables in the workstation's scratch database.
    db::Database& scratch = app->environment().database(db::Folder::Scratch);
    // The three copies stand for the header, the account and the detail lines, and they are still
    // in the scratch database after the print call has returned.
    const PrintCopyNames n = print_copy_names("TEST");
    EXPECT_TRUE(scratch.has_table(n.th) && scratch.has_table(n.ac) && scratch.has_table(n.td));

    // Without the switch and the settlement discount: no CIS or settlement lines.
    set_str(47, "N");
    // A rate of 0 is enough to drop the settlement line, although the discount amount and its date
    // are still on the header. The CIS line goes because of the switch alone, as th_cisded is
    // still 10.
    set_header(inv, {{th::th_eper, Value(Decimal(0))}});
    app->release_all();
    sl_print_invoice(*app, inv);
    const std::string again = preview_texts();
    EXPECT_FALSE(has(again, "CIS deduction"));
    EXPECT_FALSE(has(again, "Deduct"));
    // The reverse charge line depends on neither of the two settings changed above.
    EXPECT_TRUE(has(again, "Total subject to reverse charge"));
}

// Goes from a cancelled output to a successful one on the same invoice, so the blank log and date
// after the first show that the second wrote them.
TEST_F(SlDocOutputTest, EventLineAndFirstOutputDateFollowOnlyAnOutputThatSucceeded) {
    ASSERT_TRUE(choose(file_pdf));
    ui.answer_file("");  // the file dialog cancelled
    sl_print_invoice(*app, inv);
    EXPECT_EQ(log(inv), "");
    EXPECT_TRUE(idate(inv).blank());
    EXPECT_TRUE(written.empty());

    const std::string file = root + "/out/inv.pdf";
    // The folder must exist before the output, as a PDF aimed at a missing folder is refused with
    // "cannot write".
    fs::create_directories(root + "/out");
    ui.answer_file(file);
    sl_print_invoice(*app, inv);
    // Comparing the whole list also shows that the cancelled attempt wrote no file.
    EXPECT_EQ(written, std::vector<std::string>{file});
    EXPECT_TRUE(has(log(inv), "Invoice output to PDF File"));
    EXPECT_EQ(idate(inv), d(2025, 3, 14));
    EXPECT_EQ(ui.last_file_folder, "");  // slot 29 names no folder

    // The file named for the next invoice is used without asking and cleared; a proforma
    // ignores it and clears it too.
    app->report.pdf_name = root + "/out/named.pdf";
    sl_print_invoice(*app, inv);
    EXPECT_EQ(written.back(), root + "/out/named.pdf");
    EXPECT_TRUE(app->report.pdf_name.empty());
    marked_layout("SLP", "00005", "PROFORMA", "Plain proforma");
    // A document of type 11 takes its layout from the SLP kind, which is why a layout of that kind
    // is added just before.
    const std::string pro = add_invoice(11, "W", "PRO0007");
    app->report.pdf_name = root + "/out/named2.pdf";
    // A preset name and a dialog answer are both on offer, and they differ, so the path written
    // shows which one the proforma used.
    ui.answer_file(root + "/out/pro.pdf");
    sl_print_invoice(*app, pro);
    EXPECT_EQ(written.back(), root + "/out/pro.pdf");
    EXPECT_TRUE(app->report.pdf_name.empty());
    EXPECT_TRUE(has(log(pro), "Proforma output to PDF File"));
}

// Runs one invoice through a table of faults, each with its expected message, then sends a PDF
// whose reference would lead out of the temp folder if it were used as a path.
TEST_F(SlDocOutputTest, RefusalsShowTheirMessageAndWriteNothing) {
    struct Case {
        const char* what;
        // Runs after the loop has reset the header, slots and messages, so a case sets just what
        // makes it fail.
        std::function<void()> arrange;
        const char* message;
    };
    // No case creates this folder, so the path can be checked after each of them.
    const std::string outside = root + "/nowhere/x.pdf";
    const Case cases[] = {
        {"no output chosen", [&] { app->report.output = 0; }, "No valid output type selected?  "},
        {"layout file missing", [&] { choose(view_text); set_num(3, 7); }, "Default invoice/credit note layout could not be found?  "},
        {"no layout of the kind", [&] {
             choose(view_text);
             // th_hist "A" turns the invoice into an advice note. With slot 26 at 0 and no such
             // layout on file, the refusal names the kind. The next case points slot 26 at a
             // layout that does not exist and gets the other message.
             set_header(inv, {{th::th_hist, Value("A")}});
         }, "No Advice Note layouts available?  "},
        {"advice note's layout missing", [&] {
             choose(view_text);
             set_header(inv, {{th::th_hist, Value("A")}});
             set_num(26, 9);
         }, "Default advice note layout could not be found?  "},
        {"unwritable folder", [&] {
             choose(file_pdf);
             ui.answer_file(outside);
         }, "cannot write"},
        {"text output while a report runs", [&] {
             choose(frame::device::clipboard);
             // Leaves the running flag set. The loop clears it before each case, and the line
             // after the loop clears it for the e-mail part.
             app->report.running = true;
         }, "while a report is in progress (even if it is paused). You can select 'View (text)', 'View (HTML)' 'View (PDF)'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the document back to an invoice with a blank log and date, since two of the cases
        // change its kind. The chosen output is not reset here, so every case sets it in its
        // arrange step.
        set_header(inv, {{th::th_hist, Value("C")}, {th::th_log, Value("")}, {th::th_idate, Value(Date())}});
        set_num(3, 0);
        set_num(26, 0);
        app->report.running = false;
        // Without this a message from the case before could satisfy the check.
        ui.clear_messages();
        c.arrange();
        sl_print_invoice(*app, inv);
        EXPECT_TRUE(has(last_message(), c.message)) << last_message();
        EXPECT_EQ(log(inv), "");
        EXPECT_TRUE(idate(inv).blank());
        EXPECT_FALSE(fs::exists(outside));
    }
    app->report.running = false;
    // A reference holding separators and "..": the e-mailed PDF stays in the temp folder
    // and is gone once sent.
    set_header(inv, {{th::th_ref, Value("../../x")}});
    ASSERT_TRUE(choose(email_pdf));
    sl_print_invoice(*app, inv);
    // An ASSERT, because the lines below index the first mail and would read past the end of an
    // empty list.
    ASSERT_EQ(sent.size(), 1u);
    // Resolving the folder first lets the two paths be compared as strings, even if the configured
    // one holds links or relative parts.
    const std::string temp = fs::weakly_canonical(app->program.reptemp_path).string();
    EXPECT_EQ(fs::path(sent[0].attachment).parent_path().string(), temp) << sent[0].attachment;
    EXPECT_FALSE(has(fs::path(sent[0].attachment).filename().string(), ".."));
    EXPECT_TRUE(attachment_there[0]);
    EXPECT_FALSE(fs::exists(sent[0].attachment));
    // The subject keeps the reference as typed; the file name is where the separators and dots may
    // not appear.
    EXPECT_EQ(sent[0].subject, "Invoice ../../x for Spring order");
    EXPECT_EQ(sent[0].kind, 'P');
    // The code is the layout type SLI followed by the kind letter: P for a PDF gives SLIP, H for
    // HTML gives SLIH.
    EXPECT_EQ(sent[0].kind_code, "SLIP");
    EXPECT_EQ(sent[0].info, "S" + acode);
}

// Replaces the print device with a recorder of printer names and copies, then prints with two
// printers set up and again with no copies.
TEST_F(SlDocOutputTest, InvoicesPrintOnTwoPrintersAsTheWorkstationSays) {
    std::vector<std::pair<std::string, int>> jobs;
    // The PDF writer must be supplied along with the printer, as both devices are plugged in
    // together. The print callback keeps a reference to the local list, so it must not be called
    // after this test ends.
    frame::layout::plug_layout_devices(
        *app, {[this](const output::DrawnDocument& doc, const std::string& path) { return write_pdf(doc, path); },
               [&](const output::DrawnDocument&, const output::PrintJob& job) {
                   jobs.emplace_back(job.printer_name, job.copies);
                   return output::OutputResult::success();
               }});
    // The row is found by the workstation's identity. It names a second printer but no first one,
    // so the first job goes to the printer chosen as the output.
    ds->get("ac_wp").append({{"wp_workstn", Value(frame::workstation_identity(*app))},
                             {"wp_inv_cp1", Value(Decimal(2))},
                             {"wp_inv_dp2", Value("Label printer")},
                             {"wp_inv_cp2", Value(Decimal(1))}});
    // A named printer output.
    app->report.types.push_back("Office laser");
    app->report.device.push_back("USER");
    // Outputs are numbered from 1, with 0 for none, so the number of the entry just added equals
    // the size of the list. The display names in types and the codes in device have to grow
    // together to stay matched.
    app->report.device_top = static_cast<int>(app->report.device.size());
    app->report.output = app->report.device_top;
    sl_print_invoice(*app, inv);
    // The order counts: the chosen printer with its 2 copies comes first, then the second printer
    // with 1.
    EXPECT_EQ(jobs, (std::vector<std::pair<std::string, int>>{{"Office laser", 2}, {"Label printer", 1}}));
    EXPECT_TRUE(has(log(inv), "Invoice output to Office laser"));

    // No copies print nothing, yet the output is noted.
    ds->get("ac_wp").replace({{"wp_inv_cp1", Value(Decimal(0))}, {"wp_inv_cp2", Value(Decimal(0))}});
    jobs.clear();
    set_header(inv, {{th::th_log, Value("")}});
    // A plain Print this time, so the event line must name "Print" and not the printer used
    // before.
    ASSERT_TRUE(choose(frame::device::print));
    sl_print_invoice(*app, inv);
    EXPECT_TRUE(jobs.empty());
    EXPECT_TRUE(has(log(inv), "Invoice output to Print"));
}

// The template has no detail markers, yet the row that holds the &TranDet...& tokens is filled
// once per document line. The closing "&amp; kept" is there to show that an ordinary entity is not
// taken for a token.
const char* invoice_template =
    "<html><body><h1>&TranHdrType& &TranHdrNumber&</h1><p>&CustomerName&<br>&CustomerAddress&</p>"
    "<p>&CompanyName& &CompanyAddress&</p><table><tr><td>&TranDetQuantity&</td><td>&TranDetDescription&</td>"
    "<td>&TranDetPriceTotal&</td></tr></table>&TranHdrTaxAnalysis&<p>&TranHdrTaxCode&|&TranHdrTaxRate1&</p>"
    "<p>&TranHdrAlreadyPaid&|&TranHdrOutstanding&|&TranHdrTotalValue&|&CustomerCrdtTerm&</p>"
    "&amp; kept</body></html>";

// Merges the invoice into a template three times: as it is, with two named tax levels, and as a
// foreign-currency document without sales tax.
TEST_F(SlDocOutputTest, InvoiceHtmlHoldsEscapedValuesLinesTaxColumnsAndRows) {
    // The token is #disc%# with its own percent sign and the last % is plain text, so a rate of 2
    // gives "2.00%". The bare & must come out as an entity.
    set_mem(9, "Pay by #date# & save #disc%#%");
    set_header(inv, {{th::th_desc, Value("Spring <order>")},
                     {th::th_eper, Value(Decimal(2))},
                     {th::th_edate, Value(d(2025, 3, 24))},
                     {th::th_ostdg, Value(Decimal(45))}});
    // Merging needs no output chosen, because the function returns the text and sends it nowhere.
    app->report.output = 0;
    const std::string html = sl_print_invoice_html(*app, inv, "L", invoice_template);
    // Already paid is the total less what is outstanding: 145.00 - 45.00 = 100.00. The text line
    // keeps its description between an empty quantity and an empty amount, and tax codes and rates
    // list one value per rate, each followed by a break.
    for (const char* want : {"<h1>Invoice INV1042</h1>", "Harrow Garden Centre<br>Station Road<br>Harrogate<br>HG1 1AA<br>",
                             "Hartley Supplies Ltd 4 Mill Lane<br>Leeds<br>", "<td>4.00</td><td>Terracotta pots</td><td>80.00</td>",
                             "<td></td><td>Delivered to the side gate</td><td></td>",
                             "<td>Seed trays &lt;large&gt;</td>", "<td>Pay by 24/03/2025 &amp; save 2.00%</td>",
                             "1<br>2<br>|20.00%<br>5.00%<br>", "Amount already paid: 100.00|Amount outstanding: 45.00|145.00",
                             "30 days from invoice date", "&amp; kept", "<td>Code<br>", "<td align=\"right\">VAT Amount<br>"})
        EXPECT_TRUE(has(html, want)) << want << "\n" << html;
    EXPECT_EQ(log(inv), "") << "nothing output, nothing noted";

    // Two tax levels: per level its amount and rate, then the goods.
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_tax_level = {"GST", "PST", "", ""}; });
    const std::string two = sl_print_invoice_html(*app, inv, "L", "&TranHdrTaxAnalysis&");
    // Two of the four level names are empty and get no columns in the expected order.
    const std::vector<std::string> order{"Code<br>", "Description<br>", "GST Amount<br>", "GST Rate<br>",
                                         "PST Amount<br>", "PST Rate<br>", "Goods Value<br>"};
    size_t at = 0;
    for (const std::string& heading : order) {
        // Searching on from the last heading found checks the order as well as the presence. If
        // one is missing, the position stays put, so the headings after it are still tested.
        const size_t next = two.find(heading, at);
        EXPECT_NE(next, std::string::npos) << heading << " after " << at << "\n" << two;
        if (next != std::string::npos) at = next;
    }

    // A foreign-currency document shows neither paid nor outstanding; no sales tax, no table.
    set_header(inv, {{th::th_curr, Value("EUR")}});
    frame::testing::change_company(*app, [](frame::CompanyContext& c) { c.app_notax = true; });
    const std::string euro = sl_print_invoice_html(*app, inv, "L", invoice_template);
    // The paid and outstanding tokens become empty text and do not stay in the page, while the
    // total is still shown.
    EXPECT_TRUE(has(euro, "<p>||145.00|")) << euro;
    EXPECT_FALSE(has(euro, "<td>Code<br>"));
}

// Takes one template through e-mail, file and viewer, then tries a document kind without a
// template and one whose template is empty.
TEST_F(SlDocOutputTest, InvoiceHtmlOutputsViewFileAndEmailAndTheirRefusals) {
    add_template("SLIH", "00014", invoice_template);
    // With 2 in this slot the direct e-mail's subject quotes the customer's order number, trailing
    // blanks included. The viewer's caption and the mail sent from it still use the description.
    set_num(46, 2);
    ASSERT_TRUE(choose(email_html));
    sl_print_invoice(*app, inv);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subject, "Invoice INV1042 for P/O PO-77               ");
    EXPECT_EQ(sent[0].kind, 'H');
    EXPECT_EQ(sent[0].kind_code, "SLIH");
    EXPECT_TRUE(sent[0].html_body.starts_with("<br><html>"));
    EXPECT_TRUE(has(log(inv), "Invoice output to Email (HTML)"));

    ASSERT_TRUE(choose(file_html));
    // This slot gives the folder that the file dialog starts in for HTML files, and it is passed
    // on even when the user cancels.
    set_mem(21, root + "/html");
    ui.answer_file("");
    set_header(inv, {{th::th_log, Value("")}});
    sl_print_invoice(*app, inv);
    EXPECT_EQ(ui.last_file_folder, root + "/html");
    EXPECT_EQ(log(inv), "");
    ui.answer_file(root + "/inv.html");
    sl_print_invoice(*app, inv);
    EXPECT_TRUE(fs::exists(root + "/inv.html"));
    EXPECT_TRUE(has(log(inv), "Invoice output to HTML File"));

    ASSERT_TRUE(choose(view_html));
    sl_print_invoice(*app, inv);
    auto* v = dynamic_cast<app_view_html*>(app->stack().front());
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(has(v->html(), "Invoice INV1042"));
    EXPECT_EQ(v->caption(), "Invoice INV1042 for Spring order");
    // The caption and text are read before this click because sending closes the viewer.
    // Afterwards the pointer may be compared but not dereferenced.
    app->click(v->email_button());  // the viewer's Email sends the HTML as the message's body
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].subject, "Invoice INV1042 for Spring order");
    EXPECT_TRUE(sent[1].html_body.starts_with("<br><html>"));
    EXPECT_EQ(sent[1].to, "buyer@harrow.test");
    EXPECT_FALSE(app->is_open(v));

    // A payment has no HTML kind; an empty template is refused too.
    const std::string pay = add_invoice(4, "C", "BACS");
    sl_print_invoice(*app, pay);
    // A payment has no name among the HTML kinds, so the message carries the fallback word
    // "Unknown?".
    EXPECT_EQ(last_message(), "No Unknown? HTML layout found?  ");
    add_template("SLAH", "00017", "");
    // As an advice note the document looks for a template of kind SLAH, and finds the empty one
    // just added.
    set_header(inv, {{th::th_hist, Value("A")}, {th::th_log, Value("")}});
    sl_print_invoice(*app, inv);
    EXPECT_EQ(last_message(), "The HTML layout found for this Advice Note is empty?  ");
    EXPECT_EQ(log(inv), "");
}

// Covers the delivery note in three forms: the merged HTML with its choice of address, the printed
// layout with its refusal, and the text page cell by cell.
TEST_F(SlDocOutputTest, DeliveryNoteHtmlLayoutAndTextPaths) {
    ds->get("sl_td").go_top();
    // Bins 1 and 3 are set and 2 is left out, to show that the filled ones are joined by a single
    // blank: "A1 C3". The weight is shown per unit, 2.0000, and is not multiplied by the quantity
    // of 4.
    ds->get("sl_td").replace({{"td_bin1", Value("A1")}, {"td_bin3", Value("C3")}, {"td_weight", Value(Decimal(2))}});
    // No delivery address is added under this code, so the name and address come from the account.
    set_header(inv, {{th::th_dcode, Value("GONE")}});
    app->report.output = 0;
    const std::string html = sl_print_delivery_html(
        *app, inv, "L",
        "<p>&TranHdrDelName&|&TranHdrDelAddr&|&TranHdrDelTel1&|&TranHdrTotalValue&</p><table><tr><td>&TranDetQuantity&</td>"
        "<td>&TranDetItemBin&</td><td>&TranDetItemWeight&</td><td>&TranDetSalesAnalysis&</td></tr></table>");
    // &TranHdrTotalValue& is not a token of the delivery note and stays in the text as it was,
    // whereas a known token without a value, such as the telephone, becomes empty.
    EXPECT_TRUE(has(html, "<p>Harrow Garden Centre|Station Road<br>Harrogate<br>HG1 1AA<br>||&TranHdrTotalValue&</p>"))
        << html;
    EXPECT_TRUE(has(html, "<td>4.00</td><td>A1 C3</td><td>2.0000</td>")) << html;
    EXPECT_TRUE(has(html, "<td></td><td></td><td></td><td></td>")) << html;  // the text line

    // With an alternative address and a delivery address: the customer tokens from the one,
    // the delivery tokens from the other, its country as its code.
    ds->open("sl_da").append({{"da_dcode", Value("D1")}, {"da_acode", Value(acode)}, {"da_name", Value("Harrow Depot")},
                              {"da_addr1", Value("Quay Street")}, {"da_country", Value("FRA")},
                              {"da_tel1", Value("0033 1")}, {"da_notes", Value("Ring the bell")}});
    set_header(inv, {{th::th_dcode, Value("D1")}, {th::th_altaddr, Value("Harrow Annexe\r\nUnit 4")}});
    const std::string both = sl_print_delivery_html(
        *app, inv, "L", "<p>&CustomerName&|&CustomerAddress&|&TranHdrDelName&|&TranHdrDelAddr&|&TranHdrDelCountry&|"
                        "&TranHdrDelTel1&|&TranHdrDelNotes&</p>");
    EXPECT_TRUE(has(both, "<p>Harrow Annexe|Unit 4<br>|Harrow Depot|Quay Street<br>|FRA|0033 1|Ring the bell<br></p>"))
        << both;
    {
        frame::Book b = app->book(*ds);
        // The document is loaded again because the header has changed. It is a copy for this
        // block; the later text page loads its own after the addresses are cleared.
        Result<SalesDocument> d2 = load_sales_document(b, inv);
        ASSERT_TRUE(d2.ok());
        const TextPage p2 = delivery_text_page(b, *d2);
        std::map<int, std::string> to;
        for (const TextCell& c : p2.cells)
            if (c.col == 5 && c.row >= 3 && c.row <= 5) to[c.row] = c.text;
        EXPECT_EQ(to[3], "Harrow Annexe");  // the text note goes to the alternative address
        EXPECT_EQ(to[4], "Unit 4");
    }
    // Both addresses are cleared so that the printed note and the text page below show the
    // account's own address.
    set_header(inv, {{th::th_dcode, Value("")}, {th::th_altaddr, Value("")}});

    // The print path: the default delivery note layout; the event line, no first-output date.
    ASSERT_TRUE(choose(view_text));
    sl_print_delivery(*app, inv);
    EXPECT_TRUE(has(preview_texts(), "DELIVERY NOTE"));
    EXPECT_TRUE(has(log(inv), "Delivery Note output to View (text)"));
    EXPECT_TRUE(idate(inv).blank());
    // Refused for any layout output while a text report runs; HTML still goes.
    app->report.running = true;
    ASSERT_TRUE(choose(file_pdf));
    sl_print_delivery(*app, inv);
    // The delivery note's message offers HTML outputs alone, while the invoice's also lists the
    // text and PDF views.
    EXPECT_TRUE(has(last_message(), "You can select 'View (HTML)', 'Email' or 'HTML File' only.  "));
    app->report.running = false;

    // The text page.
    frame::Book b = app->book(*ds);
    Result<SalesDocument> doc = load_sales_document(b, inv);
    ASSERT_TRUE(doc.ok());
    const TextPage page = delivery_text_page(b, *doc);
    EXPECT_EQ(page.title, "Delivery Note (INV1042)");
    // Returns a marker for a missing cell, so that a cell written with empty text can be told from
    // one never written.
    auto cell = [&](int row, int col) {
        for (const TextCell& c : page.cells)
            if (c.row == row && c.col == col) return c.text;
        return std::string("<none>");
    };
    EXPECT_EQ(cell(0, 5), "DELIVERY NOTE (INV1042)");
    // The company name is set to end at column 85: it has 20 characters, so it starts at 65.
    EXPECT_EQ(cell(0, 85 - 20), "HARTLEY SUPPLIES LTD");
    EXPECT_EQ(cell(3, 5), "Harrow Garden Centre");
    EXPECT_EQ(cell(4, 5), "Station Road");
    EXPECT_EQ(cell(6, 5), "HG1 1AA");
    EXPECT_EQ(cell(13, 16), "Terracotta pots");
    // Numbers are padded to their column's width, so they are trimmed before being compared.
    EXPECT_EQ(text::trim(cell(14, 0)), "");  // quantity 0 is blank
    EXPECT_EQ(cell(15, 16), "Seed trays <large>");
    EXPECT_EQ(cell(19, 5), "Hartley Supplies Ltd");
    EXPECT_EQ(cell(26, 5), "Tel:");
    EXPECT_EQ(cell(27, 5), "Fax:");
    EXPECT_EQ(cell(29, 5), "Web:");  // written also when empty
    EXPECT_EQ(cell(30, 5), "VAT reg. number GB123456789");
}

TEST_F(SlDocOutputTest, InvoiceTextPageRowsAndColumns) {
    // The payment details are split at their line break and take one row per line, 23 and 24.
    set_mem(4, "Bank: Northern\r\nSort 01-02-03");
    frame::Book b = app->book(*ds);
    Result<SalesDocument> doc = load_sales_document(b, inv);
    ASSERT_TRUE(doc.ok());
    std::optional<TextPage> page = invoice_text_page(b, *doc, read_output_settings(b));
    ASSERT_TRUE(page);
    std::map<std::pair<int, int>, std::string> cells;
    for (const TextCell& c : page->cells) cells[{c.row, c.col}] = c.text;
    // Looks before it reads, because indexing a map adds the missing key, and the later test that
    // row 29 has no cell would then depend on which cells had been asked for.
    auto at = [&](int row, int col) { return cells.count({row, col}) ? cells[{row, col}] : std::string("<none>"); };
    EXPECT_EQ(page->title, "Sales Invoice INV1042");
    EXPECT_EQ(at(0, 5), "SALES INVOICE INV1042");
    EXPECT_EQ(at(3, 57), "10/03/25");
    EXPECT_EQ(at(5, 57), "HAR001");
    EXPECT_EQ(at(12, 61), "           Each");
    EXPECT_EQ(text::trim(at(13, 0)), "4.00");
    EXPECT_EQ(text::trim(at(13, 61)), "20.0000");
    EXPECT_EQ(text::trim(at(14, 76)), "");  // a text line's amount is blank
    EXPECT_EQ(at(17, 61), "Sub total:");
    // The sub total of 122.50 and VAT of 22.50 make the total of 145.00 two rows below.
    EXPECT_EQ(text::trim(at(17, 76)), "122.50");
    EXPECT_EQ(at(18, 61), "VAT:");
    EXPECT_EQ(at(19, 61), "Total:");
    EXPECT_EQ(text::trim(at(19, 76)), "145.00");
    EXPECT_EQ(at(20, 5), "Please send payment to:");
    EXPECT_EQ(at(23, 40), "Bank: Northern");
    EXPECT_EQ(at(24, 40), "Sort 01-02-03");
    EXPECT_EQ(at(28, 5), "Tel:");
    // The row of a missing second number stays empty and the e-mail line keeps row 30, so the rows
    // below do not move up.
    EXPECT_FALSE(cells.count({29, 5})) << "no second number";
    EXPECT_EQ(at(30, 5), "Email:");
    EXPECT_EQ(at(31, 5), "VAT reg. number GB123456789");
    EXPECT_EQ(page->info, "S" + acode);

    // Through the dispatch to the clipboard, and the event line.
    ASSERT_TRUE(choose(frame::device::clipboard));
    // The clipboard is allowed here because no report is running; the same output is refused while
    // one is.
    sl_print_invoice(*app, inv);
    EXPECT_TRUE(has(ui.clipboard, "SALES INVOICE INV1042")) << ui.clipboard;
    EXPECT_TRUE(has(log(inv), "Invoice output to Clipboard"));
}

// Uses one payment record for receipts and refunds alike, printed by a built-in layout, merged
// into HTML and written as a text page.
TEST_F(SlDocOutputTest, ReceiptsAndRefundsByBuiltInLayoutHtmlAndText) {
    const std::string pay = add_invoice(4, "C", "BACS");
    // A payment is held as a negative value. The receipt turns the sign and shows 250.00, and the
    // refund shows the same record as -250.00.
    set_header(pay, {{th::th_cvalue, Value(Decimal(-250))}, {th::th_ptype, Value("BACS")}, {th::th_desc, Value("CHQ 100")}});
    set_num(452, 3);
    ASSERT_TRUE(choose(view_text));
    app->report.layout = "00020";  // chosen for an HTML output: the print path leaves it be
    sl_print_receipt(*app, pay);
    const std::string shown = preview_texts();
    EXPECT_TRUE(has(shown, "RECEIPT")) << shown;
    EXPECT_TRUE(has(shown, "250.00"));
    EXPECT_TRUE(has(shown, "Hartley Supplies Ltd"));  // layout 3 has the company's details
    EXPECT_EQ(app->report.layout, "00020");
    // Printing a receipt adds no event line, unlike an invoice or a delivery note.
    EXPECT_EQ(log(pay), "");

    app->report.layout.clear();
    app->report.output = 0;
    const std::string tmpl = "<p>&TranHdrValue& &TranHdrPayType& &TranHdrCurrency& &CustomerName&</p>";
    // The type BACS is written out as "Bank transfer" while CASH stays as it is, and a document
    // without a currency of its own shows GBP.
    EXPECT_TRUE(has(sl_print_receipt_html(*app, pay, "L", tmpl), "<p>250.00 Bank transfer GBP Harrow Garden Centre</p>"));
    set_header(pay, {{th::th_ptype, Value("CASH")}, {th::th_curr, Value("EUR")}});
    EXPECT_TRUE(has(sl_print_refund_html(*app, pay, "L", tmpl), "<p>-250.00 CASH Euro Harrow Garden Centre</p>"));
    ASSERT_TRUE(choose(view_html));
    sl_print_refund(*app, pay);
    // No refund template has been added, so the HTML output is refused.
    EXPECT_EQ(last_message(), "No refund paid HTML layout found?  ");

    frame::Book b = app->book(*ds);
    Result<SalesDocument> doc = load_sales_document(b, pay);
    ASSERT_TRUE(doc.ok());
    const TextPage page = receipt_text_page(b, *doc, false);
    std::map<int, std::string> rows;
    // Joins the cells of a row in the order they were written, so a label and its value can be
    // compared as one text.
    for (const TextCell& c : page.cells) rows[c.row] += c.text;
    EXPECT_EQ(page.title, "Receipt for Payment HAR001");
    EXPECT_EQ(rows[2], "Receipt for Payment");
    // The text page gives the currency's code, EUR, where the HTML gives its name, Euro.
    EXPECT_EQ(rows[6], "Amount Paid: 250.00  EUR");
    EXPECT_EQ(rows[7], "Paid by:     CASH");
    // The document's key is padded, so it is trimmed before being put in brackets after the
    // reference and description.
    EXPECT_EQ(rows[8], "Reference:   BACS CHQ 100 (" + text::trim(pay) + ")");
    EXPECT_EQ(rows[10], "Thank You");
}

// Tests the merging class by itself, without a session or a database.
TEST(HtmlDocumentTest, TokensRowsAndProperties) {
    frame::HtmlDocument h;
    h.app_html_add_field("&Name&", "A & B\r\nC");
    // Begins with the same letters as &Name&, to show that a token is matched as a whole up to its
    // closing ampersand.
    h.app_html_add_field("&NameLong&", "long");
    h.app_html_set_field(1, "&Col&");
    // The number of detail columns; columns are counted from 1.
    h.app_html_det_top = 1;
    // The second row's value looks like a token. It must come out as escaped text and not be
    // replaced by the field's value.
    for (const char* v : {"x<y", "&Name&"}) h.add_row({v});
    const std::string t = "&Name&|&NameLong&<!--#StartDetail-->[&Col&]<!--#EndDetail-->&nbsp;";
    EXPECT_EQ(h.app_html_create_document(t), "A &amp; B<br>C|long[x&lt;y][&amp;Name&amp;]&nbsp;");
    h.clear_rows();
    // Clearing the rows keeps the fields, and with no rows the detail section disappears together
    // with its markers.
    EXPECT_EQ(h.app_html_create_document(t), "A &amp; B<br>C|long&nbsp;");
    EXPECT_EQ(h.app_html_create_document(""), "");
    const std::string p = "<!--#Property StatementTransaction.Status=H-->";
    EXPECT_EQ(frame::app_html_get_field_property(p, "StatementTransaction.Status", "C"), "H");
    // A property that the template does not hold gives the default passed in.
    EXPECT_EQ(frame::app_html_get_field_property(p, "StatementSectionTotalOutstanding", "N"), "N");
}

// The HTML templates that ship with the program, merged for their kind of document,
// leave no token unfilled.
TEST_F(SlDocOutputTest, TheShippedTemplatesLeaveNoTokenUnfilled) {
    // A file that cannot be opened gives an empty string, which the ASSERT in the loop reports
    // under its name.
    const auto shipped = [](const std::string& name) {
        std::ifstream in(std::string(ACC_SOURCE_ROOT) + "/src/company/layouts/" + name + ".html");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string pay = add_invoice(4, "C", "BACS");
    app->report.output = 0;
    // Matches letters and digits between two ampersands. Entities such as &amp; end in a semicolon
    // and so are not counted as tokens left over.
    const std::regex token("&[A-Za-z0-9]+&");
    const struct {
        const char* file;
        std::function<std::string(const std::string&)> merge;
    } cases[] = {
        {"sli00014", [&](const std::string& t) { return sl_print_invoice_html(*app, inv, "L", t); }},
        {"sla00017", [&](const std::string& t) { return sl_print_invoice_html(*app, inv, "L", t); }},
        {"slp00018", [&](const std::string& t) { return sl_print_invoice_html(*app, inv, "L", t); }},
        {"sle00019", [&](const std::string& t) { return sl_print_invoice_html(*app, inv, "L", t); }},
        {"sld00016", [&](const std::string& t) { return sl_print_delivery_html(*app, inv, "L", t); }},
        {"slr00020", [&](const std::string& t) { return sl_print_receipt_html(*app, pay, "L", t); }},
        {"slf00021", [&](const std::string& t) { return sl_print_refund_html(*app, pay, "L", t); }},
    };
    for (const auto& c : cases) {
        const std::string tmpl = shipped(c.file);
        ASSERT_FALSE(tmpl.empty()) << c.file;
        const std::string html = c.merge(tmpl);
        // The match refers into html, so that string has to live as long as the match is used.
        std::smatch left;
        EXPECT_FALSE(std::regex_search(html, left, token)) << c.file << " leaves " << left.str() << "\n" << html;
        // An empty result would also have no tokens left, so the customer's name shows that the
        // merge did take place.
        EXPECT_TRUE(has(html, "Harrow Garden Centre")) << c.file << "\n" << html;
    }
}

}  // namespace
}  // namespace acc::sales::testing

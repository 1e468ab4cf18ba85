// Sales documents through the real PDF maker, read back with pdftotext: an invoice with
// its lines, generated lines, totals and tax analysis; a delivery note; a receipt and a
// refund advice on their built-in layouts; and an invoice e-mailed as a PDF attachment to
// an SMTP server on 127.0.0.1, with the subject suffix of its setting and no PDF left
// behind in the temp folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/tables_sl.h"
#include "frame/report/report_email.h"
#include "support/smtp_server.h"
#include "platform/qt/qt_output.h"
#include "support/doc_output_fixture.h"
#include "sales/windows/sl_print_document.h"
#include "support/pdf_text.h"

namespace acc::sales::testing {
namespace {

namespace fs = std::filesystem;
namespace th = data::sl_th;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// SetUp chooses the PDF file device, so a test prints to a file unless it chooses another device
// itself, as the e-mail test does. pdf() is the shared route from a print call to the text the
// checks search.
class SlDocPdfTest : public DocOutputTest {
protected:
    void SetUp() override {
        DocOutputTest::SetUp();
        frame::layout::plug_layout_devices(*app, {qt::write_drawn_pdf, qt::print_drawn});
        ASSERT_TRUE(choose(frame::device::file_pdf));
    }
    // The document of `print` written to a PDF file the user names, as text.
    std::string pdf(const std::string& name, const std::function<void()>& print) {
        const std::string path = root + "/" + name + ".pdf";
        // The file name is answered before print() runs, because the print asks for it on the way.
        ui.answer_file(path);
        print();
        // A print that made no file is reported with the last message the user interface showed.
        // The test goes on with empty text, so each text looked for then fails on its own.
        EXPECT_TRUE(fs::exists(path)) << name << ": " << (ui.last_message() ? ui.last_message()->message.text : "");
        return test::pdf_text(path).value_or("");
    }
};

TEST_F(SlDocPdfTest, EachKindReadsBackWithItsLinesTotalsAndTaxAnalysis) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    set_mem(42, "Customer to account for the VAT under the reverse charge.");
    // The figures checked below hang together: 80.00 and 42.50 and the tax of 22.50 set here come
    // to 145.00.
    set_header(inv, {{th::th_ukrvta, Value(Decimal(40))}, {th::th_ctax, Value(Decimal::parse("22.50"))}});
    const std::string invoice = pdf("invoice", [&] { sl_print_invoice(*app, inv); });
    // The space on each side matters: without the leading one, 20.00 or 40.00 would count as a
    // zero figure, since both contain 0.00.
    EXPECT_FALSE(has(invoice, " 0.00 ")) << "text lines print no zero figures";
    for (const char* want : {"INVOICE", "INV1042", "Harrow Garden Centre", "Terracotta pots", "80.00",
                             "Seed trays <large>", "42.50", "Customer to account for the VAT under",
                             "Total subject to reverse charge: 40.00", "Standard", "Reduced", "20.00", "16.00",
                             "145.00", "22.50", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(invoice, want)) << want << "\n" << invoice;
    EXPECT_TRUE(has(text_of(header(inv, "th_log")), "Invoice output to PDF File"));

    // The same invoice is printed again, so the 145.00 found above shows that its absence here
    // comes from the kind of document and not from the data.
    const std::string delivery = pdf("delivery", [&] { sl_print_delivery(*app, inv); });
    for (const char* want : {"DELIVERY NOTE", "INV1042", "Terracotta pots", "Received in good condition"})
        EXPECT_TRUE(has(delivery, want)) << want << "\n" << delivery;
    EXPECT_FALSE(has(delivery, "145.00")) << "a delivery note has no prices";

    const std::string pay = add_invoice(4, "C", "BACS");
    set_header(pay, {{th::th_cvalue, Value(Decimal(-250))}, {th::th_desc, Value("CHQ 100")}});
    const std::string receipt = pdf("receipt", [&] { sl_print_receipt(*app, pay); });
    for (const char* want : {"RECEIPT", "250.00", "CHQ 100", "Harrow Garden Centre", "Thank you for your payment."})
        EXPECT_TRUE(has(receipt, want)) << want << "\n" << receipt;
    // The receipt's header is turned into the refund, now with a positive value, so the receipt
    // has to be printed first. Sharing one record also lets the single th_log check at the end
    // cover both prints.
    set_header(pay, {{th::th_type, Value(Decimal(6))}, {th::th_cvalue, Value(Decimal(75))}});
    const std::string refund = pdf("refund", [&] { sl_print_refund(*app, pay); });
    for (const char* want : {"REFUND ADVICE", "75.00", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(refund, want)) << want << "\n" << refund;
    EXPECT_EQ(text_of(header(pay, "th_log")), "") << "receipts and refunds write nothing to the transaction";
}

TEST_F(SlDocPdfTest, AnInvoiceEmailedArrivesWithItsPdfAndNoneIsLeftBehind) {
    frame::testing::SmtpServer smtp;
    frame::testing::send_through(*app, smtp);
    std::vector<std::string> recorded;
    // The hook holds a reference to recorded, so it may be called only while this test's body
    // runs.
    frame::plug_report_email(*app, std::make_shared<output::SmtpMailService>(),
                             [&](const frame::EmailMessage& m) { recorded.push_back(m.to + "|" + m.info); });
    set_num(46, 4);
    // The department has to be on the header before printing: the subject is expected to carry it
    // as Department: GARDEN.
    set_header(inv, {{th::th_dept, Value("GARDEN")}});
    ASSERT_TRUE(choose(frame::device::email_pdf));
    sl_print_invoice(*app, inv);
    frame::testing::SmtpServer::Received got = smtp.received();
    EXPECT_TRUE(got.authenticated);
    EXPECT_EQ(got.rcpt, std::vector<std::string>{"<buyer@harrow.test>"});
    EXPECT_TRUE(has(got.data, "Subject: Invoice INV1042 Department: GARDEN")) << got.data.substr(0, 600);
    EXPECT_TRUE(has(got.data, "attachment; filename=\"Invoice INV1042")) << got.data.substr(0, 900);
    EXPECT_TRUE(has(got.data, "Content-Type: application/pdf"));
    // Comparing the whole list also proves that the hook ran once for the one e-mail.
    EXPECT_EQ(recorded, std::vector<std::string>{"buyer@harrow.test|S" + acode});
    for (const auto& e : fs::directory_iterator(app->program.reptemp_path))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
    EXPECT_TRUE(has(text_of(header(inv, "th_log")), "Invoice output to Email (PDF)"));
}

}  // namespace
}  // namespace acc::sales::testing

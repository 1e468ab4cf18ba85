// Documents to suppliers through the real PDF maker, read back with pdftotext: a
// remittance advice saved as a PDF file with its payee, lines and total, one e-mailed to
// an SMTP server on 127.0.0.1 with its subject and the PDF attached, none left behind in
// the temp folder, and a debit note saved as a PDF file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/report/report_email.h"
#include "platform/qt/qt_output.h"
#include "purchase/windows/pl_print_documents.h"
#include "support/pdf_text.h"
#include "support/pl_doc_fixture.h"
#include "support/smtp_server.h"

namespace acc::purchase {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture for documents that leave through the Qt PDF writer and printer functions; the base
// fixture supplies the books, the scripted user and the device choice.
class PlSupplierDocsPdfTest : public testing::PlDocOutputTest {
protected:
    void SetUp() override {
        PlDocOutputTest::SetUp();
        // Comes after the base set-up because it works on app, and before a test prints, since the
        // documents are drawn by what is plugged here.
        frame::layout::plug_layout_devices(*app, {qt::write_drawn_pdf, qt::print_drawn});
    }
};

TEST_F(PlSupplierDocsPdfTest, ARemittanceAdviceSavedAsPdfReadsBackWithThePayeeLinesAndTotal) {
    // Skipped before anything is printed, because the checks on the content need the extracted
    // text.
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const std::string path = root + "/advice.pdf";
    ASSERT_TRUE(choose(frame::device::file_pdf));
    ui.answer_file(path);
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    const std::string text = test::pdf_words_text(path);
    // Each string is looked for on its own, so position and order are not checked. The lines'
    // 100.00 and 50.00 make the 150.00 total, and the payee's < > and & must come out as typed,
    // not as markup.
    for (const char* want : {"REMITTANCE ADVICE", "Brookfield <Pottery> & Sons", "Kiln Yard", "ST1 2AB", "PINV-1",
                             "PINV-2", "120.00", "100.00", "80.00", "50.00", "Total paid 150.00", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

TEST_F(PlSupplierDocsPdfTest, ARemittanceAdviceEmailedReachesTheSupplierWithItsPdfAndNoneIsLeftBehind) {
    frame::testing::SmtpServer smtp;
    frame::testing::send_through(*app, smtp);
    std::vector<std::string> recorded;
    // The recorder keeps a reference to the vector, which therefore has to outlive the print call
    // below.
    frame::plug_report_email(*app, std::make_shared<output::SmtpMailService>(),
                             [&](const frame::EmailMessage& m) { recorded.push_back(m.to + "|" + m.info); });
    ASSERT_TRUE(choose(frame::device::email_pdf));
    ASSERT_TRUE(pl_print_remittance(*app, rcode, "L")) << last_message();
    const frame::testing::SmtpServer::Received got = smtp.received();
    EXPECT_EQ(got.rcpt, std::vector<std::string>{"<accounts@brookfield.test>"});
    EXPECT_TRUE(has(got.data, "Subject: Remittance Advice 41 for A/c: BRO001   Supplier: Brookfield <Pottery> & Sons"))
        << got.data.substr(0, 600);
    EXPECT_TRUE(has(got.data, "Content-Type: application/pdf"));
    // Comparing the whole vector also proves that the mail was recorded once, not twice.
    EXPECT_EQ(recorded, std::vector<std::string>{"accounts@brookfield.test|P" + supplier});
    for (const auto& e : fs::directory_iterator(app->program.reptemp_path))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();
    const std::string pdf = frame::testing::attachment_of(got.data);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    // A plain return rather than a skip: the mail checks above have already run and still count
    // where pdftotext is absent.
    if (!test::have_pdftotext()) return;
    const std::string path = root + "/received.pdf";
    // The unnamed stream closes at the end of this statement, so the bytes are on disk before
    // pdftotext opens the file; binary mode keeps them unchanged.
    std::ofstream(path, std::ios::binary) << pdf;
    const std::string text = test::pdf_words_text(path);
    for (const char* want : {"REMITTANCE ADVICE", "PINV-1", "PINV-2"})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

TEST_F(PlSupplierDocsPdfTest, ADebitNoteSavedAsPdfReadsBackWithItsLinesAndTotals) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const std::string path = root + "/debit.pdf";
    ASSERT_TRUE(choose(frame::device::file_pdf));
    ui.answer_file(path);
    ASSERT_TRUE(pl_print_debit(*app, debit, "L")) << last_message();
    const std::string text = test::pdf_words_text(path);
    // The number DN-<5> and the ampersands check that special characters in the data are printed
    // literally.
    for (const char* want : {"DEBIT NOTE", "DN-<5>", "Brookfield <Pottery> & Sons", "Terracotta pots",
                             "Cracked in transit", "Glazed urn & lid", "30.00", "66.00"})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

}  // namespace
}  // namespace acc::purchase

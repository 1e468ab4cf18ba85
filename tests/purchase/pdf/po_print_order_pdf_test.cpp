// Purchase orders through the real PDF maker, read back with pdftotext: an order saved as
// a PDF file with its supplier, lines and totals, one long enough to run onto more pages,
// and an order e-mailed to an SMTP server on 127.0.0.1 with its subject and the PDF
// attached (its lines read back from the message), none left behind in the temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "frame/report/report_email.h"
#include "platform/qt/qt_output.h"
#include "purchase/windows/po_print_order.h"
#include "support/pdf_text.h"
#include "support/po_doc_fixture.h"
#include "support/smtp_server.h"

namespace acc::purchase {
namespace {

namespace fs = std::filesystem;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class PoPrintOrderPdfTest : public testing::PoDocOutputTest {
protected:
    void SetUp() override {
        PoDocOutputTest::SetUp();
        frame::layout::plug_layout_devices(*app, {qt::write_drawn_pdf, qt::print_drawn});
    }
    // The order written to a PDF file the user names, as text.
    std::string pdf(const std::string& name) {
        const std::string path = root + "/" + name + ".pdf";
        EXPECT_TRUE(choose(frame::device::file_pdf));
        ui.answer_file(path);
        EXPECT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
        EXPECT_TRUE(fs::exists(path)) << last_message();
        return test::pdf_words_text(path);
    }
};

TEST_F(PoPrintOrderPdfTest, AnOrderSavedAsPdfReadsBackWithItsSupplierLinesAndTotals) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    const std::string text = pdf("order");
    for (const char* want : {"PURCHASE ORDER", "123", "Brookfield Pottery", "Kiln Yard", "ST1 2AB", "Terracotta pots",
                             "8.00", "10.00", "80.00", "TP-8", "Please deliver to the side gate", "Glazed urns",
                             "20.00", "120.00", "Hartley Supplies Ltd"})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
    EXPECT_LE(std::count(text.begin(), text.end(), '\f'), 1) << "three lines fit one page";
}

TEST_F(PoPrintOrderPdfTest, ALongOrderRunsOntoMorePagesWithEveryLine) {
    if (!test::have_pdftotext()) GTEST_SKIP() << "pdftotext is not installed";
    db::Cursor& td = ds->get("po_td");
    for (int n = 4; n <= 90; ++n)
        td.append({{"td_pcode", Value(pcode)},
                   {"td_line", Value(line_text(n))},
                   {"td_qty_ord", Value(Decimal(1))},
                   {"td_desc", Value("Saucer no " + std::to_string(n))},
                   {"td_ceach", Value(Decimal(1))},
                   {"td_cvalue", Value(Decimal(1))}});
    const std::string text = pdf("long");
    EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 2) << text;
    for (int n = 4; n <= 90; ++n)
        EXPECT_TRUE(has(text, "Saucer no " + std::to_string(n) + "\n") || has(text, "Saucer no " + std::to_string(n) + " "))
            << n << "\n" << text;
    EXPECT_TRUE(has(text, "Terracotta pots"));
}

TEST_F(PoPrintOrderPdfTest, AnOrderEmailedReachesTheSupplierWithItsPdfAndNoneIsLeftBehind) {
    frame::testing::SmtpServer smtp;
    frame::testing::send_through(*app, smtp);
    std::vector<std::string> recorded;
    frame::plug_report_email(*app, std::make_shared<output::SmtpMailService>(),
                             [&](const frame::EmailMessage& m) { recorded.push_back(m.to + "|" + m.info); });
    ASSERT_TRUE(choose(frame::device::email_pdf));
    ASSERT_TRUE(po_print_order(*app, pcode, "L")) << last_message();
    const frame::testing::SmtpServer::Received got = smtp.received();
    EXPECT_TRUE(got.authenticated);
    EXPECT_EQ(got.rcpt, std::vector<std::string>{"<orders@brookfield.test>"});
    EXPECT_TRUE(has(got.data, "Subject: Purchase Order 123  Spring pots\r\n")) << got.data.substr(0, 600);
    // The scratch file is PurchaseOrder123.pdf; the mail names its attachment after the subject.
    EXPECT_TRUE(has(got.data, "attachment; filename=\"Purchase Order 123  Spring pots.pdf\"")) << got.data.substr(0, 900);
    EXPECT_TRUE(has(got.data, "Content-Type: application/pdf"));
    EXPECT_EQ(recorded, std::vector<std::string>{"orders@brookfield.test|P" + supplier});
    for (const auto& e : fs::directory_iterator(app->program.reptemp_path))
        EXPECT_NE(e.path().extension(), ".pdf") << e.path();

    const std::string pdf = frame::testing::attachment_of(got.data, "Purchase Order 123  Spring pots.pdf");
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    if (!test::have_pdftotext()) return;
    const std::string path = root + "/received.pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    const std::string text = test::pdf_words_text(path);
    for (const char* want : {"PURCHASE ORDER", "Brookfield Pottery", "Terracotta pots", "Glazed urns", "120.00"})
        EXPECT_TRUE(has(text, want)) << want << "\n" << text;
}

}  // namespace
}  // namespace acc::purchase

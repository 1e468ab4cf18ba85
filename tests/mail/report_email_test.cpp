// The report engine's e-mail device end to end: a text report run e-mailed as a PDF
// attachment or as an HTML message through an SMTP server that the test runs on
// 127.0.0.1, with the session's SMTP settings; and the failures the user is told of.
#include <gtest/gtest.h>

#include <mutex>

#include "support/frame_fixture.h"
#include "frame/report/report_email.h"
#include "frame/report/report_engine.h"
#include "support/smtp_server.h"
#include "platform/qt/qt_output.h"
#include "platform/sys/crypto.h"

namespace acc::frame::testing {
namespace {


// The decoded body of the MIME part whose headers name the file.
std::string attachment_named(const std::string& data, const std::string& filename) {
    // The search starts at the file name in the part's headers, so the next blank line is the end
    // of those headers and the body starts 4 characters later.
    size_t at = data.find("filename=\"" + filename + "\"");
    if (at == std::string::npos) return "<no such part>";
    size_t body = data.find("\r\n\r\n", at) + 4;
    // The body ends at the line break before the next MIME boundary, which begins with two
    // hyphens.
    size_t end = data.find("\r\n--", body);
    std::string encoded;
    // Base64 in mail is wrapped into short lines, so the line breaks are dropped before decoding.
    for (char c : data.substr(body, end - body))
        if (c != '\r' && c != '\n') encoded += c;
    return unb64(encoded);
}

// Joins the report engine to a real PDF writer and SMTP service, with a local server at the far
// end. A test can thus compare what was mailed, what was recorded and what the user was shown.
class ReportEmailTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        app->program.reptemp_path = root + "/temp/";
        send_through(*app, smtp);
        report_engine(*app).delivery.pdf_file = [](output::TextPages& pages, const std::string& path) {
            return qt::write_pdf(pages, path).ok;
        };
        // The callback notes each message as "recipient|info", so an empty list means that no
        // sending was recorded.
        plug_report_email(*app, std::make_shared<output::SmtpMailService>(),
                          [this](const EmailMessage& m) { recorded.push_back(m.to + "|" + m.info); });
        app_get_report_types(*app);
        data = std::make_unique<db::DataSession>(app->environment());
    }
    void TearDown() override {
        // The data session was opened on the application's environment, so it is closed before the
        // base class takes that down.
        data.reset();
        FrameTest::TearDown();
    }
    // Finds a device's position by its code, since the list is built at run time. Positions count
    // from 1, which leaves 0 free for "not found".
    int index_of(const std::string& code) {
        for (int i = 1; i <= app->report.device_top; ++i)
            if (report_device_code(*app, i) == code) return i;
        return 0;
    }
    // A two-line run to the output `device`, addressed to `to` for customer 42.
    void run_report(const std::string& device, const std::string& to) {
        app->report.output = index_of(device);
        report_start(*app, "Aged Debtors");
        report_line(*app, "H", 0, 0, Value("Aged Debtors report"));
        report_line(*app, "D", 2, 0, Value("000042 Wheelwright Ltd        1,250.00"));
        // The recipient and the info text must be in place before report_end, which finishes the
        // run and hands it over for delivery.
        app->report.email = to;
        app->report.info = "S      42";
        report_end(Ctx{*app, *data, "test"});
    }

    SmtpServer smtp;
    std::vector<std::string> recorded;
    // Held by pointer because it can be opened only after the base set-up and must go before the
    // base tear-down.
    std::unique_ptr<db::DataSession> data;
};

TEST_F(ReportEmailTest, ARunArrivesAsAPdfAttachment) {
    run_report(device::email_pdf, "boss@example.test");
    SmtpServer::Received got = smtp.received();
    EXPECT_TRUE(got.authenticated);
    EXPECT_EQ(got.user, "accounts@example.test");
    // The sender is the user's own address, while the login checked above is the mail account. The
    // two must not be mixed up.
    EXPECT_EQ(got.from, "<anne@example.test>");
    EXPECT_EQ(got.rcpt, std::vector<std::string>{"<boss@example.test>"});
    EXPECT_NE(got.data.find("Subject: Aged Debtors\r\n"), std::string::npos);
    EXPECT_NE(got.data.find("Content-Type: application/pdf"), std::string::npos);
    std::string pdf = attachment_named(got.data, "Aged Debtors.pdf");
    // A PDF file starts with this signature, so the check covers both the decoding and the writer.
    // On failure only the first 40 characters are printed.
    EXPECT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 40);
    EXPECT_EQ(recorded, std::vector<std::string>{"boss@example.test|S      42"});
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportEmailTest, ARunArrivesAsAnHtmlMessage) {
    run_report(device::email_html, "boss@example.test");
    SmtpServer::Received got = smtp.received();
    EXPECT_NE(got.data.find("Content-Type: text/html"), std::string::npos);
    EXPECT_EQ(got.data.find("application/pdf"), std::string::npos);
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(ReportEmailTest, ARunWithoutRecipientAsksForOne) {
    // The answer is queued before the run, because the question comes up while the run is being
    // delivered.
    ui.answer_input("manager@example.test");
    run_report(device::email_pdf, "");
    EXPECT_EQ(smtp.received().rcpt, std::vector<std::string>{"<manager@example.test>"});
    // The record carries the address that was typed in, not the empty one the run began with.
    EXPECT_EQ(recorded, std::vector<std::string>{"manager@example.test|S      42"});
}

TEST_F(ReportEmailTest, FailuresAreToldAndNothingIsRecorded) {
    const struct {
        const char* name;
        const char* to;
        std::function<void()> arrange;
        const char* told;  // empty: nothing shown
    } cases[] = {
        {"no SMTP server", "boss@example.test", [&] { app->user.smtp_host.clear(); },
         "No SMTP server is set up for sending e-mails.  "},
        {"bad recipient", "not an address", [] {}, "Invalid e-mail address: not an address  "},
        {"login refused", "boss@example.test", [&] { app->user.smtp_password = "wrong"; },
         "The e-mail could not be sent:  "},
        {"recipient not given", "", [&] { ui.answer_input(std::nullopt); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages of the previous case are cleared, so that the checks below see only what this
        // case caused.
        ui.clear_messages();
        // Copies are taken before arrange changes the session, and put back at the end of the
        // loop. Otherwise the case without a server would make the later ones fail for the wrong
        // reason.
        const std::string host = app->user.smtp_host, password = app->user.smtp_password;
        c.arrange();
        // The delivery hook is called directly, without a report run, so that its return value can
        // be checked.
        EXPECT_FALSE(report_engine(*app).delivery.email(EmailMessage{c.to, "Aged Debtors", 'H', "S      42", "<pre>x</pre>", {}}));
        EXPECT_TRUE(recorded.empty());
        if (*c.told) {
            // This stops the test if there is no message, since back() on an empty list is
            // undefined.
            ASSERT_FALSE(ui.messages().empty());
            EXPECT_TRUE(ui.messages().back().message.text.starts_with(c.told)) << ui.messages().back().message.text;
            EXPECT_EQ(ui.messages().back().message.text.find("wrong"), std::string::npos);  // no password shown
        } else {
            // A user who cancels the question for a recipient has chosen not to send, so no
            // message follows.
            EXPECT_TRUE(ui.messages().empty());
        }
        app->user.smtp_host = host;
        app->user.smtp_password = password;
    }
}

}  // namespace
}  // namespace acc::frame::testing

// The report engine's e-mail device over the platform's mail service.
#include "frame/report/report_email.h"

#include <filesystem>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Builds and sends the e-mail of a report run and supplies the engine's e-mail hook. The hook
// calls send_report_email, which asks for a missing recipient, takes the server settings and the
// sender from the session's user, checks both addresses and only then calls the mail service. A
// caller's record function runs last, after a successful send.
constexpr const char* title = "Email report";

std::string attachment_name(const std::string& subject) {
    std::string name;
    // Characters that Windows forbids in file names become underscores, so the subject "Aged
    // 30/60" gives "Aged 30_60.pdf".
    for (char ch : text::trim(subject)) name += std::string("\\/:*?\"<>|").find(ch) == std::string::npos ? ch : '_';
    return (name.empty() ? std::string("report") : name) + ".pdf";
}
}  // namespace

output::SmtpSettings report_smtp_settings(const Session& s) {
    output::SmtpSettings smtp;
    smtp.host = text::trim(s.user.smtp_host);
    // Zero or a negative port is passed on as 0, meaning that the user's record sets none.
    smtp.port = s.user.smtp_port > 0 ? s.user.smtp_port : 0;
    smtp.login = text::trim(s.user.smtp_name);
    smtp.password = s.user.smtp_password;
    smtp.ssl = s.user.smtp_ssl == 1;
    smtp.starttls = s.user.smtp_tls == 1;
    smtp.auth = output::smtp_auth_from_setting(s.user.smtp_auth);
    return smtp;
}

output::MailMessage report_mail_message(const Session& s, const EmailMessage& m) {
    output::MailMessage mail;
    mail.from_name = text::trim(s.user.name);
    mail.from_address = text::trim(s.user.email);
    // The SMTP login stands in as the sender; send_report_email still checks that it has the form
    // of an address.
    if (mail.from_address.empty()) mail.from_address = text::trim(s.user.smtp_name);
    mail.to = {text::trim(m.to)};
    mail.subject = m.subject;
    if (m.kind == 'H') {
        mail.html_body = m.html_body;
        // A message of its own may carry a file (a statement as PDF or HTML).
        if (!m.attachment.empty()) {
            const std::string file = std::filesystem::path(m.attachment).filename().string();
            // The prefix test takes both .htm and .html, in upper or lower case; any other
            // extension is sent as PDF.
            const bool html = text::lower(std::filesystem::path(m.attachment).extension().string()).starts_with(".htm");
            mail.attachments.push_back({m.attachment, file, html ? "text/html" : "application/pdf"});
        }
    } else {
        mail.text_body = "Please find attached: " + text::trim(m.subject) + "\r\n";
        // The recipient sees a name made from the subject, not the name of the temporary file.
        mail.attachments.push_back({m.attachment, attachment_name(m.subject), "application/pdf"});
    }
    return mail;
}

// The message is taken by value so that an address typed by the user can be filled in and reach
// `record` with the rest.
bool send_report_email(Session& s, EmailMessage msg, output::MailService& mail,
                       const std::function<void(const EmailMessage&)>& record) {
    if (text::trim(msg.to).empty()) {
        std::optional<std::string> to = s.input_box("Send the report to this e-mail address:", title, "");
        if (!to || text::trim(*to).empty()) return false;
        msg.to = text::trim(*to);
    }
    output::SmtpSettings smtp = report_smtp_settings(s);
    output::MailMessage message = report_mail_message(s, msg);
    if (smtp.host.empty()) {
        s.message_box("No SMTP server is set up for sending e-mails.  ", title, forms::Icon::Exclamation);
        return false;
    }
    if (!output::valid_mail_address(message.to.front())) {
        s.message_box("Invalid e-mail address: " + message.to.front() + "  ", title, forms::Icon::Exclamation);
        return false;
    }
    if (!output::valid_mail_address(message.from_address)) {
        s.message_box("Your user record holds no valid e-mail address to send from.  ", title,
                      forms::Icon::Exclamation);
        return false;
    }
    output::OutputResult r = mail.send(message, smtp);
    // The PDF goes whether or not the server took the message, and the error code keeps a failed
    // removal from throwing. An attachment of an HTML message is left in place.
    if (msg.kind != 'H') {
        std::error_code ec;
        std::filesystem::remove(msg.attachment, ec);  // the temporary PDF of the run
    }
    if (!r.ok) {
        s.message_box("The e-mail could not be sent:  " + r.error, title, forms::Icon::Stop);
        return false;
    }
    if (record) record(msg);
    return true;
}

void plug_report_email(Session& s, std::shared_ptr<output::MailService> mail,
                       std::function<void(const EmailMessage&)> record) {
    // The session's copy must be taken first, because the hook below moves `mail` into itself.
    // After that both share one service.
    s.program.mail_service = mail;
    report_engine(s).delivery.email = [&s, mail = std::move(mail), record = std::move(record)](const EmailMessage& m) {
        return send_report_email(s, m, *mail, record);
    };
}

}  // namespace acc::frame

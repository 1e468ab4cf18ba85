// Sending by the user's e-mail route and checking that a route can be reached.
#include "frame/procs/email.h"

#include <memory>

#include "frame/procs/contact_channels.h"
#include "frame/report/report_email.h"
#include "frame/session.h"
#include "platform/output/mail.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

using forms::Icon;

// The service is made on first need and kept in the session's program state, so sending and
// checking share one. A service already placed there is used instead.
output::MailService& mail_of(Session& s) {
    if (!s.program.mail_service) s.program.mail_service = std::make_shared<output::SmtpMailService>();
    return *s.program.mail_service;
}

bool smtp_route(int code) { return code >= 1 && code <= 3; }

// The body as plain text for a new message in the mail program: line breaks for
// "<br>", other tags left out.
std::string plain_of(const std::string& html) {
    // "Hi<br>you<b>!</b>" becomes "Hi", a line break and "you!". The tag is compared in upper
    // case, so "<BR>" counts too.
    std::string out;
    for (size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '<') {
            out += html[i];
            continue;
        }
        size_t close = html.find('>', i);
        // A "<" that is never closed ends the text there; what was gathered before it is kept.
        if (close == std::string::npos) break;
        if (text::upper(html.substr(i, close - i + 1)) == "<BR>") out += "\r\n";
        i = close;
    }
    return out;
}

}  // namespace

int email_send(Session& s, const std::string& to, const std::string& subject, const std::string& text,
               const std::string& html, const std::string& attachment) {
    if (smtp_route(s.user.email_system)) {
        EmailMessage m;
        m.to = text::trim(to);
        m.subject = subject;
        m.kind = 'H';
        // This route prefers the HTML and falls back to the plain text; the mail program route
        // below does the reverse.
        m.html_body = html.empty() ? text : html;
        m.attachment = attachment;
        return send_report_email(s, m, mail_of(s)) ? 0 : 1;
    }
    // Tested before the link is built, so that a message never leaves without the file it was
    // meant to carry.
    if (!attachment.empty()) {
        s.message_box("The mail program cannot be handed a file to attach: choose the system's own email sender "
                      "to send " + attachment + ".  ",
                      "Email not sent", Icon::Stop);
        return 1;
    }
    if (s.user.email_system == 4 || s.user.email_system == 5) {
        std::string body = text.empty() ? plain_of(html) : text;
        // Subject and body are encoded because a bare "&" in them would start a new field of the
        // link and cut the text short.
        std::string link = "mailto:" + percent_encode(text::trim(to), "@") + "?subject=" + percent_encode(subject) +
                           "&body=" + percent_encode(body);
        // 0 here means the mail program was started; whether the user then sends the message is
        // not known.
        if (s.ui().shell_open(link)) return 0;
        s.message_box("No mail program could be started on this workstation.  ", "Email not sent", Icon::Stop);
        return 1;
    }
    s.message_box("No email system has been chosen for this user.  ", "Email not sent", Icon::Stop);
    return 1;
}

// True only after the server has been reached. False also covers a route that cannot be tried,
// such as 4, and codes with no test, which return without a message.
bool check_email_system(Session& s, int code) {
    if (smtp_route(code)) {
        output::SmtpSettings smtp = report_smtp_settings(s);
        // Without a host there is nothing to connect to, so the user hears of the missing setup
        // and not of a failed connection.
        if (smtp.host.empty()) {
            s.message_box("No SMTP server is set up for sending e-mails.  ", "Email system not available",
                          Icon::Exclamation);
            return false;
        }
        output::OutputResult r = mail_of(s).reach(smtp);
        if (!r.ok)
            s.message_box("Connection to the selected email system could not be established:  " + r.error,
                          "Email system not available", Icon::Stop);
        return r.ok;
    }
    if (code == 4) {
        s.message_box("This workstation sends through its own mail program, which can only be tested when you "
                      "actually try to send an email.  ",
                      "Test not available", Icon::Information);
        return false;
    }
    return false;
}

}  // namespace acc::frame

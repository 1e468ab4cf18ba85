// The e-mail device of the text report engine: a run e-mailed as a PDF attachment or as
// an HTML message, sent through the SMTP settings in force for the signed-in user
// (`app_smtp_*`: the user's own, or the company's copied there while `app_smtp` is 0).
//
//   plug_report_email(session, std::make_shared<output::SmtpMailService>());
//
// The sender is the signed-in user (`user_name`, `user_email`; the SMTP login name when
// the user has no address). A run with no recipient asks the user for one. Every
// failure is told to the user and gives false; the SMTP password is never shown or
// logged.
#pragma once

#include <functional>
#include <memory>

#include "frame/report/report_engine.h"
#include "platform/output/mail.h"

namespace acc::frame {

class Session;

// The SMTP settings of the session.
output::SmtpSettings report_smtp_settings(const Session& s);
// The mail message of an e-mailed run (without checking the addresses).
output::MailMessage report_mail_message(const Session& s, const EmailMessage& m);
// Sends the run's message; true when the server took it. `record`, when given, is then
// told of the message as sent (recipient filled in).
bool send_report_email(Session& s, EmailMessage m, output::MailService& mail,
                       const std::function<void(const EmailMessage&)>& record = {});

// Plugs the engine's e-mail hook into `mail`. `record`, when given, is told of every
// message sent, to record it against the account in EmailMessage::info.
void plug_report_email(Session& s, std::shared_ptr<output::MailService> mail,
                       std::function<void(const EmailMessage&)> record = {});

}  // namespace acc::frame

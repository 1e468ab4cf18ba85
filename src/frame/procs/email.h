// E-mail of the signed-in user by the route in force (`app_email_system`):
//   1 to 3  the system's own sender, through the SMTP client with the session's SMTP
//           values (`app_smtp_*`) and the session's mail service (`app_mail_service`);
//   4, 5    the workstation's mail program, started through the shell service with a
//           new message (mailto:) that the user sends from there.
// The workstation has no operating-system messaging service of its own: route 1 sends
// through the SMTP client as route 2 does.
//
//   if (frame::email_send(s, to, "Test Email", "", html) == 0) ...   // 0: sent
#pragma once

#include <string>

namespace acc::frame {

class Session;

// Sends one message from the signed-in user (`user_name`, `user_email`); 0 when sent
// (or handed to the mail program), any other value when not. Failures are told to the
// user here; the SMTP login and password are never shown. A file to attach goes only
// through the system's own sender (the mail program's new message cannot take one).
int email_send(Session& s, const std::string& to, const std::string& subject, const std::string& text,
               const std::string& html, const std::string& attachment = {});

// Whether e-mail route `code` (1 to 4) can be reached from this workstation. Routes 1 to
// 3 try a connection to the SMTP server; route 4, the desktop mail client, cannot be
// tried without sending, and says so. A route that cannot be reached is told to the user.
bool check_email_system(Session& s, int code);

}  // namespace acc::frame

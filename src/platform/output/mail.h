// Mail service: one message (recipient, copies, subject, HTML or text body, attachments) sent
// through an SMTP server with the login and security the user or company set up.
// SmtpMailService is the real one (libcurl); RecordingMailService keeps messages for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/output/result.h"

namespace acc::output {

// Authentication methods in the order of the stored setting 1..6.
enum class SmtpAuth { Automatic = 1, None = 2, Login = 3, Plain = 4, CramMd5 = 5, Ntlm = 6 };

// SmtpAuth of a stored number; anything outside 1..6 is Automatic.
SmtpAuth smtp_auth_from_setting(int stored);

struct SmtpSettings {
    std::string host;
    int port = 0;            // 0: 465 with ssl, 587 with starttls, else 25
    std::string login;       // empty: no login
    std::string password;    // held in memory only while sending; never logged
    bool ssl = false;        // implicit TLS from the first byte (smtps)
    bool starttls = false;   // plain connection upgraded to TLS, which must succeed
    SmtpAuth auth = SmtpAuth::Automatic;
    long timeout_seconds = 60;
    std::string ca_file;     // extra trusted certificates (PEM); empty: the system's store
};

struct MailAttachment {
    std::string path;                       // file to attach
    std::string name;                       // name shown to the reader; empty: the file's name
    std::string content_type = "application/pdf";
};

struct MailMessage {
    std::string from_name;
    std::string from_address;
    std::vector<std::string> to;
    std::vector<std::string> cc;
    std::vector<std::string> bcc;
    std::string subject;
    std::string text_body;  // either body or both (then the reader's program picks one)
    std::string html_body;
    std::vector<MailAttachment> attachments;
};

class MailService {
public:
    virtual ~MailService() = default;
    virtual OutputResult send(const MailMessage& message, const SmtpSettings& smtp) = 0;
    // Whether the server answers a connection (and its TLS handshake, with ssl) from
    // this workstation; nothing is sent.
    virtual OutputResult reach(const SmtpSettings& smtp) = 0;
};

class SmtpMailService : public MailService {
public:
    OutputResult send(const MailMessage& message, const SmtpSettings& smtp) override;
    OutputResult reach(const SmtpSettings& smtp) override;
};

class RecordingMailService : public MailService {
public:
    std::vector<MailMessage> sent;
    std::string fail_with;  // when set, every send and reach fails with this text
    OutputResult send(const MailMessage& message, const SmtpSettings& smtp) override;
    OutputResult reach(const SmtpSettings& smtp) override;
};

// Checks an address for the envelope: one address, no blanks, no control characters, an "@".
bool valid_mail_address(const std::string& address);
// A header text for the message: non-ASCII text as an RFC 2047 encoded word, line breaks
// and other control characters removed.
std::string mail_header_text(const std::string& text);

}  // namespace acc::output

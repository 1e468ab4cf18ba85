// A small SMTP server on 127.0.0.1 for the mail tests: it offers AUTH PLAIN, takes the
// password "s3cret" and keeps what it was sent.
#pragma once

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "frame/session.h"
#include "support/output_fixture.h"
#include "platform/sys/crypto.h"

namespace acc::frame::testing {

using output::testing::Connection;
using output::testing::LoopbackServer;

// Plays the receiving end of a mail conversation and records it, so that a test can compare what
// was sent with what arrived. send_through() points a session's user at the server, the mail code
// under test connects, and serve() answers each command while filling one record. received() hands
// out a copy of it, and attachment_of() decodes a file from its data. Text that is not valid
// base64 becomes a visible marker instead of an error.
inline std::string unb64(const std::string& s) {
    auto b = sys::from_base64(s);
    return b ? std::string(b->begin(), b->end()) : std::string("<bad base64>");
}

// The attachment of a message as the server received it: the base64 body of the part
// whose header names the file (the first attachment when `file` is empty), decoded.
inline std::string attachment_of(const std::string& data, const std::string& file = {}) {
    const size_t at = data.find(file.empty() ? std::string("filename=\"") : "filename=\"" + file + "\"");
    if (at == std::string::npos) return {};
    // A blank line ends the part's headers and the next line starting with two dashes is the
    // boundary. Base64 has no dash, so the body cannot end early.
    const size_t start = data.find("\r\n\r\n", at);
    const size_t end = data.find("\r\n--", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    std::string b64;
    // Skips the four characters of the blank line and drops the line breaks that wrap the base64.
    for (size_t i = start + 4; i < end; ++i)
        if (!std::isspace(static_cast<unsigned char>(data[i]))) b64 += data[i];
    return unb64(b64);
}

class SmtpServer {
public:
    struct Received {
        std::string user, password, from, data;
        std::vector<std::string> rcpt;
        bool authenticated = false;
    };
    SmtpServer() : server_([this](Connection& c) { serve(c); }) {}
    int port() const { return server_.port(); }
    Received received() {
        // serve() holds this lock for the whole conversation, so a call made during one waits
        // until it ends.
        std::lock_guard lock(m_);
        return got_;
    }

private:
    void serve(Connection& c) {
        std::lock_guard lock(m_);
        c.write("220 localhost ESMTP test\r\n");
        for (std::string line; c.read_line(line);) {
            std::string verb = line.substr(0, 4);
            if (verb == "EHLO") {
                // The dash after 250 marks a reply that continues; the space marks its last line.
                c.write("250-localhost\r\n250 AUTH PLAIN\r\n");
            } else if (verb == "AUTH") {
                // "AUTH PLAIN " is 11 characters, so anything beyond is the credentials. Without
                // them the server prompts with 334 and reads them from the next line.
                std::string arg = line.size() > 11 ? line.substr(11) : "";
                if (arg.empty()) {
                    c.write("334 \r\n");
                    c.read_line(arg);
                }
                std::string plain = unb64(arg);
                // PLAIN separates identity, user and password with zero bytes. With an empty
                // identity and user "anne", a is 0 and b is 5.
                size_t a = plain.find('\0'), b = plain.find('\0', a + 1);
                got_.user = plain.substr(a + 1, b - a - 1);
                got_.password = plain.substr(b + 1);
                got_.authenticated = got_.password == "s3cret";
                c.write(got_.authenticated ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Bad credentials\r\n");
            } else if (verb == "MAIL") {
                got_.from = line.substr(line.find(':') + 1);
                c.write("250 Ok\r\n");
            } else if (verb == "RCPT") {
                got_.rcpt.push_back(line.substr(line.find(':') + 1));
                c.write("250 Ok\r\n");
            } else if (verb == "DATA") {
                // A lone dot ends the message. A line sent with a doubled leading dot loses one,
                // and each line gets back the CRLF that attachment_of() searches for.
                c.write("354 End data with <CR><LF>.<CR><LF>\r\n");
                while (c.read_line(line) && line != ".") got_.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                c.write("250 Ok: queued\r\n");
            } else if (verb == "QUIT") {
                c.write("221 Bye\r\n");
                return;
            } else {
                c.write("250 Ok\r\n");
            }
        }
    }
    std::mutex m_;
    Received got_;
    // Declared last, so the mutex and record exist before serve() can run and outlive the server.
    LoopbackServer server_;
};

// The session's user sends through the server: Anne Smith, the login it takes, PLAIN.
inline void send_through(Session& s, const SmtpServer& smtp) {
    s.user.name = "Anne Smith";
    s.user.email = "anne@example.test";
    s.user.smtp_host = "127.0.0.1";
    // The port comes from the running server, and the password below must match the one serve()
    // accepts.
    s.user.smtp_port = smtp.port();
    s.user.smtp_name = "accounts@example.test";
    s.user.smtp_password = "s3cret";
    s.user.smtp_auth = 4;  // PLAIN
}

}  // namespace acc::frame::testing

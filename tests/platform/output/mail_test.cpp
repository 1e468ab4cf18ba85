// E-mail through SMTP, against a small SMTP responder that the test runs on 127.0.0.1:
// the envelope, the headers, the bodies and the attachment as received, and each login method.
#include <mutex>

#include "support/output_fixture.h"
#include "platform/output/mail.h"
#include "platform/sys/crypto.h"

namespace acc::output {
namespace {

using testing::Connection;
using testing::LoopbackServer;
using testing::TempDir;

std::string b64(const std::string& s) { return sys::to_base64(sys::Bytes(s.begin(), s.end())); }
// Bad base64 becomes a visible marker, so that a comparison fails with a readable text and nothing
// has to be thrown inside the responder.
std::string unb64(const std::string& s) {
    auto b = sys::from_base64(s);
    return b ? std::string(b->begin(), b->end()) : std::string("<bad base64>");
}

// HMAC as CRAM-MD5 needs it, worked out here so that the mailer's digest is checked independently.
// MD5 works on blocks of 64 bytes: a longer key is hashed first, and a shorter one is filled with
// zeros, so "s3cret" gets 58 of them. The inner digest goes in as raw bytes; only the outer one is
// in hex.
std::string hmac_md5_hex(std::string key, const std::string& msg) {
    if (key.size() > 64) key = sys::md5(key);
    key.resize(64, '\0');
    std::string ipad(64, '\0'), opad(64, '\0');
    for (int i = 0; i < 64; ++i) {
        ipad[i] = static_cast<char>(key[i] ^ 0x36);
        opad[i] = static_cast<char>(key[i] ^ 0x5c);
    }
    return sys::md5_hex(opad + sys::md5(ipad + msg));
}

// What the responder saw of one session.
struct Received {
    std::string mechanism, user, password;
    bool authenticated = false;
    std::string from;
    std::vector<std::string> rcpt;
    std::string data;
    // Lets a test tell a message refused before connecting from one refused during the session.
    int connections = 0;
};

// An SMTP server just large enough for these tests. The server calls serve for a connection while
// the test is inside send, so what was seen is shared through got_ under the mutex. Results add up
// over sessions, so a test that needs a clean record makes a new responder.
class SmtpResponder {
public:
    explicit SmtpResponder(std::string password = "s3cret", std::string extensions = "AUTH PLAIN LOGIN CRAM-MD5")
        : password_(std::move(password)), extensions_(std::move(extensions)),
          server_([this](Connection& c) { serve(c); }) {}
    int port() const { return server_.port(); }
    // Returns a copy. The lock is held for a whole session, so this waits until a running one has
    // ended; call it after send has returned.
    Received received() {
        std::lock_guard lock(m_);
        return got_;
    }

private:
    // The single place where a login is judged, whatever the method, so that user, password and
    // reply are recorded alike.
    void login(const std::string& user, const std::string& pass, Connection& c) {
        got_.user = user;
        got_.password = pass;
        got_.authenticated = pass == password_;
        c.write(got_.authenticated ? "235 2.7.0 Authentication successful\r\n" : "535 5.7.8 Bad credentials\r\n");
    }
    void serve(Connection& c) {
        std::lock_guard lock(m_);
        ++got_.connections;
        c.write("220 localhost ESMTP test\r\n");
        std::string line;
        while (c.read_line(line)) {
            // A verb without arguments has no blank; find then gives npos and substr takes the
            // whole line, as for "QUIT".
            std::string verb = line.substr(0, line.find(' '));
            for (auto& ch : verb) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (verb == "EHLO") {
                // A hyphen after the code means that more lines follow, and a blank marks the last
                // one. STARTTLS is not among the default extensions, which the test of that
                // setting relies on.
                c.write("250-localhost\r\n250-" + extensions_ + "\r\n250 SIZE 10000000\r\n");
            } else if (verb == "AUTH") {
                // Skips "AUTH " with its blank. From "AUTH PLAIN" the method is PLAIN and arg is
                // empty; anything after a second blank is the client's first answer.
                std::string rest = line.substr(5);
                std::string mech = rest.substr(0, rest.find(' '));
                std::string arg = rest.size() > mech.size() ? rest.substr(mech.size() + 1) : "";
                got_.mechanism = mech;
                if (mech == "PLAIN") {
                    // A client may send its answer with the command or wait to be asked; both
                    // forms are accepted.
                    if (arg.empty()) {
                        c.write("334 \r\n");
                        c.read_line(arg);
                    }
                    std::string plain = unb64(arg);  // authzid \0 user \0 password
                    // With an empty first field, "\0joe\0pw" gives a = 0 and b = 4: the user is
                    // the 3 characters from 1, the password starts at 5.
                    size_t a = plain.find('\0'), b = plain.find('\0', a + 1);
                    login(plain.substr(a + 1, b - a - 1), plain.substr(b + 1), c);
                } else if (mech == "LOGIN") {
                    std::string u = arg, p;
                    if (u.empty()) {
                        c.write("334 VXNlcm5hbWU6\r\n");
                        c.read_line(u);
                    }
                    c.write("334 UGFzc3dvcmQ6\r\n");
                    c.read_line(p);
                    login(unb64(u), unb64(p), c);
                } else if (mech == "CRAM-MD5") {
                    std::string challenge = "<4711.1700000000@localhost>";
                    c.write("334 " + b64(challenge) + "\r\n");
                    std::string answer;
                    c.read_line(answer);
                    std::string reply = unb64(answer);
                    // Splits at the last blank, because the hex digest contains none while a user
                    // name might.
                    std::string user = reply.substr(0, reply.rfind(' '));
                    bool ok = reply.substr(reply.rfind(' ') + 1) == hmac_md5_hex(password_, challenge);
                    // The password itself is never sent with this method. A matching digest
                    // therefore passes the known password to login, and a wrong one passes a
                    // marker that does not equal it.
                    login(user, ok ? password_ : "<wrong digest>", c);
                } else {
                    c.write("504 5.5.4 Unrecognized authentication type\r\n");
                }
            } else if (verb == "MAIL") {
                // What follows the colon is kept as sent, angle brackets included, which is why
                // the tests expect them.
                got_.from = line.substr(line.find(':') + 1);
                c.write("250 2.1.0 Ok\r\n");
            } else if (verb == "RCPT") {
                got_.rcpt.push_back(line.substr(line.find(':') + 1));
                c.write("250 2.1.5 Ok\r\n");
            } else if (verb == "DATA") {
                // A line with a single dot ends the message. The client doubles a dot at the start
                // of a line to keep it apart from that, so one is removed here: "..x" is stored as
                // ".x". The line ends are put back, as the comparisons expect them.
                c.write("354 End data with <CR><LF>.<CR><LF>\r\n");
                while (c.read_line(line) && line != ".") got_.data += (line.rfind("..", 0) == 0 ? line.substr(1) : line) + "\r\n";
                c.write("250 2.0.0 Ok: queued\r\n");
            } else if (verb == "QUIT") {
                c.write("221 2.0.0 Bye\r\n");
                return;
            } else if (verb == "RSET" || verb == "NOOP") {
                c.write("250 Ok\r\n");
            } else {
                c.write("502 5.5.2 Command not recognised\r\n");
            }
        }
    }

    std::string password_, extensions_;
    std::mutex m_;
    Received got_;
    // Must stay the last member: it is built after the lock and the record that serve uses, and
    // destroyed before them.
    LoopbackServer server_;
};

// The default password equals the responder's default, so a login succeeds unless a test passes
// another.
SmtpSettings settings_for(int port, SmtpAuth auth, std::string password = "s3cret") {
    SmtpSettings s;
    s.host = "127.0.0.1";
    s.port = port;
    s.login = "accounts@example.test";
    s.password = std::move(password);
    s.auth = auth;
    s.timeout_seconds = 10;
    return s;
}

// One address in each of the three lists, so that the envelope and the headers can be told apart.
MailMessage statement_message() {
    MailMessage m;
    m.from_name = "Demo Trading Ltd";
    m.from_address = "accounts@example.test";
    m.to = {"customer@example.test"};
    m.cc = {"copy@example.test"};
    m.bcc = {"archive@example.test"};
    m.subject = "Customer Statement A/c: 000123";
    m.html_body = "<p>Please find your statement attached.</p>";
    return m;
}

// The decoded body of the MIME part whose headers name the file.
std::string attachment_named(const std::string& data, const std::string& filename) {
    size_t at = data.find("filename=\"" + filename + "\"");
    if (at == std::string::npos) return "<no such part>";
    // The search starts at the file name, so the first empty line after it ends that part's
    // headers; 4 skips its two line ends.
    size_t body = data.find("\r\n\r\n", at) + 4;
    // The next boundary begins with two hyphens on a new line. Base64 has no hyphen, so the
    // content cannot be taken for it.
    size_t end = data.find("\r\n--", body);
    std::string encoded;
    for (char c : data.substr(body, end - body))
        if (c != '\r' && c != '\n') encoded += c;
    return unb64(encoded);
}

TEST(SmtpMail, MessageArrivesWithCopiesAndAttachment) {
    TempDir dir;
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end. The other bytes and the dot at the start of a line would show damage by text handling.
    std::string pdf = std::string("%PDF-1.4\n") + std::string("\0\x01\xff binary\r\n.\r\n", 14) + "%%EOF\n";
    testing::write_file(dir.file("statement.pdf"), pdf);
    MailMessage m = statement_message();
    m.text_body = "Please find your statement attached.";
    m.attachments.push_back({dir.file("statement.pdf"), "Statement 000123.pdf", "application/pdf"});

    SmtpResponder smtp;
    SmtpMailService mail;
    auto r = mail.send(m, settings_for(smtp.port(), SmtpAuth::Plain));
    ASSERT_TRUE(r.ok) << r.error;
    Received got = smtp.received();

    EXPECT_EQ(got.mechanism, "PLAIN");
    EXPECT_TRUE(got.authenticated);
    EXPECT_EQ(got.from, "<accounts@example.test>");
    // The blind copy must be among the recipients here, while its address may not appear anywhere
    // in the data below.
    EXPECT_EQ(got.rcpt, (std::vector<std::string>{"<customer@example.test>", "<copy@example.test>",
                                                  "<archive@example.test>"}));
    EXPECT_NE(got.data.find("From: Demo Trading Ltd <accounts@example.test>\r\n"), std::string::npos);
    EXPECT_NE(got.data.find("To: customer@example.test\r\n"), std::string::npos);
    EXPECT_NE(got.data.find("Cc: copy@example.test\r\n"), std::string::npos);
    EXPECT_EQ(got.data.find("archive@example.test"), std::string::npos);  // blind copy: envelope only
    EXPECT_NE(got.data.find("Subject: Customer Statement A/c: 000123\r\n"), std::string::npos);
    EXPECT_NE(got.data.find("multipart/alternative"), std::string::npos);
    EXPECT_NE(got.data.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    EXPECT_NE(got.data.find("Content-Type: application/pdf"), std::string::npos);
    EXPECT_EQ(attachment_named(got.data, "Statement 000123.pdf"), pdf);
}

TEST(SmtpMail, EachLoginMethodIsUsedAsChosen) {
    const struct {
        SmtpAuth auth;
        const char* mechanism;  // "" for no AUTH command
    } cases[] = {
        {SmtpAuth::None, ""},
        {SmtpAuth::Login, "LOGIN"},
        {SmtpAuth::Plain, "PLAIN"},
        {SmtpAuth::CramMd5, "CRAM-MD5"},
    };
    for (const auto& c : cases) {
        // A new responder for each case, so that a method recorded earlier cannot satisfy a later
        // check.
        SmtpResponder smtp;
        auto r = SmtpMailService().send(statement_message(), settings_for(smtp.port(), c.auth));
        ASSERT_TRUE(r.ok) << c.mechanism << ": " << r.error;
        Received got = smtp.received();
        EXPECT_EQ(got.mechanism, c.mechanism);
        // Without a login the responder never sets authenticated, so these checks apply only where
        // a method is expected.
        if (*c.mechanism) {
            EXPECT_TRUE(got.authenticated) << c.mechanism;
            EXPECT_EQ(got.user, "accounts@example.test") << c.mechanism;
        }
        EXPECT_FALSE(got.data.empty()) << c.mechanism;
    }
    SmtpResponder automatic;
    ASSERT_TRUE(SmtpMailService().send(statement_message(), settings_for(automatic.port(), SmtpAuth::Automatic)).ok);
    // Only the success of the login is checked; which offered method was picked is left open.
    EXPECT_TRUE(automatic.received().authenticated);
}

TEST(SmtpMail, RejectedLoginIsAFailure) {
    SmtpResponder smtp;
    auto r = SmtpMailService().send(statement_message(), settings_for(smtp.port(), SmtpAuth::Login, "wrong"));
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not sent"), std::string::npos);
    EXPECT_EQ(r.error.find("wrong"), std::string::npos);  // the password is never part of the text
    // After the rejected login the mailer must stop, without going on to hand over the message.
    EXPECT_TRUE(smtp.received().data.empty());
}

TEST(SmtpMail, StartTlsThatTheServerCannotDoSendsNothingInTheClear) {
    SmtpResponder smtp;
    SmtpSettings s = settings_for(smtp.port(), SmtpAuth::Plain);
    // The responder does not offer STARTTLS. The empty mechanism shows that the mailer gave up
    // before the login, so the password did not travel unencrypted either.
    s.starttls = true;
    EXPECT_FALSE(SmtpMailService().send(statement_message(), s).ok);
    Received got = smtp.received();
    EXPECT_TRUE(got.mechanism.empty());
    EXPECT_TRUE(got.data.empty());
}

TEST(SmtpMail, AddressesAndHostThatWouldChangeTheCommandsAreRefused) {
    SmtpResponder smtp;
    auto bad_rcpt = statement_message();
    // The line break inside this address would end the RCPT command and begin a second one for
    // another recipient.
    bad_rcpt.to = {"customer@example.test>\r\nRCPT TO:<other@example.test"};
    auto bad_cc = statement_message();
    // Each entry must be one address; two joined by a comma are refused and not split.
    bad_cc.cc = {"a@b.test, c@d.test"};
    auto no_rcpt = statement_message();
    // The message still has its copy and blind copy, so these do not make up for an empty list of
    // main recipients.
    no_rcpt.to.clear();
    for (const auto* m : {&bad_rcpt, &bad_cc, &no_rcpt})
        EXPECT_FALSE(SmtpMailService().send(*m, settings_for(smtp.port(), SmtpAuth::None)).ok);
    SmtpSettings bad_host = settings_for(smtp.port(), SmtpAuth::None);
    bad_host.host = "127.0.0.1/other";
    EXPECT_FALSE(SmtpMailService().send(statement_message(), bad_host).ok);
    // All four sends were aimed at this responder's port, so a count of 0 shows that the checks
    // come before any connection.
    EXPECT_EQ(smtp.received().connections, 0);
}

TEST(SmtpMail, HeaderTexts) {
    // The carriage return and the line feed each become one blank, hence two blanks, and "Bcc:"
    // stays plain text within the same header.
    EXPECT_EQ(mail_header_text("Invoice\r\nBcc: x@y.test"), "Invoice  Bcc: x@y.test");
    // One character outside ASCII is enough for the whole text to be sent as an encoded word.
    EXPECT_EQ(mail_header_text("Statement \xc2\xa3 due"), "=?UTF-8?B?U3RhdGVtZW50IMKjIGR1ZQ==?=");
    EXPECT_EQ(smtp_auth_from_setting(5), SmtpAuth::CramMd5);
    EXPECT_EQ(smtp_auth_from_setting(0), SmtpAuth::Automatic);
}

}  // namespace
}  // namespace acc::output

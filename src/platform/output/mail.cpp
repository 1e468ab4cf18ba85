// SMTP sending through libcurl: envelope, message headers and a MIME body (text and/or HTML,
// attachments in base64). Certificate checks stay on; STARTTLS, when asked for, must succeed.
// Addresses and the host are checked before use, so that no outside text can add SMTP
// commands, message headers or a different server address.
#include "platform/output/mail.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/output/curl_util.h"
#include "platform/sys/crypto.h"

namespace acc::output {

using detail::Slist;
using detail::slist_add;

// An e-mail goes out as one blocking libcurl transfer. send first checks host, port, addresses and
// attachments, then sets up the connection, login, envelope, headers and MIME parts on one curl
// handle, and only the final perform talks to the server. The string lists and the MIME tree are
// used during that transfer, so they must live until it returns. reach shares the host and port
// checks and connect_to with send but stops once connected. Header texts pass through the helpers
// that remove control characters and encode or quote what a header cannot hold as it is.
SmtpAuth smtp_auth_from_setting(int stored) {
    if (stored >= 1 && stored <= 6) return static_cast<SmtpAuth>(stored);
    return SmtpAuth::Automatic;
}

// The last "@" must have text on both sides, so "@b" and "a@" both fail. Blanks, angle brackets,
// commas and the other refused characters would break the "<address>" form of the envelope or the
// comma-separated To and Cc headers.
bool valid_mail_address(const std::string& a) {
    if (a.empty() || a.size() > 320) return false;
    size_t at = a.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 == a.size()) return false;
    for (unsigned char c : a)
        if (c <= ' ' || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '\\')
            return false;
    return true;
}

namespace {

// Each line break or tab becomes a space and other control characters vanish, so a text with a
// line break in it stays inside its own header line. The loop variable is unsigned so that UTF-8
// bytes from 0x80 up count as large values and are kept.
std::string strip_controls(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r' || c == '\n' || c == '\t') out += ' ';
        else if (c >= ' ' && c != 0x7f) out += static_cast<char>(c);
    }
    return out;
}

bool ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// A host name, IPv4 address or bracketed IPv6 address: nothing that could change the URL.
bool valid_host(const std::string& h) {
    if (h.empty() || h.size() > 253) return false;
    if (h.front() == '[') {
        if (h.back() != ']' || h.size() < 3) return false;
        for (size_t i = 1; i + 1 < h.size(); ++i) {
            char c = h[i];
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.')) return false;
        }
        return true;
    }
    for (unsigned char c : h)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '_')) return false;
    return true;
}

// Non-ASCII names are returned as encoded words without quotes, because an encoded word is not
// decoded inside a quoted string. An ASCII name with special characters is quoted: Smith, J.
// becomes "Smith, J.", since a bare comma would end the address.
std::string display_name(const std::string& name) {
    std::string n = strip_controls(name);
    if (!ascii(n)) return mail_header_text(n);
    if (n.find_first_of("()<>[]:;@\\,.\"") == std::string::npos) return n;
    std::string q = "\"";
    for (char c : n) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// The day and month names are fixed English tables because the mail date format requires them,
// whatever the locale. The time is taken in UTC, which is what +0000 states.
std::string date_header() {
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "Date: %s, %02d %s %04d %02d:%02d:%02d +0000", days[t.tm_wday], t.tm_mday,
                  months[t.tm_mon], t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return buf;
}

// The separator is unambiguous because valid_mail_address has already refused addresses that
// contain a comma.
std::string join(const std::vector<std::string>& v) {
    std::string out;
    for (const auto& s : v) {
        if (!out.empty()) out += ", ";
        out += s;
    }
    return out;
}

struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

}  // namespace

std::string mail_header_text(const std::string& text) {
    std::string s = strip_controls(text);
    if (ascii(s)) return s;
    // Encoded words of at most 45 bytes each, cut only between UTF-8 characters.
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        // 45 bytes give 60 base64 characters, and with the 12 characters around them 72, under the
        // limit of 75 for an encoded word. The loop below steps back while the next chunk would
        // begin with a continuation byte: with 44 ASCII letters and a two-byte character, end goes
        // from 45 to 44 and that character moves whole into the second word.
        size_t end = std::min(s.size(), i + 45);
        while (end < s.size() && end > i && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
        // Stepping back reached the start, which happens only when the text is not valid UTF-8;
        // taking the bytes as they are keeps the outer loop moving.
        if (end == i) end = std::min(s.size(), i + 45);
        sys::Bytes chunk(s.begin() + static_cast<long>(i), s.begin() + static_cast<long>(end));
        // Mail readers drop the blank between two neighbouring encoded words, so the decoded text
        // joins up without a gap.
        if (!out.empty()) out += ' ';
        out += "=?UTF-8?B?" + sys::to_base64(chunk) + "?=";
        i = end;
    }
    return out;
}

namespace {
// The server, port, time limits and TLS of a connection.
void connect_to(CURL* c, const SmtpSettings& smtp) {
    // A port that is set wins; otherwise ssl is looked at before starttls, so with both on the
    // port is 465.
    int port = smtp.port ? smtp.port : smtp.ssl ? 465 : smtp.starttls ? 587 : 25;
    std::string url = std::string(smtp.ssl ? "smtps://" : "smtp://") + smtp.host + ":" + std::to_string(port);
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Connecting gets at most 30 seconds of the whole limit: a limit of 60 gives 30, a limit of 10
    // gives 10.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, std::min(smtp.timeout_seconds, 30L));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, smtp.timeout_seconds);
    // With this level libcurl fails the transfer rather than go on without encryption when the
    // server offers no TLS.
    if (smtp.ssl || smtp.starttls) curl_easy_setopt(c, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!smtp.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, smtp.ca_file.c_str());
}
}  // namespace

OutputResult SmtpMailService::reach(const SmtpSettings& smtp) {
    if (!valid_host(smtp.host)) return OutputResult::failure("the SMTP host name is not valid");
    if (smtp.port < 0 || smtp.port > 65535) return OutputResult::failure("the SMTP port is not valid");
    auto curl = detail::curl_handle();
    if (!curl) return OutputResult::failure("cannot start the mail connection");
    CURL* c = curl.get();
    connect_to(c, smtp);
    // The transfer ends once the connection stands. No login or envelope is set here, so success
    // says nothing about the user name or password.
    curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) return OutputResult::failure(curl_easy_strerror(rc));
    return OutputResult::success();
}

OutputResult SmtpMailService::send(const MailMessage& m, const SmtpSettings& smtp) {
    if (!valid_host(smtp.host)) return OutputResult::failure("the SMTP host name is not valid");
    if (smtp.port < 0 || smtp.port > 65535) return OutputResult::failure("the SMTP port is not valid");
    if (!valid_mail_address(m.from_address)) return OutputResult::failure("the sender's address is not valid");
    if (m.to.empty()) return OutputResult::failure("the message has no recipient");
    // Copies are checked as strictly as main recipients, since all three lists go into the
    // envelope. The refused address may hold control characters, so they are stripped before it
    // enters the message text.
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const auto& a : *list)
            if (!valid_mail_address(a)) return OutputResult::failure("not a valid e-mail address: " + strip_controls(a));
    for (const auto& att : m.attachments)
        if (!std::filesystem::is_regular_file(att.path))
            return OutputResult::failure("the attachment is missing: " + att.path);

    // An empty login turns authentication off whatever method is set.
    bool use_login = smtp.auth != SmtpAuth::None && !smtp.login.empty();
    // NTLM depends on how the installed libcurl was built, so it is asked for at run time, before
    // any connection is made.
    if (use_login && smtp.auth == SmtpAuth::Ntlm && !(curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_NTLM))
        return OutputResult::failure("NTLM authentication is not available on this workstation");

    auto curl = detail::curl_handle();
    if (!curl) return OutputResult::failure("cannot start the mail connection");
    CURL* c = curl.get();
    connect_to(c, smtp);

    if (use_login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, smtp.login.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, smtp.password.c_str());
        // Stays null for Automatic, which leaves the choice among the server's methods to libcurl.
        const char* mech = nullptr;
        switch (smtp.auth) {
            case SmtpAuth::Login: mech = "AUTH=LOGIN"; break;
            case SmtpAuth::Plain: mech = "AUTH=PLAIN"; break;
            case SmtpAuth::CramMd5: mech = "AUTH=CRAM-MD5"; break;
            case SmtpAuth::Ntlm: mech = "AUTH=NTLM"; break;
            case SmtpAuth::Automatic:
            case SmtpAuth::None: break;
        }
        if (mech) curl_easy_setopt(c, CURLOPT_LOGIN_OPTIONS, mech);
    }

    std::string from = "<" + m.from_address + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    Slist rcpt;
    // Blind copies appear only here in the envelope; the header lines below name to and cc, so
    // other recipients do not see them.
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const auto& a : *list)
            if (!slist_add(rcpt, "<" + a + ">")) return OutputResult::failure("out of memory");
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.get());

    Slist headers;
    std::string from_header = "From: " + (m.from_name.empty() ? m.from_address
                                                             : display_name(m.from_name) + " <" + m.from_address + ">");
    // 16 random bytes give 32 hex digits, which keeps the identifier unique; the part after "@" is
    // the sender's own domain.
    std::string message_id = "Message-ID: <" + sys::to_hex(sys::random_bytes(16)) + "@" +
                             m.from_address.substr(m.from_address.rfind('@') + 1) + ">";
    std::vector<std::string> lines = {date_header(), from_header, "To: " + join(m.to)};
    if (!m.cc.empty()) lines.push_back("Cc: " + join(m.cc));
    lines.push_back("Subject: " + mail_header_text(m.subject));
    lines.push_back(message_id);
    for (const auto& l : lines)
        if (!slist_add(headers, l)) return OutputResult::failure("out of memory");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    // Declared after the curl handle, so it is freed before the handle on every return path.
    std::unique_ptr<curl_mime, MimeDeleter> mime(curl_mime_init(c));
    Slist inline_header;
    slist_add(inline_header, "Content-Disposition: inline");
    // libcurl copies the text into the part, so the string need not outlive the call.
    auto body_part = [](curl_mime* into, const std::string& text, const char* type) {
        curl_mimepart* p = curl_mime_addpart(into);
        curl_mime_data(p, text.data(), text.size());
        curl_mime_type(p, type);
        curl_mime_encoder(p, "quoted-printable");
    };
    bool has_text = !m.text_body.empty(), has_html = !m.html_body.empty();
    // Plain text goes first because in multipart/alternative the last part a reader can show is
    // the preferred one, here the HTML.
    if (has_text && has_html) {
        curl_mime* alt = curl_mime_init(c);
        body_part(alt, m.text_body, "text/plain; charset=utf-8");
        body_part(alt, m.html_body, "text/html; charset=utf-8");
        curl_mimepart* p = curl_mime_addpart(mime.get());
        curl_mime_subparts(p, alt);  // the part owns alt from here
        curl_mime_type(p, "multipart/alternative");
        // The 1 hands the list to the part, which frees it later; release gives up our ownership
        // so that it is not freed twice.
        curl_mime_headers(p, inline_header.release(), 1);
    } else if (has_html) {
        body_part(mime.get(), m.html_body, "text/html; charset=utf-8");
    } else {
        // Also taken when both bodies are empty: the message then carries an empty text part.
        body_part(mime.get(), m.text_body, "text/plain; charset=utf-8");
    }
    for (const auto& att : m.attachments) {
        curl_mimepart* p = curl_mime_addpart(mime.get());
        // Must come before curl_mime_filename, because it sets the part's name to the file's own
        // name. The contents are read during the transfer, so the file has to stay in place until
        // then.
        if (curl_mime_filedata(p, att.path.c_str()) != CURLE_OK)
            return OutputResult::failure("cannot read the attachment " + att.path);
        std::string name = att.name.empty() ? std::filesystem::path(att.path).filename().string() : att.name;
        curl_mime_filename(p, strip_controls(name).c_str());
        curl_mime_type(p, att.content_type.empty() ? "application/octet-stream" : att.content_type.c_str());
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    CURLcode rc = curl_easy_perform(c);
    if (rc != CURLE_OK) {
        std::string why = curl_easy_strerror(rc);
        // The error buffer often says more than the general text for the code; it is added only
        // when it differs.
        if (errbuf[0] && why != errbuf) why += ": " + std::string(errbuf);
        return OutputResult::failure("the e-mail was not sent (" + why + ")");
    }
    return OutputResult::success();
}

OutputResult RecordingMailService::send(const MailMessage& message, const SmtpSettings&) {
    // A failing send returns before the message is stored, so sent holds only messages reported as
    // sent.
    if (!fail_with.empty()) return OutputResult::failure(fail_with);
    sent.push_back(message);
    return OutputResult::success();
}

OutputResult RecordingMailService::reach(const SmtpSettings&) {
    return fail_with.empty() ? OutputResult::success() : OutputResult::failure(fail_with);
}

}  // namespace acc::output

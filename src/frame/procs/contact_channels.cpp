// The "Contact" action of the additional contact records (`aci_go`) and the Skype
// actions (`skype_api`), opened through the shell service of the session.
#include "frame/procs/contact_channels.h"

#include <cctype>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {

// The web addresses of the outside services.
constexpr std::string_view facebook_url = "https://www.facebook.com";
constexpr std::string_view twitter_url = "https://twitter.com";
constexpr std::string_view myspace_url = "https://myspace.com";
constexpr std::string_view ebay_member_url = "https://www.ebay.com/usr";
constexpr std::string_view whatsapp_url = "https://api.whatsapp.com";
constexpr std::string_view youtube_url = "https://www.youtube.com";
constexpr std::string_view tiktok_url = "https://www.tiktok.com";
constexpr std::string_view instagram_url = "https://www.instagram.com";
constexpr std::string_view snapchat_url = "https://www.snapchat.com";
constexpr std::string_view reddit_url = "https://www.reddit.com";

void open(Session& s, const std::string& target) { s.ui().shell_open(target); }

// A handle as one path segment of a service's address.
std::string on(std::string_view base, std::string_view path, std::string_view handle) {
    // The handle is encoded with nothing kept, so its own punctuation turns into escapes: "a/b" is
    // joined as "a%2Fb" and stays one segment. The base and path are added as they stand and must
    // be valid link text already.
    return std::string(base) + std::string(path) + percent_encode(handle);
}

// The scheme of an address ("https" of "https://..."); empty when it has none.
std::string scheme_of(std::string_view a) {
    size_t colon = a.find(':');
    // An empty text has no colon, so this returns before a[0] is read.
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(a[0]))) return {};
    for (size_t i = 1; i < colon; ++i) {
        char ch = a[i];
        // A character that no scheme may hold, found before the colon, means the colon belongs to
        // something else: "example.com/a:b" stops at the slash and counts as having no scheme.
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '+' && ch != '-' && ch != '.') return {};
    }
    return text::lower(a.substr(0, colon));
}

// Encodes what may not stand in a link as typed (blanks, controls, non-ASCII bytes,
// quotes, angle brackets ...); the link's own punctuation and existing escapes stay.
std::string tidy_link(std::string_view a) {
    // The percent sign is in the kept set so that "a b%20c" becomes "a%20b%20c"; without it the
    // escape would be encoded again, to "%2520".
    return percent_encode(a, ":/?#[]@!$&'()*+,;=%");
}

void open_web(Session& s, const std::string& address) {
    // An empty address is dropped without a message, and the front() call below relies on that.
    if (address.empty()) return;
    std::string scheme = scheme_of(address);
    if (scheme == "http" || scheme == "https") return open(s, tidy_link(address));
    if (scheme.empty() && address.front() == '/') return open(s, address);  // a file
    if (scheme.empty() && address.find("://") == std::string::npos) return open(s, "https://" + tidy_link(address));
    s.message_box("The address " + address + " cannot be opened  ", "Communication failed", forms::Icon::Stop);
}

}  // namespace

std::string percent_encode(std::string_view t, std::string_view keep) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : t) {
        unsigned char u = static_cast<unsigned char>(ch);
        // isalnum follows the C locale and may accept bytes from 0x80 up; the second test sends
        // those to the escape branch. In the same way `keep` counts only between 0x21 and 0x7E, so
        // a blank or control character is escaped even when listed there.
        if (std::isalnum(u) && u < 0x80) out += ch;
        else if (ch == '-' || ch == '.' || ch == '_' || ch == '~' || (u > 0x20 && u < 0x7f && keep.find(ch) != keep.npos))
            out += ch;
        else {
            out += '%';
            // High half first: "/" is 0x2F and gives "%2F". The work is done byte by byte, so a
            // UTF-8 character of two bytes becomes two escapes.
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

bool aci_go(Session& s, int type, std::string_view raw) {
    std::string a = text::trim(raw);
    switch (type) {
        case channel::web: open_web(s, a); return true;
        // Only "@" is kept, so a "?" in the text becomes "%3F" and cannot start mail header
        // fields.
        case channel::email: open(s, "mailto:" + percent_encode(a, "@")); return true;
        case channel::facebook: open(s, on(facebook_url, "/", a)); return true;
        case channel::twitter:
            // One leading "@" is taken off, as it would otherwise reach the link as "%40".
            if (!a.empty() && a.front() == '@') a.erase(0, 1);
            open(s, on(twitter_url, "/#!/", a));
            return true;
        // No link is made here: the trimmed name goes to "app_skype" as its argument.
        case channel::skype: s.open("app_skype", {Value(a)}); return true;
        case channel::myspace: open(s, on(myspace_url, "/", a)); return true;
        case channel::ebay: open(s, on(ebay_member_url, "/", a)); return true;
        case channel::whatsapp: {
            // Keeps the digits alone and drops zeros until the first other digit: "0044 12-30"
            // gives "441230". A text without digits, or with zeros only, ends up empty and is
            // refused with the message.
            std::string digits;
            for (char ch : a)
                if (ch >= '0' && ch <= '9' && !(digits.empty() && ch == '0')) digits += ch;
            if (digits.empty())
                s.message_box("Telephone number for WhatsApp appears to be invalid?  ", "Communication failed",
                              forms::Icon::Stop);
            else
                open(s, std::string(whatsapp_url) + "/send?phone=" + digits);
            return true;
        }
        case channel::youtube: open(s, on(youtube_url, "/c/", a)); return true;
        case channel::tiktok: open(s, on(tiktok_url, "/", a)); return true;
        case channel::instagram: open(s, on(instagram_url, "/", a)); return true;
        case channel::snapchat: open(s, on(snapchat_url, "/add/", a)); return true;
        case channel::reddit: open(s, on(reddit_url, "/", a)); return true;
        default: return false;
    }
}

void skype_api(Session& s, int type, std::string_view raw) {
    static constexpr const char* actions[] = {"?chat", "?call", "?call&video=true"};
    // This check must stay ahead of the lookup, which uses type - 1 as its index: 2 picks "?call".
    if (type < 1 || type > 3) return;
    // Skype names hold letters, digits and . , - _, and "live:" ones a colon.
    open(s, "skype:" + percent_encode(text::trim(raw), ":,") + actions[type - 1]);
}

}  // namespace acc::frame

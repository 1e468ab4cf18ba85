// Reaching a contact through one of its additional contact records: a web address,
// an e-mail address, a Skype name, a WhatsApp number or a handle on a social network.
// The address is turned into a link and handed to the desktop's shell service, which
// opens it with the program registered for it.
//
// Links are built safely: what the user typed is percent-encoded where it is put into
// a link (a handle cannot add a path, a query or another host), and a web address of
// kind 4 is opened only with the schemes "http" or "https", or as an absolute path to
// a file; a text without a scheme is taken as a web address on "https".
#pragma once

#include <string>
#include <string_view>

namespace acc::frame {

class Session;

// Channel kinds of the additional contact records that have an action.
namespace channel {
inline constexpr int web = 4, email = 5, facebook = 6, twitter = 7, skype = 9, myspace = 10, ebay = 11,
                     whatsapp = 12, youtube = 13, tiktok = 14, instagram = 15, snapchat = 16, reddit = 17;
}

// Performs the action of kind `type` for the address (trimmed first). True for every
// kind with an action (also when the address was refused), false for any other kind.
bool aci_go(Session& s, int type, std::string_view address);

// Starts a Skype chat (1), call (2) or video call (3) with the Skype name; other
// actions do nothing.
void skype_api(Session& s, int type, std::string_view user);

// Percent-encodes every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) and `keep`.
std::string percent_encode(std::string_view text, std::string_view keep = {});

}  // namespace acc::frame

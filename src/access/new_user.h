// What a user record starts with: the preference string of a new user.
#pragma once

#include <string>

namespace acc::company {

// The 52-character preference string of a new user, one character per form option
// ("\xC3\xA4" and "\xC3\xBF" are the characters of codes 228 and 255).
std::string default_user_prefs();

}  // namespace acc::company

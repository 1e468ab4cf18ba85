// What the user accounts window's option pages share (user_options.cpp and
// user_email_page.cpp): their lists, small readers and how they hold their controls.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/forms/control.h"

#include "platform/sys/value.h"

namespace acc::company::user_pages {

inline constexpr size_t max_devices = 50;

inline const char* const window_types[] = {"Maximised",  "800 x 600",  "1024 x 768",  "1280 x 800", "1280 x 1024",
                                           "1440 x 900", "1680 x 900", "1920 x 1080", "2560 x 1440"};
inline const char* const backgrounds[] = {"Last selected",     "Background Image", "Flow Diagram",
                                          "Financial Summary", "Web Site",         "Plain"};
inline const char* const email_systems[] = {"Velmorant Accounts (Windows CDO)", "Velmorant Accounts (SMTP mail client)",
                                            "Velmorant Accounts (using Outlook)", "Microsoft Outlook",
                                            "Windows Default"};
inline const char* const auths[] = {"Automatic", "NONE", "LOGIN", "PLAIN", "CRAM-MD5", "NTLM"};

// A list of the window's controls to go through alike.
using Controls = std::initializer_list<forms::Control*>;

// Holds a control as it is made: the window keeps the pointer, the maker goes on with the control.
template <class T>
T& keep(T*& held, T& made) {
    held = &made;
    return made;
}
inline bool yes_no_blank(const std::string& v) { return v.empty() || v == "Y" || v == "N"; }

}  // namespace acc::company::user_pages

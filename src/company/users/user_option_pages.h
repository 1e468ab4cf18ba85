// What the user accounts window's option pages share (user_options.cpp and
// user_email_page.cpp): the paths of their pages, their lists and small readers.
#pragma once

#include <string>

#include "platform/sys/value.h"

namespace acc::company::user_pages {

// The page prefixes end in a dot so that p() can append a box name: p(look, "txt_theme") gives
// "pgf.pg_appearance.txt_theme".
inline constexpr const char* look = "pgf.pg_appearance.";
inline constexpr const char* gen = "pgf.pg_general.";
inline constexpr const char* out = "pgf.pg_output.";
inline constexpr const char* em = "pgf.pg_email.";
// Ceiling on a user's selected devices, checked when stored ones are read and when more are
// copied.
inline constexpr size_t max_devices = 50;

// Position decides the stored number: entry i is saved as i + 1, so "1024 x 768" is 3. Reordering
// would change what saved records mean.
inline const char* const window_types[] = {"Maximised",  "800 x 600",  "1024 x 768",  "1280 x 800", "1280 x 1024",
                                           "1440 x 900", "1680 x 900", "1920 x 1080", "2560 x 1440"};
// Numbered from 0, unlike the window sizes, so "Last selected" is 0 and "Plain" is 5.
inline const char* const backgrounds[] = {"Last selected",     "Background Image", "Flow Diagram",
                                          "Financial Summary", "Web Site",         "Plain"};
inline const char* const email_systems[] = {"Velmorant Accounts (Windows CDO)", "Velmorant Accounts (SMTP mail client)",
                                            "Velmorant Accounts (using Outlook)", "Microsoft Outlook",
                                            "Windows Default"};
inline const char* const auths[] = {"Automatic", "NONE", "LOGIN", "PLAIN", "CRAM-MD5", "NTLM"};
// The mail server inputs, kept together so that they can be locked in one loop.
inline const char* const smtp_boxes[] = {"txt_smtphst", "txt_smtpnme", "txt_smtppwd", "txt_smtpprt",
                                         "cbo_ssl",     "cbo_tls",     "cbo_auth"};

inline std::string p(const char* page, const char* box) { return std::string(page) + box; }
inline bool yes_no_blank(const std::string& v) { return v.empty() || v == "Y" || v == "N"; }

}  // namespace acc::company::user_pages

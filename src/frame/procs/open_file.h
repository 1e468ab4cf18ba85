// Opening a file or an address with the program the desktop gives it (`open_file`).
//
//   if (!frame::open_file(s, s.program.system_path + "install.pdf")) ...   // told, nothing opened
//
// A web or mail address goes straight to the shell service. A file that is not there
// is not handed on: the user is told "File <path> not found?  " (stop icon), under the
// title given or "File not found".
#pragma once

#include <string>

namespace acc::frame {

class Session;

// True when the shell service took the target.
bool open_file(Session& s, const std::string& target, const std::string& title = "File not found");

// Opens a web or mail address ("http://", "https://" or "mailto:", in any case) in the
// desktop's browser or mail program. Anything else (a file, a program, another scheme)
// is not opened: an address that comes from a document must not start a program.
bool web(Session& s, const std::string& address);

}  // namespace acc::frame

// Starting the program with the user's desktop session: the freedesktop.org autostart
// entry that takes the place of a start-with-Windows registry value on this platform.
//
// The entry is the file "<name, lower case, blanks as hyphens>.desktop" in the autostart
// folder of the user's configuration ($XDG_CONFIG_HOME/autostart, by default
// ~/.config/autostart); its Exec line names the program. The desktop starts every entry
// of that folder when the user's session begins.
#pragma once

#include <string>

namespace acc::frame {

// The autostart folder of this user.
std::string desktop_autostart_folder();
// The program the entry `cName` starts; empty when there is no entry.
std::string get_windows_startup(const std::string& cName);
// Writes the entry `cName` starting cPath, or removes it when cPath is empty. 2: written,
// 4: removed (or there was none); any other value is the failure's error number.
int set_windows_startup(const std::string& cPath, const std::string& cName);

}  // namespace acc::frame

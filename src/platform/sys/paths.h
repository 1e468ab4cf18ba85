// Folder paths as the system keeps them: a folder's path ends in "/" so that a file name
// or a sub-folder is simply appended.
#pragma once

#include <string>
#include <string_view>

namespace acc::sys {

// The folder's path with "/" at its end; an empty path stays empty.
std::string with_separator(std::string_view folder);

}  // namespace acc::sys

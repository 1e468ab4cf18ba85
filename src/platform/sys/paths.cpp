// Folder paths as the system keeps them.
#include "platform/sys/paths.h"

namespace acc::sys {

std::string with_separator(std::string_view folder) {
    std::string p(folder);
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}

}  // namespace acc::sys

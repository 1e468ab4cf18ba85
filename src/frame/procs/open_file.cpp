// Opening a file or an address through the shell service, with the missing-file message.
#include "frame/procs/open_file.h"

#include <filesystem>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
bool is_address(const std::string& target) {
    std::string t = text::lower(target);
    for (const char* scheme : {"http://", "https://", "mailto:", "www.", "file://"})
        if (t.rfind(scheme, 0) == 0) return true;
    return false;
}
}  // namespace

bool open_file(Session& s, const std::string& target, const std::string& title) {
    const std::string path = text::trim(target);
    std::error_code ec;
    if (!is_address(path) && (path.empty() || !std::filesystem::exists(path, ec))) {
        s.message_box("File " + path + " not found?  ", title, forms::Icon::Stop);
        return false;
    }
    return s.ui().shell_open(path);
}

}  // namespace acc::frame

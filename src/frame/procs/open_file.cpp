// Opening a file or an address through the shell service, with the missing-file message.
#include "frame/procs/open_file.h"

#include <filesystem>
#include <initializer_list>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace {
// Only the target is lower-cased, so the schemes must be given in lower case. The rfind from
// position 0 matches at the start alone: "MAILTO:x" passes, "see mailto:x" does not.
bool starts_with_one_of(const std::string& target, std::initializer_list<const char*> schemes) {
    const std::string t = text::lower(target);
    for (const char* scheme : schemes)
        if (t.rfind(scheme, 0) == 0) return true;
    return false;
}
bool is_address(const std::string& target) {
    return starts_with_one_of(target, {"http://", "https://", "mailto:", "www.", "file://"});
}
}  // namespace

bool open_file(Session& s, const std::string& target, const std::string& title) {
    const std::string path = text::trim(target);
    std::error_code ec;
    // An address skips the disk check, which would find no such file. With `ec` given, a failed
    // check does not throw but counts as not found.
    if (!is_address(path) && (path.empty() || !std::filesystem::exists(path, ec))) {
        s.message_box("File " + path + " not found?  ", title, forms::Icon::Stop);
        return false;
    }
    return s.ui().shell_open(path);
}

bool web(Session& s, const std::string& address) {
    const std::string a = text::trim(address);
    if (!starts_with_one_of(a, {"http://", "https://", "mailto:"})) return false;
    return s.ui().shell_open(a);
}

}  // namespace acc::frame

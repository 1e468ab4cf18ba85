// The start-up web window's end and the file-type icon table.
#include "frame/tools/web_start.h"

#include <filesystem>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

// Ends the start-up web window and fills the table of file-type icons. The main menu is built
// through a hook in the session, which is skipped when it is not set. The icon table lives in the
// session's program state as two parallel lists with a count, where entry i of both lists
// describes the same icon file.
void close_startup_web_form(Session& s) {
    s.release_form("app_web_noframe");
    if (s.program.menu_trad) s.program.menu_trad();
}

void app_load_file_types(Session& s) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path folder = fs::path(s.program.default_path) / "graphics" / "files";
    // Errors go into ec instead of being thrown, so a missing folder simply yields no names.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) names.push_back(it->path().filename().string());
    s.program.file_type_count = static_cast<int>(names.size());
    if (names.empty()) return;
    // The lists grow but do not shrink, so entries past file_type_count may be left from an
    // earlier load; readers must go by the count.
    if (s.program.file_type.size() < names.size()) s.program.file_type.resize(names.size());
    if (s.program.file_image.size() < names.size()) s.program.file_image.resize(names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        // The stem ends at the first point, not the last: "file_tar.gz.png" has the stem
        // "file_tar" and so the type "tar".
        std::string stem = name.substr(0, name.find('.'));
        // A name without a point has no type part: its type is empty.
        s.program.file_type[i] = name.find('.') == std::string::npos ? std::string()
                                                                 : text::lower(text::substr(stem, 5, stem.size()));
        s.program.file_image[i] = "graphics\\files\\" + name;
    }
}

}  // namespace acc::frame

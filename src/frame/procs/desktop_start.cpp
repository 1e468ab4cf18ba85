// The desktop autostart entry (see desktop_start.h).
#include "frame/procs/desktop_start.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

fs::path entry_file(const std::string& name) {
    std::string file;
    for (char c : text::lower(text::trim(name))) file += c == ' ' || c == '/' ? '-' : c;
    return fs::path(desktop_autostart_folder()) / (file + ".desktop");
}

// An Exec argument in double quotes, with the characters a desktop entry's Exec key escapes.
std::string quoted(const std::string& path) {
    std::string q = "\"";
    for (char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string unquoted(const std::string& arg) {
    if (arg.size() < 2 || arg.front() != '"') return text::trim(arg);
    std::string out;
    for (size_t i = 1; i + 1 < arg.size(); ++i) {
        if (arg[i] == '\\' && i + 2 < arg.size()) ++i;
        out += arg[i];
    }
    return out;
}

}  // namespace

std::string desktop_autostart_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && *config) return (fs::path(config) / "autostart").string();
    const char* home = std::getenv("HOME");
    return (fs::path(home ? home : "") / ".config" / "autostart").string();
}

std::string get_windows_startup(const std::string& cName) {
    std::ifstream in(entry_file(cName));
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("Exec=")) return unquoted(text::trim(line.substr(5)));
    return {};
}

int set_windows_startup(const std::string& cPath, const std::string& cName) {
    std::error_code ec;
    const fs::path file = entry_file(cName);
    if (text::trim(cPath).empty()) {
        fs::remove(file, ec);
        return ec ? (ec.value() ? ec.value() : 1) : 4;
    }
    fs::create_directories(file.parent_path(), ec);
    if (ec) return ec.value() ? ec.value() : 1;
    const fs::path part = file.string() + ".new";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << "[Desktop Entry]\nType=Application\nName=" << text::trim(cName) << "\nExec=" << quoted(cPath)
            << "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
        if (!out) return EIO;
    }
    fs::rename(part, file, ec);
    return ec ? (ec.value() ? ec.value() : 1) : 2;
}

}  // namespace acc::frame

// The till receipt output over this machine's files and devices (and a recording
// one), and the program-location file.
#include "frame/procs/till_port.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "frame/session.h"
#include "platform/sys/text.h"

namespace acc::frame {

namespace fs = std::filesystem;

namespace {

// Sends till receipts to a file, a device or a string in memory, and writes the program-location
// file. till_open_port trims the port name and passes it to the session's service or, without one,
// to a temporary DeviceTillPorts. An FdOutput owns its descriptor and so outlives the service that
// made it; a RecordedOutput writes into a string of its RecordingTillPorts, which must live longer
// than the output.
class FdOutput : public TillOutput {
public:
    explicit FdOutput(int fd) : fd_(fd) {}
    ~FdOutput() override { ::close(fd_); }
    bool write(std::string_view t) override {
        while (!t.empty()) {
            // One call may take just part of the text, so the loop goes on with the remainder. A
            // call interrupted by a signal is repeated; a result of 0 counts as failure, which
            // keeps the loop from running forever.
            ssize_t n = ::write(fd_, t.data(), t.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            t.remove_prefix(static_cast<size_t>(n));
        }
        return true;
    }

private:
    int fd_;
};

class RecordedOutput : public TillOutput {
public:
    explicit RecordedOutput(std::string& into) : into_(into) {}
    bool write(std::string_view t) override {
        into_ += t;
        return true;
    }

private:
    std::string& into_;
};

}  // namespace

bool till_port_is_file(std::string_view name) {
    // Only the last part of the path counts: "/srv/till.d/lp0" is a device,
    // "/srv/till/receipt.txt" a file.
    size_t slash = name.rfind('/');
    std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return last.find('.') != std::string_view::npos;
}

std::unique_ptr<TillOutput> DeviceTillPorts::open(const std::string& name) {
    if (name.empty()) return nullptr;
    int fd;
    if (till_port_is_file(name)) {
        // A fresh file each time: an old receipt (or a link left in its place) goes first.
        if (::unlink(name.c_str()) != 0 && errno != ENOENT) return nullptr;
        // O_EXCL makes the open fail if something has appeared under the name since the unlink.
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return nullptr;
    } else {
        // Without O_CREAT a missing port is an error, not a new file. O_NOCTTY keeps a serial line
        // from becoming the program's controlling terminal.
        fd = ::open(name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        // A port is a device: an ordinary file without a point is never written over.
        struct stat st {};
        // Tests the opened descriptor, not the name, so the answer holds for what will be written
        // to. Pipes pass as well as character devices.
        if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
            ::close(fd);
            return nullptr;
        }
    }
    return std::make_unique<FdOutput>(fd);
}

std::unique_ptr<TillOutput> RecordingTillPorts::open(const std::string& name) {
    // Noted before the refusal test, so refused openings are listed too.
    opened.push_back(name);
    if (std::find(refused.begin(), refused.end(), name) != refused.end()) return nullptr;
    // A map's elements stay in place when others are added, so the reference held by the output
    // remains valid.
    std::string& text = output[name];
    text.clear();
    return std::make_unique<RecordedOutput>(text);
}

std::unique_ptr<TillOutput> till_open_port(Session& s, std::string_view name) {
    std::string port = text::trim(name);
    if (port.empty()) return nullptr;
    if (s.program.till_ports) return s.program.till_ports->open(port);
    DeviceTillPorts device;
    return device.open(port);
}

std::string user_config_folder() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.config";
    return {};
}

void app_update_ini_file(Session& s) {
    // A lone "/" is kept, while "/opt/acc//" becomes "/opt/acc".
    std::string location = s.program.default_path;
    while (location.size() > 1 && location.back() == '/') location.pop_back();
    const std::string text = "<SOFTWARE>\r\n"
                             "<PROGRAM>Velmorant Accounts</PROGRAM>\r\n"
                             "<VERSION>" + s.program.version + "</VERSION>\r\n"
                             "<LOCATION>" + location + "</LOCATION>\r\n"
                             "</SOFTWARE>\r\n";
    std::string config = user_config_folder();
    if (config.empty()) throw std::runtime_error("No configuration folder is known for the program-location file");
    fs::path dir = fs::path(config) / "Velmorant";
    fs::create_directories(dir);  // throws when it cannot be made
    fs::path file = dir / "velmorant.ini";
    // Written beside and moved over the old file, so a reader never sees half of it.
    fs::path part = dir / "velmorant.ini.new";
    {
        // Binary mode writes the CR LF line ends unchanged.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes the buffer, so the test has to follow it to catch a full disk; the old
        // file is still in place when this throws.
        out.close();
        if (!out) throw std::runtime_error("Cannot write the file " + part.string());
    }
    fs::rename(part, file);
}

}  // namespace acc::frame

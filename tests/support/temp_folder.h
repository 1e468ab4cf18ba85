// A fresh folder for a test: made under the system's temporary folder with a name no
// other test (or other run of the same test) has, and removed with everything in it
// when the value goes.
//
//   acc::testing::TempFolder dir("layouts");      // /tmp/acc-layouts-XXXXXX
//   write_file(dir.file("invoice.json"), ...);    // dir.path() is the folder itself
//
// `make_temp_dir` makes such a folder and leaves its removal to the caller: the fixtures
// that keep their folder in a member (FrameTest, DbTest) remove it in TearDown.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace acc::testing {

inline std::string make_temp_dir(std::string_view tag) {
    std::string tmpl =
        (std::filesystem::temp_directory_path() / ("acc-" + std::string(tag) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder " + tmpl);
    return tmpl;
}

class TempFolder {
public:
    explicit TempFolder(std::string_view tag = "test") : path_(make_temp_dir(tag)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    // A name inside the folder.
    std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
    std::filesystem::path operator/(std::string_view name) const { return std::filesystem::path(path_) / name; }

private:
    std::string path_;
};

}  // namespace acc::testing

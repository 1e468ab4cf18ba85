// The log viewer `app_errorlog` ("Application Error/Warning Log"): the installation's
// error log `log_er`, the open company's warning log `warning` and the installer's
// "install.log", one page each, to read, copy, save, clear down and send to support.
//
// The window holds no table open between actions: each load, export and clear-down
// opens its table in a work area of its own and closes it at once. Clear-down needs
// exclusive use; while another session has the table open the failed opening goes to
// the error handler and nothing is removed.
//
// Lists (newest first): error rows date (8, two-digit year), time (8), user (6),
// response (10), message (150), one blank between; warning rows date, time (5),
// user (6), company (8), then the message's first line, further lines on rows of their
// own after 31 blanks, each row cut to 220 characters.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

class app_errorlog : public Window {
public:
    static constexpr int max_rows = 5000;
    static constexpr size_t row_width = 220;
    static constexpr const char* error_heading = "Date     Time     User   Response   Error Message";
    static constexpr const char* warning_heading = "Date     Time  User   Ledger   Program/Message";
    static constexpr const char* no_errors = "No error messages to display.";
    static constexpr const char* no_warnings = "No warning messages to display.";
    static constexpr const char* no_install_log = "File install.log not found?";

    app_errorlog();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    // Loads page 1, 2 or 3 (what a click on its tab does).
    void load_page(int page);
    // The export text of page 1, 2 or 3 (Copy to Clipboard, Send to  Text File, e-mail).
    std::string export_text(int page);

    // The path of a control of page n ("PageFrame1.Page2.List1").
    static std::string on_page_path(int n, const std::string& name);

    // Rows of the list on show (pages 1 and 2 share them).
    const std::vector<std::string>& data_array() const { return data_array_; }
    // 1 send by e-mail, 2 via the web (the value on opening).
    int sendmethod() const { return sendmethod_; }

private:
    // The controls of one page: the two logs' heading, list and Clear Down, the install
    // log's text, and the three buttons every page has.
    struct LogPage {
        forms::Label* heading = nullptr;
        forms::ListBox* list = nullptr;
        forms::Button* clear = nullptr;
        forms::EditBox* edit = nullptr;
        forms::Button* copy = nullptr;
        forms::Button* file = nullptr;
        forms::Button* send = nullptr;
    };
    void copy(int page);
    void save_file(int page);
    void view_file(int page);
    void clear_down(int page);
    void send(int page);
    void choose_send_method();
    bool log_exists(int page);

    std::vector<std::string> data_array_;
    int sendmethod_ = 2;

    // The window's controls, made with it.
    forms::PageFrame& PageFrame1_;
    std::array<LogPage, 4> pages_{};  // by page number, 1 to 3
    forms::OptionGroup* send_method_ = nullptr;
};

// The operating system's name and version, for the error log export.
std::string get_windows_version();

// Registers `app_errorlog`.
void register_log_viewer_windows(forms::Registry& r);

}  // namespace acc::frame

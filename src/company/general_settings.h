// The general settings window `setup_settings` ("General Accounts Suite Settings"): the
// company's general slots 201 to 242 of `ac_st`, its logo in `sys_co`, the installation's
// output device list, record lock time-out and version check (`sys_st` slots 2, 5, 6),
// and whether the program starts with the desktop session on this computer.
//
// Five tabs: "Miscellaneous", "Email", "Output Devices", "Save File Default Paths" and
// "Networking". OK writes only what the user changed, each slot under its own lock; a
// slot that another session changed since the window read it is reported and left as
// that session wrote it. The SMTP host, login name and password are stored whole,
// sealed under the company data key; a view-only user sees none of them, cannot send
// the test e-mail, and OK writes nothing. The test e-mail goes through the session's
// mail service with the details as typed, names no credential, and says why it failed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/window/window.h"

namespace acc::company {

class setup_settings : public frame::Window {
public:
    setup_settings();
    bool Load() override;
    bool Init() override;
    void Unload() override;

    static constexpr const char* caption_text = "General Accounts Suite Settings";
    static constexpr const char* autostart_name = "Velmorant Accounts";

    // One setting the window shows: where it is kept and the value read on opening.
    struct Setting {
        std::string table;  // "ac_st" or "sys_st"
        int slot = 0;
        std::string field;  // st_str, st_num, st_mem
        bool sealed = false;  // kept sealed under the company data key (the value is the plain text)
        Value read;
    };

private:
    // A control of tab n (1-based) by name.
    template <class T>
    T& ctl(int page, std::string_view name) const {
        static const char* const pages[] = {"page_misc", "page_email", "page_devices", "page_paths", "page_network"};
        return get<T>(std::string("pgf.") + pages[page - 1] + "." + std::string(name));
    }
    void read_settings();
    void email_system_check();
    void test_rule();
    bool check_lines(forms::TextBox& box);
    bool check_folder(forms::TextBox& box, const char* message);
    bool check_logo();
    void show_devices();
    void ok();
    std::vector<std::string> save(const std::map<std::string, Value>& values);
    void send_test();

    bool view_only_ = false;
    std::optional<std::vector<unsigned char>> key_;  // the company data key
    std::map<std::string, Setting> settings_;        // by the name of the control that shows it
    std::vector<std::pair<std::string, std::string>> std_devices_;  // name, code
    std::vector<std::pair<std::string, std::string>> selected_;     // name, code

    // The window's controls, made with it.
    forms::PageFrame& pgf_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
};

}  // namespace acc::company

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
// OK reads the inputs into their values (Entries) and hands them, with what the window
// read, to save_settings (internal/general_settings_store.h).
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "company/internal/general_settings_store.h"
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

    // The settings the window shows and saves, one input each (in the order their save
    // reports them).
    enum class Input {
        auth, output, save_mail, ssl, system, tls, version,
        update_ascii, update_csv, update_html, update_pdf, devices,
        dump, host, keep, lines, lines_a3, lock_time, login, logo, offset, password,
        path_ascii, path_csv, path_html, path_pdf, port, test_address, url,
        count
    };
    static constexpr size_t input_count = static_cast<size_t>(Input::count);
    // What the window's inputs hold, read into one place for the save: the value of each
    // setting as it is to be stored.
    struct Entries {
        std::array<Value, input_count> values;
        Value& operator[](Input i) { return values[static_cast<size_t>(i)]; }
        const Value& operator[](Input i) const { return values[static_cast<size_t>(i)]; }
    };
    // One setting the window shows: where it is kept and the value read on opening.
    using Setting = StoredSetting;

private:
    void read_settings();
    Entries entries() const;
    // Whether an input is marked wrong; its mandatory colour only shows it.
    void set_wrong(forms::Control& c, bool wrong);
    bool wrong(const forms::Control& c) const { return wrong_.count(&c) > 0; }
    forms::Control& input(Input i) const { return *inputs_[static_cast<size_t>(i)]; }
    void email_system_check();
    void test_rule();
    bool check_lines(forms::TextBox& box);
    bool check_folder(forms::TextBox& box, const char* message);
    bool check_logo();
    void show_devices();
    void ok();
    void send_test();

    bool view_only_ = false;
    std::optional<std::vector<unsigned char>> key_;  // the company data key
    std::array<Setting, input_count> settings_;       // by input
    std::set<const forms::Control*> wrong_;           // the inputs marked wrong
    std::vector<std::pair<std::string, std::string>> std_devices_;  // name, code
    std::vector<std::pair<std::string, std::string>> selected_;     // name, code

    // The window's controls, made with it.
    forms::PageFrame& pgf_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_help_;
    std::array<forms::Control*, input_count> inputs_{};  // the control that shows each setting
    struct Misc {
        forms::TextBox *txt_logo = nullptr, *txt_lines = nullptr, *txt_lines_a3 = nullptr, *txt_offset = nullptr,
                       *txt_url = nullptr, *txt_dump = nullptr, *txt_lock_time = nullptr, *txt_keep = nullptr;
        forms::Button *cmd_browse_logo = nullptr, *cmd_browse_dump = nullptr;
        forms::Image* img_logo = nullptr;
        forms::ComboBox *cbo_version = nullptr, *cbo_output = nullptr, *cbo_startup = nullptr;
        forms::Label* lbl_internet = nullptr;
    } misc_;
    struct Mail {
        forms::ComboBox *cbo_system = nullptr, *cbo_ssl = nullptr, *cbo_tls = nullptr, *cbo_auth = nullptr,
                        *cbo_save = nullptr;
        forms::TextBox *txt_host = nullptr, *txt_login = nullptr, *txt_password = nullptr, *txt_port = nullptr,
                       *txt_test_address = nullptr;
        forms::CheckBox* chk_include = nullptr;
        forms::Button *cmd_check = nullptr, *cmd_test = nullptr;
    } mail_;
    struct Devices {
        forms::ListBox *lst_std = nullptr, *lst_sel = nullptr;
        forms::Button *cmd_copy_all = nullptr, *cmd_remove_all = nullptr;
    } dev_;
    // One row per save path (PDF, HTML, CSV, text): its folder, browse button and update box.
    struct PathRow {
        forms::TextBox* txt_path = nullptr;
        forms::Button* cmd_browse = nullptr;
        forms::CheckBox* chk_update = nullptr;
    };
    std::array<PathRow, 4> paths_;
    forms::Button* cmd_registry_ = nullptr;
};

}  // namespace acc::company

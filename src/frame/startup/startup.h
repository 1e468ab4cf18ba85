// The program's life cycle: start-up from the start parameter to the login window, and
// the close-down bookkeeping after the event loop.
//
//   frame::Session s(ui, registry);
//   switch (frame::start(s, parameter, options)) {
//   case frame::StartResult::RunEventLoop: run the front end's loop; [[fallthrough]];
//   case frame::StartResult::ShutDown: frame::shut_down(s); break;
//   case frame::StartResult::Quit: break;   // the run ended during start-up
//   case frame::StartResult::Failed: exit status 1; break;
//   }
//
// On this platform the program folder holds the program file, `index.txt`,
// `basepath.mem` and `update.req`; the base folder (system, temp, backups and the
// companies' ledgers) lies under the user's data directory unless `basepath.mem`
// names another. Text is UTF-8 throughout, so the code page test always passes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// The workstation's regional settings as the operating system reports them.
struct RegionalInfo {
    std::string short_date;      // short-date pattern, "dd/MM/yyyy"
    std::string decimal_point;
    std::string thousands_sep;
};

struct StartOptions {
    // The running program file; its folder is the program folder. Empty: /proc/self/exe.
    std::string program_file;
    // The user's data directory. Empty: $XDG_DATA_HOME, else ~/.local/share.
    std::string data_home;
    // Regional settings; none: read from the locale. Returning nullopt means "not available".
    std::function<std::optional<RegionalInfo>()> get_sys_info;
    // Two-letter country of the workstation's locale; empty: from the locale.
    std::string country;
};

enum class StartResult {
    RunEventLoop,  // run the event loop, then shut_down
    ShutDown,      // no event loop (the login ended without a user): shut_down
    Quit,          // the run ended during start-up (re-index mode, stops): end at once
    Failed,        // as Quit, but the run failed (a re-index refused, stopped or with problems)
};

// Runs the start-up steps with the start parameter.
StartResult start(Session& s, const std::string& parameter, const StartOptions& options = {});
// The close-down after the event loop: the session record and the user's preferences
// (only after an orderly exit), and the closing caption.
void shut_down(Session& s);

// The regional formats from the regional settings (nullopt: the defaults), applied.
void apply_regional_info(Session& s, const std::optional<RegionalInfo>& info);
// The locale's regional settings.
std::optional<RegionalInfo> locale_regional_info();
// The system, temp and backups folders of the base folder.
void set_base_folders(Session& s, std::string base);

// Registers the start-up's windows that are not registered yet: app_error_form,
// app_help_command_line, accounts_data_location, accounts_start, app_exit.
void register_startup_windows(forms::Registry& r);

// Asks where the data folders are: `txt_path` (the proposed base folder), `cmd_ok`,
// `cmd_cancel`. Hands back the chosen folder, or an empty text when cancelled; OK
// also saves the choice in basepath.mem.
class accounts_data_location : public Window {
public:
    accounts_data_location();
    bool Load() override;

private:
    // The window's controls, made with it.
    forms::Label& lbl_path_;
    forms::TextBox& txt_path_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

}  // namespace acc::frame

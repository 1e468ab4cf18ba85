// Signing a user in: the login window `accounts_login`, the session record in the
// session log `log_ul`, loading the user's settings into the session
// (`get_user_login_details`), and the supervisor marker check `super_user`.
//
// The users' secrets are never kept readable: passwords and recovery answers are
// salted slow hashes, and the supervisor marker is an HMAC under the installation key,
// so that editing the user table by hand makes no one a supervisor (see user_tables.cpp).
//
// Hand-over: after a successful sign-in the window calls `Session::on_logged_in`
// (which opens the user's start company `user_start_prog` or the company chooser) and
// then closes; a window that closes with `user_who` still empty means that nobody
// signed in, and the application is to close down.
#pragma once

#include <string>
#include <string_view>

#include "access/login_rules.h"
#include "data/tables.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"
#include "platform/sys/date.h"

namespace acc::frame {

// Declares the users' tables in the layout registry (safe to call again).
using data::declare_user_tables;

// ---- Stored secrets of the user record.
// The stored form of a typed password or recovery answer (compared trimmed).
std::string hash_user_secret(std::string_view typed);
// Whether the typed text is the stored secret; false for an empty or malformed field.
bool user_secret_matches(std::string_view typed, std::string_view stored);

// ---- Supervisor marker.
// A fresh marker making the user a supervisor (random part + HMAC under the installation key).
std::string make_supervisor_marker(Session& s, std::string_view who);
// True for a valid marker of that user. An empty marker gives false quietly; any other
// marker that fails its check shows "User record contains invalid data? ..." and gives false.
bool super_user(Session& s, std::string_view who, std::string_view marker);

// ---- Sign-in rules.
// The login hours and barred dates, as the user accounts window keeps them.
using company::login_time_allowed;
// This workstation's identity for `ul_netname`: `app_netname` when set, otherwise the
// host name and the login name joined by " # ".
std::string workstation_identity(const Session& s);

// Removes user record `recno` of `sys_us` with the user's sessions in the session log,
// inside the caller's transaction; false when the record has gone. (The rights rows
// of the user are the user accounts' to remove, first.)
bool remove_user_record(const Book& c, int64_t recno);

// With `sys_us` open in the caller's data session and standing on a user record,
// copies the record into the session's user state.
void get_user_login_details(Ctx c);

// The login window.
class accounts_login : public Window {
public:
    accounts_login();

    bool Load() override;
    bool Init() override;
    void Activate() override;
    void Unload() override;
    bool KeyPress(int key, int shift_state) override;
    void MouseMove() override { clear_buttons(); }

    // Signs in the user of the current `sys_us` record.
    void log_user_in();
    // Takes the mouse-over highlight off the three buttons.
    void clear_buttons();

    int failed_attempts() const { return failed_; }
    bool done() const { return done_; }

private:
    void attempt();
    void failed_attempt();
    bool allowed_now(db::Cursor& us);
    // The account's rules after the password: Allow Login (a supervisor may override),
    // then the hours and barred dates. False when refused; the user was told.
    bool admitted(db::Cursor& us);
    void refuse();
    void first_run();
    void close_tables();

    int failed_ = 0;
    bool done_ = false;
    bool auto_close_ = false;
    bool left_by_key_ = false;    // the password box is being left by Tab or Enter
    bool left_by_click_ = false;  // ... by a click elsewhere, not yet acted on

    // The window's controls, made with it.
    forms::Label& lbl_heading_;
    forms::Label& lbl_user_;
    forms::TextBox& txt_user_;
    forms::Label& lbl_password_;
    forms::TextBox& txt_password_;
    forms::Label& lbl_incorrect_;
    forms::Label& lbl_first_;
    forms::Button& cmd_login_;
    forms::Button& cmd_exit_;
    forms::Button& cmd_recover_;
};

void register_login_windows(forms::Registry& r);

}  // namespace acc::frame

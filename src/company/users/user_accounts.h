// The user accounts window `setup_users`: the system's users, each user's Security
// page (password, Allow Login, Supervisor, Allow Backup, the companies the user may
// open), the Login Restrictions page (login hours and barred dates), the option pages
// Appearance, Email, General and Output (user_options.cpp), archiving, deleting a user
// and the system-wide force-login switch (system settings slot 2). Only supervisors
// open it.
//
// Secrets stay in their stored forms: the password entry starts empty and is written
// (hashed) only when typed; the supervisor marker is made afresh at each save of a
// supervisor. The security profiles and barred dates are written at once, each as its
// button is used; the user record only by Save.
//
// `setup_users_restriction` asks for one barred date of a user and appends it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "frame/window/window.h"
#include "platform/db/cursor.h"

namespace acc::company {

class setup_users : public frame::Window {
public:
    setup_users();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    bool QueryUnload() override;
    bool KeyPress(int key, int shift_state) override;

    enum class Mode { browsing, editing, inserting };
    Mode mode() const { return mode_; }

private:
    void place();
    void load_data();
    bool save_data();
    void load_user(const std::string& who);
    void load_profiles();
    void load_restrictions();
    void clear_backcolor();
    void new_user();
    void clear();
    void delete_user();
    void ok();
    void add_company();
    void remove_company();
    void open_profile();
    void remove_date();
    bool check_id();
    bool check_yes_no(const char* box, const std::string& message);
    void check_supervisor();
    bool check_time(int slot);
    void set_restrict(bool on);
    void set_editable(bool on);
    void refresh_question();
    // Whether the input is marked wrong. The window keeps which inputs are wrong; an
    // input's mandatory colour only shows it.
    bool mandatory(const std::string& box) const;
    void set_wrong(forms::Control& c, bool wrong);
    std::string entry(const std::string& box) const;
    forms::Control& ctl(const std::string& path) const;

    // The option pages (user_options.cpp).
    struct Device {
        std::string name, code;
        bool taken;
    };
    void build_option_pages();
    void place_option_pages();
    void reset_options();
    void set_options_editable();
    void load_options(db::Cursor& us);
    void new_user_options();
    void option_values(std::vector<db::Assignment>& values) const;
    void clear_option_colours();
    int combo(const std::string& path) const;
    void set_combo(const std::string& path, int value);
    bool mark(const std::string& path, bool ok, const std::string& message, const std::string& title,
              forms::Icon icon);
    void check_toolbar();
    void check_back_image();
    void check_start_company();
    void check_employee();
    void fresh_devices();
    void read_devices(const std::string& stored);
    std::string devices_text() const;
    void show_devices();
    void take_device(int row);
    void drop_device(int row);
    void address_rule(const char* box, const char* button);
    void address_exception(const char* box, const char* button);
    void apply_email_system();
    void apply_own_smtp();
    void check_email();
    std::string smtp_password() const;
    void send_test();

    Mode mode_ = Mode::browsing;
    int64_t recno_ = 0;
    bool over_button_ = false;
    bool pw_changed_ = false;
    bool has_pw_ = false;
    bool question_window_ = false;  // the recovery question window is not offered yet
    bool smtp_pw_changed_ = false;
    std::string autocom_;
    std::vector<Device> std_devices_, devices_;
    std::set<const forms::Control*> wrong_;  // the inputs marked wrong
};

class setup_users_restriction : public frame::Window {
public:
    setup_users_restriction();
    bool Load() override;
    bool Init() override;
    void Unload() override;
};

}  // namespace acc::company

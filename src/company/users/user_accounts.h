// The user accounts window `setup_users`: the system's users, each user's Security
// page (password, Allow Login, Supervisor, Allow Backup, the companies the user may
// open), the Login Restrictions page (login hours and barred dates), deleting a user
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

#include <string>

#include "frame/window/window.h"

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
    bool mandatory(const std::string& box) const;
    std::string entry(const std::string& box) const;
    forms::Control& ctl(const std::string& path) const;

    Mode mode_ = Mode::browsing;
    int64_t recno_ = 0;
    bool over_button_ = false;
    bool pw_changed_ = false;
    bool has_pw_ = false;
    bool question_window_ = false;  // the recovery question window is not offered yet
};

class setup_users_restriction : public frame::Window {
public:
    setup_users_restriction();
    bool Load() override;
    bool Init() override;
    void Unload() override;
};

}  // namespace acc::company

// Leaving the open company (the exit window `app_exit`) and closing the application
// down (`app_close`, and the closing-down window `app_close_down` that runs it).
#pragma once

#include <string_view>

#include "frame/window/window.h"

namespace acc::frame {

// Windows that belong to the frame and do not count as open work (without regard to case).
bool is_frame_window(std::string_view name);

// Closes the application down in order: every window is released, `app_normal_exit`
// is set and the event loop is asked to end (`app_quit`).
void app_close(Session& s);

// The closing-down window: as it opens it closes the application down in order
// (`app_close`), so it is never shown.
class app_close_down : public Window {
public:
    app_close_down();
    bool Load() override;
};

// "Do you want to exit this company/organization?" with `cmd_yes`, `cmd_cancel`,
// `cmd_backup`, `cmd_help`; `lbl_warning` shows while work windows are open.
class app_exit : public Window {
public:
    app_exit();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    // Changes the company's user count (ac_st slot 234) by one, never below 0.
    void change_user_count(int by);
    void yes();
    void cancel();
    void backup();

    // The window's controls, made with it.
    forms::Label& lbl_question_;
    forms::Label& lbl_warning_;
    forms::Button& cmd_yes_;
    forms::Button& cmd_cancel_;
    forms::Button& cmd_backup_;
    forms::Button& cmd_help_;
};

}  // namespace acc::frame

// Progress of long runs: the please-wait windows with their bar, the Pause and Stop
// buttons of stoppable runs, and the start-up splash bar.
//
// A session has one thread, so a long run gives the user's clicks their chance itself:
//
//   s.open("app_busy_control");             // or "app_busy" when the run cannot be stopped
//   app_busy_bar_setup(s);
//   for (i = 1; i <= n && s.display.no_cancel; ++i) { ...; app_busy_bar(s, i, n); }
//   s.release_form("app_busy_control");
//   if (!s.display.no_cancel) ...the run's cancelled line...
//
// `app_busy_bar` and `app_busy_buttons` let the runtime process pending window events
// while the open busy window offers Pause and Stop (`app_use_cancel`), and wait there
// while the run is paused.
#pragma once

#include <cstdint>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// Number of `app_splash_bar` calls of the start-up: they make a full splash bar.
inline constexpr int splash_steps = 14;

// Shows the bar of the open busy window, empty; nothing when none is open.
void app_busy_bar_setup(Session& s);
// Sets the bar to done / total of its full width (when a busy window is open), then
// handles the user's Pause and Stop as `app_busy_buttons` does.
void app_busy_bar(Session& s, int64_t done, int64_t total);
// For runs of unknown length: processes pending events once when the run may be
// stopped, and keeps processing them while it is paused.
void app_busy_buttons(Session& s);
// Advances the splash window's bar by one start-up step (nothing when it is closed).
void app_splash_bar(Session& s);

// The please-wait window: `lbl_message`, the bar shapes `progress_border` and
// `progress_bar` (hidden until app_busy_bar_setup). Parameters: nothing, a message,
// or a message with a left and a top position in pixels.
// The frame and the filled part of a progress bar.
struct ProgressBar {
    forms::Shape& border;
    forms::Shape& bar;
};
ProgressBar add_progress_bar(forms::Form& f, bool visible);

class app_busy : public Window {
public:
    app_busy();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    ProgressBar& progress() { return progress_; }

protected:
    explicit app_busy(std::string name);

private:
    forms::Label& lbl_message_;
    ProgressBar progress_;
};

// The busy window of a run that the user may pause or stop: `cmd_pause`, `cmd_stop`.
class app_busy_control : public app_busy {
public:
    app_busy_control();
    bool Load() override;
    void Unload() override;

private:
    // The window's controls, made with it.
    forms::Button& cmd_pause_;
    forms::Button& cmd_stop_;
};

// The start-up splash window with its bar.
class accounts_splash : public Window {
public:
    accounts_splash();
    bool Load() override;
    bool Init() override;
    void Unload() override;
    ProgressBar& progress() { return progress_; }

private:
    // The window's controls, made with it.
    forms::Label& lbl_title_;
    forms::Label& lbl_version_;
    ProgressBar progress_;
};

void register_busy_windows(forms::Registry& r);

}  // namespace acc::frame

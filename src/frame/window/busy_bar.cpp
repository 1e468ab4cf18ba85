// The busy bar procedures and the busy and splash windows.
#include "frame/window/busy_bar.h"

#include "frame/busy_run.h"

#include <algorithm>

namespace acc::frame {

namespace {

// Shows the progress of a long run in a small window that does not block it, with optional Pause
// and Stop buttons, and the progress of the program's start in a splash window. The windows enter
// themselves in the session's display state when they load, and the free procedures find them
// there, so a run needs no pointer to its window. The run calls app_busy_bar_setup once and then
// app_busy_bar as it goes on; the latter also lets the buttons act. BusyRun wraps these steps for
// code that knows just a BookHost.
constexpr int bar_left = 12;
constexpr int bar_top = 44;
constexpr int bar_height = 16;
constexpr int border_width = 253;

// Changes the width alone; a negative width counts as 0.
void set_bar_width(ProgressBar& b, int width) { b.bar.move(b.bar.left(), b.bar.top(), std::max(0, width), b.bar.height()); }

// The bar of the busy window open; nullptr when none is.
ProgressBar* open_busy_bar(Session& s) {
    // The stored pointer is used only after is_open confirms it, and a window of another class
    // gives nullptr.
    auto* f = dynamic_cast<app_busy*>(s.is_open(s.display.busy_object) ? s.display.busy_object : nullptr);
    return f ? &f->progress() : nullptr;
}

}  // namespace

// Adds the frame and the filled part of a bar to a window.
ProgressBar add_progress_bar(forms::Form& f, bool visible) {
    // The form owns both shapes; the returned ProgressBar merely refers to them and must not
    // outlive it.
    auto& border = f.add<forms::Shape>("progress_border");
    border.move(bar_left, bar_top, border_width, bar_height);
    border.set_visible(visible);
    auto& bar = f.add<forms::Shape>("progress_bar");
    bar.move(bar_left, bar_top, 0, bar_height);
    bar.set_back_colour(forms::rgb(0, 120, 215));
    bar.set_visible(visible);
    return ProgressBar{border, bar};
}

void app_busy_bar_setup(Session& s) {
    ProgressBar* b = open_busy_bar(s);
    if (!b) return;
    // The room for the filled part, 253 - 3 = 250 pixels. app_busy_bar scales by this stored
    // value, so the setup has to come first.
    s.display.busy_bar_width = b->border.width() - 3;
    b->border.set_visible(true);
    b->bar.set_visible(true);
    set_bar_width(*b, 0);
}

// Sets the filled width in proportion to the work done: 30 of 120 on 250 pixels gives 30 * 250 /
// 120 = 62. The multiplication comes first, since 30 / 120 would already be 0 in whole numbers. A
// total of 0 leaves the bar as it is, but the buttons are still served.
void app_busy_bar(Session& s, int64_t done, int64_t total) {
    if (ProgressBar* b = open_busy_bar(s); b && total > 0) {
        int64_t d = std::clamp<int64_t>(done, 0, total);
        set_bar_width(*b, static_cast<int>(d * s.display.busy_bar_width / total));
    }
    app_busy_buttons(s);
}

void app_busy_buttons(Session& s) {
    // Events are handled here just for runs with a Pause and Stop window, which sets use_cancel.
    if (!s.display.use_cancel) return;
    s.process_events();
    if (!s.display.paused) return;
    // An output choice made elsewhere during the pause must not redirect this run.
    int kept_output = s.report.output;
    // The pause ends by the second Pause, by Stop, or when the busy window goes.
    while (s.display.paused && open_busy_bar(s)) s.process_events();
    // Needed when the window went away during a pause: the flag would otherwise still be set for
    // the next check.
    s.display.paused = false;
    s.report.output = kept_output;
}

void app_splash_bar(Session& s) {
    auto* f = dynamic_cast<accounts_splash*>(s.is_open(s.display.splash_object) ? s.display.splash_object : nullptr);
    if (!f) return;
    ++s.display.splash_counter;
    // Steps beyond the maximum leave the bar as it stands, and the test for 0 also guards the
    // division below.
    if (s.display.splash_counter > s.display.splash_max || s.display.splash_max <= 0) return;
    // The full width is 253 - 2 = 251, so the fifth of ten steps would give 5 * 251 / 10 = 125.
    int full = f->progress().border.width() - 2;
    set_bar_width(f->progress(), s.display.splash_counter * full / s.display.splash_max);
}

// ---- app_busy

app_busy::app_busy() : app_busy("app_busy") {}

// The name is a parameter so that app_busy_control can build on this window under its own name.
// The bar stays hidden until app_busy_bar_setup shows it, so a run without progress figures shows
// the message alone.
app_busy::app_busy(std::string name)
    : Window(std::move(name)),
      lbl_message_(add<forms::Label>("lbl_message", "Please wait ...")),
      progress_(add_progress_bar(*this, false)) {
    set_caption("Please wait");
    set_width(277);
    set_height(72);
    set_close_box(false);
    lbl_message_.move(bar_left, 12, border_width, 20);
}

bool app_busy::Load() {
    setup(*this);
    if (param_count() >= 1 && param(1).kind() == Value::Kind::Text) lbl_message_.set_caption(param(1).text());
    // From here on the bar procedures work on this window.
    app().display.busy_object = this;
    return true;
}

bool app_busy::Init() {
    // The run goes on while its busy window shows: never wait on it as on a modal one.
    set_modal(false);
    auto number = [](const Value& v) -> std::optional<int> {
        if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number) return static_cast<int>(v.integer());
        return std::nullopt;
    };
    // A position counts only when left and top are both numbers; otherwise the window is centred.
    // In a main window 1000 wide, left becomes (1000 - 277) / 2 = 361.
    auto left = param_count() >= 3 ? number(param(2)) : std::nullopt;
    auto top = param_count() >= 3 ? number(param(3)) : std::nullopt;
    if (left && top) {
        set_left(*left);
        set_top(*top);
    } else {
        forms::Size main = app().main_window_size();
        set_left(std::max(0, (main.width - width()) / 2));
        set_top(std::max(0, (main.height - height()) / 2));
    }
    return true;
}

void app_busy::Unload() {
    // If another busy window has registered since, its entry must survive the end of this one.
    if (app().display.busy_object == this) app().display.busy_object = nullptr;
}

// ---- app_busy_control

app_busy_control::app_busy_control()
    : app_busy("app_busy_control"),
      cmd_pause_(add<forms::Button>("cmd_pause", "Pause")),
      cmd_stop_(add<forms::Button>("cmd_stop", "Stop")) {
    set_height(104);
    // The Stop button ends at 12 + 253 = 265, level with the right end of the bar's frame, and
    // Pause ends 10 pixels before Stop begins.
    cmd_pause_.move(bar_left + border_width - 170, 68, 80, 26);
    cmd_pause_.on_click = [this] { app().display.paused = !app().display.paused; };
    cmd_stop_.move(bar_left + border_width - 80, 68, 80, 26);
    // Stop does not close the window. It turns no_cancel off for the run to see, and clears paused
    // so that a run waiting in app_busy_buttons goes on and can notice it.
    cmd_stop_.on_click = [this] {
        app().display.no_cancel = false;
        app().display.paused = false;
    };
}

bool app_busy_control::Load() {
    app_busy::Load();
    Session& s = app();
    // no_cancel stays true until Stop is pressed. Setting all three flags here keeps an earlier
    // run's Stop or Pause from affecting this one.
    s.display.no_cancel = true;
    s.display.paused = false;
    s.display.use_cancel = true;
    return true;
}

void app_busy_control::Unload() {
    Session& s = app();
    // This test must come before app_busy::Unload, which clears busy_object. A window that is no
    // longer the registered one leaves the flags to its successor.
    if (s.display.busy_object == this) {
        s.display.use_cancel = false;
        s.display.paused = false;
    }
    app_busy::Unload();
}

// ---- accounts_splash

accounts_splash::accounts_splash()
    : Window("accounts_splash"),
      lbl_title_(add<forms::Label>("lbl_title", "Velmorant Accounting Suite")),
      lbl_version_(add<forms::Label>("lbl_version")),
      progress_(add_progress_bar(*this, true)) {
    set_caption("Velmorant Accounting Suite");
    set_width(277);
    set_height(90);
    set_close_box(false);
    lbl_title_.move(bar_left, 8, border_width, 18);
    lbl_version_.move(bar_left, 26, border_width, 16);
}

bool accounts_splash::Load() {
    setup(*this);
    Session& s = app();
    lbl_version_.set_caption("Version " + s.program.version);
    s.display.splash_object = this;
    // Counting starts again with each load, so a splash window opened a second time begins with an
    // empty bar.
    s.display.splash_counter = 0;
    s.display.splash_max = splash_steps;
    return true;
}

bool accounts_splash::Init() {
    // Not modal, so that the start-up work can go on behind it.
    set_modal(false);
    forms::Size main = app().main_window_size();
    set_left(std::max(0, (main.width - width()) / 2));
    set_top(std::max(0, (main.height - height()) / 2));
    return true;
}

void accounts_splash::Unload() {
    if (app().display.splash_object == this) app().display.splash_object = nullptr;
}

BusyRun::BusyRun(BookHost& host, const std::string& message) : host_(host) { host_.busy_open(message); }

// Closing in the destructor ends the busy window on an early return or an exception as well. The
// host is held by reference and must outlive this object.
BusyRun::~BusyRun() { host_.busy_close(); }

void BusyRun::progress(int64_t done, int64_t total) {
    // The first call passes true, which makes the host set up the bar before drawing; later calls
    // pass false, as a new setup would put the bar back to 0.
    host_.busy_progress(done, total, !bar_shown_);
    bar_shown_ = true;
}

void Session::busy_open(const std::string& message) {
    // Opened without a parameter, the window keeps its own text, "Please wait ...".
    if (message.empty()) open("app_busy");
    else open("app_busy", {Value(message)});
}

void Session::busy_progress(int64_t done, int64_t total, bool first) {
    if (first) app_busy_bar_setup(*this);
    app_busy_bar(*this, done, total);
}

void Session::busy_close() { release_form("app_busy"); }

void register_busy_windows(forms::Registry& r) {
    r.register_form_class<app_busy>("app_busy");
    r.register_form_class<app_busy_control>("app_busy_control");
    r.register_form_class<accounts_splash>("accounts_splash");
}

}  // namespace acc::frame

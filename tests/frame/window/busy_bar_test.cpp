// Busy windows and bars: progress, stopping and pausing a long run, the splash bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/window/busy_bar.h"
#include "platform/forms/scripted_ui.h"

namespace acc::frame::testing {
namespace {

// Scripted UI whose process_events lets the test act as the user between steps.
class EventUi : public forms::ScriptedUi {
public:
    // The argument is the running count of process_events calls, starting at 1, and the tests use
    // it to time their clicks.
    std::function<void(int call)> on_events;
    void process_events() override {
        // The base call raises the counter, so it must run first for the callback to see its own
        // number.
        forms::ScriptedUi::process_events();
        if (on_events) on_events(process_events_calls);
    }
};

class BusyBarTest : public ::testing::Test {
protected:
    BusyBarTest() : app(ui, registry) { register_busy_windows(registry); }

    // Reads through busy_object, so a busy window must be open when this is called.
    int bar() const { return (*app.display.busy_object)["progress_bar"].width(); }
    // The full bar is derived from the border's width, so tests set a border that gives round
    // numbers.
    void set_border(forms::Form& f, int width) {
        auto& b = f["progress_border"];
        b.move(b.left(), b.top(), width, b.height());
    }
    // A stoppable report over n items, as the report procedures run it.
    std::vector<std::string> run_report(int n, std::vector<int>* seen_at_event = nullptr) {
        std::vector<std::string> lines;
        app.open("app_busy_control");
        app_busy_bar_setup(app);
        // no_cancel is true while the run may go on. A stop clicked inside app_busy_bar is noticed
        // only here, after the current item has been written.
        for (int i = 1; i <= n && app.display.no_cancel; ++i) {
            lines.push_back("item " + std::to_string(i));
            // Noted before the bar is updated, so events handled during item i see i entries.
            if (seen_at_event) seen_at_event->push_back(i);
            app_busy_bar(app, i, n);
        }
        // The window goes before the closing line is chosen, so no_cancel has to keep its value
        // after the release.
        app.release_form("app_busy_control");
        lines.push_back(app.display.no_cancel ? "***  end of General Stock report  ***"
                                          : "***  General Stock report cancelled  ***");
        return lines;
    }

    // The session is built from ui and registry, so both must be declared before it; they are also
    // destroyed after it.
    EventUi ui;
    forms::Registry registry;
    Session app;
};

TEST_F(BusyBarTest, WithoutBusyWindowNothingHappens) {
    app_busy_bar_setup(app);
    app_busy_bar(app, 5, 10);
    app_busy_buttons(app);
    EXPECT_EQ(app.display.busy_bar_width, 0);
    // With no busy window the bar returns before handling events.
    EXPECT_EQ(ui.process_events_calls, 0);
}

TEST_F(BusyBarTest, BarShowsProgressOfPlainRun) {
    forms::Form* f = app.open("app_busy", {Value("Sending email....")});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(app.display.busy_object, f);
    EXPECT_EQ(f->get<forms::Label>("lbl_message").caption(), "Sending email....");
    EXPECT_FALSE((*f)["progress_bar"].visible());
    EXPECT_FALSE((*f)["progress_border"].visible());

    // The bar may fill the border less 3, so 203 gives 200, and 50 of 100 items then gives a width
    // of 100.
    set_border(*f, 203);
    app_busy_bar_setup(app);
    EXPECT_TRUE((*f)["progress_bar"].visible());
    EXPECT_TRUE((*f)["progress_border"].visible());
    EXPECT_EQ(app.display.busy_bar_width, 200);
    EXPECT_EQ(bar(), 0);
    app_busy_bar(app, 50, 100);
    EXPECT_EQ(bar(), 100);
    app_busy_bar(app, 100, 100);
    EXPECT_EQ(bar(), 200);
    app_busy_bar(app, 1, 0);  // no total: the bar stays, nothing fails
    EXPECT_EQ(bar(), 200);
    EXPECT_EQ(ui.process_events_calls, 0);  // not stoppable: no events handled

    app.release_form("app_busy");
    EXPECT_EQ(app.display.busy_object, nullptr);
    // A late call after the window has closed finds no busy object and must do nothing.
    app_busy_bar(app, 1, 2);
}

TEST_F(BusyBarTest, BusyWindowOpensAtGivenPosition) {
    forms::Form* f = app.open("app_busy", {Value("Sending data to spreadsheet ..."), Value(40), Value(60)});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->left(), 40);
    EXPECT_EQ(f->top(), 60);
    // The opener does the work while the window shows, so opening must not wait for it to close.
    EXPECT_FALSE(f->modal());
}

TEST_F(BusyBarTest, StopEndsRunAtNextItem) {
    ui.on_events = [&](int call) {
        // Each item handles events once, so call 4 belongs to item 4. That item is already written
        // and item 5 never starts: four items and the closing line make five.
        if (call == 4) app.click(app.find_form("app_busy_control")->get<forms::Button>("cmd_stop"));
    };
    auto lines = run_report(10);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "item 4");
    EXPECT_EQ(lines.back(), "***  General Stock report cancelled  ***");
    EXPECT_FALSE(app.display.use_cancel);
    EXPECT_EQ(app.display.busy_object, nullptr);

    // The next stoppable run starts afresh.
    ui.on_events = nullptr;
    lines = run_report(3);
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "***  end of General Stock report  ***");
}

TEST_F(BusyBarTest, PauseHoldsRunUntilSecondClickAndKeepsOutputChoice) {
    app.report.output = 2;
    std::vector<int> seen;
    std::vector<size_t> items_during_pause;
    ui.on_events = [&](int call) {
        // The click in call 2 makes app_busy_bar keep handling events inside item 2. Calls 3 to 6
        // therefore all see two items, and the second click, in call 6, lets items 3 and 4 follow.
        auto& pause = app.find_form("app_busy_control")->get<forms::Button>("cmd_pause");
        if (call == 2) app.click(pause);
        if (call >= 3 && call <= 6) items_during_pause.push_back(seen.size());
        if (call == 4) app.report.output = 5;  // chosen in another window meanwhile
        if (call == 6) app.click(pause);
    };
    auto lines = run_report(4, &seen);
    EXPECT_EQ(lines.back(), "***  end of General Stock report  ***");
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(items_during_pause, (std::vector<size_t>{2, 2, 2, 2}));
    // Resuming puts back the output chosen when the pause began, 2, over the 5 set during it.
    EXPECT_EQ(app.report.output, 2);
    EXPECT_FALSE(app.display.paused);
}

TEST_F(BusyBarTest, StopDuringPauseEndsRun) {
    ui.on_events = [&](int call) {
        forms::Form* f = app.find_form("app_busy_control");
        if (call == 1) app.click(f->get<forms::Button>("cmd_pause"));
        // Call 3 comes from the wait inside item 1, so a stop must end the pause as well as the
        // run. One item and the closing line remain.
        if (call == 3) app.click(f->get<forms::Button>("cmd_stop"));
    };
    auto lines = run_report(10);
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "***  General Stock report cancelled  ***");
    EXPECT_FALSE(app.display.paused);
}

TEST_F(BusyBarTest, SplashBarFillsOverStartUpSteps) {
    app_splash_bar(app);  // no splash window yet
    EXPECT_EQ(app.display.splash_counter, 0);

    forms::Form* f = app.open("accounts_splash");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(app.display.splash_object, f);
    EXPECT_EQ(app.display.splash_max, splash_steps);
    // The splash border takes 2, leaving 140 for 14 steps of 10 each; seven steps give 70.
    set_border(*f, 2 + 14 * 10);
    auto width = [&] { return (*f)["progress_bar"].width(); };
    for (int i = 0; i < 7; ++i) app_splash_bar(app);
    EXPECT_EQ(width(), 70);
    for (int i = 0; i < 7; ++i) app_splash_bar(app);
    EXPECT_EQ(width(), 140);
    // Steps beyond the planned number still count, up to 17, but the bar is held at its full 140.
    for (int i = 0; i < 3; ++i) app_splash_bar(app);
    EXPECT_EQ(width(), 140);
    EXPECT_EQ(app.display.splash_counter, 17);

    app.release_form("accounts_splash");
    EXPECT_EQ(app.display.splash_object, nullptr);
    app_splash_bar(app);
    // Once the splash window is gone, a further step no longer moves the counter.
    EXPECT_EQ(app.display.splash_counter, 17);
}

}  // namespace
}  // namespace acc::frame::testing

// The small controls placed on a window and driven by the user's mouse and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/frame_fixture.h"
#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "ui/controls/small_controls.h"

namespace acc::ui::testing {
namespace {

using forms::rgb;

// A window that places small controls and records what they report.
class Host : public forms::Form, public LabelClickHost {
public:
    Host() : forms::Form("host") { set_height(400); }
    std::string LabelMouseMove(const std::string& tag) override { return "help for " + tag; }
    void LabelClickDouble(const std::string& tag) override { calls.push_back("double " + tag); }
    void LabelClickRight(const std::string& tag) override { calls.push_back("right " + tag); }
    void LabelClickLeft(const std::string& tag) override { calls.push_back("left " + tag); }
    void MouseMove() override { calls.push_back("form move"); }
    std::vector<std::string> calls;
};

using SmallControlsTest = frame::testing::FrameTest;

TEST_F(SmallControlsTest, LabelClickReportsTheTagItHoldsNow) {
    auto owned = std::make_unique<Host>();
    auto& lbl = owned->add<labelclick>("lbl_period");
    lbl.set_tag("P1");
    Host& h = *static_cast<Host*>(app->open(std::move(owned)));
    EXPECT_EQ(lbl.caption(), "LabelClick");
    app->mouse_move(lbl);
    EXPECT_EQ(lbl.tool_tip(), "help for P1");
    app->click(lbl);
    app->dbl_click(lbl);
    lbl.set_tag("P2");
    app->right_click(lbl);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"left P1", "double P1", "right P2"}));
}

TEST_F(SmallControlsTest, Button2GrowsOnceAndResets) {
    auto owned = std::make_unique<Host>();
    auto& b = owned->add<button2>("cmd_graph");
    b.move(100, 50, 40, 30);
    app->open(std::move(owned));
    b.Init();
    EXPECT_EQ(b.picture(), "graphics\\graph.ico");
    app->mouse_move(b);
    EXPECT_EQ((std::vector<int>{b.left(), b.top(), b.width(), b.height()}), (std::vector<int>{95, 45, 50, 40}));
    app->mouse_move(b);
    EXPECT_EQ(b.width(), 50);
    b.reset();
    EXPECT_EQ((std::vector<int>{b.left(), b.top(), b.width(), b.height()}), (std::vector<int>{100, 50, 40, 30}));
    b.reset();
    EXPECT_EQ(b.left(), 100);
    b.MouseDown();
    EXPECT_TRUE(b.border());
    b.MouseUp();
    EXPECT_FALSE(b.border());
}

// Where a line's drawn ends lie: "/" rises from bottom left, "\\" falls from top left.
std::pair<std::pair<int, int>, std::pair<int, int>> ends(const Line& l) {
    const int x0 = l.left(), x1 = l.left() + l.width();
    const int top = l.top(), bottom = l.top() + l.height();
    if (l.slant() == '/') return {{x0, bottom}, {x1, top}};
    return {{x0, top}, {x1, bottom}};
}

TEST_F(SmallControlsTest, SidewaysArrowHeadsMeetAtTheStemsEndTheyPointTo) {
    auto owned = std::make_unique<Host>();
    scroll_arrow& right = owned->add<scroll_right>("right");
    scroll_arrow& left = owned->add<scroll_left>("left");
    app->open(std::move(owned));
    auto line = [](scroll_arrow& a, int n) -> Line& { return static_cast<Line&>(*a.find("Line" + std::to_string(n))); };
    for (auto [arrow, points_left] : {std::pair{&left, true}, std::pair{&right, false}}) {
        SCOPED_TRACE(points_left ? "left" : "right");
        const Line& stem = line(*arrow, 1);
        const std::pair<int, int> tip{points_left ? stem.left() : stem.left() + stem.width(), stem.top()};
        const auto a = ends(line(*arrow, 2)), b = ends(line(*arrow, 3));
        EXPECT_EQ(points_left ? a.first : a.second, tip);
        EXPECT_EQ(points_left ? b.first : b.second, tip);
        // One stroke above the stem, one below.
        EXPECT_NE(line(*arrow, 2).top() < stem.top(), line(*arrow, 3).top() < stem.top());
    }
}

TEST_F(SmallControlsTest, ScrollArrowsLightUpAndPassClicks) {
    struct Case {
        const char* name;
        Pointer pointer;
        bool border;
        std::vector<int> widths;
        std::string slants;
    };
    const Case cases[] = {
        {"down", Pointer::down_arrow, false, {15, 10, 10}, "\\/"},
        {"up", Pointer::up_arrow, false, {15, 10, 10}, "/\\"},
        {"right", Pointer::normal, true, {15, 15, 15}, "/\\"},
        {"left", Pointer::normal, true, {15, 15, 15}, "/\\"},
    };
    auto owned = std::make_unique<Host>();
    std::vector<scroll_arrow*> arrows{&owned->add<scroll_down>("down"), &owned->add<scroll_up>("up"),
                                      &owned->add<scroll_right>("right"), &owned->add<scroll_left>("left")};
    app->open(std::move(owned));
    for (size_t i = 0; i < arrows.size(); ++i) {
        scroll_arrow& a = *arrows[i];
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        int clicks = 0, right = 0;
        a.on_click = [&] { ++clicks; };
        a.on_right_click = [&] { ++right; };
        EXPECT_EQ(a.tag(), "dnc");
        EXPECT_EQ(a.pointer(), c.pointer);
        EXPECT_EQ(a.border(), c.border);
        auto line = [&](int n) -> Line& { return static_cast<Line&>(*a.find("Line" + std::to_string(n))); };
        for (int n = 1; n <= 3; ++n) {
            EXPECT_EQ(line(n).width(), c.widths[n - 1]);
            EXPECT_EQ(line(n).border_colour(), rgb(102, 179, 255));
        }
        EXPECT_EQ(std::string() + line(2).slant() + line(3).slant(), c.slants);
        app->mouse_enter(a);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(line(n).border_colour(), rgb(0, 100, 255));
        app->mouse_leave(a);
        EXPECT_EQ(line(2).border_colour(), rgb(102, 179, 255));
        app->mouse_enter(a);
        a.resetcolor();
        EXPECT_EQ(line(3).border_colour(), rgb(102, 179, 255));
        app->click(line(2));
        app->right_click(line(3));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(right, 1);
    }
}

TEST_F(SmallControlsTest, BackgroundImagePassesEventsToItsContainer) {
    auto owned = std::make_unique<Host>();
    auto& box = owned->add<forms::Container>("box");
    auto& inner = box.add<background_image>("img");
    auto& loose = owned->add<background_image>("loose");
    std::vector<std::string> seen;
    box.on_click = [&] { seen.push_back("click"); };
    box.on_right_click = [&] { seen.push_back("right"); };
    box.on_mouse_move = [&] { seen.push_back("move"); };
    box.on_mouse_enter = [&] { seen.push_back("enter"); };
    Host& h = *static_cast<Host*>(app->open(std::move(owned)));
    app->click(inner);
    app->right_click(inner);
    app->mouse_move(inner);
    app->mouse_enter(inner);
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "right", "move", "enter"}));
    app->mouse_move(loose);
    EXPECT_EQ(h.calls, (std::vector<std::string>{"form move"}));
}

TEST_F(SmallControlsTest, NumberBoxFirstDigitSelectsFromSecondCharacter) {
    auto owned = std::make_unique<Host>();
    auto& n = owned->add<numberbox>("txt_qty");
    auto& other = owned->add<forms::TextBox>("txt_other");
    forms::Form& f = *app->open(std::move(owned));
    app->set_focus(n);
    EXPECT_TRUE(n.justgotfocus);
    app->press_key(f, '-');
    app->press_key(f, forms::key::left);
    EXPECT_TRUE(n.justgotfocus);
    EXPECT_EQ(n.sel_length(), 0);
    app->press_key(f, '7');
    EXPECT_FALSE(n.justgotfocus);
    EXPECT_EQ(n.sel_start(), 1);
    EXPECT_EQ(n.sel_length(), 20);
    app->set_focus(other);
    app->set_focus(n);
    EXPECT_TRUE(n.justgotfocus);
    app->press_key(f, '.');
    EXPECT_FALSE(n.justgotfocus);
}

TEST_F(SmallControlsTest, ComboListOpensTowardsTheRoomyHalf) {
    auto owned = std::make_unique<Host>();  // 400 high
    auto& below = owned->add<combolist>("cbo_below");
    below.move(10, 100, 160, 22);
    auto& half = owned->add<combolist>("cbo_half");
    half.move(200, 200, 160, 22);
    auto& low = owned->add<combolist>("cbo_low");
    low.move(10, 300, 160, 22);
    int validated = 0;
    below.text().on_valid = [&] {
        ++validated;
        return true;
    };
    forms::Form& f = *app->open(std::move(owned));
    for (combolist* c : {&below, &half, &low}) {
        c->Init();
        c->list().set_rows({"Cash", "Cheque", "Card"});
    }
    EXPECT_FALSE(below.anchored_bottom());
    EXPECT_FALSE(half.anchored_bottom());
    EXPECT_TRUE(low.anchored_bottom());

    app->click(below.drop_down());
    EXPECT_EQ(below.height(), 400 - 100 - 10);
    EXPECT_EQ(below.list().top(), 21);
    EXPECT_EQ(below.list().height(), 290 - 22);
    EXPECT_EQ(f.focus(), &below.list());
    app->select_row(below.list(), 2);
    EXPECT_EQ(below.listindex, 2);
    EXPECT_EQ(below.text().value(), Value("Cheque"));
    EXPECT_EQ(validated, 1);
    EXPECT_FALSE(below.is_open());
    EXPECT_EQ(below.top(), 100);
    EXPECT_EQ(f.focus(), &below.text());

    app->click(half.drop_down());  // exactly half way: opens upwards
    EXPECT_EQ(half.top(), 10);
    EXPECT_EQ(half.height(), 190);
    EXPECT_EQ(half.list().top(), 0);
    app->press_key(f, forms::key::escape);
    EXPECT_FALSE(half.is_open());
    EXPECT_EQ(half.top(), 200);
    EXPECT_EQ(half.listindex, 0);
    EXPECT_EQ(f.focus(), &half.text());

    app->click(low.drop_down());
    app->press_key(f, forms::key::enter);  // no row chosen: index 0
    EXPECT_FALSE(low.is_open());
    EXPECT_EQ(low.top(), 300);
}

}  // namespace
}  // namespace acc::ui::testing

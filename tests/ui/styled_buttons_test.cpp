// Styled buttons: hover and normal looks, switching on and off, monotone pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/frame_fixture.h"
#include "platform/forms/errors.h"
#include "ui/controls/styled_buttons.h"

namespace acc::ui::testing {
namespace {

using forms::rgb;

class StyledButtonsTest : public frame::testing::FrameTest {
protected:
    // Opens a window holding the control; returns it.
    template <class T>
    T& place(const char* name) {
        auto f = std::make_unique<forms::Form>("exit_window");
        T& b = f->add<T>(name);
        app->open(std::move(f));
        return b;
    }
    void make_picture(const std::string& rel) {
        std::filesystem::create_directories(root + "/graphics");
        std::ofstream(root + "/" + rel).put('x');
        app->program.default_path = root;
    }
    static bool shown(const forms::Control& b, const char* member) { return b.find(member)->visible(); }
};

TEST_F(StyledButtonsTest, Std1LooksFollowMouseAndState) {
    auto& b = place<button_std1>("cmd_login");
    b.button_text().set_fore_colour(rgb(10, 100, 30));
    b.find("button_background")->set_back_colour(rgb(250, 250, 250));
    int clicks = 0;
    b.on_click = [&] { ++clicks; };

    app->mouse_move(b.button_front());
    EXPECT_EQ(b.text_highlight, rgb(0, 80, 10));  // no part below 0
    EXPECT_EQ(b.button_text().fore_colour(), rgb(0, 80, 10));
    EXPECT_EQ(b.find("button_background")->back_colour(), rgb(186, 232, 254));
    EXPECT_TRUE(shown(b, "button_border_high"));
    EXPECT_FALSE(shown(b, "button_border_norm"));
    app->mouse_leave(b.button_front());
    EXPECT_EQ(b.button_text().fore_colour(), rgb(10, 100, 30));
    EXPECT_EQ(b.find("button_background")->back_colour(), rgb(250, 250, 250));
    EXPECT_TRUE(shown(b, "button_border_norm"));
    EXPECT_FALSE(shown(b, "button_border_high"));
    app->click(b.button_front());
    EXPECT_EQ(clicks, 1);

    b.enable(false);
    EXPECT_EQ(b.find("button_background")->back_colour(), rgb(240, 240, 240));
    EXPECT_TRUE(shown(b, "button_border_disabled"));
    EXPECT_FALSE(shown(b, "button_border_norm"));
    EXPECT_EQ(b.button_front().pointer(), Pointer::normal);
    EXPECT_FALSE(b.button_text().enabled());
    app->mouse_move(b.button_front());  // no hover look while off
    EXPECT_EQ(b.button_text().fore_colour(), rgb(10, 100, 30));
    EXPECT_THROW(app->click(b.button_front()), forms::UserActionError);
    EXPECT_EQ(clicks, 1);

    b.enable(true);
    EXPECT_EQ(b.find("button_background")->back_colour(), rgb(250, 250, 250));
    EXPECT_TRUE(shown(b, "button_border_norm"));
    EXPECT_FALSE(shown(b, "button_border_disabled"));
    EXPECT_EQ(b.button_front().pointer(), Pointer::hand);
}

TEST_F(StyledButtonsTest, SwitchingOffShowsMonotoneTwinWhenThereIsOne) {
    make_picture("graphics/exit 1BW.png");
    auto& yes = place<button_std3>("cmd_yes");
    yes.button_image().set_picture("graphics\\exit 1.png");
    yes.enable(false);
    EXPECT_EQ(yes.button_image().picture(), "graphics\\exit 1BW.png");
    yes.enable(false);  // already off: nothing changes
    EXPECT_EQ(yes.button_image().picture(), "graphics\\exit 1BW.png");
    yes.enable(true);
    EXPECT_EQ(yes.button_image().picture(), "graphics\\exit 1.png");

    auto& help = place<button_std3>("cmd_help");
    help.button_image().set_picture("graphics\\help.png");  // no twin
    help.enable(false);
    EXPECT_EQ(help.button_image().picture(), "graphics\\help.png");
    help.button_image().set_picture("graphics\\helpbw.png");
    help.enable(true);
    EXPECT_EQ(help.button_image().picture(), "graphics\\help.png");
}

TEST_F(StyledButtonsTest, Std3ShowsBackgroundPictureUnderMouse) {
    auto& b = place<button_std3>("cmd_cancel");
    app->mouse_move(b.button_front());
    EXPECT_TRUE(shown(b, "button_background_image"));
    b.MouseLeave();  // the window clears a highlight that stayed on
    EXPECT_FALSE(shown(b, "button_background_image"));
    EXPECT_EQ(b.button_text().fore_colour(), rgb(0, 0, 0));
}

TEST_F(StyledButtonsTest, ButtonAndBrowseColours) {
    auto& b = place<button>("cmd_ok");
    EXPECT_EQ(b.tag(), "dnc");
    EXPECT_EQ(b.button_text().caption(), "  Button Text");
    auto back = [&] { return b.find("button_back")->back_colour(); };
    auto back2 = [&] { return b.find("button_back2")->back_colour(); };
    OptColour normal = back(), normal2 = back2();
    app->mouse_move(b.button_front());
    EXPECT_EQ(back(), rgb(205, 242, 254));
    EXPECT_EQ(back2(), normal2);
    app->mouse_leave(b.button_front());
    EXPECT_EQ(back(), normal);
    b.enable(false);
    EXPECT_EQ(back2(), rgb(200, 200, 200));
    b.enable(true);
    EXPECT_EQ(back2(), normal2);

    auto& browse = place<button_browse>("cmd_browse");
    auto& bg = static_cast<DrawnShape&>(*browse.find("button_background"));
    OptColour fill = bg.back_colour();
    app->mouse_move(browse.button_front());
    EXPECT_EQ(bg.border_colour(), rgb(39, 129, 183));
    EXPECT_EQ(bg.back_colour(), rgb(255, 255, 255));
    EXPECT_EQ(browse.button_text().fore_colour(), rgb(0, 0, 0));
    app->mouse_leave(browse.button_front());
    EXPECT_EQ(bg.border_colour(), rgb(45, 184, 252));
    EXPECT_EQ(bg.back_colour(), fill);
    EXPECT_EQ(browse.button_text().fore_colour(), rgb(39, 129, 183));
}

TEST_F(StyledButtonsTest, Button3GrowsOnceAndHonoursItsState) {
    auto& b = place<button3>("cmd_big");
    b.move(100, 100, 200, 60);
    b.Init();
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    app->mouse_move(b.label());
    EXPECT_EQ((std::vector<int>{b.left(), b.top(), b.width(), b.height()}), (std::vector<int>{90, 97, 220, 66}));
    EXPECT_EQ(b.image().width(), 220);
    EXPECT_EQ(b.label().left(), 110 - 25);
    app->mouse_move(b.image());
    EXPECT_EQ(b.width(), 220);
    b.reset();
    EXPECT_EQ(b.width(), 200);
    b.reset();
    EXPECT_EQ(b.top(), 100);
    app->click(b.image());
    EXPECT_EQ(clicks, 1);

    b.disable();
    EXPECT_EQ(b.label().fore_colour(), rgb(150, 150, 150));
    b.MouseDown();
    EXPECT_FALSE(b.image().border());
    app->mouse_move(b.image());
    EXPECT_EQ(b.width(), 200);
    EXPECT_THROW(app->click(b.label()), forms::UserActionError);
    b.enable();
    EXPECT_EQ(b.label().fore_colour(), rgb(0, 0, 0));
    b.MouseDown();
    EXPECT_TRUE(b.image().border());
    b.MouseUp();
    EXPECT_FALSE(b.image().border());
}

}  // namespace
}  // namespace acc::ui::testing

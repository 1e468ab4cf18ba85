// The window frame: set-up of every window, display set-up with scaling, background
// pictures and colours, cascade placement, modal opening and the forced log-out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame/window/scaling.h"
#include "frame/window/themes.h"
#include "frame/window/window.h"
#include "support/frame_fixture.h"
#include "platform/forms/errors.h"

namespace acc::frame::testing {
namespace {

using forms::Form;

// A window that follows the frame; the test adds controls and hooks.
class FrameWindow : public Window {
public:
    explicit FrameWindow(std::string name, int width = 400, int height = 250) : Window(std::move(name)) {
        set_caption("Frame window");
        set_width(width);
        set_height(height);
    }
    // Hooks for one test's extra steps. on_load runs after the frame's set-up but before Init, so
    // what it sets is there when the display set-up scales the window; on_unload runs after the
    // closing bookkeeping.
    std::function<void(FrameWindow&)> on_load, on_unload;
    bool cascade = false;
    bool Load() override {
        setup(*this);
        if (on_load) on_load(*this);
        return true;
    }
    bool Init() override {
        setup_display(*this);
        // Placement follows the display set-up because the cascade needs the window's final width
        // to see whether it still fits.
        if (cascade) app().formpos(*this);
        return true;
    }
    void Unload() override {
        update_form_data(*this);
        if (on_unload) on_unload(*this);
    }
};

class WindowSetupTest : public FrameTest {
protected:
    // Gives back null when the application refuses to open the window, as the log-out test relies
    // on.
    FrameWindow* open(std::unique_ptr<FrameWindow> w) { return static_cast<FrameWindow*>(app->open(std::move(w))); }
    FrameWindow* open(const std::string& name, int width = 400, int height = 250) {
        return open(std::make_unique<FrameWindow>(name, width, height));
    }
};

// ---- Scaling

TEST_F(WindowSetupTest, FormSizeOptionsSetFactorAndListFont) {
    // Each option sets the scaling factor and the list font together. Option 9 is not a known size
    // and falls back to the normal one.
    struct Case {
        int option;
        double factor;
        const char* font;
        int size;
    } cases[] = {{1, 1, "Courier", 9},         {2, 1.12, "Courier New", 11}, {3, 1.25, "Courier New", 12},
                 {4, 1.37, "Courier New", 14}, {5, 1.62, "Courier New", 16}, {9, 1, "Courier", 9}};
    for (const Case& c : cases) {
        setup_font_sizes(*app, c.option);
        EXPECT_EQ(app->display.size_inc, c.factor) << c.option;
        EXPECT_EQ(app->display.listfontname, c.font) << c.option;
        EXPECT_EQ(app->display.listfontsize, c.size) << c.option;
    }
    setup_font_sizes(*app, 3);
    // The scaled width is the product plus one pixel: 900 x 1.25 = 1125, giving 1126.
    EXPECT_EQ(form_width(*app, 900), 1126);

    // Normal size: the list font follows the screen's width of "Courier" 9.
    struct Width {
        int w;
        const char* font;
        int size;
    } widths[] = {{8, "Courier", 9}, {9, "Courier New", 10}, {10, "Courier New", 9}, {11, "Courier New", 8},
                  {7, "Courier New", 12}};
    for (const Width& w : widths) {
        app->display.font_char_width = [&](const std::string&, int) { return w.w; };
        setup_font_sizes(*app, 1);
        EXPECT_EQ(app->display.listfontname, w.font) << w.w;
        EXPECT_EQ(app->display.listfontsize, w.size) << w.w;
    }
    // The measure of the last round still answers 7, which would otherwise choose "Courier New"
    // 12.
    app->user.formwin = 1;  // forces "Courier" 9 whatever the screen
    setup_font_sizes(*app, 1);
    EXPECT_EQ(app->display.listfontname, "Courier");

    setup_reduce_font_sizes(*app, 4);
    EXPECT_DOUBLE_EQ(app->display.size_inc, 0.740740740);
    setup_reduce_font_sizes(*app, 7);  // other options leave the factor alone
    EXPECT_DOUBLE_EQ(app->display.size_inc, 0.740740740);
}

TEST_F(WindowSetupTest, ScaledWindowGrowsWithItsControlsAndFonts) {
    auto w = std::make_unique<FrameWindow>("sl_scaled", 800, 600);
    // Sizes on both sides of 12, where the rule for even sizes begins. At 1.12 they become 8.96,
    // 10.08, 11.2 and 13.44, rounded to 9, 10, 11 and 13; the 11 may stay odd, while the 13 is
    // raised to 14.
    int sizes[] = {8, 9, 10, 12};
    for (int i = 0; i < 4; ++i) {
        auto& l = w->add<forms::Label>("lbl" + std::to_string(i), "x");
        l.set_font_size(sizes[i]);
        l.move(10, 20 + 30 * i, 100, 20);
    }
    auto& list = w->add<forms::ListBox>("lst_rows");
    list.set_font_name("Courier New");
    list.set_font_size(11);
    list.move(100, 200, 300, 150);
    auto& pf = w->add<forms::PageFrame>("pgf");
    pf.move(0, 400, 500, 100);
    auto& page = pf.add_page("page1", "One");
    page.set_font_size(12);
    auto& inner = page.add<forms::TextBox>("txt_inner");
    inner.move(10, 10, 80, 20);
    auto& unplaced = w->add<forms::Button>("cmd_unplaced", "Unplaced");  // laid out by the renderer
    auto& anchored = w->add<forms::Button>("cmd_anchored", "OK");
    anchored.move(700, 560, 80, 30);
    // The application takes over the window when it opens. This pointer and the control references
    // stay usable for as long as the window is open.
    Form* raw = w.get();
    // Set in Load since the looks belong to the application, and before Init so that scaling meets
    // a button that already has an anchor.
    w->on_load = [&](FrameWindow& f) { looks(f.app()).of(f["cmd_anchored"]).anchor = 12; };

    // The factor has to be set before the window opens, because scaling happens during opening.
    setup_font_sizes(*app, 2);
    ASSERT_NE(open(std::move(w)), nullptr);
    EXPECT_EQ(raw->width(), 897);
    EXPECT_EQ(raw->height(), 673);
    // Width and height follow the factor plus one pixel: 897 and 673. The maximum width is 897 +
    // 100 = 997, while the height gets no such room.
    EXPECT_EQ(raw->max_width(), 997);  // may be widened by 100 pixels
    EXPECT_EQ(raw->max_height(), 673);
    EXPECT_EQ(raw->min_width(), 897);
    int scaled[] = {9, 10, 11, 14};
    for (int i = 0; i < 4; ++i) EXPECT_EQ((*raw)["lbl" + std::to_string(i)].font_size(), scaled[i]);
    EXPECT_EQ((*raw)["lbl3"].top(), 123);  // 110 * 1.12 = 123.2
    EXPECT_EQ(list.font_size(), 11);       // fixed-pitch list fonts keep their size
    EXPECT_EQ(list.left(), 112);
    EXPECT_EQ(list.width(), 336);
    EXPECT_EQ(page.font_size(), 14);  // 13.44 -> 13, odd above 12 -> 14
    EXPECT_EQ(pf.top(), 448);
    // Controls on a page are scaled too, and rounded to the nearest pixel: 80 x 1.12 = 89.6,
    // giving 90.
    EXPECT_EQ(inner.width(), 90);
    // A value of -1 means that no place or size was set, and scaling has to leave it so for the
    // renderer to lay the button out.
    EXPECT_EQ(unplaced.left(), -1);
    EXPECT_EQ(unplaced.width(), -1);
    // Scaled just once: 700 x 1.12 = 784 and 560 x 1.12 = 627.2. If the anchor had also moved the
    // button along with the growing window, it would have ended up further right and lower.
    EXPECT_EQ(anchored.left(), 784);
    EXPECT_EQ(anchored.top(), 627);
    EXPECT_EQ(looks(*app).find(anchored)->anchor, 12);  // follows later resizing again
}

TEST_F(WindowSetupTest, LargestOptionMakesLargeFontsEven) {
    auto w = std::make_unique<FrameWindow>("sl_big");
    int sizes[] = {8, 9, 10};
    for (int i = 0; i < 3; ++i) w->add<forms::TextBox>("txt" + std::to_string(i)).set_font_size(sizes[i]);
    Form* raw = w.get();
    setup_font_sizes(*app, 5);
    open(std::move(w));
    // At 1.62 the sizes come to 12.96, 14.58 and 16.2. Rounded they are 13, 15 and 16, and the two
    // odd ones go up to 14 and 16.
    EXPECT_EQ((*raw)["txt0"].font_size(), 14);
    EXPECT_EQ((*raw)["txt1"].font_size(), 16);
    EXPECT_EQ((*raw)["txt2"].font_size(), 16);
}

TEST_F(WindowSetupTest, UnscaledAndDncWindowsKeepTheirDesignAndCannotBeResized) {
    auto plain = std::make_unique<FrameWindow>("sl_plain", 800, 600);
    plain->add<forms::Label>("lbl", "x").set_font_size(9);
    Form* p = open(std::move(plain));
    EXPECT_EQ(p->width(), 800);
    EXPECT_EQ((*p)["lbl"].font_size(), 9);
    // Equal minimum and maximum keep the window at its design size; the extra 100 pixels of width
    // come with scaling.
    EXPECT_EQ(p->min_width(), 800);
    EXPECT_EQ(p->max_width(), 800);
    EXPECT_EQ(p->max_height(), 600);

    setup_font_sizes(*app, 4);
    auto dnc = std::make_unique<FrameWindow>("sl_dnc", 800, 600);
    // On the window itself the tag switches off scaling, so neither the factor 1.37 nor the wider
    // maximum applies.
    dnc->set_tag("dnc");
    Form* d = open(std::move(dnc));
    EXPECT_EQ(d->width(), 800);
    EXPECT_EQ(d->max_width(), 800);
}

// ---- Placement and modal opening

TEST_F(WindowSetupTest, CascadeStepsByTheOffsetAndRestartsAtTheEdge) {
    ui.main_size = {1000, 900};
    app->app_offset = 20;
    std::vector<int> lefts, tops;
    // Opens one more cascading window and notes where it landed. The earlier ones stay open, and
    // each new place is worked out from the one before.
    auto place = [&](int width) {
        auto w = std::make_unique<FrameWindow>("sl_list", width);
        w->cascade = true;
        Form* f = open(std::move(w));
        lefts.push_back(f->left());
        tops.push_back(f->top());
    };
    place(400);
    place(400);
    place(400);
    place(950);  // 0 + 950 + 60 + 20 + 10 > 1000: back to the left edge
    place(400);
    EXPECT_EQ(lefts, (std::vector<int>{20, 40, 60, 0, 20}));
    // Only the left edge starts again: the top goes on from 60 to 80 when the wide window returns
    // to 0.
    EXPECT_EQ(tops, (std::vector<int>{20, 40, 60, 80, 100}));

    app->app_offset = 0;  // no cascade: own left, the start top
    app->app_offset_top_start = 50;
    auto w = std::make_unique<FrameWindow>("sl_list");
    w->cascade = true;
    w->set_left(33);
    Form* f = open(std::move(w));
    EXPECT_EQ(f->left(), 33);
    EXPECT_EQ(f->top(), 50);
}

TEST_F(WindowSetupTest, WindowOpenedFromACodePickerOpensModalWithoutCloseBox) {
    // The picker's button opens this window by name, so the registry must know how to make it.
    registry.add("setup_dept", [] { return std::make_unique<FrameWindow>("setup_dept"); });
    auto picker = std::make_unique<FrameWindow>("find_dept");
    // The picker raises the counter while it is loaded and lowers it in Unload. As long as it is
    // above zero, a window opened from the picker becomes modal; the two hooks must balance, or
    // later windows would open modal as well.
    picker->on_load = [](FrameWindow& f) { ++f.app().app_modal; };
    picker->on_unload = [](FrameWindow& f) { --f.app().app_modal; };
    // The raw pointer is good for as long as it is needed: the button belongs to the picker and
    // goes with it.
    picker->add<forms::Button>("cmd_setup", "Setup").on_click = [p = picker.get()] { p->app().open("setup_dept"); };
    picker->add<forms::Button>("cmd_cancel", "Cancel").on_click = [p = picker.get()] { p->Release(); };

    bool seen = false;
    ui.on_modal("find_dept", [&](Form& f) {
        EXPECT_EQ(app->app_modal, 1);
        // This click runs the whole nested modal window; control comes back here for the Cancel
        // once setup_dept has been released.
        app->click(f["cmd_setup"]);
        app->click(f["cmd_cancel"]);
    });
    ui.on_modal("setup_dept", [&](Form& f) {
        seen = true;
        EXPECT_TRUE(f.modal());
        EXPECT_FALSE(f.close_box());
        // The test driver acts for a user, who cannot click a close box that is not there, so the
        // attempt throws and the window stays open until Release.
        EXPECT_THROW(app->close(f), forms::UserActionError);  // only its own buttons close it
        f.Release();
    });
    app->call(std::move(picker));
    // Without this check the expectations inside the nested function could be skipped unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_EQ(app->app_modal, 0);
    // The picker is the outer window and closes last.
    EXPECT_EQ(app->app_last_form_closed, "find_dept");
    EXPECT_TRUE(ui.all_used());
}

TEST_F(WindowSetupTest, WindowOverAModalWindowLosesItsCloseBox) {
    auto dialog = std::make_unique<FrameWindow>("sl_dialog");
    // Nothing raises app_modal here, so the second window opens modeless; it loses its close box
    // just because a modal window lies behind it.
    dialog->add<forms::Button>("cmd_more", "More").on_click = [d = dialog.get()] {
        d->app().open(std::make_unique<FrameWindow>("sl_more"));
    };
    ui.on_modal("sl_dialog", [&](Form& f) {
        app->click(f["cmd_more"]);
        Form* more = app->find_form("sl_more");
        ASSERT_NE(more, nullptr);
        EXPECT_FALSE(more->modal());
        EXPECT_FALSE(more->close_box());
        // Closes the dialog together with the window over it, which lets the modal call below
        // return.
        app->release_all();
    });
    app->call(std::move(dialog));

    Form* alone = open("sl_alone");  // nothing modal behind it
    EXPECT_TRUE(alone->close_box());
    EXPECT_TRUE(app->close(*alone));
    EXPECT_EQ(app->app_last_form_closed, "sl_alone");
}

TEST_F(WindowSetupTest, ForcedLogOutEndsTheRunOnce) {
    create("log_ul");
    {
        // The block ends this session before the windows open and the log is looked up.
        db::DataSession ds(app->environment());
        auto& ul = ds.open("log_ul");
        // The first record has no ul_odate and stands for a session still logged in; the second
        // has one, which marks it as logged out.
        ul.append({{"ul_who", "TEST"}, {"ul_idate", Date::from_ymd(2024, 5, 1)}});
        ul.append({{"ul_who", "TEST"}, {"ul_idate", Date::from_ymd(2024, 5, 1)}, {"ul_odate", Date::from_ymd(2024, 5, 1)}});
    }
    app->user.sys_ul_recno = 7;  // beyond the end: ignored
    ASSERT_NE(open("sl_one"), nullptr);
    app->user.sys_ul_recno = 1;  // still logged in
    ASSERT_NE(open("sl_two"), nullptr);
    EXPECT_TRUE(ui.messages().empty());

    app->user.sys_ul_recno = 2;  // an administrator logged the session out
    // The check is made at the opening of a window, so the log-out takes effect here and the new
    // window is refused.
    EXPECT_EQ(open("sl_three"), nullptr);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].message.text,
              "You have been logged out.  Velmorant Accounts system will now close down.  ");
    EXPECT_EQ(ui.messages()[0].message.title, "System halted");
    EXPECT_TRUE(app->program.normal_exit);
    // The two windows opened earlier are gone too, after a single message.
    EXPECT_TRUE(app->stack().empty());
}

TEST_F(WindowSetupTest, SetupKeepsTheWorkingDateOnToday) {
    // A fixed clock makes the result independent of the day the test runs. The working date starts
    // one day behind it, across the end of a leap-year February.
    app->program.clock = [] { return DateTime(Date::from_ymd(2024, 3, 1), 10); };
    app->program.date = Date::from_ymd(2024, 2, 29);
    open("sl_a");
    EXPECT_EQ(app->program.date, Date::from_ymd(2024, 3, 1));
    // With the flag off, a working date chosen in the past has to survive the opening of a window.
    app->program.date_use_todays_date = false;
    app->program.date = Date::from_ymd(2023, 12, 31);
    open("sl_b");
    EXPECT_EQ(app->program.date, Date::from_ymd(2023, 12, 31));
}

// ---- Background pictures and colours

TEST_F(WindowSetupTest, BackgroundPictureByAreaOnWindowPagesAndContainers) {
    app->display.use_background_images = true;
    change_company(*app, [&](CompanyContext& c) { c.app_picture_sl = "sales.jpg"; });
    // The area comes from the start of the window's name, and the upper case does not keep "SL"
    // from finding the sales picture.
    auto w = std::make_unique<FrameWindow>("SL_TRAN_PAYMENT", 600, 400);
    auto& top_pf = w->add<forms::PageFrame>("pgf_top");
    top_pf.add_page("page1");
    // On a page frame placed directly on the window, the tag keeps the picture off its pages.
    top_pf.set_tag("dnc");
    auto& box = w->add<forms::Container>("cnt_box");
    box.move(10, 10, 200, 100);
    auto& inner_pf = box.add<forms::PageFrame>("pgf_inner");
    inner_pf.set_tag("dnc");  // inside a container the tag is not looked at
    inner_pf.add_page("page1");
    auto& plain_pf = w->add<forms::PageFrame>("pgf_plain");
    auto& plain_page = plain_pf.add_page("page1");
    auto& page_box = plain_page.add<forms::Container>("cnt_on_page");
    Form* f = open(std::move(w));

    // Windows and containers get an image control of this name, whereas a page has the picture
    // noted in its look.
    auto& img = f->get<forms::Image>("xbackground_image");
    EXPECT_EQ(img.picture(), "sales.jpg");
    EXPECT_TRUE(img.stretch());
    EXPECT_EQ(img.width(), 600);
    EXPECT_EQ(img.height(), 400);
    // The image fills the window, follows its edges on resizing and lies at the back, where it
    // does not cover the controls.
    EXPECT_EQ(looks(*app).find(img)->anchor, anchor_all_edges);
    EXPECT_TRUE(looks(*app).find(img)->at_back);
    EXPECT_EQ(looks(*app).find(top_pf.page(1)), nullptr);  // "dnc" on the window: no picture
    EXPECT_EQ(looks(*app).find(inner_pf.page(1))->page_picture, "sales.jpg");
    EXPECT_EQ(looks(*app).find(plain_page)->page_picture, "sales.jpg");
    EXPECT_EQ(box.find("xbackground_image")->width(), 200);
    EXPECT_NE(page_box.find("xbackground_image"), nullptr);

    setup_form_images(*f);  // a second run reuses the images
    int images = 0;
    f->for_each_control([&](forms::Control& c) { images += c.name() == "xbackground_image"; });
    // One each for the window, cnt_box and cnt_on_page. A second run that added images instead of
    // reusing them would make six.
    EXPECT_EQ(images, 3);

    Form* picker = open("find_customer");  // no area: no picture
    EXPECT_EQ(picker->find("xbackground_image"), nullptr);
}

TEST_F(WindowSetupTest, ColourWalkHonoursDncAtEveryLevel) {
    const forms::Colour c1 = forms::rgb(1, 1, 1), c3 = forms::rgb(3, 3, 3), mine = forms::rgb(9, 9, 9);
    // Two different colours show which entry is used where: the first for the window's background,
    // the third for the controls and pages.
    app->display.color[0] = c1;
    app->display.color[2] = c3;
    auto w = std::make_unique<FrameWindow>("sl_colours");
    w->set_tag("dnc");
    auto& label = w->add<forms::Label>("lbl", "x");
    auto& kept = w->add<forms::Container>("cnt_kept");
    // On a container the tag stops the walk, so neither the container nor the text box inside it
    // is painted.
    kept.set_tag("dnc");
    auto& kept_text = kept.add<forms::TextBox>("txt_kept");
    kept_text.set_back_colour(mine);
    auto& pf = w->add<forms::PageFrame>("pgf");
    auto& page = pf.add_page("page1");
    auto& box = page.add<forms::Container>("cnt");
    auto& deep = box.add<forms::TextBox>("txt_deep");
    auto& list = page.add<forms::ListBox>("lst");
    Form* f = open(std::move(w));

    setup_form_colors(*f);
    EXPECT_EQ(f->back_colour(), c1);  // the window's tag does not matter here
    EXPECT_EQ(label.fore_colour(), c3);
    EXPECT_EQ(label.back_colour(), std::nullopt);
    EXPECT_EQ(kept_text.back_colour(), mine);
    EXPECT_EQ(kept.back_colour(), std::nullopt);
    // The page is coloured but its page frame is not; the walk goes on through the page and its
    // container down to the text box.
    EXPECT_EQ(page.back_colour(), c3);
    EXPECT_EQ(pf.back_colour(), std::nullopt);
    // Colours without a property on the control itself, such as a container's border or a list's
    // selected row, are kept in the looks.
    EXPECT_EQ(looks(*app).find(box)->border, c3);
    EXPECT_EQ(deep.fore_colour(), c3);
    EXPECT_EQ(deep.back_colour(), c3);
    EXPECT_EQ(looks(*app).find(deep)->disabled_back, c3);
    EXPECT_EQ(looks(*app).find(list)->selected_back, c3);
}

}  // namespace
}  // namespace acc::frame::testing

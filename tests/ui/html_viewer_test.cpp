// The HTML viewer lays its subset of HTML out as labels and pictures, wraps it to its
// width, scrolls it and opens its links. Metrics are the headless ones: at 10 points a
// character is 6 pixels wide (bold 7) and a line 16 high; a viewer 320 wide has a panel
// of 300 and a line capacity of 300 / 6 - 2 = 48 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/frame_fixture.h"
#include "ui/html/html_viewer.h"
#include "ui/html/image_info.h"

namespace acc::ui::testing {
namespace {

class HtmlViewerTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto form = std::make_unique<forms::Form>("test_notes");
        viewer = &form->add<html_viewer>("viewer");
        viewer->move(0, 0, 320, 100);
        window = app->open(std::move(form));
        viewer->Init();
    }

    // The labels in use, in layout order.
    struct Item {
        std::string caption;
        int left, top;
        bool bold, italic, underline;
    };
    std::vector<Item> items() const {
        std::vector<Item> out;
        for (int n = 1; forms::Label* l = viewer->object_label(n); ++n)
            if (l->visible())
                out.push_back({l->caption(), l->left(), l->top(), l->font_bold(), l->font_italic(), l->font_underline()});
        return out;
    }
    std::vector<std::string> captions() const {
        std::vector<std::string> out;
        for (const Item& i : items()) out.push_back(i.caption);
        return out;
    }
    // A PNG header of the given size (all the viewer reads of a picture).
    std::string png(const std::string& path, int w, int h) {
        std::ofstream f(path, std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        f.write(reinterpret_cast<const char*>(head), sizeof head);
        for (int v : {w, h})
            for (int shift : {24, 16, 8, 0}) f.put(static_cast<char>((v >> shift) & 0xFF));
        return path;
    }

    forms::Form* window = nullptr;
    html_viewer* viewer = nullptr;
};

TEST_F(HtmlViewerTest, TagsAndWhatIsShownAsWritten) {
    struct Case {
        const char* html;
        std::vector<std::string> captions;
        const char* plain;
    };
    const std::vector<Case> cases = {
        // The space between the two tags is a blank run: dropped, no gap.
        {"<b>Bold</b> <i>It</i>", {"Bold", "It"}, " BoldIt"},
        // Only <br> breaks a line; other tags are shown as written.
        {"<p>Hi</p>", {"<", "p>Hi", "<", "/p>"}, " <p>Hi</p>"},
        {"a<br/>b", {"a", "<", "br/>b"}, " a<br/>b"},
        // A run ends at the last space of the text taken for the line.
        {"Fish &amp; chips", {"Fish &amp; ", "chips"}, " Fish &amp; chips"},
        // Capitals work, but a closing link tag in capitals does not end the link.
        {"<B>Up</B>", {"Up"}, " Up"},
        {"<A HREF=\"http://x.test\">Go</A> on", {"Go</A> on"}, "Go</A> on (http://x.test) "},
        {"<html>two<br>lines</html>", {"two", "lines"}, " two\r\n lines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        viewer->load_html(c.html);
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(viewer->ascii_text, c.plain);
    }
    viewer->load_html("<b>Bold</b> <i>It</i>");
    const auto it = items();
    EXPECT_TRUE(it[0].bold);
    EXPECT_FALSE(it[0].italic);
    EXPECT_TRUE(it[1].italic);
    EXPECT_EQ(it[1].left, 5 + 4 * 7);  // straight after the bold word
}

TEST_F(HtmlViewerTest, BreaksFontsAndCentring) {
    viewer->load_html("<br><br>x");
    ASSERT_EQ(items().size(), 1u);
    EXPECT_EQ(items()[0].top, 1 + 12);  // the first break moves nothing down

    viewer->load_html("<font size=\"+2\">big</font><font size=\"4\">small</font>plain");
    EXPECT_EQ(viewer->object_label(1)->font_size(), 12);
    EXPECT_EQ(viewer->object_label(2)->font_size(), 8);
    EXPECT_EQ(viewer->object_label(3)->font_size(), 10);

    viewer->load_html("<font color=\"#FF8000\" face=\"Courier\">hot</font>");
    EXPECT_EQ(viewer->object_label(1)->fore_colour(), forms::rgb(255, 128, 0));
    EXPECT_EQ(viewer->object_label(1)->font_name(), "Courier");

    // An attribute the viewer does not read ends the tag: its first character is taken
    // as the ">" and the rest is shown.
    viewer->load_html("<font class=\"x\">t</font>");
    EXPECT_EQ(captions(), (std::vector<std::string>{"lass=\"x\">t"}));

    // Centre mode in the middle of a line starts a new one; a bold word inside a centred
    // sentence puts each part on a line of its own.
    viewer->load_html("left<center>a <b>b</b> c</center>");
    const auto it = items();
    ASSERT_EQ(it.size(), 4u);
    EXPECT_EQ(it[0].caption, "left");
    std::vector<int> tops;
    for (const Item& i : it) tops.push_back(i.top);
    EXPECT_LT(tops[0], tops[1]);
    EXPECT_LT(tops[1], tops[2]);
    EXPECT_LT(tops[2], tops[3]);
    // (48 / 2 - 1 / 2) x 1.2 = 28 spaces either side of "a".
    EXPECT_EQ(it[1].caption, std::string(28, ' ') + "a" + std::string(28, ' '));
}

TEST_F(HtmlViewerTest, WrapsWordsAndCutsAWordLongerThanTheLine) {
    // Words go onto the next line at a space when the line would pass the panel's edge.
    std::string text;
    for (int i = 0; i < 12; ++i) text += "word" + std::to_string(i) + " ";
    viewer->load_html(text);
    for (const Item& i : items()) EXPECT_LE(i.left + static_cast<int>(i.caption.size()) * 6, 300) << i.caption;
    EXPECT_GT(items().back().top, items().front().top);
    EXPECT_EQ(viewer->minimum_width, html_viewer::initial_minimum_width);

    // A word longer than the panel is cut by characters, and the minimum width becomes
    // the viewer's width: a narrower resize then lays nothing out again.
    // (In bold 48 characters take 336 pixels: more than the panel's 300.)
    viewer->load_html("<b>" + std::string(70, 'x') + "</b>");
    const auto it = items();
    ASSERT_EQ(it.size(), 2u);
    EXPECT_EQ(it[0].caption, std::string(42, 'x'));  // 5 + 42 x 7 = 299
    EXPECT_EQ(it[1].caption, std::string(28, 'x'));
    EXPECT_GT(it[1].top, it[0].top);
    EXPECT_EQ(viewer->minimum_width, 320);
    const std::string before = viewer->ascii_text;
    viewer->move(0, 0, 300, 100);
    viewer->Resize();
    EXPECT_EQ(viewer->ascii_text, before);
    viewer->move(0, 0, 600, 100);
    viewer->Resize();
    EXPECT_EQ(captions(), (std::vector<std::string>{std::string(70, 'x')}));
}

TEST_F(HtmlViewerTest, EmptyTextHidesEverything) {
    viewer->load_html("one two three");
    viewer->load_html("");
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(viewer->object_label_count, 2);  // "one two " and "three"
    EXPECT_EQ(viewer->html_window().height(), viewer->default_start_top);
}

TEST_F(HtmlViewerTest, PicturesComeFromTheCompanysFoldersOnly) {
    const std::string inside = png(root + "/data/logo.png", 40, 30);
    const std::string outside = png(root + "/logo.png", 40, 30);
    ASSERT_EQ(image_size(inside)->width, 40);

    viewer->load_html("<img src=\"" + inside + "\" width=\"80\">after");
    Picture* p = viewer->object_image(1);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->width(), 80);
    EXPECT_EQ(p->height(), 30);  // taken from the file
    EXPECT_EQ(items()[0].left, 5 + 80);

    viewer->load_html("<img src=\"" + outside + "\">after");
    EXPECT_FALSE(viewer->object_image(1)->visible());
    viewer->load_html("<img src=\"http://example.test/a.png\">after");
    EXPECT_FALSE(viewer->object_image(1)->visible());
    EXPECT_EQ(captions(), (std::vector<std::string>{"after"}));
}

TEST_F(HtmlViewerTest, LinksUnderThePointerOpenWebAndMailAddressesOnly) {
    viewer->load_html("See <a href=\"https://example.test/help\">the help</a> or "
                      "<a href=\"mailto:help@example.test\">mail us</a> <a href=\"/bin/sh\">run</a>");
    ASSERT_EQ(viewer->link_top, 3);
    const auto& row = viewer->link_list[0];
    EXPECT_EQ(row.address, "https://example.test/help");
    EXPECT_EQ(row.right - row.left, 8 * 7);  // bold
    const Item link = items()[1];
    EXPECT_TRUE(link.bold);
    EXPECT_TRUE(link.underline);
    EXPECT_NE(viewer->ascii_text.find("the help (https://example.test/help) "), std::string::npos);

    viewer->monitor_mouse_move(row.left + 2, row.top + 2);
    EXPECT_EQ(viewer->link_object, 1);
    EXPECT_EQ(viewer->control_monitor().pointer(), Pointer::hand);
    viewer->monitor_click();
    viewer->monitor_mouse_move(row.left - 3, row.top + 2);
    EXPECT_EQ(viewer->link_object, 0);
    EXPECT_EQ(viewer->control_monitor().pointer(), Pointer::normal);
    viewer->monitor_click();
    const auto& mail = viewer->link_list[1];
    viewer->monitor_mouse_move(mail.right, mail.bottom);  // edges count
    viewer->monitor_click();
    const auto& shell = viewer->link_list[2];
    viewer->monitor_mouse_move(shell.left + 1, shell.top + 1);
    EXPECT_EQ(viewer->link_object, 3);
    viewer->monitor_click();
    EXPECT_EQ(ui.shell_opened, (std::vector<std::string>{"https://example.test/help", "mailto:help@example.test"}));
}

TEST_F(HtmlViewerTest, ScrollsByStepsAndByTheThumb) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "<br>";
    viewer->load_html(text);
    forms::Container& panel = viewer->html_window();
    const int track_top = viewer->html_scroll_track().top();
    ASSERT_GT(panel.height(), viewer->height() + 100);

    viewer->scroll_up();  // already at the top
    EXPECT_EQ(panel.top(), 0);
    viewer->monitor_wheel(-1);
    EXPECT_EQ(panel.top(), -50);
    EXPECT_GT(viewer->html_scroll_button().top(), track_top);
    viewer->scroll_down();
    EXPECT_EQ(panel.top(), -100);
    viewer->monitor_wheel(1);
    viewer->scroll_up();
    EXPECT_EQ(panel.top(), 0);
    EXPECT_EQ(viewer->html_scroll_button().top(), track_top);

    // Dragging the thumb to the bottom of the track shows the end of the text.
    viewer->thumb_mouse_down(viewer->html_scroll_button().top() + 5);
    viewer->thumb_drag(10000);
    const auto& track = viewer->html_scroll_track();
    EXPECT_EQ(viewer->html_scroll_button().top() + viewer->html_scroll_button().height(), track.top() + track.height());
    EXPECT_EQ(panel.top(), -(panel.height() - viewer->height()));
    // A click on the track brings the thumb's bottom edge to the point.
    viewer->track_mouse_move(0, track_top + 40);
    viewer->track_click();
    EXPECT_EQ(viewer->html_scroll_button().top() + viewer->html_scroll_button().height(), track_top + 40);
}

// The same through the pointer events of its members, as the front end sends them: places
// in each member's own area.
TEST_F(HtmlViewerTest, PointerEventsOfItsMembersDriveLinksWheelAndThumb) {
    std::string text = "See <a href=\"https://example.test/help\">the help</a><br>";
    for (int i = 0; i < 20; ++i) text += "line " + std::to_string(i) + "<br>";
    viewer->load_html(text);
    auto at = [](int x, int y, int button = 0) {
        forms::PointerEvent e;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    };
    const auto& row = viewer->link_list[0];
    forms::Control& monitor = viewer->control_monitor();
    ASSERT_TRUE(app->mouse_move(monitor, at(row.left + 2 - monitor.left(), row.top + 2 - monitor.top())));
    EXPECT_EQ(viewer->link_object, 1);
    ASSERT_TRUE(app->click(monitor));
    EXPECT_EQ(ui.shell_opened, (std::vector<std::string>{"https://example.test/help"}));

    forms::Container& panel = viewer->html_window();
    ASSERT_TRUE(app->mouse_wheel(monitor, -1, at(10, 10)));
    EXPECT_EQ(panel.top(), -50);
    ASSERT_TRUE(app->mouse_wheel(monitor, 1, at(10, 10)));
    EXPECT_EQ(panel.top(), 0);

    // The thumb follows a move with the left button held, and only then.
    forms::Button& thumb = viewer->html_scroll_button();
    const int top = thumb.top();
    ASSERT_TRUE(app->mouse_down(thumb, at(3, 5, 1)));
    ASSERT_TRUE(app->mouse_move(thumb, at(3, 25, 0)));
    EXPECT_EQ(thumb.top(), top);
    ASSERT_TRUE(app->mouse_move(thumb, at(3, 25, 1)));
    EXPECT_EQ(thumb.top(), top + 20);
    EXPECT_LT(panel.top(), 0);
}

}  // namespace
}  // namespace acc::ui::testing

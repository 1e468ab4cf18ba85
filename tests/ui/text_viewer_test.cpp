// The text viewer shows a report read-only and hands keys and mouse movement to its host.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/frame_fixture.h"
#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "ui/controls/text_viewer.h"

namespace acc::ui::testing {
namespace {

class ReportWindow : public forms::Form {
public:
    ReportWindow() : forms::Form("report_window") {}
    bool KeyPress(int key, int shift) override {
        keys.emplace_back(key, shift);
        return true;
    }
    void MouseMove() override { ++moves; }
    std::vector<std::pair<int, int>> keys;
    int moves = 0;
};

class TextViewerTest : public frame::testing::FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_ui_control_windows(registry);
        host = static_cast<ReportWindow*>(app->open(std::make_unique<ReportWindow>()));
        viewer = static_cast<textviewer*>(app->open("textviewer"));
        ASSERT_NE(viewer, nullptr);
        viewer->register_form(*host);
        viewer->set_report_text(lines);
        viewer->initial_top = 40;
        viewer->set_top(40);
        viewer->set_width(600);
        viewer->set_height(300);
        viewer->viewer_width_control().move(0, 0, 1400, 1);
    }
    std::vector<std::string> lines{"Trial Balance                    Page 1", "", "1000  Sales    120.00",
                                   "2000  Bank      80.50"};
    ReportWindow* host = nullptr;
    textviewer* viewer = nullptr;
};

TEST_F(TextViewerTest, ShowsReportLinesReadOnly) {
    EXPECT_EQ(viewer->caption(), "Text Viewer Control");
    EXPECT_FALSE(viewer->title_bar());
    EXPECT_TRUE(viewer->horizontal_scroll_bar());
    EXPECT_FALSE(viewer->vertical_scroll_bar());
    forms::ListBox& list = viewer->list();
    EXPECT_EQ(list.rows(), lines);
    EXPECT_TRUE(list.read_only());
    EXPECT_THROW(app->set_value_as_user(list, Value("changed")), forms::UserActionError);
    EXPECT_EQ(list.rows(), lines);
}

TEST_F(TextViewerTest, HandsKeysAndMouseToHost) {
    app->press_key(*viewer, forms::key::page_down);
    app->press_key(*viewer, 'p', forms::mod::ctrl | forms::mod::shift);
    app->press_key(*viewer, forms::key::escape);
    EXPECT_EQ(host->keys, (std::vector<std::pair<int, int>>{
                              {forms::key::page_down, 0}, {'p', forms::mod::ctrl | forms::mod::shift}, {27, 0}}));
    EXPECT_TRUE(app->is_open(viewer));

    app->mouse_move(viewer->list());
    app->mouse_move(viewer->viewer_width_control());
    app->mouse_move(*viewer);
    EXPECT_EQ(host->moves, 3);
}

TEST_F(TextViewerTest, ListCoversVisiblePartAndViewerKeepsItsTop) {
    viewer->set_view_left(800);  // scrolled to the far right: 800 + 600 = 1400
    app->dispatch(viewer, "textviewer.Scrolled", [&] { viewer->Scrolled(1); });
    EXPECT_EQ(viewer->list().width(), 1403);
    EXPECT_EQ(viewer->list().height(), 300);

    viewer->set_top(120);
    app->dispatch(viewer, "textviewer.Moved", [&] { viewer->Moved(); });
    EXPECT_EQ(viewer->top(), 40);
}

}  // namespace
}  // namespace acc::ui::testing

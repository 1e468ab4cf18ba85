// The choice window: the heading and captions it is opened with, the value of the
// caption chosen, and an empty text when cancelled.
#include <gtest/gtest.h>

#include "frame/window/app_select.h"
#include "support/frame_fixture.h"

namespace acc::frame::testing {
namespace {

class AppSelectTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        register_select_windows(registry);
    }
    Value choose(const std::function<void(forms::Form&)>& user) {
        ui.on_modal("app_select", user);
        return app->call("app_select", {Value("Report type:"), Value("Standard"), Value("1"), Value("Wide"),
                                        Value("2")});
    }
};

TEST_F(AppSelectTest, HandsBackTheValueOfTheCaptionChosenOrNothing) {
    EXPECT_EQ(choose([&](forms::Form& f) {
                  EXPECT_EQ(f["lbl_heading"].caption(), "Report type:");
                  auto& list = f.get<forms::ListBox>("lst_choices");
                  EXPECT_EQ(list.rows(), (std::vector<std::string>{"Standard", "Wide"}));
                  app->select_row(list, 2);
                  app->dbl_click(list);
              }),
              Value("2"));
    EXPECT_EQ(choose([&](forms::Form& f) { app->click(f["cmd_ok"]); }), Value("1"));
    EXPECT_EQ(choose([&](forms::Form& f) { app->click(f["cmd_cancel"]); }), Value(""));
}

}  // namespace
}  // namespace acc::frame::testing

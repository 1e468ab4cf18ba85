// The example window of the README's "How to write a window": a small picker that asks
// for a department code, refuses a blank one, and hands the code back to its opener.
#include <gtest/gtest.h>

#include "support/frame_fixture.h"
#include "frame/window/input_flags.h"
#include "frame/window/window.h"
#include "platform/forms/keys.h"

namespace acc::frame::testing {
namespace {

class ex_find_department : public Window {
public:
    ex_find_department()
        : Window("ex_find_department"),
          txt_code_(add<forms::TextBox>("txt_code")),
          cmd_ok_(add<forms::Button>("cmd_ok", "OK")),
          cmd_cancel_(add<forms::Button>("cmd_cancel", "Cancel")) {
        set_caption("Department");
        set_modal(true);
        txt_code_.set_format("!");
        txt_code_.set_max_length(8);
        txt_code_.set_help_text("The department's code");
        cmd_ok_.set_default(true);
        cmd_cancel_.set_cancel(true);

        txt_code_.on_valid = [this] { return check(); };
        cmd_ok_.on_click = [this] {
            return_value = txt_code_.value();
            Release();
        };
        cmd_cancel_.on_click = [this] { Release(); };
    }
    bool Init() override {
        setup_display(*this);
        check();
        return true;
    }

private:
    // A blank code is wrong: it shows the mandatory colour and keeps OK disabled.
    bool check() {
        const std::string& typed = txt_code_.value().text();
        code_ok_ = !typed.empty() && typed.find_first_not_of(' ') != std::string::npos;
        txt_code_.set_back_colour(code_ok_ ? std::nullopt : std::optional<forms::Colour>(mandatory_colour));
        cmd_ok_.set_enabled(code_ok_);
        if (!code_ok_ && focus() == &txt_code_)
            app().message_box("Please enter a department code.  ", "Department", forms::Icon::Exclamation);
        return code_ok_;
    }

    bool code_ok_ = false;  // what the colour shows

    // The window's controls, made with it in this order.
    forms::TextBox& txt_code_;
    forms::Button& cmd_ok_;
    forms::Button& cmd_cancel_;
};

class ExampleWindowTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        registry.register_form_class<ex_find_department>("ex_find_department");
    }
};

TEST_F(ExampleWindowTest, PickerHandsBackTheTypedCode) {
    ui.on_modal("ex_find_department", [&](forms::Form& f) {
        auto& ok = f.get<forms::Button>("cmd_ok");
        EXPECT_FALSE(ok.enabled());
        app->set_value_as_user(f["txt_code"], Value("sales"));
        EXPECT_TRUE(ok.enabled());
        app->click(ok);
    });
    EXPECT_EQ(app->call("ex_find_department"), Value("SALES"));
}

TEST_F(ExampleWindowTest, BlankCodeIsRefusedAndEscapeHandsBackNothing) {
    ui.on_modal("ex_find_department", [&](forms::Form& f) {
        ui.expect_message("Please enter a department code.", forms::Answer::Ok);
        EXPECT_FALSE(app->set_value_as_user(f["txt_code"], Value("   ")));
        app->press_key(f, forms::key::escape);
    });
    EXPECT_TRUE(app->call("ex_find_department").is_null());
}

}  // namespace
}  // namespace acc::frame::testing

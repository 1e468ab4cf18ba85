// The example window of the README's "How to write a window": a small picker that asks
// for a department code, refuses a blank one, and hands the code back to its opener.
#include <gtest/gtest.h>

#include "frame/window/window.h"
#include "frame/frame_fixture.h"
#include "platform/forms/keys.h"

namespace acc::frame::testing {
namespace {

constexpr forms::Colour mandatory = forms::rgb(255, 255, 192);

class ex_find_department : public Window {
public:
    ex_find_department() : Window("ex_find_department") {
        set_caption("Department");
        set_modal(true);
        auto& code = add<forms::TextBox>("txt_code");
        code.set_format("!");
        code.set_max_length(8);
        code.set_help_text("The department's code");
        auto& ok = add<forms::Button>("cmd_ok", "OK");
        ok.set_default(true);
        auto& cancel = add<forms::Button>("cmd_cancel", "Cancel");
        cancel.set_cancel(true);

        code.on_valid = [this] { return check(); };
        ok.on_click = [this] {
            return_value = get<forms::TextBox>("txt_code").value();
            Release();
        };
        cancel.on_click = [this] { Release(); };
    }
    bool Init() override {
        setup_display(*this);
        check();
        return true;
    }

private:
    // A blank code shows the mandatory colour and keeps OK disabled.
    bool check() {
        auto& code = get<forms::TextBox>("txt_code");
        bool ok = !code.value().text().empty() && code.value().text().find_first_not_of(' ') != std::string::npos;
        code.set_back_colour(ok ? std::nullopt : std::optional<forms::Colour>(mandatory));
        get<forms::Button>("cmd_ok").set_enabled(!any_control_coloured(mandatory));
        if (!ok && focus() == &code) app().message_box("Please enter a department code.  ", "Department",
                                                     forms::Icon::Exclamation);
        return ok;
    }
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

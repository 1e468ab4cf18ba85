#include "frame/report/report_options.h"

#include <cstdlib>

#include "frame/session.h"
#include "frame/window/input_flags.h"
#include "frame/window/window_setup.h"
#include "platform/sys/text.h"

namespace acc::frame {

ReportOptionsBase::ReportOptionsBase(std::string name) : Window(std::move(name)) {}

bool ReportOptionsBase::Load() {
    setup(*this);
    return true;
}

void ReportOptionsBase::Unload() { update_form_data(*this); }

void ReportOptionsBase::help_and_close(forms::Button& help, forms::Button& close) {
    help.on_click = [this] { app().open("app_help"); };
    close.set_cancel(true);
    close.on_click = [this] { Release(); };
}

forms::TextBox& ReportOptionsBase::number_box(const std::string& name, int digits) {
    forms::TextBox& b = add<forms::TextBox>(name);
    b.set_input_mask(std::string(static_cast<size_t>(digits), '9'));
    b.set_max_length(digits);
    return b;
}

forms::TextBox& ReportOptionsBase::code_box(const std::string& name) {
    forms::TextBox& b = add<forms::TextBox>(name);
    b.set_format("!");
    b.set_max_length(8);
    return b;
}

int ReportOptionsBase::num(const forms::TextBox& b) {
    const std::string t = text::trim(text(b));
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 4) return 0;
    return std::atoi(t.c_str());
}

std::string ReportOptionsBase::text(const forms::TextBox& b) { return text_of(b.value(), NonText::shown); }

void ReportOptionsBase::set_num(forms::TextBox& b, int n) { b.set_value(Value(std::to_string(n))); }

void ReportOptionsBase::mark(Field& f, bool ok) {
    f.ok = ok;
    f.box->set_back_colour(ok ? normal_colour : mandatory_colour);
}

void ReportOptionsBase::tell(const std::string& t, const std::string& title, bool always) {
    if (over_button_ && !always) return;
    app().message_box(t, title, forms::Icon::Exclamation);
}

void ReportOptionsBase::quiet_over(forms::Button& b) {
    b.on_mouse_enter = [this] { over_button_ = true; };
    b.on_mouse_leave = [this] { over_button_ = false; };
}

void ReportOptionsBase::section_selector(ui::reportoutput& sel, int section) {
    forms::Button& b = sel.button();
    std::function<void()> own = b.on_click;
    b.on_click = [this, own, section] {
        section_ = section;
        own();
    };
}

void ReportOptionsBase::running(ui::reportoutput& sel, forms::Button& close, const std::function<void()>& report) {
    // Unlocked again however the report ends, a fault included.
    struct Locked {
        ui::reportoutput& sel;
        forms::Button& close;
        ~Locked() {
            sel.enable(true);
            close.set_enabled(true);
        }
    } locked{sel, close};
    sel.enable(false);
    close.set_enabled(false);
    report();
}

void ReportOptionsBase::required(const char* t, forms::TextBox& focus) {
    app().message_box(t, "Input required", forms::Icon::Exclamation);
    app().set_focus(focus);
}

}  // namespace acc::frame

// The error dialog and the installation of the error handlers.
#include "frame/startup/error_dialog.h"

#include <memory>

#include "platform/db/error.h"

namespace acc::frame {

namespace {
// Number recorded for an error that carries no number of its own (as the session does).
constexpr int err_program = 1098;

std::string number_text(const Value& v) {
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number) return v.number().to_string();
    return v.is_null() ? std::string() : v.to_display();
}

std::string text_of(const Value& v) { return v.kind() == Value::Kind::Text ? v.text() : number_text(v); }
}  // namespace

int error_number_of(const std::exception& e) {
    if (auto d = dynamic_cast<const db::DbError*>(&e)) return d->number();
    return err_program;
}

void init_error_handler(Session& s, int nError, const std::string& cMessage, const std::string& cProgram, int nLine) {
    s.message_box("Error: " + std::to_string(nError) + "  " + cMessage + " in " + cProgram + " line " +
                      std::to_string(nLine),
                  "Problem on start up", forms::Icon::Exclamation);
}

void install_init_error_handler(Session& s) {
    s.set_error_hook([&s](const std::exception& e, const std::string& where) {
        init_error_handler(s, error_number_of(e), e.what(), where, 0);
    });
}

void install_error_handler(Session& s) {
    s.set_error_hook([&s](const std::exception& e, const std::string& where) {
        s.error_handler(error_number_of(e), e.what(), where, 0);
    });
    auto showing = std::make_shared<bool>(false);
    s.app_error_form = [&s, showing](int number, const std::string& message, const std::string& program, int line) {
        if (*showing) return 5;  // an error inside the dialog itself is not asked about again
        *showing = true;
        Value v;
        try {
            v = s.call("app_error_form", {Value(number), Value(message), Value(program), Value(line)});
        } catch (...) {
            *showing = false;
            throw;
        }
        *showing = false;
        return v.kind() == Value::Kind::Integer ? static_cast<int>(v.integer()) : 5;
    };
    if (!s.on_abort) {
        s.on_abort = [&s] {
            s.app_normal_exit = false;
            s.release_all();
            s.app_loop_ended = true;
            if (s.app_quit) s.app_quit();
        };
    }
}

app_error_form::app_error_form() : Window("app_error_form") {
    set_caption("Software or Data Error");
    set_modal(true);
    set_close_box(false);
    add<forms::Label>("lbl_message");
    add<forms::Label>("lbl_error_number", "Error Number:");
    add<forms::Label>("txt_error_number");
    add<forms::Label>("lbl_called1", "Called from Line:");
    add<forms::Label>("txt_line1");
    add<forms::Label>("lbl_in1", "in");
    add<forms::Label>("txt_program1");
    add<forms::Label>("lbl_called2", "Called from Line:");
    add<forms::Label>("txt_line2");
    add<forms::Label>("lbl_in2", "in");
    add<forms::Label>("txt_program2");
    add<forms::Label>("lbl_recorded", "This error will be recorded in an error log, there is no need to report it.");
    add<forms::Label>("lbl_abort", "Abort        - will quit the program altogether, if possible");
    add<forms::Label>("lbl_retry", "Retry        - will attempt to fix the problem and continue (but usually can't)");
    add<forms::Label>("lbl_ignore", "Ignore      - will ignore this problem and continue, if it can");
    add<forms::Label>("lbl_ignore_all", "Ignore All - will ignore this problem and any other with the same error code");
    add<forms::Button>("cmd_abort", "Abort").on_click = [this] { answer(3); };
    add<forms::Button>("cmd_retry", "Retry").on_click = [this] { answer(4); };
    add<forms::Button>("cmd_ignore", "Ignore").on_click = [this] { answer(5); };
    add<forms::Button>("cmd_ignore_all", "Ignore All").on_click = [this] { answer(8); };
    add<forms::Button>("cmd_help", "Help").on_click = [this] { help(); };
    return_value = Value(5);
}

bool app_error_form::Load() {
    setup(*this);
    return true;
}

bool app_error_form::Init() {
    setup_display(*this);
    forms::Size main = app().main_window_size();
    set_left((main.width - width()) / 2);
    set_top((main.height - height()) / 2);
    get<forms::Label>("lbl_message").set_caption(text_of(param(2)));
    get<forms::Label>("txt_error_number").set_caption(number_text(param(1)));
    get<forms::Label>("txt_line1").set_caption(number_text(param(4)));
    get<forms::Label>("txt_program1").set_caption(text_of(param(3)));
    // The runtime keeps no call stack of the system's own code: no outer level to show.
    get<forms::Label>("txt_line2").set_caption("n/a");
    get<forms::Label>("txt_program2").set_caption("n/a");
    return true;
}

void app_error_form::Unload() { update_form_data(*this); }

void app_error_form::answer(int code) {
    return_value = Value(code);
    Release();
}

void app_error_form::help() {
    Session& s = app();
    if (s.app_data_file.empty())
        s.ui().shell_open(s.app_web_site);
    else
        s.open("app_help", {Value(name()), Value(caption())});
}

}  // namespace acc::frame

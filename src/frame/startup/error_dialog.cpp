// The error dialog and the installation of the error handlers.
#include "frame/startup/error_dialog.h"

#include <memory>

#include "platform/db/error.h"

namespace acc::frame {

namespace {
// Number recorded for an error that carries no number of its own (as the session does).
constexpr int err_program = 1098;

// Formats an error number or line for a caption. Both numeric kinds go through their decimal
// value, null gives an empty caption, and another kind falls back to its display text.
std::string number_text(const Value& v) {
    if (v.kind() == Value::Kind::Integer || v.kind() == Value::Kind::Number) return v.number().to_string();
    return v.is_null() ? std::string() : v.to_display();
}

}  // namespace

// The cast looks at the exception's real type, so a DbError caught as a plain std::exception still
// yields its own number. Anything else, a std::bad_alloc for example, yields 1098.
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
    // The hook captures the session by reference, so it must not be called after the session is
    // gone. It receives an exception and a place but no line, hence the fixed 0.
    s.set_error_hook([&s](const std::exception& e, const std::string& where) {
        init_error_handler(s, error_number_of(e), e.what(), where, 0);
    });
}

void install_error_handler(Session& s) {
    // Same conversion as in the start-up hook, but the error goes to the session's global handler,
    // which gets its answer through the dialog function set below.
    s.set_error_hook([&s](const std::exception& e, const std::string& where) {
        s.error_handler(error_number_of(e), e.what(), where, 0);
    });
    // The flag is shared because the lambda outlives this function and may be copied; each copy
    // must see the same state for the nested-error test to work.
    auto showing = std::make_shared<bool>(false);
    s.errors.dialog = [&s, showing](int number, const std::string& message, const std::string& program, int line) {
        if (*showing) return 5;  // an error inside the dialog itself is not asked about again
        *showing = true;
        Value v;
        try {
            // The order of the values must match param(1) to param(4) as app_error_form::Init
            // reads them: number, message, program, line.
            v = s.call("app_error_form", {Value(number), Value(message), Value(program), Value(line)});
        } catch (...) {
            *showing = false;
            // The flag is lowered before the exception travels on. Left raised, it would make each
            // later error be answered with 5 and no dialog shown.
            throw;
        }
        *showing = false;
        // A result that is not an integer counts as Ignore.
        return v.kind() == Value::Kind::Integer ? static_cast<int>(v.integer()) : 5;
    };
    // An abort action installed earlier is kept; this one fills the gap.
    if (!s.errors.on_abort) {
        s.errors.on_abort = [&s] {
            // Marks the exit as not normal before the windows are released, the opposite of
            // app_close, which otherwise takes similar steps.
            s.program.normal_exit = false;
            s.release_all();
            s.program.loop_ended = true;
            if (s.program.quit) s.program.quit();
        };
    }
}

app_error_form::app_error_form()
    : Window("app_error_form"),
      lbl_message_(add<forms::Label>("lbl_message")),
      lbl_error_number_(add<forms::Label>("lbl_error_number", "Error Number:")),
      txt_error_number_(add<forms::Label>("txt_error_number")),
      lbl_called1_(add<forms::Label>("lbl_called1", "Called from Line:")),
      txt_line1_(add<forms::Label>("txt_line1")),
      lbl_in1_(add<forms::Label>("lbl_in1", "in")),
      txt_program1_(add<forms::Label>("txt_program1")),
      lbl_called2_(add<forms::Label>("lbl_called2", "Called from Line:")),
      txt_line2_(add<forms::Label>("txt_line2")),
      lbl_in2_(add<forms::Label>("lbl_in2", "in")),
      txt_program2_(add<forms::Label>("txt_program2")),
      lbl_recorded_(add<forms::Label>("lbl_recorded",
                                      "This error will be recorded in an error log, there is no need to report it.")),
      lbl_abort_(add<forms::Label>("lbl_abort", "Abort        - will quit the program altogether, if possible")),
      lbl_retry_(add<forms::Label>("lbl_retry",
                                   "Retry        - will attempt to fix the problem and continue (but usually can't)")),
      lbl_ignore_(add<forms::Label>("lbl_ignore", "Ignore      - will ignore this problem and continue, if it can")),
      lbl_ignore_all_(add<forms::Label>("lbl_ignore_all",
                                        "Ignore All - will ignore this problem and any other with the same error code")),
      cmd_abort_(add<forms::Button>("cmd_abort", "Abort")),
      cmd_retry_(add<forms::Button>("cmd_retry", "Retry")),
      cmd_ignore_(add<forms::Button>("cmd_ignore", "Ignore")),
      cmd_ignore_all_(add<forms::Button>("cmd_ignore_all", "Ignore All")),
      cmd_help_(add<forms::Button>("cmd_help", "Help")) {
    set_caption("Software or Data Error");
    set_modal(true);
    set_close_box(false);
    cmd_abort_.on_click = [this] { answer(3); };
    cmd_retry_.on_click = [this] { answer(4); };
    cmd_ignore_.on_click = [this] { answer(5); };
    cmd_ignore_all_.on_click = [this] { answer(8); };
    cmd_help_.on_click = [this] { help(); };
    // Preset to Ignore, so a dialog released without passing through answer still hands back a
    // valid code.
    return_value = Value(5);
}

bool app_error_form::Load() {
    setup(*this);
    return true;
}

bool app_error_form::Init() {
    setup_display(*this);
    forms::Size main = app().main_window_size();
    // Centres the dialog by its own size: a main window 1000 wide and a dialog 400 wide give a
    // left edge of 300.
    set_left((main.width - width()) / 2);
    set_top((main.height - height()) / 2);
    lbl_message_.set_caption(text_of(param(2), NonText::shown));
    txt_error_number_.set_caption(number_text(param(1)));
    txt_line1_.set_caption(number_text(param(4)));
    txt_program1_.set_caption(text_of(param(3), NonText::shown));
    // The runtime keeps no call stack of the system's own code: no outer level to show.
    txt_line2_.set_caption("n/a");
    txt_program2_.set_caption("n/a");
    return true;
}

void app_error_form::Unload() { update_form_data(*this); }

void app_error_form::answer(int code) {
    // The code is stored before the release, because the caller receives it as the result of the
    // window.
    return_value = Value(code);
    Release();
}

void app_error_form::help() {
    Session& s = app();
    // With no data file set, the web site is opened; otherwise the help window gets this dialog's
    // name and caption.
    if (s.program.data_file.empty())
        s.ui().shell_open(s.program.web_site);
    else
        s.open("app_help", {Value(name()), Value(caption())});
}

}  // namespace acc::frame

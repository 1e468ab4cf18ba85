// The run-time error dialog `app_error_form` and the two error handlers start-up
// installs in turn: `init_error_handler` for its first steps, then the global handler
// (`Session::error_handler`, which records the error in `log_er` and asks this dialog).
//
// A run-time error is an exception caught where the runtime dispatched the event: the
// event stops there and its open transaction rolls back. Ignore and Ignore All let the
// program go on with the user's next action; Retry does the same (the failed statement
// cannot be run again); Abort ends the program without the orderly close-down.
#pragma once

#include <exception>
#include <string>

#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::frame {

// The run-time error number an exception carries.
int error_number_of(const std::exception& e);

// The start-up handler: "Problem on start up" with the error, then the run goes on.
void init_error_handler(Session& s, int nError, const std::string& cMessage, const std::string& cProgram, int nLine);
// Makes init_error_handler the handler of every run-time error of the session.
void install_init_error_handler(Session& s);
// Makes the global handler the handler of every run-time error, with this dialog as
// its question (`Session::app_error_form`) and Abort ending the program (`on_abort`).
void install_error_handler(Session& s);

// Parameters: error number, message, program, line. Hands back the answer code:
// 3 Abort, 4 Retry, 5 Ignore, 8 Ignore All.
class app_error_form : public Window {
public:
    app_error_form();
    bool Load() override;
    bool Init() override;
    void Unload() override;

private:
    void answer(int code);
    void help();

    // The window's controls, made with it.
    forms::Label& lbl_message_;
    forms::Label& lbl_error_number_;
    forms::Label& txt_error_number_;
    forms::Label& lbl_called1_;
    forms::Label& txt_line1_;
    forms::Label& lbl_in1_;
    forms::Label& txt_program1_;
    forms::Label& lbl_called2_;
    forms::Label& txt_line2_;
    forms::Label& lbl_in2_;
    forms::Label& txt_program2_;
    forms::Label& lbl_recorded_;
    forms::Label& lbl_abort_;
    forms::Label& lbl_retry_;
    forms::Label& lbl_ignore_;
    forms::Label& lbl_ignore_all_;
    forms::Button& cmd_abort_;
    forms::Button& cmd_retry_;
    forms::Button& cmd_ignore_;
    forms::Button& cmd_ignore_all_;
    forms::Button& cmd_help_;
};

}  // namespace acc::frame

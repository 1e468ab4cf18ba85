// The desktop services of a run that nobody watches (the command-line re-index): no
// window can wait for an answer there, so whatever would ask the user - a message, a
// question, a dialog, a modal window - stops the run with UnattendedStop, whose text
// says what was asked. The run's caller writes it to the log and ends with a failure.
#pragma once

#include "platform/forms/errors.h"
#include "platform/forms/ui_services.h"

namespace acc::frame {

// Never swallowed by the window runtime's error dispatch: it ends the run.
class UnattendedStop : public forms::PassThroughError {
public:
    using forms::PassThroughError::PassThroughError;
};

class UnattendedUi : public forms::UiServices {
public:
    forms::Answer message_box(const forms::Message& m) override;
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                         const std::string& default_text) override;
    void run_modal(forms::Runtime& rt, forms::Form& form) override;
    std::optional<int> popup_menu(const std::vector<std::string>& captions) override;
    std::string get_file(const std::string& filter, const std::string& start_folder, const std::string& title) override;
    std::string put_file(const std::string& filter, const std::string& start_folder, const std::string& default_name,
                         const std::string& title) override;
    std::string get_folder(const std::string& start_folder, const std::string& title) override;
    std::optional<forms::Colour> get_colour(std::optional<forms::Colour> initial) override;
    std::string choose_printer(const std::string& current) override;
    void set_clipboard_text(const std::string&) override {}
    std::string clipboard_text() override { return {}; }
    void set_clipboard_html(const std::string&, const std::string&) override {}
    bool shell_open(const std::string& target) override;
    forms::Size main_window_size() override { return {1024, 720}; }
    forms::Point mouse_position() override { return {}; }
    void process_events() override {}
};

}  // namespace acc::frame

// The desktop's answers to what windows ask of the user: Qt dialogs and services.
//
// QtUiServices implements the runtime's UiServices with real dialogs: message boxes
// with their icon, buttons and default button, text input, pop-up menus at the mouse
// pointer, file, folder, colour and printer dialogs, the clipboard (text and HTML),
// opening files and addresses with their registered program, and the main window's
// size and mouse position, and pictures of controls saved as PNG files. Modal windows run in a nested event loop of the renderer.
//
// The services are made before the runtime (which needs them) and are attached to
// the renderer and the main window's window area once those exist.
#pragma once

#include <deque>

#include "platform/forms/ui_services.h"

class QWidget;

namespace acc::qt {

class FormRenderer;

class QtUiServices : public forms::UiServices {
public:
    QtUiServices() = default;
    // `renderer` runs modal windows; `area` is the inner part of the main window that
    // main_window_size and mouse_position are measured in (nullptr: the screen).
    void attach(FormRenderer* renderer, QWidget* area);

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
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() override;
    void set_clipboard_html(const std::string& html, const std::string& text) override;
    bool shell_open(const std::string& target) override;
    forms::Size main_window_size() override;
    forms::Point mouse_position() override;
    void process_events() override;
    std::optional<int> next_key(int wait_ms) override;
    forms::Size text_extent(const forms::FontSpec& font, const std::string& text) override;
    double average_char_width(const std::string& face, int points) override;
    std::vector<std::string> font_families() override;
    // The control's widget as the renderer draws it, written as a PNG file.
    bool save_image(const forms::Control& c, const std::string& path) override;

private:
    // The window dialogs belong to: the active modal window, else the active window.
    QWidget* dialog_parent() const;

    FormRenderer* renderer_ = nullptr;
    // Keys caught while a window waited for one, not yet handed to it.
    std::deque<int> caught_keys_;
    QWidget* area_ = nullptr;
};

}  // namespace acc::qt

// Everything a window asks of the user or of the desktop, as one interface.
//
// Windows never show a dialog themselves: they ask the Runtime, which asks its
// UiServices. The Qt front end implements this with real dialogs and a nested event
// loop for modal windows; ScriptedUi implements it for tests from queued answers.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"

namespace acc::forms {

class Form;
class Runtime;

enum class Icon { None, Stop, Exclamation, Question, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// The answer codes the windows compare against.
enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
const char* answer_name(Answer a);

struct Message {
    std::string text;
    std::string title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int default_button = 1;  // 1..3, in the order the buttons are listed
    // True when the message offers a choice (anything but a lone OK).
    bool is_question() const { return buttons != Buttons::Ok; }
};

struct Size {
    int width = 0;
    int height = 0;
};
struct Point {
    int x = 0;
    int y = 0;
};

// A font as a control carries it; an empty face is the front end's default face.
struct FontSpec {
    std::string face;
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

class UiServices {
public:
    virtual ~UiServices() = default;

    virtual Answer message_box(const Message& m) = 0;
    // The text entered, or nullopt when cancelled.
    virtual std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) = 0;
    // Runs an open modal window until it is released: the front end runs a nested event
    // loop, a scripted run acts on it synchronously. Returns when the window has closed.
    virtual void run_modal(Runtime& rt, Form& form) = 0;
    // A pop-up menu of captions at the mouse pointer; the 0-based index chosen, or nullopt.
    virtual std::optional<int> popup_menu(const std::vector<std::string>& captions) = 0;
    // File dialogs: filter such as "Text files (*.txt)"; the path chosen, or empty.
    virtual std::string get_file(const std::string& filter, const std::string& start_folder,
                                 const std::string& title) = 0;
    virtual std::string put_file(const std::string& filter, const std::string& start_folder,
                                 const std::string& default_name, const std::string& title) = 0;
    virtual std::string get_folder(const std::string& start_folder, const std::string& title) = 0;
    virtual std::optional<Colour> get_colour(std::optional<Colour> initial) = 0;
    // Printer choice: the printer's name, or empty when cancelled.
    virtual std::string choose_printer(const std::string& current) = 0;
    virtual void set_clipboard_text(const std::string& text) = 0;
    virtual std::string clipboard_text() = 0;
    // HTML with a plain-text alternative.
    virtual void set_clipboard_html(const std::string& html, const std::string& text) = 0;
    // Opens a file, folder, web address or contact link with its registered program.
    virtual bool shell_open(const std::string& target) = 0;
    // Inner size of the main window, and the mouse pointer in its coordinates.
    virtual Size main_window_size() = 0;
    virtual Point mouse_position() = 0;
    // Lets the front end handle pending window events during a long run.
    virtual void process_events() = 0;
    // The next key the user presses within `wait_ms` milliseconds, as a key code of
    // keys.h (printable keys as their character code), taken before any window sees it;
    // nothing when the wait runs out. Without a keyboard nothing ever comes.
    virtual std::optional<int> next_key(int /*wait_ms*/) { return std::nullopt; }

    // Font metrics on this screen: the size in pixels of a one-line text, and a face's
    // average character width. Without a screen (tests, the headless runs) every
    // character is 0.6 of the point size wide (bold: 0.7) and a line 1.6 of it high.
    virtual Size text_extent(const FontSpec& font, const std::string& text);
    virtual double average_char_width(const std::string& face, int points);
    // The names of the installed fonts; none without a screen.
    virtual std::vector<std::string> font_families() { return {}; }
    // Writes the picture of a control as the screen shows it, with everything drawn
    // inside it, to a PNG file at `path`; false when nothing was written (no screen,
    // the control's window not shown, the file not writable).
    virtual bool save_image(const Control& c, const std::string& path);
};

}  // namespace acc::forms

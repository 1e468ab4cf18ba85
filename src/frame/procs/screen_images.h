// Form and screen images: the Help menu's six actions that capture the window in
// front (a form image) or the whole screen (a screen image) and save the picture as
// a JPEG file, print it, or open it at once in the picture viewer.
//
// The capture is a desktop service: `ScreenGrabber`, which the Qt front end
// implements and tests replace with a recording one, reached through the session's
// `app_screen_grabber` (none: every capture fails). Saved images go to a folder the
// user chooses, remembered for the company in settings slot 214, under the cleaned
// caption of the captured window.
#pragma once

#include <string>
#include <string_view>

namespace acc::frame {

class Session;

class ScreenGrabber {
public:
    virtual ~ScreenGrabber() = default;
    // Captures the active window (form true) or the whole screen and writes it to the
    // file as a JPEG image; true when written.
    virtual bool grab_to_file(const std::string& file, bool form) = 0;
    // Captures the same and prints it; true when printed.
    virtual bool grab_to_printer(bool form) = 0;
};

// Captures to the file, or prints when the file name is empty; false without a grabber.
bool screen_to_file(Session& s, const std::string& file, bool form);

// The text reduced to the characters safe in a file name (digits, letters A to Z,
// space and ! # $ % & ' ( ) - @ { } ~ ^), trimmed: "A/c Receivable: List" gives
// "Ac Receivable List".
std::string clean_string(std::string_view text);

void save_form_image(Session& s);
void save_screen_image(Session& s);
void print_form_image(Session& s);
void print_screen_image(Session& s);
void open_form_image(Session& s);
void open_screen_image(Session& s);

// Runs the action of that menu name ("save_form_image" ...); false for any other name.
bool run_screen_image_procedure(Session& s, std::string_view name);
bool is_screen_image_procedure(std::string_view name);

}  // namespace acc::frame

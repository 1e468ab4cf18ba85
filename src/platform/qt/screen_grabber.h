// Pictures of what is on the screen: the window in front (a form image) or the whole
// screen, written as a JPEG file or printed on the default printer.
//
// The window in front is asked of `front_window` (the program hands the renderer's
// widget of the front-most form); without one, or when it gives none, the active
// top-level window is taken. The frame's image procedures reach this through the
// program, which wraps it in the frame's grabber interface.
#pragma once

#include <QPixmap>

#include <functional>
#include <string>

class QWidget;

namespace acc::qt {

class QtScreenGrabber {
public:
    std::function<QWidget*()> front_window;

    // The picture of the window in front (form) or of the whole screen; null when
    // there is nothing to take.
    QPixmap grab(bool form) const;
    // Writes the picture as a JPEG file; true when written.
    bool grab_to_file(const std::string& file, bool form) const;
    // Prints the picture on the default printer, fitted to the page; true when printed.
    bool grab_to_printer(bool form) const;
};

}  // namespace acc::qt

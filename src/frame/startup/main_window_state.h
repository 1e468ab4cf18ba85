// What the program's main window shows of the session: its title (the program's caption,
// and the open company's name) and the sections of its status bar (the open company, the
// signed-in user, the working date, what the last save wrote). The front end shows it whenever it may have changed:
// at start-up, when a company is opened or left, and while the program runs.
#pragma once

#include <string>
#include <vector>

namespace acc::frame {

class Session;

struct MainWindowState {
    std::string title;
    std::vector<std::string> status;  // left to right
};

MainWindowState main_window_state(const Session& s);

}  // namespace acc::frame

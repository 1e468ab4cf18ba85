// The window base: the tables a window declares, open around its events.
#include "frame/window/window.h"

#include "platform/db/session.h"

namespace acc::frame {

bool Window::opening() {
    for (const std::string& t : tables_) {
        if (open_data(ctx(), t) != 0) {
            closed();
            return false;
        }
        opened_.push_back(t);
    }
    return true;
}

void Window::closed() {
    for (const std::string& t : opened_) session().close(t);
    opened_.clear();
}

}  // namespace acc::frame

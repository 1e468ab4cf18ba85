// What the users' list windows share: dates with two-digit years in the regional
// order, as the session, login-history and barred-date lists show them, and how the
// session and login-history windows open.
#pragma once

#include <string>

#include "frame/window/window.h"
#include "platform/sys/date.h"

namespace acc::company {

// Opened from the company chooser (no company open) the window is modal and closed only
// by its buttons; otherwise it is placed as any window. Its list takes the list font.
void open_user_list_window(frame::Window& w, forms::ListBox& list);

// "dd/mm/yy" in the regional order and separator; a blank date gives 8 blanks.
std::string short_date(const Date& d, const DateFormat& f);

}  // namespace acc::company

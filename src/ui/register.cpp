// The class library's windows, registered in one place.
#include "ui/register.h"

#include "ui/controls/calendar.h"
#include "ui/controls/text_viewer.h"

namespace acc::ui {

void register_ui_windows(forms::Registry& r) {
    register_ui_control_windows(r);
    frame::register_calendar_windows(r);
}

}  // namespace acc::ui

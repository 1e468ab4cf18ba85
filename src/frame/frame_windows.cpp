// The frame's windows, registered in one place for the program and the tests.
#include "frame/frame_windows.h"

#include "frame/about.h"
#include "frame/background.h"
#include "frame/busy_bar.h"
#include "frame/calendar.h"
#include "frame/help_topics.h"
#include "frame/log_viewer.h"
#include "frame/login.h"
#include "frame/open_forms.h"
#include "frame/output_selector.h"
#include "frame/saved_reports.h"
#include "frame/startup.h"

namespace acc::frame {

// Fills the registry it is handed with the frame's windows by passing it on to the registration
// function of each feature in turn. It keeps no state of its own; a further group of windows joins
// by one more call here.
void register_frame_windows(forms::Registry& r) {
    register_startup_windows(r);
    register_login_windows(r);
    register_busy_windows(r);
    register_calendar_windows(r);
    register_frame_setup_windows(r);
    register_background_windows(r);
    register_output_windows(r);
    register_saved_report_windows(r);
    register_log_viewer_windows(r), register_about_windows(r), register_help_list_windows(r);
}

}  // namespace acc::frame

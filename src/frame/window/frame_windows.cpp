// The frame's windows, registered in one place for the program and the tests.
#include "frame/window/frame_windows.h"

#include "frame/menu/background.h"
#include "frame/report/output_selector.h"
#include "frame/report/saved_reports.h"
#include "frame/startup/login.h"
#include "frame/startup/startup.h"
#include "frame/tools/about.h"
#include "frame/tools/form_sizes.h"
#include "frame/tools/help_topics.h"
#include "frame/tools/help_window.h"
#include "frame/tools/log_viewer.h"
#include "frame/tools/notes_window.h"
#include "frame/tools/setup_clear_locks.h"
#include "frame/window/app_images.h"
#include "frame/window/app_select.h"
#include "frame/window/busy_bar.h"
#include "frame/window/layout_select.h"
#include "frame/window/open_forms.h"
#include "frame/window/tax_calculator.h"

namespace acc::frame {

// Hands the same registry to the registration function of each group of windows. A window is
// opened by its name, as in open("app_help"), so this has to run before the first such call. A new
// group needs its header included above and its function called here.
void register_frame_windows(forms::Registry& r) {
    register_startup_windows(r);
    register_login_windows(r);
    register_busy_windows(r);
    register_frame_setup_windows(r);
    register_background_windows(r);
    register_output_windows(r);
    register_saved_report_windows(r);
    register_select_windows(r);
    // The comma operator runs these three calls from left to right, just as separate statements
    // would.
    register_log_viewer_windows(r), register_about_windows(r), register_help_list_windows(r);
    register_help_windows(r);
    register_form_size_windows(r);
    register_notes_windows(r);
    register_clear_locks_windows(r);
    register_tax_calculator_windows(r);
    // This one, for example, adds the single class app_print_layout_select under its own name.
    register_layout_select_windows(r);
    register_image_windows(r);
}

}  // namespace acc::frame

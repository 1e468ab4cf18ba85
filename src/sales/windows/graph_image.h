// Writes the image of one control of a window (a graph) to a file, as the screen shows it.
#pragma once

#include <string>

#include "platform/forms/form.h"

namespace acc::ui::graphs {

// A PNG picture of the control, through the desktop's UI services; false when nothing
// was written (no screen, the window not shown, the file not writable).
bool object_to_file(forms::Form& form, const forms::Control& object, const std::string& file);

}  // namespace acc::ui::graphs

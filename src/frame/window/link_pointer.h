// Labels and figures that open a record when clicked show the pointing hand while the
// link is live (a code is there, the user may open the record) and the arrow otherwise.
#pragma once

#include <functional>

#include "platform/forms/control.h"

namespace acc::frame {

// Whenever the pointer enters or moves over the control (before the control's own
// MouseEnter and MouseMove), its pointer becomes the hand while `live()` holds, else the
// arrow. The click and the help line stay the control's own.
void link_pointer(forms::Control& c, std::function<bool()> live);

}  // namespace acc::frame

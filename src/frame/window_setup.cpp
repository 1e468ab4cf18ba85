// Window set-up: data-session options, display set-up, remembered window data.
#include "frame/window_setup.h"

#include "platform/forms/form.h"

namespace acc::frame {

bool setup(forms::Form&, const std::string&, const std::string&) { return true; }

void setup_display(forms::Form&) {}

void update_form_data(forms::Form&) {}

}  // namespace acc::frame

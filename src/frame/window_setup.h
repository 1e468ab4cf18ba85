// The frame every window runs through: `setup` first in Load, `setup_display` first
// in Init, `update_form_data` first in Unload.
#pragma once

#include <string>

namespace acc::forms {
class Form;
}

namespace acc::frame {

// Prepares the window's data session and watches the user session. Always true.
bool setup(forms::Form& form, const std::string& name = {}, const std::string& caption = {});
// Gives the window the user's look (style, colours, background, scale) and its resize limits.
void setup_display(forms::Form& form);
// Records what the frame keeps about the window (size and use) as it closes.
void update_form_data(forms::Form& form);

}  // namespace acc::frame

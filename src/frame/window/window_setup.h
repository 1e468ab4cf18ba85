// The frame every window runs through: `setup` first in Load, `setup_display` first
// in Init, `update_form_data` first in Unload; and the list-box focus and font procedures.
//
// Opening in the narrow or wide layout (`doform`), the cascade placement (`formpos`,
// `formleft`, `formtop`), `position_form` and the child-window register are the
// runtime's (see platform/forms/runtime.h).
#pragma once

#include <initializer_list>
#include <string>

namespace acc::forms {
class Control;
class Form;
class ListBox;
}

namespace acc::frame {
class Session;
}

namespace acc::frame {

// Prepares the window's data session and watches the user session: the working date,
// modal opening while a code picker is open, the forced log-out, the trace record.
// Always true.
bool setup(forms::Form& form, const std::string& name = {}, const std::string& caption = {});
// Gives the window the user's look (style, colours, background, scale), its remembered
// size and its resize limits.
void setup_display(forms::Form& form);
// Records what the frame keeps about the window (size and use) as it closes.
void update_form_data(forms::Form& form);

// The mouse entered a list: gives it the focus when it is enabled and its window is the
// active one.
void list_mouse_enter(forms::Form& form, forms::ListBox& list);
// The list font of the frame on the named controls of the window.
void use_list_font(const Session& s, std::initializer_list<forms::Control*> controls);

}  // namespace acc::frame

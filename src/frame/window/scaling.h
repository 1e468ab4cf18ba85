// Window and font scaling by the user's form size option.
//
// Option 1 draws windows as designed; options 2 to 5 enlarge them by 1.12, 1.25, 1.37
// and 1.62. The factor (`app_size_inc`) and the list font (`app_listfontname`,
// `app_listfontsize`) are set at login; `setup_display` hands every window opened
// afterwards to the scaling walk, which enlarges the window, the position and size of
// every control and the fonts of all but the fixed-pitch ("Courier") list fonts. While
// the walk resizes, anchored controls are parked so that none moves by itself; their
// anchors act again once the walk is done.
#pragma once

#include "platform/forms/control.h"
#include "platform/forms/form.h"

namespace acc::frame {

class Session;

// Font size of a control that leaves its size to the renderer (0): the design size.
inline constexpr int design_font_size = 9;

// Sets the factor and the list font for a form size option.
void setup_font_sizes(Session& s, int form_size);
// Sets the factor that undoes the present option's enlargement (other options leave
// it alone) and the list font of normal size.
void setup_reduce_font_sizes(Session& s, int current_form_size);
// A design width scaled for a window: width * factor + 1, rounded.
int form_width(const Session& s, int width);

// The scaling walk; a window tagged "dnc" is left alone.
void setup_form_size(forms::Form& form);

}  // namespace acc::frame

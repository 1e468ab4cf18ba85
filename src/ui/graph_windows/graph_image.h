// Writes the image of one control of a window (a graph) to a file.
#pragma once

#include <string>

#include "platform/forms/form.h"

namespace acc::ui::graphs {

// The graph windows call it only with a file name the user gave.
void object_to_file(forms::Form& form, forms::Control& object, const std::string& file);

}  // namespace acc::ui::graphs

// The size in pixels of a picture file, read from its header (PNG, JPEG, GIF, BMP),
// without loading the picture.
#pragma once

#include <optional>
#include <string>

#include "platform/forms/ui_services.h"

namespace acc::ui {

// nullopt when the file cannot be read or is none of those kinds.
std::optional<forms::Size> image_size(const std::string& path);

}  // namespace acc::ui

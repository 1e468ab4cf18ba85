// The image of a window's control, written through the desktop's UI services.
#include "ui/graph_windows/graph_image.h"

#include <stdexcept>

namespace acc::ui::graphs {

void object_to_file(forms::Form&, forms::Control& object, const std::string& file) {
    throw std::runtime_error("The image of " + object.name() + " could not be written to " + file);
}

}  // namespace acc::ui::graphs

// The image of a window's control, written through the desktop's UI services.
#include "sales/windows/graph_image.h"

#include "platform/forms/runtime.h"

namespace acc::ui::graphs {

bool object_to_file(forms::Form& form, const forms::Control& object, const std::string& file) {
    return form.runtime().ui().save_image(object, file);
}

}  // namespace acc::ui::graphs

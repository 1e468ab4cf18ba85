// Registers every window of the visual class library under its name.
#pragma once

namespace acc::forms {
class Registry;
}

namespace acc::ui {
void register_ui_windows(forms::Registry& r);
}  // namespace acc::ui

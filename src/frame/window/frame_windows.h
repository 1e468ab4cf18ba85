// Registers every window of the application frame under its name.
#pragma once

namespace acc::forms {
class Registry;
}

namespace acc::frame {
void register_frame_windows(forms::Registry& r);
}  // namespace acc::frame

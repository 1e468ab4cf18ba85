// Layouts of the frame's own tables: the error log, the warning log.
#pragma once

namespace acc::frame {
// Declares the frame's tables in the layout registry (safe to call again).
void declare_frame_tables();
}  // namespace acc::frame

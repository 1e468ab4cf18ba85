// Registers the sales graph windows and their menu under their names.
#pragma once

namespace acc::forms {
class Registry;
}

namespace acc::ui::graphs {
void register_graph_windows(forms::Registry& r);
}  // namespace acc::ui::graphs

// Registers the sales ledger's pickers under the names other windows open them by.
#pragma once

namespace acc::forms {
class Registry;
}

namespace acc::sales {
void register_sales_windows(forms::Registry& r);
}  // namespace acc::sales

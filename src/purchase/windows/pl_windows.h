// Registers the purchase ledger's windows under the names other windows open them by.
#pragma once

namespace acc::forms {
class Registry;
}

namespace acc::purchase {
void register_purchase_windows(forms::Registry& r);
}  // namespace acc::purchase

// Registers every window of the stock ledger by its name.
#pragma once

#include "platform/forms/registry.h"

namespace acc::stock {

void register_stock_windows(forms::Registry& r);

}  // namespace acc::stock

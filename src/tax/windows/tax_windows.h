// Registration of the tax return's windows.
#pragma once

#include "platform/forms/registry.h"

namespace acc::tax {

void register_tax_windows(forms::Registry& r);

}  // namespace acc::tax

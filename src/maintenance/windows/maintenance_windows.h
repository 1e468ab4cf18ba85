// The maintenance windows' registration: every window of the area by its name.
#pragma once

#include "platform/forms/registry.h"

namespace acc::maintenance {

void register_maintenance_windows(forms::Registry& registry);

}  // namespace acc::maintenance

// The windows of the nominal ledger: their registration by name.
#pragma once

#include "frame/procs/data_access.h"
#include "platform/forms/control.h"
#include "platform/forms/registry.h"

namespace acc::frame {
class Session;
}

namespace acc::nominal {

// Registers every window of the nominal ledger (account window in both layouts,
// account picker, report-group maintenance and pickers).
void register_nominal_windows(forms::Registry& r);

}  // namespace acc::nominal

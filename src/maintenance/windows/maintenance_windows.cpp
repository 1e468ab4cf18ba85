// The maintenance windows' registration.
#include "maintenance/windows/maintenance_windows.h"

#include <memory>

#include "maintenance/windows/setup_database_integrity.h"

namespace acc::maintenance {

void register_maintenance_windows(forms::Registry& registry) {
    registry.add("setup_database_integrity", [] { return std::make_unique<setup_database_integrity>(); });
}

}  // namespace acc::maintenance

// The maintenance windows' registration.
#include "maintenance/windows/maintenance_windows.h"

#include <memory>

#include "maintenance/windows/setup_database_fix.h"
#include "maintenance/windows/setup_database_fix_alloc.h"
#include "maintenance/windows/setup_database_fix_dup.h"
#include "maintenance/windows/setup_database_integrity.h"
#include "maintenance/windows/setup_deleted_transactions.h"

namespace acc::maintenance {

// Ties each window name to a factory that builds a fresh window whenever it is called. The
// duplicate and allocation classes are each registered twice, the ledger letter given to the
// constructor telling sales from purchase.
void register_maintenance_windows(forms::Registry& registry) {
    registry.add("setup_database_fix", [] { return std::make_unique<setup_database_fix>(); });
    // The database fix window opens these four by name and disables a button whose window is not
    // registered, so the names must agree with its sub_windows table.
    registry.add("setup_database_fix_dup_sl", [] { return std::make_unique<setup_database_fix_dup>("S"); });
    registry.add("setup_database_fix_dup_pl", [] { return std::make_unique<setup_database_fix_dup>("P"); });
    registry.add("setup_database_fix_alloc_sl", [] { return std::make_unique<setup_database_fix_alloc>("S"); });
    registry.add("setup_database_fix_alloc_pl", [] { return std::make_unique<setup_database_fix_alloc>("P"); });
    registry.add("setup_database_integrity", [] { return std::make_unique<setup_database_integrity>(); });
    registry.add("setup_deleted_transactions", [] { return std::make_unique<setup_deleted_transactions>(); });
}

}  // namespace acc::maintenance

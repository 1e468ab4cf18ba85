// The supplier turnover rebuild: the shared rebuild over the purchase ledger's tables.
#include "purchase/pl_turnover.h"

#include "frame/procs/turnover_rebuild.h"

namespace acc::purchase {

frame::Result<int64_t> pl_recalculate_ytd(const frame::Book& c) {
    return frame::rebuild_turnover(c, {"pl_ac", "pl_th", "pl_to", c.company().app_pl,
                                       "Corrected 'Purchased Year to Date' figures on accounts.",
                                       "A supplier record is in use."});
}

}  // namespace acc::purchase

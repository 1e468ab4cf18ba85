// The rebuild of every supplier's yearly turnover (pl_to) of the current and the five
// previous financial years, from the posted documents (kinds 1 to 3, "C" or "H"), by the
// sales ledger's rule (frame/procs/turnover_rebuild.h): one transaction, the suppliers
// locked before it opens; a document counts in the year its legs were filed under.
// Installed as Session::pl_recalculate_ytd, which the re-balance of the account periods
// runs. Returns the number of suppliers.
#pragma once

#include <cstdint>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::purchase {

frame::Result<int64_t> pl_recalculate_ytd(const frame::Book& c);

}  // namespace acc::purchase

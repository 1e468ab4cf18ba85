// The rebuild of the list of closed tax periods (ac_cd type "V") for the database fix
// window: every period end stamped on a transaction (th_taxrep of sl_th, pl_th, nl_th,
// whatever its status) or named by a closed period's rows (ac_rf, ac_rx) that has no
// record gets one; the records there are kept as they stand, with what the period end
// wrote into them; of each run of ac_rf or ac_rx rows with equal keys only the first
// stays. One transaction with the diary event; a row held by another user past the
// bounded wait refuses it with nothing changed.
#pragma once

#include <cstdint>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::tax {

struct PeriodListFixed {
    int64_t added = 0;    // period-end records made
    int64_t removed = 0;  // repeated ac_rf and ac_rx rows deleted
};

frame::Result<PeriodListFixed> fix_tax_period_list(const frame::Book& c);

inline constexpr const char* period_list_created = "Created by Database Fix option";

}  // namespace acc::tax

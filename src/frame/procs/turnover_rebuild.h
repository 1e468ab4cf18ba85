// The rebuild of a ledger's yearly turnover (sl_to, pl_to) from its posted documents:
// one algorithm for the sales and the purchase ledger, each calling it through its
// engine (sales::sl_recalculate_ytd, purchase::pl_recalculate_ytd) with its own tables.
//
// Every account's turnover of the current and the five previous financial years is
// written in one transaction (a missing row is made, rows of other years are left); the
// accounts are locked before it opens (waited for) and released after. A document (kinds
// 1 to 3, "C" or "H", not deleted) counts th_value - th_tax in the year its legs were
// filed under (the period that holds its date, else the current year), one without legs
// by its date; one in none of the six years is left out. The diary notes the repair
// before it starts; the host's please-wait window shows the progress.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"

namespace acc::frame {

struct TurnoverLedger {
    std::string_view accounts, headers, turnover;  // "sl_ac", "sl_th", "sl_to"
    std::string name;                              // the ledger's name (app_sl)
    std::string_view diary_notes;                  // what the diary event says was corrected
    std::string_view account_in_use;               // the refusal when an account is held
};

// The number of accounts.
Result<int64_t> rebuild_turnover(const Book& c, const TurnoverLedger& l);

}  // namespace acc::frame

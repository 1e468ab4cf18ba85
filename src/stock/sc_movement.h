// Deleting one stock movement, where that is safe.
//
// A movement of a ledger's document (its header's source "SL", "SO", "TF", "PL" or "PO")
// or one that nominal legs carry (an adjustment's) is reversed at its source or by a stock
// adjustment, never deleted: the ledger and the stock would part. Any other movement goes
// with its copy in the change history (action "D") and the item rebuilt from the movements
// left (sc_stock_rebalance), in one transaction, so that its layers and totals stay true.
#pragma once

#include <string>
#include <string_view>

#include "frame/result.h"
#include "stock/sc_proc.h"

namespace acc::stock {

// Why the movement may not be deleted by its rules (the ledger's document, the nominal
// legs); empty when it may, or when there is no such movement.
std::string sc_movement_delete_refusal(const Book& c, std::string_view mref);

// Deletes the movement. Refused, with nothing changed: no such movement ("Stock move
// record not found?"), the rules above, the movement or the item's data record held by
// another user (one attempt each, the texts naming the holder's stamp), or the rebuild
// refused.
Result<bool> sc_delete_movement(const Book& c, std::string_view mref);

}  // namespace acc::stock

// The purchase side's rows of a stock item that a merge re-points: purchase document
// lines and purchase order lines.
#pragma once

namespace acc::purchase {

// Registers the call with the stock engine's merge (at start-up; again is harmless).
void register_item_repoints();

}  // namespace acc::purchase

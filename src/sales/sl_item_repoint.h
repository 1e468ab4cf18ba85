// The sales side's rows of a stock item that a merge re-points: sales document lines and
// cost lines, sales order lines, cost lines, history and delivery rows, estimate lines,
// cost lines and history, workshop job parts and till and tab lines.
#pragma once

namespace acc::sales {

// Registers the call with the stock engine's merge (at start-up; again is harmless).
void register_item_repoints();

}  // namespace acc::sales

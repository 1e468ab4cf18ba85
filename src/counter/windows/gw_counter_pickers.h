// The small windows the counter's Stock Items page opens, each modal with one text handed
// back as it closes:
// - `gw_part_register_lost_sale` (stock code, description): the reason, or "";
// - `gw_part_add_to_quote` (account code, name, stock code, description, price): the
//   50-character quote result (name or reference 20, price 15, price per 15), or "";
// - `gw_part_find_prev_item`, `gw_part_find_quoted_item` and
//   `gw_part_find_alternative_item` (the item's code): a chosen item's internal code, or "";
//   the alternatives picker also adds and removes alternatives;
// - `gw_part_sell` (seventeen values of the item and its offered price): the 85-character
//   sell result, or "";
// - `sc_list_item_suppliers_1`/`_2`, `sc_list_stock_sales_history`, `sc_list_item_purchases`
//   (an item's code): its supplier parts, sales and purchases, newest first.
#pragma once

#include <string>
#include <vector>

#include "counter/gw_pricing.h"
#include "frame/window/window.h"
#include "platform/forms/registry.h"

namespace acc::counter {

// Registers the windows above.
void register_counter_pickers(forms::Registry& r);

}  // namespace acc::counter

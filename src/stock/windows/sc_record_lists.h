// The stock popup's lists of the ledger's own records, each the least list window
// (frame::RecordList) over one index order: `sc_list_stock` (the items, archived and
// superseded codes passed over), `sc_list_stock_archives`, `sc_list_stock_supercessions`
// (each old code with the item it now stands for), `sc_list_stock_kits`,
// `sc_list_stock_by_supplier_part` (supplier parts by supplier and part code),
// `sc_list_customer_prices` (the special prices by customer) and `sc_list_suppliers`.
// A row opens its item's window (the special price's own window, the supplier's
// account window).
#pragma once

#include "platform/forms/registry.h"

namespace acc::stock {

void register_stock_record_lists(forms::Registry& r);

}  // namespace acc::stock

// The supplier picker.
#include "purchase/windows/find_supplier.h"

#include "data/tables_pl_po.h"

namespace acc::purchase {

// The shared picker does all the work; this class supplies the table, its two search orders and
// the wording. The named fields must stay in the order in which the base's settings type declares
// them, or the initialiser does not compile.
find_supplier::find_supplier()
    : AccountPicker("find_supplier", {.table = "pl_ac",
                                      .by_number = data::pl_ac::by_number,
                                      .by_name = data::pl_ac::by_name,
                                      .grid = "grd_suppliers",
                                      .caption = "Find a Supplier",
                                      .heading = "Supplier",
                                      .counted = " suppliers in total (inc. archived).",
                                      .select_hint = "Single left click on the supplier to select."}) {}

}  // namespace acc::purchase

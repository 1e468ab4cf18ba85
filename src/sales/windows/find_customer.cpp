// The customer picker.
#include "sales/windows/find_customer.h"

#include "data/tables_sl.h"

namespace acc::sales {

// Sets up the shared account picker for customers by handing it the sl_ac table, its number and
// name index orders and the window's wording. The class adds no behaviour of its own, so searching
// and picking are the base's.
find_customer::find_customer()
    : AccountPicker("find_customer", {.table = "sl_ac",
                                      .by_number = data::sl_ac::by_number,
                                      .by_name = data::sl_ac::by_name,
                                      .grid = "grd_customers",
                                      .caption = "Find a Customer",
                                      .heading = "Customer",
                                      .counted = " customers in total (inc. archived).",
                                      .select_hint = "Single left click on the customer to select."}) {}

}  // namespace acc::sales

// What the stock item window's data methods run of its Selling and Purchasing pages
// (sc_stock_details_pages*.cpp): the checks of the five code fields in the order of the
// load, New and the save (tax code, sales discount, sales analysis, purchase discount,
// purchase analysis), and Our Price's change handler. The builders and the binding of
// the checks are declared with the window (sc_stock_details.h).
#pragma once

namespace acc::stock {

class sc_stock_details;

// Each check shows no message while the window's `over_button` is set.
void run_details_code_checks(sc_stock_details& w);
void details_retail_changed(sc_stock_details& w);
// The check of the tax code alone (the item type of a new item changes it).
void check_details_tax(sc_stock_details& w);

}  // namespace acc::stock

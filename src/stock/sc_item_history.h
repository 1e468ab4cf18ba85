// The small lists the stock item window opens about its item, built without a window:
// its quantities sold by calendar month (sc_sd) and its sales by financial year (sc_to),
// its stock in hand costed by each of the five valuation methods (changing nothing), and
// the edited and deleted movements kept in its change history (sc_md). Each is a heading
// and fixed-width rows.
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"

namespace acc::stock {

struct ItemRows {
    std::string heading;
    std::vector<std::string> rows;
};

// One row a calendar year, oldest first: the year and the twelve months' quantities.
ItemRows sc_item_sales_by_month(const frame::Book& b, const std::string& scode);
// One row a financial year, oldest first: quantity, sales value, cost of sales, profit.
ItemRows sc_item_sales_by_year(const frame::Book& b, const std::string& scode);
// The quantity in stock costed by FIFO, LIFO, AVCO, LIST and LAST: the method, the cost
// and the steps the costing took (its trace and their meanings).
ItemRows sc_item_cost_by_method(const frame::Book& b, const std::string& scode);
// The item's movement change history, newest change last: when, who, what (edited or
// deleted), the movement's code, date, type and quantity.
ItemRows sc_item_movement_history(const frame::Book& b, const std::string& scode);

}  // namespace acc::stock

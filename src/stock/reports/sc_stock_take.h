// The stock take sheets as rows: one entry for each bin of each item in the bin range
// (with its extra description lines when asked), items limited to those not counted
// since a date and to a manufacturer and / or supplier through the supplier part
// records, in the order of their sort key (bin, stock code, bin number, line kind, entry
// number). Every entry is collected: a sheet that left bins out would have the count
// write stock off.
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock::reports {

using frame::Book;

struct TakeAsk {
    std::string bin1, bin2;  // blank: from the lowest / no upper bound
    Date date;               // blank: every item; else never counted or counted before it
    std::string manf, acode; // manufacturer code, supplier's internal code; blank: any
    bool quantity = true;    // print the quantity in stock
    bool extra = false;      // print the extra description lines
};

struct TakeEntry {
    std::string bin, sku, text;
    Decimal qty;             // 0 without the quantity, and on extra lines
    bool item_line = true;   // false: an extra description line
};

inline constexpr const char* open_bins = "zzzzzzzzzz";

// The heading's filter lines, in their order: the supplier (when given and found), the
// manufacturer (the same), the bin range (when a bound was entered).
std::vector<std::string> stock_take_filters(const Book& b, const TakeAsk& ask);

// The visible code of a supplier the supplier picker handed back (its internal code);
// blank when not on file.
std::string supplier_accno(const Book& b, const std::string& acode);

// The entries in sort-key order.
std::vector<TakeEntry> stock_take(const Book& b, const TakeAsk& ask);

}  // namespace acc::stock::reports

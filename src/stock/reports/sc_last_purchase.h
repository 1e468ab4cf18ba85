// The last purchase report as rows: for each item of a stock code and description range
// that passes the four code filters, its last two receipts from suppliers within a date
// range (a receipt whose supplier is no longer on file passed over), with "two only" and
// "changed only" as asked.
//
//   LastPurchaseAsk a{.date1 = d1, .date2 = d2, .diff_only = true};
//   last_purchase(book, a, sink);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/reports/sc_item_codes.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

using frame::Book;

struct LastPurchaseAsk {
    std::string sku1, sku2, desc1, desc2;  // blank upper bounds: no bound
    Date date1, date2;                     // receipt dates, both included
    ItemCodes codes;
    bool two_only = false, diff_only = false;
};

struct Purchase {
    std::string accno;  // the supplier's visible code
    Decimal cost, per;  // mo_cstprc for mo_cstper units
    Date date;
};

struct LastPurchaseRow {
    const ReportItem* item = nullptr;
    Purchase last;
    std::optional<Purchase> previous;
    Decimal last_cost, previous_cost;  // as printed: as stored on one per, else per unit
};

class LastPurchaseSink {
public:
    virtual ~LastPurchaseSink() = default;
    virtual void item(const LastPurchaseRow& row) = 0;
};

// Whether the item of a pair is listed, and the costs it prints.
std::optional<LastPurchaseRow> last_purchase_row(const Purchase& last, const std::optional<Purchase>& previous,
                                                 const LastPurchaseAsk& ask);

// Whether a description is within a range: its upper case not below `lo` and, over the
// length of `hi`, not above it (blank `hi`: no bound).
bool description_in_range(const std::string& desc, const std::string& lo, const std::string& hi);

int64_t last_purchase(const Book& b, const LastPurchaseAsk& ask, LastPurchaseSink& sink);

}  // namespace acc::stock::reports

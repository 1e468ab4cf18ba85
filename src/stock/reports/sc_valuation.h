// The stock valuation as rows: every stock-controlled item of a stock code range that
// passes the four code filters, with its quantity at a date and that quantity's value at
// cost by FIFO, LIFO, average, list or last cost, worked out here from the item's own
// movements up to the date (no layer is read, no costing is called, nothing is taken),
// and its value at today's retail price; items with nothing at the date are not given.
// The printing is in stock/windows/sc_value_reports_print.h.
//
//   ValuationAsk a{.sku2 = "M", .date = d, .method = 0};
//   ValuationTotals t = stock_valuation(book, a, sink);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "stock/reports/sc_item_codes.h"
#include "stock/sc_report_costs.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

using frame::Book;

struct ValuationAsk {
    std::string sku1, sku2;  // blank upper bound: no bound
    Date date;               // movements dated on or before it count
    int method = 0;          // 1 FIFO, 2 LIFO, 3 AVCO, 4 LIST, 5 LAST; 0 the company's
    ItemCodes codes;
};

// One movement's figures: quantity (signed: positive into stock), total cost (held
// positive either way), unit cost for a per.
struct ValuationMove {
    Decimal qty, cost, cstprc, cstper;
};

// An item's quantity and values at the date.
struct ValuationFigures {
    Decimal qty;   // 2 places at every addition
    Decimal cost;  // by the method
};
// Works the quantity and its cost out of the item's movements up to the date, in the
// order they count; `list_cost` / `list_per` are the item's current list cost and its
// per (0 as 1). Each figure holds at most its field's places (quantities, costs and pers
// 2, unit costs 4), as a movement read from its table does.
ValuationFigures value_movements(const std::vector<ValuationMove>& moves, int method, const Decimal& list_cost,
                                 const Decimal& list_per);

struct ValuationRow {
    const ReportItem* item = nullptr;
    Decimal qty, cost, retail;  // retail: quantity / st_retper (0 as 1) x st_retail, 2 places
};
struct ValuationTotals {
    int64_t items = 0;
    Decimal qty, cost, retail;  // 2 places at every addition
};

class ValuationSink {
public:
    virtual ~ValuationSink() = default;
    // An item with a quantity at the date; false stops the walk.
    virtual bool item(const ValuationRow& row) = 0;
};

// The method a run uses: `asked`, or the company's for 0.
int valuation_method(const Book& b, int asked);
// The method's name as the heading names it ("FIFO", "LIFO", "AVCO", "LIST", "LAST").
std::string cost_method_name(int method);

ValuationTotals stock_valuation(const Book& b, const ValuationAsk& ask, ValuationSink& sink);

}  // namespace acc::stock::reports

// The stock item cost analysis as rows: for each live item of a stock code and
// description range that passes the four code filters, the cost of one unit by each of
// the five methods through the stock engine's costing calls (nothing consumed), its
// quantity and total cost, and the figures of the optional columns.
//
//   CostAsk a{.sku2 = "AB", .item_desc = true};
//   cost_analysis(book, a, sink);
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frame/book.h"
#include "platform/sys/decimal.h"
#include "stock/reports/sc_item_codes.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

using frame::Book;

struct CostAsk {
    std::string sku1, sku2;    // sku2 trimmed and filled with "Z" to 20; blank: no bound
    std::string desc1, desc2;  // on the upper-cased description; desc2 filled with "Z" to 45
    ItemCodes codes;
    bool item_desc = false, sdcode_col = false, sacode_col = false, pdcode_col = false, pacode_col = false;
    bool pdate = false, retail = false, disc_prices = false, pudate = false, tot_val = false;
    bool show_zero_blank = false;
};

// The report's width: 118 and the optional columns chosen.
int cost_analysis_width(const CostAsk& ask);

struct CostRow {
    const ReportItem* item = nullptr;
    Decimal fifo, lifo, avco, list, last;  // one unit each; 0 where no cost is found
    Decimal retail;                        // st_retail / st_retper (0 as 1), 2 places
    std::array<Decimal, 5> prices{};       // st_price1..5 / st_retper, 2 places
    Decimal tot_val;
};

class CostSink {
public:
    virtual ~CostSink() = default;
    virtual void progress(int64_t /*visited*/, int64_t /*total*/) {}
    virtual void item(const CostRow& row) = 0;
};

int64_t cost_analysis(const Book& b, const CostAsk& ask, CostSink& sink);

}  // namespace acc::stock::reports

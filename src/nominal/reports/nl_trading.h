// The trading report's figures: for one account year, period by period, the sales of
// the posted sales documents by sales analysis code, their cost by purchase analysis
// code from the documents' cost lines, the overheads from the period totals of the
// expense accounts, and the gross and net profit. Printed by windows/nl_trading_print.h.
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::nominal {

// Year 0.
inline constexpr const char* no_year_text = "You must enter a valid account year.  ";

struct TradingPeriod {
    Date sdate, edate;
    std::string desc;  // pd_desc; may be empty
};
// One row: an amount per period (2 decimals, rounded at every addition) and their total.
struct TradingRow {
    std::string code, desc;
    std::vector<Decimal> amounts;
    Decimal total;
};
struct TradingSection {
    std::vector<TradingRow> rows;  // the rows printed: an amount not zero, or every row when zero rows are wanted
    std::vector<Decimal> totals;   // per period, over the rows printed and the special rows
    Decimal total;                 // the sum of those
};
struct Trading {
    std::vector<TradingPeriod> periods;
    TradingSection sales, costs, expenses;
    // The special rows, there when their condition holds: sales lines and cost lines of
    // no known code, and the documents' discounts (negative).
    std::optional<TradingRow> sales_unmatched, discount, costs_unmatched;
    std::vector<Decimal> gross, net;  // per period
    Decimal gross_total, net_total;
};

// The figures of account year `year`. Refused with no_year_text for year 0 and with
// "No accounting periods found?  " for a year without periods. Reads only.
frame::Result<Trading> trading(const frame::Book& b, int year, bool include_zero);

}  // namespace acc::nominal

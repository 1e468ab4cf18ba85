// The stock analyses as rows: the sales analysis (per item, the quantity sold, its value,
// cost and profit over a date range), the same by periods (up to twelve columns of
// weeks, months, quarters or years counted from the start date), the movement analysis
// (opening balance, the quantities of each kind of movement, closing balance) and the
// items below their minimum level. Items are read through the stock owner
// (stock/sc_report_reads.h) and handed to a sink one at a time, in stock code order as
// they are found or, for a ranked order, once all are ranked; nothing is written. A
// request the reports cannot run (a date range backwards, a code not on file, an option
// outside its list) is refused before anything is handed over. The printing is in
// stock/windows/sc_analysis_print.h.
//
//   SalesAsk ask{.date1 = d1, .date2 = d2, .order = 2};
//   frame::Result<SalesTotals> r = sales_analysis1(book, ask, sink);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/procs/dates.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock::reports {

using frame::Book;
using frame::Result;

// The items an analysis takes.
struct ItemSelection {
    std::string sku1, sku2;    // stock code range; blank: from the first / to the last
    std::string desc1, desc2;  // description range, each bound over its own length; blank: none
    std::string sdcode, sacode, pdcode, pacode;  // blank: any, else the item's code must equal it
    int control = 1;  // 1 any, 2 stock controlled only, 3 the others only
    int nsi = 1;      // 1 any, 2 non-stock items only, 3 the others only
    int type = 1;     // 1 any, 2 goods only, 3 services only
};

// The description as the analyses print it: its first `width` characters, or for an
// archived item its first width - 11 and " [ARCHIVED]".
std::string shown_desc(const std::string& desc, bool archived, size_t width);

// ---- The sales analyses.

struct SalesAsk {
    ItemSelection items;
    Date date1, date2;  // both included
    int nosale = 0;     // 0: items without sales too; other: only items with a net quantity sold
    int inc_cost = 0;   // analysis 1: 0 none, 1 cost, 2 profit, 3 cost and profit columns
    int order = 1;      // 1 stock code, 2 sales amount, 3 profit, 4 profit percentage
    int period = 2;     // by periods: 1 weekly, 2 monthly, 3 quarterly, 4 annual
    int show = 1;       // by periods: 1 sales values, 2 profit
};

struct SalesRow {
    std::string sku, desc;
    bool archived = false;
    Decimal retail, in_stock, sold;  // analysis 1
    Decimal value, cost, profit;     // 2 places
    std::array<Decimal, 12> periods{};  // by periods: each column's amount, 2 places
    Decimal last;                       // by periods: the total column
    std::string key;                    // the ranking key (empty in stock code order)
};

struct SalesTotals {
    int64_t rows = 0;
    Decimal value, cost, profit;        // analysis 1
    std::array<Decimal, 12> periods{};  // by periods
    Decimal last;
    bool stopped = false;
};

class SalesSink {
public:
    virtual ~SalesSink() = default;
    // Before each item: false stops the run (the totals so far come back, stopped).
    virtual bool keep_going() { return true; }
    virtual void row(const SalesRow& r) = 0;
};

// The periods of an analysis by periods: the table and the last date the heading shows.
struct SalesPeriods {
    std::vector<frame::ReportPeriod> table;  // 1 to 12 entries
    Date last;  // the range's last date, or the twelfth period's end when it ends sooner
};
// Built from the start date on the shared stepper: periods start while the start is
// before the last date, at most twelve; the last period is stretched to hold the last
// date when that date would open a period of its own (a range of one day: one period).
SalesPeriods sales_periods(Date date1, Date date2, int period);
// The number (1 to 12) of the first period holding the date, 13 when none does.
int sc_sales_analysis2_get_aref(const SalesPeriods& p, Date d);

Result<SalesTotals> sales_analysis1(const Book& b, const SalesAsk& ask, SalesSink& sink);
Result<SalesTotals> sales_analysis2(const Book& b, const SalesAsk& ask, SalesSink& sink);

// The ranking keys (descending text order).
std::string amount_key(const Decimal& amount);
std::string percentage_key(const Decimal& value, const Decimal& profit);

// ---- The movement analysis.

struct MovementAsk {
    ItemSelection items;
    Date date1, date2;  // the period, both included
    int nomove = 0;     // 0: also items without movements whose opening balance is not 0
    int width = 0;      // 0 normal, other wide
};

struct MovementRow {
    std::string sku, desc;
    bool archived = false;
    Decimal opening, closing, activity;
    std::array<Decimal, 9> types{};  // the sums of movement types 1 to 9 in the period
};

class MovementSink {
public:
    virtual ~MovementSink() = default;
    virtual bool keep_going() { return true; }
    virtual void row(const MovementRow& r) = 0;
};

// The number of items listed.
Result<int64_t> movement_analysis(const Book& b, const MovementAsk& ask, MovementSink& sink);

// ---- Items below their minimum level.

struct BelowMinAsk {
    int order = 1;      // 1 stock code, 2 description, 3 manufacturer
    std::string manf;   // manufacturer code; blank: any
    std::string acode;  // the supplier's internal code; blank: any
};

struct BelowMinRow {
    std::string sku, desc;
    Decimal on_order, minimum, in_stock;
};

class BelowMinSink {
public:
    virtual ~BelowMinSink() = default;
    virtual void row(const BelowMinRow& r) = 0;
};

Result<int64_t> below_min_level(const Book& b, const BelowMinAsk& ask, BelowMinSink& sink);

// The refusals.
inline constexpr const char* dates_missing_text = "Please enter both dates.  ";
inline constexpr const char* dates_reversed_text = "The 'From' date can not be later than the 'to' date.  ";
inline constexpr const char* option_text = "That option is not on the list.  ";
inline constexpr const char* manufacturer_not_found_text = "Manufacturer code not found?     ";
inline constexpr const char* supplier_not_found_text = "No supplier found with that account code?     ";

}  // namespace acc::stock::reports

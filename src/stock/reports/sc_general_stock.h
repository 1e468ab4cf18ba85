// The general stock report as rows: its two catalogues (the 38 criteria an item can be
// selected by, the 55 columns it can print) and the walk of the items in stock code or
// description order within the ranges, each kept item handed to a sink with its sales
// figures (and its lists when asked), with the report's nine totals.
//
// A criterion is data: an entry of the catalogue and a value that the entry's test
// compares with one field of the item. Nothing a user types is evaluated or put into a
// query.
//
//   StockFilter f{{2, Value("BOLT")}, {24, Value("N")}};
//   frame::Result<GeneralTotals> r = general_stock(book, ask, sink);
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "stock/reports/sc_item_report.h"

namespace acc::stock::reports {

// ---- Criteria.

// What an entry's test compares (Part of the item window's fields or its sales figures).
enum class Subject {
    sku, desc, bins, sdcode, sacode, pdcode, pacode, type, ctype, retail, weight, pudate, taxcode, kit, nsi, isa,
    surchg, control, sell, comm, status, qty_stk, sdate, pdate, qty_ytd, qty_yr1, val_ytd, val_yr1
};
enum class Test {
    contains,       // the value anywhere in the upper-cased subject
    equals_text,    // the value filled to the subject's width equals the upper-cased subject
    equals_any_bin, // equals_text for one of the three bins
    equals_number,
    equals_answer,  // the one-letter subject is the answer
    at_least,
    at_most,        // dates: an empty date is earlier than every date
    non_zero,       // "Y": not zero; "N": zero
    archived        // "Y": status "A"; "N": anything else
};
struct CriterionEntry {
    const char* input;  // the window's input that feeds it
    Subject subject;
    Test test;
};
inline constexpr int criteria_count = 38;
extern const std::array<CriterionEntry, criteria_count> criteria_catalogue;  // entry n at [n - 1]

// One criterion of the list: a catalogue entry (1 to 38) and its value (a text, a
// number, a date or the answer "Y" / "N").
struct Criterion {
    int entry = 0;
    Value value;
};
using StockFilter = std::vector<Criterion>;

// The item's sales in the current and the previous financial year.
struct SalesFigures {
    Decimal qty_ytd, val_ytd, qty_yr1, val_yr1;
};

bool criterion_holds(const Criterion& c, const ReportItem& it, const SalesFigures& sales);
// Every criterion holds (an empty list: any item).
bool filter_holds(const StockFilter& f, const ReportItem& it, const SalesFigures& sales);

// ---- Columns.

inline constexpr const char* short_picture = "999,999.99";
inline constexpr const char* long_picture = "999,999,999,999.99";

struct ColumnEntry {
    const char* box;      // the window's tick box caption
    bool ticked;          // ticked when the window opens
    const char* heading;  // printed over the column, blanks included
    int width;            // characters the column takes
    const char* picture;  // "" for texts and dates
    int gauge;            // the width the window's gauge counts
};
inline constexpr int column_count = 55;
extern const std::array<ColumnEntry, column_count> column_catalogue;  // column n at [n - 1]

// One entry of the column list the window builds.
struct ReportField {
    std::string caption;
    int column = 0;
    int width = 0;
    std::string picture;
};
// The value column n shows for the item. A division by a zero quantity or per gives 0.
Value column_value(int column, const ReportItem& it, const SalesFigures& sales);

// ---- The walk.

inline constexpr const char* open_bound = "zzzzzzzzzzzzzzzzzzzz";

struct GeneralAsk {
    int order = 1;                      // 1 stock code order; other: description order
    std::string sku1, sku2, desc1, desc2;  // blank upper bound: no bound
    StockFilter filter;
    bool full_details = false;          // the item details block instead of a column line
    ListAsk lists;
    // The columns the items' lines show (column_value's numbers): only the fields these,
    // the criteria and the totals need are read. Empty: every field.
    std::vector<int> columns;
    // The lines a page holds, when known: the walk's first read is sized to them.
    int page_lines = 0;
};

struct GeneralTotals {
    int64_t lines = 0;
    Decimal qty_stk, qty_ytd, qty_yr1, val_ytd, val_yr1, cost, retail, reserved;  // 2 places at every addition
    bool stopped = false;
};

class GeneralSink {
public:
    virtual ~GeneralSink() = default;
    // Before each record visited: false stops the walk. `total` is the number of code
    // records when the whole table is walked (no bound given), once a page's lines and one
    // more record have been visited (a full block or no page: two records), else 0.
    virtual bool keep_going(int64_t /*visited*/, int64_t /*total*/) { return true; }
    // A kept item with its sales figures and the lists asked for.
    virtual void item(const KeptItem& d, const SalesFigures& sales) = 0;
    // An item in range without a data record.
    virtual void missing(const ReportItem& it) = 0;
    // After every record in range that is not an alias, kept or not.
    virtual void visited() {}
};

// Walks the items of the ranges: aliases (status "S") are passed over; an item without a
// data record goes to missing(); the others are kept when every criterion holds.
GeneralTotals general_stock(const Book& b, const GeneralAsk& ask, GeneralSink& sink);

// A bound as the walk compares it: 20 characters, blank-filled; an empty upper bound is
// open_bound.
std::string lower_bound(const std::string& typed);
std::string upper_bound(const std::string& typed);
// Whether a code or description key lies within [lo, hi] over 20 characters.
bool in_range(const std::string& value, const std::string& lo, const std::string& hi);
// The description key of a description: its first 20 characters in upper case.
std::string desc_key(const std::string& desc);

}  // namespace acc::stock::reports

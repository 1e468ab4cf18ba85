// The general price list as rows: every live item (no alias, not archived) that passes the
// sales analysis, manufacturer and supplier selections, with one of its eleven price
// levels (retail, a discount band D1-D5 or a markup band M1-M5 asked of the stock
// engine for one unit) inside a price range, and, when asked, the same price on the
// other side of sales tax. A selection code not on file, or a level outside 1 to 11, is
// refused before anything is read.
//
//   PriceAsk a{.price = 3};   // D2
//   frame::Result<PriceHeading> h = price_list_heading(book, a);
//   general_price_list(book, a, *h, sink);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"
#include "stock/sc_report_reads.h"

namespace acc::stock::reports {

using frame::Book;

struct PriceAsk {
    int price = 1;             // 1 retail, 2-6 D1-D5, 7-11 M1-M5
    std::string sacode, manf;  // blank: no selection
    bool inctax = false;       // the second price column
    std::string caccno;        // a supplier's visible code; blank: no selection
    Decimal from = 0, to = Decimal::parse("999999999.99");
    // The lines a page holds, when known: the walk's first read is sized to them.
    int page_lines = 0;
};

// What the heading prints and the selections resolved.
struct PriceHeading {
    std::string level;            // after "Price Level:    "
    bool range = false;           // a price range other than 0 to 999999999.99
    std::string sales_analysis;   // code, two blanks, description; empty without
    std::string manufacturer;
    std::string supplier;         // code, three blanks, name; empty without
    std::string supplier_acode;   // the supplier's internal code
    bool prices_inc_tax = false;  // slot 162
    bool second_column = false;   // column 80 printed (registered for tax and asked)
};

// The entries of the window's price level list (slot 151's band names).
std::string price_level_entry(const Book& b, int level);

inline constexpr const char* price_level_text = "Please click on the down arrow to the right of the 'Select Price to Show' selection to select from the list.   ";
inline constexpr const char* price_sa_missing_text = "Sales Analysis code not found?     ";
inline constexpr const char* price_manf_missing_text = "Manufacturer code not found?     ";
inline constexpr const char* price_supplier_missing_text = "Supplier account not found?     ";

// The heading of an ask; refused with the window's message for a level outside 1 to 11
// or a selection code not on file.
frame::Result<PriceHeading> price_list_heading(const Book& b, const PriceAsk& ask);

struct PriceRow {
    const ReportItem* item = nullptr;
    Decimal price;                  // column 66
    bool starred = false;           // a zero discount band replaced by the retail price
    std::optional<Decimal> second;  // column 80
};

class PriceSink {
public:
    virtual ~PriceSink() = default;
    // Before each code record: false stops the walk.
    virtual bool progress(int64_t /*visited*/, int64_t /*total*/) { return true; }
    virtual void item(const PriceRow& row) = 0;
};

// The price of a level for the item whose data record `st` stands on (levels 2-11 ask
// the stock engine for one unit); `starred` set when a zero discount band fell back to
// the retail price.
struct LevelPrice {
    Decimal price;
    bool starred = false;
};

// Walks the items in stock code order; the number of rows given.
int64_t general_price_list(const Book& b, const PriceAsk& ask, const PriceHeading& h, PriceSink& sink);

}  // namespace acc::stock::reports

// The item views without a window: an item's sales to one customer, the age of its stock
// (the movements that still hold a first-in-first-out layer) and its sales analysis (six
// financial years' totals, the alternatives it owns with their stock and sales). Each
// reads the few fields its rows show, through the order that holds just those rows, and
// writes nothing. The rows are fixed-width text for the list font; the code a row's
// buttons read back stands after the visible columns and in `ref`.
#pragma once

#include <array>
#include <string>

#include "frame/book.h"
#include "stock/sc_item_lists.h"

namespace acc::stock {

namespace item_view {
inline constexpr const char* customer_sales_heading = "Date      Type     Quantity         PriceEach";
inline constexpr const char* age_heading = "Date      Movement           Quantity         Unit Cost     Remaining";
inline constexpr const char* age_heading_plain = "Date      Movement           Quantity         Unit Cost";
inline constexpr const char* alternatives_heading = "Stock Code            In Stock  Sold YTD  Sold LYR";
inline constexpr size_t customer_sales_cap = 1'000, age_cap = 200, alternatives_cap = 1'000;
// Where the code read back starts (from 1) and how much of a row is shown or printed.
inline constexpr size_t customer_sales_ref_at = 56, customer_sales_shown = 55;
inline constexpr size_t age_ref_at = 80, age_shown = 69;
inline constexpr size_t alternatives_ref_at = 51, alternatives_shown = 50;
}  // namespace item_view

// The name of a movement kind (1 to 9) in 13 characters; "Unknown" for any other.
std::string movement_kind_name(int type);

// The item's sales (type 1, "Inv") and returns (type 2, "Crd") of the customer (internal
// code), newest first, at most 1,000. Ref: mo_href.
ItemList sc_customer_sales(const Book& b, const std::string& scode, const std::string& acode);

// The item's movements that still hold a first-in-first-out layer, newest first, at most
// 200; the remaining column shows the layer of the company's method (FIFO or LIFO) for a
// stock-controlled item and is blank otherwise (`remaining` false). Ref: mo_mref.
struct AgeList {
    ItemList list;
    bool remaining = false;
};
AgeList sc_stock_age_rows(const Book& b, const std::string& scode);

// One financial year of the sales analysis, as shown: the quantity, value, profit and
// markup ("no cost" without a cost of sales; a markup too wide for its picture in full);
// 0.00 in each for a year without totals.
struct SalesYear {
    std::string qty, value, profit, markup;
};
// The current financial year (`app_year`) first, then the five before it.
std::array<SalesYear, 6> sc_sales_years(const Book& b, const std::string& scode);
// The alternatives the item owns ("E" links by xr_scode) whose item exists: stock code,
// quantity in stock, sold this and last financial year. Ref: the alternative's code.
ItemList sc_analysis_alternatives(const Book& b, const std::string& scode);

}  // namespace acc::stock

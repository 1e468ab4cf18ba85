// The lists of the supplier window's orders and purchased stock pages, one page of rows
// at a time read from their index ranges (frame::IndexPages), with totals over every row:
// the purchase orders given to the supplier, newest first, with their status or invoice
// status, and the stock it delivered (kind 3) or took back (kind 4), newest first, all of
// it or only each item's latest movement. Reads only.
//
//   frame::IndexPages pages(account_list_rows);
//   pages.reset({pl_orders_key(acode)});
//   std::vector<ListedRow> rows = pl_order_page(book, pages, 0, false);
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "purchase/pl_account_lists.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

inline constexpr const char* order_heading =
    "Ord.Date Req.Date Del.Date Status        OrderNo  Description/Job              Value";
inline constexpr const char* purchased_heading =
    "Date      SKU                 Description                                Quantity      CostEach";
inline constexpr const char* no_purchases = "No stock purchased from this supplier.";
// Where the status column of an order row stands, and how wide it is.
inline constexpr size_t order_status_at = 27, order_status_width = 13;

// The order's status name and invoice status name, 13 characters each, "Unknown?" for
// one out of range.
std::string order_status_name(int status);
std::string order_invoice_status_name(int instat);

// The key range of a supplier's orders in po_th order 1 (read descending).
std::string pl_orders_key(std::string_view acode);
// Order date, date required, delivery date (8 each), the status name or, with
// `invoice_status`, the invoice status name (13), the order number (8), the description
// (20) and the value (14), single blanks between, two at the end: 86 characters. The
// row's code is the order number (8), its status name and its invoice status name.
std::vector<ListedRow> pl_order_page(const Book& c, frame::IndexPages& pages, int n, bool invoice_status);

struct OrderTotals {
    int count = 0;  // the orders on order, part received or completed
    Decimal value;  // their value
};
OrderTotals pl_order_totals(const Book& c, std::string_view acode);

// The key range of the supplier's stock movements in sc_mo order 3 (read descending).
std::string pl_purchased_key(std::string_view acode);
// Which movement is each item's newest, as the pages read so far met them (the list
// reads newest first); kept by the caller beside its pages.
using LatestMovements = std::map<std::string, std::string>;
// The movement date (8) and two blanks, the stock code (20), the first 37 characters of
// the description, the quantity and the cost each (14 each): 95 characters. The row's
// code is the movement code (8) followed by the item code (8). With `latest`, only the
// newest movement of each item, told by `seen`.
std::vector<ListedRow> pl_purchased_page(const Book& c, frame::IndexPages& pages, int n, bool latest,
                                         LatestMovements& seen);

struct PurchasedTotals {
    int lines = 0;
    Decimal items;  // the quantities, returns negative
    Decimal cost;   // received less returned
};
PurchasedTotals pl_purchased_totals(const Book& c, std::string_view acode, bool latest);

}  // namespace acc::purchase

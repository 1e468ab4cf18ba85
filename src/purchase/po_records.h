// What the purchase order records mean: the order statuses and invoice statuses with
// their 13-character display texts, the reserved codes, the line limit and the visible
// order code. The layouts and index orders are in src/data/tables_pl_po.cpp, their names
// in src/data/tables_pl_po.h (`data::po_th::by_code`, `data::po_td::by_order_line_code`).
//
// Quantity on order: an item's st_qty_pop is the sum, over the lines naming it of orders
// of status 2 or 3, of ordered - received where that is above 0. Every writer of orders
// keeps it so through stock::sc_change_on_order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/tables_pl_po.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

// th_status.
enum OrderStatus : int {
    order_preview = 0,       // a preview's temporary copy; never written by the owner
    not_yet_on_order = 1,
    on_order = 2,
    part_received = 3,
    completed = 4,
    cancelled = 5,
    on_hold = 6,
};
// th_type: what an order is for.
enum OrderType : int { stock_order = 1, customer_order = 2, job_order = 3, from_sales_order = 4 };

// th_instat.
enum InvoiceStatus : int { not_invoiced = 1, part_invoiced = 2, fully_invoiced = 3 };

// Orders of these statuses count in the quantity on order.
inline bool counts_on_order(int status) { return status == on_order || status == part_received; }

// The display texts, 13 characters each: po_status by th_status (entry 7 for a status
// outside 1 to 6), po_instat by th_instat.
inline constexpr const std::array<std::string_view, 7>& po_status = data::po_th::status_texts;
inline constexpr std::array<std::string_view, 3> po_instat = {"Not Invoiced ", "Part Invoiced", "Invoiced     "};
// The text of a status (entry 7 outside 1 to 6) and of an invoice status (blanks outside 1 to 3).
std::string_view po_status_text(int status);
std::string_view po_instat_text(int instat);

// A left-over preview copy's code: never an order's; readers pass over it.
inline constexpr std::string_view preview_code = "99999999";
// The numbered lines of an order ("  1" to "999").
inline constexpr int max_order_lines = 999;

// The code shown to users: the order code trimmed ("      17" is "17").
std::string visible_order_code(std::string_view pcode);
// An order's code as stored: the number right-aligned in 8.
std::string order_code(std::string_view typed);
// A line number (td_line, 3) and a line code (td_lcode, 4), right-aligned.
std::string line_text(int line);
std::string line_code_text(int lcode);
// A line code typed or stored, as stored; nothing when it is no number of 1 to 999.
std::optional<std::string> line_code_of(std::string_view typed);

// A quantity as messages quote it: at 2 decimals, without the zeros after the point
// ("7", "2.5", "0.25").
std::string quantity_text(const Decimal& q);
// The question asked before a receipt brings more than a line still wants in, and the
// refusal of such a receipt unconfirmed ("7 against 5 outstanding on line 1").
std::string more_than_outstanding_text(const Decimal& qty, const Decimal& outstanding, std::string_view line);

}  // namespace acc::purchase

// The list of purchase orders for all suppliers: the orders of a date range (order-date
// order, then order code) or of all dates (order-code order) that pass a status filter,
// each as a row of data with its supplier column built, their count and total value.
// Orders of status 0 (a preview's copy) are never listed. Reads only the fields the list
// shows, in one pass over the orders and one read of their suppliers per batch.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

// The most rows the list holds.
inline constexpr int64_t po_list_limit = 100'000;

// The heading over the rows, as wide as the list prints.
inline constexpr std::string_view po_list_heading =
    "Ord.Date A/c      Supplier             Status        P/O     Description/Job Ref.         Value          "
    "Weight       Solvent  Required  InvStatus      Dept      Creator Authorised";

// The status filter: entries 1 to 8 ("Current Orders", "All Orders (excp. Can.)", "All
// Orders", then the texts of statuses 1 to 5).
inline constexpr int po_list_type_count = 8;
std::string po_list_type_text(int entry);
// Whether an order of this status is listed under the entry (never status 0).
bool po_list_takes(int entry, int status);
// The status the list shows: th_status when 1 to 6, otherwise 7.
int po_display_status(int status);
// The invoice status text of the list: "Unknown?     " outside 1 to 3.
std::string po_list_instat_text(int instat);

struct PoListQuery {
    int type = 1;            // the filter entry
    bool all_dates = false;  // false: from..to on the order date
    Date from{}, to{};
};

// One listed order, as data.
struct PoListRow {
    std::string acode{}, pcode{};  // the supplier's internal code and the order code, as stored
    int status = 0;            // the display status, 1 to 7
    Date odate{}, ddate{};
    std::string accno{};       // the supplier's account code; blank when no supplier has acode
    std::string supplier{};    // the supplier column: name, "[STP] " + name, "Unknown?" or address + " (ALT)"
    std::string desc{}, dept{}, cwho{}, auth_by{};
    int instat = 0;
    Decimal value{}, weight{}, solvent{};
    bool operator==(const PoListRow&) const = default;
};

struct PoList {
    std::vector<PoListRow> rows;  // the first `limit` orders found
    int64_t found = 0;            // every order found
    Decimal total;                // th_value over the rows kept, rounded at each addition
};

// The listed orders in the list's order. `each`, when given, sees every order found,
// the ones above the limit too (the spreadsheet copy receives them all).
PoList po_list_rows(const Book& c, const PoListQuery& q, int64_t limit = po_list_limit,
                      const std::function<void(const PoListRow&)>& each = {});

// The row as the list shows it, laid out by column (dates with two-digit years).
std::string po_list_row_text(const Book& c, const PoListRow& r);

}  // namespace acc::purchase

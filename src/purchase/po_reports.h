// The figures of the four purchase order reports, read from the order tables and handed
// back as rows in report order: orders by order date, orders by supplier (both with the
// orders' lines when asked), the stock items on order (one row per order line) and the
// suppliers' reliability. The printed reports (windows/po_reports_print.cpp) lay the rows
// out on pages and add nothing. Reads only; the preview copy "99999999" is never taken.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

// The status choice (1 current: 2 or 3; 2 every status; 3 to 7 statuses 1 to 5) and the
// invoice choice (1 any; 2 to 4 th_instat 1 to 3), with the texts the headings print.
bool po_report_takes_status(int choice, int status);
bool po_report_takes_instat(int choice, int instat);
std::string po_report_status_text(int choice);
std::string po_report_instat_text(int choice);

struct PoReportAsk {
    Date from{}, to{};
    int status_choice = 1;
    int instat_choice = 1;
    bool details = false;  // each order's lines too
};

struct PoReportLine {
    Decimal qty_ord{}, qty_rec{}, each{};
    std::string desc{}, panal{};
    int taxcode = 0;
};
struct PoReportOrder {
    Date odate{};
    std::string accno{}, name{};  // blank and "Supplier a/c not found?" when no supplier has the code
    std::string pcode{}, desc{};
    int status = 0;
    Decimal value{};
    std::vector<PoReportLine> lines{};  // with details only
};

// Progress of a report's driving table: records taken so far and records in it.
using PoReportProgress = std::function<void(int64_t done, int64_t total)>;

// Orders of the range by order date, then order code.
std::vector<PoReportOrder> po_orders_by_date(const Book& c, const PoReportAsk& ask);
// Orders of the range by the supplier's visible code, then order date and code; orders of
// a supplier not on file are left out. Progress counts suppliers.
std::vector<PoReportOrder> po_orders_by_supplier(const Book& c, const PoReportAsk& ask,
                                                 const PoReportProgress& progress = {});

struct PoItemOnOrder {
    Date odate{};
    std::string pcode{};
    int status = 0;
    std::string desc{};
    Decimal qty_ord{}, qty_rec{};
};
// Every line of the orders of the range and status choice, by internal stock code, then
// order code (lines without an item first). Progress counts order lines.
std::vector<PoItemOnOrder> po_items_on_order(const Book& c, const PoReportAsk& ask, const PoReportProgress& progress = {});

// One order line of a stock item with its order's supplier, date and status.
struct PoItemLine {
    std::string pcode{};
    Decimal each{}, qty_ord{}, qty_rec{};
    bool order_found = false;  // the order of the line is on file
    std::string acode{};       // the order's supplier (internal code); blank when not found
    Date odate{};              // blank when the order has none or is not found
    int status = 0;
};
// The item's order lines, highest order code first (the preview copy left out).
std::vector<PoItemLine> po_item_lines(const Book& c, std::string_view scode);

struct PoReliability {
    std::string accno{}, name{};
    int orders = 0;            // on order, part received or completed in the range
    int64_t days_late = 0;     // over the orders received after their delivery date
    int max_days_late = 0;
    Decimal ordered{}, received{};  // over the lines (ordered above 0) of the completed orders
    Decimal max_short{};       // the largest line shortage, percent
    Decimal average_days_late() const;
    // (ordered - received) / ordered x 100, never below 0; nothing when nothing was ordered.
    std::optional<Decimal> average_short() const;
};
// One row per supplier (visible code order) with counted orders. Progress counts suppliers.
std::vector<PoReliability> po_supplier_reliability(const Book& c, Date from, Date to,
                                                   const PoReportProgress& progress = {});

}  // namespace acc::purchase

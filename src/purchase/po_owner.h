// The owner of the purchase order tables (po_th, po_td, po_qr): the only writer of them.
// Besides the order's save, the calls the other windows and ledgers make as goods come
// in, invoices charge for them, and orders are cancelled.
//
// Each write joins the caller's transaction (one of its own when there is none), holds
// the order header's lock (a bounded wait), and keeps the quantity on order of the lines'
// items through stock::sc_change_on_order. A refusal (an unknown order or line, a line
// above 999, a quantity wider than its field, an order not on order, a held record)
// leaves every table as it was; its reason is for the user and names the order and line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "purchase/po_records.h"
#include "purchase/po_rows.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

// A new order code from the order number counter (slot 62): never one on file.
std::string po_new_order_code(const Book& c);

// An order's header and its lines in line order; nothing for an unknown order.
std::optional<OrderHeader> po_read_order(const Book& c, std::string_view pcode);
std::vector<OrderLine> po_read_lines(const Book& c, std::string_view pcode);
// The receipts of one line in date order.
std::vector<Receipt> po_read_receipts(const Book& c, std::string_view pcode, std::string_view lcode);

// A purchase invoice line charged against an order line, with its invoice: the date and
// reference, or nothing when the invoice's header is gone (`recno` 0).
struct InvoicedLine {
    Date tdate{};
    std::string ref{};
    Decimal each{}, qty{};
    int64_t recno = 0;  // of the invoice's pl_th record
};
// The invoice lines of one order line (pl_td order 2), by transaction code.
std::vector<InvoicedLine> po_read_invoiced(const Book& c, std::string_view pcode, std::string_view lcode);

// A supplier's order lines still to invoice, order by order in date order: lines of its
// orders on order, part received or completed whose quantity ordered (`received` false)
// or received (true) is above what is invoiced; `left` the difference.
struct LineToInvoice {
    OrderHeader order;
    OrderLine line;
    Decimal left;
};
std::vector<LineToInvoice> po_lines_to_invoice(const Book& c, std::string_view acode, bool received);

// Goods received against a line (order code and line code as stored or as typed).
struct GoodsIn {
    std::string pcode{}, lcode{};
    Date date{};
    Decimal quantity{};   // above 0
    Decimal each{};       // cost of one unit, base currency
    std::string del_no{}; // the supplier's delivery note
    std::string mref{};   // the stock movement that took it in; blank when none
    std::string scode{};  // blank, the ordered item, or the item that came in its place
    Decimal outstanding{};    // what the caller showed as still outstanding on the line
    bool more_confirmed = false;  // the user confirmed receiving more than is outstanding
};
// Records a receipt: the po_qr row, the line's td_qty_rec raised, th_ldate set, the
// status 3, or 4 once every line is fully received, and the ordered item's quantity on
// order lowered by what was outstanding on the line (never by a surplus, never below 0).
// The stock-in booked with it passes no purchase order reference. Refused for an order
// of a status other than 2 or 3, a date outside the open account periods ("Valid date
// required"), a line whose outstanding quantity as stored (read under the header's lock)
// is no longer the one the caller showed ("Line 1 of purchase order 17 was received by
// another user: 4 is outstanding now."), and a quantity above the outstanding one unless
// `more_confirmed`.
Result<bool> po_receive_line(const Book& c, const GoodsIn& in);
// Why a receipt dated `date` is refused; nothing when the date is one a receipt takes.
std::optional<std::string> po_receipt_date_refusal(const Book& c, const Date& date);

// Invoicing a line raises its td_qty_inv by `quantity`; th_instat follows what is
// invoiced (1 none, 2 part, 3 every line in full).
Result<bool> po_invoice_line(const Book& c, std::string_view pcode, std::string_view lcode, const Decimal& quantity);
// A deleted invoice takes its quantity off the line again (never below 0); th_instat
// follows what stays invoiced.
Result<bool> po_uninvoice_line(const Book& c, std::string_view pcode, std::string_view lcode, const Decimal& quantity);

// Cancels an order (status 5, the change stamps): an order on order takes what was still
// outstanding off its items. Refused for an order completed or cancelled already.
Result<bool> po_cancel_order(const Book& c, std::string_view pcode);

// Stamps the order's print date (th_rdate): the order has gone out to its supplier.
Result<bool> po_stamp_printed(const Book& c, std::string_view pcode, const Date& on);

// Deletes an order and its lines in one transaction; an order on order takes what was
// still outstanding off its items first. Refused for an order with any quantity received
// or invoiced (its receipts and invoice lines point at its lines).
Result<bool> po_delete(const Book& c, std::string_view pcode);

// Sets the order's invoice status (1 to 3) by hand, with the change stamps.
Result<bool> po_set_invoice_status(const Book& c, std::string_view pcode, int instat);

}  // namespace acc::purchase

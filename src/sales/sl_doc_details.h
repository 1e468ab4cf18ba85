// The checks of the sales document's header details (the Details page of the document
// window): currency and exchange rate, department, sales representative, the customer's
// sales order, and the figures the commission calculator is opened with. Each check reads
// only; it answers what the field shows beside it, the help line, whether the value is
// wrong (the field then takes the mandatory colour and holds back OK and Save) and, for
// the representative and the order, the message a user is told.
//
//   const sales::CurrencyCheck c = sales::check_currency(book, typed);
//   if (c.ok) doc.exchange_rate = c.rate;
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/sl_document.h"

namespace acc::sales {

// A message box a check asks for (OK button only).
struct DetailMessage {
    std::string text, title;
    bool question_icon = false;  // else the exclamation icon
};

struct DetailCheck {
    bool ok = true;        // false: the field is wrong (mandatory colour)
    std::string caption;   // the label beside the field
    std::string help;      // the help line; empty leaves it
    std::optional<DetailMessage> message;
};

// The currency code (`ac_cd` type "C"): empty "Currency code required!", unknown
// "Currency code not found?"; the base currency rate 1 and "  (base currency)"; another
// its table rate, shown with 7 decimals.
struct CurrencyCheck : DetailCheck {
    std::string code;      // trimmed, upper case
    bool foreign = false;  // found, not the base currency
    Decimal rate = Decimal(1);
};
CurrencyCheck check_currency(const Book& c, std::string_view typed);

// A department code (`ac_cd` type "D"); an empty one is accepted.
DetailCheck check_department(const Book& c, std::string_view typed);

// A sales representative by employee reference (`em_ed` by `ed_ref`); empty is accepted.
// Found: `id` its `ed_id`, the caption its display name; one who has left is accepted
// with a warning. The messages are asked for only when `quiet` is off.
struct SalesRepCheck : DetailCheck {
    std::string id;
    Date left;
};
SalesRepCheck check_sales_rep(const Book& c, std::string_view typed, bool quiet);

// An employee's display name for captions and help lines: first and last name, else the
// reference (the current `em_ed` record's fields given).
using frame::em_display_name;

// The employees a picker lists, in reference order: all of them, the sales
// representatives (`ed_srep` "Y") only, or the purchase authorisers (`ed_purch` above 0)
// only; at most `limit`.
struct EmployeeRow {
    std::string ref, name;
};
enum class EmployeeChoice { all, sales_reps, purchase_authorisers };
std::vector<EmployeeRow> list_employees(const Book& c, EmployeeChoice choice, size_t limit);

// The customer's sales order or job by number (`so_th`): typed trimmed and right-aligned
// in 8 characters (`code`); empty is accepted. Not found, or an order of another customer
// than `acode`, is wrong.
struct OrderCheck : DetailCheck {
    std::string code;   // "     123"; empty when nothing was typed
    std::string desc;   // the order's description when found for the customer
};
OrderCheck check_sales_order(const Book& c, std::string_view typed, std::string_view acode, bool quiet);

// The figures the commission calculator opens with, in ledger currency to 2 places: the
// net value (value / exchange rate) and the profit (that less the cost).
struct CommissionFigures {
    Decimal net, profit;
};
CommissionFigures commission_figures(const Document& d);
// What the commission calculator answers when it was cancelled.
inline constexpr int commission_cancelled = -999999999;

// The payment due date check: a warning when it falls before the tax date.
std::optional<DetailMessage> check_payment_due(Date due, Date tax_date);

// The editable tax tables: the first four tax codes in use (any tax or goods not zero),
// with their goods and tax per level in the document's currency, and the totals over
// every code in use. The rate and description of a new document are the company's
// current ones, of a stored one its own copy. The amounts are editable while the
// document is new, saved for later or under edit.
struct TaxTableView {
    struct Row {
        std::string code;  // "0" to "99"; empty: an unused row (all its cells blank)
        Decimal rate;      // level 1, percent
        std::string desc;
        Decimal goods;
        std::array<Decimal, 4> tax{};
    };
    std::array<Row, 4> rows{};
    Decimal goods_total;
    std::array<Decimal, 4> tax_total{};
    bool editable = false;
};
TaxTableView tax_table_view(const Book& c, const Document& d);
// The heading of the multi-level table: "Code        Goods" and the level names, each
// right-aligned in 13 (levels 1, 2) or 14 characters (3, 4), a long name losing its start.
std::string tax_table_heading(const std::array<std::string, 4>& levels);

// The cost lines page's list: one row of 148 characters per cost line in use (rows 1 to
// `costs_top` of `data_array`; the rows beyond emptied): quantity, SKU and description,
// supplier name ("Not found?" for a supplier no longer on file, "Stock" for none), unit
// cost, line cost, purchase analysis code, our order reference, movement reference. The
// document's cost total is summed again (`cost`) and returned.
Decimal load_cost_rows(const Book& c, Document& d);

// The creation text of the Details page for the document shown (stored or new).
std::string creation_text(const Book& c, const Document& d);

}  // namespace acc::sales

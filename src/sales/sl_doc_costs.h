// The cost lines of the sales document in memory: what each line of a document costs the
// business, in base currency.
//
// Every stock line has one cost line, paired with it by an identifier (the line's `ident`
// = the cost row's `ident`), never by position; cost lines typed on the costs page carry 0
// and stand alone. Their values add up to the document cost `Document::cost`, from which
// the window shows the profit and which a save stores as `th_cost`.
//
// Nothing here writes a table but `cost_save`, and that only inside the caller's (the
// save's) transaction: costing, recosting and the quantity available read the stock
// records and leave every table as it was.
//
//   auto w = sales::cost_stock_line(book, doc, settings, line);   // the line's item costed
//   if (!w) show(w.reason()); else if (*w) show((*w)->text, (*w)->title);
//   ...
//   db::Transaction t(db);  write the header ...;  sales::cost_save(book, doc, posting);  t.commit();
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"
#include "sales/sl_document.h"
#include "stock/sc_proc.h"

namespace acc::sales {

// Identifiers are part of the cost line's key as three digits.
inline constexpr int max_cost_ident = 999;
// Costs of this size or more stay out of the document cost.
inline const Decimal cost_sum_bound = Decimal::parse("999999999999");

// The cost row (1 to costs_top) whose identifier is `ident`; 0 when `ident` is 0 or no row
// in use has it.
int find_cost_row(const Document& d, int ident);
inline CostLine& cost_row(Document& d, int row) { return d.costs_array.at(static_cast<size_t>(row - 1)); }
inline const CostLine& cost_row(const Document& d, int row) { return d.costs_array.at(static_cast<size_t>(row - 1)); }

// The sum of the values of the rows in use, rounded at each addition, leaving out values
// of 999,999,999,999 or more in size. `sum_costs` stores it in `d.cost`.
Decimal document_cost(const Document& d);
void sum_costs(Document& d);

// The identifier a new pairing takes: `d.ident`, raised by one, skipping any a line or a
// cost row still holds; once the counter has passed 999 (lines deleted and keyed again)
// the lowest identifier no line or cost row holds.
int take_cost_ident(Document& d);

// A warning about a cost: the message lets the value stand. Exclamation icon, or the
// question icon when `question`.
struct CostWarning {
    std::string text, title;
    bool question = false;
};

// The stock item a line was validated as.
struct CostedItem {
    std::string scode;   // sf_scode
    std::string sku;     // sf_sku
    std::string desc;    // sf_desc
    std::string pacode;  // st_pacode
    std::string sacode;  // st_sacode
};

// Costs document line `line` (1-based) as the item, `cost` being the cost of the line's
// quantity by the valuation method with its trace (sl_get_stock_price_data's, or
// sc_get_stock_cost's) or, for a line of quantity 0, the cost of one unit: pairs the line
// with a new cost row when it has none (or its row is gone), then sets the row from the
// item (quantity, description, analysis codes, cost each = |cost / quantity| to 4 places,
// value = quantity x cost each, per 1, initial cost each, trace) and sums the document
// cost. The first cost check that applies is returned (zero cost, selling at a loss, a
// fallback costing). Refused, with nothing changed, when every cost row is in use.
Result<std::optional<CostWarning>> cost_stock_line(const Book& c, Document& d, const DocumentSettings& s, int line,
                                                   const CostedItem& item, const stock::Costing& cost);
// The same, reading the line's item (its `scode`) and costing its quantity (one unit for a
// quantity of 0) through sc_get_stock_cost. Refused when the item's code record is not on
// file.
Result<std::optional<CostWarning>> cost_stock_line(const Book& c, Document& d, const DocumentSettings& s, int line);

// The line's quantity changed: its paired row takes it, its value = quantity x cost each
// (the cost each stays) and the document cost is summed again. Nothing for an unpaired line.
void cost_quantity_changed(Document& d, int line);

// The line's price each changed: the selling-at-a-loss check alone against its paired row.
std::optional<CostWarning> cost_price_check(const Book& c, const Document& d, const DocumentSettings& s, int line);

// The line is being deleted: its paired cost row goes (the rows below move up) and the
// document cost is summed again.
void remove_line_cost(Document& d, int line);

// The quantity of a stock item available to this document, as the costs page shows it
// for the quantity typed on it. `row` is the selected list row (ignored while
// `d.new_cost`).
struct CostAvailability {
    bool shown = false;          // the label and its figure are shown
    bool item_missing = false;   // the item's data record is not on file: the code field marked
    Decimal available;
    std::string text;            // the figure, trimmed, "999,999,999.99"
    bool short_of_stock = false; // the figure in red (else blue)
    bool mark_quantity = false;  // the quantity field takes the mandatory colour
};
CostAvailability check_cost_quantity(const Book& c, const Document& d, const DocumentSettings& s, int row,
                                     std::string_view scode, const Decimal& qty);

// Recosts every stock cost row at the valuation method (the conversions between document
// kinds): a row whose cost comes to 0 gets cost each and value 0; non-stock rows keep
// theirs; trace and initial cost each stay. The document cost is summed again.
// `in_stock`, when given, takes the quantity in stock of every item whose data record the
// costing read, by the row's item code.
void recost(const Book& c, Document& d, std::map<std::string, Decimal, std::less<>>* in_stock = nullptr);

// Rewrites the cost lines of the header on which the book's `sl_th` stands (it must be the
// document's, `d.tcode`) from the array and stores the document cost in `th_cost`; a row
// whose cost each was changed from its initial one has "S" added to its trace. With
// `posting` (the save that posts the document) each row linked to a sales-order cost line
// adds its quantity to that line's invoiced quantity (one lock attempt; a missing or held
// line is skipped). Runs only inside the caller's transaction: called without one it is a
// fault (std::logic_error) and writes nothing.
void cost_save(const Book& c, Document& d, bool posting);
// Why `cost_save` could not store the cost rows, for the save to refuse before it writes
// anything: "Cost line n: " and the first value too wide for its field or not of its type
// (naming the field and the value); none when every row fits.
std::optional<std::string> cost_misfit(const Book& c, const Document& d);

}  // namespace acc::sales

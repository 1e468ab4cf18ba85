// Operations on the lines of an open sales document: inserting, deleting, moving and
// sorting lines, tax amounts typed by hand, a stock item made from a line's text and the
// stock codes that follow the typing of a description.
//
// Each operation takes the grid row (1 to 12, or below the grid) and works on line
// `invoice_line` + row. Lines move whole, all 27 columns: a line and its cost line stay
// paired by the cost line identifier, so moving, inserting and sorting never touch the
// cost lines. Nothing here writes a table except `stock_item_add`, which creates and
// updates the stock item at once; the rest waits for the document's save.
//
// A document holds at most `max_document_lines` lines (900 and above are the print
// copy's own): an insert that would push a line in use past it is refused, as is a line
// inserted or moved there.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "sales/sl_document.h"

namespace acc::sales {

inline constexpr int max_document_lines = 899;

// Whether a line holds nothing: no quantity, blank texts, no amounts and no links.
bool line_blank(const DocLine& l);

// Inserts an empty line at line `invoice_line` + row (lines below move down one) and
// raises `invoice_top` (to the line when it lay beyond it, else by one). False, with
// nothing moved, when the line would lie past line 899 or line 899 is in use.
bool insert_line(Document& d, int row);

// Deletes line `invoice_line` + row and the cost line paired with it (the lines below
// move up, line 1,000 becomes empty; the document cost is summed again); `invoice_top`
// drops by one when the line was not beyond it. The caller recomputes the totals.
void delete_line(Document& d, int row);

// Exchanges the line with the one above (nothing on line 1) or below (nothing past
// line 899; `invoice_top` follows a line moved beyond it). False when nothing moved.
bool move_line_up(Document& d, int row);
bool move_line_down(Document& d, int row);

// Sorts lines 1 to the last line with a description in ascending order, without regard
// to letter case, equal keys keeping their order: by the item description (characters
// 21 to 65) or by the whole description (which begins with a stock line's code). Lines
// after the last described line stay where they are.
enum class LineSort { description, stock };
void sort_lines(Document& d, LineSort by);

// One row of the editable tax table: its tax code (blank: an unused row) and the four
// amounts in the document's currency.
struct TaxTableRow {
    std::string code;
    std::array<Decimal, 4> amount{};
};
// The tax amounts typed into the table, taken into the tax analysis (the first row of a
// code wins; the base-currency columns divided by the exchange rate to 2 places); sets
// `tax_edited` and `tax` and returns the four level totals.
std::array<Decimal, 4> change_tax(Document& d, const std::array<TaxTableRow, 4>& table);

// A stock item made from a line's description: the SKU (the text up to its first blank,
// in capitals) and the description after it.
enum class NewItemOutcome { created, empty_sku, no_rights, exists, refused, not_found };
struct NewStockItem {
    NewItemOutcome outcome = NewItemOutcome::empty_sku;
    std::string sku;    // upper case
    std::string scode;  // the new item's internal code
    std::string text;   // the description's text with the SKU in capitals
    // What the user is told: the help line, and a message with its title (stop icon)
    // when the item was not made.
    std::string help, message, title;
};
// Creates the item (sc_create_stock_item) and gives it the line's analysis code, tax code
// and price (with today as the price's date and, without a discount code, the price for
// every band), in one transaction; the line takes the item code and the SKU in capitals.
// Refused, the line and the tables unchanged: without the right to add stock items, an
// empty SKU, an SKU on file, or one the stock engine refuses (its reason). A data record not found after the creation leaves the
// line without the item.
NewStockItem stock_item_add(const Book& c, Document& d, int row, std::string_view text);

// The stock codes that follow the typing of a description: up to `rows` items from the
// first whose stock code begins with the trimmed text (letter case counting), in stock
// code order. Empty for an empty or unmatched text.
struct StockListRow {
    std::string sku, desc;
};
std::vector<StockListRow> stock_list_from(const Book& c, std::string_view text, int rows);

}  // namespace acc::sales

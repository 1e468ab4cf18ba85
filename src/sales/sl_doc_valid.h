// The checks of a sales document's line cells: what happens when the user leaves a
// line's quantity, description, sales analysis code, tax code or price each, and the
// line keys (F4 full stock search, F5 copy, F8 stock item picker, F9 a line sold to the
// customer before, F12 standard text).
//
// A `LineEditor` works on the window's Document over the book, the settings snapshot
// and the customer of the document; it writes no table. Each cell check takes the grid
// row (1 to 12; line `invoice_line` + row) and the text or number the user left in the
// cell, and returns true to accept the cell or false to keep the focus in it. The line
// takes the value only when it is accepted: a refused cell leaves the line as it was
// (the cell itself keeps what was typed), except where the check changes the cell
// itself (`LineEntry::field_text`).
//
// What the user must see or answer goes through the `LineUser` the window supplies:
// messages in the order they arise, the one yes/no question (a stock line turned into
// text: keep its cost line?), the pickers. A stock line is priced for the customer
// (`sl_get_stock_price_data`), held against the stock available (company setting 168:
// 1 ignore, 2 warn, 3 prevent), given its cost line and followed by the item's extra
// description lines and its surcharge line; the totals are worked out again after
// every accepted quantity, description, tax code or price.
//
// A document holds at most 899 lines: a value typed into line 900 or beyond is refused
// with a message, and extra lines that would not fit are not added.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "sales/sl_doc_totals.h"
#include "sales/sl_document.h"

namespace acc::sales {

// How a message is marked.
enum class LineIcon { exclamation, stop, question, information };

struct LineMessage {
    std::string text, title;
    LineIcon icon = LineIcon::exclamation;
    bool operator==(const LineMessage&) const = default;
};

// A cell of the grid: its row (1 to 12) and field; row 0 = none.
enum class GridField { none, quantity, description, analysis, tax, price };
struct GridCell {
    int row = 0;
    GridField field = GridField::none;
    bool empty() const { return row == 0; }
    bool operator==(const GridCell&) const = default;
};

// The item the stock item picker handed back: its stock code and description.
struct PickedItem {
    std::string sku, desc;
};

// What the line checks ask of the window. Each picker is modal and hands back its
// choice, empty (0) when cancelled.
class LineUser {
public:
    virtual ~LineUser() = default;
    // A message box with OK; returns when it was read.
    virtual void tell(const LineMessage& m) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool confirm(const LineMessage& m) = 0;
    // The help line.
    virtual void help(const std::string& text) = 0;
    virtual std::string pick_sales_analysis() = 0;                // 8 characters
    virtual std::string pick_tax_code() = 0;                      // the 2 characters as stored
    virtual std::optional<PickedItem> pick_stock_item() = 0;      // the stock item picker
    virtual std::string search_stock() = 0;                       // the full stock search: an internal code
    virtual int64_t pick_saved_line(const std::string& acode) = 0;  // a remembered line (sl_sd record number)
    virtual std::string pick_standard_text() = 0;                 // one or more lines
    // Opens the stock item window of an internal code (a read-only line's item).
    virtual void open_stock_item(const std::string& scode) = 0;
};

// The customer's fields the line checks read.
struct LineCustomer {
    std::string acode;
    std::string taxxmpt;  // ac_taxxmpt trimmed: a tax code forced on the lines when it holds digits
    std::string band;     // ac_disc trimmed: the price band ("M..." a markup band)
    TotalsParties parties;  // what the totals read of the customer and the representative
};
// The customer of an internal code (an empty one when there is none) with the parties of
// the document's totals; made again when the customer or the representative changes.
LineCustomer line_customer(const Book& c, std::string_view acode, const Document& d);

// The window's state of the line entry, kept beside its Document.
struct LineEntry {
    // Set by the window.
    bool read_only = false;          // the grid is read-only
    bool over_cancel = false;        // the mouse pointer is over Cancel
    bool in_d_right_click = false;   // the description's pop-up menu is open
    bool find_active = false;        // a code picker opened by a right click is open
    // A focus jump waiting for the price each to be left: scroll the grid by
    // `focus_scroll` lines, then put the focus on `focus_field` (set after a stock line
    // brought extra lines; dropped when a quantity or description gets the focus).
    GridCell focus_field;
    int focus_scroll = 0;
    // Set by a call for the window to act on once it returns (cleared as each call starts):
    // where the focus goes now (the grid has already been scrolled in the Document) ...
    std::optional<GridCell> move_focus;
    // ... and what the cell that was left shows now, when the check changed it (a
    // picker's choice, a description blanked); the window shows it whether or not the
    // cell was accepted.
    std::optional<std::string> field_text;
    // ... and the captions of the totals when the call worked them out again.
    std::optional<TotalsView> totals;
};

// The line keys.
enum class LineKey { f4, f5, ctrl_r, f8, ctrl_f, f9, f12, other };

// Messages of the line checks that no other place gives.
inline constexpr const char* line_limit_text = "A document holds at most 899 lines.  ";
inline constexpr const char* no_room_text =
    "There is no room for more lines on this document: it holds at most 899 lines.  ";
// The price check's refusal of a negative price each, given again by the save (tran_save).
inline constexpr const char* negative_price_text =
    "You can not enter a negative value?  If you are crediting an item, enter a negative figure for the quantity "
    "instead.  ";

struct StockPriceData;

class LineEditor {
public:
    LineEditor(const Book& c, Document& d, const DocumentSettings& s, const LineCustomer& customer, LineEntry& e,
               LineUser& user);

    // Sales analysis code, tax code and description left with `typed` in the cell.
    bool valid_s(int row, std::string_view typed);
    bool valid_t(int row, std::string_view typed);
    bool valid_d(int row, std::string_view typed);
    // The stock item picker of a row (its find label, F8, Ctrl+F).
    void find_sku(int row);
    // Quantity and price each left with `typed`.
    bool valid_q(int row, const Decimal& typed);
    bool valid_e(int row, const Decimal& typed);
    // A line key pressed in a field of the row; true when it was one of the line keys
    // and is consumed.
    bool invoice_text(LineKey key, int row);

private:
    struct Item;
    bool complete_analysis(DocLine& l, std::string_view code);
    bool stock_line(int row, DocLine& l, Item& item, const DocLine& before);
    // The steps of a stock line.
    bool check_stock_available(DocLine& l, const Item& item, const DocLine& before);
    void take_item_attributes(DocLine& l, const Item& item);
    void price_new_item(DocLine& l, const Item& item, const StockPriceData& price, const Decimal& qty);
    bool cost_item_line(int n, DocLine& l, const Item& item, const StockPriceData& price, const Decimal& qty,
                        const DocLine& before);
    int add_item_lines(int row, int n, const Item& item, const Decimal& qty);
    void focus_below_added(int row, int added);
    void focus_after_pick(int row);
    void copy_line(int row);
    void recall_line(int row);
    void standard_text(int row);
    bool beyond_limit(int line, bool has_value);
    void tell(std::string text, std::string title, LineIcon icon);
    void run_totals();
    void start();  // a call begins: nothing yet for the window to act on
    std::string kind_word() const;

    Book c_;
    Document& d_;
    const DocumentSettings& s_;
    const LineCustomer& customer_;
    LineEntry& e_;
    LineUser& user_;
};

}  // namespace acc::sales

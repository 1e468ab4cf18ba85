// The stock movement list: the movements of a date range newest first (sc_mo order 5
// walked descending from the last movement of the To date), optionally only one movement
// type, one customer's or supplier's, or the items of one manufacturer. Each listed
// movement is one fixed-width row (date, item, account, type, quantity, value each and
// total, marked a selling or a cost value) followed by its data key. A screen is read at a
// time (MovementPages): without an account or manufacturer in one pass over the date
// order; one account's through the account's own order (its code, then the date); the
// items of one manufacturer by a walk of the few fields the filters look at, only the
// screen's rows then read with what they show. Printing and the spreadsheet walk the
// whole range in one pass. Reads only.
//
//   MovementPages pages(20);
//   pages.reset(filter);
//   rows = pages.read(book, 0);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::stock {

using frame::Book;

struct MovementFilter {
    Date from{}, to{};
    int type = 0;                // 0: every type; else the movement type listed
    std::string acode{};         // the chosen account's internal code; empty: every movement
    std::string manufacturer{};  // a manufacturer code (mc_manf); empty: every item
};

namespace movement_list {
inline constexpr size_t row_width = 142;    // the visible row; the data key follows
inline constexpr size_t narrow_width = 96;  // printed while the window is narrow
inline constexpr size_t key_width = 25;
inline constexpr const char* heading =
    "Date     Stock Code          Description                        A/c     Type           Quantity          "
    "Value Each       Total Value  ValType";
inline constexpr const char* none = "No stock movements.";
// What a page reads of each movement.
const std::vector<std::string_view>& fields();
}  // namespace movement_list

// One listed movement as its row and the spreadsheet show it.
struct MovementLine {
    Date date;
    std::string sku, desc;     // desc whole (the row shows its first 35 characters)
    std::string account;       // the visible account code (8), blanks, or "?" and blanks
    std::string type_text;     // 13 characters
    Decimal qty;               // signed
    Decimal each, total;       // total without its sign
    bool sale = false;         // a selling value ("Sale"), else a cost ("Cost")
    std::string scode, mref, acode;
    int type = 0;
};

// The row of a listed movement: 142 characters, then its data key: mo_scode, mo_mref,
// mo_acode and the type as one digit.
std::string movement_list_row(const Book& c, const MovementLine& l);
// The data key of a row (empty codes and type 0 for a row without one).
struct MovementRowKey {
    std::string scode, mref, acode;
    int type = 0;
};
MovementRowKey movement_row_key(std::string_view row);

// The list one screen at a time, read from order 5 newest first; each screen begins where
// the one before it ended (at the key of its first row), so a screen costs the rows it
// passes over and shows, however long the range.
class MovementPages {
public:
    explicit MovementPages(int page_rows) : page_rows_(page_rows) {}
    // Starts the list again over the filter (none when To is before From).
    void reset(MovementFilter f);
    // The rows of page n (0-based; a page not reached yet gives the last one read), each
    // with its data key.
    std::vector<std::string> read(const Book& c, int n);
    int page() const { return page_; }
    bool has_next() const { return page_ + 1 < static_cast<int>(starts_.size()); }
    const MovementFilter& filter() const { return f_; }

private:
    int page_rows_;
    MovementFilter f_;
    std::vector<std::string> starts_;  // the key of each page's first row; empty: from the To date
    int page_ = 0;
};

// Every listed movement of the range in the list's order, in one pass; fn returns false
// to stop.
void sc_movement_walk(const Book& c, const MovementFilter& f, const std::function<bool(const MovementLine&)>& fn);

}  // namespace acc::stock

// The build of an order from stock levels: the order's supplier's items that are due for
// re-ordering, each with the quantity its stock levels ask for, costed as line entry
// costs, followed by its text lines, sorted by stock code. Reads the supplier's part
// records (sc_mc, in part code order), the items' data and stock code records; writes
// nothing.
//
//   auto options = po_build_options(picked);          // the dialog's "11" .. "34"
//   PoBuilt built = po_build_order(book, party, *options, last_used);
//   ... the window places built.lines after its last line with a stock code ...
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "purchase/po_line_entry.h"
#include "purchase/po_lines.h"

namespace acc::purchase {

// The dialog's two choices: which of the supplier's items are considered (1 those it is
// the preferred supplier of, 2 those it is the cheapest for, 3 all), and when an item
// goes on order (1 stock at or below the reorder level, 2 below it, 3 at or below the
// minimum level, 4 below it).
struct PoBuildOptions {
    int select = 1;
    int test = 1;
};
// The options of the dialog's text; nothing for an empty (cancelled) or unknown one.
std::optional<PoBuildOptions> po_build_options(std::string_view text);

struct PoBuilt {
    // The lines collected, sorted: columns 1 to 14, 23 and 24 filled, the rest blank.
    std::vector<PoLineRow> lines;
    // More were collected than fit below line 999 after `last_used`.
    bool too_many = false;
};

// `last_used`: the order's last line with a stock code (0 none). The scan stops once
// the lines collected reach line 999; an item's text lines are collected with it.
PoBuilt po_build_order(const Book& c, const PoLineParty& party, const PoBuildOptions& o, int last_used);

// The order's last line with a stock code; 0 when none has one.
int po_last_coded_line(const PoLines& lines);
// Places built lines after the last line with a stock code (the lines below it without
// one are written over): columns 1 to 14, 23 and 24, the others kept, as far as line
// 999. How many were placed.
int po_place_built(PoLines& lines, const std::vector<PoLineRow>& built);

inline constexpr std::string_view po_build_limit_text =
    " lines of stock that require ordering!  Purchase Order is limited to a maximum of 1,000 lines.  Only the first "
    "1,000 items are listed on this order.  ";

}  // namespace acc::purchase

// The entry window's line entry: the code typed on a line resolved to a stock item (the
// supplier's part code, then the stock code, then a barcode; one supersession step), the
// line filled from the item and costed in the order's currency with its cost trace, the
// extra lines an item brings, and inserting and deleting lines. The resolution and the
// fill read the stock tables and the supplier's part records; nothing is written.
//
// The array holds 999 lines: an insert while line 999 is in use is refused (nothing is
// dropped), and extra lines that would pass line 999 are not written but counted.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "platform/sys/decimal.h"
#include "purchase/po_lines.h"
#include "purchase/po_settings.h"

namespace acc::purchase {

// What the line entry knows of the order.
struct PoLineParty {
    std::string supplier;       // internal code (8); blank while none is chosen
    std::string supplier_curr;  // the supplier's currency; empty: the company's
    std::string taxxmpt;        // the supplier's tax exemption code; empty: none
    std::string company_curr;
    Decimal rate = Decimal(1);  // of the order's currency
    PoSettings settings;
};

// A supplier part record (sc_mc) as the costing reads it.
struct PoPartRecord {
    std::string mcode, curr, pdcode;
    Decimal pcost, lcost, clcost, costper = Decimal(1), retail, retper = Decimal(1), uoi = Decimal(1);
};

// The fields of an item (sc_sf and sc_st) that fill a line.
struct PoItem {
    std::string sku, desc, pacode, pdcode, unit, bin1, bin2, bin3, cncode;
    std::array<std::string, 4> extra;
    Decimal taxcode, cost, cstper, retail, retper, weight, solvent;
};

// What a typed code names.
struct PoCode {
    enum class Found { blank, item, none, no_data };
    Found found = Found::blank;
    std::string typed;            // upper case, at most 20 characters
    std::string scode;            // the item's internal code
    bool as_part_code = false;    // typed as the supplier's part code
    bool archived = false;        // the item is archived
    std::optional<PoPartRecord> part;  // the line's supplier part record
    PoItem item;                       // found: the item as read
};
PoCode po_resolve_code(const Book& c, const PoLineParty& p, std::string_view typed);

// Fills array row i from the item of `code` (found) and costs it; returns how many of its
// extra lines found no room below line 999.
int po_fill_line(const Book& c, PoLines& lines, int i, const PoCode& code, const PoLineParty& p);

// An amount for `by` units as the amount of one (a divisor of 0 or below taken as 1).
Decimal po_per(const Decimal& amount, const Decimal& by);
// A tax code's number as a line holds it: two characters, right-aligned.
std::string po_tax_text(const Decimal& n);

// The three bin locations that are not empty, joined with ":".
std::string po_bins(const std::string& a, const std::string& b, const std::string& c);

inline constexpr std::string_view line_999_text =
    "Line 999 is in use: no line can be inserted.  Delete a line below first.  ";
// Makes line i blank, moving the lines below down one; refused (false, nothing moved)
// while line 999 is in use.
bool po_insert_line(PoLines& lines, int i);
// Removes line i, moving the lines below up one; line 1,000 becomes blank.
void po_delete_line(PoLines& lines, int i);

}  // namespace acc::purchase

// The lists of the stock item window's pages, built from the tables without a window: an
// item's movements, sales, purchases, purchase order lines, quotes, reservations, supplier
// parts, associated items, supersessions, alternatives and customer special prices.
//
// Each list is a walk of one table in its order, one fixed-width row per record that
// qualifies (columns by character count, for the fixed-pitch list font), with the
// reference data the page's buttons read back beside each row. A walk stops at the
// list's cap and says so (`capped`). A related record that has gone shows in the row
// ("Not found?", "P/O not found?") or leaves the row out, as each list says. Nothing is
// written and no lock is taken.
//
//   const ItemList l = sc_list_movements(book, scode);
//   for (const ItemListRow& r : l.rows) list.add_row(r.line);   // r.ref: mo_mref
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/procs/data_access.h"
#include "platform/sys/date.h"
#include "platform/sys/value.h"

namespace acc::stock {

using frame::Book;

// A cell of the spreadsheet of a list: a value (text, number or date) and its format
// ("R" right-aligned, "D6" a number with 6 decimals, empty: as it comes).
struct ListCell {
    Value value;
    std::string format;
};

struct ItemListRow {
    std::string line;  // as shown
    std::string ref;   // the reference data of the row (empty: none)
    std::vector<ListCell> cells;  // only when asked for
};

struct ItemList {
    std::vector<ItemListRow> rows;
    bool capped = false;  // more records qualified than the cap lets through
};

// What a walk is asked for: the spreadsheet cells of each row, a cap below the list's
// own (0: the list's own), and for the sales list a range of dates.
struct ListWanted {
    bool cells = false;
    size_t cap = 0;
    Date from{}, to{};  // the sales list: only the movements dated within (blank: no bound)
};

// The lists' headings (their column captions) and caps.
namespace item_list {
inline constexpr const char* movements_heading = "Date        Quantity  Transaction/Reference";
inline constexpr const char* sales_heading = "Date          Quantity    Price Each  Type     Ref.    Customer";
inline constexpr const char* purchases_heading = "Date          Quantity     Cost Each  Reference      Supplier";
inline constexpr const char* purch_orders_heading =
    "Date         P/O  Status               Ordered      Received      Invoiced       Each";
inline constexpr const char* quotes_heading = "Date         Price  Customer/Reference";
inline constexpr const char* reserved_heading = "Date         Price  Quantity  Customer/Reference";
inline constexpr const char* suppliers_heading = "A/c       Supplier                                Part Code";
inline constexpr const char* associated_heading =
    "Part Code           Description                                Usual Quantity";
inline constexpr const char* supercessions_heading = "Part Superseded     Description";
inline constexpr const char* alternatives_heading = "Alt. Part Codes     Description";
inline constexpr const char* special_heading = "A/c       Customer                               Value  Type      Review";

inline constexpr size_t movements_cap = 65'000, sales_cap = 65'000, purchases_cap = 10'000, special_cap = 10'000,
                        other_cap = 1'000;
// The reservations' reference data stands after this many entries of the window's
// array, so that the quotes' and the reservations' can be held at once.
inline constexpr size_t reserved_ref_base = 30'000;
// Width of a purchase list row in cost order (the supplier's name cut to 45).
inline constexpr size_t purchases_cost_width = 98;
// Where the superseded item's internal code stands in a supersession row (from 1).
inline constexpr size_t supercession_code_at = 66;

// The spreadsheet's column heads of the four lists that write cells (a head with "R"
// right-aligned).
struct SheetHead {
    const char* text;
    bool right;
};
inline constexpr SheetHead movements_sheet[] = {{"Date", false}, {"Quantity", true}, {"Transaction/Reference", false}};
inline constexpr SheetHead sales_sheet[] = {
    {"Date", false}, {"Quantity", true}, {"Price Each", true}, {"Type", false}, {"Customer", false}};
inline constexpr SheetHead purch_orders_sheet[] = {{"Date", false},    {"P/O", false},     {"Status", false},
                                                   {"Ordered", true},  {"Received", true}, {"Invoiced", true},
                                                   {"Each", true}};
inline constexpr SheetHead special_sheet[] = {
    {"A/c", false}, {"Customer", false}, {"Value", true}, {"Type", false}, {"Review", false}};
}  // namespace item_list

// The movement text of a movement type (type 8 and 9 followed by the job code), 22 wide.
std::string movement_text(int type, std::string_view job_code);

// All movements, newest first (within a date the last written first). Ref: mo_mref.
ItemList sc_list_movements(const Book& b, const std::string& scode, ListWanted w = {});
// The sales (types 1, 2, 8, 9), newest first. Ref (26): mo_href, mo_acode, mo_type in 2,
// mo_mref.
ItemList sc_list_sales(const Book& b, const std::string& scode, ListWanted w = {});
// The receipts from suppliers (type 3): newest first, or in `cost_order` those of the
// last 12 months before the working date, cheapest first (equal costs newest first).
// Ref (16): mo_href, mo_acode.
ItemList sc_list_purchases(const Book& b, const std::string& scode, bool cost_order, ListWanted w = {});
// The purchase order lines, highest order code first; `status_texts` the order status
// texts of statuses 1 to 5 (13 characters each). Ref: the order's record number in 10,
// empty when the order has gone.
ItemList sc_list_purch_orders(const Book& b, const std::string& scode, std::span<const std::string_view> status_texts,
                              ListWanted w = {});
// Quotes (rq_type 1), and live reservations (rq_type 2 with a quantity, not cancelled),
// newest first. Ref: the record number in 8 (the caller puts the reservations' at
// reserved_ref_base + row).
ItemList sc_list_quotes(const Book& b, const std::string& scode, ListWanted w = {});
ItemList sc_list_reserved(const Book& b, const std::string& scode, ListWanted w = {});
// Supplier parts by supplier and part code. Ref (16): the record number in 8, mc_acode.
ItemList sc_list_suppliers(const Book& b, const std::string& scode, ListWanted w = {});
// Associated items (links "A" the item owns). Ref (16): xr_xcode, the link's record
// number in 8.
ItemList sc_list_associated(const Book& b, const std::string& scode, ListWanted w = {});
// Supersession aliases of the item; the alias's internal code at position 66 of the row.
ItemList sc_list_supercessions(const Book& b, const std::string& scode, ListWanted w = {});
// Alternatives ("E") in both directions, one cap for both. Ref: the other item's code.
ItemList sc_list_alternatives(const Book& b, const std::string& scode, ListWanted w = {});
// Customer special prices by account code. Ref (16): ac_acode, the price's record
// number in 8.
ItemList sc_list_special(const Book& b, const std::string& scode, ListWanted w = {});

}  // namespace acc::stock

// The costs page's entry of one cost line: the checks of its fields, storing the line
// typed into the document's cost rows, deleting a free row, and the two writes the page
// leads to (the header's cost total when the list is rebuilt, the cost lines of a stored
// document left with changed costs). The checks read only; storing and deleting change
// the document in memory; each write is one transaction.
//
//   CostEntry e{.qty = Decimal(2), .desc = "Carriage", .each = Decimal(15)};
//   auto r = sales::save_cost_entry(book, doc, e, 0);   // appended as a free cost line
//   if (!r) tell(r.reason());                            // the description was empty
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"
#include "sales/sl_document.h"

namespace acc::sales {

inline constexpr const char* cost_no_description = "Can not save, you need to enter a description.  ";

// What the entry fields hold. `item_key` is the stock code field's hidden identity: the
// item's internal code (8), its sales analysis code (8) and its cost "per" quantity (12
// characters, 2 decimals); empty when no item is chosen.
struct CostEntry {
    std::string panal, sku, desc, supplier;  // supplier: the visible account code
    Decimal qty, each;
    std::string po_ref, item_key;
    std::string trace = "S";
};

// The hidden identity's parts, and the identity made from them.
std::string cost_item_key(std::string_view scode, std::string_view sacode, const Decimal& per);
std::string cost_key_scode(std::string_view key);
std::string cost_key_sacode(std::string_view key);
// The "per" of the key; 1 when the key has none or it is 0.
Decimal cost_key_per(std::string_view key);
// Quantity x (unit cost / per), to 2 places (a per of 0 counts as 1).
Decimal cost_line_value(const Decimal& qty, const Decimal& each, const Decimal& per);

// A field's check: `ok` off gives the field the mandatory colour; `caption` is the label
// beside it, `help` the help line.
struct CostFieldCheck {
    bool ok = true;
    std::string caption, help;
};

// The purchase analysis code (`ac_cd` type "R"); empty is accepted. `desc` the code's
// description when found.
struct PurchaseCodeCheck : CostFieldCheck {
    std::string desc;
};
PurchaseCodeCheck check_cost_purchase_code(const Book& c, std::string_view typed);

// The supplier by its visible account code (`pl_ac`); empty is accepted. `acode` the
// internal code when found.
struct CostSupplierCheck : CostFieldCheck {
    std::string acode;
    // The notice a supplier on stop, of concern or without a credit account gives; empty
    // for any other.
    std::string notice;
};
CostSupplierCheck check_cost_supplier(const Book& c, std::string_view typed);

// The visible account code of a supplier's internal code; empty when none has it.
std::string cost_supplier_accno(const Book& c, std::string_view acode);

// The stock code (SKU) of a free cost line: a superseded item gives way to the item that
// supersedes it. Found: `sku` what the field then shows, `key` the item identity, `desc`
// the item's description, `each` the cost of one "per" of the quantity by the valuation
// method (0 while the quantity is 0), `trace` its costing's letters. An empty code leaves
// a line without a stock item (trace "S").
struct CostItemCheck : CostFieldCheck {
    std::string sku, key, desc, trace = "S";
    Decimal each, per = Decimal(1);
    bool item = false;  // a stock item was chosen
};
CostItemCheck check_cost_item(const Book& c, std::string_view typed, const Decimal& qty);

// The rows the page lets a user change, by the row's kind and the document.
struct CostRowAccess {
    bool open = false;       // the row can be opened at all
    bool free = false;       // a free row (no document line carries its identifier)
    bool qty = false, sku = false, desc = false, supplier = false, each = false, panal = false, po_ref = false;
    bool can_delete = false; // rights aside
    std::string note;        // the page's note on what a change does
};
// Opening row `row`: a row whose identifier no document line carries any more becomes
// free (its identifier set to 0) as it is opened.
CostRowAccess open_cost_row(Document& d, const DocumentSettings& s, int row);
// A document whose stock cost lines may change (new, saved or under edit).
bool cost_stock_open(const Document& d);

// Stores the entry: appended as a free cost line while `d.new_cost` (its unit cost as first
// taken the one typed, its trace the entry's), else into row `row`. A free row takes its
// item from the entry's key; a linked one keeps its own. Marks the row changed, sums the
// document cost and ends the new line. Refused with `cost_no_description` when the
// description is empty, and when every cost row is in use; nothing changes then.
Result<int> save_cost_entry(const Book& c, Document& d, const CostEntry& e, int row);

// Removes free row `row` (the rows below move up) and sums the document cost; refused for
// a linked row.
Result<bool> delete_cost_row(Document& d, int row);

// The window's Delete, New, Next and Prev once an entry ends (Save, Clear, Delete Cost
// Item), by the document's state and the user's rights. `del` empty leaves Delete as it is;
// `navigate` off leaves New, Next and Prev (a new document, one under edit).
struct CostEntryEnd {
    std::optional<bool> del;
    bool navigate = false, new_doc = false;
};
CostEntryEnd cost_entry_end(const Book& c, const Document& d, bool open_period);

// The cost total of a stored document written to its header when it differs from the
// one stored (one transaction); nothing for a new document. True when it was written.
Result<bool> store_cost_total(const Book& c, Document& d);

// The cost lines of a stored document rewritten with its cost total (one transaction),
// for leaving it with changed costs; `d.costs_changed` is cleared once they are stored.
Result<bool> store_cost_lines(const Book& c, Document& d);

}  // namespace acc::sales

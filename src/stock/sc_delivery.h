// Delivery notes kept by stock itself: goods received from a supplier outside the purchase
// orders, and goods sent back to a supplier with a returns note. Nothing is posted to the
// purchase or nominal ledger.
//
//   DeliveryNote note{.acode = supplier, .dref = "DN 4411", .date = today};
//   note.lines.push_back({.qty = 4, .code = "BOLT", .desc = "Bolt M8", .each = n("1.25"), .scode = item});
//   auto saved = stock::sc_receive_note(book, note);
//   if (!saved) tell(saved.reason());        // nothing written
//
// Each save is one transaction: the header (sc_mh, source "SC"), the items a receipt makes,
// every line's movement (mo_source 12) with the item's figures and layers, and a receipt's
// supplier part records. The items' data records are held, waited for, before it opens and
// let go after the commit; a supplier part record another user holds (one attempt) keeps
// its last cost. A kill part-way leaves all of it or none. The low-stock warnings of the
// lines are told after the commit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/result.h"
#include "stock/sc_proc.h"

namespace acc::stock {

// The source of the movements of a stock delivery note (mo_source).
inline constexpr int delivery_note_source = 12;
// The most lines a note holds.
inline constexpr int delivery_note_lines = 100;

// One line of a note, as the delivery-note grid keeps it.
struct DeliveryLine {
    Decimal qty;             // positive; a line of 0 is skipped
    std::string code;        // the code as entered: the stock code or the supplier's part code
    std::string desc;        // up to 45 characters
    Decimal each;            // cost of one unit
    std::string scode;       // the item; empty on a receipt: an item made from code and desc
    Decimal price_a;         // receipt: the selling price (for price_b); return: the item's cost per
    Decimal price_b = 1;     // receipt: the selling price's per quantity
    Decimal proposed;        // the cost each as first found: another `each` was typed by hand
    std::string trace;       // the cost trace as found
};

struct DeliveryNote {
    std::string acode;       // the supplier (ac_acode)
    std::string dref;        // the supplier's reference
    Date date;               // received or sent back
    std::string altaddr;     // another name and address; its first line names the movements
    std::string notes;
    std::vector<DeliveryLine> lines;
};

struct NoteSaved {
    std::string href;                 // the stock document
    std::vector<std::string> mrefs;   // the lines' movements, in line order
    std::vector<std::string> scodes;  // the lines' items (made ones included), in line order
};

// The trace a line's movement stores: "S" added when the cost each was changed by hand.
std::string delivery_line_trace(const DeliveryLine& l);

// Receives a note into stock (document type 3). Per line: the item made when the line has
// none, its supplier part record (by the line's code as the supplier's part code, else the
// item's first of the supplier) taking the cost price, date received and type 4 unless it
// holds a later last cost or another user holds it, else a new one; the stock-in at the
// cost each times the part's cost per. Refused, with nothing written, when the supplier is
// not on file, the date is blank, there are more than 100 lines, a line's quantity is below
// 0, its item is missing or cannot be made (the refusal names the line), or an item is
// held by another user past the wait.
Result<NoteSaved> sc_receive_note(const Book& c, const DeliveryNote& note);

// Sends a note's lines back to the supplier (document type 4): each goes out of stock at
// the line's cost, so the movement, the note and the item's total cost agree. Refused as
// sc_receive_note is; a line without an item, or whose item or data record is missing,
// refuses the save, naming the line.
Result<NoteSaved> sc_return_note(const Book& c, const DeliveryNote& note);

// A stored note as its window shows it: the header and its movements in movement order
// (at most 100), each with its item and trace.
struct StoredLine {
    Decimal qty;  // as the movement holds it (a return's negative)
    std::string sku, desc, scode, trace;
    Decimal cost_price, cost_per = 1, cost;
};
struct StoredNote {
    std::string href, dref, acode, altaddr, notes;
    Date date;
    int type = 0;
    std::vector<StoredLine> lines;
};
std::optional<StoredNote> sc_read_delivery_note(const Book& c, std::string_view href);

// ---- The line grid's look-ups.

// How a note costs its lines: the method and last-cost flag handed to the supplier cost,
// whether the cost override is on (a receipt's slot 95; the supplier cost then decides
// even for a supplier's part code) and the decimals of cost.
struct NoteCostRule {
    int method = list;
    std::string last_cost = "Y";
    bool cost_override = false;
    int decimals = 2;
};
// The receipt's rule from the purchase order settings (slots 75, 86, 95 and 77); the
// return's is the method LIFO with the last cost.
NoteCostRule receipt_cost_rule(const Book& c);
NoteCostRule return_cost_rule(const Book& c);

// What a line's stock code resolved to.
struct NoteItem {
    enum class Found { item, none, no_data_record, alias_gone };
    Found found = Found::none;
    std::string scode, sku, desc;  // the item (sku and desc trimmed)
    std::string shown;             // what the stock code box shows: the code typed, or the item's code
    bool by_supplier_part = false;
    Decimal each;                  // the cost each by the cost rule, and its trace
    std::string trace;
    // From the item's data record: the panel's values and the columns the windows take.
    std::string location, extra;
    Decimal retail, retail_per = 1, cost_per = 1, in_stock, total_cost;
};
// Resolves a line's code for the supplier (blank: none). Typed: the supplier's part code
// first, then the stock code, then a bar code, an alias followed one step. Picked: the
// stock code chosen in the picker. The cost each follows the cost rule for `qty`.
NoteItem sc_resolve_note_code(const Book& c, const NoteCostRule& rule, std::string_view acode, std::string_view code,
                              bool typed, const Decimal& qty);

// The duplicate a receipt's reference may be: a note of the supplier's with the same date
// and reference (in capitals) from stock's own delivery notes.
bool sc_delivery_note_exists(const Book& c, std::string_view acode, Date date, std::string_view dref);

}  // namespace acc::stock

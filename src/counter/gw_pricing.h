// The part on view at the counter: what the parts page shows of the item the clerk chose,
// its price for the customer on the counter, and what selling or quoting it offers.
//
// - `select_item`: follows a supersession to the live item, logs the view ("P" entry),
//   works out the free quantity, the unit cost and the price matrix (retail, five bands,
//   the customer's special price; with and without tax), marks what item information
//   exists and lists the associated parts. Nothing of the page changes when the item has
//   no data record.
// - `reprice`: the matrix again for another customer, without a log entry.
// - `offered_price`: the price Sell and Add to Quote take from the matrix.
// - `sell_item`: the sale lines and the cost line of a sold part, in memory.
// - `append_log`: the counter log's entries ("P" part looked at, "L" lost sale).
// - the counter's pickers' rows: previously selected items, quoted items, alternatives.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "counter/gw_proc.h"

namespace acc::counter {

inline constexpr const char* no_item_data_text = "Stock item details could not be found?  ";
inline constexpr const char* no_item_data_title = "Lookup failed";
inline constexpr const char* supersession_caption = "SUPERCESSION";

// Rows of the price matrix and its columns.
inline constexpr int retail_row = 0, special_row = 6;
inline constexpr int ex_tax = 0, inc_tax = 1;

// One entry of the associated parts list: stock code (20), description (45), code (8).
struct AssociatedPart {
    std::string sku, desc, scode;
    std::string row() const;  // the 73 characters run together
};

// The customer on the counter as pricing reads it.
struct PricedFor {
    std::string acode;  // internal code (8)
    std::string band;   // ac_disc trimmed
    int status = 1;     // 5: an internal account
    bool internal() const { return status == 5; }
};
PricedFor priced_for(const Account& a);

// What the item's data record gives the page and the sale line.
struct ItemData {
    Decimal retail, retper, uoi, surchg, qty_pop, comm, weight, solvent;
    int taxcode = 0, ctype = 0;
    std::string sacode, pacode, sdcode, control, kit, barcode, cncode, qty_unt;
    std::array<std::string, 4> extra{};
    std::array<std::string, 3> bins{};
    bool has_notes = false;
};

// The item on view.
struct ItemOnView {
    std::string scode;         // internal code (8), after supersession
    std::string sku, desc;     // as held (20, 45)
    bool superseded = false;   // reached through an alias: "SUPERCESSION" is shown
    ItemData data;
    Decimal qty_stk;           // in stock less reserved
    Decimal average_cost;      // unit cost, 4 decimals
    std::string cost_trace;    // the costing's trace letters
    // [row][column]: row 0 retail, 1-5 bands, 6 the special price (-1: none).
    std::array<std::array<Decimal, 2>, 7> sell_price{};
    std::array<Decimal, 5> band_percent{};
    int discount_type = 1;     // of the special price: 1 discount, 2 markup
    Decimal discount_percent;
    int sp_type = 0;           // 1 to 3; 0 no special price
    std::string ncode;         // the nominal sales account
    bool images = false, alternatives = false, suppliers = false;
    std::vector<AssociatedPart> associated;
    bool has_special() const { return !sell_price[special_row][ex_tax].is_negative(); }
    Decimal retail_per() const { return retper_or_one(data.retper); }
    static Decimal retper_or_one(const Decimal& p) { return p.is_zero() ? Decimal(1) : p; }
};

// Selects the item of internal code `start`: the supersession walk (stopping at the first
// code met again), the "P" log entry and the pricing for `customer`. `from_associated`:
// the item was chosen from the associated parts list, whose entries `previous` keeps.
// Refused with no_item_data_text when the code reached has no data record (nothing
// logged; the caller keeps what it showed).
Result<ItemOnView> select_item(const Book& c, const PricedFor& customer, std::string_view start,
                               bool from_associated = false, const ItemOnView* previous = nullptr);
// The unit cost, matrix and special price of the item again, for another customer,
// without a log entry. False, the item left as it was, when its data record is gone.
bool reprice(const Book& c, const PricedFor& customer, ItemOnView& item);

// The price offered to the customer, in the column of `taxinc`.
struct Offer {
    Decimal price, per, percent;
    int kind = 1;  // 1 discount, 2 markup
};
// `selling`: Sell (an internal account is offered the unit cost); else Add to Quote.
Offer offered_price(const ItemOnView& item, const PricedFor& customer, bool taxinc, bool selling);

// What the sell dialog hands back, read from its 85 characters.
struct SellResult {
    Decimal qty, retail, amount, percent, price, surcharge;
    int kind = 1;
};
std::optional<SellResult> read_sell_result(std::string_view result);
std::string sell_result_text(const SellResult& r);

// Adds the sold part after the last line whose description is not blank: the part's line
// with its cost line (in memory), a line for each extra description and the surcharge
// line (slot 164's analysis code, when it is on file). Refused, nothing added, when the
// lines would pass line 100. Gives the first line added.
struct SellInput {
    SellResult result;
    Decimal per = Decimal(1);  // the offered price's per quantity
    bool taxinc = false;
    std::string overriding;  // sales analysis code that replaces the item's
    std::string taxxmpt;     // the customer's tax exemption code
};
Result<int> sell_item(const Book& c, Sale& s, const ItemOnView& item, const SellInput& in);

// The customer's overriding tax code (ac_taxxmpt), blank for none.
std::string customer_tax_exemption(const Book& c, std::string_view acode);

// ---- The counter log (gw_pc).

struct LogEntry {
    std::string type;   // "P" part looked at, "L" lost sale
    std::string scode;
    std::string acode;  // "L": the customer
    std::string text;   // "L": the reason
};
// Appends the entry with the user, today's date and the time of day.
void append_log(const Book& c, const LogEntry& e);

// ---- The pickers' rows.

// A date as the pickers list it: 8 characters, two-digit year.
std::string short_date(Date d, const DateFormat& f);
// This user's "P" entries, newest first, whose item is on file (89 characters each).
std::vector<std::string> previous_item_rows(const Book& c);
// Every quote (type 1) whose item is on file, newest first (140 characters each).
std::vector<std::string> quoted_item_rows(const Book& c);
// The alternatives of an item, both ways round (100 characters each).
std::vector<std::string> alternative_rows(const Book& c, std::string_view scode);

}  // namespace acc::counter

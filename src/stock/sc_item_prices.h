// The rules of the stock item window's Selling and Purchasing inputs: the band prices a
// sales discount code makes of Our Price, the checks of the five code fields (tax code,
// sales and purchase discount codes, sales and purchase analysis codes) with the
// description and help line each shows, and the checks of the money, quantity and Y/N
// inputs with their messages. Nothing here writes; the window wires the answers into its
// controls (colour, description, help line, message box).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "platform/sys/decimal.h"
#include "stock/sc_item.h"

namespace acc::stock {

using frame::Book;

using BandPrices = std::array<Decimal, 5>;

// A message box a check asks for.
struct CheckMessage {
    enum class Kind { exclamation, stop, question };
    std::string text, title;
    Kind kind = Kind::exclamation;
};

// The band prices of a sales discount code's rates: band n = retail x (1 - rate n / 100),
// rounded to 2 places. None when the retail price is below zero (the bands stay as
// they are).
std::optional<BandPrices> band_prices_from_rates(const Decimal& retail, const BandPrices& rates);

// ---- The five code fields.

// What the check of a code field shows. `editable`: the window's editable state (it
// validates and explains); read-only it only refreshes the description.
struct CodeCheck {
    bool valid = true;         // false: the mandatory colour (editable state only)
    bool found = false;        // the code's record exists
    std::string description;   // beside the field: the code's, "[not found?]", "[required!]" or empty
    std::string help;          // the help line (editable state); empty: cleared
    std::optional<CheckMessage> message;  // the tax code's "not found" box
    BandPrices rates{};        // a sales discount code found: its five rates
};
// `code` as typed: the tax code as its number, the others their 8 characters.
CodeCheck check_item_code(const Book& c, ItemCode kind, std::string_view code, bool editable);

// The check of the sales discount code with its effect on the band prices and on
// Copy 'Our Price'. `insert`: a new item not yet stored.
struct SalesDiscountCheck {
    CodeCheck code;
    bool copy_enabled = false;                 // Copy 'Our Price' (every other run disables it)
    std::optional<bool> bands_read_only;       // none: the bands keep their state
    std::optional<BandPrices> bands;           // the new band prices, when computed
    std::optional<CheckMessage> message;       // bands not recomputed: Our Price invalid
};
SalesDiscountCheck check_sales_discount(const Book& c, std::string_view code, const Decimal& retail, bool editable,
                                        bool insert);

// ---- The money, quantity and Y/N inputs (editable state).

enum class DetailsInput {
    retail,      // "Our Price"
    retail_per,  // selling "Price Per"
    uoi,         // "Unit of Issue"
    surcharge,
    commission,
    band,        // one of the five band prices
    qty_min,
    qty_max,
    qty_ord,
    cost,        // "Cost Price"
    cost_per,    // cost "Price Per"
    sell,        // "OK to Sell" (Y/N)
    nsi,         // "Non-stock Item" (Y/N)
    isa,         // "Item Still Available" (Y/N)
    comm_type,   // "Comm Type": 0 nothing chosen, else 1 to 3
};

struct InputCheck {
    bool valid = true;                    // false: the mandatory colour
    std::optional<CheckMessage> message;  // shown unless messages are suppressed
    bool recompute_bands = false;         // Our Price above zero: run the sales discount check
};
// A money, quantity or list input (the list index for Comm Type). `retail_mandatory`:
// the stock settings make Our Price mandatory.
InputCheck check_details_number(DetailsInput input, const Decimal& value, bool retail_mandatory = false);
// A Y/N input.
InputCheck check_details_flag(DetailsInput input, std::string_view value);
// While the user types in Our Price: whether it shows the mandatory colour.
bool retail_typing_invalid(const Decimal& value, bool retail_mandatory);

}  // namespace acc::stock

// The rules of the stock item window's header: what the check of the stock code field
// does with a typed code, how Find resolves a typed code (stock code, bar code, else the
// picker), the checks of the other header inputs and the split of the five description
// lines. Nothing here writes; the window acts on the answers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "platform/sys/decimal.h"
#include "stock/sc_item.h"
#include "stock/sc_item_prices.h"

namespace acc::stock {

using frame::Book;

// ---- The stock code field.

// What the window shows when the check of the stock code field runs.
enum class HeaderMode { empty, new_item, existing };
// Where the focus goes as the user leaves the field: by Tab or Enter, or by a click on
// the control the pointer rests on.
enum class Leaving { tab_or_enter, clear, ok, help, new_item, chge, elsewhere };

enum class CodeAnswer {
    ignore,     // nothing happens
    accept,     // the field is left as it is
    refuse,     // the focus stays in the field (with `message` when given)
    accept_new, // a new item's unique code: the inputs become editable, OK on
    find,       // the typed code is a request to go to that item (Find, focus not moved)
};
struct StockCodeCheck {
    CodeAnswer answer = CodeAnswer::accept;
    bool disable_save = false;    // Save is disabled first
    std::string message;          // "Stock item with that code already exists ...", or the code's fault
};
// `own_sku`: the stock code of the displayed item (existing mode).
StockCodeCheck check_stock_code(const Book& c, HeaderMode mode, std::string_view typed, std::string_view own_sku,
                                Leaving leaving);

// The title of the refusal message.
inline constexpr const char* code_exists_title = "Invalid input";

// ---- Find.

// A typed code resolved: the stock code chosen, or the picker to open with `start`.
struct Resolution {
    std::string sku;      // the chosen stock code (an alias's own code), empty when none
    bool picker = false;  // nothing matched: ask the picker
    std::string start;    // the picker's start text
};
// (1) the code as a whole stock code of sc_sf (live, archived or alias); (2) a bar code
// (the superseding item's code for an alias); (3) the picker.
Resolution resolve_stock_code(const Book& c, std::string_view typed);
// The item a stock code typed where an item is chosen (a kit's component, an associated
// item) leads to: the code as a stock code, else as a bar code; an alias leads to the item
// that supersedes it. None when nothing is found.
std::optional<StockCodeRecord> sc_typed_item(const Book& c, std::string_view typed);

// ---- The other header inputs (editable state).

enum class HeaderInput { item_type, control, kit, weight, solvent };
// Item type: `value` the list index (0 none chosen); weight and solvent: the number;
// control and kit: the text.
InputCheck check_header_number(HeaderInput input, const Decimal& value);
InputCheck check_header_flag(HeaderInput input, std::string_view value);

// The stock code of the item whose bar code this is (the whole code), empty when none;
// bar codes are looked up here whether or not stock code fields accept them.
std::string sku_of_bar_code(const Book& c, std::string_view barcode);

// The item a scanned bar code names. The scan is taken as its first 15 characters
// (padded with blanks), and the first item whose bar code begins with them is found, so
// a scan of up to 15 characters finds only the same bar code. `found` false: no item
// has such a bar code; `sku` empty with `found`: the item is not in the stock code list.
struct ScannedItem {
    bool found = false;
    std::string scode, sku;
};
ScannedItem scanned_item(const Book& c, std::string_view scanned);

// ---- More.

// The five description lines (45 characters each) as one text, and a 225-character
// answer split back into them; an answer of another length gives none.
std::string join_description_lines(const std::array<std::string, 5>& lines);
std::optional<std::array<std::string, 5>> split_description_lines(std::string_view text);

}  // namespace acc::stock

// Purchase discount codes (sc_dc records of type "P"): five discount bands off an item's
// retail price and five quantity breaks, read, saved and deleted as the purchase discount
// code window asks. The stock engine owns sc_dc and writes it; a purchase code keeps zero
// and blanks in the markup fields. Each write is one transaction; a refused write changes
// nothing and says why in the texts the window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

struct PurchaseDiscountCode {
    std::string code;  // dc_dcode, upper case
    std::string desc;
    Decimal rate[5], qtyb[5], qrte[5];
    std::string rateqb = "NNNNN";  // one "Y" / "N" per band
    std::string notes;
    Date cdate, udate;  // read back only: the save stamps them
    std::string cwho, uwho;
};

namespace purchase_discount_text {
inline constexpr const char* exists = "Purchase discount with that code already exists, please use a unique code.";
inline constexpr const char* not_found = "No purchase discount with that code can be found?";
inline constexpr const char* flag =
    "You must key in a Y or N.  Is a further Quantity Break discount allowed with this discount band?";
inline constexpr const char* view_only = "You have view only access to purchase discount codes.";
inline constexpr const char* no_delete = "You do not have the rights to delete purchase discount codes.";
}  // namespace purchase_discount_text

// The purchase discount code of that code; none when there is none (a sales code of the
// same name is another record).
std::optional<PurchaseDiscountCode> pl_read_purchase_discount(const Book& c, std::string_view code);

// Saves a new code (`is_new`) or the changes to an existing one, stamped with the book's
// date and user. Refused, with nothing written: a blank code, a new code a purchase
// discount already has, an existing code that is gone, a flag that is not "Y" or "N"
// (blank counts as "N"), a user with view-only access to stock.
Result<bool> pl_save_purchase_discount(const Book& c, const PurchaseDiscountCode& d, bool is_new);

// Deletes a purchase discount code. Refused while a stock item or a supplier part names
// it (saying how many), and for a user without delete rights in stock.
Result<bool> pl_delete_purchase_discount(const Book& c, std::string_view code);

}  // namespace acc::purchase

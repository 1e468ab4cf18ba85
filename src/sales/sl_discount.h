// Sales discount codes (sc_dc records of type "S"): reading, saving and deleting one, as
// the discount code window asks. Each write is one transaction; a refused write changes
// nothing and says why in the texts the window shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;
using frame::Result;

struct SalesDiscountCode {
    std::string code;  // dc_dcode, upper case
    std::string desc;
    Decimal rate[5], mark[5], qtyb[5], qrte[5];
    std::string rateqb = "NNNNN", markqb = "NNNNN";  // one "Y" / "N" per band
    int mmeth = 1;                                   // 1 FIFO ... 5 LAST
    std::string notes;
    Date cdate, udate;  // read back only: the save stamps them
    std::string cwho, uwho;
};

// The texts the discount code window and its engine calls show.
namespace discount_text {
inline constexpr const char* exists = "Sales discount with that code already exists, please use a unique code.";
inline constexpr const char* not_found = "No sales discount with that code can be found?";
inline constexpr const char* invalid_method = "Please select a valid method for calculating the cost.";
inline constexpr const char* flag_discount =
    "Allow an additional discount for quantity break (as specified below) on top of this discount? You must answer "
    "'Y' or 'N', but if you answer 'Y' be careful you do not end up discounting too heavily.  At the point of sale, "
    "if the price ends up below cost, a warning will be displayed.";
inline constexpr const char* flag_markup =
    "Allow an additional discount for quantity break (as specified below) on top of this mark up? You must answer "
    "'Y' or 'N', but if you answer 'Y' be careful you do not end up discounting too heavily.  At the point of sale, "
    "if the price ends up below cost, a warning will be displayed.";
inline constexpr const char* view_only = "You have view only access to sales discount codes.";
inline constexpr const char* no_delete = "You do not have the rights to delete sales discount codes.";
}  // namespace discount_text

// A quantity-break flag as stored: blank counts as "N"; "Y" and "N" (either case) stand;
// anything else is none.
std::optional<char> sl_discount_flag(std::string_view flag);

// The sales discount code of that code; none when there is none.
std::optional<SalesDiscountCode> sl_read_sales_discount(const Book& c, std::string_view code);

// Saves a new code (`is_new`) or the changes to an existing one, stamping the creation or
// the change with the book's date and user. Refused, with nothing written: a blank code,
// a new code already used by a sales discount, an existing code that is gone, a flag that
// is not "Y" or "N", a method outside 1 to 5, a user with view-only access to stock.
Result<bool> sl_save_sales_discount(const Book& c, const SalesDiscountCode& d, bool is_new);

// Deletes a sales discount code. Refused while a stock item names it (saying how many),
// and for a user without delete rights in stock.
Result<bool> sl_delete_sales_discount(const Book& c, std::string_view code);

}  // namespace acc::sales

// A supplier's factors (pl_fa): the companies its invoices are assigned to, paid instead
// of the supplier, each with its own address, payment and bank details and contacts.
// The bank details are sealed under the company's data key as the supplier's are, and
// masked but for their last four characters to a user who may not change suppliers.
// Every write is one transaction; a refused write changes nothing.
//
//   std::string code = pl_new_factor_code(book);          // taken at once: contacts may
//   Factor f; f.fcode = code; f.acode = acode; ...        // be added before the save
//   pl_save_factor(book, f, true);                        // or pl_abandon_factor(...)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

struct Factor {
    std::string fcode, acode;
    std::string name, addr[5], pcode, tel1, tel2, fax1, fax2, email, web, country, pmcode, payable;
    std::string iban, bic, bsort, baccnt;  // clear (masked when bank_masked)
    std::string accref, notes, payins;
    std::string dflt;  // "Y", "N", blank when never set
    Date cdate, udate;  // read back only: the save stamps them
    std::string cwho, uwho;
    bool bank_masked = false;
};

namespace factor_text {
inline constexpr const char* view_only = "You have view only access to the purchase ledger.";
inline constexpr const char* no_delete = "You do not have the rights to delete in the purchase ledger.";
inline constexpr const char* no_supplier = "Supplier record could not be found?     ";
inline constexpr const char* no_factor = "Factor details record could not be found?     ";
inline constexpr const char* no_name = "Please enter the factor's name.";
inline constexpr const char* default_yn = "You must answer 'Y' or 'N' to whether this factor is the default factor.  ";
inline constexpr const char* other_held =
    "Another factor of this supplier is in use by another form or user, so the default factor cannot be "
    "changed now.  Please try again later.";
inline constexpr const char* contact_held =
    "A contact of this factor is in use by another form or user; the factor was not deleted.  Please try again later.";
inline constexpr const char* no_key = "The bank details cannot be stored: the company's data key is not available.";
}  // namespace factor_text

// The factor of that code, its bank details opened.
std::optional<Factor> pl_read_factor(const Book& c, std::string_view fcode);
// A supplier's factors in code order, at most `limit` (the bank details left out).
std::vector<Factor> pl_factors_of(const Book& c, std::string_view acode, size_t limit = 1000);
// The supplier's factor list row: "*" for the default factor, else a blank, then the
// name, address lines and post code joined by ", ", 250 characters.
std::string pl_factor_row(const Factor& f);

// Takes the code of a new factor from its counter at once.
std::string pl_new_factor_code(const Book& c);
// Saves a new factor (`is_new`, with the code taken) or the changes to an existing one,
// stamping it with the book's date and user. A default flag "Y" on a factor not yet the
// default sets every other factor of the supplier to "N" in the same transaction,
// refused while another form or user holds one of them. A bank detail not changed keeps
// its sealed text. Refused with nothing written: a view-only user, an unknown supplier or
// factor, a code in use, an empty name, a default flag other than "Y", "N" or blank.
Result<bool> pl_save_factor(const Book& c, const Factor& f, bool is_new);
// Deletes a factor with its contacts and their channels in one transaction.
Result<bool> pl_delete_factor(const Book& c, std::string_view acode, std::string_view fcode);
// Abandons a new factor not yet saved: removes the contacts added under its code and
// their channels and gives the code back when nobody took one since. True when given back.
Result<bool> pl_abandon_factor(const Book& c, std::string_view acode, std::string_view fcode);

}  // namespace acc::purchase

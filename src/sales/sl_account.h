// The customer account record (sl_ac) as the customer account window writes it: read,
// check, save (new or changed), archive, delete and change of the visible code. Each
// write is one transaction; a refused write changes nothing and says why, naming the
// field. The balances (`ac_balance`, `ac_balvat`) and the turnover are never written here:
// postings, deletions and allocations own them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "sales/sl_contacts.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class Borrowed;
}

namespace acc::sales {

using frame::Book;
using frame::Result;

struct Customer {
    std::string acode;  // internal code; blank for a new customer until saved
    std::string accno;  // visible code, upper case
    std::string name;
    std::array<std::string, 5> addr;
    std::string pcode, country, tel1, tel2, fax1, fax2, email, web;
    int status = 1;        // 1 normal ... 5 internal
    bool archived = false;  // ac_archive "A"
    int termst = 1, terms = 0;
    Decimal credit;
    std::string cauth;
    Date ldate;  // when the credit limit was last set (the save stamps a change)
    std::string curr, dept, srep, disc;
    Decimal discp, eper;
    int edays = 0;
    std::string taxxmpt, taxref, comref;
    bool cis = false, po_req = false, stmnt = true;
    std::array<std::string, 5> bus;
    std::string layouts;  // 23 slots of 5 characters
    std::string link;
    std::string notes;
    bool operator==(const Customer&) const = default;
};

// What the window shows beside the record and never writes.
struct CustomerFigures {
    Decimal balance, balvat;
    Date cdate, udate;
    std::string cwho, uwho;
};

namespace account_text {
inline constexpr const char* view_only = contact_text::view_only;
inline constexpr const char* no_delete = "You do not have the rights to delete customer accounts.";
inline constexpr const char* not_found = "Customer account not found?  ";
inline constexpr const char* blank_code = "Please enter an account code for the customer.";
inline constexpr const char* code_used = "This account code is already used by another customer.";
inline constexpr const char* code_control = "The account code can not hold a control character.";
inline constexpr const char* no_name = "Please enter the customer's name.";
inline constexpr const char* live = "This customer account has transactions, unposted batch lines or a balance and can not "
                                    "be deleted.  Archive the account instead?";
inline constexpr const char* code_changed = "Customer account code changed";
}  // namespace account_text

// A new customer's record with the defaults: status 1, the base currency, the company's
// country, statements "Y", terms type 1, no construction-industry deduction.
Customer sl_new_customer(const Book& c);

std::optional<Customer> sl_read_customer(const Book& c, std::string_view acode);
std::optional<CustomerFigures> sl_customer_figures(const Book& c, std::string_view acode);

// Whether a visible code follows the format of new customer codes (settings slot 7: "A"
// a letter, "9" a digit, at most its length); any code for a blank format.
bool sl_code_follows_format(std::string_view code, std::string_view format);

// The first fault of a record, naming the field; none when it may be saved. A new
// record's code must follow the code format; a used visible code is refused.
std::optional<std::string> sl_check_customer(const Book& c, const Customer& cu, bool is_new);

// Saves a new customer (blank acode: the internal code from counter slot 6, the created
// stamps) or the changes to one (the updated stamps), name and address in upper case
// when settings slot 18 says so. The checks run again inside the transaction, so two
// users cannot both take one visible code. Refused for a view-only user, and for text
// that is not UTF-8 or wider than its field (naming the field), writing nothing. The internal
// code on success.
Result<std::string> sl_save_customer(const Book& c, const Customer& cu);

// Archives ("A") or brings back a customer.
Result<bool> sl_archive_customer(const Book& c, std::string_view acode, bool archive);

// Whether a customer has live transactions: a transaction header that is not deleted,
// an unposted batch line naming its visible code, or a balance.
bool sl_customer_in_use(const Book& c, std::string_view acode);

// Deletes a customer without live transactions: its delivery addresses, contacts and
// their channels, its turnover records and then the record itself, stamped with the
// user who deleted it. Refused (account_text::live) otherwise.
Result<bool> sl_delete_customer(const Book& c, std::string_view acode);

// Gives a customer another visible code. Refused: a blank code, a code another customer
// has, and while a table holds the old visible code (customer special prices, unposted
// batch lines), naming it. Every other record refers to the internal code and stays as
// it is. Writes a diary entry of the change.
Result<bool> sl_change_customer_code(const Book& c, std::string_view acode, std::string_view new_accno);

// Whether a batch line of that ledger ("S", "P") not yet posted, or one whose batch is
// gone, names the visible code; read through the caller's tables.
bool unposted_batch_line(frame::Borrowed& tables, std::string_view ledger, std::string_view accno);

// The back-link of a supplier account to its customer: the customer's ac_link set to
// the supplier's internal code, when the customer exists and its record is had at the
// first attempt; false otherwise, writing nothing. Joins the caller's transaction.
bool sl_link_supplier(const Book& c, std::string_view customer_acode, std::string_view supplier_acode);

}  // namespace acc::sales

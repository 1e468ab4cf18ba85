// The supplier account record (pl_ac) as the supplier account window reads and writes
// it: the read (the record with its code descriptions, exchange rate and six years of
// turnover), a new supplier's defaults, and the save, one transaction that writes the
// record, its diary events, its archive stamps and the linked customer's back-link;
// the delete and the change of the visible code; the supplier's own additional contact
// channels; the construction-industry details. Each write is one transaction; a refused
// one changes nothing and says why, naming the field or the record. The balances and
// the soft lock are never written here.
//
// The bank details (IBAN, sort code, account number) are held sealed under the
// company's data key; the Supplier struct carries them in the clear, and the read
// shows them masked but for their last four characters to a user who may not add or
// change purchase-ledger records.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/sl_contacts.h"

namespace acc::purchase {

using frame::Book;
using frame::Result;

struct Supplier {
    std::string acode;  // internal code; blank for a new supplier until saved
    std::string accno;  // visible code, upper case
    std::string name;
    std::array<std::string, 5> addr;
    std::string pcode, country, tel1, tel2, fax1, fax2, email, web;
    int status = 1;         // supplier_status
    bool archived = false;  // ac_archive "A"
    std::string comref, taxref, payable;
    std::string iban, bic, bsort, baccnt;  // bank details, in the clear
    int termst = 1, terms = 0;             // terms_type; days, or months for type 4
    Decimal credit;                        // whole units
    std::string curr, pmcode, accref, payins, disc;
    std::string taxxmpt;  // as typed or stored: " 1" and "1" are one code
    std::string panal, dept;
    std::string link;  // the linked customer's internal code; blank when none
    Decimal eper;      // early settlement, percent
    int edays = 0;
    std::string notes;
    bool operator==(const Supplier&) const = default;
};

// What a code of the record is called in the general code table, as the window shows it
// beside the code; `bad` when the input shows the mandatory colour.
struct CodeText {
    std::string text;
    bool bad = false;
    bool operator==(const CodeText&) const = default;
};

// A supplier as the window shows it.
struct SupplierRead {
    Supplier supplier;
    bool bank_masked = false;  // the bank details are masked for this user
    Decimal balance, balvat;
    Date cdate, udate, adate;
    std::string cwho, uwho, atime, awho;
    std::string rlock;  // the soft lock's stamp as stored
    // Load step 9: "[none]" / "[not found?]" marks.
    CodeText country, pmcode, curr, taxcode;
    Decimal exchange_rate = Decimal(1);  // of the supplier's currency
    bool foreign = false;                // the currency is not the base currency
    std::string link_accno;              // the linked customer's visible code; blank when gone
    // Turnover of the current year (app_year) and each of the five before it.
    std::array<Decimal, 6> ytd;
};

// A new supplier's starting values and its mandatory inputs.
struct NewSupplier {
    Supplier supplier;
    // The code descriptions, with "Not found?" for a code that is missing.
    CodeText country, curr, taxcode;
    // Settings slot 69, "M": 0 address lines 1 to 3, 1 post code, 2 telephone 1,
    // 3 telephone 2, 4 fax 1, 5 fax 2, 6 web, 7 e-mail, 8 tax registration number.
    std::array<bool, 9> mandatory{};
};

namespace supplier_text {
inline constexpr const char* view_only = "You do not have the rights to add or change supplier accounts.";
inline constexpr const char* not_found = "Supplier account not found?  ";
inline constexpr const char* blank_code = "Please enter an account code for the supplier.";
inline constexpr const char* code_used = "This account code is already used by another supplier.";
inline constexpr const char* code_control = "The account code can not hold a control character.";
inline constexpr const char* no_name = "Please enter the supplier's name.";
inline constexpr const char* locked =
    "Account record locked by another user or form, can not proceed with saving data until its released.";
inline constexpr const char* no_key =
    "The bank details can not be saved: the company's data key does not open on this installation.";
inline constexpr const char* none = "[none]";
inline constexpr const char* not_found_mark = "[not found?]";
inline constexpr const char* none_specified = "(none specified)";
inline constexpr const char* new_not_found = "Not found?";
inline constexpr const char* no_delete = "You do not have the rights to delete supplier accounts.";
inline constexpr const char* live =
    "This supplier has current transactions, or history transactions within the minimum keep period, and can not be "
    "deleted.";
inline constexpr const char* empty_code = "You can not have an empty A/c Code.  ";
inline constexpr const char* code_taken = "This account code already used by another supplier.     ";
inline constexpr const char* code_changed = "Supplier account code changed";
}  // namespace supplier_text

// A new supplier with the defaults of the supplier defaults settings: status 1, the
// country (slot 58), payment type (59), terms type (65), currency and credit period
// (66), credit limit (67), tax code (78) and the mandatory inputs (69).
NewSupplier pl_new_supplier(const Book& c);

// The supplier by internal code, or by visible code (whole, any case); none when there
// is no such supplier. No table is left positioned.
std::optional<SupplierRead> pl_read_supplier(const Book& c, std::string_view acode);
std::optional<SupplierRead> pl_read_supplier_by_accno(const Book& c, std::string_view accno);

// Saves a new supplier (blank acode: the internal code from counter slot 56 and the
// created stamps) or the changes to one (the updated stamps and the diary events of
// status, registration number, tax reference, terms type, credit period and credit
// limit, in that order), in one transaction. Before it: the record's lock, waited for a
// bounded time, else refused (supplier_text::locked). The values the window would show
// in the mandatory colour are corrected as the window's save does (an unknown country:
// the company's; payment type, analysis code, department, tax code, discount band or
// customer link unknown: empty; a status or terms type out of range: the first entry);
// an empty currency is the base currency. Refused, writing nothing: a view-only user, a
// blank or used visible code (checked again inside the transaction), a blank name, an
// unknown currency, a negative credit period or limit, a value wider than its field, and
// a bank detail when no data key opens. The linked customer gets this supplier's code in
// its ac_link when its record can be locked at the first try. The internal code on
// success.
Result<std::string> pl_save_supplier(const Book& c, const Supplier& s);

// Whether the supplier may be deleted by what it holds: no current transaction, and no
// history transaction or the newest one dated before the keep date (app_keep_date).
// Deleted and proforma transactions do not count. The user's right is not looked at.
bool pl_supplier_deletable(const Book& c, std::string_view acode);

// Deletes a supplier that pl_supplier_deletable allows, with everything the purchase
// ledger holds for it: factors, contacts, turnover, every transaction with its lines,
// tax rows, accrual rows and allocations both ways, remittance advices with their lines,
// the additional contact channels of the supplier and its contacts; the record itself
// gets the delete stamps and goes. Diary entries, documents, disputes, reminders, orders,
// stock movements, nominal postings and a customer's link stay. Every record is locked
// before the one transaction (a bounded wait), else refused naming the record, nothing
// changed. Refused: a user without the delete right, supplier_text::live.
Result<bool> pl_delete_supplier(const Book& c, std::string_view acode);

// Gives a supplier another visible code, writing the diary entry of the change in the
// same transaction. Refused: a view-only user, an empty code (supplier_text::empty_code),
// a code another supplier has (supplier_text::code_taken, a carriage return and
// "(name: " + that supplier's name + ")", tested again inside the transaction), and
// while the payment list or an unposted purchase batch line holds the old code, naming
// the table. The same code changes nothing. Every other record keeps the internal code.
Result<bool> pl_change_supplier_code(const Book& c, std::string_view acode, std::string_view new_accno);

// The supplier's own additional contact channels (not its contacts'), at most `limit`.
std::vector<sales::Channel> pl_supplier_channels(const Book& c, std::string_view acode, size_t limit = 1000);
// Deletes one of them; refused for a user without the delete right.
Result<bool> pl_delete_supplier_channel(const Book& c, int64_t recno);

// The construction-industry subcontractor details of a supplier, with its company
// registration number, which the details window may also change.
struct SupplierCis {
    bool subcontractor = false;  // ac_cis: "N" not under the scheme
    Decimal rate;                // deduction percent, two decimals
    std::string vrn, utr, niref, fname1, fname2, surname, comref;
    int btype = 0;  // 1 sole trader, 2 partnership, 3 trust, 4 company; 0 none
    bool operator==(const SupplierCis&) const = default;
};
std::optional<SupplierCis> pl_read_supplier_cis(const Book& c, std::string_view acode);
// Saves them under the record's lock (bounded wait). Refused: a view-only user, a rate
// outside 0 to 100, a business type outside 0 to 4, a value wider than its field.
Result<bool> pl_save_supplier_cis(const Book& c, std::string_view acode, const SupplierCis& cis);

}  // namespace acc::purchase

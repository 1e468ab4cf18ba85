// The purchase ledger's settings as one map: every setting the purchase ledger settings
// window shows, read from its slot of `ac_st` (data::ac_st::pl_*) and written back, with
// the corrections its OK makes to inputs that are missing or wrong.
//
//   PlLayouts lists = purchase::pl_layout_lists(book);  // the window's five layout lists
//   PlSettings s = purchase::pl_settings_load(book);     // as the window shows them
//   ... the user changes them
//   auto r = purchase::pl_settings_save(book, s, lists); // one transaction, slots in order
//   session.refresh_company();                           // the context copies read again
//
// Nominal accounts are shown and typed as visible codes (ac_accno) and stored as internal
// codes. An account that names no account, or an empty one the ledger needs, is refused
// at save (pl_settings_fault). The fields of these slots that the purchase order settings
// and the supplier defaults own are neither read nor written; slot 74 keeps what it holds
// from position 11 on.
//
// Nothing is held while the window is open: loading keeps what each field held
// (`loaded`), and the save locks just the slots whose fields it changes, for the write
// (a bounded wait, the refusal naming the slot), refusing when another session changed
// one of those fields meanwhile. The counters the window shows only are never written;
// the debit note and cheque numbers only when changed, never below 0 nor below the
// number they have reached.
//
// The construction-industry gateway login (slots 83 and 84 st_str) stays sealed under
// the company's data key: loading keeps the sealed texts, never the login; a login typed
// anew is sealed by the save.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/settings_slots.h"
#include "frame/book.h"
#include "frame/procs/settings.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

using frame::Book;

// A drop-down choice: the position of the chosen item (1 = first; 0 none chosen) and
// whether the window shows it in the mandatory colour.
struct PlChoice {
    int item = 0;
    bool marked = false;
};

// The purchase ledger's document layouts of one kind, in the order of ac_dl's first index
// (by description within a kind): the layout codes (5 characters) and their descriptions.
struct PlLayoutList {
    std::vector<std::string> codes, descs;
};
struct PlLayouts {
    PlLayoutList remittance, debit_note, remittance_html, debit_note_html, cheque;
};
PlLayouts pl_layout_lists(const Book& book);

struct PlSettings {
    // ---- Counters: shown only (never written) and the two editable ones.
    Decimal next_transaction, next_remittance, next_supplier, next_factor, next_contact;
    Decimal next_debit_note, next_cheque;  // slots 53, 99
    // Construction-industry scheme (GB companies only).
    std::string cis_operated = "N";            // slot 80
    std::string cis_tax_office;                // slot 81 st_str
    std::string cis_utr;                       // slot 81 st_num, shown zero-filled to 10 digits
    std::string cis_accounts_office;           // slot 82 st_str
    PlChoice cis_status;                       // slot 82 st_num
    std::string cis_user_sealed, cis_password_sealed;  // slots 83, 84 st_str, as stored
    // A login typed anew (empty: cleared); the save seals it in place of the stored one.
    std::optional<std::string> cis_user_typed, cis_password_typed;
    std::string cis_return_test = "Y", cis_verify_test = "Y";  // slots 83, 84 num: "Y" test service
    std::string tax_office_reference;          // slot 87

    // ---- Accounts and defaults: visible account codes.
    std::string adjustment_account, debit_note_account, write_off_account, accruals_account, prepayments_account,
        creditors_control, esd_account, opening_balances, cis_account;
    std::string default_department;  // slot 55, as typed
    std::string payment_type;        // slot 61, as typed

    // ---- Documents: layout codes (5 characters; empty: none chosen), message, folders.
    std::string remittance_print, remittance_pdf, debit_note_print, debit_note_pdf, remittance_html,
        debit_note_html, cheque_print, cheque_pdf;
    std::string debit_note_message;      // slot 54 st_mem
    std::string signature_image;         // slot 53 st_mem: a file that exists, or empty
    std::string remittance_pdf_folder, remittance_html_folder, cheque_pdf_folder;  // slots 55, 56, 96 st_mem

    // ---- Miscellaneous 1.
    std::string account_code_format;     // slot 57
    std::string names_upper_case;        // slot 62, Y/N
    std::string quantity_format, price_format;  // slots 71, 72
    std::string tax_codes_allowed;       // slot 75 (a registered company whose tax is a sales tax)
    std::string minimum_postings;        // slot 77
    PlChoice no_description_action;      // slot 78 num
    PlChoice first_field;                // slot 79 num
    std::string new_after_posting;       // slot 85
    PlChoice allocation_date;            // slot 86 num
    std::string stock_selection, stock_update, copy_order_text, remittance_after_allocation;  // slots 88-91 num, Y/N
    std::string batch_confirm, last_cost, fill_analysis;  // slots 88, 89, 90 st_str

    // ---- Miscellaneous 2.
    std::string images_folder;           // slot 60
    PlChoice order_quantity;             // slot 93 num
    PlChoice ask_payment;                // slot 95 num
    std::string esd_tax_code;            // slot 501 st_str: the number typed; empty: none
    PlChoice esd_method;                 // slot 501 num
    std::string esd_auto;                // slot 502 st_str
    PlChoice esd_posting;                // slot 502 num

    // ---- Lists and Batched Input.
    std::array<PlChoice, 10> list_dates{};  // slot 92: From, To of five lists
    std::string batch_invoice_carry, batch_payment_carry;  // slots 93 (5), 94 (4) Y/N flags

    // The Y/N text inputs the window shows in the mandatory colour. OK corrects a flag that
    // is neither "Y" nor "N" only when it is marked or was changed (the automatic discount
    // posting and the carry-overs, checked as the window opens, always): one stored so by
    // other means and left alone is written back as it is.
    std::vector<std::string PlSettings::*> marked_flags;

    // Whether the company is registered for a tax that is a sales tax (slot 75 is read and
    // written only then); set by the caller, who knows the company's tax system.
    bool sales_tax = false;

    // What every field the save may write held when the settings were loaded, and the
    // nine accounts' visible codes as they were shown then (pl_account_rows order).
    frame::SlotValues loaded;
    std::vector<std::string> loaded_accounts;
};

// The nine accounts, in the order of the accounts page: the caption of each, its slot,
// whether it may be empty, the account type its picker lists ("" all).
struct PlAccountRow {
    std::string PlSettings::*field;
    const char* caption;
    data::TextSlot slot;
    bool may_be_empty;
    const char* type;
};
const std::vector<PlAccountRow>& pl_account_rows();

// What the save refuses in the accounts: the row (index into pl_account_rows) and the
// message; none when they can be saved. The CIS deductions account is needed only while
// the scheme is operated in a GB company.
struct PlFault {
    size_t row;
    std::string message;
};
std::optional<PlFault> pl_settings_fault(const Book& book, const PlSettings& s);

// Whether the company keeps the construction-industry settings (its country is GB).
bool pl_settings_gb(const frame::CompanyContext& co);

// The unique tax reference as the window shows it: zero-filled to 10 digits ("0" for none).
std::string pl_utr_text(const Decimal& stored);

// Reads the map from the company's settings (the window's loading).
PlSettings pl_settings_load(const Book& book);

// Puts the fixed values into what is missing or wrong, as OK does: a flag that is not
// "Y" or "N", a choice with no item chosen or marked, a layout not in its list (the first
// of the list), a format of other characters, a final separator of the images folder, a
// signature file that does not exist. A ledger without tax gets the early settlement
// settings it fixes (no tax code, 2 and 2).
void pl_settings_correct(PlSettings& s, const frame::CompanyContext& co, const PlLayouts& lists);

// Writes the map in one transaction (after the corrections, which it applies itself):
// the fields whose value differs from what was loaded. Slots 80 to 84 and 87 only in a
// GB company, 75 only with `sales_tax`. Refused, with nothing written, on an account
// fault, a counter set negative or below the number it has reached, a login that cannot
// be sealed, a slot another session holds past the wait or a field another session
// changed since loading. The caller refreshes the company context.
frame::Result<bool> pl_settings_save(const Book& book, PlSettings s, const PlLayouts& lists);

// ---- The supplier defaults: what a new supplier account starts with and which of its
// inputs are mandatory (slots 58, 59, 65, 66, 67, 69 and 78; pl_new_supplier reads them).
struct PlSupplierDefaults {
    std::string country, payment_type, currency;  // codes, as typed (8 characters)
    std::string tax_code;                         // the number typed; empty: none
    int terms_type = 1;                           // 1 to 4 (terms_type)
    Decimal credit_period, credit_limit;          // days; whole amount
    // Address lines, post code, telephone 1, telephone 2, fax 1, fax 2, web, e-mail, tax
    // registration number (slot 69, "M" each).
    std::array<bool, 9> mandatory{};
    frame::SlotValues loaded;  // the fields as read
};
PlSupplierDefaults pl_supplier_defaults_load(const Book& book);

// What the save refuses, with the message the window shows; none when it can be saved: a
// country, payment type, currency or tax code that names no code, terms outside 1 to 4, a
// credit period outside 0 to 999 days, a negative credit limit.
std::optional<std::string> pl_supplier_defaults_fault(const Book& book, const PlSupplierDefaults& d);

// Writes the fields whose value changed in one transaction, under locks of just their
// slots; refused, with nothing written, on a fault, a slot held past the wait or a field
// another session changed since loading.
frame::Result<bool> pl_supplier_defaults_save(const Book& book, const PlSupplierDefaults& d);

}  // namespace acc::purchase

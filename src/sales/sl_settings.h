// The sales ledger's settings as one map: every setting the sales ledger settings window
// shows, read from its slot of `ac_st` (data::ac_st::sl_*) and written back, with the
// corrections its OK makes to inputs that are missing or wrong.
//
//   SlSettings s = sales::sl_settings_load(book);      // as the window shows them
//   ... the user changes them; the window marks what it shows in the mandatory colour
//   sales::sl_settings_correct(s, company);            // what OK puts in those inputs
//   auto r = sales::sl_settings_save(book, s);         // one transaction, slots in order
//   session.refresh_company();                         // the context copies read again
//
// Nominal accounts are shown and typed as visible codes (ac_accno) and stored as internal
// codes. An account that names no account, or an empty one that the ledger needs, is
// refused at save (sl_settings_fault). Fields of these slots that other procedures own
// (the code counters of internal codes, layouts, folders of PDF documents, HTML layout
// codes) are neither read nor written.
//
// Nothing is held while the window is open: loading keeps what each field held
// (`loaded`), and the save locks just the slots whose fields it changes, for the write
// (a bounded wait, the refusal naming the slot), refusing when another session changed
// one of those fields meanwhile. The document counters are written only when changed,
// and only upwards: a counter is never set below the number it has reached, whatever
// other sessions took from it while the window was open.
//
// The EC Sales List gateway login (slots 43 and 44 st_str) stays sealed under the
// company's data key: loading keeps the sealed texts, never the login; a login typed
// anew is sealed by the save.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "frame/procs/settings.h"
#include "frame/book.h"
#include "frame/result.h"
#include "nominal/nl_settings_store.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// A drop-down choice: the position of the chosen item (1 = first; 0 none chosen) and
// whether the window shows it in the mandatory colour.
struct Choice {
    int item = 0;
    bool marked = false;
};

struct SlSettings {
    // ---- Accounts page: visible account codes.
    std::string adjustment_account, debit_note_account, write_off_account, debtors_control, esd_account,
        opening_balances, internal_control, discount_account, cis_account;
    std::string default_department;  // slot 5, as typed
    std::string payment_type;        // slot 33, as typed
    std::string minimum_postings;    // slot 27, Y/N
    Choice first_field;              // slot 29 num: 1 tax date, 2 quantity

    // ---- Counters page: the next numbers, as typed.
    Decimal next_invoice, next_credit_note, next_advice_note, next_proforma, next_estimate;
    // EC Sales List (GB companies registered for sales tax).
    std::string ecsl_user_sealed, ecsl_password_sealed;  // slots 43, 44 st_str, as stored
    // A login typed anew (empty: cleared); the save seals it in place of the stored one.
    std::optional<std::string> ecsl_user_typed, ecsl_password_typed;
    std::string ecsl_test = "Y";                          // slot 43 num: "Y" test service, "N" live
    Choice ecsl_period;                                   // slot 44 num
    std::string ecsl_branch, ecsl_postcode;               // slot 45: 3 + 8 characters

    // ---- Miscellaneous page.
    std::string account_code_format;  // slot 7
    std::string names_upper_case;     // slot 18, Y/N
    std::string images_folder;        // slot 34
    Decimal statement_age;            // slot 23 num, 0 to 9999
    Decimal account_months;           // slot 47 num, 1 to 999
    std::string edit_proformas, edit_advice_notes, edit_estimates;  // slot 30 positions 2-4
    Choice allocation_date;           // slot 30 num
    Choice receipt_layout;            // slot 452 num
    std::string esd_tax_code;         // slot 457 st_str: the number typed; empty: none
    Choice esd_method;                // slot 457 num
    Choice esd_posting;               // slot 458 num

    // ---- Invoices 1.
    std::string quantity_format, price_format;  // slots 21, 22
    std::string wide_form, close_after_posting, duplicate_check, today_date, costs_editable, below_cost_warning,
        zero_cost_warning, no_cost_warning;  // slots 23, 26, 28, 36, 37, 38, 451, 452 st_str
    Choice concerned_action, stopped_action;  // slots 39, 40 num
    Choice no_description_action;             // slot 41 num
    Choice markup_cost_method;                // slot 31 num
    Choice discount_rounding;                 // slot 32 num
    Choice after_invoice;                     // slot 451 num: item = the stored number + 1
    std::string advice_line_text;             // slot 49 st_str
    std::string advice_lines;                 // slot 49 num as "Y"/"N"

    // ---- Invoices 2.
    std::string edit_invoices;                // slot 30 position 1
    std::string zero_total_posting, back_dating, print_cis;  // slots 29, 39, 47 st_str
    Decimal cis_rate;                         // slot 42 num
    std::string reverse_charge_text;          // slot 42 st_mem
    std::string esd_invoice_text;             // slot 9 st_mem
    Choice payment_button;                    // slot 24 num
    Choice email_subject;                     // slot 46 num
    Choice description_assist;                // slot 50 num

    // ---- Lists and Batched Input.
    std::array<Choice, 20> list_dates{};      // slot 41 st_str: From, To of ten lists
    std::string batch_confirm;                // slot 48
    std::string batch_invoice_carry, batch_payment_carry;  // slots 453 (5), 454 (4) Y/N flags

    // The Y/N inputs the window shows in the mandatory colour: the field and, for the
    // carry-over flags, the position in it (0 for a flag of its own). OK corrects a flag
    // that is neither "Y" nor "N" only when it is marked or was changed: one stored so
    // by other means and left alone is written back as it is.
    std::vector<std::pair<std::string SlSettings::*, int>> marked_flags;

    // The save creates the deduction control account (the first free code from "1600",
    // an asset account "CIS deduction control") and makes it the deduction account.
    bool create_cis_account = false;

    // What every field the save may write held when the settings were loaded, and the
    // nine accounts' visible codes as they were shown then (sl_account_rows order).
    frame::SlotValues loaded;
    std::vector<std::string> loaded_accounts;
};

// The nine accounts, in the order of the Accounts page: the caption of each, its slot,
// whether it may be empty.
struct SlAccountRow {
    std::string SlSettings::*field;
    const char* caption;
    data::TextSlot slot;
    bool may_be_empty;
};
const std::vector<SlAccountRow>& sl_account_rows();

// The code the deduction control account would get: the first of 1600, 1601 ... that no
// visible account code begins with.
std::string sl_cis_account_code(const Book& book);

// What the save refuses in the accounts: the row (index into sl_account_rows) and the
// message; none when they can be saved.
struct SlFault {
    size_t row;
    std::string message;
};
std::optional<SlFault> sl_settings_fault(const Book& book, const SlSettings& s);

// Reads the map from the company's settings (the window's loading).
SlSettings sl_settings_load(const Book& book);

// Puts the fixed values into what is missing or wrong, as OK does: a flag that is not
// "Y" or "N" (marked or changed since loading), a choice with no item chosen or marked,
// a number out of its range, a format of other characters. A company without sales tax gets the early settlement
// settings it fixes (no tax code, 2 and 2).
void sl_settings_correct(SlSettings& s, const frame::CompanyContext& co);

// Writes the map in one transaction (after the corrections, which it applies itself):
// the fields whose value differs from what was loaded, with the deduction account when
// asked. Slots 43 to 45 only for a GB company registered for sales tax. Refused, with
// nothing written, on an account fault, a counter set below the number it has reached,
// a login that cannot be sealed, a slot another session holds past the wait or a field
// another session changed since loading. The caller refreshes the company context.
frame::Result<bool> sl_settings_save(const Book& book, SlSettings s);

}  // namespace acc::sales

// What the purchase ledger's records mean: the kinds, statuses and signs of a
// transaction header (pl_th), the supplier's statuses and terms, the names of the kinds
// and the event-log texts. The layouts and index orders are in
// src/data/tables_pl_po.cpp, their names in src/data/tables_pl_po.h.
//
// Signs: invoices, bounced payments and refunds are positive; debit notes, credit
// notes, payments, write-offs, contras and early settlement discounts negative;
// adjustments either. th_tax, its levels, th_ostdg, the currency amounts and every
// pl_tx amount carry the sign of th_value. Amounts are in base currency unless the
// field says otherwise (th_c*, tx_c*, td_ceach, td_cvalue are in th_curr).
//
// The amount owed on a posted transaction is th_value - th_cisded; th_ostdg starts
// there and is moved only by allocation: th_ostdg = that amount less the pl_ta rows
// allocated to and from the transaction; a posted transaction is "H" exactly when it
// is 0, else "C". The supplier's ac_balance is the sum of th_ostdg of its current
// ("C") transactions, moved by th_value - th_cisded of each posting; its ac_balvat is the
// tax in what they have outstanding (frame::outstanding_tax of each), moved by every
// posting, allocation and deletion that changes one. A document's lines less the whole-document discount plus its tax make its
// value (th_value = sum td_value - th_adisc + th_tax), its pl_tx goods add up to
// th_value - th_tax and their four tax levels to th_tax, and its lines are numbered
// "  1" upwards without a gap. The turnover (pl_to) of a year is the sum of
// th_value - th_tax of the supplier's posted kinds 1 to 3 dated in it; a transaction
// dated outside every period counts in the current year, where its legs are filed.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace acc::purchase {

// th_type.
namespace kind {
inline constexpr int invoice = 1, debit_note = 2, credit_note = 3, payment = 4, bounced_payment = 5, refund = 6,
                     adjustment = 7, write_off = 8, contra = 9, early_settlement = 10;
inline constexpr bool known(int k) { return k >= invoice && k <= early_settlement; }
// Kinds that are documents: lines, tax rows and turnover.
inline constexpr bool is_document(int k) { return k >= invoice && k <= credit_note; }
// The sign th_value takes for a kind: +1, -1, or 0 where either is written (adjustments)
// or the kind is unknown.
inline constexpr int sign(int k) {
    switch (k) {
        case invoice: case bounced_payment: case refund: return 1;
        case debit_note: case credit_note: case payment: case write_off: case contra: case early_settlement: return -1;
        default: return 0;
    }
}
}  // namespace kind

// th_hist.
namespace status {
inline constexpr std::string_view current = "C", history = "H", deleted = "D", proforma = "P";
// Whether a transaction of this status has been posted and stands.
inline constexpr bool posted(std::string_view h) { return h == current || h == history; }
}  // namespace status

// th_input.
inline constexpr std::string_view quick_entry = "Q";

// ac_status of a supplier, with the names the supplier window lists.
namespace supplier_status {
inline constexpr int normal = 1, concerned = 2, stopped = 3;
inline constexpr std::array<const char*, 3> names = {"Account OK", "Concerned", "Stopped"};
}  // namespace supplier_status

// ac_termst of a supplier, with the names the supplier window lists.
namespace terms_type {
inline constexpr int cash = 1, days_from_invoice = 2, days_from_month_end = 3, months_from_month_end = 4;
inline constexpr std::array<const char*, 4> names = {"No credit", "Days from invoice date", "Days from end of month",
                                                     "Months from end of month"};
}  // namespace terms_type

// The long names of the kinds, 13 characters each, by th_type from 1; entry 20 stands
// for a kind outside 1 to 10.
inline constexpr std::array<const char*, 20> pl_tran = {
    "Invoice      ", "Debit Note   ", "Credit Note  ", "Payment      ", "Bounced Pymnt",
    "Refund       ", "Adjustment   ", "Write Off    ", "Contra       ", "Early Settle ",
    "[unknown?]   ", "[unknown?]   ", "[unknown?]   ", "[unknown?]   ", "[unknown?]   ",
    "[unknown?]   ", "[unknown?]   ", "[unknown?]   ", "[unknown?]   ", "[unknown?]   "};
inline constexpr const char* unknown_type = "[unknown?]   ";
inline constexpr const char* unknown_type_cis = "[?] (CIS)    ";

// The short names of the kinds, 6 characters each, by th_type from 1.
inline constexpr std::array<const char*, 10> pl_tran_short = {"Inv   ", "Debit ", "CrdNte", "Paymnt", "Bouncd",
                                                              "Refund", "Adjmnt", "W/Off ", "Contra", "E/Setl"};
inline constexpr const char* unknown_type_short = "[?]   ";

// A transaction code as users see it: "P" and the code without its leading blanks.
std::string visible_tran_code(std::string_view tcode);

// The event-log texts of th_log (appended by frame::add_log). Amounts are formatted
// with thousands separators and 2 decimals, codes without their leading blanks.
namespace log_text {
inline constexpr const char* unallocated = "Unallocated";
inline constexpr const char* outstanding_fixed = "Unallocated (oustanding balance fixed)";
inline constexpr const char* undeleted = "Undeleted";
inline constexpr const char* database_fix = "Database Fix: ";
// "Allocated 1,234.50 to transaction 42" (on the allocator).
std::string allocated_to(std::string_view amount, std::string_view target_tcode);
// "Allocated 1,234.50 from transaction 41" (on the target).
std::string allocated_from(std::string_view amount, std::string_view allocator_tcode);
// "Allocation from transaction: <description> unallocated" (on each target undone).
std::string allocation_undone(std::string_view description);
}  // namespace log_text

}  // namespace acc::purchase

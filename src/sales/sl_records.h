// What the sales ledger's records mean: the kinds, statuses and origins of a
// transaction header (sl_th), and the rules the records keep together. The layouts
// and index orders are in src/data/tables_sl.cpp, their names in src/data/tables_sl.h.
//
// Signs: invoices, bounced payments and refunds are positive; debit notes, credit
// notes, payments, write-offs, contras and early settlement discounts negative;
// adjustments either. Amounts are in base currency unless the field says otherwise.
//
// The full amount of a posted document is th_value - th_cisded, rounded to 2 places;
// th_ostdg starts there (0 for a document of an internal account, status 5) and is
// moved only by allocation: th_ostdg = full amount less the sl_ta rows allocated to and
// from the transaction; a posted transaction is "H" exactly when it is 0, else "C".
// The customer's ac_balance is the sum of th_ostdg of its current ("C") transactions.
// A document's header is its lines less the whole-document discount plus its tax
// (th_value = sum td_value - th_adisc + th_tax), its sl_tx rows add up to th_tax, and
// its lines are numbered "  1" upwards without a gap.
#pragma once

#include <string>
#include <string_view>

namespace acc::sales {

// th_type.
namespace kind {
inline constexpr int invoice = 1, debit_note = 2, credit_note = 3, payment = 4, bounced_payment = 5, refund = 6,
                     adjustment = 7, write_off = 8, contra = 9, early_settlement = 10, proforma_saved = 11,
                     advice_note_saved = 12, estimate_saved = 13;
// Kinds that are documents posted through sl_post_invoice.
inline constexpr bool posts_as_document(int k) { return k >= invoice && k <= credit_note; }
}  // namespace kind

// th_hist.
namespace status {
inline constexpr std::string_view current = "C", history = "H", deleted = "D", saved = "W", proforma = "P",
                                  advice_note = "A", estimate = "E", recurring = "R", internal = "I", preview = "V";
}  // namespace status

// th_source.
namespace origin {
inline constexpr int sales_ledger = 1, parts_counter = 2, workshop_job = 3, sales_order = 6, imported = 7,
                     sales_order_stock_moved = 8, purchase_contra = 9, prospecting_estimate = 10,
                     imported_other = 11;
}  // namespace origin

// ac_status of a customer.
namespace customer_status {
inline constexpr int normal = 1, concerned = 2, stopped = 3, archived = 4, internal = 5;
}  // namespace customer_status

// sales analysis codes (ac_cd type "S"): cd_rate1.
namespace analysis_kind {
inline constexpr int goods = 1, labour = 2, services = 3;
}  // namespace analysis_kind

// gw_jh job status set when the job's invoice is posted.
inline constexpr int job_invoiced = 6;

// The short name of a transaction kind in posting descriptions: "Inv", "Deb", "Crn" ...;
// "Unknown" for a kind of 0 or less, "???" for one beyond the known kinds.
std::string kind_short_name(int type);

}  // namespace acc::sales

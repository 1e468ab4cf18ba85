// The purchase document in memory: an invoice, credit note, debit note or proforma
// received as the document window keys it, before pl_tran_save (pl_doc_save.h) writes
// and posts it.
//
//   auto d = purchase::pl_new_document(book, "NI", acode);    // a new invoice
//   d->lines.push_back({.qty = n("2"), .desc = "Paper", .panal = "MATS", .each = n("50")});
//   purchase::pl_line_defaults(book, *d, d->lines.back());     // analysis and tax codes
//   purchase::pl_doc_totals(book, *d);                         // tax rows, value, deduction
//   auto r = purchase::pl_tran_save(book, *d, "P");
//
// Amounts are kept as keyed, in the document's currency and positive for every kind: the
// save gives notes their negative sign. The base-currency amounts are the currency amounts
// divided by the rate. Everything here reads; nothing writes a table.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/procs/tax.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "purchase/po_owner.h"

namespace acc::purchase {

using frame::Book;

// The document's kind, by the window's opening mode ("NI", "NC", "ND", "NP").
namespace doc_kind {
inline constexpr std::string_view invoice = "I", credit_note = "C", debit_note = "D", proforma = "P";
}  // namespace doc_kind

// The most lines a document holds.
inline constexpr int pl_doc_max_lines = 999;

struct PlDocLine {
    Decimal qty{};
    std::string desc{};
    std::string scode{};    // the stock item's internal code; blank: no stock line
    std::string panal{};    // the purchase analysis code
    std::string taxcode{};  // as keyed ("1"); blank counts as code 0
    Decimal each{};         // cost of one unit, document currency
    Decimal value{};        // the line's net amount, document currency
    std::string pcode{}, pline{};  // the purchase order line it invoices
    std::string mref{};            // the stock movement of a stored line (kept by an edit)
};

// One tax code of the document's analysis (pl_tx).
struct PlTaxRow {
    int code = 0;
    Decimal goods{}, cgoods{};
    std::array<Decimal, frame::tax_level_count> tax{}, ctax{};
};

struct PlDocument {
    std::string kind = std::string(doc_kind::invoice);
    // The stored version the window shows: a saved proforma, or the posted document an edit
    // replaces. Empty for a new document.
    std::string tcode{};
    std::string acode{};
    Date tdate{}, pdate{}, ddate{}, edate{};
    std::string ref{}, desc{}, po_ref{}, dept{}, curr{};
    Decimal rate = Decimal(1);  // units of the currency to one of the base currency
    Decimal eper{};             // early settlement percentage
    std::string notes{};
    std::vector<PlDocLine> lines{};

    // What pl_doc_totals leaves, in the document's currency unless named base.
    Decimal goods{}, tax{}, base_goods{}, base_tax{};
    Decimal eval{};                       // payable within the early settlement terms
    Decimal cisamt{}, cisrte{}, cisded{}; // the construction-industry deduction (base)
    std::vector<PlTaxRow> tax_rows{};     // in code order, codes with goods only

    Decimal value() const { return (goods + tax).round(2); }
    Decimal base_value() const { return (base_goods + base_tax).round(2); }
};

// The kind's th_type: 1 invoice and proforma, 2 debit note, 3 credit note; 0 unknown.
int pl_doc_type(std::string_view kind);

// A new document for mode "NI", "NC", "ND" or "NP" and the supplier (or "" to choose one):
// the tax date the working date, the supplier's defaults (pl_set_supplier). Refused for an
// unknown mode or supplier.
frame::Result<PlDocument> pl_new_document(const Book& c, std::string_view mode, std::string_view acode);

// The supplier's defaults: department (else slot 55), currency and its rate, the due date
// by its terms and the early settlement terms. Refused when there is no such supplier.
frame::Result<bool> pl_set_supplier(const Book& c, PlDocument& d, std::string_view acode);

// A stored document (th_tcode) as the window shows it, amounts positive. Refused when it
// is not a purchase invoice, credit note, debit note or proforma.
frame::Result<PlDocument> pl_load_document(const Book& c, std::string_view tcode);

// A line's defaults where they are blank: the analysis code (the stock item's, else the
// supplier's ac_panal), the tax code (the supplier's ac_taxxmpt, else the analysis code's;
// none when the purchase ledger runs without tax) and, when slot 89 is "Y", the item's last
// cost from the supplier.
void pl_line_defaults(const Book& c, const PlDocument& d, PlDocLine& l);

// A line invoicing a supplier's order line (po_lines_to_invoice; slot 93 says whether the
// quantity left is what was ordered or what was received): the quantity left, the order
// line's description, item, analysis and tax codes, its cost each (in the order's
// currency when the document is in it, else the base cost at the document's rate), and
// the order line it invoices (pcode, pline). Nothing when the line has nothing left.
std::vector<LineToInvoice> pl_order_lines_to_invoice(const Book& c, const PlDocument& d);
std::optional<PlDocLine> pl_order_line(const Book& c, const PlDocument& d, std::string_view pcode,
                                       std::string_view lcode);

// The document's tax rows per code by tax_calc, its goods, tax, early settlement value
// (slot 501's method) and, for a supplier under the construction-industry scheme in the
// base currency, the deduction at ac_cisrate on its labour lines.
void pl_doc_totals(const Book& c, PlDocument& d);

}  // namespace acc::purchase

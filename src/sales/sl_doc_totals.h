// The totals of the sales document in memory: goods and discount per tax code, the tax
// analysis, the early-settlement amount, the construction-industry deduction, weight, line
// discounts, reverse-charge goods, profit and the representative's commission.
//
// `totals` recomputes all of them from the lines, the cost lines and the header values in
// one pass whenever something that feeds them changes; a save stores what it leaves in
// the document. Every rounding is half away from zero at each addition (amounts to 2
// places, weight to 4); the whole-document discount is taken per tax code, never per line,
// and tax per tax code on the discounted goods, through the company's tax tables.
//
// When the tax was typed over (`d.tax_edited`) the caller first asks
// `tax_recalc_question`; Yes clears `d.tax_edited`, No keeps the typed tax:
//
//   if (doc.tax_edited && ask(sales::tax_recalc_question(book))) doc.tax_edited = false;
//   const sales::TotalsView v = sales::totals(book, doc, settings, sales::totals_parties(book, acode, doc));
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "frame/book.h"
#include "platform/sys/decimal.h"
#include "sales/sl_document.h"

namespace acc::sales {

// What the totals read of the customer and the sales representative.
struct TotalsParties {
    bool customer_cis = false;      // ac_cis "Y": subject to the construction-industry deduction
    bool internal_account = false;  // ac_status 5
    bool rep_chosen = false;        // a sales representative is chosen
    Decimal rep_comm{};             // ed_comm
    int rep_ctype = 0;              // ed_ctype: 1 fixed, 2 percentage of the sale, 3 of the profit
};
// Reads them for the customer's internal code and the document's representative
// (`d.srep_id`); an unknown customer or representative reads as none.
TotalsParties totals_parties(const Book& c, std::string_view acode, const Document& d);

// The question asked before the totals when the tax was typed over (buttons Yes and No,
// question icon).
struct TaxQuestion {
    std::string text, title;
};
TaxQuestion tax_recalc_question(const Book& c);

// The captions the totals give the Text and Details pages.
struct TotalsView {
    // Text page.
    std::string disc_label;                   // "Disc 10.00%"
    std::string disc_amount, sub_total, total_tax, total;  // right-aligned "999,999,999,999.99"
    bool weight_shown = false;
    std::string weight_text;                  // "12.5 kg" (the value trimmed, the unit)
    bool es_flag = false;                     // "* E/S" shown
    // Details page, trimmed.
    std::string eval_text;
    std::optional<std::string> outstanding;   // none: an internal account's caption is left alone
    std::string profit;
    std::string cis_deduction;
    Decimal profit_value;                     // value - cost x exchange rate, document currency
};

// Recomputes the document's totals (`value`, `tax`, `disc_amount`, `cdisclt`, `adisclt`,
// `uk_rev_charge`, `weight`, `cis_deduction`, `eval`, `tax_anal` and, unless its "Edit"
// box is ticked, the commission `comm`) and returns the captions. The early-settlement
// percentage is `d.eper`, the method `s.esd_calc`. An exchange rate of 0 or below counts as
// 1. A line's tax code outside 0 to 99 or blank counts as code 0.
TotalsView totals(const Book& c, Document& d, const DocumentSettings& s, const TotalsParties& p);

// The early settlement rules both ledgers' documents price by. The amount payable within
// the terms of a document of `goods` and `tax` at `eper` percent, rounded to 2: under
// method 1 the discount is taken off the gross, under 2 and 3 off the goods; 0 when no
// discount is offered.
Decimal early_settlement_value(const Decimal& goods, const Decimal& tax, const Decimal& eper, int method);
// A tax level as charged: under method 3 (the discount reduces the tax) less the discount,
// unrounded; otherwise as it is.
Decimal esd_reduced_tax(const Decimal& level, const Decimal& eper, int method);

}  // namespace acc::sales

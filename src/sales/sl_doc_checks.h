// Rules of the sales document window's lines page that are not line checks:
//
// - `tax_date_check`: whether a tax date is accepted for the document (an open account
//   period, and no back-dating of invoices and credit notes unless the company allows
//   it or a posted document is being edited), with the help line of a refusal.
// - `special_price_each`, `save_special_price`: a line's price each kept as the
//   customer's special price for the line's item (`sc_sp`), in one transaction.
#pragma once

#include <string>

#include "sales/sl_document.h"
#include "stock/sc_ledger_calls.h"

namespace acc::sales {

inline constexpr const char* tax_date_back_dated_help =
    "Tax date is invalid.  Invoices and Credit Notes can not be back dated.";
inline constexpr const char* tax_date_invalid_help =
    "Tax date is invalid.  Please enter a valid date, or click on the find button to select a date.";

struct TaxDateCheck {
    bool ok = false;
    std::string help;  // the help line of a refused date; empty when accepted
};
// `in_open_period`: the date is not blank and lies in an open account period.
TaxDateCheck tax_date_check(const Document& d, const DocumentSettings& s, Date date, bool in_open_period,
                            Date work_date);

// The price a line's price each makes as the customer's special price: the price each,
// plus the tax of the item's own tax code (rounded to 4 places) when the company's retail
// prices include tax and the item is on file.
Decimal special_price_each(const Book& c, const DocLine& line);

using stock::special_price_locked_text;

// Keeps the line's price as the special price of customer `acode` for the line's item:
// the customer's record for the item is updated (waiting for its lock), else one is
// added; either way it is then a straight price (type 1). The record is looked for again
// inside the transaction, so two users saving the first price leave one record. Refused,
// writing nothing, without stock rights to add, for a line without a stock item or an
// unknown customer, and when a record another user added meanwhile is locked
// (special_price_locked_text). `waiting` is called while another user holds the record.
Result<bool> save_special_price(const Book& c, const std::string& acode, const DocLine& line,
                                const std::function<void()>& waiting = {});

}  // namespace acc::sales

// The sales ledger's stand-alone services: the rebuild of every customer's yearly
// turnover, the credit check of a customer and the text of credit terms.
#pragma once

#include <string>
#include <string_view>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

// Rebuilds every customer's turnover (sl_to) of the current and the five previous
// financial years from the posted documents (kinds 1 to 3, "C" or "H", not deleted), in
// one transaction; records of other years are left alone and missing ones are made. The
// customers are locked before it opens (waited for: a posting that holds one finishes
// first) and released after. A document counts in the year its nominal legs were filed
// under (the period that holds its date, else the current year), one without legs by its
// date; a document in none of the six years is left out. The host's please-wait window
// shows the progress. Returns the number of customers.
frame::Result<int64_t> sl_recalculate_ytd(const Book& c);

// The credit check of a customer for a planned order or sale of `value`: the findings,
// each ended by CR LF (empty when there is nothing to say), and the rating (lower is
// better). `acode` empty: the customer record the book's data session stands on.
struct CreditCheck {
    std::string text;
    int rating = 0;
};
CreditCheck sl_check_credit(const Book& c, std::string_view acode, const Decimal& value = Decimal(0));

// The text of credit terms: "CASH", "30 days from invoice date", "1 month from end of
// month" ...; empty for an unknown type.
std::string sl_account_terms(int terms, int type);

// The name of a customer status (1 to 5); empty for others.
std::string sl_status_name(int status);

}  // namespace acc::sales

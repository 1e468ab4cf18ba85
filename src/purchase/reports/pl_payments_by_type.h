// Payments by payment type: the posted payments (shown positive), refunds and bounced
// payments of a date range, for every supplier or one, totalled with their count by the
// purchase payment type stored on each (code type "Y", in code order, then a catch-all
// for a type the table lacks). Only types with a transaction are handed over; with
// transactions asked for, each type's follow it a page at a time in date, type and
// reference order. It only reads.
//
//   frame::Result<purchase::PayTypeTotals> r = purchase::payments_by_payment_type(book, ask, sink);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct PayTypeAsk {
    Date from, to;
    std::string accno;          // a supplier's visible code; blank: every supplier
    bool transactions = false;  // each type's transactions under it
};

struct PayTypeSums {
    Decimal payments, refunds, dishonoured;
    int64_t count = 0;
};

struct PayTypeRow {
    std::string code;  // blank on the catch-all
    std::string desc;  // 27 characters at most; the catch-all's text
    PayTypeSums sums;
};

struct PayTypeTran {
    Date tdate;
    std::string ref;  // trimmed
    int type = 4;     // 4 payment, 5 bounced payment, 6 refund
    bool found = true;
    std::string accno, name;  // the supplier (40 characters); "Not found?" and no code when missing
    Decimal value;            // a payment negated, the others as stored
};

class PayTypeSink {
public:
    virtual ~PayTypeSink() = default;
    virtual void payment_type(const PayTypeRow&) = 0;
    virtual void transactions(std::span<const PayTypeTran>) {}
    virtual void payment_type_end(const PayTypeRow&) {}
};

inline constexpr const char* payment_type_missing = "No payment type found?";
inline constexpr const char* supplier_not_found_text = "No supplier with this account code found?  ";

// Refused: a supplier code that matches no supplier whole.
frame::Result<PayTypeSums> payments_by_payment_type(const frame::Book& b, const PayTypeAsk& ask, PayTypeSink& sink,
                                                    size_t page_rows = 256);

}  // namespace acc::purchase

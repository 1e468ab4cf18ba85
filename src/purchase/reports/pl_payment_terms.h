// Payment against terms: for twelve periods (months, quarters or years) ending on a date,
// supplier by supplier in visible-code order (archived and deleted suppliers left out),
// the average days from the due date to the last allocation of the fully settled invoices
// with terms over zero days, no dispute and no payment in advance, and the average over
// every supplier per period. Suppliers without a counted invoice are not handed over;
// the others a page at a time. It only reads.
//
//   frame::Result<purchase::TermsTotals> r = purchase::payment_to_terms(book, {end, 2}, sink);
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"

namespace acc::purchase {

struct TermsAsk {
    Date end;         // the last period ends on it
    int period = 1;   // 1 months, 2 quarters, 3 years
};

// The start and the twelve column dates: start = end moved back 12 periods, plus one day;
// column k (from 0) = end moved back 11 - k periods. An invoice dated on a column date
// counts in the next column; one dated on the end date in none.
struct TermsColumns {
    Date start;
    std::array<Date, 12> ends;
};
std::optional<TermsColumns> terms_columns(const TermsAsk& ask);

// Days of one column: their sum and the invoices counted.
struct TermsCell {
    int64_t days = 0, count = 0;
    // sum / count, unrounded; 0 without an invoice.
    double average() const { return count ? static_cast<double>(days) / static_cast<double>(count) : 0.0; }
};

struct TermsRow {
    std::string accno, name;  // name: 37 characters at most
    std::array<TermsCell, 12> cells;
};

struct TermsTotals {
    TermsColumns columns;
    std::array<TermsCell, 12> cells;
};

class TermsSink {
public:
    virtual ~TermsSink() = default;
    virtual void suppliers(std::span<const TermsRow> page) = 0;
};

inline constexpr const char* terms_period_refused = "Choose months, quarters or years.  ";

// Refused: a period outside 1 to 3, a blank end date.
frame::Result<TermsTotals> payment_to_terms(const frame::Book& b, const TermsAsk& ask, TermsSink& sink,
                                            size_t page_rows = 256);

}  // namespace acc::purchase

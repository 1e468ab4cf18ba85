// The sales commission of the sales representatives as rows: for each employee with the
// sales representative role (`ed_srep` "Y", in employee id order) the posted invoices,
// debit notes and credit notes of a date range that carry commission (`th_comm` not 0)
// and name the employee (`th_srep`), added up as stored beside their nets (value less
// tax, signed as stored), in sub-periods (summary) or one row per document (detail).
// Commission is not worked out here: each document keeps the amount set when it was
// saved. It only reads.
//
//   struct Printer : sales::CommissionSink { ... };
//   auto r = sales::commission(book, {.summary = true, .totals = 4, .from = d1, .to = d2}, printer);
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

struct CommissionAsk {
    bool summary = true;  // sub-period totals; false: one row per document
    // Sub-periods of the summary: 1 the whole range, 2 days, 3 weeks, 4 months, 5
    // quarters, 6 years (stepped from `from`, the last one ending on `to`).
    int totals = 1;
    Date from, to;
    std::string who;  // one employee id (`ed_id`); blank: every representative
};

struct CommissionRep {
    std::string id, ref;  // ed_id, ed_ref (trimmed)
    std::string name;     // first and last name, trimmed, one blank between
    Decimal net, comm;    // the representative's totals
};
struct CommissionPeriod {
    Date end;  // the sub-period's last day
    Decimal net, comm;
};
struct CommissionDoc {
    Date tdate;
    int type = 0;
    std::string ref;          // trimmed
    std::string accno, name;  // the customer; accno "Unknown?" and no name when not on file
    Decimal net, comm;
};

// A representative with commission or net in the range, then its rows, then its end.
class CommissionSink {
public:
    virtual ~CommissionSink() = default;
    virtual void rep(const CommissionRep& r) = 0;
    virtual void periods(std::span<const CommissionPeriod>) {}
    virtual void documents(std::span<const CommissionDoc>) {}
    virtual void rep_end(const CommissionRep& r) = 0;
};

struct CommissionTotals {
    int64_t reps = 0;  // representatives handed on
    Decimal net, comm;
};

inline constexpr const char* commission_customer_unknown = "Unknown?";
inline constexpr const char* commission_staff_refused = "Staff member not found?";
inline constexpr const char* commission_option_refused = "Invalid report option?  ";

// Refused: an employee id that no employee has; summary totals outside 1 to 6. An
// employee without the representative role, and reversed dates, give no representative.
frame::Result<CommissionTotals> commission(const Book& c, const CommissionAsk& ask, CommissionSink& sink,
                                           size_t page_rows = 256);

}  // namespace acc::sales

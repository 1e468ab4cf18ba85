// The supplier activity: per supplier the sum of the absolute net amounts (value less
// tax) of its posted transactions of one kind in a date range, and the suppliers, in
// visible-code order (archived ones too), whose sum lies within a band; an upper bound of
// 0 also lists, at 0, the suppliers with no such transaction. Handed over a page at a
// time. It only reads.
//
//   frame::Result<int64_t> listed = purchase::supplier_activity(book, ask, sink);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

// The kinds: 1 purchases (invoices, debit and credit notes), 2 payments, 3 refunds, 4
// early settlement discounts, 5 write-offs, 6 every type.
struct ActivityAsk {
    Date from, to;
    Decimal min, max;
    int kind = 1;
};

struct ActivityRow {
    std::string accno, name;
    Decimal total;
};

class ActivitySink {
public:
    virtual ~ActivitySink() = default;
    virtual void suppliers(std::span<const ActivityRow> page) = 0;
};

// The heading text of a kind ("Trans. type: Purchases" ...); empty for a kind outside 1-6.
std::string activity_kind_text(int kind);

inline constexpr const char* activity_kind_refused = "Choose an activity from the list.  ";

// Refused: a kind outside 1 to 6. The result: the suppliers listed.
frame::Result<int64_t> supplier_activity(const frame::Book& b, const ActivityAsk& ask, ActivitySink& sink,
                                         size_t page_rows = 256);

}  // namespace acc::purchase

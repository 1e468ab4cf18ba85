// The part lines of a workshop job (gw_jc) that a purchase order for the job buys: the
// one place that writes them until the job module takes these calls over. Reads and
// writes join the caller's transaction; a company without the table has no part lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

// The job's highest part line number; 0 when it has none.
int po_job_highest_line(const frame::Book& c, std::string_view jcode);

// The purchase order a part line of the job (number right-aligned in 3) was ordered on:
// nothing when the job has no such line, blank for a line no order wrote.
std::optional<std::string> po_job_line_order(const frame::Book& c, std::string_view jcode, std::string_view jitem);

// One order line bought for a job's part line.
struct JobPartOrdered {
    std::string jcode{}, jitem{};  // the job and its part line number (3, right-aligned)
    Decimal qty{};                 // quantity ordered: the quantity a new part line requires
    std::string scode{}, desc{}, pcode{};
    Decimal sell{};  // selling price each
    Decimal each{};  // cost each, base currency
};
// Writes the part line as ordered (status 4, the order, item, text and price), made with
// its creation stamps when the job has no such line. Its value (quantity required x
// price) and cost (each x quantity ordered), rounded to 2, are written only while under
// 1,000,000,000. A line held by another user past the bounded wait refuses the call,
// naming it, with nothing written.
frame::Result<bool> po_job_line_ordered(const frame::Book& c, const JobPartOrdered& p);

// One part booked out to a job from a counter sale.
struct JobPartBooked {
    Decimal qty{};
    std::string scode{}, desc{};
    Decimal each{};   // selling price each
    Decimal value{};  // the sale line's value
    Decimal cost{};   // the sale line's total cost
    int taxcode = 0;
};
// Appends the parts as part lines of the job, status 7 (booked out), quantity required
// and booked out alike, numbered on from the job's highest line, with their creation
// stamps; in the caller's transaction when one is open. The item numbers written (3,
// right-aligned). A company without the table refuses.
frame::Result<std::vector<std::string>> po_job_book_out(const frame::Book& c, std::string_view jcode,
                                                        const std::vector<JobPartBooked>& parts);

}  // namespace acc::purchase

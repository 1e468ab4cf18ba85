// The small stock lists as rows: the manufacturers, the sales and purchase discount codes
// with their band names, the customers' special prices beside each item's cost and
// retail price, and the adjustments and opening balances of a date range by reason. The
// special prices and the adjustments go to a sink a page at a time, so a run over every
// customer or a year of movements holds one page of them; their printing is in
// windows/sc_misc_print.h.
//
//   struct Printer : SpecialPriceSink { ... };
//   frame::Result<int64_t> n = special_prices(book, printer);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/report/ledger_report.h"
#include "frame/result.h"
#include "platform/sys/value.h"
#include "stock/sc_codes.h"
#include "stock/sc_misc_reads.h"

namespace acc::stock::reports {

using frame::Book;

// ---- Manufacturers: the "M" codes in code order.
std::vector<frame::CodeRow> manufacturers(const Book& b);

// ---- Discount codes.

// A detail level as a caller passes it: 1 to 3; anything else (not a number, or outside
// 1 to 3) counts as 1.
int discount_detail(const Value& v);

struct DiscountListing {
    BandNames bands;  // discount bands 1-5, markup bands 1-5, 8 characters each
    std::vector<ReportDiscountCode> codes;
};
// The sales ("S", band names of slot 151) or purchase ("P", slot 152) codes in code order.
DiscountListing discount_codes(const Book& b, bool purchase);

// ---- Special prices.

// The word of the Type column for a kind of special price.
std::string special_price_kind(int type);
inline constexpr const char* item_not_found = "Not found?";

struct SpecialPriceRow {
    std::string sku;
    std::string desc;           // sf_desc; "Not found?" when the item is gone
    bool found = true;          // the item's code record exists
    bool archived = false;
    std::string sdcode;
    Decimal cost, retail;       // cost of one unit by the method of its sales discount code
    Decimal value;
    int type = 0;
    std::string kind;           // special_price_kind(type)
    Date udate, rdate;
    std::string uwho;
};

// The customer a block of special prices belongs to.
struct SpecialPriceCustomer {
    std::string accno, name;
};

class SpecialPriceSink {
public:
    virtual ~SpecialPriceSink() = default;
    // A customer with at least one special price, before its rows.
    virtual void customer(const SpecialPriceCustomer& c) = 0;
    // The customer's next rows in internal item code order.
    virtual void prices(std::span<const SpecialPriceRow> page) = 0;
    // False: the walk stops after the page given (a screen that is full).
    virtual bool more() const { return true; }
};
// Customer by customer in visible-code order; the number of rows given.
int64_t special_prices(const Book& b, SpecialPriceSink& sink, size_t page_rows = 256);

// ---- The Staff field of the commission report.

// A sales representative looked up by reference (upper case, trimmed).
struct StaffMember {
    std::string id;    // ed_id
    std::string name;  // the display name
    Date left;         // the leaving date; blank while employed
};
std::optional<StaffMember> staff_member(const Book& b, std::string_view ref);

// ---- Adjustments by reason.

class AdjustmentSink {
public:
    virtual ~AdjustmentSink() = default;
    // A reason listed (every one on file, or the one asked for), before its movements.
    virtual void reason(const frame::CodeRow& r) = 0;
    // Its next movements in date order.
    virtual void movements(std::span<const ReportAdjustment> page) = 0;
    // After its movements.
    virtual void reason_end() {}
    // False: the walk stops after the page given.
    virtual bool more() const { return true; }
};
// The "K" reasons in code order (`reason` blank: all of them, else only that one), each
// with its adjustments and opening balances dated from `from` to `to`; the number of
// movements given.
int64_t adjustments_analysis(const Book& b, std::string_view reason, Date from, Date to, AdjustmentSink& sink,
                             size_t page_rows = 256);

}  // namespace acc::stock::reports

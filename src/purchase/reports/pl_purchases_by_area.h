// Purchases by area: the posted invoices, debit notes and credit notes of a date range by
// the country or area code on each supplier (code type "U"), the company's own country
// left out unless asked for. Two selections:
//  - by supplier: the suppliers in country code and visible-code order, each with its net
//    and tax, in groups of equal stored country code (a code the table lacks, or a blank
//    one, is "Unknown?" under its own code); a transaction whose supplier is missing is
//    left out. The summary prints each group's total, the by-account layout its suppliers.
//  - by purchase analysis code: per area (in code order, "Unknown?" last) the line values
//    by "R" code ("Unknown?" last); an area whose lines cancel out is left out, and a
//    transaction whose supplier is missing counts under "Unknown?".
// It only reads.
//
//   frame::Result<purchase::AreaTotals> r = purchase::purchases_by_area(book, ask, sink);
#pragma once

#include <span>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct AreaAsk {
    Date from, to;
    bool include_home = false;  // the suppliers of the company's own country counted too
};

struct AreaGroup {
    std::string code;          // the suppliers' stored country code, trimmed (blank for none)
    bool known = true;         // the code table holds it
    std::string name;          // its description, or "Unknown?"
    std::string registration;  // the company's registration there (cd_extra1); empty when none
};

struct AreaSupplier {
    std::string taxref, accno, name;  // name: 36 characters at most
    Decimal net, tax;
};

struct AreaTotals {
    Decimal net, tax;
};

class AreaSink {
public:
    virtual ~AreaSink() = default;
    virtual void area(const AreaGroup&) {}
    virtual void suppliers(std::span<const AreaSupplier>) {}
    // Whether suppliers() is wanted: a sink that shows the areas' totals alone says no, and
    // the suppliers' visible codes, names and tax references are not read.
    virtual bool lists_suppliers() const { return true; }
    virtual void area_end(const AreaGroup&, const AreaTotals&) = 0;
};

frame::Result<AreaTotals> purchases_by_area(const frame::Book& b, const AreaAsk& ask, AreaSink& sink,
                                            size_t page_rows = 256);

struct AreaCodeAmount {
    std::string code;  // blank for "Unknown?"
    std::string desc;
    Decimal amount;
};
struct AreaCodes {
    std::string code;  // blank for "Unknown?"
    std::string name;
    std::vector<AreaCodeAmount> codes;  // the codes whose amount is not 0, "Unknown?" last
    Decimal subtotal;
};
class AreaCodesSink {
public:
    virtual ~AreaCodesSink() = default;
    virtual void area(const AreaCodes&) = 0;
};

// The result: the sum of the areas' subtotals.
frame::Result<Decimal> purchases_by_area_codes(const frame::Book& b, const AreaAsk& ask, AreaCodesSink& sink);

inline constexpr const char* area_unknown = "Unknown?";

}  // namespace acc::purchase

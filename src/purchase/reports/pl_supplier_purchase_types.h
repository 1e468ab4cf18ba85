// Suppliers by purchase type: the lines of the posted invoices, debit notes and credit
// notes of a date range, less each document's discount, totalled per pair of purchase
// analysis code and supplier; handed over by code (a blank code first), within a code the
// largest total first and then by internal supplier code, leaving out the pairs below a
// minimum, each code's group followed by its subtotal. Every line counts, however many
// pairs there are. In detail mode each pair's lines follow it. It only reads.
//
//   frame::Result<Decimal> total = purchase::suppliers_by_purchase_type(book, ask, sink);
#pragma once

#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct SupplierTypeAsk {
    Date from, to;
    bool lines = false;  // each pair's lines under it
    Decimal minimum;     // pairs below it are left out
};

struct SupplierTypePair {
    std::string code;     // the analysis code, trimmed; blank for lines without one
    std::string desc;     // its description, 30 characters; "Not found?" when the table lacks it
    bool first = false;   // the first pair of its code
    bool found = true;    // the supplier is on file
    std::string accno, name;  // blank and "Supplier not found?" when missing; name 34 characters
    Decimal total;
};

struct SupplierTypeLine {
    Date tdate;
    std::string ref;  // trimmed
    char type = 'I';  // "I" invoice, "D" debit note, "C" credit note
    Decimal qty;
    std::string desc;  // 45 characters
    Decimal value;     // as stored, before the document's discount
};

class SupplierTypeSink {
public:
    virtual ~SupplierTypeSink() = default;
    virtual void pair(const SupplierTypePair&) = 0;
    virtual void lines(std::span<const SupplierTypeLine>) {}
    virtual void pair_end() {}
    // After a code's last pair listed: the sum of its listed pairs.
    virtual void code_end(const Decimal& /*subtotal*/) {}
};

inline constexpr const char* supplier_type_code_missing = "Not found?";
inline constexpr const char* supplier_type_supplier_missing = "Supplier not found?";

// The result: the sum of the listed pairs.
frame::Result<Decimal> suppliers_by_purchase_type(const frame::Book& b, const SupplierTypeAsk& ask,
                                                  SupplierTypeSink& sink);

}  // namespace acc::purchase

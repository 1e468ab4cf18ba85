// Purchases by department: the posted invoices, debit notes and credit notes of a date
// range totalled by the department stored on each (net, tax, invoice count), the
// departments (code type "D") in code order and a catch-all last for a blank department
// or one the table lacks. Only departments with a transaction are handed over. With
// transactions asked for, each department's transactions follow it a page at a time in
// date, type and reference order, so a run over the whole book holds one page of them.
// It only reads.
//
//   struct Printer : purchase::DeptSink { ... };
//   frame::Result<purchase::DeptTotals> r = purchase::purchases_by_dept(book, ask, printer);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct DeptAsk {
    Date from, to;             // From after To selects nothing
    bool transactions = false;  // each department's transactions under it
};

struct DeptRow {
    std::string code;  // blank on the catch-all
    std::string name;  // the code's description, 30 characters at most; the catch-all's text
    Decimal net, tax;  // th_value - th_tax and th_tax, signed as stored
    int64_t invoices = 0;  // type 1 only
    int64_t count = 0;     // the transactions counted
};

struct DeptTran {
    Date tdate;
    std::string ref, po_ref;  // trimmed
    int type = 1;             // 1 invoice, 2 debit note, 3 credit note
    bool found = true;        // the supplier is on file
    std::string accno, name;  // the supplier's visible code and name (36 characters); "Not found?" and no code when missing
    Decimal net;
};

struct DeptTotals {
    Decimal net, tax;
    int64_t invoices = 0;
};

class DeptSink {
public:
    virtual ~DeptSink() = default;
    // A department with at least one transaction, in code order, the catch-all last.
    virtual void department(const DeptRow&) = 0;
    // Its transactions (only when asked for), a page at a time.
    virtual void transactions(std::span<const DeptTran>) {}
    // After its transactions.
    virtual void department_end(const DeptRow&) {}
};

inline constexpr const char* department_missing = "No department found?";

frame::Result<DeptTotals> purchases_by_dept(const frame::Book& b, const DeptAsk& ask, DeptSink& sink,
                                            size_t page_rows = 256);

}  // namespace acc::purchase

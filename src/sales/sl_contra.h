// The sales side of a contra (kind 9): the record that sets a customer's balance against
// the same party's supplier account, written by the one contra engine of both ledgers
// (purchase/pl_contra.h) inside its transaction, so that the sales ledger's tables are
// written here and nowhere else.
//
//   sales::sl_contra_record(book, {.tcode = code, .acode = customer, ...});
//
// It joins the caller's transaction (a savepoint of it) and takes no lock: the caller
// holds the customer. The record is "C" with its whole value outstanding; the caller
// allocates it when the items settled are the customer's.
#pragma once

#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

struct SlContraRecord {
    std::string tcode;           // taken by the caller from counter 1
    std::string acode;           // the customer's internal code
    Date date;
    std::string desc;            // "(to appear in customer record)"
    std::string supplier_accno;  // th_ref: the supplier's visible code
    std::string supplier_acode;  // th_xacnt
    std::string partner;         // th_xtran: the purchase contra's code
    Decimal value;               // minus the contra total
    std::string dept;
    std::string group;           // the shared posting group
    int source = 1;              // 1: entered in the sales ledger; 9: in the purchase ledger
    std::string notes;
};

// Appends the record and moves the customer's balance by its value. Refused, with
// nothing written, when the customer is missing or internal.
frame::Result<bool> sl_contra_record(const Book& c, const SlContraRecord& r);

}  // namespace acc::sales

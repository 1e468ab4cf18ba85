// The purchase analysis: the lines of the posted invoices, debit notes and credit notes of
// a date range totalled by purchase analysis code (the "R" codes, in code order, then a
// catch-all row for codes the table lacks), optionally for one kind of code (goods,
// labour, service) and one department; in detail mode each code keeps its lines in the
// order found. Lines without a code count nowhere. It only reads.
//
//   purchase::PurchaseAnalysisAsk ask;  ask.from = d1;  ask.to = d2;  ask.kind = 2;
//   frame::Result<purchase::PurchaseAnalysis> r = purchase::purchase_analysis(book, ask);
#pragma once

#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::purchase {

struct PurchaseAnalysisAsk {
    Date from, to;
    bool detail = false;     // each line kept under its code
    std::string department;  // blank: every department
    int kind = 0;            // 0 every kind; 1 goods, 2 labour, 3 service
};

// A line counted, as the detail form shows it.
struct PurchaseAnalysisLine {
    Date tdate;
    std::string ref;      // trimmed
    char type = 'I';      // "I" invoice, "D" debit note, "C" credit note
    std::string accno;    // the supplier's visible code; blank when missing
    Decimal qty, value;
    std::string desc;     // the line's own, or (quick entry) the notes, order reference or description
};

struct PurchaseAnalysisRow {
    std::string code, desc, accno;  // accno: the visible nominal account of the code
    int kind = 0;
    Decimal total;
    std::vector<PurchaseAnalysisLine> lines;
};

struct PurchaseAnalysis {
    std::vector<PurchaseAnalysisRow> rows;  // the rows whose total is not zero, catch-all last
    Decimal total;
};

inline constexpr const char* purchase_code_missing = "No purchase code found?";

// Refused: the 'From' date after the 'To' date, a department not on file.
frame::Result<PurchaseAnalysis> purchase_analysis(const frame::Book& c, const PurchaseAnalysisAsk& ask);

}  // namespace acc::purchase

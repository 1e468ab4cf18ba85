// The tax analyses of both ledgers: for a date range, the goods value and the tax of each
// of the four tax levels by tax code (0 to 99, or one code), from the tax records every
// transaction keeps per code (sl_tx / pl_tx, by code and date). A record counts when its
// transaction is posted ("C" or "H") and an invoice, debit note, credit note, adjustment
// or write-off. In detail mode each code's counted records are handed over as they are
// read, with the document lines of that code and what they leave of the record's goods
// value. It only reads.
//
//   sales::TaxAnalysisAsk ask;  ask.from = d1;  ask.to = d2;  ask.taxcode = " 1";  ask.detail = true;
//   struct Printer : sales::TaxAnalysisSink { ... };
//   frame::Result<sales::TaxAnalysis> r = sales::tax_analysis(book, ask, printer);
//   purchase::tax_analysis(book, ask, printer)      // purchase/reports/pl_purchase_tax.h
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/layout.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

struct TaxAnalysisAsk {
    Date from, to;
    std::string taxcode;  // blank: every code 0 to 99; else one code, taken by its number (" 1" = "1")
    bool detail = false;  // each counted record listed before the summary
};

// The range, the code and the report option (2: each item listed) as the report
// procedures take them.
inline TaxAnalysisAsk tax_analysis_ask(Date from, Date to, std::string taxcode, int option) {
    TaxAnalysisAsk a;
    a.from = from;
    a.to = to;
    a.taxcode = std::move(taxcode);
    a.detail = option == 2;
    return a;
}

// One code of the range: its description and rates from the code table ("No such code?"
// and zero rates when the table lacks it) and its totals.
struct TaxCodeTotals {
    int code = 0;
    std::string desc;
    std::array<Decimal, 4> rate{};
    Decimal goods;
    std::array<Decimal, 4> tax{};
    // The summary lists a code whose goods and first three levels do not add up to zero.
    bool summarised() const { return !(goods + tax[0] + tax[1] + tax[2]).is_zero(); }
};

// A value printed under a record: a document line of the code (description cut to 20,
// analysis code, value), what the lines leave of the goods value ("Tax record with no
// goods data?"), or the goods value of a record whose transaction has no lines.
struct TaxItem {
    std::string desc, anal;
    Decimal value;
};

// A counted record in detail mode.
struct TaxEntry {
    Date tdate;
    int type = 0;
    std::string accno, ref;  // the account's visible code; the reference trimmed
    Decimal tax;             // the record's four levels added
    std::vector<TaxItem> items;  // empty: the record still takes a row of its own
};

class TaxAnalysisSink {
public:
    virtual ~TaxAnalysisSink() = default;
    // The choices passed, before anything else.
    virtual void start() {}
    // Detail mode: a code whose first record at or after the start date is of that code
    // (whatever its date, counted or not), before its entries.
    virtual void code(const TaxCodeTotals&) {}
    virtual void entry(const TaxEntry&) {}
};

struct TaxAnalysis {
    std::vector<TaxCodeTotals> codes;    // every code of the range, ascending
    std::vector<TaxCodeTotals> summary;  // the codes the summary lists
    TaxCodeTotals total;                 // the summary's totals (goods and the four levels)
    int64_t counted = 0;
};

// A ledger's tables as the analysis reads them.
struct TaxTables {
    db::IndexOrder tax_records, items, lines;  // by code and date; transactions by code; lines by transaction
    db::IndexOrder items_by_date;              // transactions by date first
    std::string (*accno)(const frame::Book&, std::string_view acode);
};

inline constexpr const char* tax_line_difference = "Tax record with no goods data?";
inline constexpr const char* tax_code_unknown = "No such code?";

// Refused: the 'From' date after the 'To' date, a tax code that is not a number from 0
// to 99 (app_tax + " code not found?").
frame::Result<TaxAnalysis> ledger_tax_analysis(const frame::Book& c, const TaxTables& t, const TaxAnalysisAsk& ask,
                                               TaxAnalysisSink& sink);

frame::Result<TaxAnalysis> tax_analysis(const frame::Book& c, const TaxAnalysisAsk& ask, TaxAnalysisSink& sink);

}  // namespace acc::sales

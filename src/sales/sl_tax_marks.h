// What a tax period end reported of a ledger transaction, marked on it by its ledger's
// owner: the goods and taxes of each tax line added to the line's marks (tx_tpegds,
// tx_tpetx1..4), and on the header the period end (th_taxrep), the goods plus tax and the
// tax reported so far (th_tpeval, th_tpetax) and a line of its log. The sales ledger's
// marker is here; the purchase ledger's (purchase/pl_tax_marks.h) takes the same report.
//
//   sales::SlTaxMarks marks(book);               // inside the caller's transaction
//   if (auto r = marks.mark(report); !r) return r;
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/db/cursor.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::frame {
class Borrowed;
}

namespace acc::sales {

using frame::Book;

struct TaxReportLine {
    std::string taxcode;  // tx_taxcode as stored (STR(code, 2))
    Decimal goods;
    std::array<Decimal, 4> tax{};
    int64_t recno = 0;  // the line's record when the caller read it; 0: found by its key
    // The line's marks as the caller read them from `recno` while holding it (with
    // TaxReport::marks_read): added to without reading the record again.
    Decimal goods_before;
    std::array<Decimal, 4> tax_before{};
};
struct TaxReport {
    std::string tcode;
    int64_t recno = 0;  // the transaction's record when the caller read it; 0: found by its code
    Date period_end;
    Decimal goods, tax;    // the lines' sums: th_tpeval takes both, th_tpetax the tax
    std::string log_line;  // added to th_log
    std::vector<TaxReportLine> lines;
    // Set when the caller read the header's marks and log (below) and each line's from
    // their records while holding them, with nothing written to them since: the records
    // are then written by number, not read again. Otherwise each is read before marking.
    bool marks_read = false;
    Decimal tpeval_before, tpetax_before;
    std::string log_before;
};

// The marks of the tax line `tx` is on once `l` is added to them.
std::vector<db::Assignment> tax_line_marks(const db::Cursor& tx, const TaxReportLine& l);
// The header fields of the transaction `th` is on once `r` is reported.
std::vector<db::Assignment> tax_header_marks(const Book& c, const db::Cursor& th, const TaxReport& r);

// Marks the transaction of `r` and its tax lines: `th` in its ledger's order by code and
// `tx` by transaction and code, both borrowed from the caller's data session. Refused
// when the transaction or one of its tax lines is not there.
frame::Result<bool> mark_tax_report(const Book& c, db::Cursor& th, db::Cursor& tx, const TaxReport& r);

// Lands `c` on live record `recno` when its fields hold the texts `expected` (trailing
// blanks aside), else on `key` in its order; false when on neither. For markers given
// the record a caller read, which may have moved on since.
bool land_on(db::Cursor& c, int64_t recno, std::initializer_list<std::pair<std::string_view, std::string_view>> expected,
             const std::string& key);

// Marks sales transactions as reported, in the book's data session (its tables borrowed,
// left where they were). Writes nothing of its own transaction: the caller's holds it.
class SlTaxMarks {
public:
    explicit SlTaxMarks(const Book& c);
    ~SlTaxMarks();
    // Refused when the transaction or one of its tax lines is not there.
    frame::Result<bool> mark(const TaxReport& r);

private:
    Book c_;
    std::unique_ptr<frame::Borrowed> tables_;
    db::Cursor* th_;
    db::Cursor* tx_;
};

}  // namespace acc::sales

// The goods lines of an Intrastat return as rows: despatches (sales) and arrivals
// (purchases). The posted invoices, debit and credit notes of a transaction-date range
// whose customer or supplier is in a member country of the trading area (its country
// code "U" with `cd_ncode1` beginning "Y"), each counted line with its commodity code,
// value, nature of transaction, mass, units, country and description, and the totals.
// Lines count by their analysis code ("S" for sales, "R" for purchases): goods
// (`cd_rate1` 1); outside the "EC" area every analysed sales line. The commodity code is
// the stock item's `st_cncode` when set, else the analysis code's `cd_ncode2`, else for
// sales the line's own `td_cncode`; the mass is the item's `st_weight` times the
// quantity, without its sign. In a company of India the sales nature is "In" or "Cr".
// Lines go to a sink a page at a time. It only reads.
//
//   auto r = sales::ec_intrastat(book, {.ledger = MarkedLedger::sales, .from = d1, .to = d2}, sink);
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"
#include "sales/reports/ledger_marked.h"

namespace acc::sales {

struct EcAsk {
    MarkedLedger ledger = MarkedLedger::sales;
    Date from, to;
    bool ec_area = true;  // the company's trading area is "EC"
    bool india = false;   // a company of India
};

struct EcLine {
    std::string cncode;   // trimmed; blank when none
    Decimal value;        // td_value as stored
    std::string nature;   // "10" invoice, "16" debit or credit note; India "In" / "Cr"
    Decimal mass;         // without its sign; 0 without an item
    Decimal qty;
    std::string country;  // the account's country code
    std::string desc;     // td_desc
};

struct EcTotals {
    Decimal value, mass, units;  // rounded to 2 places at every addition
    int64_t lines = 0;
};

class EcSink {
public:
    virtual ~EcSink() = default;
    virtual void lines(std::span<const EcLine> page) = 0;
};

// Reversed dates count nothing. The lines go to the sink a page at a time, `pages` lines
// (the transactions whose lines make a page read before any of them goes; a page may run
// a few lines over, the last holds what is left).
frame::Result<EcTotals> ec_intrastat(const Book& b, const EcAsk& ask, EcSink& sink, PageRows pages = {});

}  // namespace acc::sales

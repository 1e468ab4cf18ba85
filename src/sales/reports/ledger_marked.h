// The deleted and the edited transactions of the sales and the purchase ledger as rows:
// the transactions of a transaction-date range in date order that a report lists, each
// with the legs of its posting group when they are asked for and the balance checks of
// those legs. Deleted: status "D". Edited: an edit stamp (`th_edwho`), in the sales
// ledger on deleted versions only, in the purchase ledger on every version, live or
// deleted. Rows go to a sink a page at a time, so a run over the whole ledger holds one
// page. It only reads.
//
//   struct Printer : sales::MarkedTranSink { void transactions(std::span<const MarkedTran>) override; };
//   auto r = sales::ledger_marked(book, {.ledger = MarkedLedger::sales, .edited = false, .from = d1, .to = d2}, p);
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frame/book.h"
#include "frame/result.h"
#include "nominal/reports/nl_audit.h"
#include "platform/sys/date.h"
#include "platform/sys/decimal.h"

namespace acc::sales {

using frame::Book;

enum class MarkedLedger { sales, purchase };

struct MarkedAsk {
    MarkedLedger ledger = MarkedLedger::sales;
    bool edited = false;  // the edited report; else the deleted one
    Date from, to;        // transaction dates, both included
    bool legs = true;     // each transaction's posting group
};

// How a transaction's legs stand: the first check that fails.
enum class LegBalance { balanced, unbalanced, off_transaction };

struct MarkedTran {
    Date tdate;
    Date marked;  // the deletion date, or for the edited report the edit date
    int type = 0;
    std::string tcode;
    std::string ref;    // trimmed
    std::string accno;  // the account's visible code; "?" when it is missing
    std::string desc;
    Decimal value, tax, net;
    nominal::GroupLegs legs;  // when asked for
    LegBalance balance = LegBalance::balanced;
};

class MarkedTranSink {
public:
    virtual ~MarkedTranSink() = default;
    virtual void transactions(std::span<const MarkedTran> page) = 0;
};

inline constexpr const char* marked_account_missing = "?";

// The rows of the pages a run hands to its sink: `rows` in the first, each page after
// twice the one before up to `most`. A printed run asks for few first, so that page 1 goes
// to the screen once its own rows are read, and more after, so that a long run pays few
// pages' reads; a plain count is every page's.
struct PageRows {
    size_t rows = 256, most = 256;
    constexpr PageRows(size_t every = 256) : rows(every), most(every) {}
    constexpr PageRows(size_t first, size_t most_rows) : rows(first), most(std::max(first, most_rows)) {}
    // On to the next page.
    constexpr void grow() { rows = std::min(rows * 2, most); }
};

// The number of transactions listed. Reversed dates list nothing.
frame::Result<int64_t> ledger_marked(const Book& b, const MarkedAsk& ask, MarkedTranSink& sink, PageRows pages = {});

// The balance checks of a transaction's legs: debits against credits, then debits against
// the transaction's value without its sign.
LegBalance leg_balance(const nominal::GroupLegs& legs, const Decimal& value);

}  // namespace acc::sales
